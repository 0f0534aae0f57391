// libFuzzer target for the Windows cursor files: the input is parsed as an
// animated cursor (.ani) and decoded as a single icon or cursor image. A
// cursor that loads is animated through every step, so a sequence or rate
// outside its arrays shows up under the sanitizers.
#include <cstdint>
#include <cstdlib>

#include "host/win32/MacWinCursor.h"
#include "platform/fake/fake_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::fake::Reset();  // forgets the cursors registered by the last input
    WinCursor cursor;
    if (cursor.Parse(data, size)) {
        if (cursor.Frames().size() != cursor.FrameCount() || cursor.Rates().size() != cursor.StepCount() ||
            cursor.Sequence().size() != cursor.StepCount())
            abort();
        cursor.Set();
        for (uint32_t i = 0; i < cursor.StepCount() && i < 64; ++i) {
            plat::fake::AdvanceClock(1000000);
            cursor.Tick();
        }
    }
    WinIconImage image;
    if (DecodeWinIcon(data, size, image)) {
        volatile uint32_t sum = 0;
        for (uint32_t p : image.pixels) sum = sum + p;
        if (image.hotspot.h > 32 || image.hotspot.v > 32) abort();
    }
    return 0;
}
