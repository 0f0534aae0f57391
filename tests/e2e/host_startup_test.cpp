// The real executable's start-up checks: a copy of the program without its
// data folder stops with the localized alert on stderr and a non-zero exit.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Captures what a shell command prints together with its exit code. The fixture uses it to copy
// the program and its resources into a new temporary folder, and the test to launch that copy once
// per locale. A status of -1 stands for a failed popen or a shell that did not exit normally, so
// it never passes for success.
std::string Shell(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
    int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

class HostStartupE2E : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zantrio-e2e-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        int status = 0;
        // ZantrioData is left out of the copy, which is the condition under test. The && makes the
        // status non-zero when either copy fails.
        Shell("cp '" ZANTRIO_EXECUTABLE "' '" + folder + "/zantrio' && cp -r '" ZANTRIO_BINARY_DIR "/resources' '" +
                folder + "/resources'",
            status);
        ASSERT_EQ(status, 0);
    }
    void TearDown() override {
        int status = 0;
        if (folder.compare(0, 5, "/tmp/") == 0) Shell("rm -rf '" + folder + "'", status);
    }
    std::string folder;
};

TEST_F(HostStartupE2E, MissingDataFolderShowsItsAlertOnStderrAndFails) {
    struct Case {
        const char* locale;
        const char* text;
    } cases[] = {{"C", "cannot find its data folder \"ZantrioData\""},
                 {"de_DE.UTF-8", "findet seinen Datenordner \"ZantrioData\" nicht"},
                 {"fr_FR.UTF-8", "ne trouve pas son dossier de donn"}};
    for (const Case& c : cases) {
        int status = 0;
        // popen reads only standard output, so 2>&1 is needed to catch the alert. timeout exits
        // with 124 when it stops a hanging program, which the non-zero check alone would accept.
        std::string out = Shell(std::string("cd / && LC_ALL=") + c.locale +
                                  " ZANTRIO_ALERTS=stderr SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 '" +
                                  folder + "/zantrio' 2>&1",
                              status);
        EXPECT_NE(status, 0) << c.locale;
        EXPECT_NE(status, 124) << "timed out: " << c.locale;
        EXPECT_NE(out.find(c.text), std::string::npos) << c.locale << ": " << out;
    }
}

// With no display server at DISPLAY, SDL would fall back to a windowless
// video driver and the game would stop on its OpenGL check instead: the
// display that did not answer is what the game must name.
TEST_F(HostStartupE2E, UnreachableDisplayIsNamedAsTheReasonTheGameStops) {
    const char* display = ":64991";
    if (access("/tmp/.X11-unix/X64991", F_OK) == 0) GTEST_SKIP() << "a server listens at " << display;
    int status = 0;
    std::string out = Shell(std::string("cd '") + folder + "' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" +
                              display + " HOME='" + folder + "' XDG_DATA_HOME='" + folder +
                              "' ZANTRIO_ALERTS=stderr SDL_AUDIODRIVER=dummy LC_ALL=C timeout 20 ./zantrio 2>&1",
                          status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(status, 124) << "timed out: " << out;
    EXPECT_NE(out.find("Cannot open the display"), std::string::npos) << out;
    EXPECT_NE(out.find(display), std::string::npos) << out;
    EXPECT_EQ(out.find("OpenGL context not created"), std::string::npos) << out;
}

}  // namespace
