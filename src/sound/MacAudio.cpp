// The sounds: whole-file decoding of an entry, in-memory and streamed
// playing, and the voice engine they get their voices from.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "engine/files/Faults.h"
#include "engine/files/Filesys.h"
#include "engine/Video.h"
#include "sound/Audio.h"
#include "sound/MacMSS_Engine.h"
#include "sound/MacMSS_Sample.h"

namespace {

// Decoded sounds larger than this are refused (a damaged header can claim
// any length): ten minutes of 48 kHz stereo.
constexpr int64_t kMaxDecodedBytes = int64_t(48000) * 2 * 2 * 600;

size_t ReadFunc(void* buffer, size_t size, size_t count, void* handle) {
    unsigned long n = (unsigned long)(size * count);
    return FILESYS.Read(buffer, n, n, static_cast<FileHandle*>(handle));
}

int SeekFunc(void* handle, ogg_int64_t offset, int whence) {
    if (offset > LONG_MAX || offset < LONG_MIN) return -1;
    return FILESYS.Seek(long(int32_t(offset)), whence, static_cast<FileHandle*>(handle)) == 0 ? 0 : -1;
}

int CloseFunc(void* handle) {
    FILESYS.Close(static_cast<FileHandle*>(handle));
    return 0;
}

long TellFunc(void* handle) { return FILESYS.Tell(static_cast<FileHandle*>(handle)); }

const ov_callbacks ov_callbacks_funcs = {ReadFunc, SeekFunc, CloseFunc, TellFunc};

// The file a sound's label names, for the player's log: its path, else the
// label itself.
const char* FileOf(const char* label) {
    unsigned long id = label ? FILESYS.GetFileId(label) : 0;
    const char* path = id ? FILESYS.GetPath(id) : nullptr;
    return path ? path : label ? label : "";
}

// Tells the player once per file that a sound cannot be used.
void TellSound(const char* file, const char* outcome, const char* why) { faults::Tell("Sound", file, outcome, why); }

// Whether the file ends with a whole page that ends the stream. The pages
// before a cut still decode, so a file cut short would otherwise play short
// without a word. The handle is left at the start.
bool EndsWithLastPage(FileHandle* handle) {
    // The largest page: a 27-byte header, 255 segment lengths, 255 x 255
    // bytes of body.
    const long kLargestPage = 27 + 255 + 255 * 255;
    long length = FILESYS.GetLength(handle);
    long span = std::min(length, kLargestPage);
    std::vector<unsigned char> tail(span > 0 ? size_t(span) : 0);
    bool read = span >= 27 && FILESYS.Seek(length - span, SEEK_SET, handle) == 0 &&
                FILESYS.Read(tail.data(), (unsigned long)span, (unsigned long)span, handle) == (unsigned long)span;
    FILESYS.Seek(0, SEEK_SET, handle);
    if (!read) return false;
    for (long at = span - 27; at >= 0; --at) {
        if (memcmp(&tail[size_t(at)], "OggS", 4) != 0) continue;
        long segments = tail[size_t(at) + 26];
        if (at + 27 + segments > span) continue;
        long body = 0;
        for (long i = 0; i < segments; ++i) body += tail[size_t(at + 27 + i)];
        if (at + 27 + segments + body != span) continue;
        return (tail[size_t(at) + 5] & 0x04) != 0;  // the end-of-stream flag
    }
    return false;
}

// Opens an entry's file as a decoder; null (with the message) when the label,
// the file or its format fails. Only mono and stereo files at a sane rate
// pass: the voices play nothing else. Each failure is told once per file.
OggVorbis_File* OpenDecoder(const char* label, const char* name) {
    unsigned long id = FILESYS.GetFileId(label);
    if (id == 0) {
        SetAudioError("%s", FILESYS.error);
        TellSound(FileOf(label), "not played", "not in the file table");
        return nullptr;
    }
    const char* file = FileOf(label);
    FileHandle* handle = FILESYS.Open(id);
    if (!handle) {
        SetAudioError("%s", FILESYS.error);
        TellSound(file, "not played", FILESYS.OpenFault());
        return nullptr;
    }
    const bool whole = EndsWithLastPage(handle);
    auto* decoder = new OggVorbis_File;
    if (ov_open_callbacks(handle, decoder, nullptr, 0, ov_callbacks_funcs) < 0) {
        FILESYS.Close(handle);
        delete decoder;
        SetAudioError("Sound <%s>: <%s> is not an Ogg Vorbis file", name ? name : "", label);
        TellSound(file, "not played", "not an Ogg Vorbis stream");
        return nullptr;
    }
    vorbis_info* info = ov_info(decoder, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 || info->rate > 192000) {
        SetAudioError("Sound <%s>: <%s> has %i channels at %li Hz; only mono or stereo play", name ? name : "",
                      label, info ? info->channels : 0, info ? info->rate : 0L);
        char why[128];
        snprintf(why, sizeof(why), "%i channels at %li Hz (only mono or stereo play)", info ? info->channels : 0,
                 info ? info->rate : 0L);
        TellSound(file, "not played", why);
        ov_clear(decoder);
        delete decoder;
        return nullptr;
    }
    // What is there still plays.
    if (!whole) TellSound(file, "played in part", "the file is cut short");
    return decoder;
}

void CloseDecoder(OggVorbis_File*& decoder) {
    if (!decoder) return;
    ov_clear(decoder);  // closes the file through the close callback
    delete decoder;
    decoder = nullptr;
}

// The voice engine: built when the first sound asks for a voice, destroyed
// by ShutdownSoundEngine (the audio manager's Release) or at exit.
std::unique_ptr<CSoundEngine> sSoundEngine;
bool sEngineFailed = false;

// Places of dropped sounds, kept from reuse for a while (see ValidateSound).
constexpr size_t kQuarantine = 16384;
struct Places {
    std::deque<void*> blocks;
    ~Places() {
        for (void* b : blocks) ::operator delete(b);
    }
};
std::deque<void*>& Quarantine() {
    static Places places;
    return places.blocks;
}

}  // namespace

CSoundObject* GetNewSampleSound() {
    if (!sSoundEngine && !sEngineFailed) {
        try {
            sSoundEngine.reset(new CSoundEngine(32, 0));
        } catch (long status) {
            // No sound is better than no game: the sounds stay silent.
            sEngineFailed = true;
            fprintf(stderr, "Sound: the voice engine cannot start (status %ld); playing silently.\n", status);
        } catch (...) {
            sEngineFailed = true;
            fprintf(stderr, "Sound: the voice engine cannot start; playing silently.\n");
        }
    }
    return sSoundEngine ? sSoundEngine->NewSampleSound() : nullptr;
}

CSoundEngine* CurrentSoundEngine() { return sSoundEngine.get(); }

void ShutdownSoundEngine() {
    sSoundEngine.reset();
    sEngineFailed = false;
}

// ---------------------------------------------------------------------------

source_sound::source_sound()
    : kind(kOther), name(nullptr), source_file(nullptr), data(nullptr), bytes(0), sample_type(0), rate(0) {}

source_sound::~source_sound() {
    free(name);
    free(source_file);
    delete[] data;
}

bool source_sound::Load() {
    if (!source_file) {
        SetAudioError("Sound <%s> has no source file", name ? name : "");
        return false;
    }
    OggVorbis_File* decoder = OpenDecoder(source_file, name);
    if (!decoder) return false;
    vorbis_info* info = ov_info(decoder, -1);
    int channels = info->channels;
    long fileRate = info->rate;
    ogg_int64_t frames = ov_pcm_total(decoder, -1);
    int64_t size = frames > 0 ? int64_t(frames) * channels * 2 : 0;
    if (size <= 0 || size > kMaxDecodedBytes) {
        SetAudioError(size <= 0 ? "Sound <%s>: <%s> has no samples" : "Sound <%s>: <%s> is too long", name ? name : "",
                      source_file);
        TellSound(FileOf(source_file), "not played", size <= 0 ? "no samples" : "longer than ten minutes");
        CloseDecoder(decoder);
        return false;
    }
    uint8_t* buffer = new uint8_t[size_t(size)];
    int64_t done = 0;
    bool damaged = false;
    int section = 0;
    while (done < size) {
        int64_t want = size - done;
        long got = ov_read(decoder, reinterpret_cast<char*>(buffer + done), int(want > INT_MAX ? INT_MAX : want), 0, 2,
                           1, &section);
        if (got < 0) {
            damaged = true;
            break;
        }
        if (got == 0) break;
        done += got;
    }
    CloseDecoder(decoder);
    if (damaged || done == 0) {
        SetAudioError(damaged ? "Sound <%s>: <%s> is damaged" : "Sound <%s>: <%s> has no samples", name ? name : "",
                      source_file);
        TellSound(FileOf(source_file), "not played", damaged ? "damaged Vorbis data" : "no samples");
        delete[] buffer;
        return false;
    }
    delete[] data;
    data = buffer;
    bytes = uint32_t(done);
    sample_type = channels == 2 ? 3 : 1;
    rate = int32_t(fileRate);
    return true;
}

// ---------------------------------------------------------------------------

sound::sound() : source(nullptr), decoder(nullptr), voice(nullptr), state(kOnce), volume(1.0f), pauses(0) {}

sound::~sound() { CloseDecoder(decoder); }

void* sound::operator new(size_t size) { return ::operator new(size); }

void sound::operator delete(void* block, size_t) {
    if (!block) return;
    std::deque<void*>& places = Quarantine();
    places.push_back(block);
    if (places.size() > kQuarantine) {
        ::operator delete(places.front());
        places.pop_front();
    }
}

void sound::SetVolume(float v) {
    if (!(v >= 0.00001f)) v = 0.00001f;  // also NaN
    if (v > 1.0f) v = 1.0f;
    volume = v;
    if (voice) voice->set_sample_volume(v);
}

void sound::PauseVoice() {
    pauses = pauses * 2 + 1;
    if (voice) voice->stop_sample();
}

void sound::ResumeVoice() {
    unsigned int old = pauses;
    pauses >>= 1;
    if (old <= 1 && voice) voice->resume_sample();
}

// ---------------------------------------------------------------------------

void cached_sound::Load() {
    voice = GetNewSampleSound();
    if (!voice) return;
    voice->init_sample();
    // An entry without data keeps the voice's own format: it plays nothing
    // and ends at once (no converter is asked for a rate of 0).
    if (!source || !source->data) return;
    voice->set_sample_type(source->sample_type);
    voice->set_sample_address(source->data, source->bytes);
    voice->set_sample_playback_rate(source->rate);
}

int cached_sound::Play(unsigned int flags) {
    if (!voice) return 0;
    pauses = 0;
    state = int(flags);
    if (flags == 1) voice->set_sample_loop_count(0);
    voice->resume_sample();
    return 1;
}

void cached_sound::Run() {
    if (pauses) return;
    if (!voice) {
        // Without a voice a sound played once would never end.
        if (state == kOnce || state == kFading) state = kFinished;
        return;
    }
    if (voice->get_sample_status() != SMP_PLAYING) state = kFinished;
}

void cached_sound::Release() {
    if (voice) voice->Release();
    voice = nullptr;
}

// ---------------------------------------------------------------------------

stream_sound::stream_sound() : buffer_bytes(0), played(0), decoded(0), end(0), buffers{} {}

stream_sound::~stream_sound() {
    for (uint8_t*& b : buffers) {
        delete[] b;
        b = nullptr;
    }
}

void stream_sound::Load() {
    if (!source || !source->source_file) return;
    decoder = OpenDecoder(source->source_file, source->name);
    if (!decoder) return;
    vorbis_info* info = ov_info(decoder, -1);
    buffer_bytes = uint32_t(info->channels) * uint32_t(info->rate) * 4;
    voice = GetNewSampleSound();
    if (!voice) return;
    voice->init_sample();
    voice->set_sample_type(info->channels == 2 ? 3 : 1);
    voice->set_sample_playback_rate(info->rate);
    for (uint8_t*& b : buffers)
        if (!b) b = new uint8_t[buffer_bytes];
}

int stream_sound::Play(unsigned int flags) {
    if (!voice) return 0;
    pauses = 0;
    played = decoded = end = 0;
    state = int(flags);
    ov_raw_seek(decoder, 0);
    long slot = voice->sample_buffer_ready();
    if (slot >= 0) {
        ReadToBuffer(buffers[slot], buffer_bytes);
        voice->load_sample_buffer((unsigned long)slot, buffers[slot], buffer_bytes);
    }
    voice->resume_sample();
    return 1;
}

bool stream_sound::ReadToBuffer(void* target, unsigned long length) {
    if (!target) return false;
    uint8_t* buffer = static_cast<uint8_t*>(target);
    unsigned long filled = 0;
    if (end == 0) {
        bool restarted = false;
        int section = 0;
        while (filled < length) {
            unsigned long want = length - filled;
            long got = ov_read(decoder, reinterpret_cast<char*>(buffer + filled), int(want > INT_MAX ? INT_MAX : want), 0,
                               2, 1, &section);
            if (got < 0) {
                // A damaged page: what came before it plays, the rest is
                // silence (not the buffer's older contents).
                memset(buffer + filled, 0, length - filled);
                if (source) TellSound(FileOf(source->source_file), "played in part", "damaged Vorbis data");
                return false;
            }
            if (got > 0) {
                filled += (unsigned long)got;
                restarted = false;
                continue;
            }
            // The end of the file. A looping stream starts again without a
            // gap, unless the restart gave nothing either: a file without
            // samples would spin here forever.
            if (state == kLooping && !restarted) {
                ov_raw_seek(decoder, 0);
                restarted = true;
                continue;
            }
            end = decoded + uint32_t(filled);
            break;
        }
    }
    if (filled < length) memset(buffer + filled, 0, length - filled);
    decoded += uint32_t(length);
    return true;
}

void stream_sound::Run() {
    if (pauses) return;
    if (!voice) {
        // Without a voice a stream played once would never end.
        if (state == kOnce || state == kFading) state = kFinished;
        return;
    }
    if (state == kFading) {
        float step = VIDEO.FrameStep();
        float v = volume - step;
        if (v > 0.0f) {
            SetVolume(v);
        } else {
            state = kFinished;
            voice->stop_sample();
            SetVolume(0.0f);
            return;
        }
    }
    if (buffer_bytes == 0) return;
    uint32_t p = uint32_t(voice->get_sample_position());
    uint32_t d = played % buffer_bytes;
    if (p < d) played += buffer_bytes - d + p;
    else played += p - d;
    if (end != 0 && played >= end) {
        state = kFinished;
        voice->stop_sample();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        long slot = voice->sample_buffer_ready();
        if (slot < 0) break;
        ReadToBuffer(buffers[slot], buffer_bytes);
        voice->load_sample_buffer((unsigned long)slot, buffers[slot], buffer_bytes);
    }
}

void stream_sound::Release() {
    CloseDecoder(decoder);
    if (voice) voice->Release();
    voice = nullptr;
}
