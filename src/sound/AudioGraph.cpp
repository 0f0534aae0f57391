/*
 * Mixes the output of per-bus callbacks into one interleaved stereo stream, and converts integer
 * PCM to float at another sample rate. The device calls RenderProc, which splits the request into
 * chunks; each chunk copies the callback tables under configLock, runs the notifies, and adds
 * every bus that delivers sound to the output. Bus settings can be changed between chunks, while
 * cycleLock is held for a whole device request so that WaitForCycleEnd can wait for it.
 * AudioConverter stands apart from the graph: Fill pulls source chunks through an input callback
 * and interpolates between neighbouring frames, keeping its position from one call to the next.
 */
#include "sound/AudioGraph.h"

#include <cmath>
#include <cstring>

#include "platform/audio.h"

// The byte counts are 4 for mono and stereo alike, since non-interleaved data gives each channel
// its own buffer of 4-byte floats.
AudioFormat CanonicalFloatFormat(double rate, uint32_t channels) {
    AudioFormat f = {};
    f.sampleRate = rate;
    f.formatID = kFormatLinearPCM;
    f.formatFlags = kFormatFlagFloat | kFormatFlagPacked | kFormatFlagNonInterleaved;
    f.bytesPerPacket = 4;
    f.framesPerPacket = 1;
    f.bytesPerFrame = 4;
    f.channelsPerFrame = channels;
    f.bitsPerChannel = 32;
    return f;
}

// The limit fixes how far SetBusCount can go later, while busCount is what gets rendered now. A
// limit of 4 starts with 4 buses; a limit of 32 starts with 8, provided kMaxBuses allows that
// many.
AudioGraph::AudioGraph(uint32_t limit) : maxBuses(limit > kMaxBuses ? kMaxBuses : limit) {
    busCount = 8 < maxBuses ? 8 : maxBuses;  // the mixer's own element count
}

AudioGraph::~AudioGraph() { Stop(); }

// The old device is stopped before it is replaced, and the new one stays idle until Start is
// called. A null device is refused and leaves the present one in place and running.
long AudioGraph::Open(plat::AudioDevice* d) {
    if (!d) return kAudioParamError;
    Stop();
    device.reset(d);
    return 0;
}

long AudioGraph::Start() {
    if (!device) return kAudioParamError;
    if (running.load()) return 0;
    if (!device->Start(&AudioGraph::RenderProc, this)) return kAudioParamError;
    running = true;
    return 0;
}

void AudioGraph::Stop() {
    // The exchange lets only one caller see true, so repeated calls, including the one from the
    // destructor, stop the device once.
    if (device && running.exchange(false)) device->Stop();
}

const char* AudioGraph::DeviceName() const { return device ? device->Name() : "Default Audio"; }

double AudioGraph::CpuLoad() const { return device ? device->Load() : -1.0; }

long AudioGraph::SetBusCount(uint32_t n) {
    if (n == 0 || n > maxBuses) return kAudioBadProperty;
    busCount = n;
    return 0;
}

long AudioGraph::GetBusFormat(uint32_t bus, AudioFormat& out) const {
    if (BadBus(bus)) return kAudioBadBus;
    // Only the channel count is stored per bus; the rest of the format is rebuilt because it is
    // the same for each bus.
    out = CanonicalFloatFormat(plat::kAudioRate, buses[bus].channels.load());
    return 0;
}

long AudioGraph::SetBusFormat(uint32_t bus, const AudioFormat& f) {
    if (BadBus(bus)) return kAudioBadBus;
    AudioFormat want = CanonicalFloatFormat(plat::kAudioRate, f.channelsPerFrame);
    // No conversion happens on a bus, so rate and flags must match exactly; one extra flag is
    // enough for a refusal. The channel count, 1 or 2, is the only free choice, and it also
    // decides in MixBus whether the bus is placed by azimuth.
    if ((f.channelsPerFrame != 1 && f.channelsPerFrame != 2) || f.sampleRate != want.sampleRate ||
        f.formatFlags != want.formatFlags || f.bitsPerChannel != 32 || f.formatID != kFormatLinearPCM)
        return kAudioFormatUnsupported;
    buses[bus].channels = f.channelsPerFrame;
    return 0;
}

// A chunk being rendered may still use the old callback and user pointer from its copy. Before
// freeing what user points to, clear the callback here, then call WaitForCycleEnd; chunks begun
// later copy the new values.
long AudioGraph::SetBusCallback(uint32_t bus, BusRenderProc proc, void* user) {
    if (BadBus(bus)) return kAudioBadBus;
    std::lock_guard<std::mutex> hold(configLock);
    buses[bus].proc = proc;
    buses[bus].user = proc ? user : nullptr;
    return 0;
}

// The same pair may be added more than once and is then called once for each entry.
long AudioGraph::AddRenderNotify(RenderNotifyProc proc, void* user) {
    if (!proc) return kAudioParamError;
    std::lock_guard<std::mutex> hold(configLock);
    if (notifyCount == kMaxNotifies) return kAudioParamError;
    notifies[notifyCount++] = Notify{proc, user};
    return 0;
}

long AudioGraph::RemoveRenderNotify(RenderNotifyProc proc, void* user) {
    std::lock_guard<std::mutex> hold(configLock);
    for (int i = 0; i < notifyCount; ++i) {
        if (notifies[i].proc == proc && notifies[i].user == user) {
            // Closes the gap so the remaining notifies keep their calling order. Both proc and
            // user must match, and of duplicate pairs only the first is removed.
            memmove(&notifies[i], &notifies[i + 1], sizeof(Notify) * size_t(notifyCount - i - 1));
            --notifyCount;
            return 0;
        }
    }
    return kAudioParamError;
}

long AudioGraph::SetBusParameter(uint32_t bus, BusParameter which, float value) {
    if (BadBus(bus)) return kAudioBadBus;
    Bus& b = buses[bus];
    switch (which) {
    case kBusAzimuth: b.azimuth = value; return 0;
    case kBusElevation: b.elevation = value; return 0;
    case kBusDistance: b.distance = value; return 0;
    // Gain is held to -120..20 dB, which MixBus turns into factors from 0.000001 to 10. The other
    // parameters are stored as given.
    case kBusGain: b.gainDb = value < -120.0f ? -120.0f : (value > 20.0f ? 20.0f : value); return 0;
    }
    return kAudioBadProperty;
}

long AudioGraph::GetBusParameter(uint32_t bus, BusParameter which, float& value) const {
    if (BadBus(bus)) return kAudioBadBus;
    const Bus& b = buses[bus];
    switch (which) {
    case kBusAzimuth: value = b.azimuth; return 0;
    case kBusElevation: value = b.elevation; return 0;
    case kBusDistance: value = b.distance; return 0;
    case kBusGain: value = b.gainDb; return 0;
    }
    return kAudioBadProperty;
}

long AudioGraph::SetBusProperty(uint32_t bus, BusProperty which, uint32_t value) {
    if (BadBus(bus)) return kAudioBadBus;
    Bus& b = buses[bus];
    switch (which) {
    case kBusSpatialization: b.spatialization = value; return 0;
    case kBusDoppler: b.doppler = value; return 0;
    case kBusRenderingFlags: b.renderingFlags = value; return 0;
    }
    return kAudioBadProperty;
}

long AudioGraph::GetBusProperty(uint32_t bus, BusProperty which, uint32_t& value) const {
    if (BadBus(bus)) return kAudioBadBus;
    const Bus& b = buses[bus];
    switch (which) {
    case kBusSpatialization: value = b.spatialization; return 0;
    case kBusDoppler: value = b.doppler; return 0;
    case kBusRenderingFlags: value = b.renderingFlags; return 0;
    }
    return kAudioBadProperty;
}

long AudioGraph::SetDistanceParams(uint32_t bus, const DistanceParams& p) {
    if (BadBus(bus)) return kAudioBadBus;
    buses[bus].referenceDistance = p.referenceDistance;
    buses[bus].maximumDistance = p.maximumDistance;
    buses[bus].maximumAttenuation = p.maximumAttenuation;
    return 0;
}

long AudioGraph::GetDistanceParams(uint32_t bus, DistanceParams& p) const {
    if (BadBus(bus)) return kAudioBadBus;
    p.referenceDistance = buses[bus].referenceDistance;
    p.maximumDistance = buses[bus].maximumDistance;
    p.maximumAttenuation = buses[bus].maximumAttenuation;
    return 0;
}

// Render holds cycleLock for the whole device request, so taking it once waits for a request in
// progress and returns at once when there is none. Do not call this from a bus callback or a
// notify: they run with the lock held, and it would wait for itself.
void AudioGraph::WaitForCycleEnd() { std::lock_guard<std::mutex> hold(cycleLock); }

void AudioGraph::RenderProc(void* self, float* out, int frames) { static_cast<AudioGraph*>(self)->Render(out, frames); }

void AudioGraph::Render(float* out, int frames) {
    std::lock_guard<std::mutex> cycle(cycleLock);
    while (frames > 0) {
        // The scratch buffers and callbacks work on at most kMaxCycleFrames frames. A request 100
        // frames longer than that makes two chunks, the second of 100 frames, and the notifies run
        // for each chunk, whereas cycles counts the request once.
        int n = frames < kMaxCycleFrames ? frames : kMaxCycleFrames;
        RenderChunk(out, n);
        // Two floats per frame, as the output is interleaved stereo.
        out += n * 2;
        frames -= n;
    }
    cycles.fetch_add(1);
}

void AudioGraph::RenderChunk(float* out, int frames) {
    uint32_t count = busCount.load();
    int notifyTotal;
    {
        // The lock covers only the copying. Callbacks then run without it, so they may set bus
        // callbacks or add and remove notifies without a deadlock; such changes take effect from
        // the next chunk.
        std::lock_guard<std::mutex> hold(configLock);
        notifyTotal = notifyCount;
        memcpy(cycleNotifies, notifies, sizeof(Notify) * size_t(notifyCount));
        for (uint32_t i = 0; i < count; ++i) {
            cycleProcs[i] = buses[i].proc;
            cycleUsers[i] = buses[i].user;
        }
    }
    for (int i = 0; i < notifyTotal; ++i) {
        uint32_t flags = kRenderPreRender;
        cycleNotifies[i].proc(cycleNotifies[i].user, &flags, uint32_t(frames));
    }
    // MixBus adds to the output, so it has to start from zero.
    memset(out, 0, sizeof(float) * size_t(frames) * 2);
    for (uint32_t i = 0; i < count; ++i) {
        if (!cycleProcs[i]) continue;
        uint32_t channels = buses[i].channels.load();
        AudioBufferList list;
        list.count = channels;
        // All buses share these two scratch buffers, and each bus is mixed before the next one
        // overwrites them. They are not cleared in between, so a callback that reports sound must
        // fill all its frames. It must also write into these buffers: MixBus reads the scratch
        // memory, not the list.
        list.buffers[0] = AudioBuffer{1, uint32_t(frames) * 4, busLeft};
        list.buffers[1] = AudioBuffer{1, uint32_t(frames) * 4, busRight};
        uint32_t flags = 0;
        long status = cycleProcs[i](cycleUsers[i], &flags, i, uint32_t(frames), &list);
        // A bus that returns an error or sets the silence flag adds nothing, and the other buses
        // still play.
        if (status == 0 && !(flags & kRenderOutputIsSilence)) MixBus(buses[i], channels, out, frames);
    }
    for (int i = 0; i < notifyTotal; ++i) {
        uint32_t flags = kRenderPostRender;
        cycleNotifies[i].proc(cycleNotifies[i].user, &flags, uint32_t(frames));
    }
}

void AudioGraph::MixBus(const Bus& bus, uint32_t channels, float* out, int frames) const {
    // Decibels to a linear factor: 0 dB gives 1, 20 dB gives 10 and -20 dB gives 0.1.
    float gain = std::pow(10.0f, bus.gainDb.load() / 20.0f);
    float left = gain, right = gain;
    if (channels == 1) {
        // A 3D bus: equal-power placement by azimuth, inverse-distance fall-off.
        float az = bus.azimuth.load();
        // Directions behind the listener are folded to the front, as stereo cannot tell them
        // apart: 135 becomes 45 and -135 becomes -45. This expects azimuths within -180..180;
        // theta then stays between 0 and a quarter turn.
        if (az > 90.0f) az = 180.0f - az;
        if (az < -90.0f) az = -180.0f - az;
        // Maps -90..90 degrees to 0..pi/2. At -90 all sound goes left, at 90 all goes right, and
        // at 0 both sides get about 0.707, so the sum of the squared gains stays 1 at each angle.
        float theta = (az + 90.0f) / 180.0f * float(M_PI) / 2.0f;
        float reference = bus.referenceDistance.load();
        float distance = bus.distance.load();
        // Full level up to the reference distance, then falling in proportion: with a reference of
        // 10, a distance of 40 gives 0.25. The test for a positive distance also keeps the
        // division away from zero.
        float fall = distance > reference && distance > 0.0f ? reference / distance : 1.0f;
        left = gain * fall * std::cos(theta);
        right = gain * fall * std::sin(theta);
        for (int f = 0; f < frames; ++f) {
            out[2 * f] += busLeft[f] * left;
            out[2 * f + 1] += busLeft[f] * right;
        }
        return;
    }
    // The restrict pointers promise that output and scratch buffers do not overlap, which lets the
    // loop be vectorised.
    float* __restrict target = out;
    const float* __restrict a = busLeft;
    const float* __restrict b = busRight;
    for (int f = 0; f < frames; ++f) {
        target[2 * f] += a[f] * left;
        target[2 * f + 1] += b[f] * right;
    }
}

// ---------------------------------------------------------------------------

AudioConverter::AudioConverter(const AudioFormat& s, const AudioFormat& t) : source(s), target(t) {
    // Source frames to advance per output frame: 22050 Hz to 44100 Hz gives 0.5, and 44100 Hz to
    // 22050 Hz gives 2.
    step = source.sampleRate / target.sampleRate;
    Reset();
}

// Accepts 8- or 16-bit integer PCM as the source and non-interleaved 32-bit float as the target,
// each mono or stereo. The checks for positive rates and bytesPerFrame protect the divisions in
// the constructor and in Refill. The status pointer may be null, and the caller owns the returned
// converter.
AudioConverter* AudioConverter::New(const AudioFormat& s, const AudioFormat& t, long* status) {
    bool sourceOk = s.formatID == kFormatLinearPCM && s.sampleRate > 0 && s.sampleRate < 1e6 &&
                    (s.bitsPerChannel == 8 || s.bitsPerChannel == 16) && !(s.formatFlags & kFormatFlagFloat) &&
                    (s.channelsPerFrame == 1 || s.channelsPerFrame == 2) && s.bytesPerFrame > 0;
    bool targetOk = t.formatID == kFormatLinearPCM && t.sampleRate > 0 && (t.formatFlags & kFormatFlagFloat) &&
                    (t.formatFlags & kFormatFlagNonInterleaved) && t.bitsPerChannel == 32 &&
                    (t.channelsPerFrame == 1 || t.channelsPerFrame == 2);
    if (!sourceOk || !targetOk) {
        if (status) *status = kAudioFormatUnsupported;
        return nullptr;
    }
    if (status) *status = 0;
    return new AudioConverter(s, t);
}

// Drops the held frames and the pointers into the caller's data, so the next Fill starts by asking
// for new input.
void AudioConverter::Reset() {
    phase = 0.0;
    have = 0;
    pendingSkip = 0;
    current[0] = current[1] = next[0] = next[1] = 0.0f;
    chunk[0] = chunk[1] = nullptr;
    chunkFrames = chunkAt = 0;
}

// Asks the callback for requestHint packets and keeps pointers to its data without copying. That
// memory must stay valid until the callback is asked again or Reset is called, even across several
// Fill calls, as a chunk may be used up only in part.
bool AudioConverter::Refill(ConverterInputProc proc, void* user, long* status) {
    AudioBufferList in;
    bool split = (source.formatFlags & kFormatFlagNonInterleaved) != 0;
    in.count = split ? source.channelsPerFrame : 1;
    for (uint32_t i = 0; i < 2; ++i) in.buffers[i] = AudioBuffer{split ? 1 : source.channelsPerFrame, 0, nullptr};
    uint32_t packets = requestHint;
    long s = proc(user, &packets, &in);
    if (s != 0 || packets == 0 || !in.buffers[0].data) {
        *status = s != 0 ? s : kAudioNoDataStatus;
        return false;
    }
    chunk[0] = static_cast<const uint8_t*>(in.buffers[0].data);
    // A split source with no second buffer uses the first for both sides; Kind recognises the
    // equal pointers and reads it as mono.
    chunk[1] = split && in.count > 1 && in.buffers[1].data ? static_cast<const uint8_t*>(in.buffers[1].data) : chunk[0];
    chunkFrames = packets;
    // The smaller of the packet count and what the bytes hold wins, so reads stay inside the
    // buffer: 257 packets claimed with 400 bytes at 2 bytes per frame give 200 frames.
    uint32_t framesInBytes = in.buffers[0].bytes / source.bytesPerFrame;
    if (framesInBytes < chunkFrames) chunkFrames = framesInBytes;
    chunkAt = 0;
    if (chunkFrames == 0) {
        *status = kAudioNoDataStatus;
        return false;
    }
    return true;
}

namespace {

enum SourceKind { kMono16, kSplit16, kStereo16, kMono8, kSplit8, kStereo8 };

// The copy through memcpy allows odd addresses. The result runs from -1 for -32768 to just under 1
// for 32767.
inline float Sample16(const uint8_t* p) {
    int16_t v;
    memcpy(&v, p, 2);  // little-endian data on a little-endian machine
    return float(v) * (1.0f / 32768.0f);
}
// 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
// 0.992.
inline float Sample8(const uint8_t* p) { return float(int(*p) - 128) * (1.0f / 128.0f); }

}  // namespace

// Depends on the chunk pointers as well as the format, so it is meaningful only after Refill has
// succeeded.
int AudioConverter::Kind() const {
    bool split = (source.formatFlags & kFormatFlagNonInterleaved) != 0;
    bool wide = source.bitsPerChannel == 16;
    if (split) return (chunk[1] == chunk[0]) ? (wide ? kMono16 : kMono8) : (wide ? kSplit16 : kSplit8);
    if (source.channelsPerFrame == 2) return wide ? kStereo16 : kStereo8;
    return wide ? kMono16 : kMono8;
}

namespace {

// The kind is a template argument, so the switch is settled at compile time and costs nothing per
// sample. Offsets count whole frames: frame 3 of interleaved 16-bit stereo has its left sample at
// byte 12 and its right at byte 14. Mono fills both sides with the same value.
template <int kind>
inline void ReadFrame(const uint8_t* p0, const uint8_t* p1, uint32_t at, float& a, float& b) {
    switch (kind) {
    case kMono16: a = b = Sample16(p0 + 2 * size_t(at)); break;
    case kSplit16: a = Sample16(p0 + 2 * size_t(at)), b = Sample16(p1 + 2 * size_t(at)); break;
    case kStereo16: a = Sample16(p0 + 4 * size_t(at)), b = Sample16(p0 + 4 * size_t(at) + 2); break;
    case kMono8: a = b = Sample8(p0 + at); break;
    case kSplit8: a = Sample8(p0 + at), b = Sample8(p1 + at); break;
    case kStereo8: a = Sample8(p0 + 2 * size_t(at)), b = Sample8(p0 + 2 * size_t(at) + 1); break;
    }
}

}  // namespace

bool AudioConverter::NextFrame(ConverterInputProc proc, void* user, float frame[2], long* status) {
    if (chunkAt >= chunkFrames && !Refill(proc, user, status)) return false;
    uint32_t at = chunkAt++;
    switch (Kind()) {
    case kMono16: ReadFrame<kMono16>(chunk[0], chunk[1], at, frame[0], frame[1]); break;
    case kSplit16: ReadFrame<kSplit16>(chunk[0], chunk[1], at, frame[0], frame[1]); break;
    case kStereo16: ReadFrame<kStereo16>(chunk[0], chunk[1], at, frame[0], frame[1]); break;
    case kMono8: ReadFrame<kMono8>(chunk[0], chunk[1], at, frame[0], frame[1]); break;
    case kSplit8: ReadFrame<kSplit8>(chunk[0], chunk[1], at, frame[0], frame[1]); break;
    default: ReadFrame<kStereo8>(chunk[0], chunk[1], at, frame[0], frame[1]); break;
    }
    return true;
}


// The conversion loop for one kind of source. The state is kept in locals
// (the output buffers could otherwise alias it), the input frames come
// straight from the chunk, and only at its end is the input asked for more.
template <int kind, bool stereo>
uint32_t AudioConverter::Convert(ConverterInputProc proc, void* user, uint32_t wanted, float* left, float* right,
                                 long* status) {
    double ph = phase;
    int hv = have;
    uint32_t skip = pendingSkip;
    float c0 = current[0], c1 = current[1], n0 = next[0], n1 = next[1];
    const uint8_t* p0 = chunk[0];
    const uint8_t* p1 = chunk[1];
    uint32_t at = chunkAt, frames = chunkFrames;
    const double st = step;
    // Refill works on the members, so the position is written back before it and the locals are
    // reloaded after it. On failure the output loop stops, and the state saved below lets a later
    // call carry on from the same place.
    auto fetch = [&](float& a, float& b) -> bool {
        if (at >= frames) {
            chunkAt = at;
            if (!Refill(proc, user, status)) return false;
            p0 = chunk[0], p1 = chunk[1], at = chunkAt, frames = chunkFrames;
        }
        ReadFrame<kind>(p0, p1, at++, a, b);
        return true;
    };
    uint32_t made = 0;
    float ignore0, ignore1;
    while (made < wanted) {
        // hv counts the frames held: 0 none, 1 the current one, 2 the current and the next. Frames
        // that were stepped over are read and dropped first; if the input runs dry meanwhile, the
        // rest of skip is kept for the next call.
        if (hv == 0) {
            while (skip > 0 && fetch(ignore0, ignore1)) --skip;
            if (skip > 0 || !fetch(c0, c1)) break;
            hv = 1;
        }
        float l = c0, r = c1;
        // On an exact source frame no neighbour is needed, so at equal rates the loop does not
        // read ahead. Otherwise the output lies between the two frames: values 0 and 1 at phase
        // 0.25 give 0.25.
        if (ph != 0.0) {
            if (hv < 2) {
                if (!fetch(n0, n1)) break;
                hv = 2;
            }
            float t = float(ph);
            l += (n0 - c0) * t;
            r += (n1 - c1) * t;
        }
        if (stereo) {
            left[made] = l;
            right[made] = r;
        } else {
            // A single output channel gets the average of both sides, which for a mono source is
            // the sample itself.
            left[made] = 0.5f * (l + r);
        }
        ++made;
        ph += st;
        // Each whole step drops one source frame. With a step of 0.5, every second output moves
        // next into current. With a step of 2, the first pass drops the current frame and the
        // second adds one to skip, so frames 0, 2, 4 are used.
        while (ph >= 1.0) {
            ph -= 1.0;
            if (hv == 2) {
                c0 = n0, c1 = n1;
                hv = 1;
            } else if (hv == 1) {
                hv = 0;
            } else {
                ++skip;
            }
        }
    }
    phase = ph;
    have = hv;
    pendingSkip = skip;
    current[0] = c0, current[1] = c1, next[0] = n0, next[1] = n1;
    chunkAt = at;
    return made;
}

// On entry *frames is the number of frames wanted, on return the number made. One output buffer
// gives mono; a second one with data gives stereo.
long AudioConverter::Fill(ConverterInputProc proc, void* user, uint32_t* frames, AudioBufferList* out) {
    if (!proc || !frames || !out || out->count == 0) return kAudioParamError;
    uint32_t wanted = *frames;
    float* left = static_cast<float*>(out->buffers[0].data);
    float* right = out->count > 1 ? static_cast<float*>(out->buffers[1].data) : nullptr;
    long status = 0;
    // Enough input for the whole request, plus one frame for interpolation: 512 frames at a step
    // of 0.5 ask for 257. It must be set before Refill, which passes it to the callback.
    requestHint = uint32_t(std::ceil(wanted * step)) + 1;
    if (chunkAt >= chunkFrames && !Refill(proc, user, &status)) {
        *frames = 0;
        return status;
    }
    uint32_t made;
    // Packs source kind and output layout into one number, even for mono and odd for stereo. Each
    // pair selects its own copy of Convert, so the choice is made once per call and not per frame.
    switch (Kind() * 2 + (right ? 1 : 0)) {
#define ZANTRIO_CONVERT(k)                                                        \
    case k * 2: made = Convert<k, false>(proc, user, wanted, left, right, &status); break; \
    case k * 2 + 1: made = Convert<k, true>(proc, user, wanted, left, right, &status); break;
        ZANTRIO_CONVERT(kMono16)
        ZANTRIO_CONVERT(kSplit16)
        ZANTRIO_CONVERT(kStereo16)
        ZANTRIO_CONVERT(kMono8)
        ZANTRIO_CONVERT(kSplit8)
        ZANTRIO_CONVERT(kStereo8)
#undef ZANTRIO_CONVERT
    default: made = 0; break;
    }
    *frames = made;
    // A short result still counts as success: 300 of 512 frames return 0 with *frames at 300. The
    // callback's status is returned only when no frame was made.
    return made == 0 ? status : 0;
}
