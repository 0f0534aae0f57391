// A voice of the voice engine: what it plays (one sample, or a queue of four
// buffers), where playback stands, loudness, rate, status and 3D placement,
// behind its own recursive lock, with a sample-library style interface.
// CSampleSound feeds a mixer bus from this state; CStreamSound plays a media
// file instead.
#pragma once

#include <atomic>
#include <cstdint>

#include "sound/AudioGraph.h"
#include "sound/MacThreads.h"

class CSoundEngine;

// Voice status codes.
enum { SMP_DONE = 2, SMP_PLAYING = 4, SMP_STOPPED = 8 };
// Voice types.
enum { kVoice2D = 0, kVoice3D = 1, kVoiceStream = 2 };

struct D3DXVECTOR3 {
    float x, y, z;
};

// A sound's format and data, as the stream-file path parses it.
struct _AILSOUNDINFO {
    long format;
    const void* data_ptr;
    unsigned long data_len;
    unsigned long rate;
    long bits;
    long channels;
    unsigned long samples;
    unsigned long block_size;
    const void* initial_ptr;
};

typedef unsigned long (*AIL_file_open_callback)(char const* name, unsigned long* handle);
typedef void (*AIL_file_close_callback)(unsigned long handle);
typedef long (*AIL_file_seek_callback)(unsigned long handle, long offset, unsigned long whence);
typedef unsigned long (*AIL_file_read_callback)(unsigned long handle, void* buffer, unsigned long bytes);

// Sample-type code from bits and channels: 1 for 16 bits, plus 2 for stereo.
long GetMSSFormat(long bits, long channels);
// The PCM description of a voice's data (always two channels per frame:
// mono as two non-interleaved channels over the same data).
void FormatToDescription(long rate, long type, AudioFormat& out);
// Equal unless a field differs where both are non-zero.
bool IsEqualDescriptions(const AudioFormat& a, const AudioFormat& b);

class CSoundObject {
public:
    CSoundObject(CSoundEngine& engine, unsigned long bus);
    virtual ~CSoundObject();
    CSoundObject(const CSoundObject&) = delete;
    CSoundObject& operator=(const CSoundObject&) = delete;

    virtual void TheadIdle() {}
    virtual void stop_sample();
    virtual void resume_sample();
    virtual void end_sample();
    virtual void get_sample_ms_position(long* total, long* current);
    virtual void set_sample_ms_position(long ms);
    virtual void set_sample_playback_rate(long rate);
    virtual void set_3D_sample_distances(float maximum, float minimum);
    virtual long open_stream(char const* name) { return 0; }
    virtual void close_stream() {}
    virtual void ChangedVolume() {}
    virtual void ChangedFormat() {}
    virtual void Changed3DPosition() {}
    virtual void Changed3DDistances() {}

    // Ownership and hand-out.
    virtual void Release();
    unsigned long GetBusIndex() const { return busIndex; }
    bool IsAvailable() const { return free.load(); }
    unsigned long GetSoundType() const { return voiceType.load(); }
    bool Is3DSound() const { return voiceType.load() == kVoice3D; }
    void init_sample();
    CSoundObject* Duplicate();

    // Data and format.
    void set_sample_type(long type, unsigned long flags = 0);
    void set_sample_address(void const* data, unsigned long length);
    void set_sample_adpcm_block_size(unsigned long size);
    void set_sample_loop_count(unsigned long count);
    long set_sample_info(_AILSOUNDINFO const* info);

    // Loudness.
    void set_sample_volume(float volume);
    float get_sample_volume();
    void set_sample_volume_levels(float left, float right);
    void get_sample_volume_levels(float* left, float* right);
    void get_sample_volume_pan(float* volume, float* pan);
    void set_sample_reverb_levels(float dry, float wet);
    void set_3D_sample_effects_level(float level);

    // Position.
    unsigned long get_sample_position();
    void set_sample_position(unsigned long position);
    long ConvertPositionFromByteToTime(unsigned long bytes);
    unsigned long ConvertPositionFromTimeToByte(long ms);
    long get_sample_playback_rate() const { return rate.load(); }
    long get_sample_status();
    unsigned long get_sample_length() const { return length.load(); }
    long get_sample_type() const { return sampleType.load(); }
    unsigned long get_sample_loop_count();

    // The queue.
    long sample_buffer_ready();
    void load_sample_buffer(unsigned long slot, void const* data, unsigned long length);
    bool SampleBuffersEmpty();

    // 3D placement.
    void set_3D_position(float x, float y, float z);
    void get_3D_position(float* x, float* y, float* z);
    void GetSoundPositionVector(D3DXVECTOR3& out);
    void GetSoundFaceVector(D3DXVECTOR3& out);
    void GetSoundUpVector(D3DXVECTOR3& out);

    // Stream files.
    static void set_file_callbacks(AIL_file_open_callback, AIL_file_close_callback, AIL_file_seek_callback,
                                   AIL_file_read_callback);
    static unsigned long file_open_callback(char const* name, unsigned long* handle);
    static void file_close_callback(unsigned long handle);
    static long file_seek_callback(unsigned long handle, long offset, unsigned long whence);
    static unsigned long file_read_callback(unsigned long handle, void* buffer, unsigned long bytes);
    void get_stream_info(long* a, long* type, long* b, long* c);

    CMutex& Lock() { return lock; }

protected:
    CSoundEngine& engine;
    const unsigned long busIndex;
    std::atomic<bool> free;
    std::atomic<unsigned long> voiceType;
    std::atomic<bool> queueMode;
    unsigned long currentSlot;
    unsigned long bytesPerFrame;
    CMutex lock;
    void* streamBuffers[4];
    unsigned long streamBufferSize;
    long status;
    float volume;
    float leftLevel, rightLevel;
    float pan;
    float reverbLevels[2];
    std::atomic<long> rate;
    unsigned long loopCount;
    void const* slotData[4];
    unsigned long slotLength[4];
    unsigned long adpcmBlockSize;
    std::atomic<long> sampleType;
    unsigned long position;
    std::atomic<unsigned long> length;
    float position3D[3];
    float face[3], up[3];
    float maximumDistance, minimumDistance;

    static AIL_file_open_callback sOpenCallback;
    static AIL_file_close_callback sCloseCallback;
    static AIL_file_seek_callback sSeekCallback;
    static AIL_file_read_callback sReadCallback;
};
