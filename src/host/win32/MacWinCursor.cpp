/*
 * Loads animated cursor files, registers each frame with the platform as a named cursor, and
 * switches between frames as time passes. LoadCursorFromFileA parses a path once and keeps the
 * result in a list whose handles SetWinCursor later looks up. Selecting a loaded cursor shows its
 * first step and makes it the target of a timer, which moves it on through Tick. The selection,
 * visibility and saved handle are shared file-level state, so the order in which they are changed
 * matters.
 */
#include "host/win32/MacWinCursor.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/MacFiles.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"

namespace {

// The parts add up to 22 bytes of file header and directory entry, 40 of bitmap header, 64 of
// palette, 512 of pixels and 128 of mask: 766.
const uint32_t kIconChunkSize = 766;  // a 32 x 32, 16-colour single-image cursor file
const uint32_t kHeaderChunkSize = 36;
// Bounds frames and steps alike, so a corrupt header cannot ask for huge vectors.
const uint32_t kMaxSteps = 16384;
const long kMaxFileSize = 16L << 20;

int sIconCount = 0;
int sCursorCount = 0;

// The loaded cursors; each is owned once, so the list can grow without
// moving a cursor the module still points at.
std::vector<std::unique_ptr<WinCursor>> sCursorList;
// Borrowed from sCursorList, so it must be cleared before the list is.
WinCursor* sCurrentCursor = nullptr;
int sCurrentHandle = -1;
bool sCursorVisible = true;
// While nonzero, SetWinCursor ignores requests and the timer does not animate.
int sSavedWinCursor = 0;
bool sTimerInstalled = false;
plat::EventLoopTimerRef sTimer = nullptr;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const uint8_t* p, const char* id) { return memcmp(p, id, 4) == 0; }

WinCursor* FindCursor(int handle) {
    for (auto& c : sCursorList)
        if (c->GetHandle() == handle) return c.get();
    return nullptr;
}

}  // namespace

// The image must start with a 40-byte bitmap header, followed by palette, pixel rows and mask. All
// checks come before the first write, so a rejected image leaves out untouched.
bool DecodeWinIcon(const uint8_t* bytes, size_t size, WinIconImage& out) {
    if (!bytes || size < 22) return false;
    if (U16(bytes) != 0) return false;
    uint16_t type = U16(bytes + 2);
    if ((type != 1 && type != 2) || U16(bytes + 4) != 1) return false;
    if (bytes[6] != 32 || bytes[7] != 32 || bytes[8] != 0) return false;
    int hotX = 0, hotY = 0;
    // Only cursor files keep a hotspot in these two fields; in an icon file they mean something
    // else, so its hotspot stays 0,0.
    if (type == 2) {
        hotX = U16(bytes + 10);
        hotY = U16(bytes + 12);
        if (hotX > 32) hotX = 0;
        if (hotY > 32) hotY = 0;
    }
    uint32_t offset = U32(bytes + 18);
    // Comparing offset first keeps the unsigned subtraction from wrapping.
    if (offset > size || size - offset < 40) return false;
    const uint8_t* image = bytes + offset;
    if (U32(image) != 40) return false;
    unsigned bits = U16(image + 14);
    if (bits != 1 && bits != 4 && bits != 8) return false;
    size_t colours = size_t(1) << bits;
    size_t rowBytes = 4 * bits;  // 32 pixels
    // With 4 bits there are 16 colours and 16 bytes per row, so 40 + 64 + 512 + 128 = 744 bytes
    // are needed.
    size_t needed = 40 + 4 * colours + 32 * rowBytes + 32 * 4;
    if (size - offset < needed) return false;
    const uint8_t* palette = image + 40;
    const uint8_t* indices = palette + 4 * colours;
    const uint8_t* mask = indices + 32 * rowBytes;
    for (int row = 0; row < 32; ++row) {
        const uint8_t* in = indices + row * rowBytes;
        const uint8_t* maskRow = mask + row * 4;
        uint32_t* pixels = out.pixels + (31 - row) * 32;  // bottom row first
        for (int x = 0; x < 32; ++x) {
            // A set mask bit makes the pixel fully transparent and its colour index is ignored.
            // The leftmost pixel is the high bit: x = 10 tests 0x20 in byte 1.
            if (maskRow[x >> 3] & (0x80 >> (x & 7))) {
                pixels[x] = 0;
                continue;
            }
            unsigned index;
            // Packed pixels also run from the high bits down: at 4 bits, x = 4 is the high half of
            // byte 2 and x = 5 the low half.
            if (bits == 1)
                index = (in[x >> 3] >> (7 - (x & 7))) & 1;
            else if (bits == 4)
                index = (x & 1) ? (in[x >> 1] & 0x0F) : (in[x >> 1] >> 4);
            else
                index = in[x];
            const uint8_t* c = palette + 4 * index;  // blue, green, red, reserved
            pixels[x] = 0xFF000000u | (uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | c[0];
        }
    }
    out.hotspot.h = static_cast<int16_t>(hotX);
    out.hotspot.v = static_cast<int16_t>(hotY);
    return true;
}

WinIcon::WinIcon() {
    char name[32];
    snprintf(name, sizeof(name), "icon-%d", ++sIconCount);
    mName = name;
}

bool WinIcon::Load(const uint8_t* bytes, size_t size) {
    std::unique_ptr<WinIconImage> image(new WinIconImage());
    if (!DecodeWinIcon(bytes, size, *image)) return false;
    return plat::RegisterNamedCursor(mName.c_str(), image->pixels, 32, 32, image->hotspot) == plat::kNoErr;
}

void WinIcon::Set() const { plat::SetNamedCursor(mName.c_str()); }

// Numbers start at 1, leaving 0 free to mean "no cursor". A cursor that fails to load still uses
// up its number.
WinCursor::WinCursor() : mHandle(++sCursorCount) {}

bool WinCursor::Load(const char* path) {
    FILE* f = MacFiles::fopen(path, "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    bool ok = fseek(f, 0, SEEK_END) == 0;
    long length = ok ? ftell(f) : -1;
    // ftell reports failure as -1, so the range check must come before the length sizes the
    // buffer. An empty file passes here and is refused by Parse.
    ok = ok && length >= 0 && length <= kMaxFileSize && fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(length));
        ok = fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    fclose(f);
    return ok && Parse(bytes.data(), bytes.size());
}

bool WinCursor::ReadHeader(const uint8_t* body, uint32_t size) {
    // mHeaderSize doubles as the "header seen" mark, so a second header fails the file.
    if (size != kHeaderChunkSize || mHeaderSize != 0) return false;
    mHeaderSize = U32(body);
    mFrameCount = U32(body + 4);
    mStepCount = U32(body + 8);
    mWidth = U32(body + 12);
    mHeight = U32(body + 16);
    mBitCount = U32(body + 20);
    mPlanes = U32(body + 24);
    mDisplayRate = U32(body + 28);
    mFlags = U32(body + 32);
    if (mHeaderSize != kHeaderChunkSize || !(mFlags & 1)) return false;
    if (mFrameCount == 0 || mStepCount == 0 || mStepCount > kMaxSteps || mFrameCount > kMaxSteps) return false;
    // Defaults for files without their own rate or sequence chunk: every step lasts the display
    // rate, and steps map one to one onto frames when the counts match, otherwise all to frame 0.
    mRates.assign(mStepCount, mDisplayRate);
    mSequence.assign(mStepCount, 0);
    if (mFrameCount == mStepCount)
        for (uint32_t i = 0; i < mStepCount; ++i) mSequence[i] = i;
    return true;
}

// A "rate" or "seq " chunk: one word per step, after the header.
bool WinCursor::ReadSteps(const uint8_t* body, uint32_t size, std::vector<uint32_t>& out) {
    // Needs the header first, since it sets the step count and sizes the vectors. Extra words are
    // ignored.
    if (mHeaderSize == 0 || size / 4 < mStepCount) return false;
    for (uint32_t i = 0; i < mStepCount; ++i) out[i] = U32(body + 4 * i);
    return true;
}

// The frames of a "fram" list: F icon chunks of one 16-colour cursor file
// each, all inside the file.
bool WinCursor::ReadFrames(const uint8_t* bytes, size_t size, size_t& pos) {
    if (mHeaderSize == 0 || !mFrames.empty()) return false;
    // Each frame takes 774 bytes with its chunk header. Dividing the remaining bytes avoids an
    // overflowing product, and this one check covers every read in the loop.
    if ((size - pos) / (8 + kIconChunkSize) < mFrameCount) return false;
    mFrames.resize(mFrameCount);
    for (uint32_t i = 0; i < mFrameCount; ++i) {
        const uint8_t* chunk = bytes + pos;
        if (!Is(chunk, "icon") || U32(chunk + 4) != kIconChunkSize) return false;
        if (!mFrames[i].Load(chunk + 8, kIconChunkSize)) return false;
        pos += 8 + kIconChunkSize;
    }
    return true;
}

// Lists are walked flat: a LIST header is stepped over and its contents are read as if they stood
// at top level. The header chunk must precede rates, sequence and frames, and an unknown chunk
// rejects the file.
bool WinCursor::Parse(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 8 || !Is(bytes, "RIFF")) return false;
    size_t end = U32(bytes + 4);
    if (end > size) end = size;
    size_t pos = 8;
    while (pos < end) {
        if (size - pos < 4) return false;
        const uint8_t* id = bytes + pos;
        // These are list types without a length of their own, so only the four id bytes are
        // skipped.
        if (Is(id, "ACON") || Is(id, "INFO")) {
            pos += 4;
            continue;
        }
        if (Is(id, "fram")) {
            pos += 4;
            if (!ReadFrames(bytes, size, pos)) return false;
            continue;
        }
        if (size - pos < 8) return false;
        uint32_t length = U32(id + 4);
        if (Is(id, "LIST")) {
            pos += 8;
            continue;
        }
        if (length > size - pos - 8) return false;  // the chunk runs past the file
        const uint8_t* body = id + 8;
        if (Is(id, "IART") || Is(id, "INAM")) {
            // Padded to an even size; the pad byte may be missing at the end.
            pos += 8 + static_cast<size_t>(length) + (length & 1);
            continue;
        }
        bool ok;
        if (Is(id, "anih"))
            ok = ReadHeader(body, length);
        else if (Is(id, "rate"))
            ok = ReadSteps(body, length, mRates);
        else if (Is(id, "seq ")) {
            ok = ReadSteps(body, length, mSequence);
            // Set and Tick index mFrames with these values unchecked, so each must name an
            // existing frame.
            for (uint32_t i = 0; ok && i < mStepCount; ++i) ok = mSequence[i] < mFrameCount;
        } else
            ok = false;
        if (!ok) return false;
        pos += 8 + static_cast<size_t>(length);
    }
    // Every step needs its frame.
    return mFrameCount > 0 && mFrames.size() == mFrameCount;
}

// Requires a successful Parse, which guarantees at least one step and one frame.
void WinCursor::Set() {
    mCurrentStep = 0;
    mNextChange = TickCount() + static_cast<int32_t>(mRates[0]);
    mFrames[mSequence[0]].Set();
    mRestart = true;
    sCurrentCursor = this;
}

void WinCursor::Tick() {
    // A single-frame cursor is set once more after its first delay, then left alone until the next
    // Set.
    if (mFrameCount == 1 && !mRestart) return;
    int32_t now = TickCount();
    if (now < mNextChange) return;
    mCurrentStep = (mCurrentStep + 1) % static_cast<int32_t>(mStepCount);
    // Counted from now rather than from the missed deadline, so a late timer delays the animation
    // instead of skipping steps. With rate 10, a change due at 100 but made at 103 puts the next
    // at 113.
    mNextChange = now + static_cast<int32_t>(mRates[mCurrentStep]);
    mFrames[mSequence[mCurrentStep]].Set();
    mRestart = false;
}

// Multiplying before dividing keeps fractions of a second: 500000 microseconds give 30 ticks.
int32_t TickCount() { return static_cast<int32_t>(plat::Microseconds() * 60 / 1000000u); }

int LoadCursorFromFileA(const char* path) {
    if (!path) return 0;
    char clean[MacFiles::kPathSize];
    if (strlen(path) >= sizeof(clean)) return 0;
    MacFiles::CleanPath(path, clean, false);
    std::string name(clean);
    // The lower-cased path is the cache key, so spellings differing only in case share one handle.
    for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    if (name.find(".ani") == std::string::npos) return 0;
    for (auto& c : sCursorList)
        if (c->GetName() == name) return c->GetHandle();
    // The lower-cased path when it exists; on a file system that tells cases
    // apart, else the path as it was written.
    const char* file = access(name.c_str(), R_OK) == 0 ? name.c_str() : clean;
    std::unique_ptr<WinCursor> cursor(new WinCursor());
    // Only a cursor that loaded enters the list; a failed one is destroyed here, and a later call
    // tries the file again.
    if (!cursor->Load(file)) return 0;
    cursor->SetName(name);
    sCursorList.push_back(std::move(cursor));
    return sCursorList.back()->GetHandle();
}

int SetWinCursor(int handle) {
    int previous = sCurrentHandle;
    // Selecting the current handle again does not restart its animation.
    if (handle == sCurrentHandle) return previous;
    if (sSavedWinCursor != 0) return handle;
    sCurrentHandle = handle;
    if (handle != 0) {
        if (WinCursor* c = FindCursor(handle)) {
            c->Set();
        } else {
            // The arrow stays until a game cursor is selected again.
            sCurrentCursor = nullptr;
            plat::SetCursor(plat::kArrowCursor);
        }
        // The flag pairs each hide with one show, however often handles change in between.
        if (!sCursorVisible) {
            plat::ShowCursor();
            sCursorVisible = true;
        }
        // The timer is installed on the first nonzero selection and then kept; if that fails, the
        // next such selection tries again.
        if (!sTimerInstalled &&
            plat::InstallEventLoopTimer(0, 1.0 / 60, CursorTimerProc, nullptr, &sTimer) == plat::kNoErr)
            sTimerInstalled = true;
    } else if (sCursorVisible) {
        plat::HideCursor();
        sCursorVisible = false;
    }
    return previous;
}

void SwitchToMacCursor() {
    // A second call must not replace the saved handle with the arrow's -1.
    if (sSavedWinCursor != 0) return;
    // Handles start at 1, so -1 matches no cursor and brings up the arrow. The result is stored
    // only after the call, because SetWinCursor refuses to act once it is nonzero.
    sSavedWinCursor = SetWinCursor(-1);
}

void SwitchToWinCursor() {
    int saved = sSavedWinCursor;
    // Must be cleared first, or SetWinCursor would ignore the restored handle.
    sSavedWinCursor = 0;
    SetWinCursor(saved);
}

void CursorTimerProc(void*) {
    if (sSavedWinCursor == 0 && sCurrentCursor) sCurrentCursor->Tick();
}

namespace MacWinCursor {
// The icon and cursor counters keep running, so icons loaded afterwards do not reuse names already
// registered with the platform.
void ResetForTests() {
    if (sTimer) plat::RemoveEventLoopTimer(sTimer);
    sTimer = nullptr;
    sTimerInstalled = false;
    sCurrentCursor = nullptr;
    sCursorList.clear();
    sCurrentHandle = -1;
    sCursorVisible = true;
    sSavedWinCursor = 0;
}
}  // namespace MacWinCursor
