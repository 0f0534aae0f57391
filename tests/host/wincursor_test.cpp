// Windows cursor files: the icon decoder, the animated-cursor parser, the
// handles and the 60 Hz animation, on the fake platform's cursor records.
#include <functional>
#include <string>
#include <vector>

#include "host/win32/MacWinCursor.h"
#include "host_fixture.h"
#include "platform/events.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as Windows files store numbers: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// Low half first, so 0x00010002 becomes 02 00 01 00.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator. Shorter names need their blank, as in "seq ".
void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }
// Overwrites four bytes in place and does not grow the buffer, so at + 4 must not exceed its size.
// It patches lengths that are known only once the content is written, and plants wrong values in
// the damaged files.
void Set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// Palette entry i is (red i, green 2i, blue 3i); pixel (x, y) (y from the
// top) has colour index index(x, y); mask(x, y) makes it transparent.
struct IconSpec {
    // MakeIcon packs 1 and 4 bits and stores one byte a pixel for anything else, so a sound icon
    // needs 1, 4 or 8 here.
    unsigned bits = 4;
    uint16_t type = 2;
    uint16_t hotX = 0, hotY = 0;
    std::function<unsigned(int, int)> index = [](int x, int y) { return (x + y) & 1; };
    std::function<bool(int, int)> mask = [](int, int) { return false; };
};

// Gives an opaque colour as 0xAARRGGBB. Each part is cut to 8 bits: for i = 200 the green 400
// becomes 144 and the blue 600 becomes 88, giving 0xFFC89058.
uint32_t Colour(unsigned i) { return 0xFF000000u | ((i & 0xFF) << 16) | (((2 * i) & 0xFF) << 8) | ((3 * i) & 0xFF); }

// Builds a 32 x 32 cursor file with a single image: 6 bytes of directory, a 16-byte entry, a
// 40-byte image header, the palette, the colour rows and the mask rows. With 16 colours that is 22
// + 40 + 64 + 512 + 128 = 766 bytes, the size that the animated-cursor tests below build on.
Bytes MakeIcon(const IconSpec& s) {
    Bytes b;
    Put16(b, 0);
    Put16(b, s.type);
    Put16(b, 1);
    b.push_back(32);
    b.push_back(32);
    b.push_back(0);
    b.push_back(0);
    Put16(b, s.hotX);
    Put16(b, s.hotY);
    size_t colours = size_t(1) << s.bits;
    // The size of the image without the 22 bytes before it. A row of 32 pixels takes 4 * bits
    // bytes, which is already a multiple of four and needs no padding; the final 128 are the 32
    // mask rows of 4 bytes.
    Put32(b, 40 + 4 * colours + 32 * 4 * s.bits + 128);
    // The image starts right behind the directory and its one entry, 6 + 16 bytes.
    Put32(b, 22);
    // Image header.
    Put32(b, 40);
    Put32(b, 32);
    // The height in the image header counts colour rows and mask rows together, 32 + 32, while the
    // directory entry above says 32.
    Put32(b, 64);
    Put16(b, 1);
    Put16(b, s.bits);
    while (b.size() < 22 + 40) b.push_back(0);
    // Palette entries are stored blue, green, red and a zero byte, so Colour(1), 0xFF010203, is
    // written as 03 02 01 00.
    for (size_t i = 0; i < colours; ++i) {
        uint32_t c = Colour(static_cast<unsigned>(i));
        b.push_back(c & 0xFF);
        b.push_back((c >> 8) & 0xFF);
        b.push_back((c >> 16) & 0xFF);
        b.push_back(0);
    }
    for (int row = 0; row < 32; ++row) {
        // The rows are stored from the bottom up: the first one written is y = 31. The mask below
        // follows the same order.
        int y = 31 - row;
        Bytes line(4 * s.bits, 0);
        for (int x = 0; x < 32; ++x) {
            unsigned v = s.index(x, y) & (colours - 1);
            // The leftmost pixel goes into the highest bits. With 1 bit, x = 9 is bit 6 of byte 1;
            // with 4 bits, x = 0 is the upper half of byte 0 and x = 1 the lower.
            if (s.bits == 1)
                line[x / 8] |= v << (7 - x % 8);
            else if (s.bits == 4)
                line[x / 2] |= x % 2 ? v : v << 4;
            else
                line[x] = static_cast<uint8_t>(v);
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    for (int row = 0; row < 32; ++row) {
        int y = 31 - row;
        // One bit for each pixel, set where the pixel is transparent: x = 5 sets 0x04 in byte 0.
        uint8_t line[4] = {0, 0, 0, 0};
        for (int x = 0; x < 32; ++x)
            if (s.mask(x, y)) line[x / 8] |= 0x80 >> (x % 8);
        b.insert(b.end(), line, line + 4);
    }
    return b;
}

// Writes the id, the size of the body and the body, but no padding. After a body of odd length the
// caller must add a zero byte, which the size does not count.
void PutChunk(Bytes& b, const char* id, const Bytes& body) {
    PutId(b, id);
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

Bytes Words(const std::vector<uint32_t>& words) {
    Bytes b;
    for (uint32_t w : words) Put32(b, w);
    return b;
}

// The defaults describe a sound animation. For a file that should parse, rates and sequence hold
// one number for each step, and sequence numbers stay below frames. Without rates, rate applies to
// every step.
struct AniSpec {
    uint32_t frames = 3, steps = 3, rate = 10, flags = 1;
    std::vector<uint32_t> rates, sequence;  // chunks only when not empty
    std::vector<Bytes> icons;               // default: 16-colour cursors
    bool info = true;
};

Bytes Header(const AniSpec& s) {
    // Nine words make the 36 bytes which the first word declares.
    return Words({36, s.frames, s.steps, 32, 32, 4, 1, s.rate, s.flags});
}

Bytes FramList(const AniSpec& s) {
    Bytes list;
    PutId(list, "fram");
    // Frame i has hotspot (i, 0) and is filled with palette colour i, so a test can tell from a
    // cursor's registration which frame it is. Frames beyond the end of s.icons get this default
    // icon.
    for (uint32_t i = 0; i < s.frames; ++i) {
        IconSpec icon;
        icon.hotX = static_cast<uint16_t>(i);
        icon.index = [i](int, int) { return i; };
        PutChunk(list, "icon", i < s.icons.size() ? s.icons[i] : MakeIcon(icon));
    }
    return list;
}

Bytes MakeAni(const AniSpec& s) {
    Bytes b;
    PutId(b, "RIFF");
    // A placeholder: the length is filled in at the end, when the size is known.
    Put32(b, 0);
    PutId(b, "ACON");
    if (s.info) {
        Bytes info;
        PutId(info, "INFO");
        PutChunk(info, "INAM", Bytes{'s', 'p', 'i', 'n', 0});  // odd: padded
        info.push_back(0);
        PutChunk(info, "IART", Bytes{'m', 'e', 0, 0});
        PutChunk(b, "LIST", info);
    }
    // The header must come before the rates, the sequence and the frames, because the parser
    // refuses those chunks ahead of it.
    PutChunk(b, "anih", Header(s));
    if (!s.rates.empty()) PutChunk(b, "rate", Words(s.rates));
    if (!s.sequence.empty()) PutChunk(b, "seq ", Words(s.sequence));
    PutChunk(b, "LIST", FramList(s));
    // The declared length leaves out the "RIFF" id and the length field itself, 8 bytes.
    Set32(b, 4, static_cast<uint32_t>(b.size() - 8));
    return b;
}

class WinCursorTest : public hosttest::HostTest {
protected:
    // The base goes first, since it resets the fake platform and makes the temporary folder.
    // TearDown runs the other way round, so the cursors are reset while the folder still exists.
    void SetUp() override {
        HostTest::SetUp();
        MacWinCursor::ResetForTests();
    }
    void TearDown() override {
        MacWinCursor::ResetForTests();
        HostTest::TearDown();
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = root + "/" + name;
        // Building the string from a range keeps the zero bytes, at which a C string would end.
        hosttest::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    // The name of the icon shown for frame i of a cursor.
    static std::string FrameName(const WinCursor& c, uint32_t i) { return c.Frames().at(i).GetName(); }
    // Turns ticks of 1/60 s into microseconds. The division rounds down, so one more is added lest
    // the clock stop short of the tick: 1 tick becomes 16667 and 5 ticks 83334.
    static void AdvanceTicks(int ticks) { plat::fake::AdvanceClock(static_cast<uint64_t>(ticks) * 1000000 / 60 + 1); }
};

TEST_F(WinCursorTest, DecodesEachDepthWithPaletteRowOrderAndMask) {
    for (unsigned bits : {1u, 4u, 8u}) {
        SCOPED_TRACE(bits);
        IconSpec s;
        s.bits = bits;
        // The highest colour index: 1, 15 or 255. The bottom right corner takes half of it, 0, 7
        // or 127, so with 1 bit it has the same colour as the background.
        unsigned top = (1u << bits) - 1;
        // Distinct colours at the corners; the top row differs from the bottom.
        s.index = [top](int x, int y) { return y == 0 ? (x == 0 ? top : 1u) : (y == 31 && x == 31 ? top / 2 : 0u); };
        // Column and row differ, so swapping them, or reading the mask from the top down, would
        // put the hole somewhere else.
        s.mask = [](int x, int y) { return x == 5 && y == 7; };
        Bytes icon = MakeIcon(s);
        WinIconImage image;
        ASSERT_TRUE(DecodeWinIcon(icon.data(), icon.size(), image));
        EXPECT_EQ(image.pixels[0], Colour(top));       // top left
        EXPECT_EQ(image.pixels[1], Colour(1));         // the next pixel of the top row
        EXPECT_EQ(image.pixels[32], Colour(0));        // second row
        EXPECT_EQ(image.pixels[31 * 32 + 31], Colour(top / 2));  // bottom right
        EXPECT_EQ(image.pixels[7 * 32 + 5], 0u);       // masked: fully transparent
        // The right-hand neighbour must stay opaque, which shows that the mask bit hits a single
        // pixel.
        EXPECT_EQ(image.pixels[7 * 32 + 6] >> 24, 0xFFu);
    }
}

TEST_F(WinCursorTest, HotspotsAboveTheSizeBecomeZeroAndIconsHaveNone) {
    struct Case {
        // Each axis is judged by itself: (40, 5) becomes (0, 5) and (7, 33) becomes (7, 0). The
        // value 32 is still kept, although the last pixel is 31. For type 1, an icon, both become
        // 0 whatever the file says.
        uint16_t type, x, y;
        int16_t wantH, wantV;
    } cases[] = {{2, 40, 5, 0, 5}, {2, 7, 33, 7, 0}, {2, 32, 32, 32, 32}, {1, 7, 9, 0, 0}};
    for (const Case& c : cases) {
        IconSpec s;
        s.type = c.type;
        s.hotX = c.x;
        s.hotY = c.y;
        Bytes icon = MakeIcon(s);
        WinIconImage image;
        ASSERT_TRUE(DecodeWinIcon(icon.data(), icon.size(), image));
        EXPECT_EQ(image.hotspot.h, c.wantH) << c.x << "," << c.y;
        EXPECT_EQ(image.hotspot.v, c.wantV) << c.x << "," << c.y;
    }
    // Registered with the icon's name and the hotspot.
    IconSpec s;
    s.hotX = 40;
    s.hotY = 5;
    Bytes icon = MakeIcon(s);
    WinIcon w;
    // Loading decodes and registers in one go. The four decodes above left no registration, so
    // exactly one is expected.
    ASSERT_TRUE(w.Load(icon.data(), icon.size()));
    const auto& regs = plat::fake::CursorRegistrations();
    ASSERT_EQ(regs.size(), 1u);
    EXPECT_EQ(regs[0].name, w.GetName());
    EXPECT_EQ(regs[0].hotspot.h, 0);
    EXPECT_EQ(regs[0].hotspot.v, 5);
    EXPECT_EQ(regs[0].width, 32);
}

TEST_F(WinCursorTest, IconNamesCountUp) {
    WinIcon a, b;
    // Skips the five characters of "icon-" to read the number. Comparing the two numbers with each
    // other makes the test independent of where the counter stands. An icon has its name as soon
    // as it is constructed, before any load.
    int na = atoi(a.GetName().c_str() + 5), nb = atoi(b.GetName().c_str() + 5);
    EXPECT_EQ(a.GetName().compare(0, 5, "icon-"), 0);
    EXPECT_EQ(nb, na + 1);
}

TEST_F(WinCursorTest, DamagedIconsAreRefused) {
    // In the offsets below, bytes 0 to 5 are the directory, 6 to 21 its entry with the image
    // offset at 18, and the image header starts at 22 with the depth 14 bytes in. The wrapping
    // offset is chosen so that a 32-bit sum would look harmless: 0xFFFFFFF0 + 744 gives 728, which
    // lies inside the 766 bytes.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"reserved", [](Bytes& b) { b[0] = 1; }},
        {"type 3", [](Bytes& b) { b[2] = 3; }},
        {"two images", [](Bytes& b) { b[4] = 2; }},
        {"width 16", [](Bytes& b) { b[6] = 16; }},
        {"height 48", [](Bytes& b) { b[7] = 48; }},
        {"colour count", [](Bytes& b) { b[8] = 16; }},
        {"header size", [](Bytes& b) { b[22] = 41; }},
        {"2 bits", [](Bytes& b) { b[22 + 14] = 2; }},
        {"24 bits", [](Bytes& b) { b[22 + 14] = 24; }},
        {"image offset past the end", [](Bytes& b) { Set32(b, 18, static_cast<uint32_t>(b.size())); }},
        {"image offset wraps", [](Bytes& b) { Set32(b, 18, 0xFFFFFFF0u); }},
        {"image runs past the end", [](Bytes& b) { Set32(b, 18, 30); }},
        {"mask cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"only the directory", [](Bytes& b) { b.resize(22); }},
        {"too short", [](Bytes& b) { b.resize(10); }},
    };
    for (const Case& c : cases) {
        // A fresh icon for each case, so the damages do not add up.
        Bytes icon = MakeIcon(IconSpec());
        c.damage(icon);
        WinIconImage image;
        EXPECT_FALSE(DecodeWinIcon(icon.data(), icon.size(), image)) << c.what;
    }
}

TEST_F(WinCursorTest, WithoutRateAndSequenceFrameIShowsAtStepIForTheDisplayRate) {
    AniSpec s;
    s.frames = s.steps = 3;
    s.rate = 6;
    WinCursor c;
    Bytes ani = MakeAni(s);
    ASSERT_TRUE(c.Parse(ani.data(), ani.size()));
    EXPECT_EQ(c.Sequence(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(c.Rates(), (std::vector<uint32_t>{6, 6, 6}));
    // The fram icons are cursors with hotspot (i, 0).
    const auto& regs = plat::fake::CursorRegistrations();
    // Parsing alone registers the frames, one for each icon and in file order, before the cursor
    // is ever set.
    ASSERT_EQ(regs.size(), 3u);
    EXPECT_EQ(regs[2].hotspot.h, 2);
    EXPECT_EQ(regs[1].pixels[0], Colour(1));

    // Shows step 0 and starts its time, from which the ticks below are counted.
    c.Set();
    EXPECT_EQ(plat::fake::CurrentNamedCursor(), FrameName(c, 0));
    // A step of 6 ticks lasts 100000 microseconds. The clock is now at 83334 of them, and the
    // single tick added next brings it to 100001.
    AdvanceTicks(5);
    c.Tick();
    EXPECT_EQ(plat::fake::CurrentNamedCursor(), FrameName(c, 0));  // not due yet
    AdvanceTicks(1);
    c.Tick();
    EXPECT_EQ(plat::fake::CurrentNamedCursor(), FrameName(c, 1));
    AdvanceTicks(6);
    c.Tick();
    EXPECT_EQ(plat::fake::CurrentNamedCursor(), FrameName(c, 2));
    AdvanceTicks(6);
    c.Tick();
    EXPECT_EQ(plat::fake::CurrentNamedCursor(), FrameName(c, 0));  // back to step 0
    EXPECT_EQ(c.CurrentStep(), 0);
}

TEST_F(WinCursorTest, RateAndSequenceChunksChooseTheFramesAndTheirTimes) {
    AniSpec s;
    s.frames = 2;
    s.steps = 4;
    s.rates = {1, 2, 3, 4};
    // There are more steps than frames, so frames come back: step 0 shows frame 1 for 1 tick, step
    // 1 frame 0 for 2 ticks, step 2 frame 1 for 3 ticks.
    s.sequence = {1, 0, 1, 1};
    WinCursor c;
    Bytes ani = MakeAni(s);
    ASSERT_TRUE(c.Parse(ani.data(), ani.size()));
    EXPECT_EQ(c.Rates(), s.rates);
    EXPECT_EQ(c.Sequence(), s.sequence);
    c.Set();
    EXPECT_EQ(plat::fake::CurrentNamedCursor(), FrameName(c, 1));
    AdvanceTicks(1);
    c.Tick();
    EXPECT_EQ(plat::fake::CurrentNamedCursor(), FrameName(c, 0));
    AdvanceTicks(1);
    c.Tick();
    EXPECT_EQ(c.CurrentStep(), 1);  // step 1 lasts 2 ticks
    AdvanceTicks(1);
    c.Tick();
    // Asks for the step and not the name, because steps 2 and 3 show the same frame.
    EXPECT_EQ(c.CurrentStep(), 2);
}

TEST_F(WinCursorTest, SequenceWithoutAllFramesDefaultsToFrameZero) {
    AniSpec s;
    s.frames = 2;
    s.steps = 3;
    WinCursor c;
    Bytes ani = MakeAni(s);
    ASSERT_TRUE(c.Parse(ani.data(), ani.size()));
    // Frames are numbered through just when there are as many as steps. With 2 frames and 3 steps
    // the sequence is not 0, 1, 0 but all zeros.
    EXPECT_EQ(c.Sequence(), (std::vector<uint32_t>{0, 0, 0}));
}

TEST_F(WinCursorTest, TwoColourFramesOf326BytesDoNotLoad) {
    IconSpec two;
    two.bits = 1;
    Bytes icon = MakeIcon(two);
    // The sum for two colours: 22 + 40 + 8 + 128 + 128.
    ASSERT_EQ(icon.size(), 326u);
    WinIconImage image;
    EXPECT_TRUE(DecodeWinIcon(icon.data(), icon.size(), image));  // a good cursor file by itself
    AniSpec s;
    s.frames = s.steps = 2;
    s.icons = {icon, icon};
    WinCursor c;
    Bytes ani = MakeAni(s);
    // The same bytes that decode on their own are refused as frames, where the 766-byte icons of
    // the other tests pass.
    EXPECT_FALSE(c.Parse(ani.data(), ani.size()));
}

TEST_F(WinCursorTest, DamagedAnimatedCursorsAreRefused) {
    // Wraps the given chunks in a RIFF header and sets the matching length, so that the fault lies
    // in the chunks and not in the frame around them.
    auto build = [](std::function<void(Bytes&)> chunks) {
        Bytes b;
        PutId(b, "RIFF");
        Put32(b, 0);
        PutId(b, "ACON");
        chunks(b);
        Set32(b, 4, static_cast<uint32_t>(b.size() - 8));
        return b;
    };
    AniSpec two;
    // With two steps, sound rate and seq chunks have two words, and sound sequence numbers are 0
    // and 1.
    two.frames = two.steps = 2;
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"not RIFF", [] { Bytes b = MakeAni(AniSpec()); b[0] = 'X'; return b; }()},
        {"rate before anih", build([&](Bytes& b) {
             PutChunk(b, "rate", Words({1, 1}));
             PutChunk(b, "anih", Header(two));
             PutChunk(b, "LIST", FramList(two));
         })},
        {"seq before anih", build([&](Bytes& b) {
             PutChunk(b, "seq ", Words({0, 1}));
             PutChunk(b, "anih", Header(two));
             PutChunk(b, "LIST", FramList(two));
         })},
        {"fram before anih", build([&](Bytes& b) {
             PutChunk(b, "LIST", FramList(two));
             PutChunk(b, "anih", Header(two));
         })},
        {"rate shorter than the steps", build([&](Bytes& b) {
             PutChunk(b, "anih", Header(two));
             PutChunk(b, "rate", Words({1}));
             PutChunk(b, "LIST", FramList(two));
         })},
        {"seq shorter than the steps", build([&](Bytes& b) {
             PutChunk(b, "anih", Header(two));
             PutChunk(b, "seq ", Words({1}));
             PutChunk(b, "LIST", FramList(two));
         })},
        {"seq naming a missing frame", build([&](Bytes& b) {
             PutChunk(b, "anih", Header(two));
             // The two frames are 0 and 1, so 2 is the first number without a frame.
             PutChunk(b, "seq ", Words({0, 2}));
             PutChunk(b, "LIST", FramList(two));
         })},
        {"two anih chunks", build([&](Bytes& b) {
             PutChunk(b, "anih", Header(two));
             PutChunk(b, "anih", Header(two));
             PutChunk(b, "LIST", FramList(two));
         })},
        {"anih of 32 bytes", build([&](Bytes& b) {
             Bytes h = Header(two);
             // Cuts off the ninth word, the flags, while the first word still declares 36 bytes.
             h.resize(32);
             PutChunk(b, "anih", h);
             PutChunk(b, "LIST", FramList(two));
         })},
        {"anih header size", build([&](Bytes& b) {
             Bytes h = Header(two);
             // Changes the low byte of the declared header size from 36 to 40; the chunk itself
             // keeps its 36 bytes.
             h[0] = 40;
             PutChunk(b, "anih", h);
             PutChunk(b, "LIST", FramList(two));
         })},
        {"flags without icons", [&] { AniSpec s = two; s.flags = 2; return MakeAni(s); }()},
        {"no frames", [&] { AniSpec s = two; s.frames = 0; return MakeAni(s); }()},
        {"no steps", [&] { AniSpec s = two; s.steps = 0; return MakeAni(s); }()},
        {"no fram list", build([&](Bytes& b) { PutChunk(b, "anih", Header(two)); })},
        {"more frames declared than present", [&] {
             AniSpec s = two;
             Bytes b = MakeAni(s);
             for (size_t i = 0; i + 12 < b.size(); ++i)
                 if (memcmp(&b[i], "anih", 4) == 0) {
                     // From the id at i, the chunk size is at i + 4, the header size at i + 8 and
                     // the frame count at i + 12. Five frames are now declared, but the list holds
                     // two.
                     Set32(b, i + 12, 5);  // F
                     break;
                 }
             return b;
         }()},
        {"unknown chunk", build([&](Bytes& b) {
             PutChunk(b, "anih", Header(two));
             PutChunk(b, "junk", Words({0}));
             PutChunk(b, "LIST", FramList(two));
         })},
        {"chunk size past the file", build([&](Bytes& b) {
             PutChunk(b, "anih", Header(two));
             PutId(b, "rate");
             Put32(b, 0x7FFFFFF0u);
             Put32(b, 1);
         })},
        {"trailing chunk cut short", [&] {
             Bytes b = MakeAni(two);
             PutId(b, "IART");
             // Promises 100 bytes where 4 follow. The RIFF length is then corrected, so the chunk
             // starts inside the declared range and its own size is what is wrong.
             Put32(b, 100);
             Put32(b, 0);
             Set32(b, 4, static_cast<uint32_t>(b.size() - 8));
             return b;
         }()},
        {"name chunk past the file", build([&](Bytes& b) {
             PutId(b, "INAM");
             // An odd size, so a 32-bit sum with the padding byte would wrap to 0 and the chunk
             // would seem to fit.
             Put32(b, 0xFFFFFFFFu);
         })},
        {"cut inside a chunk header", [&] { Bytes b = MakeAni(two); b.resize(12 + 8 + 4 + 5); Set32(b, 4, 9999); return b; }()},
        {"cut inside a frame", [&] { Bytes b = MakeAni(two); b.resize(b.size() - 100); return b; }()},
        {"icon chunk of another size", [&] {
             Bytes b = MakeAni(two);
             // The first icon chunk's size.
             for (size_t i = 0; i + 8 < b.size(); ++i)
                 if (memcmp(&b[i], "icon", 4) == 0) {
                     // One byte less than the real 766.
                     Set32(b, i + 4, 765);
                     break;
                 }
             return b;
         }()},
        {"icon whose image lies outside its chunk", [&] {
             AniSpec s = two;
             IconSpec i;
             Bytes icon = MakeIcon(i);
             // An image of 744 bytes starting at 700 would end at 1444, far past the 766 of its
             // chunk, though other data of the file follows there.
             Set32(icon, 18, 700);  // inside the file, past the chunk
             s.icons = {icon, icon};
             return MakeAni(s);
         }()},
        {"icon whose palette runs past its chunk", [&] {
             AniSpec s = two;
             IconSpec i;
             Bytes icon = MakeIcon(i);
             // The palette of 1024 bytes alone would end at 22 + 40 + 1024 = 1086.
             icon[22 + 14] = 8;  // 256 colours do not fit in 766 bytes
             s.icons = {icon, icon};
             return MakeAni(s);
         }()},
    };
    for (const Case& c : cases) {
        WinCursor w;
        EXPECT_FALSE(w.Parse(c.bytes.data(), c.bytes.size())) << c.what;
    }
    // The chunk loop stops at the declared size: a sound file is refused,
    // a declared size past the file end is bounded by the file.
    Bytes ok = MakeAni(two);
    Set32(ok, 4, 0x7FFFFFFFu);
    WinCursor bounded;
    EXPECT_TRUE(bounded.Parse(ok.data(), ok.size()));
}

TEST_F(WinCursorTest, LoadingTheSamePathTwiceGivesTheSameHandle) {
    std::string path = Write("spin.ani", MakeAni(AniSpec()));
    int h = LoadCursorFromFileA(path.c_str());
    ASSERT_NE(h, 0);
    EXPECT_EQ(LoadCursorFromFileA(path.c_str()), h);
    // The same path in Windows spelling has to find the cursor already loaded.
    std::string windows = path;
    for (char& c : windows)
        if (c == '/') c = '\\';
    EXPECT_EQ(LoadCursorFromFileA(windows.c_str()), h);
    // Three frames from one load; a second load of the file would have made it six.
    EXPECT_EQ(plat::fake::CursorRegistrations().size(), 3u);  // loaded once

    // The extension counts in capitals too. The content equals that of the first file, so the
    // different handles show that files are told apart by path.
    std::string other = Write("Other.ANI", MakeAni(AniSpec()));
    int h2 = LoadCursorFromFileA(other.c_str());
    EXPECT_NE(h2, 0);
    EXPECT_NE(h2, h);
}

TEST_F(WinCursorTest, PathsThatAreNoLoadableAniGiveZero) {
    // The content is a sound cursor file, yet this function takes animated ones.
    std::string cur = Write("arrow.cur", MakeIcon(IconSpec()));
    EXPECT_EQ(LoadCursorFromFileA(cur.c_str()), 0);
    // The length 4 covers just the "ACON" id, so the file has no chunks at all.
    std::string bad = Write("bad.ani", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'C', 'O', 'N'});
    EXPECT_EQ(LoadCursorFromFileA(bad.c_str()), 0);
    EXPECT_EQ(LoadCursorFromFileA((root + "/missing.ani").c_str()), 0);
    EXPECT_EQ(LoadCursorFromFileA(nullptr), 0);
}

TEST_F(WinCursorTest, HandleZeroHidesAndALoadedHandleShowsAgain) {
    int h = LoadCursorFromFileA(Write("a.ani", MakeAni(AniSpec())).c_str());
    ASSERT_NE(h, 0);
    // The result is the handle selected before, and -1 when nothing has been selected since the
    // reset.
    EXPECT_EQ(SetWinCursor(h), -1);
    EXPECT_TRUE(plat::fake::CursorShown());
    EXPECT_FALSE(plat::fake::CurrentNamedCursor().empty());
    EXPECT_EQ(SetWinCursor(0), h);
    EXPECT_FALSE(plat::fake::CursorShown());
    EXPECT_EQ(SetWinCursor(h), 0);
    EXPECT_TRUE(plat::fake::CursorShown());
    // An unknown handle shows the arrow, and the animation stops.
    EXPECT_EQ(SetWinCursor(999), h);
    EXPECT_TRUE(plat::fake::CurrentNamedCursor().empty());
    // Three times the 10 ticks a step of this cursor lasts, so an animation still running would
    // set a named cursor here.
    AdvanceTicks(30);
    CursorTimerProc();
    EXPECT_TRUE(plat::fake::CurrentNamedCursor().empty());
}

TEST_F(WinCursorTest, TheTimerAnimatesWhileEventsAreTaken) {
    AniSpec s;
    s.rate = 2;
    int h = LoadCursorFromFileA(Write("t.ani", MakeAni(s)).c_str());
    ASSERT_NE(h, 0);
    SetWinCursor(h);
    // Selecting the cursor has already set it, so the test counts from here.
    int sets = plat::fake::NamedCursorSets();
    plat::Event e;
    AdvanceTicks(2);
    // No event is queued; asking for one is enough to run the cursor timer.
    plat::ReceiveNextEvent(e);
    EXPECT_EQ(plat::fake::NamedCursorSets(), sets + 1);
    plat::ReceiveNextEvent(e);  // the next 1/60 s has not passed
    EXPECT_EQ(plat::fake::NamedCursorSets(), sets + 1);
}

TEST_F(WinCursorTest, SwitchingHandsTheScreenToTheArrowAndBack) {
    AniSpec s;
    s.rate = 1;
    int h = LoadCursorFromFileA(Write("s.ani", MakeAni(s)).c_str());
    SetWinCursor(h);
    SwitchToMacCursor();
    EXPECT_TRUE(plat::fake::CurrentNamedCursor().empty());
    EXPECT_EQ(plat::fake::CursorShape(), plat::kArrowCursor);
    // While the arrow is up, selections and ticks change nothing.
    EXPECT_EQ(SetWinCursor(0), 0);
    EXPECT_TRUE(plat::fake::CursorShown());
    AdvanceTicks(5);
    CursorTimerProc();
    EXPECT_TRUE(plat::fake::CurrentNamedCursor().empty());
    // The selection from before the switch comes back: the 0 passed meanwhile did not replace it,
    // as the next result, h, confirms.
    SwitchToWinCursor();
    EXPECT_FALSE(plat::fake::CurrentNamedCursor().empty());
    EXPECT_EQ(SetWinCursor(h), h);  // the same handle: nothing happens
}

TEST_F(WinCursorTest, CursorsLoadedLaterLeaveTheCurrentOneWorking) {
    AniSpec s;
    s.rate = 1;
    int first = LoadCursorFromFileA(Write("c0.ani", MakeAni(s)).c_str());
    SetWinCursor(first);
    // Makes the store of cursors grow while the first one is on the screen. Whatever refers to the
    // current cursor must survive that growth.
    for (int i = 1; i < 20; ++i)
        ASSERT_NE(LoadCursorFromFileA(Write("c" + std::to_string(i) + ".ani", MakeAni(s)).c_str()), 0);
    int sets = plat::fake::NamedCursorSets();
    AdvanceTicks(1);
    CursorTimerProc();
    EXPECT_EQ(plat::fake::NamedCursorSets(), sets + 1);
    // The first file was loaded first, so registrations 0 to 2 are its frames, and after one tick
    // at rate 1 its second frame is due.
    EXPECT_EQ(plat::fake::CurrentNamedCursor(), plat::fake::CursorRegistrations()[1].name);
}

}  // namespace
