#include "sound/AudioGraph.h"

#include <cmath>
#include <cstring>

#include "platform/audio.h"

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

AudioGraph::AudioGraph(uint32_t limit) : maxBuses(limit > kMaxBuses ? kMaxBuses : limit) {
    busCount = 8 < maxBuses ? 8 : maxBuses;  // the mixer's own element count
}

AudioGraph::~AudioGraph() { Stop(); }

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
    out = CanonicalFloatFormat(plat::kAudioRate, buses[bus].channels.load());
    return 0;
}

long AudioGraph::SetBusFormat(uint32_t bus, const AudioFormat& f) {
    if (BadBus(bus)) return kAudioBadBus;
    AudioFormat want = CanonicalFloatFormat(plat::kAudioRate, f.channelsPerFrame);
    if ((f.channelsPerFrame != 1 && f.channelsPerFrame != 2) || f.sampleRate != want.sampleRate ||
        f.formatFlags != want.formatFlags || f.bitsPerChannel != 32 || f.formatID != kFormatLinearPCM)
        return kAudioFormatUnsupported;
    buses[bus].channels = f.channelsPerFrame;
    return 0;
}

long AudioGraph::SetBusCallback(uint32_t bus, BusRenderProc proc, void* user) {
    if (BadBus(bus)) return kAudioBadBus;
    std::lock_guard<std::mutex> hold(configLock);
    buses[bus].proc = proc;
    buses[bus].user = proc ? user : nullptr;
    return 0;
}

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

void AudioGraph::WaitForCycleEnd() { std::lock_guard<std::mutex> hold(cycleLock); }

void AudioGraph::RenderProc(void* self, float* out, int frames) { static_cast<AudioGraph*>(self)->Render(out, frames); }

void AudioGraph::Render(float* out, int frames) {
    std::lock_guard<std::mutex> cycle(cycleLock);
    while (frames > 0) {
        int n = frames < kMaxCycleFrames ? frames : kMaxCycleFrames;
        RenderChunk(out, n);
        out += n * 2;
        frames -= n;
    }
    cycles.fetch_add(1);
}

void AudioGraph::RenderChunk(float* out, int frames) {
    uint32_t count = busCount.load();
    int notifyTotal;
    {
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
    memset(out, 0, sizeof(float) * size_t(frames) * 2);
    for (uint32_t i = 0; i < count; ++i) {
        if (!cycleProcs[i]) continue;
        uint32_t channels = buses[i].channels.load();
        AudioBufferList list;
        list.count = channels;
        list.buffers[0] = AudioBuffer{1, uint32_t(frames) * 4, busLeft};
        list.buffers[1] = AudioBuffer{1, uint32_t(frames) * 4, busRight};
        uint32_t flags = 0;
        long status = cycleProcs[i](cycleUsers[i], &flags, i, uint32_t(frames), &list);
        if (status == 0 && !(flags & kRenderOutputIsSilence)) MixBus(buses[i], channels, out, frames);
    }
    for (int i = 0; i < notifyTotal; ++i) {
        uint32_t flags = kRenderPostRender;
        cycleNotifies[i].proc(cycleNotifies[i].user, &flags, uint32_t(frames));
    }
}

void AudioGraph::MixBus(const Bus& bus, uint32_t channels, float* out, int frames) const {
    float gain = std::pow(10.0f, bus.gainDb.load() / 20.0f);
    float left = gain, right = gain;
    if (channels == 1) {
        // A 3D bus: equal-power placement by azimuth, inverse-distance fall-off.
        float az = bus.azimuth.load();
        if (az > 90.0f) az = 180.0f - az;
        if (az < -90.0f) az = -180.0f - az;
        float theta = (az + 90.0f) / 180.0f * float(M_PI) / 2.0f;
        float reference = bus.referenceDistance.load();
        float distance = bus.distance.load();
        float fall = distance > reference && distance > 0.0f ? reference / distance : 1.0f;
        left = gain * fall * std::cos(theta);
        right = gain * fall * std::sin(theta);
        for (int f = 0; f < frames; ++f) {
            out[2 * f] += busLeft[f] * left;
            out[2 * f + 1] += busLeft[f] * right;
        }
        return;
    }
    for (int f = 0; f < frames; ++f) {
        out[2 * f] += busLeft[f] * left;
        out[2 * f + 1] += busRight[f] * right;
    }
}

// ---------------------------------------------------------------------------

AudioConverter::AudioConverter(const AudioFormat& s, const AudioFormat& t) : source(s), target(t) {
    step = source.sampleRate / target.sampleRate;
    Reset();
}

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

void AudioConverter::Reset() {
    phase = 0.0;
    have = 0;
    pendingSkip = 0;
    current[0] = current[1] = next[0] = next[1] = 0.0f;
    chunk[0] = chunk[1] = nullptr;
    chunkFrames = chunkAt = 0;
}

bool AudioConverter::NextFrame(ConverterInputProc proc, void* user, float frame[2], long* status) {
    if (chunkAt >= chunkFrames) {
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
        chunk[1] = split && in.count > 1 && in.buffers[1].data ? static_cast<const uint8_t*>(in.buffers[1].data)
                                                                : chunk[0];
        uint32_t bytes = in.buffers[0].bytes;
        chunkFrames = packets;
        uint32_t framesInBytes = bytes / source.bytesPerFrame;
        if (framesInBytes < chunkFrames) chunkFrames = framesInBytes;
        chunkAt = 0;
        if (chunkFrames == 0) {
            *status = kAudioNoDataStatus;
            return false;
        }
    }
    uint32_t at = chunkAt++;
    bool split = (source.formatFlags & kFormatFlagNonInterleaved) != 0;
    uint32_t channels = source.channelsPerFrame;
    if (source.bitsPerChannel == 16) {
        if (split) {
            frame[0] = int16_t(chunk[0][2 * at] | (chunk[0][2 * at + 1] << 8)) * (1.0f / 32768.0f);
            frame[1] = int16_t(chunk[1][2 * at] | (chunk[1][2 * at + 1] << 8)) * (1.0f / 32768.0f);
        } else {
            const uint8_t* p = chunk[0] + size_t(at) * 2 * channels;
            frame[0] = int16_t(p[0] | (p[1] << 8)) * (1.0f / 32768.0f);
            frame[1] = channels == 2 ? int16_t(p[2] | (p[3] << 8)) * (1.0f / 32768.0f) : frame[0];
        }
    } else {
        if (split) {
            frame[0] = (int(chunk[0][at]) - 128) * (1.0f / 128.0f);
            frame[1] = (int(chunk[1][at]) - 128) * (1.0f / 128.0f);
        } else {
            const uint8_t* p = chunk[0] + size_t(at) * channels;
            frame[0] = (int(p[0]) - 128) * (1.0f / 128.0f);
            frame[1] = channels == 2 ? (int(p[1]) - 128) * (1.0f / 128.0f) : frame[0];
        }
    }
    return true;
}

long AudioConverter::Fill(ConverterInputProc proc, void* user, uint32_t* frames, AudioBufferList* out) {
    if (!proc || !frames || !out || out->count == 0) return kAudioParamError;
    uint32_t wanted = *frames;
    float* left = static_cast<float*>(out->buffers[0].data);
    float* right = out->count > 1 ? static_cast<float*>(out->buffers[1].data) : nullptr;
    long status = 0;
    uint32_t made = 0;
    float skipped[2];
    requestHint = uint32_t(std::ceil(wanted * step)) + 1;
    while (made < wanted) {
        if (have == 0) {
            while (pendingSkip > 0 && NextFrame(proc, user, skipped, &status)) --pendingSkip;
            if (pendingSkip > 0 || !NextFrame(proc, user, current, &status)) break;
            have = 1;
        }
        float l = current[0], r = current[1];
        if (phase > 0.0) {
            if (have < 2) {
                if (!NextFrame(proc, user, next, &status)) break;
                have = 2;
            }
            float t = float(phase);
            l += (next[0] - l) * t;
            r += (next[1] - r) * t;
        }
        if (right) {
            left[made] = l;
            right[made] = r;
        } else {
            left[made] = 0.5f * (l + r);
        }
        ++made;
        phase += step;
        while (phase >= 1.0) {
            phase -= 1.0;
            if (have == 2) {
                current[0] = next[0];
                current[1] = next[1];
                have = 1;
            } else if (have == 1) {
                have = 0;
            } else {
                ++pendingSkip;
            }
        }
    }
    *frames = made;
    return made == 0 ? status : 0;
}
