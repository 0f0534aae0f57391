// Display modes, the pixel-format fallback and the context's swaps.
#include <vector>

#include <ostream>

#include "host_fixture.h"

using hosttest::HostTest;

namespace {

// Gives the tests below an initialised display on a 1280x960 fake desktop, with both windows made
// but hidden. The three 800x600 modes differ in depth or rate, so a request of that size has to be
// settled by those two.
class DisplayTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        plat::fake::SetDisplayModes({{640, 480, 32, 60},
                                     {800, 600, 16, 60},
                                     {800, 600, 32, 60},
                                     {800, 600, 32, 75},
                                     {1024, 768, 32, 60},
                                     {1280, 960, 32, 60}});
        plat::fake::SetCurrentMode({1280, 960, 32, 60});
        // Set-up before initialising must give an error and not a half-made display, so the order
        // of these three calls matters.
        ASSERT_EQ(MacDisplay::SetupDisplay(640, 480), plat::kParamErr);  // not initialised yet
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        ASSERT_EQ(MacDisplay::SetupDisplay(640, 480), 0);
    }
    // Both accessors go by creation order: the document window first, the plain full-screen one
    // second. After a second set-up in the same test these positions still name the first pair.
    const plat::fake::WindowState& Standard() { return plat::fake::Windows()[0]; }
    const plat::fake::WindowState& Full() { return plat::fake::Windows()[1]; }
};

TEST_F(DisplayTest, SetupMakesBothWindowsHiddenAndTitled) {
    ASSERT_EQ(plat::fake::Windows().size(), 2u);
    EXPECT_EQ(Standard().kind, plat::kDocumentWindow);
    EXPECT_EQ(Full().kind, plat::kSimpleWindow);
    EXPECT_FALSE(Standard().visible);
    EXPECT_FALSE(Full().visible);
    EXPECT_EQ(Standard().title, "Test Family");
    // Centred in the free area (24 pixels of panel at the top in the fake).
    EXPECT_EQ(Standard().bounds.left, (1280 - 640) / 2);
    // The panel's 24 pixels come off the height before centring and go back on as an offset: 24 +
    // (960 - 24 - 480) / 2 = 252. The left edge needs no such offset and is 320.
    EXPECT_EQ(Standard().bounds.top, 24 + (960 - 24 - 480) / 2);
}

// A request that falls back to the desktop's mode still counts as accepted; a refusal leaves the
// desktop's mode too, so the accepted flag is what tells the two apart.
struct ModeCase {
    const char* name;
    int width, height, depth, refresh;
    bool accepted;
    plat::DisplayMode chosen;  // the display's mode afterwards
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ModeChoiceTest : public DisplayTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChoiceTest, FullScreenTakesAModeOfTheRequestedSizeOrKeepsTheDesktops) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(MacDisplay::SetMode(true, c.width, c.height, c.depth, c.refresh), c.accepted);
    plat::DisplayMode now = plat::CurrentDisplayMode();
    EXPECT_EQ(now.width, c.chosen.width);
    EXPECT_EQ(now.height, c.chosen.height);
    EXPECT_EQ(now.depth, c.chosen.depth);
    EXPECT_EQ(now.refresh, c.chosen.refresh);
    // Capture, window mode and the full-screen window's visibility have to change together. A
    // fallback to the desktop's mode captures the display as well, while a refusal must leave none
    // of the three changed.
    EXPECT_EQ(plat::fake::Captured(), c.accepted);
    EXPECT_EQ(MacDisplay::InWindowMode(), !c.accepted);
    EXPECT_EQ(Full().visible, c.accepted);
    if (c.accepted) {
        int w = 0, h = 0;
        MacDisplay::GetCurrentDimensions(w, h);
        EXPECT_EQ(w, c.chosen.width);
        EXPECT_EQ(h, c.chosen.height);
        EXPECT_EQ(Full().bounds.left, 0);
        EXPECT_EQ(Full().bounds.top, 0);
    }
}

// Must match the current mode that the fixture sets, since it stands for both the fallback and the
// unchanged mode after a refusal.
const plat::DisplayMode kDesktop{1280, 960, 32, 60};

// A rate of 0 accepts any rate, and a rate not on offer, such as 85, is dropped in favour of size
// and depth. A depth of 24 lies 8 bits from both 16 and 32, and 32 is expected. Size has no such
// leeway: 1024x767 is one line short of a listed mode and still gets the desktop.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeChoiceTest,
    ::testing::Values(ModeCase{"Exact", 800, 600, 32, 75, true, {800, 600, 32, 75}},
                      ModeCase{"AnyRate", 800, 600, 32, 0, true, {800, 600, 32, 60}},
                      ModeCase{"ApproximateRateFallsBackToSizeAndDepth", 800, 600, 32, 85, true, {800, 600, 32, 60}},
                      ModeCase{"ClosestDepth", 800, 600, 24, 0, true, {800, 600, 32, 60}},
                      ModeCase{"ExactDepth16", 800, 600, 16, 60, true, {800, 600, 16, 60}},
                      // Without a mode of that size the desktop's mode and size stay.
                      ModeCase{"NoModeOfThatSize", 1280, 1024, 32, 60, true, kDesktop},
                      ModeCase{"NearSizeIsNotTaken", 1024, 767, 32, 0, true, kDesktop},
                      ModeCase{"ZeroSize", 0, 0, 32, 0, false, kDesktop},
                      ModeCase{"HugeSize", 20000, 600, 32, 0, false, kDesktop}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, WindowSizesOutsideTheRangeAreRefused) {
    // Tries the values just outside both ends, 0 and 16385, on the width and then on the height,
    // so a check missing on one side shows up.
    for (int size : {0, -1, 16385, 100000}) {
        EXPECT_FALSE(MacDisplay::SetMode(false, size, 480, 32, 0)) << size;
        EXPECT_FALSE(MacDisplay::SetMode(false, 640, size, 32, 0)) << size;
    }
    // One call covers both accepted ends: the smallest width, 1, with the largest height, 16384.
    EXPECT_TRUE(MacDisplay::SetMode(false, 1, 16384, 32, 0));
}

TEST_F(DisplayTest, SwitchingBetweenModes) {
    ASSERT_TRUE(MacDisplay::SetMode(false, 1024, 768, 32, 0));
    EXPECT_TRUE(Standard().visible);
    int w = 0, h = 0;
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);

    ASSERT_TRUE(MacDisplay::SetMode(true, 800, 600, 32, 0));
    // The count of captures, not just the captured state, is compared, because a repeated capture
    // would leave the state looking the same.
    EXPECT_EQ(plat::fake::CaptureCount(), 1);
    EXPECT_TRUE(Full().visible);
    EXPECT_FALSE(Standard().visible);
    // Full screen to full screen: no second capture.
    ASSERT_TRUE(MacDisplay::SetMode(true, 1024, 768, 32, 0));
    EXPECT_EQ(plat::fake::CaptureCount(), 1);
    EXPECT_EQ(plat::CurrentDisplayMode().width, 1024);
    // A refused mode in full screen keeps full screen and the capture.
    EXPECT_FALSE(MacDisplay::SetMode(true, 20000, 1200, 32, 0));
    EXPECT_FALSE(MacDisplay::InWindowMode());
    EXPECT_TRUE(plat::fake::Captured());

    // Going back to a window has to undo the whole switch: release the capture, restore the
    // desktop's mode and swap which window is visible.
    ASSERT_TRUE(MacDisplay::SetMode(false, 640, 480, 32, 0));
    EXPECT_FALSE(plat::fake::Captured());
    EXPECT_EQ(plat::CurrentDisplayMode().width, 1280);  // the desktop again
    EXPECT_TRUE(Standard().visible);
    EXPECT_FALSE(Full().visible);
}

// A full screen of a size the display has no mode for fills the desktop
// instead: the window takes the desktop's size at its corner, and the view
// is drawn into the middle of it at the desktop's resolution, its height
// the screen's, with the pointer mapped through the same rectangle.
TEST_F(DisplayTest, FullScreenWithoutThatModeFillsTheDesktopAndTheViewKeepsItsShape) {
    plat::fake::SetDisplayModes({{1920, 1080, 32, 60}});
    plat::fake::SetCurrentMode({1920, 1080, 32, 60});
    // The fixture has already initialised on the 1280x960 desktop, so the display is reset and set
    // up again to start from the new mode list and current mode.
    MacDisplay::ResetForTests();
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    ASSERT_EQ(MacDisplay::SetupDisplay(640, 480), 0);
    ASSERT_TRUE(MacDisplay::SetMode(true, 800, 600, 32, 60));
    int w = 0, h = 0;
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    // The set-up's two windows, then these two.
    const plat::fake::WindowState& full = plat::fake::Windows().back();
    EXPECT_EQ(full.kind, plat::kSimpleWindow);
    EXPECT_TRUE(full.visible);
    EXPECT_EQ(full.bounds.left, 0);
    EXPECT_EQ(full.bounds.top, 0);
    EXPECT_EQ(full.bounds.Width(), 1920);
    EXPECT_EQ(plat::CurrentDisplayMode().width, 1920);
    // How the view keeps its shape in it: the engine's Video.ViewKeepsItsShapeInAWindowOfAnotherShape.
}

// A list without the wanted size normally falls back to the desktop's mode. Here that is 0x0, so
// nothing is left to fall back on, yet set-up itself still succeeds and the display stays in a
// window.
TEST_F(DisplayTest, FullScreenIsRefusedWhenNeitherTheModeNorTheDesktopIsKnown) {
    plat::fake::SetDisplayModes({});
    plat::fake::SetCurrentMode({0, 0, 0, 0});
    MacDisplay::ResetForTests();
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    ASSERT_EQ(MacDisplay::SetupDisplay(640, 480), 0);
    EXPECT_FALSE(MacDisplay::SetMode(true, 800, 600, 32, 60));
    EXPECT_TRUE(MacDisplay::InWindowMode());
    EXPECT_FALSE(plat::fake::Captured());
}

TEST_F(DisplayTest, FullScreenNeedsAContextAndMovesTheDrawable) {
    bool aux = false;
    OpaqueContextRef* context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->drawable, MacDisplay::GetMainWindow());
    ASSERT_TRUE(MacDisplay::SetMode(true, 800, 600, 32, 0));
    EXPECT_TRUE(MacDisplay::IsFullscreen());
    // The main window is asked for again after the switch, so this fails if the context stays
    // attached to the window it was created for.
    EXPECT_EQ(context->drawable, MacDisplay::GetMainWindow());
    MacDisplay::ReleaseContext(context);
    // ReleaseContext clears the caller's own pointer, which makes a second release with the same
    // variable a release of null.
    EXPECT_EQ(context, nullptr);
    EXPECT_FALSE(MacDisplay::IsFullscreen());  // no context, no full screen
    MacDisplay::ReleaseDisplay();
    EXPECT_FALSE(plat::fake::Captured());
    // The fake keeps disposed windows in its list and marks them, so they can still be looked up
    // by position after the release.
    EXPECT_TRUE(plat::fake::Windows()[0].disposed);
    EXPECT_TRUE(plat::fake::Windows()[1].disposed);
}

// Gives the braced list a vector type to compare with. The call's parentheses also keep its commas
// from being read by the preprocessor as extra macro arguments.
std::vector<int> Attributes(std::initializer_list<int> list) { return std::vector<int>(list); }

TEST_F(DisplayTest, FirstPixelFormatRequestWithTheEngineArguments) {
    bool aux = false;
    OpaqueContextRef* context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    ASSERT_NE(context, nullptr);
    const auto& requests = plat::fake::FormatRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].onDevice);
    // Flags stand alone, sizes are followed by their value, and kGLNone ends the list. A requested
    // depth of 0 without stencil becomes 32 bits.
    EXPECT_EQ(requests[0].attributes,
              Attributes({plat::kGLRGBA, plat::kGLDoubleBuffer, plat::kGLNoRecovery, plat::kGLAccelerated,
                          plat::kGLDepthSize, 32, plat::kGLAuxBuffers, 2, plat::kGLAuxDepthStencil, plat::kGLNone}));
    EXPECT_TRUE(aux);
    EXPECT_EQ(plat::fake::LastSwapInterval(), 1);
    // Log lines are written for fallback steps, so a first request that succeeds leaves the log
    // empty.
    EXPECT_TRUE(MacDebug::RecentMessages().empty());
    MacDisplay::ReleaseContext(context);
}

// The refusals field is how many requests in a row the fake turns down. With 3, the first request
// and two fallbacks fail and the fourth succeeds, leaving three log lines.
struct FallbackCase {
    const char* name;
    int depth;
    bool stencil;
    int samples;
    int refusals;
    std::vector<std::string> log;
    std::vector<int> lastRequest;  // attributes of the request that succeeded (or the last tried)
    bool lastOnDevice;
    bool created;
    bool aux;
};
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class FallbackTest : public DisplayTest, public ::testing::WithParamInterface<FallbackCase> {};

// Checks the final request, the log and the aux result together, so a step that is logged but not
// applied to the attributes fails too.
TEST_P(FallbackTest, DegradesStepByStepWithItsLogLines) {
    const FallbackCase& c = GetParam();
    plat::fake::RefusePixelFormats(c.refusals);
    bool aux = false;
    OpaqueContextRef* context = MacDisplay::CreateScreenContext(c.depth, c.stencil, c.samples, 0, 0, aux);
    EXPECT_EQ(context != nullptr, c.created);
    EXPECT_EQ(MacDebug::RecentMessages(), c.log);
    const auto& requests = plat::fake::FormatRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().attributes, c.lastRequest);
    EXPECT_EQ(requests.back().onDevice, c.lastOnDevice);
    EXPECT_EQ(aux, c.aux);
    EXPECT_EQ(plat::fake::ContextsAlive(), c.created ? 1 : 0);
    // Also runs when no context was made, as in NothingWorks, so releasing null has to be
    // harmless.
    MacDisplay::ReleaseContext(context);
    EXPECT_EQ(plat::fake::ContextsAlive(), 0);
}

// Short names let the rows below read as attribute lists in the order they are requested.
const int RGBA = plat::kGLRGBA, DB = plat::kGLDoubleBuffer, NR = plat::kGLNoRecovery, ACC = plat::kGLAccelerated,
          DEPTH = plat::kGLDepthSize, STENCIL = plat::kGLStencilSize, AUX = plat::kGLAuxBuffers,
          AUXDS = plat::kGLAuxDepthStencil, SB = plat::kGLSampleBuffers, SAMPLES = plat::kGLSamples,
          ALL = plat::kGLAllRenderers, END = plat::kGLNone;

// Steps add up: the 16-bit depth stays while aux buffers and then acceleration are dropped, until
// the last step asks for just RGBA, double buffer and all renderers. NothingWorks needs five
// refusals, the first request plus four steps, and logs the same four lines as AllRenderers
// because the final failure adds none.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, FallbackTest,
    ::testing::Values(
        FallbackCase{"DepthDowngrade", 0, false, 0, 1, {"Display: downgrade z-buffer"},
                     {RGBA, DB, NR, ACC, DEPTH, 16, AUX, 2, AUXDS, END}, true, true, true},
        FallbackCase{"AuxBuffersOff", 0, false, 0, 2, {"Display: downgrade z-buffer", "Display: disable aux-buffer"},
                     {RGBA, DB, NR, ACC, DEPTH, 16, END}, true, true, false},
        FallbackCase{"NoDevice", 0, false, 0, 3,
                     {"Display: downgrade z-buffer", "Display: disable aux-buffer", "Display: no device"},
                     {RGBA, DB, NR, DEPTH, 16, END}, false, true, false},
        FallbackCase{"AllRenderers", 0, false, 0, 4,
                     {"Display: downgrade z-buffer", "Display: disable aux-buffer", "Display: no device",
                      "Display: all renderers"},
                     {RGBA, DB, ALL, END}, false, true, false},
        FallbackCase{"NothingWorks", 0, false, 0, 5,
                     {"Display: downgrade z-buffer", "Display: disable aux-buffer", "Display: no device",
                      "Display: all renderers"},
                     {RGBA, DB, ALL, END}, false, false, false},
        // Stencil with depth 0: depth 24, stencil 8, and no depth downgrade.
        FallbackCase{"StencilSkipsTheDepthStep", 0, true, 0, 1, {"Display: disable aux-buffer"},
                     {RGBA, DB, NR, ACC, DEPTH, 24, STENCIL, 8, END}, true, true, false},
        FallbackCase{"MultisampleFirstTry", 24, false, 4, 0, {},
                     {RGBA, DB, NR, ACC, DEPTH, 24, AUX, 2, AUXDS, SB, 1, SAMPLES, 4, END}, true, true, true},
        FallbackCase{"MultisampleTurnedOff", 24, false, 4, 1, {"Display: turn off fsaa"},
                     {RGBA, DB, NR, ACC, DEPTH, 24, AUX, 2, AUXDS, END}, true, true, true}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, ContextCreationFailureFreesEverything) {
    // The pixel format is granted here and the failure comes one stage later, so the result must
    // be null with no context left alive.
    plat::fake::FailContextCreation(true);
    bool aux = false;
    EXPECT_EQ(MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux), nullptr);
    EXPECT_EQ(plat::fake::ContextsAlive(), 0);
}

TEST_F(DisplayTest, SwapIntervalAndTheParitySwapOnRelease) {
    bool aux = false;
    // The value with just the top bit set turns waiting off and gives a swap interval of 0,
    // whereas a plain 0 gives the default of 1. The cast is needed because 0x80000000 does not fit
    // a positive int.
    OpaqueContextRef* context = MacDisplay::CreateScreenContext(0, false, 0, 0, static_cast<int>(0x80000000u), aux);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(plat::fake::LastSwapInterval(), 0);
    MacDisplay::SwapContext(context);
    MacDisplay::SwapContext(context);
    MacDisplay::SwapContext(context);
    EXPECT_EQ(plat::fake::SwapCount(), 3);
    // Three swaps are odd, so the release adds a fourth.
    MacDisplay::ReleaseContext(context);
    EXPECT_EQ(plat::fake::SwapCount(), 4);  // an even number in the end

    context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    MacDisplay::SwapContext(context);
    MacDisplay::SwapContext(context);
    MacDisplay::ReleaseContext(context);
    // The fake's count runs on from the first context: 4 plus two swaps is 6. Two is already even,
    // so this release adds none.
    EXPECT_EQ(plat::fake::SwapCount(), 6);
    // Nothing happens on a null context.
    MacDisplay::SwapContext(nullptr);
    MacDisplay::SetSwapInterval(nullptr, 1);
    // The pointer is already null from the release above, so the swap count must stay at 6.
    MacDisplay::ReleaseContext(context);
    EXPECT_EQ(plat::fake::SwapCount(), 6);
}

// With both windows disposed the size comes from the current display mode; w and h start at 0 to
// show that they are really written.
TEST_F(DisplayTest, GetCurrentDimensionsWithoutAWindowIsTheDisplay) {
    MacDisplay::ReleaseDisplay();
    int w = 0, h = 0;
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
}

}  // namespace
