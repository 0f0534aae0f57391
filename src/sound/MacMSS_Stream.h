// The stream voice: plays the audio track of a media file from the data
// folder on a bus of its own, mapping the voice interface (status, volume,
// levels, rate, position, loop count) onto the file. UpdateAllStreams gives
// every playing stream time (decoding ahead, looping); someone must call it
// regularly while streams play. The game never creates one.
#pragma once

#include <memory>
#include <vector>

#include "sound/MacMSS_Object.h"

namespace plat {
class MediaFile;
}

class CStreamSound : public CSoundObject {
public:
    explicit CStreamSound(CSoundEngine& engine);
    ~CStreamSound() override;

    // Base release (stop, close the file, free), then destroys the voice.
    void Release() override;

    long open_stream(char const* name) override;
    void close_stream() override;
    void stop_sample() override;
    void end_sample() override;
    void resume_sample() override;
    void set_sample_playback_rate(long rate) override;
    void get_sample_ms_position(long* total, long* current) override;
    void set_sample_ms_position(long ms) override;
    void ChangedVolume() override;
    void ChangedRate();

    static void UpdateAllStreams();
    // Closes every stream of an engine that is going away.
    static void CloseAllStreams(CSoundEngine& engine);

    // What the file's playback is set to (tests).
    double MovieRate();
    int TrackVolume();  // 0..256
    int Balance();      // -128..128
    long NaturalRate() const { return naturalRate; }
    bool MovieDone();

private:
    static long RenderProc(void* user, uint32_t* flags, uint32_t bus, uint32_t frames, AudioBufferList* buffers);
    long DoRender(uint32_t* flags, uint32_t frames, AudioBufferList* buffers);
    void Task();       // decodes ahead; under the voice lock
    void Restart();    // back to the beginning; under the voice lock
    void StartMovie(); // under the voice lock
    void StopMovie();  // under the voice lock

    std::unique_ptr<plat::MediaFile> movie;
    long naturalRate;
    uint32_t outputBus;
    bool busTaken;
    bool movieRunning;  // the movie plays (its rate is not 0)
    double movieRate;   // playback speed, 1 = natural
    bool movieEnded;    // the decoder reached the end
    int trackVolume, balance;
    // Decoded frames not yet played (interleaved stereo), and the read
    // position inside them as a fraction of a frame.
    std::vector<float> fifo;
    size_t fifoAt;
    double fraction;
    double playedFrames;  // frames of the file played since its beginning
};
