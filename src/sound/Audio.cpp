#include "sound/Audio.h"

#include <cstring>

audio AUDIO;

audio::audio() { memset(error, 0, sizeof(error)); }
bool audio::Init(HWND__*) { return true; }
void audio::Release() {}
void audio::RefreshBuffers() {}
void audio::StopExistingSounds() { ++stopCalls; }
void audio::ResumeExistingSounds() { ++resumeCalls; }
void audio::TerminateExistingSounds() { ++terminateCalls; }

sound* audio::PlaySoundA(const char* name, float, unsigned) {
    if (name) played.push_back(name);
    return nullptr;
}

bool audio::ValidateSound(sound*& handle) {
    for (sound* s : active)
        if (handle && s == handle) return true;
    handle = nullptr;
    return false;
}
