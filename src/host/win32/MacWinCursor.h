// Windows animated cursors (.ani files of 32 x 32 icon frames): every frame
// becomes a named colour cursor of the platform layer, and a 60 Hz timer
// steps through the frames at the file's rates. Cursors are loaded and
// selected by integer handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

// One decoded 32 x 32 image: alpha-red-green-blue pixels, rows top first.
struct WinIconImage {
    uint32_t pixels[32 * 32];
    plat::Point hotspot;
};

// Decodes the bytes of a .ico or .cur file holding one 32 x 32 image of 1,
// 4 or 8 bits per pixel with its mask. Every offset is checked against the
// given bytes; false for anything else.
bool DecodeWinIcon(const uint8_t* bytes, size_t size, WinIconImage& out);

// One registered cursor image, named "icon-<n>" with a process-wide number.
class WinIcon {
public:
    WinIcon();
    // Decodes and registers the image under the icon's name.
    bool Load(const uint8_t* bytes, size_t size);
    // Makes the icon the screen cursor.
    void Set() const;
    const std::string& GetName() const { return mName; }

private:
    std::string mName;
};

class WinCursor {
public:
    WinCursor();
    // Reads the whole file and parses it; false when it is not a cursor file
    // this module can show.
    bool Load(const char* path);
    // Parses the bytes of an animated cursor file.
    bool Parse(const uint8_t* bytes, size_t size);
    // Starts the animation at step 0 and makes this the current cursor.
    void Set();
    // Shows the next frame once its time has come.
    void Tick();

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    int32_t GetHandle() const { return mHandle; }
    uint32_t FrameCount() const { return mFrameCount; }
    uint32_t StepCount() const { return mStepCount; }
    uint32_t DisplayRate() const { return mDisplayRate; }
    const std::vector<WinIcon>& Frames() const { return mFrames; }
    const std::vector<uint32_t>& Rates() const { return mRates; }
    const std::vector<uint32_t>& Sequence() const { return mSequence; }
    int32_t CurrentStep() const { return mCurrentStep; }

private:
    bool ReadHeader(const uint8_t* body, uint32_t size);
    bool ReadSteps(const uint8_t* body, uint32_t size, std::vector<uint32_t>& out);
    bool ReadFrames(const uint8_t* bytes, size_t size, size_t& pos);

    std::string mName;
    int32_t mHandle;
    uint32_t mHeaderSize = 0;
    uint32_t mFrameCount = 0;
    uint32_t mStepCount = 0;
    uint32_t mWidth = 0, mHeight = 0, mBitCount = 0, mPlanes = 0;
    uint32_t mDisplayRate = 0;
    uint32_t mFlags = 0;
    std::vector<WinIcon> mFrames;
    std::vector<uint32_t> mRates;
    std::vector<uint32_t> mSequence;
    int32_t mCurrentStep = 0;
    int32_t mNextChange = 0;
    bool mRestart = false;
};

// The system tick count: 1/60 s since start-up.
int32_t TickCount();

// A handle of a cursor loaded from an .ani file (the same one for a path
// loaded before), 0 when the path names no .ani file or it does not load.
int LoadCursorFromFileA(const char* path);
// Selects a cursor by handle (0 hides the screen cursor, a handle that names
// no cursor shows the system arrow); returns the handle selected before.
int SetWinCursor(int handle);
// Hands the screen cursor to the system arrow, respectively back to the
// game cursor selected before.
void SwitchToMacCursor();
void SwitchToWinCursor();
// The 60 Hz timer's work: ticks the current cursor unless the system
// cursor is active.
void CursorTimerProc(void* = nullptr);

namespace MacWinCursor {
// Forgets every loaded cursor and selection (tests; the platform's
// registrations stay).
void ResetForTests();
}  // namespace MacWinCursor
