// Start-up checks, the stack limit and the quit paths of the host
// application object (the application's keyboard set-up and command line:
// tests/app/host_object_test.cpp).
#include <sys/resource.h>

#include <vector>

#include <ostream>

#include "host_fixture.h"
#include "platform/events.h"

using hosttest::HostTest;

namespace {

// The first fields are what the fake platform will report, with 0 as the status of success; alert
// is the exact text the player should get.
struct CheckCase {
    const char* name;
    uint32_t version;
    plat::Status movies;
    uint16_t volumeFlags;
    plat::Status volumeStatus;
    bool dataFolder;
    const char* alert;  // null: the start passes
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class StartupCheckTest : public HostTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(StartupCheckTest, ShowsTheFirstFailingCheckAsAStopAlert) {
    const CheckCase& c = GetParam();
    // SetUp makes no data folder. The name must match data-folder-name in the Game.strings it
    // writes.
    if (c.dataFolder) MakeDataFolder(app + "/Data");
    // These settings have to come after SetUp, which resets the fake platform, and before
    // Initialize, which runs the checks against them.
    plat::fake::SetSystemVersion(c.version);
    plat::fake::FailMovieServices(c.movies);
    plat::fake::SetVolumeFlags(c.volumeFlags, c.volumeStatus);

    testing::internal::CaptureStderr();
    bool passed = GetMacGameEngine()->Initialize();
    std::string err = testing::internal::GetCapturedStderr();

    const auto& alerts = plat::fake::Alerts();
    // A passing start must show no alert at all, not even a harmless one.
    if (!c.alert) {
        EXPECT_TRUE(passed);
        EXPECT_TRUE(alerts.empty());
        return;
    }
    EXPECT_FALSE(passed);
    // Stops the test here if the count is wrong, since the next lines read the first alert. One
    // alert is also the limit when several checks fail.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, plat::kStopAlert);
    EXPECT_EQ(alerts[0].buttons, plat::kAlertOK);
    EXPECT_EQ(alerts[0].text, c.alert);
    // Every start-up alert also reaches stderr.
    EXPECT_NE(err.find(c.alert), std::string::npos) << err;
    EXPECT_NE(GetMacGameEngine()->mExitStatus, 0);
}

// Versions 0x1039 and 0x1038 mark the two sides of the limit, and a failed query, reported as 0,
// falls below it. Either lock flag refuses the volume, but with status -43 the flags are
// disregarded. The last three cases fix the order: the first fails all four checks, the next
// three, the last two. The names become part of the test names, so they must be unique and consist
// of letters and digits.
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

// The data folder is deliberately not made, so the start fails at that check. Run has to return to
// its caller, as the test reads the exit status afterwards.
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

// Tripling 8 MiB gives 24 MiB, which a hard limit of 16 MiB cuts to 16. Where RLIM_INFINITY is the
// largest 64-bit number, three times (inf / 3) + 1 wraps to 2, yet the hard limit is expected. A
// finite soft limit under an unlimited hard one stops at inf - 1, so it does not turn into
// "unlimited".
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
    // The queue is empty by now, so this result comes from the remembered request and not from an
    // event.
    EXPECT_TRUE(CMacGameEngine::ProcessAllEvents());  // never cleared

    // The request stays with the old object, so the second quit path needs a fresh one. The
    // pointer must be fetched again and the handlers installed anew.
    InstallHostObject();
    engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    plat::fake::QueueQuitRequest();  // SIGTERM / window manager
    EXPECT_TRUE(CMacGameEngine::ProcessAllEvents());
    EXPECT_EQ(CMacGameEngine::HandleAppleEvent(nullptr), -1708);
}

}  // namespace
