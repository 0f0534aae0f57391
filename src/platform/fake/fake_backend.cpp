// The fake backend: everything in memory, nothing shown.
#include <deque>
#include <memory>

#include "platform/backend.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"

namespace plat {

// Simulates a whole host in memory, with one State object shared by two sides. Tests script it and
// read it back through the free functions, while FakeBackend's methods consume the scripts and
// record what they were asked to do. A window record holds just an index into the list of window
// states, so entries there are marked as disposed and stay in place. Time is a number that moves
// when the clock is advanced, an event wait runs out or a sleep is asked for. Reset replaces the
// State, which ends the life of its window records and of references handed out earlier.
struct WindowRecord {
    int id;
};
struct PixelFormatRecord {
    int renderer;
};
struct GLContextRecord {
    WindowRecord* drawable = nullptr;
};

namespace fake {
namespace {

// Everything scripted or recorded sits here with its default value, so building a new State is the
// whole reset. A value that must outlive Reset has to be kept outside, as sCallersOpenGL is.
struct State {
    std::deque<Event> events;
    uint64_t now = 1000000;
    std::vector<uint64_t> sleeps;
    std::vector<DisplayMode> modes;
    DisplayMode current;
    bool captured = false;
    int captures = 0;
    void (*alertHook)() = nullptr;
    Status windowFailure = 0;
    // Counts down with each refused request; at 0 requests succeed again.
    int refuseFormats = 0;
    std::vector<FormatRequest> formatRequests;
    bool failContext = false;
    int swaps = 0;
    // Stays -1 until a swap interval is asked for.
    int interval = -1;
    bool intervalRefused = false;
    int contexts = 0;
    // Grows in step with windowRecords: entry i belongs to the record whose id is i.
    std::vector<WindowState> windows;
    // Held by pointer so that a WindowRecord handed to a caller keeps its address when the vector
    // grows.
    std::vector<std::unique_ptr<WindowRecord>> windowRecords;
    std::vector<AlertRecord> alerts;
    AlertAnswer answer = kAnswerOK;
    bool keyboard = true;
    bool hidBuilt = false;
    bool queueing = false;
    std::deque<HIDEvent> hidEvents;
    bool cursorVisible = true;
    CursorKind cursorShape = kArrowCursor;
    std::vector<Point> warps;
    std::vector<NamedCursor> cursors;
    std::string namedCursor;
    int namedSets = 0;
    Status cursorFailure = 0;
    uint32_t version = 0x1049;
    Status movies = 0;
    uint16_t volumeFlags = 0;
    Status volumeStatus = 0;
    uint32_t buttons = 0, modifiers = 0;
    bool caps = false, num = false;
    int glError = 0;
    int contextError = 0;
    std::string contextErrorText;

    State() {
        modes = {{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}};
        current = {1024, 768, 32, 60};
    }
};

State* sState = nullptr;
// Set by a caller that made an OpenGL context of its own current; kept
// across resets (the frame drivers reset the platform before they draw).
bool sCallersOpenGL = false;
// Creates the State on first use, so a test may script values before any Reset. There is no lock,
// so calls must not overlap between threads.
State& S() {
    if (!sState) sState = new State();
    return *sState;
}

const HIDElement kElements[] = {{7, 0xE0, 0xE0, 2}, {7, 0xE4, 0xE4, 2}, {7, 0x04, 0x04, 2}};
const HIDDevice kKeyboard = {1, 6, kElements, 3};

}  // namespace

// Invalidates every WindowRecord pointer and every reference returned by Windows, Alerts, Sleeps
// and the like. The new State is in place before a backend is selected or the event state is
// reset, so calls made from there meet the defaults.
void Reset() {
    delete sState;
    sState = new State();
    if (CurrentBackendKind() != kBackendFake) SelectBackend(kBackendFake);
    ResetEventState();
}
void SetSystemVersion(uint32_t version) { S().version = version; }
void FailMovieServices(Status status) { S().movies = status; }
// A non-zero status makes the backend's VolumeFlags return it and leave the caller's flags
// unwritten.
void SetVolumeFlags(uint16_t flags, Status status) {
    S().volumeFlags = flags;
    S().volumeStatus = status;
}
void SetHeldInput(uint32_t buttons, uint32_t modifiers, bool capsLock, bool numLock) {
    S().buttons = buttons;
    S().modifiers = modifiers;
    S().caps = capsLock;
    S().num = numLock;
}
bool CursorShown() { return S().cursorVisible; }
CursorKind CursorShape() { return S().cursorShape; }
const std::vector<Point>& CursorWarps() { return S().warps; }
const std::vector<NamedCursor>& CursorRegistrations() { return S().cursors; }
const std::string& CurrentNamedCursor() { return S().namedCursor; }
int NamedCursorSets() { return S().namedSets; }
void FailCursorRegistration(Status status) { S().cursorFailure = status; }
void SetGLError(int error) { S().glError = error; }
void SetContextError(int error, const std::string& text) {
    S().contextError = error;
    S().contextErrorText = text;
}
void QueueEvent(const Event& e) { S().events.push_back(e); }
void QueueQuitRequest() { S().events.push_back(MakeQuitRequestEvent()); }
size_t PendingEvents() { return S().events.size(); }
// Moves time without adding an entry to Sleeps.
void AdvanceClock(uint64_t micros) { S().now += micros; }
uint64_t Now() { return S().now; }
const std::vector<uint64_t>& Sleeps() { return S().sleeps; }
void SetDisplayModes(const std::vector<DisplayMode>& modes) { S().modes = modes; }
void SetCurrentMode(const DisplayMode& mode) { S().current = mode; }
bool Captured() { return S().captured; }
int CaptureCount() { return S().captures; }
void SetAlertHook(void (*hook)()) { S().alertHook = hook; }
void FailWindowCreation(Status status) { S().windowFailure = status; }
void RefusePixelFormats(int n) { S().refuseFormats = n; }
const std::vector<FormatRequest>& FormatRequests() { return S().formatRequests; }
void FailContextCreation(bool fail) { S().failContext = fail; }
// Writes the variable outside State, which is why the setting survives Reset.
void DrawWithCallersOpenGL(bool on) { sCallersOpenGL = on; }
int SwapCount() { return S().swaps; }
int LastSwapInterval() { return S().interval; }
// A refused interval is still recorded, so LastSwapInterval shows what was asked for, not what was
// accepted.
void RefuseSwapInterval(bool refuse) { S().intervalRefused = refuse; }
int ContextsAlive() { return S().contexts; }
const std::vector<WindowState>& Windows() { return S().windows; }
const std::vector<AlertRecord>& Alerts() { return S().alerts; }
void SetAlertAnswer(AlertAnswer answer) { S().answer = answer; }
void SetKeyboardPresent(bool present) { S().keyboard = present; }
void QueueHIDEvent(const HIDEvent& e) { S().hidEvents.push_back(e); }
bool HIDListBuilt() { return S().hidBuilt; }
bool HIDQueueing() { return S().queueing; }

namespace {

class FakeBackend : public Backend {
public:
    bool Start() override { return true; }
    void Stop() override {}

    // Never blocks. With an empty queue the whole wait is taken as elapsed: a wait of 0.25 moves
    // the clock on by 250000 microseconds, with no entry in Sleeps. A queued event is returned at
    // once and costs no time.
    bool NextEvent(Event& out, double wait) override {
        if (S().events.empty()) {
            if (wait > 0) S().now += static_cast<uint64_t>(wait * 1e6);
            return false;
        }
        out = S().events.front();
        S().events.pop_front();
        return true;
    }
    void Flush() override { S().events.clear(); }

    // The reference points into a vector, so it must not be kept across a NewWindow call, which
    // may move the elements.
    WindowState& W(WindowRecord* w) { return S().windows[w->id]; }

    WindowRecord* NewWindow(WindowKind kind, const Rect& content, Status* status) override {
        // A scripted failure adds no window, and it repeats until the status is set back to 0. The
        // status pointer may be null.
        if (S().windowFailure) {
            if (status) *status = S().windowFailure;
            return nullptr;
        }
        if (status) *status = kNoErr;
        // Taken before the push, so the id equals the index of the new entry.
        int id = static_cast<int>(S().windows.size());
        S().windows.push_back(WindowState{kind, "", false, content, false});
        S().windowRecords.emplace_back(new WindowRecord{id});
        return S().windowRecords.back().get();
    }
    // Erasing the entry would shift the later ones away from their ids; tests can also still
    // inspect a disposed window.
    void DeleteWindow(WindowRecord* w) override { W(w).disposed = true; }
    void Title(WindowRecord* w, const char* t) override { W(w).title = t; }
    void Show(WindowRecord* w, bool v) override { W(w).visible = v; }
    bool Visible(WindowRecord* w) override { return W(w).visible; }
    // The top left corner stays where it is; only the right and bottom edges move.
    void Size(WindowRecord* w, int width, int height) override {
        Rect& r = W(w).bounds;
        r.right = r.left + width;
        r.bottom = r.top + height;
    }
    void Move(WindowRecord* w, int left, int top) override {
        Rect& r = W(w).bounds;
        // The size must be read before the rectangle is overwritten. A window from left 10 to
        // right 110 moved to left 50 ends at right 150.
        int wd = r.Width(), ht = r.Height();
        r = Rect{top, left, top + ht, left + wd};
    }
    // Local coordinates, always starting at 0, 0; Origin gives the global position.
    Rect Bounds(WindowRecord* w) override {
        const Rect& r = W(w).bounds;
        return Rect{0, 0, r.Height(), r.Width()};
    }
    Point Origin(WindowRecord* w) override {
        Point p;
        // Point holds 16-bit coordinates, so the global position has to fit that range.
        p.h = static_cast<int16_t>(W(w).bounds.left);
        p.v = static_cast<int16_t>(W(w).bounds.top);
        return p;
    }
    void Paint(WindowRecord*) override {}

    Rect DisplayBounds() override { return Rect{0, 0, S().current.height, S().current.width}; }
    bool AvailableBounds(Rect& out) override {
        // Withholds the top 24 rows: in a mode of 1024 by 768 the area runs from row 24 to 768
        // over the full width.
        out = Rect{24, 0, S().current.height, S().current.width};
        return true;
    }
    DisplayMode CurrentMode() override { return S().current; }
    int ModeCount() override { return static_cast<int>(S().modes.size()); }
    DisplayMode Mode(int i) override { return S().modes[i]; }
    // Accepts any mode, including one that is not in the list behind Mode, and always succeeds.
    Status SwitchMode(const DisplayMode& m) override {
        S().current = m;
        return kNoErr;
    }
    void Capture(bool on) override {
        // Only switching on is counted, and a repeated request counts again, while the flag just
        // follows the last call.
        if (on) ++S().captures;
        S().captured = on;
    }

    PixelFormatRecord* ChooseFormat(bool onDevice, const int* a) override {
        FormatRequest req{onDevice, {}};
        // Copies up to the terminator, which is then added back, so a null list is recorded as the
        // terminator alone.
        for (; a && *a != kGLNone; ++a) req.attributes.push_back(*a);
        req.attributes.push_back(kGLNone);
        S().formatRequests.push_back(req);
        // The request is already recorded here, so refused attempts show up too. With a count of
        // 2, the first two calls return null and the third succeeds.
        if (S().refuseFormats > 0) {
            --S().refuseFormats;
            return nullptr;
        }
        // The caller owns the record and gives it back through DeleteFormat.
        return new PixelFormatRecord{0x20400};
    }
    void DeleteFormat(PixelFormatRecord* f) override { delete f; }
    int RendererID(PixelFormatRecord* f) override { return f->renderer; }
    GLContextRecord* NewContext(PixelFormatRecord*) override {
        // A failed creation leaves the count of living contexts alone, so each successful
        // NewContext needs exactly one DeleteContext to bring it back to 0.
        if (S().failContext) return nullptr;
        ++S().contexts;
        return new GLContextRecord();
    }
    void DeleteContext(GLContextRecord* c) override {
        --S().contexts;
        delete c;
    }
    bool Attach(GLContextRecord* c, WindowRecord* w) override {
        c->drawable = w;
        return true;
    }
    void MakeCurrent(GLContextRecord*) override {}
    void Update(GLContextRecord*) override {}
    void Swap(GLContextRecord*) override { ++S().swaps; }
    bool Interval(GLContextRecord*, int i) override {
        S().interval = i;
        return !S().intervalRefused;
    }
    void Finish() override {}
    void NoMultisample() override {}
    bool OpenGLContexts() override { return sCallersOpenGL; }

    void Cursor(bool v) override { S().cursorVisible = v; }
    bool CursorVisible() override { return S().cursorVisible; }
    void CursorShape(CursorKind k) override {
        S().cursorShape = k;
        // A system shape replaces the colour cursor, so its name must go as well.
        S().namedCursor.clear();
    }
    void Warp(Point where) override { S().warps.push_back(where); }
    Status RegisterCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) override {
        // A failed registration is not recorded, and UseCursor will not find the name.
        if (S().cursorFailure) return S().cursorFailure;
        NamedCursor c;
        c.name = name;
        // The pixels are copied, so the caller's array need only last for this call. It must hold
        // width times height values.
        c.pixels.assign(argb, argb + width * height);
        c.width = width;
        c.height = height;
        c.hotspot = hotspot;
        S().cursors.push_back(c);
        return kNoErr;
    }
    // Only registered names are accepted; an unknown one leaves the current cursor and the count
    // as they were. Setting the same name again counts again.
    Status UseCursor(const char* name) override {
        for (const NamedCursor& c : S().cursors)
            if (c.name == name) {
                S().namedCursor = name;
                ++S().namedSets;
                return kNoErr;
            }
        return kParamErr;
    }

    AlertAnswer Alert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) override {
        S().alerts.push_back(AlertRecord{kind, text, detail, buttons});
        // Runs after the alert is recorded and before the answer is read, so the hook can look at
        // this alert and still choose its answer with SetAlertAnswer.
        if (S().alertHook) S().alertHook();
        // An alert with only an OK button ignores the scripted answer.
        return buttons == kAlertOK ? kAnswerOK : S().answer;
    }

    bool BuildHID(uint32_t page) override {
        // Only page 1 yields a list; asking for another page also drops a list built before.
        S().hidBuilt = page == 1;
        return S().hidBuilt;
    }
    void ReleaseHID() override { S().hidBuilt = false; }
    // The keyboard appears only while it is present and the list is built, so building must come
    // before counting.
    int HIDCount() override { return S().hidBuilt && S().keyboard ? 1 : 0; }
    const HIDDevice* HIDAt(int i) override { return i == 0 && HIDCount() ? &kKeyboard : nullptr; }
    void HIDQueue(const HIDDevice*, const HIDElement*) override { S().queueing = true; }
    void HIDRelease(const HIDDevice*) override { S().queueing = false; }
    bool HIDNext(const HIDDevice* d, HIDEvent& out) override {
        if (d != &kKeyboard || S().hidEvents.empty()) return false;
        out = S().hidEvents.front();
        S().hidEvents.pop_front();
        return true;
    }

    uint32_t SystemVersion() override { return S().version; }
    Status StartMovies() override { return S().movies; }
    Status VolumeFlags(const char*, uint16_t& flags) override {
        // The output is written on success only.
        if (S().volumeStatus) return S().volumeStatus;
        flags = S().volumeFlags;
        return kNoErr;
    }
    uint32_t HeldButtons() override { return S().buttons; }
    uint32_t HeldModifierBits() override { return S().modifiers; }
    bool CapsLock() override { return S().caps; }
    bool NumLock() override { return S().num; }
    int GLError(char* text, size_t size) override {
        int e = S().glError;
        // Reading clears the error, so each scripted number is reported once. The text buffer is
        // written only when there is an error.
        S().glError = 0;
        if (e) CopyErrorText(GLErrorText(e), text, size);
        return e;
    }
    int ContextError(char* text, size_t size) override {
        int e = S().contextError;
        // Clears the number alone; the text lives in its own field and is still there to be copied
        // below.
        S().contextError = 0;
        if (e) CopyErrorText(S().contextErrorText.c_str(), text, size);
        return e;
    }

    uint64_t Micros() override { return S().now; }
    // Jumps to the deadline instead of waiting: with the clock at 1000000, a deadline of 1016000
    // records 16000.
    void SleepTill(uint64_t deadline) override {
        if (deadline > S().now) {
            S().sleeps.push_back(deadline - S().now);
            S().now = deadline;
        } else {
            // A deadline already reached is recorded as 0, so the list has one entry per call and
            // the clock never runs backwards.
            S().sleeps.push_back(0);
        }
    }
};

}  // namespace
}  // namespace fake

Backend* MakeFakeBackend() { return new fake::FakeBackend(); }

}  // namespace plat
