// Start-up checks, the command line, the stack limit and the quit paths of
// the host application object.
#include <sys/resource.h>

#include <vector>

#include <ostream>

#include "host_fixture.h"
#include "platform/events.h"

using hosttest::HostTest;

namespace {

// One row of the table: what the fake platform reports and which alert must follow. The rows fill
// the fields by position, so a change of order here must be made in the table as well.
struct CheckCase {
    const char* name;
    uint32_t version;
    plat::Status movies;
    uint16_t volumeFlags;
    plat::Status volumeStatus;
    bool dataFolder;
    const char* alert;  // null: the start passes
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CheckCase. It
// makes a failure show the name of the case instead of raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// HostTest already brings the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class StartupCheckTest : public HostTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(StartupCheckTest, ShowsTheFirstFailingCheckAsAStopAlert) {
    const CheckCase& c = GetParam();
    if (c.dataFolder) MakeDataFolder(app + "/Data");
    plat::fake::SetSystemVersion(c.version);
    plat::fake::FailMovieServices(c.movies);
    plat::fake::SetVolumeFlags(c.volumeFlags, c.volumeStatus);

    // The capture ends before the first check, so the early return below cannot leave it running.
    testing::internal::CaptureStderr();
    bool passed = GetMacGameEngine()->Initialize();
    std::string err = testing::internal::GetCapturedStderr();

    const auto& alerts = plat::fake::Alerts();
    if (!c.alert) {
        EXPECT_TRUE(passed);
        EXPECT_TRUE(alerts.empty());
        return;
    }
    EXPECT_FALSE(passed);
    // Exactly one alert: a later check that also fails must stay silent. The assertion also guards
    // the indexing below.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, plat::kStopAlert);
    EXPECT_EQ(alerts[0].buttons, plat::kAlertOK);
    EXPECT_EQ(alerts[0].text, c.alert);
    // Every start-up alert also reaches stderr.
    EXPECT_NE(err.find(c.alert), std::string::npos) << err;
    EXPECT_NE(GetMacGameEngine()->mExitStatus, 0);
}

// 0x1039 and 0x1038 lie on either side of the lowest accepted version, and a failed query counts
// as version 0. Either lock bit stops the start, but the flags are ignored when the volume query
// itself fails. The names become part of the test names, so they must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Checks, StartupCheckTest,
    ::testing::Values(
        CheckCase{"AllPass", 0x1049, 0, 0, 0, true, nullptr},
        CheckCase{"OldestAccepted", 0x1039, 0, 0, 0, true, nullptr},
        CheckCase{"SystemTooOld", 0x1038, 0, 0, 0, true, "Test Game needs a newer system."},
        CheckCase{"VersionQueryFailed", 0, 0, 0, 0, true, "Test Game needs a newer system."},
        CheckCase{"NoMovieServices", 0x1049, -2093, 0, 0, true, "No movies."},
        CheckCase{"HardwareLockedVolume", 0x1049, 0, 0x0080, 0, true, "Test Game cannot run from a locked volume."},
        CheckCase{"SoftwareLockedVolume", 0x1049, 0, 0x8000, 0, true, "Test Game cannot run from a locked volume."},
        CheckCase{"UnreadableVolumePasses", 0x1049, 0, 0x8000, -43, true, nullptr},
        CheckCase{"NoDataFolder", 0x1049, 0, 0, 0, false, "Test Game misses \"Data\" (TG)."},
        // Several failures: the checks run in their order, the first wins.
        CheckCase{"VersionBeforeMovies", 0x1020, -1, 0x8000, 0, false, "Test Game needs a newer system."},
        CheckCase{"MoviesBeforeVolume", 0x1049, -1, 0x8000, 0, false, "No movies."},
        CheckCase{"VolumeBeforeData", 0x1049, 0, 0x0080, 0, false, "Test Game cannot run from a locked volume."}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

class StartupTest : public HostTest {};

// The fixture gets no data folder here, so the last of the start-up checks fails. Run must then
// come back by itself with the exit status set.
TEST_F(StartupTest, FailedCheckEndsTheRunWithoutAWindowAndExitsNonZero) {
    char arg0[] = "zantrio";
    char* argv[] = {arg0, nullptr};
    testing::internal::CaptureStderr();
    GetMacGameEngine()->Run(1, argv);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(plat::fake::Windows().empty());
    EXPECT_EQ(GetMacGameEngine()->mExitStatus, 1);
    EXPECT_NE(err.find("misses \"Data\""), std::string::npos);
}

TEST_F(StartupTest, PassedChecksFindTheKeyboardControlElements) {
    MakeDataFolder(app + "/Data");
    CCustomGameEngine* engine = static_cast<CCustomGameEngine*>(GetMacGameEngine());
    ASSERT_TRUE(engine->Initialize());
    // The assertions stop the test before the null pointers would be used below. 0xE0 and 0xE4 are
    // the USB HID usages of the left and right Control keys.
    ASSERT_NE(engine->mKeyboardDevice, nullptr);
    ASSERT_NE(engine->mLeftControlElement, nullptr);
    ASSERT_NE(engine->mRightControlElement, nullptr);
    EXPECT_EQ(engine->mLeftControlElement->usage, 0xE0u);
    EXPECT_EQ(engine->mRightControlElement->usage, 0xE4u);
}

TEST_F(StartupTest, NoKeyboardStillStarts) {
    MakeDataFolder(app + "/Data");
    plat::fake::SetKeyboardPresent(false);
    CCustomGameEngine* engine = static_cast<CCustomGameEngine*>(GetMacGameEngine());
    ASSERT_TRUE(engine->Initialize());
    EXPECT_EQ(engine->mKeyboardDevice, nullptr);
    // Without a device there are no elements to query, so no modifier counts as pressed.
    EXPECT_EQ(engine->CheckModifiers(true), 0);
}

TEST_F(StartupTest, CommandLineIsEveryArgumentFollowedByABlank) {
    char a0[] = "/opt/zantrio", a1[] = "-window", a2[] = "x y";
    char* argv[] = {a0, a1, a2, nullptr};
    // The count sets the end, not the null pointer: with 1 only the program path is taken.
    // Arguments are not quoted, so "x y" can no longer be told from two arguments.
    EXPECT_EQ(CCustomGameEngine::BuildCommandLine(1, argv), "/opt/zantrio ");
    EXPECT_EQ(CCustomGameEngine::BuildCommandLine(3, argv), "/opt/zantrio -window x y ");
}

// Three times the soft limit, but no more than the hard one: 8 MiB becomes 24 MiB, or 16 MiB under
// a hard limit of 16. When the product would overflow, the hard limit is used, or one less than
// infinity if that is unlimited, so that a finite limit does not turn into an unlimited one.
TEST(StackLimitTest, TriplesWithinTheHardLimitWithoutWrapping) {
    const rlim_t inf = RLIM_INFINITY;
    struct Case {
        rlim_t soft, hard, expected;
    } cases[] = {
        {8u << 20, inf, 24u << 20},
        {8u << 20, 16u << 20, 16u << 20},
        {8u << 20, 8u << 20, 8u << 20},
        {inf, inf, inf},                      // unlimited stays unlimited
        {inf / 2, inf, inf - 1},              // three times would wrap
        {(inf / 3) + 1, (inf / 3) + 5, (inf / 3) + 5},
    };
    for (const Case& c : cases) EXPECT_EQ(TripledStackLimit(c.soft, c.hard), c.expected) << c.soft;
}

TEST_F(StartupTest, QuitPathsSetTheRequestOnce) {
    CMacGameEngine* engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    engine->SetIsRunning(true);
    EXPECT_FALSE(CMacGameEngine::ProcessAllEvents());

    plat::Event close;
    close.eventClass = plat::kEventClassWindow;
    close.kind = plat::kEventWindowClose;
    plat::fake::QueueEvent(close);
    EXPECT_TRUE(CMacGameEngine::ProcessAllEvents());
    EXPECT_TRUE(CMacGameEngine::ProcessAllEvents());  // never cleared

    // The request stays set for the life of the engine, so the second path needs a new object. The
    // old pointer must be fetched again and the handlers installed anew.
    ResetMacGameEngineForTests();
    engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    plat::fake::QueueQuitRequest();  // SIGTERM / window manager
    EXPECT_TRUE(CMacGameEngine::ProcessAllEvents());
    // -1708 is the Apple Event code for an event that was not handled.
    EXPECT_EQ(CMacGameEngine::HandleAppleEvent(nullptr), -1708);
}

TEST_F(StartupTest, WheelEventsReachTheGameOncePerPass) {
    CMacGameEngine* engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    engine->SetIsRunning(true);
    // Clears the slots, so that the value read below can only come from this pass.
    INPUT.Reset();
    for (int delta : {3, 7}) {
        plat::Event e;
        e.eventClass = plat::kEventClassMouse;
        e.kind = plat::kEventMouseWheelMoved;
        e.wheelDelta = delta;
        plat::fake::QueueEvent(e);
    }
    CMacGameEngine::ProcessAllEvents();
    // Both events are queued before a single pass, yet the slot holds the first delta, 3. The
    // second neither replaces it with 7 nor adds up to 10.
    EXPECT_EQ(INPUT[137], 3);
}

}  // namespace
