/*
 * Keeps one voice's playback state and tells a derived class when something it may have to act on
 * has changed. The loudness, format and 3D setters store a value under the recursive voice lock,
 * then call a Changed hook that does nothing in the base class. Sample data is borrowed: four
 * slots hold the caller's pointers and lengths. A plain sample goes into slot 0 through
 * set_sample_address, while a queue asks sample_buffer_ready for an empty slot and fills it with
 * load_sample_buffer, which also starts playback. The stream buffers are the voice's own, freed by
 * Release and the destructor.
 */
#include "sound/MacMSS_Object.h"

#include <cmath>
#include <cstring>

#include "sound/MacMSS_Engine.h"

AIL_file_open_callback CSoundObject::sOpenCallback = nullptr;
AIL_file_close_callback CSoundObject::sCloseCallback = nullptr;
AIL_file_seek_callback CSoundObject::sSeekCallback = nullptr;
AIL_file_read_callback CSoundObject::sReadCallback = nullptr;

// Any depth other than 16 gets an 8-bit code and any count other than 2 a mono code: 16-bit stereo
// gives 1 + 2 = 3, 8-bit mono gives 0.
long GetMSSFormat(long bits, long channels) { return (bits == 16 ? 1 : 0) + (channels == 2 ? 2 : 0); }

// Byte sizes cover one buffer's share of a frame. Mono types are non-interleaved, so 16-bit mono
// has 2 bytes per frame although it declares two channels, while interleaved 16-bit stereo has 4.
void FormatToDescription(long rate, long type, AudioFormat& f) {
    f = AudioFormat{};
    f.sampleRate = double(rate);
    f.formatID = kFormatLinearPCM;
    f.framesPerPacket = 1;
    f.channelsPerFrame = 2;
    switch (type) {
    case 0:
        f.bitsPerChannel = 8;
        f.bytesPerFrame = f.bytesPerPacket = 1;
        f.formatFlags = kFormatFlagPacked | kFormatFlagNonInterleaved;
        break;
    case 1:
        f.bitsPerChannel = 16;
        f.bytesPerFrame = f.bytesPerPacket = 2;
        f.formatFlags = kFormatFlagSignedInteger | kFormatFlagPacked | kFormatFlagNonInterleaved;
        break;
    case 2:
        f.bitsPerChannel = 8;
        f.bytesPerFrame = f.bytesPerPacket = 2;
        f.formatFlags = kFormatFlagPacked;
        break;
    case 3:
        f.bitsPerChannel = 16;
        f.bytesPerFrame = f.bytesPerPacket = 4;
        f.formatFlags = kFormatFlagSignedInteger | kFormatFlagPacked;
        break;
    // An unknown type keeps zero bits, bytes and channels, so it describes no playable data.
    default:
        f.channelsPerFrame = 0;
        f.framesPerPacket = 1;
        break;
    }
}

namespace {

// Zero stands for "unspecified" and matches anything: 0 against 44100 is no difference, 22050
// against 44100 is one.
bool FieldDiffers(double a, double b) { return a != 0 && b != 0 && a != b; }
bool FieldDiffers(uint32_t a, uint32_t b) { return a != 0 && b != 0 && a != b; }

// Drops flag bits that make no difference to the data, so that two spellings of one format compare
// equal. The result depends on both formats, which is why the caller runs it once each way round.
uint32_t ComparableFlags(const AudioFormat& self, const AudioFormat& other) {
    uint32_t flags = self.formatFlags & ~kFormatFlagsAllClear;
    if (self.formatID != kFormatLinearPCM) return flags;
    bool bothPacked = (self.formatFlags & kFormatFlagPacked) && (other.formatFlags & kFormatFlagPacked);
    bool bothFloat = (self.formatFlags & kFormatFlagFloat) && (other.formatFlags & kFormatFlagFloat);
    // Packed samples fill their container, so alignment is moot; floats are signed anyway; and a
    // packed sample of 8 bits or fewer has no byte order.
    if (bothPacked) flags &= ~kFormatFlagAlignedHigh;
    if (bothFloat) flags &= ~kFormatFlagSignedInteger;
    if (self.bitsPerChannel <= 8 && (self.formatFlags & kFormatFlagPacked)) flags &= ~kFormatFlagBigEndian;
    return flags;
}

}  // namespace

bool IsEqualDescriptions(const AudioFormat& a, const AudioFormat& b) {
    if (FieldDiffers(a.sampleRate, b.sampleRate) || FieldDiffers(a.formatID, b.formatID)) return false;
    uint32_t fa = ComparableFlags(a, b), fb = ComparableFlags(b, a);
    // The raw flags are tested for zero, not the filtered ones, because filtering can reduce a
    // fully specified set of flags to 0.
    if (a.formatFlags != 0 && b.formatFlags != 0 && fa != fb) return false;
    return !(FieldDiffers(a.bytesPerPacket, b.bytesPerPacket) || FieldDiffers(a.framesPerPacket, b.framesPerPacket) ||
             FieldDiffers(a.bytesPerFrame, b.bytesPerFrame) || FieldDiffers(a.channelsPerFrame, b.channelsPerFrame) ||
             FieldDiffers(a.bitsPerChannel, b.bitsPerChannel));
}

// Type 0, one byte per frame and rate 11025 have to agree with each other here: the setters return
// early when given the value already stored, so they would not repair a mismatch.
CSoundObject::CSoundObject(CSoundEngine& e, unsigned long bus)
    : engine(e),
      busIndex(bus),
      free(true),
      voiceType(kVoice2D),
      queueMode(false),
      currentSlot(0),
      bytesPerFrame(1),
      streamBuffers{},
      streamBufferSize(0),
      status(SMP_DONE),
      volume(1.0f),
      leftLevel(1.0f),
      rightLevel(1.0f),
      pan(0.5f),
      reverbLevels{1.0f, 0.0f},
      rate(11025),
      loopCount(1),
      slotData{},
      slotLength{},
      adpcmBlockSize(0),
      sampleType(0),
      position(0),
      length(0),
      position3D{},
      face{},
      up{},
      maximumDistance(e.GetDefaultMaxDistance()),
      minimumDistance(e.GetDefaultReferenceDistance()) {}

CSoundObject::~CSoundObject() {
    for (void*& b : streamBuffers) {
        delete[] static_cast<uint8_t*>(b);
        b = nullptr;
    }
}

void CSoundObject::Release() {
    stop_sample();
    close_stream();
    {
        StMutexLock hold(lock);
        for (void*& b : streamBuffers) {
            delete[] static_cast<uint8_t*>(b);
            b = nullptr;
        }
        streamBufferSize = 0;
    }
    // Set last, so the voice does not show as available while its buffers are still being freed.
    free = true;
}

void CSoundObject::init_sample() {
    close_stream();  // with no voice lock held: it may unregister from the engine
    StMutexLock hold(lock);
    // Must come before the status is forced to SMP_DONE: the override in CSampleSound acts only on
    // a playing voice, and would otherwise not schedule the removal of its render callback.
    stop_sample();
    status = SMP_DONE;
    currentSlot = 0;
    set_sample_address(nullptr, 0);
    loopCount = 1;
    set_sample_playback_rate(11025);
    set_sample_type(0);
    set_sample_volume(1.0f);
    pan = 0.5f;
    position = 0;
    length = 0;
    // Called directly because the rate and type setters skip the hook when the voice already had
    // the default values.
    ChangedFormat();
    if (Is3DSound()) Changed3DPosition();
    queueMode = false;
}

// Gives a second voice over the same sample. The data pointer is shared, not copied, so the memory
// must outlive both voices. Only type, slot 0 and rate carry over; volume and loop count do not.
// Returns null for a voice that is not 2D or when the engine has none to give.
CSoundObject* CSoundObject::Duplicate() {
    if (voiceType.load() != kVoice2D) return nullptr;
    CSoundObject* copy = engine.NewSampleSound();
    if (!copy) return nullptr;
    const void* data;
    unsigned long bytes;
    long type, r;
    {
        // Takes a consistent snapshot, then lets go of this lock before the copy's setters take
        // the copy's own, so the two are not held together.
        StMutexLock hold(lock);
        data = slotData[0];
        bytes = slotLength[0];
        type = sampleType;
        r = rate;
    }
    copy->set_sample_type(type);
    copy->set_sample_address(data, bytes);
    copy->set_sample_playback_rate(r);
    return copy;
}

// Keeps the position, so resume_sample carries on from the same byte; end_sample rewinds to 0
// instead.
void CSoundObject::stop_sample() {
    StMutexLock hold(lock);
    if (status == SMP_PLAYING) status = SMP_STOPPED;
}

void CSoundObject::resume_sample() {
    StMutexLock hold(lock);
    if (status == SMP_DONE || status == SMP_STOPPED) status = SMP_PLAYING;
}

void CSoundObject::end_sample() {
    StMutexLock hold(lock);
    if (status == SMP_PLAYING) {
        status = SMP_DONE;
        position = 0;
    }
}

void CSoundObject::set_sample_type(long type, unsigned long) {
    StMutexLock hold(lock);
    if (type == sampleType) return;
    sampleType = type;
    // 16-bit mono and 8-bit stereo both take 2 bytes, 16-bit stereo takes 4, and 8-bit mono or an
    // unknown type takes 1.
    bytesPerFrame = (type == 1 || type == 2) ? 2 : (type == 3 ? 4 : 1);
    ChangedFormat();
}

// Replaces whatever was queued: slots 1 to 3 are emptied and queue mode goes off, so code that
// wants a queue must turn it on after this call. The memory stays the caller's and must remain
// valid while the voice can play it.
void CSoundObject::set_sample_address(void const* data, unsigned long bytes) {
    StMutexLock hold(lock);
    slotData[0] = data;
    slotLength[0] = bytes;
    for (int i = 1; i < 4; ++i) {
        slotData[i] = nullptr;
        slotLength[i] = 0;
    }
    position = 0;
    length = bytes;
    queueMode = false;
}

void CSoundObject::set_sample_playback_rate(long r) {
    StMutexLock hold(lock);
    if (r == rate) return;
    rate = r;
    ChangedFormat();
}

void CSoundObject::set_sample_adpcm_block_size(unsigned long size) {
    StMutexLock hold(lock);
    if (size == adpcmBlockSize) return;
    adpcmBlockSize = size;
    ChangedFormat();
}

void CSoundObject::set_sample_loop_count(unsigned long count) {
    StMutexLock hold(lock);
    loopCount = count;
}

unsigned long CSoundObject::get_sample_loop_count() {
    StMutexLock hold(lock);
    return loopCount;
}

long CSoundObject::set_sample_info(_AILSOUNDINFO const* info) {
    set_sample_type(GetMSSFormat(info->bits, info->channels));
    set_sample_address(info->data_ptr, info->data_len);
    set_sample_playback_rate(long(info->rate));
    set_sample_adpcm_block_size(info->block_size);
    return 1;
}

void CSoundObject::set_sample_volume(float v) {
    StMutexLock hold(lock);
    if (v == volume) return;  // a NaN never compares equal: it is stored
    volume = v;
    ChangedVolume();
}

float CSoundObject::get_sample_volume() {
    StMutexLock hold(lock);
    return volume;
}

void CSoundObject::set_sample_volume_levels(float left, float right) {
    StMutexLock hold(lock);
    if (sampleType == 0 || sampleType == 1) {
        left *= 2.0f;
        right *= 2.0f;
    }
    left = left < 0.0f ? 0.0f : (left > 1.0f ? 1.0f : left);
    right = right < 0.0f ? 0.0f : (right > 1.0f ? 1.0f : right);
    if (left == leftLevel && right == rightLevel) return;
    leftLevel = left;
    rightLevel = right;
    ChangedVolume();
}

void CSoundObject::get_sample_volume_levels(float* left, float* right) {
    StMutexLock hold(lock);
    float scale = (sampleType == 0 || sampleType == 1) ? 0.5f : 1.0f;
    if (left) *left = leftLevel * scale;
    if (right) *right = rightLevel * scale;
}

void CSoundObject::get_sample_volume_pan(float* v, float* p) {
    StMutexLock hold(lock);
    if (v) *v = volume;
    if (p) *p = pan;
}

void CSoundObject::set_sample_reverb_levels(float dry, float wet) {
    StMutexLock hold(lock);
    reverbLevels[0] = dry;
    reverbLevels[1] = wet;
}

void CSoundObject::set_3D_sample_effects_level(float level) {
    StMutexLock hold(lock);
    reverbLevels[1] = level;
}

unsigned long CSoundObject::get_sample_position() {
    StMutexLock hold(lock);
    return position;
}

void CSoundObject::set_sample_position(unsigned long p) {
    StMutexLock hold(lock);
    // Clears the lowest bit so that an odd offset cannot split a 16-bit sample: 5 becomes 4.
    if (sampleType == 1 || sampleType == 3) p &= ~1ul;
    position = p;
}

// Bytes to frames to milliseconds: 22050 bytes of 16-bit mono at 11025 Hz are 11025 frames, or
// 1000 ms. A rate of 0 or less gives 0 instead of a division by zero.
long CSoundObject::ConvertPositionFromByteToTime(unsigned long bytes) {
    long r = rate;
    if (r <= 0 || bytesPerFrame == 0) return 0;
    double ms = double(bytes) / double(bytesPerFrame) / double(r) * 1000.0;
    return ms < 0 ? 0 : long(ms);
}

// The inverse, with negative times treated as 0. For 16-bit mono at 11025 Hz, 500 ms gives byte
// 11025, which set_sample_position then rounds down to 11024.
unsigned long CSoundObject::ConvertPositionFromTimeToByte(long ms) {
    if (ms <= 0) return 0;
    return (unsigned long)(double(ms) / 1000.0 * double(rate.load()) * double(bytesPerFrame));
}

void CSoundObject::get_sample_ms_position(long* total, long* current) {
    StMutexLock hold(lock);
    if (total) *total = ConvertPositionFromByteToTime(length);
    if (current) *current = ConvertPositionFromByteToTime(position);
}

void CSoundObject::set_sample_ms_position(long ms) { set_sample_position(ConvertPositionFromTimeToByte(ms)); }

long CSoundObject::get_sample_status() {
    StMutexLock hold(lock);
    return status;
}

// Finds the slot to fill next, searching in playing order so that buffers are heard in the order
// they are loaded: with currentSlot at 2 it tries 2, 3, 0, 1. Returns -1 when all four are
// occupied. Asking is enough to switch the voice to queue mode.
long CSoundObject::sample_buffer_ready() {
    queueMode = true;
    StMutexLock hold(lock);
    for (unsigned long i = currentSlot; i < 4; ++i)
        if (!slotData[i]) return long(i);
    for (unsigned long i = 0; i < currentSlot; ++i)
        if (!slotData[i]) return long(i);
    return -1;
}

void CSoundObject::load_sample_buffer(unsigned long slot, void const* data, unsigned long bytes) {
    queueMode = true;
    if (slot < 4) {
        StMutexLock hold(lock);
        // An occupied slot is left alone and the new buffer is ignored, since the old data may
        // still be playing.
        if (!slotData[slot]) {
            slotData[slot] = data;
            slotLength[slot] = bytes;
            if (length == 0) length = bytes;
        }
    }
    // Runs even if nothing was stored; for a voice that is already playing it changes nothing.
    resume_sample();
}

bool CSoundObject::SampleBuffersEmpty() {
    StMutexLock hold(lock);
    for (const void* d : slotData)
        if (d) return false;
    return true;
}

void CSoundObject::set_3D_position(float x, float y, float z) {
    StMutexLock hold(lock);
    position3D[0] = x;
    position3D[1] = y;
    // Z is stored negated and get_3D_position negates it back. Setting (1, 2, 3) stores (1, 2,
    // -3), and GetSoundPositionVector hands out that stored form, with -3.
    position3D[2] = -z;
    Changed3DPosition();
}

void CSoundObject::get_3D_position(float* x, float* y, float* z) {
    StMutexLock hold(lock);
    if (x) *x = position3D[0];
    if (y) *y = position3D[1];
    if (z) *z = -position3D[2];
}

void CSoundObject::set_3D_sample_distances(float maximum, float minimum) {
    StMutexLock hold(lock);
    if (maximum == maximumDistance && minimum == minimumDistance) return;
    maximumDistance = maximum;
    minimumDistance = minimum;
    Changed3DDistances();
}

void CSoundObject::GetSoundPositionVector(D3DXVECTOR3& out) {
    StMutexLock hold(lock);
    out = D3DXVECTOR3{position3D[0], position3D[1], position3D[2]};
}

void CSoundObject::GetSoundFaceVector(D3DXVECTOR3& out) {
    StMutexLock hold(lock);
    out = D3DXVECTOR3{face[0], face[1], face[2]};
}

void CSoundObject::GetSoundUpVector(D3DXVECTOR3& out) {
    StMutexLock hold(lock);
    out = D3DXVECTOR3{up[0], up[1], up[2]};
}

// The callbacks are static, so one set serves all voices. With none installed the wrappers return
// 0, which open_stream takes as a failed open and TheadIdle as no more data.
void CSoundObject::set_file_callbacks(AIL_file_open_callback open, AIL_file_close_callback close,
                                      AIL_file_seek_callback seek, AIL_file_read_callback read) {
    sOpenCallback = open;
    sCloseCallback = close;
    sSeekCallback = seek;
    sReadCallback = read;
}

unsigned long CSoundObject::file_open_callback(char const* name, unsigned long* handle) {
    return sOpenCallback ? sOpenCallback(name, handle) : 0;
}

void CSoundObject::file_close_callback(unsigned long handle) {
    if (sCloseCallback) sCloseCallback(handle);
}

long CSoundObject::file_seek_callback(unsigned long handle, long offset, unsigned long whence) {
    return sSeekCallback ? sSeekCallback(handle, offset, whence) : 0;
}

unsigned long CSoundObject::file_read_callback(unsigned long handle, void* buffer, unsigned long bytes) {
    return sReadCallback ? sReadCallback(handle, buffer, bytes) : 0;
}

void CSoundObject::get_stream_info(long* a, long* type, long* b, long* c) {
    if (a) *a = 0;
    if (type) *type = sampleType;
    if (b) *b = 0;
    if (c) *c = 0;
}
