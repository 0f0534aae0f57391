// libFuzzer target for the Ogg Vorbis path: the input is a sound file,
// played the way the audio manager plays a catalogue entry: decoded whole
// into memory, and streamed through the rotating buffers of a voice on the
// capture device while it renders.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/files/Filesys.h"
#include "platform/audio.h"
#include "sound/Audio.h"

namespace {

std::string sFolder;

bool Start() {
    char pattern[] = "/tmp/zantrio-oggfuzz-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    sFolder = pattern;
    // Absolute paths: libFuzzer keeps using the working directory.
    FILE* table = fopen((sFolder + "/Zantrio.xml").c_str(), "w");
    FILE* catalogue = fopen((sFolder + "/audio.xml").c_str(), "w");
    if (!table || !catalogue) return false;
    fprintf(table,
            "<files res_path=\"%s/\"><group path=\"\"><file label=\"AUDIO\" path=\"audio.xml\"/>"
            "<file label=\"SND_FUZZ\" path=\"fuzz.ogg\"/></group></files>\n",
            sFolder.c_str());
    fputs("<sounds><sound name=\"ONCE\" source_file=\"SND_FUZZ\"/><stream name=\"STREAM\" source_file=\"SND_FUZZ\"/>"
          "<stream name=\"LOOP\" source_file=\"SND_FUZZ\"/></sounds>\n",
          catalogue);
    fclose(table);
    fclose(catalogue);
    plat::SelectAudioDevice(plat::kAudioDeviceCapture);
    return FILESYS.Init((sFolder + "/Zantrio.xml").c_str()) && AUDIO.Init(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = Start();
    if (!started) abort();
    FILE* f = fopen((sFolder + "/fuzz.ogg").c_str(), "wb");
    if (!f) abort();
    if (size) fwrite(data, 1, size, f);
    fclose(f);

    source_sound* once = AUDIO.FindSourceSound("ONCE");
    delete[] once->data;  // every input is decoded afresh
    once->data = nullptr;
    once->bytes = 0;
    AUDIO.PlaySoundA("ONCE", 1.0f, 0);
    AUDIO.PlaySoundA("STREAM", 1.0f, 0);
    AUDIO.PlaySoundA("LOOP", 1.0f, 1);
    std::vector<float> out;
    for (int frame = 0; frame < 6; ++frame) {
        if (plat::CaptureAudioDevice* capture = plat::CurrentCaptureDevice()) capture->Render(4096, out);
        AUDIO.RefreshBuffers();
    }
    for (float v : out)
        if (!(v >= -32.0f && v <= 32.0f)) abort();  // a bad decode turned into noise or NaN
    AUDIO.TerminateExistingSounds();
    AUDIO.RefreshBuffers();
    if (!AUDIO.active.empty()) abort();
    return 0;
}
