// The audio graph the voice engine plays through: a mixer of input buses,
// each with its render callback, format, gain and 3D parameters, feeding
// the platform's audio device; render notifications before and after every
// cycle; and the format converter the voices use to turn their PCM data
// into the buses' float format.
//
// Threads and locks. The render thread (the device's) runs Render. Setters
// are called by voices that hold their own lock, and the render thread holds
// a voice's lock while it calls that voice back, so no setter ever waits for
// anything the render thread holds across a callback: bus values live in
// atomics, the callbacks and notifications are copied once at the start of a
// cycle under a short lock that is never held across a callback, and a
// change made during a cycle takes effect with the next one.
// WaitForCycleEnd lets a voice make sure the render thread no longer uses
// it; it must be called with no voice lock held.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace plat {
class AudioDevice;
}

// Status codes of the graph (0 is success).
enum : long {
    kAudioParamError = -50,
    kAudioNoDataStatus = 0x7A714E44,  // 'zqND': a voice has no data now
    kAudioBadBus = -10877,
    kAudioBadProperty = -10879,
    kAudioFormatUnsupported = -10868,
};

// A linear-PCM stream description.
struct AudioFormat {
    double sampleRate;
    uint32_t formatID;
    uint32_t formatFlags;
    uint32_t bytesPerPacket;
    uint32_t framesPerPacket;
    uint32_t bytesPerFrame;
    uint32_t channelsPerFrame;
    uint32_t bitsPerChannel;
    uint32_t reserved;
};

constexpr uint32_t kFormatLinearPCM = 0x6C70636D;  // 'lpcm'
enum : uint32_t {
    kFormatFlagFloat = 1u << 0,
    kFormatFlagBigEndian = 1u << 1,
    kFormatFlagSignedInteger = 1u << 2,
    kFormatFlagPacked = 1u << 3,
    kFormatFlagAlignedHigh = 1u << 4,
    kFormatFlagNonInterleaved = 1u << 5,
    kFormatFlagsAllClear = 0x80000000u,
};

// The buses' format: packed native float, non-interleaved, at the output rate.
AudioFormat CanonicalFloatFormat(double rate, uint32_t channels);

struct AudioBuffer {
    uint32_t channels;
    uint32_t bytes;
    void* data;
};
struct AudioBufferList {
    uint32_t count;
    AudioBuffer buffers[2];
};

// Render action flags.
enum : uint32_t { kRenderPreRender = 4, kRenderPostRender = 8, kRenderOutputIsSilence = 0x10 };

// A bus's callback: fills `frames` frames of the bus format into buffers.
typedef long (*BusRenderProc)(void* user, uint32_t* flags, uint32_t bus, uint32_t frames, AudioBufferList* buffers);
// A render notification, before (kRenderPreRender) and after
// (kRenderPostRender) each cycle.
typedef long (*RenderNotifyProc)(void* user, uint32_t* flags, uint32_t frames);

// Bus parameters.
enum BusParameter { kBusAzimuth = 0, kBusElevation = 1, kBusDistance = 2, kBusGain = 3 };
// Bus properties (unsigned values).
enum BusProperty { kBusSpatialization = 3000, kBusDoppler = 3002, kBusRenderingFlags = 3003 };
// Spatialization codes.
enum : uint32_t { kSpatialEqualPower = 0, kSpatialHRTF = 2, kSpatialSoundField = 3, kSpatialStereoPassThrough = 5 };

struct DistanceParams {
    float referenceDistance;
    float maximumDistance;
    float maximumAttenuation;  // dB
};

class AudioGraph {
public:
    static constexpr uint32_t kMaxBuses = 64;
    static constexpr int kMaxCycleFrames = 1024;

    // `maxBuses` limits the element count the mixer agrees to (tests).
    explicit AudioGraph(uint32_t maxBuses = kMaxBuses);
    ~AudioGraph();  // stops and closes the device

    // Takes the device; Start makes it pull Render. 0 or a status.
    long Open(plat::AudioDevice* device);
    long Start();
    void Stop();
    bool IsRunning() const { return running.load(); }
    const char* DeviceName() const;
    plat::AudioDevice* Device() const { return device.get(); }

    uint32_t BusCount() const { return busCount.load(); }
    // Asks for n input buses; refused (kAudioBadProperty) above the limit.
    long SetBusCount(uint32_t n);

    long GetBusFormat(uint32_t bus, AudioFormat& out) const;
    // Canonical float at the output rate, 1 or 2 channels; else refused.
    long SetBusFormat(uint32_t bus, const AudioFormat& format);
    // Null proc removes the callback; takes effect with the next cycle.
    long SetBusCallback(uint32_t bus, BusRenderProc proc, void* user);
    long AddRenderNotify(RenderNotifyProc proc, void* user);
    long RemoveRenderNotify(RenderNotifyProc proc, void* user);

    long SetBusParameter(uint32_t bus, BusParameter which, float value);
    long GetBusParameter(uint32_t bus, BusParameter which, float& value) const;
    long SetBusProperty(uint32_t bus, BusProperty which, uint32_t value);
    long GetBusProperty(uint32_t bus, BusProperty which, uint32_t& value) const;
    long SetDistanceParams(uint32_t bus, const DistanceParams& params);
    long GetDistanceParams(uint32_t bus, DistanceParams& params) const;

    // Returns once no render cycle is running. Never from the render thread,
    // never with a voice lock held.
    void WaitForCycleEnd();
    // Completed render cycles so far.
    uint64_t Cycles() const { return cycles.load(); }
    // Share of real time the device's render cycles take, 0..1; negative
    // when unknown. Only for profiling.
    double CpuLoad() const;

    // One render cycle into interleaved stereo float (the device's proc).
    void Render(float* out, int frames);
    static void RenderProc(void* self, float* out, int frames);

private:
    struct Bus {
        std::atomic<float> gainDb{0.0f};
        std::atomic<float> azimuth{0.0f}, elevation{0.0f}, distance{1.0f};
        std::atomic<uint32_t> channels{2};
        std::atomic<uint32_t> spatialization{kSpatialEqualPower};
        std::atomic<uint32_t> doppler{0}, renderingFlags{0};
        std::atomic<float> referenceDistance{1.0f}, maximumDistance{100000.0f}, maximumAttenuation{0.0f};
        BusRenderProc proc = nullptr;  // under configLock
        void* user = nullptr;
    };
    struct Notify {
        RenderNotifyProc proc;
        void* user;
    };
    static constexpr int kMaxNotifies = kMaxBuses * 2;

    bool BadBus(uint32_t bus) const { return bus >= busCount.load(); }
    void RenderChunk(float* out, int frames);
    void MixBus(const Bus& bus, uint32_t channels, float* out, int frames) const;

    std::unique_ptr<plat::AudioDevice> device;
    std::atomic<bool> running{false};
    const uint32_t maxBuses;
    std::atomic<uint32_t> busCount{0};
    Bus buses[kMaxBuses];

    mutable std::mutex configLock;  // callbacks and notifications; never held across a callback
    Notify notifies[kMaxNotifies];
    int notifyCount = 0;

    std::mutex cycleLock;  // held by the render thread for a whole cycle
    std::atomic<uint64_t> cycles{0};

    // Render-thread scratch (cycleLock).
    float busLeft[kMaxCycleFrames], busRight[kMaxCycleFrames];
    Notify cycleNotifies[kMaxNotifies];
    BusRenderProc cycleProcs[kMaxBuses];
    void* cycleUsers[kMaxBuses];
};

// Format conversion from a voice's PCM (8-bit unsigned or 16-bit signed,
// mono or stereo, interleaved or not, any rate) to a bus's float format,
// with linear interpolation when the rates differ.
typedef long (*ConverterInputProc)(void* user, uint32_t* packets, AudioBufferList* buffers);

class AudioConverter {
public:
    // Null (and kAudioFormatUnsupported) for a pair it cannot convert, such
    // as a rate of 0 or a format without channels.
    static AudioConverter* New(const AudioFormat& source, const AudioFormat& target, long* status);
    ~AudioConverter() {}

    // Forgets buffered input and the interpolation state.
    void Reset();
    // Fills up to *frames frames into out, pulling input through proc; on
    // return *frames is the count made. When the input has no data: 0 with
    // the frames made so far, or the input's status when it made none.
    long Fill(ConverterInputProc proc, void* user, uint32_t* frames, AudioBufferList* out);

private:
    AudioConverter(const AudioFormat& source, const AudioFormat& target);
    bool Refill(ConverterInputProc proc, void* user, long* status);
    bool NextFrame(ConverterInputProc proc, void* user, float frame[2], long* status);
    int Kind() const;
    template <int kind, bool stereo>
    uint32_t Convert(ConverterInputProc proc, void* user, uint32_t wanted, float* left, float* right, long* status);

    AudioFormat source, target;
    double step;  // input frames per output frame
    double phase;          // output position past `current`, 0..1
    int have;              // input frames held: 0, 1 (current) or 2 (current, next)
    uint32_t pendingSkip;  // input frames still to be skipped (down-sampling)
    float current[2], next[2];
    // The input chunk being used up.
    const uint8_t* chunk[2];
    uint32_t chunkFrames, chunkAt;
    uint32_t requestHint;  // input frames asked for at a time
};
