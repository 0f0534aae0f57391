// Start-up: the control factory and the display settings read at start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "engine/gui/Control.h"
#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/files/Filesys.h"
#include "host/MacFolders.h"
#include "support/data_copy.h"
#include "engine/Video.h"
#include "game/controls/control_kinds.h"
#include "game/main.h"
#include "platform/fake/fake_platform.h"
#include "support/frame_driver.h"

namespace {

// Row order matters: entry i must be the tag of row i in kControlKinds, so a kind added there
// needs the same place here, and the size 29 and the loop bound have to follow.
const char* const kTags[29] = {
    "static",    "button",      "edit",       "text",       "slider",     "scroll",  "check", "link",
    "key",       "fps",         "timer",      "list",       "group",      "clone",   "radiobut",
    "sound_trigger", "power_meter", "gui_letter", "picture", "animation", "trophy", "multielems",
    "newspin",   "statusbar",   "ai",         "newpanel",   "fade",       "bkwheel", "msg",
};

TEST(NewControl, TableHoldsThe29TagsInOrder) {
    for (int i = 0; i < 29; ++i) EXPECT_STREQ(kTags[i], kControlKinds[i].tag) << "row " << i + 1;
}

TEST(NewControl, EveryBuiltKindIsCreatedByItsExactTag) {
    for (const ControlKind& kind : kControlKinds) {
        SCOPED_TRACE(kind.tag);
        // The caller owns the control. For a kind with no create function the result is null, and
        // deleting null does nothing, so the delete below needs no branch.
        control* c = NewControl(kind.tag);
        // A kind whose class is not built yet creates nothing.
        EXPECT_EQ(kind.create != nullptr, c != nullptr);
        delete c;
        // The tag is compared whole and case-sensitively.
        std::string tag = kind.tag;
        std::string upper = tag;
        // This arithmetic needs a lowercase first letter, which each tag has: 's' - 'a' + 'A'
        // gives 'S', so "static" becomes "Static".
        upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
        // For "static" the near misses are "Static", "statics", "stati", " static" and "static ".
        // The check holds only while no near miss of one tag is itself a tag in the table.
        for (const std::string& near : {upper, tag + "s", tag.substr(0, tag.size() - 1), " " + tag, tag + " "})
            EXPECT_EQ(nullptr, NewControl(near.c_str())) << "<" << near << ">";
    }
}

TEST(NewControl, UnknownAndNullNamesCreateNothing) {
    // "stat" begins both "static" and "statusbar", so a lookup that accepted a prefix would be
    // caught here.
    for (const char* name : {"Static", "statics", "", "dropdown", "codeentry", "STATIC", "stat"})
        EXPECT_EQ(nullptr, NewControl(name)) << name;
    EXPECT_EQ(nullptr, NewControl(nullptr));
}

// ---------------------------------------------------------------------------
// Display settings at start-up

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The values are indexes into the ten-float settings array, the same slots the tests below read
// directly as s[2] to s[7].
enum Field { kFullscreen = 2, kWidth = 3, kHeight = 4, kDepth = 5, kRefresh = 6, kVSync = 7 };

// Starts from the defaults and replaces a single slot, so a difference in the result comes from
// that value alone.
StartupDisplay ReadWith(Field field, float value) {
    float s[10];
    DefaultSettings(s);
    s[field] = value;
    return ReadStartupDisplay(s);
}

// The expected values are computed from DefaultSettings rather than written out, so changed
// defaults do not break the test.
TEST(ReadStartupDisplay, DefaultsGiveTheDefaultMode) {
    float s[10];
    DefaultSettings(s);
    StartupDisplay d = ReadStartupDisplay(s);
    EXPECT_EQ(s[2] != 0, d.fullscreen);
    EXPECT_EQ(static_cast<unsigned>(s[3]), d.width);
    EXPECT_EQ(static_cast<unsigned>(s[4]), d.height);
    EXPECT_EQ(static_cast<int>(s[5]), d.depth);
    EXPECT_EQ(static_cast<int>(s[6]), d.refresh);
    EXPECT_EQ(s[7] != 0, d.vsync);
    // The comparisons above would also hold for a size of zero, so a usable default size is
    // asserted separately.
    EXPECT_GT(d.width, 0u);
    EXPECT_GT(d.height, 0u);
}

TEST(ReadStartupDisplay, PixelSizesAreCutNegativeIsZeroNaNAndHugeAreDefaults) {
    float defaults[10];
    DefaultSettings(defaults);
    const unsigned dw = static_cast<unsigned>(defaults[3]), dh = static_cast<unsigned>(defaults[4]);
    // The sign decides before the magnitude: minus infinity gives 0 while plus infinity gives the
    // default. 4.0e9 would still fit a 32-bit unsigned, yet it gets the default too, so the
    // accepted range ends below what the type can hold.
    struct Case {
        float value;
        unsigned width, height;
    } cases[] = {
        {1024.7f, 1024, 1024}, {-5, 0, 0},        {800, 800, 800},   {0, 0, 0},         {-0.5f, 0, 0},
        {kNaN, dw, dh},        {kInf, dw, dh},    {-kInf, 0, 0},     {1e12f, dw, dh},   {4.0e9f, dw, dh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.width, ReadWith(kWidth, c.value).width);
        EXPECT_EQ(c.height, ReadWith(kHeight, c.value).height);
    }
    // With both slots changed at once, each is converted by itself: 1024.7 becomes 1024 while -5
    // becomes 0, and neither pulls the other to its default.
    float s[10];
    DefaultSettings(s);
    s[3] = 1024.7f;
    s[4] = -5;
    StartupDisplay d = ReadStartupDisplay(s);
    EXPECT_EQ(1024u, d.width);
    EXPECT_EQ(0u, d.height);
}

TEST(ReadStartupDisplay, FullScreenDepthAndRefresh) {
    float defaults[10];
    DefaultSettings(defaults);
    const bool dfull = defaults[2] != 0;
    const int ddepth = static_cast<int>(defaults[5]), drefresh = static_cast<int>(defaults[6]);
    // Only values that come down to 0 or 1 are taken as an answer: 0.7 counts as off, while 2, -1,
    // NaN and infinity fall back to the default.
    struct Flag {
        float value;
        bool fullscreen;
    } flags[] = {{0, false}, {1, true}, {0.7f, false}, {kNaN, dfull}, {2, dfull}, {-1, dfull}, {kInf, dfull}};
    for (const Flag& f : flags) EXPECT_EQ(f.fullscreen, ReadWith(kFullscreen, f.value).fullscreen) << f.value;

    // Unlike the pixel sizes, a negative depth or refresh gives the default and not 0. Zero itself
    // is kept, and 32.9 is cut to 32.
    struct Number {
        float value;
        int depth, refresh;
    } numbers[] = {
        {16, 16, 16}, {32.9f, 32, 32}, {0, 0, 0}, {kNaN, ddepth, drefresh}, {-3, ddepth, drefresh},
        {kInf, ddepth, drefresh}, {1e10f, ddepth, drefresh},
    };
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.value);
        EXPECT_EQ(n.depth, ReadWith(kDepth, n.value).depth);
        EXPECT_EQ(n.refresh, ReadWith(kRefresh, n.value).refresh);
    }
    EXPECT_EQ(75, ReadWith(kRefresh, 75.5f).refresh);
}

// The rule is a plain comparison with zero: -0.0 equals 0 and is off, while NaN differs from every
// number and is on. Full screen treats NaN and 0.5-like fractions differently.
TEST(ReadStartupDisplay, VerticalSyncIsOnForEveryNonZeroValue) {
    struct Case {
        float value;
        bool on;
    } cases[] = {{0, false}, {-0.0f, false}, {1, true}, {0.5f, true}, {-2, true}, {kNaN, true}, {kInf, true}};
    for (const Case& c : cases) EXPECT_EQ(c.on, ReadWith(kVSync, c.value).vsync) << c.value;
}

// Sizes from damaged or hand-made settings come back within what the screen
// can show and what the screens are laid out for.
TEST(FitStartupSize, KeepsTheWindowBetweenTheMinimumAndTheScreen) {
    // The screen limit applies first and the minimum last: 1280x1024 on a 320x200 screen ends at
    // 640x480. Each side is fitted alone, so 1024x300 becomes 1024x480. A screen of 0x0 sets no
    // upper limit, which leaves 16384x16384 as it is.
    struct Case {
        unsigned width, height;
        int screenW, screenH;
        unsigned fitW, fitH;
        bool changed;
    } cases[] = {
        {800, 600, 1920, 1080, 800, 600, false},     {1, 1, 1920, 1080, 640, 480, true},
        {0, 0, 1920, 1080, 640, 480, true},          {16384, 16384, 1920, 1080, 1920, 1080, true},
        {1024, 300, 1920, 1080, 1024, 480, true},    {640, 480, 0, 0, 640, 480, false},
        {16384, 16384, 0, 0, 16384, 16384, false},   {1280, 1024, 800, 600, 800, 600, true},
        {1280, 1024, 320, 200, 640, 480, true},  // a tiny screen still gets the minimum
    };
    for (const Case& c : cases) {
        StartupDisplay d{false, c.width, c.height, 32, 0, true};
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " + std::to_string(c.screenW));
        // The call changes d in place and returns whether it did, so it has to come before the two
        // size checks.
        EXPECT_EQ(FitStartupSize(d, c.screenW, c.screenH), c.changed);
        EXPECT_EQ(d.width, c.fitW);
        EXPECT_EQ(d.height, c.fitH);
    }
}

// The width is compared with a tolerance because 8/3 has no exact binary form; 2 and 100 have one.
// The extent is 4:3, as 8/3 divided by 2 is 4/3.
TEST(WindowVirtualSize, IsTheViewExtent) {
    EXPECT_FLOAT_EQ(8.0f / 3.0f, WindowVirtualSize.x);
    EXPECT_EQ(2.0f, WindowVirtualSize.y);
    EXPECT_EQ(100.0f, WindowVirtualSize.z);
}

// ---------------------------------------------------------------------------
// WinMain

// A home of its own, so the save folder is never the user's.
class TempHome {
public:
    TempHome() {
        char pattern[] = "/tmp/zantrio-home-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
        // Both old values must be stored before the environment is changed below, or the
        // destructor would put back the temporary ones.
        Keep("HOME", oldHome_, hadHome_);
        Keep("XDG_DATA_HOME", oldData_, hadData_);
        setenv("HOME", path_.c_str(), 1);
        // By the XDG convention this variable takes precedence over the data folder below HOME, so
        // a value left set could lead away from the temporary home.
        unsetenv("XDG_DATA_HOME");
    }
    ~TempHome() {
        Restore("HOME", oldHome_, hadHome_);
        Restore("XDG_DATA_HOME", oldData_, hadData_);
        // With an error code remove_all reports a failed removal through it instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

private:
    // The flag tells an unset variable from one set to an empty string, since both are stored as
    // "". The text is copied because a later setenv may invalidate the pointer from getenv.
    static void Keep(const char* name, std::string& value, bool& had) {
        const char* v = getenv(name);
        had = v != nullptr;
        value = v ? v : "";
    }
    static void Restore(const char* name, const std::string& value, bool had) {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }
    std::string path_, oldHome_, oldData_;
    bool hadHome_ = false, hadData_ = false;
};

TEST(WinMain, ModuleFailureShowsItsTextInAnErrorBoxAndReturnsNonZero) {
    TempHome home;
    test::FrameDriver driver;  // the host's windows, as the host sets them up
    // Video is released after the driver has set up the windows, so that WinMain has to create the
    // context itself and meets the forced failure.
    VIDEO.Release();
    plat::fake::FailContextCreation(true);
    // Alerts are counted from here, so boxes recorded earlier do not matter and exactly one new
    // box is required.
    const size_t alerts = plat::fake::Alerts().size();
    EXPECT_NE(0, WinMain(nullptr, nullptr, nullptr, 0));
    // The switch belongs to the fake platform and outlives this test, so it is turned off before
    // the first ASSERT that could leave early.
    plat::fake::FailContextCreation(false);
    ASSERT_EQ(alerts + 1, plat::fake::Alerts().size());
    const plat::fake::AlertRecord& box = plat::fake::Alerts().back();
    EXPECT_EQ("Error", box.text);
    EXPECT_NE("", box.detail);
    EXPECT_EQ(std::string(VIDEO.error), box.detail);
    EXPECT_EQ(nullptr, VIDEO.context);
    // There is a window to show the box in.
    EXPECT_GT(WindowWidth, 0u);
    EXPECT_GT(WindowHeight, 0u);
}

// Records, for every texture given back, whether a GL context still lived:
// the resources must go before the video window.
// It also asks the host to quit once a few frames have been drawn, so the
// start screen has loaded its looks.
class ContextWatch : public draw::NullBackend {
public:
    void DeleteTexture(uint32_t name) override {
        // Name 0 is skipped because GL does not treat it as a texture. The state is recorded
        // before the base class handles the deletion.
        if (name) withContext.push_back(plat::fake::ContextsAlive() > 0);
        draw::NullBackend::DeleteTexture(name);
    }
    void Clear() override {
        draw::NullBackend::Clear();
        // Each Clear counts as a frame. The test for exactly 3 queues the quit request once,
        // however many frames still follow.
        if (++frames == 3) plat::fake::QueueQuitRequest();
    }
    std::vector<bool> withContext;
    int frames = 0;
};

// WinMain's steps in their order, seen from outside: what a failing module
// leaves behind (no save at quit, every module released, the window's context
// gone), and a whole run that quits at once (the 1/35 s cap set before the
// first frame, the files saved, the textures given back while the context
// lived, the archive closed).
TEST(WinMain, StepsRunInTheirOrder) {
    enum Failure { kNone, kVideo, kFileTable };
    struct Case {
        const char* what;
        Failure failure;
        int result;
        bool saved;
    } cases[] = {
        {"the video window fails", kVideo, 1, false},
        {"the file table is missing", kFileTable, 1, false},
        {"a whole run quits after three frames", kNone, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new home for each case keeps the saves of one run from being found by the next. It is
        // declared outside the inner block, so it outlives the driver and the backend.
        TempHome home;
        const std::string folder = std::string(getenv("HOME")) + "/data";
        std::filesystem::create_directories(folder);
        // The missing file table is produced simply by leaving the data folder empty.
        if (c.failure != kFileTable) ASSERT_TRUE(test::CopyBuiltData(folder));
        char old[4096];
        ASSERT_NE(getcwd(old, sizeof(old)), nullptr);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        {
            test::FrameDriver driver;
            VIDEO.Release();
            // Zero serves as a marker: it is still there afterwards if WinMain stopped before
            // setting the frame cap, and has become 1/35 if it got that far.
            VIDEO.referenceFrameTime = 0;
            ContextWatch watch;
            // Declared after watch, so it is destroyed first and the backend object outlives its
            // use.
            draw::ScopedBackend use(&watch);
            if (c.failure == kVideo) plat::fake::FailContextCreation(true);
            // The failing cases get a quit request in advance, so a WinMain that went on
            // regardless would find one waiting instead of running on. The whole run gets its
            // request from ContextWatch.
            if (c.failure != kNone) plat::fake::QueueQuitRequest();
            EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), c.result);
            plat::fake::FailContextCreation(false);
            EXPECT_EQ(plat::fake::ContextsAlive(), 0);
            EXPECT_EQ(VIDEO.context, nullptr);
            EXPECT_EQ(FILESYS.FileCount(), 0u);  // the file table was let go
            char support[1024];
            bool haveFolder = MacFolders::GetApplicationSupportFolderPath(support, sizeof(support)) == 0;
            ASSERT_TRUE(haveFolder);
            EXPECT_EQ(std::filesystem::exists(std::string(support) + "/Zantrio.gam"), c.saved);
            EXPECT_EQ(std::filesystem::exists(std::string(support) + "/Zantrio.set"), c.saved);
            if (c.failure == kNone) {
                EXPECT_FLOAT_EQ(VIDEO.referenceFrameTime, 1.0f / 35);
                // Without this check the loop below would pass even if no texture had been given
                // back.
                ASSERT_FALSE(watch.withContext.empty());
                for (bool alive : watch.withContext) EXPECT_TRUE(alive);
                // Closing the archive marked its end record.
                FILE* dat = fopen("Zantrio.dat", "rb");
                ASSERT_NE(dat, nullptr);
                char tail[4] = {};
                // The mark is expected in the first four of the file's last 22 bytes.
                fseek(dat, -22, SEEK_END);
                EXPECT_EQ(fread(tail, 1, 4, dat), 4u);
                fclose(dat);
                // tail has no room for a terminating zero, so the length is given explicitly.
                EXPECT_EQ(std::string(tail, 4), "QX.R");
            } else {
                EXPECT_FLOAT_EQ(VIDEO.referenceFrameTime, 0);  // never reached the frame loop
            }
        }
        // The process must leave the folder before home is destroyed at the end of this round,
        // because that deletes the folder and the next getcwd would fail.
        ASSERT_EQ(chdir(old), 0);
    }
}

}  // namespace
