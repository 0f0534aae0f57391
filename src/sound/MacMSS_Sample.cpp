/*
 * Feeds a voice's data to one bus of the audio graph. resume_sample installs a render callback and
 * a render notification; each cycle DoRender then pulls source frames through DoConvert, either
 * directly or by way of a converter, and fills the bus buffers. Stopping only marks the callbacks
 * for removal, and the notification takes them out around a later cycle. Control calls and render
 * callbacks share the state under the voice lock, but calls into the engine's list of streams are
 * made without it. For an open stream, TheadIdle refills the four queue slots that DoConvert
 * empties.
 */
#include "sound/MacMSS_Sample.h"

#include <cmath>
#include <cstring>

#include "platform/audio.h"
#include "sound/MacMSS_Engine.h"

namespace {

// Makes a value that no real source format equals, so the comparison in UpdateStreamFormat fails
// and a new converter is built.
void AllOnes(AudioFormat& f) { memset(&f, 0xFF, sizeof(f)); }

}  // namespace

CSampleSound::CSampleSound(CSoundEngine& e, unsigned long bus)
    : CSoundObject(e, bus),
      converter(nullptr),
      direct(false),
      callbackInstalled(false),
      removalPending(false),
      formatChanged(true),
      positionChanged(false),
      muted(false),
      streamFile(0),
      streamDataOffset(0),
      streaming(false) {
    AllOnes(lastSourceFormat);
}

CSampleSound::~CSampleSound() {
    {
        // The lock is held only for this block. A render cycle may be waiting for it, and waiting
        // for that cycle to end with the lock still held would deadlock.
        StMutexLock hold(lock);
        if (callbackInstalled) {
            // RemoveRenderProcs does nothing unless a removal is pending, so the flag is forced
            // here.
            removalPending = true;
            RemoveRenderProcs();
        }
    }
    // The cycle running now may still call this voice; the next one will not.
    Graph().WaitForCycleEnd();
    StMutexLock hold(lock);
    delete converter;
    converter = nullptr;
}

AudioGraph& CSampleSound::Graph() { return engine.Graph(); }

// Takes the voice out of the pool and shapes its bus for the new type: one channel for 3D, two
// otherwise. Returns 0, or the first graph error, after which the voice is free again.
long CSampleSound::InitSample(unsigned long type, unsigned long spatialization, unsigned long renderingFlags,
                              unsigned long doppler) {
    // Closes the stream before the lock is taken; the close_stream inside init_sample then finds
    // nothing open and does not reach the engine while this lock is held.
    close_stream();
    StMutexLock hold(lock);
    init_sample();
    if (converter) converter->Reset();
    free = false;
    voiceType = type;
    AudioFormat format;
    long status = Graph().GetBusFormat(busIndex, format);
    uint32_t channels = type == kVoice3D ? 1 : 2;
    if (status == 0 && format.channelsPerFrame != channels) {
        format.channelsPerFrame = channels;
        status = Graph().SetBusFormat(busIndex, format);
    }
    if (status == 0 && type == kVoice3D) {
        status = Graph().SetBusProperty(busIndex, kBusSpatialization, uint32_t(spatialization));
        if (status == 0) status = Graph().SetBusProperty(busIndex, kBusRenderingFlags, uint32_t(renderingFlags));
        if (status == 0) status = Graph().SetBusProperty(busIndex, kBusDoppler, uint32_t(doppler));
        // Makes the next UpdateBusValues send the 3D values, even if the position is not set
        // again.
        positionChanged = true;
    } else if (status == 0) {
        status = Graph().SetBusProperty(busIndex, kBusSpatialization, kSpatialStereoPassThrough);
    }
    formatChanged = true;
    if (status != 0) free = true;  // a voice that cannot be set up goes back to the pool
    return status;
}

bool CSampleSound::RenderProcsInstalled() {
    StMutexLock hold(lock);
    return callbackInstalled;
}

bool CSampleSound::IsMuted() {
    StMutexLock hold(lock);
    return muted;
}

void CSampleSound::resume_sample() {
    StMutexLock hold(lock);
    if (status != SMP_DONE && status != SMP_STOPPED) return;
    status = SMP_PLAYING;
    // Format and converter are brought up to date before the callback goes in, so the first cycle
    // finds them ready.
    UpdateBusValues();
    if (Is3DSound()) Changed3DDistances();
    InstallRenderProcs();
    // Discards input left over in the converter from earlier playback.
    if (converter) converter->Reset();
}

// Leaves the callbacks in place and only asks for their removal, which DoPreRender carries out.
// Until then DoRender outputs silence because of the status. The position is kept for a later
// resume.
void CSampleSound::stop_sample() {
    StMutexLock hold(lock);
    if (status != SMP_PLAYING) return;
    status = SMP_STOPPED;
    removalPending = true;
    if (converter) converter->Reset();
}

void CSampleSound::end_sample() {
    StMutexLock hold(lock);
    if (status != SMP_PLAYING) return;
    status = SMP_DONE;
    position = 0;
    removalPending = true;
    if (converter) converter->Reset();
}

// Turns volume and the average of the two levels into a bus gain in decibels. Volume 0.5 with both
// levels at 1.0 gives 0.5, about -6 dB. Gain is capped at 0 dB and floored at -120 dB.
void CSampleSound::ChangedVolume() {
    StMutexLock hold(lock);
    float g = volume * (leftLevel + rightLevel) / 2.0f;
    if (g > 1.0f) g = 1.0f;
    // Zero has no finite logarithm, so such a voice is flagged as muted and the bus gain stays as
    // it was; DoRender supplies the silence.
    if (!(g > 0.0f)) {  // also NaN
        muted = true;
        return;
    }
    float db = 20.0f * std::log10(g);
    if (db < -120.0f) db = -120.0f;
    Graph().SetBusParameter(busIndex, kBusGain, db);
    muted = false;
}

void CSampleSound::Changed3DDistances() {
    StMutexLock hold(lock);
    DistanceParams current;
    if (Graph().GetDistanceParams(busIndex, current) != 0) return;
    float factor = engine.get_3D_distance_factor();
    float reference = factor * minimumDistance;
    float maximum = factor * maximumDistance;
    // Keeps the maximum strictly above the reference distance: 20 and 10 become 20 and 20.01.
    if (reference >= maximum) maximum = reference + 0.01f;
    if (engine.IsDistanceScalingRequired()) {
        // Scales both so that the maximum becomes 10 while their ratio stays: 5 and 50 become 1
        // and 10. The reference must be computed first, because it needs the old maximum.
        reference = reference / maximum * 10.0f;
        maximum = 10.0f;
    }
    if (reference == current.referenceDistance && maximum == current.maximumDistance) return;
    Graph().SetDistanceParams(busIndex, DistanceParams{reference, maximum, 0.0f});
}

// Can be called repeatedly: the callbacks are registered once. Clearing removalPending cancels a
// stop that has not been carried out yet, so a quick stop and resume keeps the callbacks.
void CSampleSound::InstallRenderProcs() {
    if (!callbackInstalled) {
        Graph().SetBusCallback(busIndex, &CSampleSound::RenderCallbackProc, this);
        Graph().AddRenderNotify(&CSampleSound::RenderNotifyProc, this);
        callbackInstalled = true;
    }
    removalPending = false;
}

void CSampleSound::RemoveRenderProcs() {
    if (!callbackInstalled || !removalPending) return;
    Graph().RemoveRenderNotify(&CSampleSound::RenderNotifyProc, this);
    Graph().SetBusCallback(busIndex, nullptr, nullptr);
    callbackInstalled = false;
}

// Carries out a removal requested by stop_sample or end_sample. It runs both before and after
// rendering, so a stop made during a cycle can take effect at its end.
void CSampleSound::DoPreRender() {
    StMutexLock hold(lock);
    if (removalPending) {
        RemoveRenderProcs();
        removalPending = false;
    }
}

void CSampleSound::DoPostRender() { DoPreRender(); }

long CSampleSound::RenderNotifyProc(void* user, uint32_t* flags, uint32_t) {
    if (!user || !flags) return kAudioParamError;
    // Exceptions are turned into an error code here and in the other two callbacks, so that none
    // escapes into the audio code that calls them.
    try {
        CSampleSound* voice = static_cast<CSampleSound*>(user);
        if (*flags & kRenderPreRender) voice->DoPreRender();
        else if (*flags & kRenderPostRender) voice->DoPostRender();
        return 0;
    } catch (...) {
        return kAudioParamError;
    }
}

long CSampleSound::RenderCallbackProc(void* user, uint32_t* flags, uint32_t, uint32_t frames,
                                      AudioBufferList* buffers) {
    if (!user) return kAudioParamError;
    try {
        return static_cast<CSampleSound*>(user)->DoRender(flags, frames, buffers);
    } catch (...) {
        return kAudioParamError;
    }
}

long CSampleSound::AudioConverterProc(void* user, uint32_t* packets, AudioBufferList* buffers) {
    if (!user) return kAudioParamError;
    try {
        return static_cast<CSampleSound*>(user)->DoConvert(packets, buffers);
    } catch (...) {
        return kAudioParamError;
    }
}

void CSampleSound::UpdateBusValues() {
    if (formatChanged) UpdateStreamFormat();
    if (Is3DSound() && positionChanged) Update3DValues();
}

// Chooses how the voice reaches its bus: directly when the formats match, otherwise through a
// converter. A converter last built for the same source format is reset and kept; if the bus
// format cannot be read, the voice has neither.
void CSampleSound::UpdateStreamFormat() {
    AudioFormat source, bus;
    FormatToDescription(rate, sampleType, source);
    formatChanged = false;
    if (Graph().GetBusFormat(busIndex, bus) != 0) {
        delete converter;
        converter = nullptr;
        direct = false;
        return;
    }
    if (IsEqualDescriptions(source, bus)) {
        direct = true;
        // Forgets the last source format, so leaving direct mode later builds a new converter
        // instead of reusing the old one.
        AllOnes(lastSourceFormat);
        return;
    }
    direct = false;
    if (converter && memcmp(&lastSourceFormat, &source, sizeof(source)) == 0) {
        converter->Reset();
        return;
    }
    lastSourceFormat = source;
    delete converter;
    // A format the converter refuses (a rate of 0, an unknown type) leaves
    // the voice without one: it renders silence.
    converter = AudioConverter::New(source, bus, nullptr);
}

// The data a silent cycle would have used: so a muted voice ends on time.
void CSampleSound::AdvanceSilently(uint32_t frames) {
    // Source frames per output frame: at half the output rate, 512 output frames use up 256 source
    // frames. Without a converter the two are counted one to one.
    double ratio = converter && rate > 0 ? double(rate) / double(plat::kAudioRate) : 1.0;
    uint32_t wanted = uint32_t(std::ceil(frames * ratio));
    AudioBufferList scratch;
    scratch.count = 1;
    // A null buffer is enough, as DoConvert writes no samples: it only sets the pointer and size
    // and moves the position on.
    scratch.buffers[0] = AudioBuffer{2, 0, nullptr};
    DoConvert(&wanted, &scratch);
}

// Sets the silence flag and also clears the buffers, so the output is silent even for a reader
// that ignores the flag.
long CSampleSound::Silence(uint32_t* flags, AudioBufferList* buffers) {
    if (flags) *flags |= kRenderOutputIsSilence;
    for (uint32_t i = 0; i < buffers->count; ++i) memset(buffers->buffers[i].data, 0, buffers->buffers[i].bytes);
    return 0;
}

// Runs once per cycle and returns 0 even when there is nothing to play, because silence is a
// normal result. Pending format and position changes are applied first, since they decide which
// branch below is taken.
long CSampleSound::DoRender(uint32_t* flags, uint32_t frames, AudioBufferList* buffers) {
    StMutexLock hold(lock);
    UpdateBusValues();
    if (status == SMP_DONE || status == SMP_STOPPED) return Silence(flags, buffers);
    if (muted) {
        AdvanceSilently(frames);
        return Silence(flags, buffers);
    }
    if (direct) {
        uint32_t given = frames;
        AudioBufferList in;
        in.count = 1;
        in.buffers[0] = AudioBuffer{2, 0, nullptr};
        // This local hides the voice's own status field within the branch.
        long status = DoConvert(&given, &in);
        if (status == kAudioNoDataStatus) return Silence(flags, buffers);
        if (status != 0) return 0;
        for (uint32_t i = 0; i < buffers->count; ++i) {
            uint32_t bytes = given * 4;
            if (bytes > buffers->buffers[i].bytes) bytes = buffers->buffers[i].bytes;
            if (in.buffers[0].data) memcpy(buffers->buffers[i].data, in.buffers[0].data, bytes);
            memset(static_cast<uint8_t*>(buffers->buffers[i].data) + bytes, 0, buffers->buffers[i].bytes - bytes);
        }
        return 0;
    }
    if (!converter) {
        AdvanceSilently(frames);
        return Silence(flags, buffers);
    }
    uint32_t made = frames;
    long result = converter->Fill(&CSampleSound::AudioConverterProc, this, &made, buffers);
    if (result == kAudioNoDataStatus) return Silence(flags, buffers);
    if (result == 0 && made < frames) {
        // Clears the tail of a short fill, one 4-byte float per frame in each buffer: with 300 of
        // 512 frames made, the last 212 are zeroed so that stale samples are not heard.
        for (uint32_t i = 0; i < buffers->count; ++i)
            memset(static_cast<float*>(buffers->buffers[i].data) + made, 0, size_t(frames - made) * 4);
    }
    return 0;
}

// Supplies source data to the converter, to the direct path and to AdvanceSilently. It first
// settles what happens at the end of the current slot, then hands out at most the requested frames
// and writes the number given back to packets.
long CSampleSound::DoConvert(uint32_t* packets, AudioBufferList* buffers) {
    StMutexLock hold(lock);
    if (status == SMP_PLAYING && position >= slotLength[currentSlot]) {
        if (queueMode) {
            // Emptying the played slot lets sample_buffer_ready offer it again. If the next slot
            // is empty too, the voice stays in SMP_PLAYING and moves on one slot per call until it
            // finds data.
            slotData[currentSlot] = nullptr;
            slotLength[currentSlot] = 0;
            currentSlot = (currentSlot + 1) % 4;
            position = 0;
            if (!slotData[currentSlot]) {
                *packets = 0;
                return kAudioNoDataStatus;
            }
        } else if (loopCount == 1) {
            status = SMP_DONE;
        } else {
            // A count of 3 goes to 2, then 1, and then ends, so the data plays three times. A
            // count of 0 is never reduced and loops until stopped.
            if (loopCount != 0) --loopCount;
            position = 0;
        }
    }
    if (status == SMP_DONE) {
        *packets = 0;
        return kAudioNoDataStatus;
    }
    const uint8_t* data = static_cast<const uint8_t*>(slotData[currentSlot]);
    if (data && bytesPerFrame > 0) {
        unsigned long left = slotLength[currentSlot] > position ? slotLength[currentSlot] - position : 0;
        unsigned long bytes = (unsigned long)(*packets) * bytesPerFrame;
        // Stops at the end of the slot: 512 frames of 2 bytes ask for 1024, but with 600 left 600
        // are given, and packets becomes 300.
        if (bytes > left) bytes = left;
        // Every buffer points at the same bytes of the voice's data, without a copy. That is how a
        // mono sample reaches both non-interleaved channels, and why the position advances once,
        // not once per buffer.
        for (uint32_t i = 0; i < buffers->count; ++i) {
            buffers->buffers[i].bytes = uint32_t(bytes);
            buffers->buffers[i].data = const_cast<uint8_t*>(data + position);
        }
        position += bytes;
        *packets = uint32_t(bytes / bytesPerFrame);
    } else {
        *packets = 0;
    }
    if (status == SMP_DONE || status == SMP_STOPPED) {
        *packets = 0;
        return kAudioNoDataStatus;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The stream-file path.

long CSampleSound::AIL_WAV_info(void const*, _AILSOUNDINFO*) { return 0; }

// Returns 1 when the voice is ready to stream and 0 on failure. Each failure after the file is
// opened closes it again. Success does not start playback: TheadIdle reads nothing until the voice
// is resumed.
long CSampleSound::open_stream(char const* name) {
    close_stream();
    init_sample();
    unsigned long file = 0;
    if (!file_open_callback(name, &file) || file == 0) return 0;
    static const unsigned long kHeader = 512, kLongHeader = 5120;
    uint8_t* header = new uint8_t[kLongHeader];
    unsigned long got = file_read_callback(file, header, kHeader);
    _AILSOUNDINFO info;
    memset(&info, 0, sizeof(info));
    long parsed = got > 0 ? AIL_WAV_info(header, &info) : 0;
    // A data pointer of -1 from a failed parse is taken as a request for a longer header, so the
    // file is rewound and read once more with the larger size.
    if (!parsed && info.data_ptr == reinterpret_cast<const void*>(-1)) {
        file_seek_callback(file, 0, 0);
        got = file_read_callback(file, header, kLongHeader);
        parsed = got > 0 ? AIL_WAV_info(header, &info) : 0;
    }
    if (!parsed) {
        delete[] header;
        file_close_callback(file);  // never left open
        return 0;
    }
    // The data pointer lies inside the header buffer, so its distance from the start is also the
    // file offset of the sound data. It is worked out before the buffer is freed.
    long offset = long(static_cast<const uint8_t*>(info.data_ptr) - header);
    delete[] header;
    if (offset < 0 || (unsigned long)offset >= kLongHeader) {
        file_close_callback(file);
        return 0;
    }
    file_seek_callback(file, offset, 0);
    {
        StMutexLock hold(lock);
        streamFile = file;
        streamDataOffset = offset;
        streamBufferSize = 4 * (unsigned long)engine.minimum_sample_buffer_size(0, 0);
        for (void*& b : streamBuffers) {
            delete[] static_cast<uint8_t*>(b);
            b = new uint8_t[streamBufferSize];
        }
        _AILSOUNDINFO noData = info;
        // The header is already freed, so its pointer must not reach slot 0. A null pointer also
        // leaves all four slots empty for TheadIdle to fill.
        noData.data_ptr = nullptr;
        set_sample_info(&noData);
        length = info.data_len;
    }
    engine.AddSoundObject(this);  // outside the voice lock
    StMutexLock hold(lock);
    // Needed after set_sample_info, whose call to set_sample_address turned queue mode off.
    queueMode = true;
    streaming = true;
    return 1;
}

void CSampleSound::close_stream() {
    bool was;
    {
        // The flag is read under the lock, which is then released before the engine is called.
        // Without an open stream this returns early, so repeated calls do no harm. The stream
        // buffers stay allocated until Release, the destructor or the next open_stream.
        StMutexLock hold(lock);
        was = streaming;
    }
    if (!was) return;
    engine.RemoveSoundObject(this);
    StMutexLock hold(lock);
    file_close_callback(streamFile);
    streamFile = 0;
    streaming = false;
    if (converter) converter->Reset();
}

// Tops up the queue of a playing stream, reading the file into each empty slot until none is left
// or the data runs out.
void CSampleSound::TheadIdle() {
    StMutexLock hold(lock);
    if (status != SMP_PLAYING || !streaming) return;
    bool restarted = false;
    for (;;) {
        long slot = sample_buffer_ready();
        if (slot < 0) break;
        unsigned long got = file_read_callback(streamFile, streamBuffers[slot], streamBufferSize);
        if (got > 0) {
            load_sample_buffer((unsigned long)slot, streamBuffers[slot], got);
            restarted = false;
            continue;
        }
        if (loopCount == 1) {
            // At the end of the last pass the voice is not done until the slots already filled
            // have been played, so this waits for the queue to drain.
            if (SampleBuffersEmpty()) status = SMP_DONE;
            break;
        }
        // A file that gives nothing right after a restart would spin here
        // forever: one restart per pass without data at most.
        if (restarted) break;
        if (loopCount != 0) --loopCount;
        // Rewinds to the start of the sound data, not of the file, so the header is not played as
        // sound.
        file_seek_callback(streamFile, streamDataOffset, 0);
        restarted = true;
    }
}
