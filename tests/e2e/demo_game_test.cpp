// The real executable on the demo screen description, on an X server of its
// own, played with xdotool as a person would: hover a button, click the one
// that opens a window, drag the slider, type into the edit field, close the
// window and press the button that ends the game. The game must end with
// status 0 and leave its settings and game file in the per-user folder.
// Screenshots (xwd) between the steps show that each step reached the game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/data_copy.h"
#include "support/child_process.h"
#include "engine/Filesys.h"
#include "engine/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "game/triggers/gui_triggers.h"
#include "game/main.h"
#include "support/frame_driver.h"

namespace fs = std::filesystem;

namespace {

using test::Describe;
using test::WaitFor;

const int kWindowWidth = 640, kWindowHeight = 480;  // the game's default window

bool Have(const char* tool) { return system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}



// ---------------------------------------------------------------------------
// Where the controls stand, in pixels of the game's window (y down): the
// demo screen loaded in this process on the fake platform, from the same
// data the game reads.

struct Spot {
    int x = -1, y = -1;                          // the centre of the box
    int left = 0, top = 0, right = 0, bottom = 0;  // the box
    bool found = false;
};

struct DemoLayout {
    Spot widgets, quit, volume, name, close, panel;
    std::string error;
};

Spot SpotOf(const char* path) {
    Spot s;
    control* c = GUI.FindControl(path);
    area box;
    if (!c || !part::Box(c->body, &box)) return s;
    auto px = [](float x) { return static_cast<int>((x / VIDEO.viewWidth + 0.5f) * kWindowWidth + 0.5f); };
    auto py = [](float y) { return static_cast<int>((0.5f - y / VIDEO.viewHeight) * kWindowHeight + 0.5f); };
    s.left = px(box.min.x);
    s.right = px(box.max.x);
    s.top = py(box.max.y);
    s.bottom = py(box.min.y);
    s.x = (s.left + s.right) / 2;
    s.y = (s.top + s.bottom) / 2;
    s.found = true;
    return s;
}

DemoLayout MeasureLayout(const fs::path& dataFolder) {
    DemoLayout layout;
    char cwd[4096];
    if (!getcwd(cwd, sizeof(cwd))) return layout;
    {
        test::FrameDriver driver(kWindowWidth, kWindowHeight);
        if (chdir(dataFolder.c_str()) != 0) {
            layout.error = "cannot enter the data folder";
        } else if (!FILESYS.Init("Zantrio.xml") || !RES.Init() || !TXT.Load()) {
            layout.error = std::string("data: ") + FILESYS.error + RES.error + TXT.error;
        } else {
            LoadTriggers();
            if (!GUI.Load(NewControl)) {
                layout.error = std::string("screens: ") + GUI.error;
            } else {
                driver.Steps(2);
                layout.widgets = SpotOf("CONTROLS.widgets");
                layout.quit = SpotOf("CONTROLS.quit");
                GUI.OpenWindow("WIDGETS_WND");
                driver.Steps(2);
                layout.volume = SpotOf("WIDGETS_WND.volume");
                layout.name = SpotOf("WIDGETS_WND.player_name");
                layout.close = SpotOf("WIDGETS_WND.close");
                layout.panel = SpotOf("WIDGETS_WND.panel");
            }
        }
        GUI.Release();
        TXT.Release();
        RES.Release();
        FILESYS.Release();
        INPUT.Reset();
    }
    if (chdir(cwd) != 0) layout.error = "cannot go back to the working folder";
    return layout;
}

// ---------------------------------------------------------------------------
// A window's pixels, read from xwd's dump.

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool ok() const { return width > 0 && height > 0; }
};

uint32_t Big32(const std::string& d, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(d[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d[at + 2])) << 8) | static_cast<uint8_t>(d[at + 3]);
}

int Shift(uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}

// Only the true-colour, 32 bits per pixel dumps a 24-bit Xvfb screen gives.
Shot ParseXwd(const std::string& d) {
    Shot shot;
    if (d.size() < 100) return shot;
    const uint32_t headerSize = Big32(d, 0), width = Big32(d, 16), height = Big32(d, 20), byteOrder = Big32(d, 28);
    const uint32_t bitsPerPixel = Big32(d, 44), bytesPerLine = Big32(d, 48);
    const uint32_t red = Big32(d, 60), green = Big32(d, 64), blue = Big32(d, 68), colours = Big32(d, 76);
    if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 4096 || height > 4096) return shot;
    const size_t pixels = static_cast<size_t>(headerSize) + static_cast<size_t>(colours) * 12;
    if (bytesPerLine < width * 4 || d.size() < pixels + static_cast<size_t>(bytesPerLine) * height) return shot;
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    shot.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = pixels + static_cast<size_t>(y) * bytesPerLine + x * 4;
            uint32_t v = 0;
            for (int k = 0; k < 4; ++k) {
                const uint32_t b = static_cast<uint8_t>(d[at + k]);
                v |= byteOrder == 0 ? b << (8 * k) : b << (8 * (3 - k));
            }
            uint8_t* out = &shot.rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = static_cast<uint8_t>((v & red) >> Shift(red));
            out[1] = static_cast<uint8_t>((v & green) >> Shift(green));
            out[2] = static_cast<uint8_t>((v & blue) >> Shift(blue));
        }
    return shot;
}

// Pixels of the box (y down) that differ between two shots.
int Changed(const Shot& a, const Shot& b, const Spot& box) {
    if (!a.ok() || a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = std::max(0, box.top); y <= std::min(a.height - 1, box.bottom); ++y)
        for (int x = std::max(0, box.left); x <= std::min(a.width - 1, box.right); ++x) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 3;
            for (int k = 0; k < 3; ++k)
                if (std::abs(a.rgb[i + k] - b.rgb[i + k]) > 8) {
                    ++n;
                    break;
                }
        }
    return n;
}

// ---------------------------------------------------------------------------
// The private X server and the game on it.

class DemoGame : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!Have(tool)) GTEST_SKIP() << "no " << tool;
        char pattern[] = "/tmp/zantrio-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        app_ = root_ / "app";
        const fs::path build = ZANTRIO_BINARY_DIR;
        for (const char* sub : {"app", "home", "data", "config"}) fs::create_directories(root_ / sub);
        fs::copy_file(ZANTRIO_EXECUTABLE, app_ / "zantrio");
        fs::copy(build / "resources", app_ / "resources", fs::copy_options::recursive);
        fs::copy(build / "ZantrioData", app_ / "ZantrioData", fs::copy_options::recursive);
        ASSERT_TRUE(test::PointGuiAtDemo((app_ / "ZantrioData" / "Zantrio.xml").string()));
        ASSERT_NO_FATAL_FAILURE(WriteWindowSettings());
        ASSERT_NO_FATAL_FAILURE(StartX());
    }

    void TearDown() override {
        int status = 0;
        if (game_ > 0 && !WaitFor(game_, 0, status)) {
            kill(game_, SIGKILL);
            WaitFor(game_, 5, status);
        }
        if (x_ > 0) {
            kill(x_, SIGTERM);
            if (!WaitFor(x_, 5, status)) {
                kill(x_, SIGKILL);
                WaitFor(x_, 5, status);
            }
        }
        if (!root_.empty()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }

    // The player's settings ask for a 640x480 window: full screen takes the
    // whole X screen only under a window manager, which this server has not.
    // The file is dated in the past, so its rewrite at quit shows.
    void WriteWindowSettings() {
        const float settings[10] = {0.5f, 0.5f, 0, kWindowWidth, kWindowHeight, 32, 60, 1, 0.5f, 0};
        fs::create_directories(Saves());
        const fs::path file = Saves() / "Zantrio.set";
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(settings), sizeof(settings));
        out.close();
        ASSERT_TRUE(out.good());
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24));
        settingsWritten_ = fs::last_write_time(file);
    }
    fs::path Saves() const { return root_ / "data" / "Zantrio 2"; }

    // Xvfb picks a free display and writes its number to the pipe.
    void StartX() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        x_ = fork();
        ASSERT_GE(x_, 0);
        if (x_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 1), dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        while (std::chrono::steady_clock::now() < until && number.find('\n') == std::string::npos) {
            char c;
            ssize_t n = read(fds[0], &c, 1);
            if (n == 1)
                number += c;
            else if (n == 0)
                break;
            else
                Pause(0.02);
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
    }

    void StartGame() {
        const std::string exe = (app_ / "zantrio").string(), err = (root_ / "stderr.txt").string();
        const std::string home = (root_ / "home").string(), data = (root_ / "data").string();
        const std::string config = (root_ / "config").string();
        game_ = fork();
        ASSERT_GE(game_, 0);
        if (game_ == 0) {
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (e >= 0) dup2(e, 2), dup2(e, 1);
            if (chdir(app_.c_str()) != 0) _exit(126);
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            setenv("DISPLAY", display_.c_str(), 1);
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_DATA_HOME", data.c_str(), 1);
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("ZANTRIO_ALERTS", "stderr", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("LC_ALL", "C", 1);
            unsetenv("ZANTRIO_PLATFORM");
            unsetenv("XDG_DOCUMENTS_DIR");
            execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Runs a command against the private display; its standard output.
    std::string X(const std::string& command, int* status = nullptr) {
        std::string full = "DISPLAY=" + display_ + " timeout 20 " + command + " 2>/dev/null";
        FILE* p = popen(full.c_str(), "r");
        std::string out;
        if (p) {
            char buf[256];
            size_t n;
            while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
            int raw = pclose(p);
            if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        } else if (status) {
            *status = -1;
        }
        return out;
    }
    bool Do(const std::string& xdotoolArguments) {
        int status = 0;
        X("xdotool " + xdotoolArguments, &status);
        return status == 0;
    }

    // The game's visible window, once it is there.
    bool FindWindow(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (!Running()) {
                ended_ = true;
                return false;
            }
            std::istringstream ids(X("xdotool search --onlyvisible --pid " + std::to_string(game_)));
            std::string id;
            if (ids >> id) {
                window_ = id;
                return true;
            }
            Pause(0.2);
        }
        return false;
    }

    // Whether the game still runs; else its wait status is kept.
    bool Running() {
        int status = 0;
        if (!WaitFor(game_, 0, status)) return true;
        game_ = -1;
        endStatus_ = status;
        return false;
    }

    // The window's pixels; with ZANTRIO_SHOT_DIR set, each dump is kept
    // there under the step's name for a person to look at.
    Shot Capture(const char* step) {
        const fs::path file = root_ / "shot.xwd";
        X("xwd -silent -id " + window_ + " -out '" + file.string() + "'");
        const char* keep = getenv("ZANTRIO_SHOT_DIR");
        if (keep && *keep) {
            std::error_code ignored;
            fs::copy_file(file, fs::path(keep) / (std::string("demo_game_") + step + ".xwd"),
                          fs::copy_options::overwrite_existing, ignored);
        }
        return ParseXwd(ReadFile(file));
    }
    bool MoveTo(int x, int y) {
        return Do("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
    }
    // A press held for a few frames, as a hand clicks: a press and release
    // within one frame would never show the button pressed.
    bool Click() { return Do("mousedown 1") && (Pause(0.25), Do("mouseup 1")); }
    bool ClickAt(const Spot& s) { return MoveTo(s.x, s.y) && (Pause(0.4), Click()); }
    std::string Stderr() const { return ReadFile(root_ / "stderr.txt"); }

    fs::path root_, app_;
    std::string display_, window_;
    pid_t x_ = -1, game_ = -1;
    bool ended_ = false;
    int endStatus_ = 0;
    fs::file_time_type settingsWritten_;
};

TEST_F(DemoGame, HoverClickDragTypeAndQuitEndTheGameWithItsFilesSaved) {
    const DemoLayout at = MeasureLayout(app_ / "ZantrioData");
    ASSERT_TRUE(at.error.empty()) << at.error;
    for (const Spot* s : {&at.widgets, &at.quit, &at.volume, &at.name, &at.close, &at.panel})
        ASSERT_TRUE(s->found) << "a control of the demo screen has no box";

    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(FindWindow(30)) << (ended_ ? "the game ended at once: " + Describe(endStatus_) : "no window")
                                << "\nstderr:\n"
                                << Stderr();
    // Let the opening animations play out, pointer away from every control.
    ASSERT_TRUE(MoveTo(4, kWindowHeight - 4));
    Pause(2.0);
    ASSERT_TRUE(Running()) << "the game ended at start-up: " << Describe(endStatus_) << "\nstderr:\n" << Stderr();
    const Shot start = Capture("start");
    ASSERT_TRUE(start.ok()) << "no screenshot of the game's window";
    ASSERT_EQ(start.width, kWindowWidth);
    ASSERT_EQ(start.height, kWindowHeight);

    // Hover: the button plays its hover look.
    ASSERT_TRUE(MoveTo(at.widgets.x, at.widgets.y));
    Pause(1.0);
    const Shot hovered = Capture("hovered");
    EXPECT_GT(Changed(start, hovered, at.widgets), 20) << "the button shows no hover";

    // Click: the window opens over the screen.
    ASSERT_TRUE(Click());
    Pause(2.0);
    const Shot opened = Capture("opened");
    const int panelArea = (at.panel.right - at.panel.left) * (at.panel.bottom - at.panel.top);
    EXPECT_GT(Changed(hovered, opened, at.panel), panelArea / 4) << "no window opened";

    // Drag the slider from near its left end to near its right end.
    const int y = at.volume.y, from = at.volume.left + (at.volume.right - at.volume.left) / 5;
    const int to = at.volume.right - (at.volume.right - at.volume.left) / 8;
    ASSERT_TRUE(MoveTo(from, y));
    Pause(0.4);
    ASSERT_TRUE(Do("mousedown 1"));
    Pause(0.3);
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(MoveTo(from + (to - from) * step / 6, y));
        Pause(0.1);
    }
    ASSERT_TRUE(Do("mouseup 1"));
    Pause(0.5);
    ASSERT_TRUE(MoveTo(at.close.x, at.panel.top + 2));  // off the slider
    Pause(0.5);
    const Shot dragged = Capture("dragged");
    EXPECT_GT(Changed(opened, dragged, at.volume), 20) << "the slider's thumb did not move";

    // Type into the edit field: a press starts editing, Return ends it.
    ASSERT_TRUE(ClickAt(at.name));
    Pause(0.3);
    ASSERT_TRUE(Do("type --delay 120 Ann"));
    ASSERT_TRUE(Do("key Return"));
    Pause(0.5);
    ASSERT_TRUE(MoveTo(at.close.x, at.panel.top + 2));
    Pause(0.5);
    const Shot typed = Capture("typed");
    EXPECT_GT(Changed(dragged, typed, at.name), 20) << "the typed text does not show";

    // Close the window: the screen under it shows again.
    ASSERT_TRUE(ClickAt(at.close));
    Pause(2.0);
    ASSERT_TRUE(MoveTo(4, kWindowHeight - 4));
    Pause(1.0);
    const Shot closed = Capture("closed");
    EXPECT_LE(Changed(start, closed, at.close), Changed(opened, closed, at.close)) << "the window is still there";
    EXPECT_GT(Changed(opened, closed, at.panel), panelArea / 4) << "the window did not close";

    // The button that calls "ExitGame" ends the game.
    ASSERT_TRUE(ClickAt(at.quit));
    int status = 0;
    if (!WaitFor(game_, 20, status)) {
        kill(game_, SIGKILL);
        WaitFor(game_, 5, status);
        FAIL() << "the game did not end on its exit button\nstderr:\n" << Stderr();
    }
    game_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\nstderr:\n" << Stderr();

    // Both files written at quit: the settings again (same size, newer),
    // the game file for the first time.
    const fs::path saves = Saves();
    ASSERT_TRUE(fs::exists(saves / "Zantrio.set"));
    EXPECT_EQ(fs::file_size(saves / "Zantrio.set"), 40u);
    EXPECT_GT(fs::last_write_time(saves / "Zantrio.set"), settingsWritten_) << "the settings were not saved";
    EXPECT_TRUE(fs::exists(saves / "Zantrio.gam") && fs::file_size(saves / "Zantrio.gam") > 0)
        << "no game file in " << saves;
}

}  // namespace
