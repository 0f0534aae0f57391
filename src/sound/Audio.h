// The audio manager. Until the sound system lands it plays nothing.
#pragma once

#include <string>
#include <vector>

struct HWND__;

// A playing sound, owned by the manager; callers that keep one check it
// with ValidateSound before every use.
class sound {
public:
    virtual ~sound() {}
    virtual void FadeOut() {}
    virtual void Terminate() {}
    unsigned state = 0;  // 0 playing once, 1 looping, 2 fading out, 3 finished
};

class audio {
public:
    audio();
    bool Init(HWND__* window);
    void Release();
    void RefreshBuffers();
    void StopExistingSounds();
    void ResumeExistingSounds();
    void TerminateExistingSounds();
    // Plays a sound of the catalogue by name; null when nothing plays.
    sound* PlaySoundA(const char* name, float volume, unsigned flags);
    // False (and the handle cleared) for a sound that is not playing.
    bool ValidateSound(sound*& handle);

    char error[1024];
    int stopCalls = 0;       // how often playing sounds were paused (tests)
    int resumeCalls = 0;     // how often they were resumed (tests)
    int terminateCalls = 0;  // how often every sound was ended (tests)
    std::vector<std::string> played;  // the names asked for, in order (tests)
    std::vector<sound*> active;       // the sounds held; the stand-in holds what tests give it
};

extern audio AUDIO;
