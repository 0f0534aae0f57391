// The voice that sounds: a CSoundObject bound to one input bus of the voice
// engine's mixer. While it plays, the render thread pulls its data through
// the bus callback and a format converter; it sets its bus gain from its
// volume and, for a 3D voice, azimuth, elevation and distance. It also
// carries a stream-file path (WAV data through the file callbacks, read on
// the engine thread) that the game never uses.
#pragma once

#include "sound/MacMSS_Object.h"

class CSampleSound : public CSoundObject {
public:
    CSampleSound(CSoundEngine& engine, unsigned long bus);
    ~CSampleSound() override;

    // Prepares the voice for a new use: 0 or a status. A voice whose bus
    // cannot be configured is handed back (stays free).
    long InitSample(unsigned long type, unsigned long spatialization, unsigned long renderingFlags,
                    unsigned long doppler);

    void TheadIdle() override;
    void stop_sample() override;
    void resume_sample() override;
    void end_sample() override;
    long open_stream(char const* name) override;
    void close_stream() override;
    void ChangedVolume() override;
    void ChangedFormat() override { formatChanged = true; }
    void Changed3DPosition() override { positionChanged = true; }
    void Changed3DDistances() override;

    // The graph's entry points; each returns -50 for a null user or when an
    // exception escapes the voice.
    static long RenderCallbackProc(void* user, uint32_t* flags, uint32_t bus, uint32_t frames,
                                   AudioBufferList* buffers);
    static long RenderNotifyProc(void* user, uint32_t* flags, uint32_t frames);
    static long AudioConverterProc(void* user, uint32_t* packets, AudioBufferList* buffers);

    // The stream-file path's WAV header parser: recognises nothing.
    static long AIL_WAV_info(void const* data, _AILSOUNDINFO* info);

    // Azimuth (degrees, 0 ahead, positive right), elevation and distance of
    // the voice's 3D position as the listener hears it.
    void Calculate3DAttributes(float& azimuth, float& elevation, float& distance);

    // Test views.
    bool RenderProcsInstalled();
    bool IsMuted();

private:
    long DoRender(uint32_t* flags, uint32_t frames, AudioBufferList* buffers);
    long DoConvert(uint32_t* packets, AudioBufferList* buffers);
    void DoPreRender();
    void DoPostRender();
    void InstallRenderProcs();
    void RemoveRenderProcs();
    void UpdateBusValues();
    void UpdateStreamFormat();
    void Update3DValues();
    void AdvanceSilently(uint32_t frames);
    long Silence(uint32_t* flags, AudioBufferList* buffers);
    AudioGraph& Graph();

    AudioFormat lastSourceFormat;
    AudioConverter* converter;
    bool direct;
    bool callbackInstalled;
    bool removalPending;
    bool formatChanged;
    bool positionChanged;
    bool muted;
    unsigned long streamFile;
    long streamDataOffset;
    bool streaming;
};
