// The real executable in a copy of the build's folder layout: it starts, runs
// its frames, and ends with status 0 on SIGTERM and SIGINT; without its data
// folder it says so on stderr and exits non-zero.
#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/real_window.h"
#include "support/x_game.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test::Describe;
using test::WaitFor;

// A temporary application folder: the executable, resources/ and the data
// folder copied from the build, and a home of its own.
class AppCopy {
public:
    AppCopy() {
        char pattern[] = "/tmp/zantrio-e2e-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) return;
        root_ = made;
        app_ = root_ / "app";
        home_ = root_ / "home";
        fs::create_directories(app_);
        fs::create_directories(home_);
        test::CopyTheGame(app_);
        ok_ = true;
    }
    ~AppCopy() {
        if (!root_.empty()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }

    bool ok() const { return ok_; }
    const fs::path& app() const { return app_; }
    // Where the game keeps its save files for this home.
    fs::path SaveFolder() const { return home_ / ".local" / "share" / "Zantrio 2"; }
    fs::path StderrFile() const { return root_ / "stderr.txt"; }

    // Starts the copied executable from the root folder (the game must find
    // its data folder from wherever it is started) with the given locale.
    // The environment's extra entries (name, value) are set last.
    pid_t Start(const char* locale = "C", const std::vector<std::pair<std::string, std::string>>& extra = {}) const {
        std::string exe = (app_ / "zantrio").string();
        std::string err = StderrFile().string();
        std::string out = (root_ / "stdout.txt").string();
        std::string home = home_.string();
        pid_t pid = fork();
        if (pid != 0) return pid;
        // Child: only async-signal-safe work until exec, apart from setenv,
        // which is fine in a single-threaded child image.
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (e >= 0) dup2(e, 2);
        if (o >= 0) dup2(o, 1);
        if (chdir("/") != 0) _exit(126);
        // The signals under test reach the game whatever the test runner
        // ignores or blocks.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        setenv("HOME", home.c_str(), 1);
        setenv("ZANTRIO_ALERTS", "stderr", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LC_ALL", locale, 1);
        unsetenv("ZANTRIO_PLATFORM");
        unsetenv("XDG_DOCUMENTS_DIR");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& e : extra) setenv(e.first.c_str(), e.second.c_str(), 1);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::string Stderr() const {
        std::ifstream in(StderrFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    fs::path root_, app_, home_;
    bool ok_ = false;
};



// The dialog toolkit is loaded with the first dialog only: a running game
// that showed none has mapped neither GTK nor the dialog module.
TEST(ExecutableStartUp, TheGameRunsWithoutLoadingTheDialogToolkit) {
    if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
    AppCopy copy;
    ASSERT_TRUE(copy.ok());
    pid_t pid = copy.Start();
    ASSERT_GT(pid, 0);
    int status = 0;
    if (WaitFor(pid, 1.5, status)) FAIL() << "ended early: " << Describe(status) << "\n" << copy.Stderr();
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream text;
    text << maps.rdbuf();
    kill(pid, SIGTERM);
    if (!WaitFor(pid, 5.0, status)) {
        kill(pid, SIGKILL);
        WaitFor(pid, 5.0, status);
    }
    ASSERT_NE(text.str().find("zantrio"), std::string::npos);  // the map was read
    EXPECT_EQ(text.str().find("libgtk-3"), std::string::npos);
    EXPECT_EQ(text.str().find("libzantrio_dialogs_gtk"), std::string::npos);
}

class Executable : public ::testing::TestWithParam<int> {};

TEST_P(Executable, RunsUntilTheSignalAndExitsWithStatusZero) {
    if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
    AppCopy copy;
    ASSERT_TRUE(copy.ok());
    pid_t pid = copy.Start();
    ASSERT_GT(pid, 0);
    int status = 0;
    // Still running after a second and a half: start-up went through and
    // the frame loop is turning.
    if (WaitFor(pid, 1.5, status)) {
        FAIL() << "ended before the signal: " << Describe(status) << "\nstderr:\n" << copy.Stderr();
    }
    ASSERT_EQ(0, kill(pid, GetParam()));
    const bool ended = WaitFor(pid, 5.0, status);
    if (!ended) {
        kill(pid, SIGKILL);
        WaitFor(pid, 5.0, status);
        FAIL() << "still running 5 s after the signal\nstderr:\n" << copy.Stderr();
    }
    EXPECT_TRUE(WIFEXITED(status)) << Describe(status) << "\nstderr:\n" << copy.Stderr();
    EXPECT_EQ(0, WEXITSTATUS(status)) << "stderr:\n" << copy.Stderr();
    // The build's own data folder was never the working folder: the copy
    // is complete after the run.
    EXPECT_TRUE(fs::exists(copy.app() / "ZantrioData"));
}

INSTANTIATE_TEST_SUITE_P(Signals, Executable, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

TEST(ExecutableStartUp, MissingDataFolderIsReportedOnStderrAndExitsNonZero) {
    if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
    AppCopy copy;
    ASSERT_TRUE(copy.ok());
    fs::remove_all(copy.app() / "ZantrioData");
    pid_t pid = copy.Start();
    ASSERT_GT(pid, 0);
    int status = 0;
    if (!WaitFor(pid, 10.0, status)) {
        kill(pid, SIGKILL);
        WaitFor(pid, 5.0, status);
        FAIL() << "still running without its data folder\nstderr:\n" << copy.Stderr();
    }
    const std::string err = copy.Stderr();
    ASSERT_TRUE(WIFEXITED(status)) << Describe(status) << "\nstderr:\n" << err;
    EXPECT_NE(0, WEXITSTATUS(status));
    EXPECT_NE(std::string::npos,
              err.find("Zantrio 2 cannot find its data folder \"ZantrioData\". Keep the folder beside the Zantrio "
                       "program."))
        << "stderr:\n"
        << err;
}

// Computer autoplay headless with an empty computer-contestant file: it says
// why and exits with a failure within a second, instead of waiting at the
// menu for ever.
TEST(ExecutableStartUp, AutoplayWithNoComputerContestantsSaysWhyAndFailsWithinASecond) {
    AppCopy copy;
    ASSERT_TRUE(copy.ok());
    fs::resize_file(copy.app() / "ZantrioData" / "Zantrio.ai", 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = copy.Start("C", {{"ZANTRIO_PLATFORM", "fake"}, {"ZANTRIO_AUTOPLAY", "computers"}});
    ASSERT_GT(pid, 0);
    int status = 0;
    if (!WaitFor(pid, 10.0, status)) {
        kill(pid, SIGKILL);
        WaitFor(pid, 5.0, status);
        FAIL() << "still running with no one to play\nstderr:\n" << copy.Stderr();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string err = copy.Stderr();
    EXPECT_LT(seconds, 1.0) << err;
    ASSERT_TRUE(WIFEXITED(status)) << Describe(status) << "\nstderr:\n" << err;
    EXPECT_NE(0, WEXITSTATUS(status)) << err;
    EXPECT_NE(err.find("autoplay: nothing to play: no computer contestants were read from <Zantrio.ai>"),
              std::string::npos)
        << err;
}

// The localized start-up texts follow the locale.
TEST(ExecutableStartUp, MissingDataFolderTextFollowsTheLocale) {
    if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
    struct Case {
        const char* locale;
        const char* text;
    } cases[] = {
        {"de_DE.UTF-8", "Zantrio 2 findet seinen Datenordner \"ZantrioData\" nicht."},
        {"fr_FR.UTF-8", "Zantrio 2 ne trouve pas son dossier de donn"},
    };
    for (const Case& c : cases) {
        AppCopy copy;
        ASSERT_TRUE(copy.ok());
        fs::remove_all(copy.app() / "ZantrioData");
        pid_t pid = copy.Start(c.locale);
        ASSERT_GT(pid, 0);
        int status = 0;
        if (!WaitFor(pid, 10.0, status)) {
            kill(pid, SIGKILL);
            WaitFor(pid, 5.0, status);
            FAIL() << c.locale << ": still running without its data folder";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << c.locale << ": " << Describe(status);
        EXPECT_NE(std::string::npos, copy.Stderr().find(c.text)) << c.locale << " stderr:\n" << copy.Stderr();
    }
}


// Starts the copy, lets it run, sends SIGTERM and waits; empty when it ran
// and ended with status 0, else what went wrong.
std::string RunOnceAndTerminate(const AppCopy& copy) {
    pid_t pid = copy.Start();
    if (pid <= 0) return "cannot start";
    int status = 0;
    if (WaitFor(pid, 2.0, status)) return "ended before the signal: " + Describe(status) + "\n" + copy.Stderr();
    kill(pid, SIGTERM);
    if (!WaitFor(pid, 8.0, status)) {
        kill(pid, SIGKILL);
        WaitFor(pid, 5.0, status);
        return "still running after the signal\n" + copy.Stderr();
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Describe(status) + "\n" + copy.Stderr();
    return std::string();
}

TEST(ExecutableSaves, QuitSavesBothFilesAndASecondStartReadsThemBack) {
    if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
    AppCopy copy;
    ASSERT_TRUE(copy.ok());
    ASSERT_EQ("", RunOnceAndTerminate(copy));
    const fs::path settings = copy.SaveFolder() / "Zantrio.set", game = copy.SaveFolder() / "Zantrio.gam";
    ASSERT_TRUE(fs::exists(settings));
    ASSERT_TRUE(fs::exists(game));
    EXPECT_EQ(40u, fs::file_size(settings));
    const std::string firstSettings = test::ReadFileBytes(settings), firstGame = test::ReadFileBytes(game);

    ASSERT_EQ("", RunOnceAndTerminate(copy));
    // Read back whole: nothing was taken for damage, and nothing changed.
    EXPECT_FALSE(fs::exists(copy.SaveFolder() / "Zantrio.set.bad"));
    EXPECT_FALSE(fs::exists(copy.SaveFolder() / "Zantrio.gam.bad"));
    EXPECT_EQ(firstSettings, test::ReadFileBytes(settings));
    EXPECT_EQ(firstGame, test::ReadFileBytes(game));
}

TEST(ExecutableSaves, ADamagedGameFileIsKeptAsideAndTheGameStillRuns) {
    if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", std::string()},
        {"cut short", std::string("\x01\x00\x00\x00\x05\x00\x00\x00Ann", 11)},
    };
    srand(7);
    for (int i = 0; i < 4000; ++i) cases[0].bytes += static_cast<char>(rand() & 0xFF);
    for (const Case& c : cases) {
        AppCopy copy;
        ASSERT_TRUE(copy.ok());
        fs::create_directories(copy.SaveFolder());
        {
            std::ofstream out(copy.SaveFolder() / "Zantrio.gam", std::ios::binary);
            out << c.bytes;
        }
        ASSERT_EQ("", RunOnceAndTerminate(copy)) << c.what;
        const fs::path kept = copy.SaveFolder() / "Zantrio.gam.bad";
        ASSERT_TRUE(fs::exists(kept)) << c.what;
        EXPECT_EQ(c.bytes, test::ReadFileBytes(kept)) << c.what;
        // The player is told, naming the copy (on stderr; in window mode in
        // an alert too, which these runs send to stderr).
        const std::string told = copy.Stderr();
        EXPECT_NE(told.find("is damaged"), std::string::npos) << told;
        EXPECT_NE(told.find("<" + kept.string() + ">"), std::string::npos) << told;
    }
}

}  // namespace
