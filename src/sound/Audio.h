// The audio manager and the sounds it plays.
//
// `AUDIO` loads the sound catalogue (file label "AUDIO": every child element
// of the root is one entry, "sound" decoded whole into memory on its first
// play, "stream" decoded while it plays), starts sounds by catalogue name,
// keeps the sounds that play, pumps them once per frame and drops the
// finished ones. A sound handle (sound*) is owned by the manager: pass it
// through ValidateSound before every use. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"

struct HWND__;
struct OggVorbis_File;
class CSoundObject;
class CSoundEngine;

// One catalogue entry.
class source_sound {
public:
    enum Kind { kOther = 0, kStream = 1, kSound = 2 };

    source_sound();
    virtual ~source_sound();
    source_sound(const source_sound&) = delete;
    source_sound& operator=(const source_sound&) = delete;

    // Decodes the whole file into data; false (data stays null, the reason in
    // AUDIO's error text) when it cannot.
    bool Load();

    int kind;
    char* name;
    char* source_file;
    uint8_t* data;       // 16-bit signed little-endian, interleaved when stereo
    uint32_t bytes;      // bytes of data
    int32_t sample_type; // 3 for stereo, else 1
    int32_t rate;
};

// A playing sound. States: 0 playing once, 1 looping, 2 fading out, 3 finished.
class sound {
public:
    enum State { kOnce = 0, kLooping = 1, kFading = 2, kFinished = 3 };

    sound();
    virtual ~sound();
    sound(const sound&) = delete;
    sound& operator=(const sound&) = delete;

    virtual void Load() {}
    virtual void Release() {}
    virtual void Run() {}
    virtual int Play(unsigned int flags) { return 0; }
    virtual void Stop() {}
    virtual void Resume() {}
    virtual void Terminate() { state = kFinished; }
    virtual void FadeOut() { state = kFading; }

    // Clamped to 0.00001..1, passed on to the voice.
    void SetVolume(float v);

    // A dropped sound's place is not reused for a long while, so a stale
    // handle does not validate as a newer sound.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    source_sound* source;
    OggVorbis_File* decoder;
    CSoundObject* voice;
    int state;
    float volume;
    unsigned int pauses;  // pause nesting, 0 when not paused

protected:
    void PauseVoice();
    void ResumeVoice();
};

// Plays an entry's decoded data from memory on one voice.
class cached_sound : public sound {
public:
    void Load() override;
    void Release() override;
    void Run() override;
    int Play(unsigned int flags) override;
    void Stop() override { PauseVoice(); }
    void Resume() override { ResumeVoice(); }
};

// Decodes its file while it plays, through four rotating two-second buffers.
class stream_sound : public sound {
public:
    stream_sound();
    ~stream_sound() override;

    void Load() override;
    void Release() override;
    void Run() override;
    int Play(unsigned int flags) override;
    void Stop() override { PauseVoice(); }
    void Resume() override { ResumeVoice(); }
    bool ReadToBuffer(void* buffer, unsigned long length);

    uint32_t buffer_bytes;
    uint32_t played;
    uint32_t decoded;
    uint32_t end;
    uint8_t* buffers[4];
};

class audio {
public:
    audio();
    ~audio();

    bool Init(HWND__* window);
    source_sound* FindSourceSound(char const* name);
    sound* PlaySoundA(char const* name, float volume, unsigned int flags);
    sound* PlaySoundA(source_sound* entry, float volume, unsigned int flags);
    void RefreshBuffers();
    bool ValidateSound(sound*& handle);
    void StopExistingSounds();
    void ResumeExistingSounds();
    void TerminateExistingSounds();
    void SetVolumeToExistingSounds(float volume, sound* except);
    // Drops every sound and the catalogue, then stops the voice engine (its
    // thread joined, its device closed); a later play builds it again.
    void Release();

    list<source_sound> catalogue;
    std::vector<sound*> active;  // in start order; the manager owns them
    HWND__* window;
    char error[1024];

    int stopCalls = 0;       // how often playing sounds were paused (tests)
    int resumeCalls = 0;     // how often they were resumed (tests)
    int terminateCalls = 0;  // how often every sound was ended (tests)
};

extern audio AUDIO;

// Told of every sound asked for by name, in order, whether the catalogue has
// it or not. The game installs none, so nothing of what played is kept;
// tests install one to hear what the game asked for.
class SoundListener {
public:
    virtual ~SoundListener() = default;
    virtual void SoundAsked(const char* name) = 0;
};

// Installs the listener (null: none); returns the one installed before. The
// caller keeps ownership. Main thread only.
SoundListener* SetSoundListener(SoundListener* listener);

// Installs a listener for a scope (tests).
class ScopedSoundListener {
public:
    explicit ScopedSoundListener(SoundListener* listener) : mPrevious(SetSoundListener(listener)) {}
    ~ScopedSoundListener() { SetSoundListener(mPrevious); }
    ScopedSoundListener(const ScopedSoundListener&) = delete;
    ScopedSoundListener& operator=(const ScopedSoundListener&) = delete;

private:
    SoundListener* mPrevious;
};

// A free two-dimensional voice of the process's voice engine (built on the
// first call), or null when every voice is taken or the engine cannot run.
CSoundObject* GetNewSampleSound();
// The voice engine when it has been built, else null.
CSoundEngine* CurrentSoundEngine();
// Destroys the voice engine (after every voice was given back).
void ShutdownSoundEngine();
// Writes the manager's error text (bounded; names come in as arguments).
void SetAudioError(const char* format, ...);
