// The voice engine: an audio graph of a mixer feeding the platform's audio
// device, one voice per mixer input bus, the hand-out of free voices, and a
// worker thread that services registered voices every 100 ms.
#pragma once

#include <memory>
#include <vector>

#include "sound/AudioGraph.h"
#include "sound/MacMSS_Object.h"
#include "sound/MacThreads.h"

class CSampleSound;
class CStreamSound;
typedef CSoundObject _SAMPLE;
typedef CSoundObject _STREAM;

// Statuses the engine throws when it cannot be built.
enum : long { kEngineNoMixer = -50, kEngineOldMixer = -5501, kEngineBadChannels = -205 };

class CSoundEngine : public CThread {
public:
    // Builds the graph on a new device (plat::OpenAudioDevice), the voices,
    // and starts the graph and the engine thread; throws a status (long)
    // when it cannot. `mixerLimit` caps the buses the mixer agrees to.
    CSoundEngine(unsigned long busCount, unsigned char highQuality3D,
                 uint32_t mixerLimit = AudioGraph::kMaxBuses);
    ~CSoundEngine() override;

    void Execute(void* argument) override;

    CSoundObject* NewSampleSound() { return GetAvailableSampleBus(kVoice2D); }
    CSoundObject* NewSampleSound3D() { return GetAvailableSampleBus(kVoice3D); }
    CSoundObject* GetAvailableSampleBus(unsigned long type);

    void AddSoundObject(CSoundObject* voice);
    void RemoveSoundObject(CSoundObject* voice);
    size_t RegisteredCount();

    CStreamSound* NewStreamSound();
    void UpdateAllSounds();

    unsigned long mixer_count() const { return busCount; }
    unsigned long mixer_count_3D() const { return busCount; }
    long get_cpu_percent() const;
    long minimum_sample_buffer_size(long, long) const { return 2048; }
    long size_processed_digital_audio(...) const { return 0; }
    long process_digital_audio(...) const { return 0; }
    void set_digital_master_reverb_levels(float, float) {}
    void set_3D_room_type(long type) { roomType = type; }
    void set_digital_master_room_type(long type) { roomType = type; }
    float get_3D_rolloff_factor() const { return rolloffFactor; }
    void set_3D_rolloff_factor(float f) { rolloffFactor = f; }
    float get_3D_distance_factor() const { return distanceFactor; }
    void set_3D_distance_factor(float f) { distanceFactor = f; }
    void set_3D_position(float x, float y, float z);
    void get_3D_position(float* x, float* y, float* z) const;
    void GetListenerPositionVector(D3DXVECTOR3& out) const;
    void GetListenerFaceVector(D3DXVECTOR3& out) const;
    void GetListenerUpVector(D3DXVECTOR3& out) const;
    float GetDefaultReferenceDistance() const { return referenceDistance / distanceFactor; }
    float GetDefaultMaxDistance() const { return maximumDistance / distanceFactor; }
    AudioGraph& GetMixerUnit() { return *graph; }
    AudioGraph& Graph() { return *graph; }
    bool IsDistanceScalingRequired() const { return distanceScaling; }
    const char* device_name();
    unsigned long Spatialization() const { return spatialization; }
    unsigned long RenderingFlags() const { return renderingFlags; }
    CSampleSound* Voice(unsigned long bus) const { return bus < busCount ? buses[bus] : nullptr; }
    // The graph buses above the voices that stream voices play on.
    static constexpr uint32_t kStreamBuses = 4;
    uint32_t StreamBus(uint32_t i) const { return uint32_t(busCount) + i; }

    static CSoundObject* GetSampleSound(_SAMPLE* s) { return s; }
    static CSoundObject* GetStreamSound(_STREAM* s) { return s; }

private:
    int GetPreferredChannelCount() const;

    std::unique_ptr<AudioGraph> graph;
    unsigned long busCount;
    CSampleSound** buses;
    char deviceName[256];
    CMutex spareLock;
    std::vector<CSoundObject*> registered;  // under the thread lock
    bool distanceScaling;
    float referenceDistance, maximumDistance;
    unsigned long spatialization, renderingFlags, doppler;
    long roomType;
    float rolloffFactor, distanceFactor;
    float listenerPosition[3], listenerFace[3], listenerUp[3];
};
