// The audio manager. Until the sound system lands it plays nothing.
#pragma once

struct HWND__;

class audio {
public:
    audio();
    bool Init(HWND__* window);
    void Release();
    void RefreshBuffers();
    void StopExistingSounds();
    void ResumeExistingSounds();

    char error[1024];
    int stopCalls = 0;    // how often playing sounds were paused (tests)
    int resumeCalls = 0;  // how often they were resumed (tests)
};

extern audio AUDIO;
