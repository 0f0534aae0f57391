// The real executable on an X server of its own, driven with xdotool as a
// person would, and screenshots of its window (xwd) read back as pixels:
// what the end-to-end tests of the game share.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/gui/Control.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/vocabularies.h"
#include "support/child_process.h"
#include "support/frame_driver.h"

namespace test {

namespace fs = std::filesystem;

// Where a control stands, in pixels of a window of the given size (y
// down), from the screens loaded in this process.
struct Spot {
    int x = -1, y = -1;                          // the centre of the box
    int left = 0, top = 0, right = 0, bottom = 0;  // the box
    bool found = false;
};

inline Spot SpotOf(const char* path, int width, int height) {
    Spot s;
    control* c = GUI.FindControl(path);
    area box;
    if (!c || !part::Box(c->body, &box)) return s;
    auto px = [width](float x) { return static_cast<int>((x / VIDEO.viewWidth + 0.5f) * width + 0.5f); };
    auto py = [height](float y) { return static_cast<int>((0.5f - y / VIDEO.viewHeight) * height + 0.5f); };
    s.left = px(box.min.x);
    s.right = px(box.max.x);
    s.top = py(box.max.y);
    s.bottom = py(box.min.y);
    s.x = (s.left + s.right) / 2;
    s.y = (s.top + s.bottom) / 2;
    s.found = true;
    return s;
}

// A data folder's screens loaded in this process as the game loads them
// (file table, resources, texts, triggers, screens), on a headless frame
// driver of the game window's size, so a test can step them and measure
// where controls stand. Everything is given back, and the working folder
// restored, when it goes.
class ScreensHere {
public:
    ScreensHere(const fs::path& data, int width, int height, ControlFactory factory)
        : width_(width), height_(height) {
        char cwd[4096];
        if (!getcwd(cwd, sizeof(cwd))) {
            error_ = "no working folder";
            return;
        }
        cwd_ = cwd;
        driver_.reset(new FrameDriver(static_cast<unsigned>(width), static_cast<unsigned>(height)));
        if (chdir(data.c_str()) != 0) {
            error_ = "cannot enter the data folder";
        } else if (!FILESYS.Init("Zantrio.xml") || !RES.Init() || !TXT.Load()) {
            error_ = std::string("data: ") + FILESYS.error + RES.error + TXT.error;
        } else {
            LoadTriggerVocabularies();
            if (!GUI.Load(factory)) error_ = std::string("screens: ") + GUI.error;
        }
    }
    ~ScreensHere() {
        GUI.Release();
        TXT.Release();
        RES.Release();
        FILESYS.Release();
        INPUT.Reset();
        ResetTriggerState();
        driver_.reset();
        if (!cwd_.empty() && chdir(cwd_.c_str()) != 0) perror("chdir");
    }
    ScreensHere(const ScreensHere&) = delete;
    ScreensHere& operator=(const ScreensHere&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    FrameDriver& Driver() { return *driver_; }
    // Where a control of the loaded screens stands in the window.
    Spot At(const std::string& path) const { return SpotOf(path.c_str(), width_, height_); }

private:
    int width_, height_;
    std::string error_, cwd_;
    std::unique_ptr<FrameDriver> driver_;
};

// A layout measured on a data folder's screens loaded here with the game's
// controls: `measure(screens, at)` fills it; else `at.error` tells why the
// screens did not load. What the measuring left in the game's state (its
// timers, the screens' records, the gameplay, the profiles) is cleared.
template <class Layout, class Measuring>
Layout MeasureScreens(const fs::path& data, int width, int height, Measuring measure) {
    Layout at;
    {
        ScreensHere screens(data, width, height, NewControl);
        if (screens.Ok())
            measure(screens, at);
        else
            at.error = screens.Error();
        GAMEPLAY.StopAllTimers();
        ResetGuiElements();
    }
    GAMEPLAY.Reset();
    GAME.Reset();
    return at;
}

// A profile named Ann among the game's players, and its first player.
inline tZTRPlayer* AddFirstPlayer() {
    tZTRPlayer* ann = new tZTRPlayer(0u);
    ann->SetName("Ann");
    GAME.players.AddPlayer(ann, 0);
    GAME.SetFirstPlayer(ann);
    return ann;
}

// The box from the first box's top left to the last one's bottom right
// (its centre stays the first's); found when both are.
inline Spot Span(const Spot& first, const Spot& last) {
    Spot s = first;
    s.right = last.right;
    s.bottom = last.bottom;
    s.found = first.found && last.found;
    return s;
}

// The left edge of a box, some pixels wide, without its corners: where a
// panel's frame is drawn and nothing moves.
inline Spot LeftEdge(const Spot& box, int pixels) {
    Spot s = box;
    s.right = box.left + pixels;
    s.top = box.top + (box.bottom - box.top) / 6;
    s.bottom = box.bottom - (box.bottom - box.top) / 6;
    s.x = (s.left + s.right) / 2;
    s.y = (s.top + s.bottom) / 2;
    return s;
}

// A copy of the built game in the folder: the executable, its resources
// and the generated data folder, laid out as the build has them.
inline void CopyTheGame(const fs::path& app) {
    const fs::path build = ZANTRIO_BINARY_DIR;
    fs::copy_file(ZANTRIO_EXECUTABLE, app / "zantrio");
    fs::copy(build / "resources", app / "resources", fs::copy_options::recursive);
    fs::copy(build / "ZantrioData", app / "ZantrioData", fs::copy_options::recursive);
}

// The phrase of WriteKnownPuzzles, as typed to solve it.
inline const char* const kKnownPhrase = "KNOWLEDGEISPOWER";

// Every main-round puzzle label of a data copy gets a loose file (which the
// file table prefers to the archive) with one known phrase, so that a script
// knows what to call and type; the number of files written.
inline int WriteKnownPuzzles(const fs::path& data) {
    TiXmlDocument table((data / "Zantrio.xml").string().c_str());
    if (!table.LoadFile() || !table.RootElement()) return 0;
    int written = 0;
    for (TiXmlElement* g = table.RootElement()->FirstChildElement("group"); g; g = g->NextSiblingElement("group")) {
        const char* folder = g->Attribute("path");
        for (TiXmlElement* f = g->FirstChildElement("file"); f; f = f->NextSiblingElement("file")) {
            const char* label = f->Attribute("label");
            const char* path = f->Attribute("path");
            if (!folder || !label || !path || strncmp(label, "MAIN_ROUND_PUZZLE_", 18) != 0) continue;
            fs::create_directories(data / folder);
            std::ofstream out(data / folder / path);
            out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<PUZZLE>\n  <HINT>PHRASE</HINT>\n  <MESSAGE />\n"
                   "  <LINE aValue=\"%%%%%%%%%%%%%%\" />\n  <LINE aValue=\"%%KNOWLEDGE%%%\" />\n"
                   "  <LINE aValue=\"%%%IS%POWER%%%\" />\n  <LINE aValue=\"%%%%%%%%%%%%%%\" />\n</PUZZLE>\n";
            written += out.good() ? 1 : 0;
        }
    }
    return written;
}

inline bool Have(const char* tool) { return system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

inline void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}




// A window's pixels, read from xwd's dump.

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool ok() const { return width > 0 && height > 0; }
};

inline uint32_t Big32(const std::string& d, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(d[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d[at + 2])) << 8) | static_cast<uint8_t>(d[at + 3]);
}

inline int Shift(uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}

// Only the true-colour, 32 bits per pixel dumps a 24-bit Xvfb screen gives.
inline Shot ParseXwd(const std::string& d) {
    Shot shot;
    if (d.size() < 100) return shot;
    const uint32_t headerSize = Big32(d, 0), width = Big32(d, 16), height = Big32(d, 20), byteOrder = Big32(d, 28);
    const uint32_t bitsPerPixel = Big32(d, 44), bytesPerLine = Big32(d, 48);
    // The masks follow the visual class (52): red at 56, green 60, blue 64.
    const uint32_t red = Big32(d, 56), green = Big32(d, 60), blue = Big32(d, 64), colours = Big32(d, 76);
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

// Pixels of the box (y down, clipped to the shot) for which `pick(rgb)`
// holds; with `all`, how many pixels the box holds.
template <class Pick>
int CountPixels(const Shot& shot, const Spot& box, Pick pick, int* all = nullptr) {
    int n = 0, inside = 0;
    for (int y = std::max(0, box.top); y <= std::min(shot.height - 1, box.bottom); ++y)
        for (int x = std::max(0, box.left); x <= std::min(shot.width - 1, box.right); ++x, ++inside)
            n += pick(&shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3]) ? 1 : 0;
    if (all) *all = inside;
    return n;
}

// Pixels of the box (y down) that differ between two shots.
inline int Changed(const Shot& a, const Shot& b, const Spot& box) {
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


class XGame : public ::testing::Test {
protected:
    // The tools, a folder with a copy of the executable, its resources and
    // the generated data, the settings of a window of the given size, and a
    // private X server. Tests that lack a tool are skipped.
    void Prepare(const char* prefix, int width, int height) {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!Have(tool)) GTEST_SKIP() << "no " << tool;
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back(0);
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        root_ = buffer.data();
        prefix_ = prefix;
        width_ = width;
        height_ = height;
        app_ = root_ / "app";
        for (const char* sub : {"app", "home", "data", "config"}) fs::create_directories(root_ / sub);
        CopyTheGame(app_);
        ASSERT_NO_FATAL_FAILURE(WriteWindowSettings(width, height));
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
    void WriteWindowSettings(int width, int height) {
        const float settings[10] = {0.5f, 0.5f, 0, static_cast<float>(width), static_cast<float>(height), 32, 60, 1, 0.5f, 0};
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

    // A returning player's game file (Ann, the first player), so that the
    // menu opens on the main menu. The save writes the default settings:
    // the window's size and mode are written again after it, so the game
    // opens at the size the test measured its screens at.
    void SaveReturningPlayer() {
        GAME.Reset();
        GAME.SetSaveFolder((Saves().string() + "/").c_str());
        AddFirstPlayer();
        ASSERT_TRUE(GAME.Save()) << GAME.error;
        GAME.Reset();
        ASSERT_NO_FATAL_FAILURE(WriteWindowSettings(width_, height_));
    }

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
            // -noreset: when its last client leaves (an xdotool poll while
            // the game is still starting, a game that quit before a restart)
            // the server would reset, and a client connecting meanwhile is
            // refused, so the game would start with no display at all.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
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

    // The game started and its window found.
    void StartAndFindWindow() {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(FindWindow(30)) << (ended_ ? "the game ended at once: " + Describe(endStatus_) : "no window")
                                    << "\nstderr:\n"
                                    << Stderr();
    }
    // The game started, the pointer away from every control, and past the
    // intro (see PastTheIntro); `what` names what failed to show.
    void StartPastTheIntro(const Spot& menuOnly, const char* what) {
        ASSERT_NO_FATAL_FAILURE(StartAndFindWindow());
        ASSERT_TRUE(PointerAway());
        ASSERT_TRUE(PastTheIntro(menuOnly)) << what;
    }
    // Whether the game still runs, its end told otherwise.
    ::testing::AssertionResult StillRunning() {
        if (Running()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the game ended: " << Describe(endStatus_) << "\nstderr:\n"
                                             << Stderr();
    }
    // The game ends by itself within the given time, with status 0;
    // `otherwise` says what went wrong when it does not end.
    void EndsCleanly(double seconds, const char* otherwise) {
        int status = 0;
        ASSERT_TRUE(WaitFor(game_, seconds, status)) << otherwise << "\nstderr:\n" << Stderr();
        game_ = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\nstderr:\n"
                                                                      << Stderr();
    }
    // A quit request ends the game, which saves and exits with status 0.
    void Quit() {
        kill(game_, SIGTERM);
        ASSERT_NO_FATAL_FAILURE(EndsCleanly(20, "the game did not end"));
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
            fs::copy_file(file, fs::path(keep) / (prefix_ + "_" + step + ".xwd"),
                          fs::copy_options::overwrite_existing, ignored);
        }
        return ParseXwd(ReadFile(file));
    }
    bool MoveTo(int x, int y) {
        return Do("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
    }
    // The pointer to the window's bottom left corner, away from every control.
    bool PointerAway() { return MoveTo(4, height_ - 4); }
    // A press held for a few frames, as a hand clicks: a press and release
    // within one frame would never show the button pressed.
    bool Click() { return Do("mousedown 1") && (Pause(0.25), Do("mouseup 1")); }
    // The pointer stays a moment after the release: a release and a move
    // away that reach the game between the same two frames (a slow frame
    // on a busy machine) leave the button with the pointer already gone.
    bool ClickAt(const Spot& s) { return MoveTo(s.x, s.y) && (Pause(0.4), Click()) && (Pause(0.5), true); }
    // A click whose press and release are sent at once, as a touchpad tap or
    // a fast mouse sends them: both reach the game between two frames.
    bool QuickClick() { return Do("click 1"); }
    std::string Stderr() const { return ReadFile(root_ / "stderr.txt"); }

    // Whether the box comes to look different from the earlier shot within
    // the given time (the game steps by at most 1/35 s a frame, so on a busy
    // machine its screens take longer than their own time) and, when asked,
    // then holds still from one shot to the next.
    bool ChangesWithin(const Shot& before, const Spot& box, double seconds, bool settle = false) {
        Shot last;
        for (double waited = 0; waited < seconds; waited += 0.3) {
            Pause(0.3);
            Shot now = Capture("now");
            if (Changed(before, now, box) > 100 && (!settle || Changed(last, now, box) == 0)) return true;
            last = now;
        }
        return false;
    }
    // Past the intro as a player goes: once the intro is on screen (the box,
    // where only the menu draws and nothing in it moves, shows the intro's
    // backdrop), Escape, then the menu showing in the box and holding still.
    bool PastTheIntro(const Spot& menuOnly) {
        Shot intro;
        for (double waited = 0; waited < 30 && !Drawn(intro, menuOnly); waited += 0.3) {
            Pause(0.3);
            intro = Capture("intro");
        }
        return Drawn(intro, menuOnly) && Do("key Escape") && ChangesWithin(intro, menuOnly, 30, true);
    }
    // Whether most of the box is drawn (not the black of a window before
    // its first frame).
    static bool Drawn(const Shot& shot, const Spot& box) {
        if (!shot.ok()) return false;
        int all = 0;
        const int lit = CountPixels(shot, box, [](const uint8_t* p) { return p[0] > 24 || p[1] > 24 || p[2] > 24; }, &all);
        return all > 0 && lit * 2 > all;
    }
    // Whether a window's panel frame is drawn in the box (its light rim,
    // where the intro and the screens' backdrops are dark).
    static bool FrameLit(const Shot& shot, const Spot& box) {
        if (!shot.ok()) return false;
        int all = 0;
        const int lit = CountPixels(shot, box, [](const uint8_t* p) { return (p[0] + p[1] + p[2]) / 3 > 150; }, &all);
        return all > 0 && lit * 3 > all;
    }
    // Waits until a panel's frame shows in the box and holds still.
    bool PanelWithin(const Spot& box, double seconds) {
        Shot last;
        for (double waited = 0; waited < seconds; waited += 0.3) {
            Pause(0.3);
            Shot now = Capture("now");
            if (FrameLit(now, box) && Changed(last, now, box) == 0) return true;
            last = now;
        }
        return false;
    }
    // Waits until the box holds still from one shot to the next; false
    // after the given time.
    bool StillWithin(const Spot& box, double seconds) {
        Shot last = Capture("now");
        for (double waited = 0; waited < seconds; waited += 0.3) {
            Pause(0.3);
            Shot now = Capture("now");
            if (Changed(last, now, box) == 0) return true;
            last = now;
        }
        return false;
    }

    fs::path root_, app_;
    std::string prefix_;
    int width_ = 0, height_ = 0;
    std::string display_, window_;
    pid_t x_ = -1, game_ = -1;
    bool ended_ = false;
    int endStatus_ = 0;
    fs::file_time_type settingsWritten_;
};

}  // namespace test
