// The application floor: the host object's run from installation to
// destruction, and the wiring of the layers that cannot see each other.
#include <unistd.h>

#include <string>

#include "app/GameMain.h"
#include "engine/Video.h"
#include "host/host_fixture.h"
#include "sound/Audio.h"

using hosttest::HostTest;

namespace {

// The game's host object with the game itself left out; tells when it dies.
class StubGame : public CCustomGameEngine {
public:
    enum Fault { kNone, kThrowAtStart };
    StubGame(bool* destroyed, Fault fault) : destroyed_(destroyed), fault_(fault) {}
    ~StubGame() override { *destroyed_ = true; }
    bool Initialize() override {
        // The thrown value is a plain long, not a std::exception. The test of failing starts
        // expects RunGame to turn it into status 1 and still destroy this object.
        if (fault_ == kThrowAtStart) throw -50L;
        return CCustomGameEngine::Initialize();
    }
    void GameMain() override {
        ranGame = true;
        // Sampled while the game runs, because the host object is already destroyed when RunGame
        // returns and the queue's state during play could no longer be read.
        queueingDuringGame = plat::fake::HIDQueueing();
    }
    // Static so that the tests can read them after the run has deleted the object. SetUp clears
    // both, since they would otherwise carry over from one test to the next.
    static bool ranGame, queueingDuringGame;

private:
    // Points at a local of the test and is written in the destructor, so that local must outlive
    // the host object.
    bool* destroyed_;
    Fault fault_;
};
bool StubGame::ranGame = false;
bool StubGame::queueingDuringGame = false;

class RunGameTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        oldFolder_ = cwd;
        StubGame::ranGame = StubGame::queueingDuringGame = false;
    }
    void TearDown() override {
        // The run enters the data folder.
        if (chdir(oldFolder_.c_str()) != 0) perror("chdir");
        HostTest::TearDown();
    }
    // Hands the game over to RunGame, which destroys it on success and on failure alike, so
    // callers pass a fresh object and must not touch it afterwards. Whatever the run prints to
    // stderr is captured and dropped.
    int Run(StubGame* game) {
        char arg0[] = "zantrio";
        char* argv[] = {arg0, nullptr};
        testing::internal::CaptureStderr();
        int status = RunGame(game, 1, argv);
        testing::internal::GetCapturedStderr();
        return status;
    }

    std::string oldFolder_;
};

TEST_F(RunGameTest, AFinishedRunDestroysTheHostObjectWhichGivesBackTheKeyboard) {
    MakeDataFolder(app + "/Data");
    bool destroyed = false;
    EXPECT_EQ(Run(new StubGame(&destroyed, StubGame::kNone)), 0);
    EXPECT_TRUE(StubGame::ranGame);
    EXPECT_TRUE(StubGame::queueingDuringGame);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(GetMacGameEngine(), nullptr);
    // The destructor's release path: the HID queue and device list are gone.
    EXPECT_FALSE(plat::fake::HIDQueueing());
    EXPECT_FALSE(plat::fake::HIDListBuilt());
    // Its event handler went with it: a late event reaches nobody.
    plat::Event close;
    close.eventClass = plat::kEventClassWindow;
    close.kind = plat::kEventWindowClose;
    plat::fake::QueueEvent(close);
    EXPECT_FALSE(CMacGameEngine::ProcessAllEvents());
}

TEST_F(RunGameTest, AFailedOrThrowingStartStillDestroysTheHostObject) {
    struct Case {
        const char* name;
        bool dataFolder;
        StubGame::Fault fault;
    } cases[] = {{"no data folder", false, StubGame::kNone}, {"throws", true, StubGame::kThrowAtStart}};
    // The order of the cases matters: the folder made for the second case stays in place, so the
    // case without one has to run first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dataFolder) MakeDataFolder(app + "/Data");
        bool destroyed = false;
        EXPECT_EQ(Run(new StubGame(&destroyed, c.fault)), 1);
        EXPECT_FALSE(StubGame::ranGame);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(GetMacGameEngine(), nullptr);
    }
}

TEST_F(RunGameTest, InstallingAnotherHostObjectDestroysTheOldOne) {
    bool first = false, second = false;
    // Installing passes ownership: the second call deletes the first object, and
    // ReleaseMacGameEngine deletes the second.
    InstallMacGameEngine(new StubGame(&first, StubGame::kNone));
    InstallMacGameEngine(new StubGame(&second, StubGame::kNone));
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    ReleaseMacGameEngine();
    EXPECT_TRUE(second);
}

TEST(Subsystems, TheVideoWindowPausesTheAudioManagerOnceConnected) {
    InstallVideoSounds(nullptr);
    video v;
    // The counters belong to the global audio manager and may already be above zero, so the test
    // compares against these starting values.
    const int stops = AUDIO.stopCalls, resumes = AUDIO.resumeCalls;
    v.SetActive(false);
    EXPECT_EQ(AUDIO.stopCalls, stops);  // not connected: nothing to pause
    v.SetActive(true);
    ConnectSubsystems();
    v.SetActive(false);
    v.SetActive(true);
    EXPECT_EQ(AUDIO.stopCalls, stops + 1);
    EXPECT_EQ(AUDIO.resumeCalls, resumes + 1);
    // Disconnects again, so that video objects in later tests don't reach the audio manager.
    InstallVideoSounds(nullptr);
}

}  // namespace
