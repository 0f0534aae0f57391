/*
 * Builds the voices on top of an audio graph, hands out free ones and takes everything down again.
 * The constructor settles the bus count before creating voices, because the voice array and the
 * stream buses above it both depend on it; only then do the graph and the worker thread start. The
 * list of registered voices is shared between that worker and the callers that add or remove
 * voices, so each access holds the thread lock. Teardown runs in reverse: worker, voices, streams,
 * graph.
 */
#include "sound/MacMSS_Engine.h"

#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/audio.h"
#include "sound/MacMSS_Sample.h"
#include "sound/MacMSS_Stream.h"

namespace {

std::mutex sDeviceNameLock;
char* sDeviceName = nullptr;

// 1500 ms becomes 1 s and 500,000,000 ns, as the nanosecond field must stay below one second. A
// signal can end the sleep early.
void SleepMilliseconds(long ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
}

}  // namespace

CSoundEngine::CSoundEngine(unsigned long requested, unsigned char highQuality3D, uint32_t mixerLimit)
    : graph(new AudioGraph(mixerLimit)),
      busCount(requested),
      buses(nullptr),
      distanceScaling(false),
      referenceDistance(1.0f),
      maximumDistance(100000.0f),
      spatialization(5),
      renderingFlags(0),
      doppler(0),
      roomType(0),
      rolloffFactor(1.0f),
      distanceFactor(1.0f),
      listenerPosition{0, 0, 0},
      listenerFace{0, 0, -1},
      listenerUp{0, 1, 0} {
    snprintf(deviceName, sizeof(deviceName), "Default Audio");
    // Our mixer is of the current kind: distances are not rescaled.
    long status = graph->Open(plat::OpenAudioDevice());
    if (status != 0) throw long(kEngineNoMixer);

    // Output channels: our device layer is stereo; 4 or 5 would also be
    // laid out, anything else is refused.
    int channels = GetPreferredChannelCount();
    if (channels != 2) throw long(kEngineBadChannels);

    // Bus count: the mixer's own unless it agrees to the request. A few
    // buses above the voices' carry the stream voices.
    if (graph->SetBusCount(uint32_t(requested) + kStreamBuses) != 0) {
        // If the mixer refuses and has 16 buses, 12 become voices and StreamBus counts on from 12.
        uint32_t own = graph->BusCount();
        busCount = own > kStreamBuses ? own - kStreamBuses : own;
    }
    buses = new CSampleSound*[busCount];
    for (unsigned long i = 0; i < busCount; ++i) buses[i] = new CSampleSound(*this, i);
    snprintf(deviceName, sizeof(deviceName), "%s", graph->DeviceName());

    DistanceParams distances;
    // Reads the second bus when there is one; if the read fails, the initial distances of 1 and
    // 100000 stay.
    if (graph->GetDistanceParams(1 < busCount ? 1 : 0, distances) == 0) {
        referenceDistance = distances.referenceDistance;
        maximumDistance = distances.maximumDistance;
    }
    spatialization = channels > 2 ? kSpatialSoundField : (highQuality3D ? kSpatialHRTF : kSpatialEqualPower);
    renderingFlags = highQuality3D ? 5 : 4;

    status = graph->Start();
    if (status == 0) status = Run(nullptr);
    // The destructor does not run when a constructor throws, so the voices are freed here. The
    // graph may already be pulling them, hence the stop first.
    if (status != 0) {
        graph->Stop();
        for (unsigned long i = 0; i < busCount; ++i) delete buses[i];
        delete[] buses;
        buses = nullptr;
        throw long(status);
    }
}

CSoundEngine::~CSoundEngine() {
    {
        StThreadLock hold(this);
        registered.clear();
    }
    // Joined outside the lock: the thread takes it on every pass.
    Stop();
    // Voices first (each waits until the render thread no longer uses it),
    // then the graph and its device.
    for (unsigned long i = 0; i < busCount; ++i) {
        buses[i]->Release();
        delete buses[i];
    }
    delete[] buses;
    buses = nullptr;
    CStreamSound::CloseAllStreams(*this);
    graph->Stop();
    graph.reset();
}

// Yields 2, 4 or 5; 8 channels would count as 5. The constructor goes on only with 2.
int CSoundEngine::GetPreferredChannelCount() const {
    // The device layer delivers stereo; 0 to 3 channels count as 2.
    int channels = plat::kAudioChannels;
    if (channels <= 3) return 2;
    return channels > 5 ? 5 : channels;
}

void CSoundEngine::Execute(void*) {
    while (IsRunning()) {
        {
            StThreadLock hold(this);
            // The lock is held for the whole pass, so once another thread's RemoveSoundObject
            // returns, the worker no longer touches that voice.
            for (CSoundObject* voice : registered) voice->TheadIdle();
        }
        // Sleeps in ten short slices so that a stop request is noticed after about 10 ms rather
        // than 100.
        for (int i = 0; i < 10 && IsRunning(); ++i) SleepMilliseconds(10);
    }
}

CSoundObject* CSoundEngine::GetAvailableSampleBus(unsigned long type) {
    // The first pass takes only free voices already of the wanted type; the second takes any free
    // one. A voice whose InitSample fails is passed over, and null means none was left.
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned long i = 0; i < busCount; ++i) {
            CSampleSound* voice = buses[i];
            if (!voice->IsAvailable()) continue;
            if (pass == 0 && voice->GetSoundType() != type) continue;
            if (voice->InitSample(type, spatialization, renderingFlags, doppler) == 0) return voice;
        }
    }
    return nullptr;
}

void CSoundEngine::AddSoundObject(CSoundObject* voice) {
    StThreadLock hold(this);
    // Duplicates are not filtered: a voice added twice is serviced twice per pass and needs two
    // removals.
    registered.push_back(voice);
}

void CSoundEngine::RemoveSoundObject(CSoundObject* voice) {
    StThreadLock hold(this);
    for (auto it = registered.begin(); it != registered.end(); ++it) {
        if (*it == voice) {
            // Erasing invalidates the iterator, so the loop must end here. An unknown voice is
            // ignored.
            registered.erase(it);
            return;
        }
    }
}

size_t CSoundEngine::RegisteredCount() {
    StThreadLock hold(this);
    return registered.size();
}

CStreamSound* CSoundEngine::NewStreamSound() { return new CStreamSound(*this); }

void CSoundEngine::UpdateAllSounds() { CStreamSound::UpdateAllStreams(); }

long CSoundEngine::get_cpu_percent() const {
    double load = graph->CpuLoad();
    // The result is at least 1, also for an unknown load; 0.256 gives 25.
    if (load < 0) return 1;
    long percent = long(load * 100.0);
    return percent < 1 ? 1 : percent;
}

void CSoundEngine::set_3D_position(float x, float y, float z) {
    listenerPosition[0] = x;
    listenerPosition[1] = y;
    // Z is stored negated: 5 is kept as -5, get_3D_position turns it back to 5, and
    // GetListenerPositionVector hands out the stored -5.
    listenerPosition[2] = -z;
}

void CSoundEngine::get_3D_position(float* x, float* y, float* z) const {
    if (x) *x = listenerPosition[0];
    if (y) *y = listenerPosition[1];
    if (z) *z = -listenerPosition[2];
}

void CSoundEngine::GetListenerPositionVector(D3DXVECTOR3& out) const {
    out = D3DXVECTOR3{listenerPosition[0], listenerPosition[1], listenerPosition[2]};
}
void CSoundEngine::GetListenerFaceVector(D3DXVECTOR3& out) const {
    out = D3DXVECTOR3{listenerFace[0], listenerFace[1], listenerFace[2]};
}
void CSoundEngine::GetListenerUpVector(D3DXVECTOR3& out) const {
    out = D3DXVECTOR3{listenerUp[0], listenerUp[1], listenerUp[2]};
}

const char* CSoundEngine::device_name() {
    std::lock_guard<std::mutex> hold(sDeviceNameLock);
    // Copied once per process, so the pointer outlives the engine and later engines return the
    // same text. Callers must not free it.
    if (!sDeviceName) sDeviceName = strdup(deviceName);
    return sDeviceName;
}
