/*
 * Plays a media file by decoding it ahead into a queue of stereo frames, which the render callback
 * resamples onto a mixer bus. Opening takes a free bus, fills the queue and installs the callback,
 * but the voice stays silent until it is resumed. From then on UpdateAllStreams must keep
 * refilling the queue, since rendering only consumes it, and it also handles looping and the end
 * of play. The voice lock guards the queue and playback state shared by control calls, updates and
 * rendering, while a separate lock guards the list of open streams.
 */
#include "sound/MacMSS_Stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "host/MacFolders.h"
#include "host/MacDisplay.h"
#include "host/MacSavers.h"
#include "platform/audio.h"
#include "platform/media.h"
#include "sound/MacMSS_Engine.h"

namespace {

// Guards the list below. It is not recursive, and no voice lock is taken while it is held: loops
// that need voice locks work on a copy of the list.
std::mutex sStreamsLock;
std::vector<CStreamSound*> sQTStreams;  // the open stream voices

constexpr size_t kDecodeAheadFrames = 16384;

void AddStream(CStreamSound* s) {
    std::lock_guard<std::mutex> hold(sStreamsLock);
    sQTStreams.push_back(s);
}

void RemoveStream(CStreamSound* s) {
    std::lock_guard<std::mutex> hold(sStreamsLock);
    // A voice that is not in the list leaves it unchanged, so removing one twice does no harm.
    sQTStreams.erase(std::remove(sQTStreams.begin(), sQTStreams.end(), s), sQTStreams.end());
}

// A name inside the data folder: no absolute path, no way up.
bool IsDataFolderName(const char* name) {
    if (!name || !*name || name[0] == '/' || name[0] == '\\') return false;
    const char* p = name;
    while (*p) {
        const char* end = p;
        while (*end && *end != '/' && *end != '\\') ++end;
        // Only a whole path component of two dots is refused: "a/../b" fails, while "a..b" is an
        // ordinary name. Both slash kinds separate components, so mixing them does not hide one.
        if (end - p == 2 && p[0] == '.' && p[1] == '.') return false;
        p = *end ? end + 1 : end;
    }
    return true;
}

}  // namespace

CStreamSound::CStreamSound(CSoundEngine& e)
    : CSoundObject(e, 0),
      naturalRate(0),
      outputBus(0),
      busTaken(false),
      movieRunning(false),
      movieRate(0.0),
      movieEnded(false),
      trackVolume(256),
      balance(0),
      fifoAt(0),
      fraction(0.0),
      playedFrames(0.0) {
    voiceType = kVoiceStream;
}

CStreamSound::~CStreamSound() {
    close_stream();
    // close_stream returns early when no file is open, so the list entry is dropped here in any
    // case.
    RemoveStream(this);
}

// The voice must have been made with new, and the caller's pointer is dead once this returns.
void CStreamSound::Release() {
    CSoundObject::Release();
    delete this;
}

// Returns 1 when the file is open and 0 on failure. The previous file is closed first, so a failed
// open leaves the voice with none.
long CStreamSound::open_stream(char const* name) {
    close_stream();
    if (!IsDataFolderName(name)) return 0;
    char path[1024];
    if (MacFolders::GetDataFolderItemPath(name, path, sizeof(path)) != 0) return 0;
    char why[256];
    plat::MediaFile* file;
    {
        StPortState port(MacDisplay::GetMainWindow());
        file = plat::OpenMediaFile(path, why, sizeof(why));
    }
    if (!file) return 0;

    // A bus of the graph's stream buses that no other stream holds.
    uint32_t bus = 0;
    bool found = false;
    {
        std::lock_guard<std::mutex> hold(sStreamsLock);
        for (uint32_t i = 0; i < CSoundEngine::kStreamBuses && !found; ++i) {
            bool taken = false;
            // Only voices of the same engine compete for a bus, because each engine has its own
            // set of stream buses.
            for (CStreamSound* s : sQTStreams)
                if (&s->engine == &engine && s->busTaken && s->outputBus == engine.StreamBus(i)) taken = true;
            if (!taken) {
                bus = engine.StreamBus(i);
                found = true;
            }
        }
    }
    if (!found) {
        // The voice does not own the file yet, so it has to be deleted by hand on this path.
        delete file;
        return 0;
    }
    {
        StMutexLock hold(lock);
        movie.reset(file);
        outputBus = bus;
        busTaken = true;
        fifo.clear();
        fifoAt = 0;
        fraction = 0.0;
        playedFrames = 0.0;
        movieEnded = false;
        movieRunning = false;
        status = SMP_DONE;
        volume = 1.0f;
        leftLevel = rightLevel = 1.0f;
        pan = 0.5f;
        reverbLevels[0] = reverbLevels[1] = 1.0f;
        loopCount = 1;
        long r = movie->Rate();
        long bits = movie->Bits();
        long channels = movie->Channels();
        rate = r > 0 ? r : 11025;
        // Bit 0 marks 16-bit samples and bit 1 stereo. 16-bit stereo is 3 and takes 4 bytes per
        // frame, 8-bit mono is 0 and takes 1, and the two mixed cases take 2.
        sampleType = (bits == 16 ? 1 : 0) + (channels == 2 ? 2 : 0);
        bytesPerFrame = sampleType == 3 ? 4 : (sampleType == 0 ? 1 : 2);
        naturalRate = rate;
        // Derives the track volume, balance and pan from the levels just reset. It takes the voice
        // lock again, which works because that mutex is recursive.
        ChangedVolume();
        Task();  // preroll
    }
    AddStream(this);
    // Installed last, when the bus, the rates and the first decoded frames are in place for the
    // render thread to use.
    engine.Graph().SetBusCallback(bus, &CStreamSound::RenderProc, this);
    return 1;
}

void CStreamSound::close_stream() {
    bool open;
    uint32_t bus;
    {
        StMutexLock hold(lock);
        open = movie != nullptr;
        bus = outputBus;
        if (open) engine.Graph().SetBusCallback(bus, nullptr, nullptr);
    }
    if (!open) return;
    // A render cycle already under way may still be inside DoRender, so the file and queue must
    // outlive it. DoRender takes the voice lock, so waiting here with that lock held could block
    // both threads for good.
    engine.Graph().WaitForCycleEnd();  // no voice lock held
    {
        StMutexLock hold(lock);
        StopMovie();
        movie.reset();
        busTaken = false;
        status = SMP_DONE;
        fifo.clear();
        fifoAt = 0;
    }
    RemoveStream(this);
}

void CStreamSound::CloseAllStreams(CSoundEngine& e) {
    // close_stream takes the list lock and erases its voice from the list, so the loop below needs
    // a copy and must run with the lock released.
    std::vector<CStreamSound*> mine;
    {
        std::lock_guard<std::mutex> hold(sStreamsLock);
        for (CStreamSound* s : sQTStreams)
            if (&s->engine == &e) mine.push_back(s);
    }
    for (CStreamSound* s : mine) s->close_stream();
}

void CStreamSound::StartMovie() {
    movieRunning = true;
    movieRate = naturalRate > 0 ? double(rate) / double(naturalRate) : 1.0;
}

void CStreamSound::StopMovie() {
    movieRunning = false;
    movieRate = 0.0;
}

void CStreamSound::stop_sample() {
    StMutexLock hold(lock);
    if (status != SMP_PLAYING) return;
    status = SMP_STOPPED;
    StopMovie();
}

// Unlike stop_sample, this also rewinds the file, so a later resume starts from the beginning.
void CStreamSound::end_sample() {
    StMutexLock hold(lock);
    if (status != SMP_PLAYING) return;
    status = SMP_DONE;
    position = 0;
    StopMovie();
    Restart();
}

void CStreamSound::resume_sample() {
    StMutexLock hold(lock);
    if (status != SMP_DONE && status != SMP_STOPPED) return;
    // Set before the rate is applied, because ChangedRate does nothing unless the voice is
    // playing.
    status = SMP_PLAYING;
    if (!movie) return;
    if (rate == naturalRate) StartMovie();
    else ChangedRate();
}

void CStreamSound::set_sample_playback_rate(long r) {
    StMutexLock hold(lock);
    if (r == rate) return;
    CSoundObject::set_sample_playback_rate(r);
    ChangedRate();
}

void CStreamSound::ChangedRate() {
    StMutexLock hold(lock);
    if (status != SMP_PLAYING || !movie) return;
    // The movie rate is a 16.16 fixed-point value.
    long fixed = naturalRate > 0 ? long(double(rate) / double(naturalRate) * 65536.0) : 65536;
    movieRunning = true;
    // The rate is cut to a multiple of 1/65536. Playing a 44100 file at 22050 gives 32768, which
    // is exactly 0.5.
    movieRate = double(fixed) / 65536.0;
}

void CStreamSound::ChangedVolume() {
    StMutexLock hold(lock);
    float louder = leftLevel > rightLevel ? leftLevel : rightLevel;
    float v = volume * louder * 256.0f;
    // The test is written as "not greater than 0" so that a NaN also becomes silence instead of
    // reaching the integer conversion.
    trackVolume = !(v > 0.0f) ? 0 : (v > 256.0f ? 256 : int(v));
    // With volume 0.5, left 1 and right 0.5, the track volume is 128, the balance -64 and the pan
    // 0.25. DoRender turns these into gains of 0.5 on the left and 0.25 on the right.
    float b = (rightLevel - leftLevel) * 128.0f;
    balance = b < -128.0f ? -128 : (b > 128.0f ? 128 : int(b));
    pan = (balance + 128) / 256.0f;
}

void CStreamSound::get_sample_ms_position(long* total, long* current) {
    StMutexLock hold(lock);
    if (total) *total = movie ? long(movie->Duration() * 1000.0) : 0;
    if (current) *current = movie && naturalRate > 0 ? long(playedFrames / double(naturalRate) * 1000.0) : 0;
}

void CStreamSound::set_sample_ms_position(long ms) {
    StMutexLock hold(lock);
    if (!movie) return;
    double seconds = ms < 0 ? 0.0 : ms / 1000.0;
    // When the seek fails, the queue and the position stay as they were and playback goes on from
    // the old place.
    if (!movie->Seek(seconds)) return;
    fifo.clear();
    fifoAt = 0;
    fraction = 0.0;
    movieEnded = false;
    playedFrames = seconds * double(naturalRate);
}

double CStreamSound::MovieRate() {
    StMutexLock hold(lock);
    return movieRunning ? movieRate : 0.0;
}

int CStreamSound::TrackVolume() {
    StMutexLock hold(lock);
    return trackVolume;
}

int CStreamSound::Balance() {
    StMutexLock hold(lock);
    return balance;
}

bool CStreamSound::MovieDone() {
    StMutexLock hold(lock);
    // Rendering interpolates between two neighbouring frames, so a single frame left in the queue
    // already counts as the end.
    return movie && movieEnded && fifo.size() / 2 <= fifoAt + 1;
}

void CStreamSound::Restart() {
    if (!movie) return;
    movie->Seek(0.0);
    fifo.clear();
    fifoAt = 0;
    fraction = 0.0;
    movieEnded = false;
    playedFrames = 0.0;
}

void CStreamSound::Task() {
    if (!movie || movieEnded) return;
    // Drop what was played, then decode up to the read-ahead.
    if (fifoAt > 0) {
        fifo.erase(fifo.begin(), fifo.begin() + long(fifoAt) * 2);
        fifoAt = 0;
    }
    float chunk[2048 * 2];
    while (fifo.size() / 2 < kDecodeAheadFrames) {
        // Whole chunks are appended, so the queue can end up to 2047 frames above the read-ahead.
        int got = movie->Read(chunk, 2048);
        if (got <= 0) {
            movieEnded = true;  // the end, or a decoding error: the movie is done
            break;
        }
        fifo.insert(fifo.end(), chunk, chunk + size_t(got) * 2);
    }
}

void CStreamSound::UpdateAllStreams() {
    std::vector<CStreamSound*> streams;
    {
        std::lock_guard<std::mutex> hold(sStreamsLock);
        streams = sQTStreams;
    }
    for (CStreamSound* s : streams) {
        StMutexLock hold(s->lock);
        if (s->status != SMP_PLAYING) continue;
        s->Task();
        // The decoder reaches the end well before the listener does, so the voice is finished only
        // when the queue has run out too.
        bool done = s->movieEnded && s->fifo.size() / 2 <= s->fifoAt + 1;
        if (!done) continue;
        if (s->loopCount == 1) {
            s->status = SMP_DONE;
            s->StopMovie();
            continue;
        }
        // A count of 0 loops without end. A count of 3 drops to 2 and then 1 at the ends of the
        // first two passes, and the third pass ends the voice.
        if (s->loopCount != 0) --s->loopCount;
        s->Restart();
        // Refills at once, because the restart emptied the queue and rendering would otherwise be
        // silent until the next update.
        s->Task();
    }
}

long CStreamSound::RenderProc(void* user, uint32_t* flags, uint32_t, uint32_t frames, AudioBufferList* buffers) {
    if (!user) return kAudioParamError;
    try {
        return static_cast<CStreamSound*>(user)->DoRender(flags, frames, buffers);
    } catch (...) {
        return kAudioParamError;
    }
}

long CStreamSound::DoRender(uint32_t* flags, uint32_t frames, AudioBufferList* buffers) {
    StMutexLock hold(lock);
    float* left = static_cast<float*>(buffers->buffers[0].data);
    float* right = buffers->count > 1 ? static_cast<float*>(buffers->buffers[1].data) : nullptr;
    size_t available = fifo.size() / 2;
    // The bound is written as a sum because subtracting 1 from an empty queue's unsigned count
    // would wrap round.
    if (status != SMP_PLAYING || !movieRunning || movieRate <= 0.0 || available <= fifoAt + 1) {
        *flags |= kRenderOutputIsSilence;
        memset(left, 0, frames * 4);
        if (right) memset(right, 0, frames * 4);
        return 0;
    }
    float gain = trackVolume / 256.0f;
    // Balance only turns down the opposite side: at 64 the left gain is halved and the right one
    // is untouched.
    float gainLeft = gain * (balance > 0 ? 1.0f - balance / 128.0f : 1.0f);
    float gainRight = gain * (balance < 0 ? 1.0f + balance / 128.0f : 1.0f);
    // File frames to advance per output frame. A file at half the output rate gives 0.5 at natural
    // speed, so each of its frames spans two output frames.
    double step = movieRate * double(naturalRate) / double(plat::kAudioRate);
    uint32_t f = 0;
    for (; f < frames && fifoAt + 1 < available; ++f) {
        const float* a = &fifo[fifoAt * 2];
        const float* b = a + 2;
        float t = float(fraction);
        // Linear interpolation: between samples 0.2 and 0.6 at a fraction of 0.25 the result is
        // 0.3.
        float l = a[0] + (b[0] - a[0]) * t, r = a[1] + (b[1] - a[1]) * t;
        if (right) {
            left[f] = l * gainLeft;
            right[f] = r * gainRight;
        } else {
            left[f] = 0.5f * (l * gainLeft + r * gainRight);
        }
        fraction += step;
        // Whole frames move the read position and the remainder carries over. A fraction of 0.8
        // plus a step of 1.5 is 2.3, which advances 2 frames and keeps 0.3.
        size_t whole = size_t(fraction);
        fraction -= double(whole);
        fifoAt += whole;
        playedFrames += double(whole);
    }
    // The queue ran out inside this buffer. The rest is zeroed, but the silence flag stays clear
    // because the start may hold sound.
    for (; f < frames; ++f) {
        left[f] = 0.0f;
        if (right) right[f] = 0.0f;
    }
    return 0;
}
