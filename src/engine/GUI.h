// The XML-described screens. Until the screen loader lands this holds the
// frame-step entry points the video window calls, doing nothing.
#pragma once

class control;
typedef control* (*ControlFactory)(const char* name);

class gui {
public:
    gui();
    bool Load(ControlFactory factory);
    void Run();
    void Draw();
    void Release();

    char error[1024];
};

extern gui GUI;
