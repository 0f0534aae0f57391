// The fake backend's windows, display modes and OpenGL contexts: records only.
#include "platform/fake/fake_backend.h"

namespace plat {
namespace fake {

// Keeps the display side of the fake backend as plain values in the one State that S() returns:
// the free functions script or read them, and the FakeBackend methods answer from them. A window
// is an entry in S().windows, and its WindowRecord carries just the index, which W() turns back
// into the entry. Scripted failures are checked before a window or context is recorded, so a
// failed creation leaves the list or count unchanged.
void SetGLError(int error) { S().glError = error; }
void SetContextError(int error, const std::string& text) {
    S().contextError = error;
    S().contextErrorText = text;
}
void SetDisplayModes(const std::vector<DisplayMode>& modes) { S().modes = modes; }
void SetCurrentMode(const DisplayMode& mode) { S().current = mode; }
bool Captured() { return S().captured; }
int CaptureCount() { return S().captures; }
void FailWindowCreation(Status status) { S().windowFailure = status; }
void RefusePixelFormats(int n) { S().refuseFormats = n; }
const std::vector<FormatRequest>& FormatRequests() { return S().formatRequests; }
void FailContextCreation(bool fail) { S().failContext = fail; }
void DrawWithCallersOpenGL(bool on) { sCallersOpenGL = on; }
int SwapCount() { return S().swaps; }
int LastSwapInterval() { return S().interval; }
void RefuseSwapInterval(bool refuse) { S().intervalRefused = refuse; }
int ContextsAlive() { return S().contexts; }
const std::vector<WindowState>& Windows() { return S().windows; }

// The reference points into a vector, so it must not be held across NewWindow, whose push_back may
// move the entries.
WindowState& FakeBackend::W(WindowRecord* w) { return S().windows[w->id]; }

WindowRecord* FakeBackend::NewWindow(WindowKind kind, const Rect& content, Status* status) {
    if (S().windowFailure) {
        if (status) *status = S().windowFailure;
        return nullptr;
    }
    if (status) *status = kNoErr;
    // Taken before the push, so the id equals the new entry's index; the first window gets 0.
    int id = static_cast<int>(S().windows.size());
    S().windows.push_back(WindowState{kind, "", false, content, false});
    S().windowRecords.emplace_back(new WindowRecord{id});
    return S().windowRecords.back().get();
}

// The entry is marked, not erased: erasing would shift the later entries and make their ids name
// the wrong windows.
void FakeBackend::DeleteWindow(WindowRecord* w) { W(w).disposed = true; }

void FakeBackend::Title(WindowRecord* w, const char* t) { W(w).title = t; }

void FakeBackend::Show(WindowRecord* w, bool v) { W(w).visible = v; }

bool FakeBackend::Visible(WindowRecord* w) { return W(w).visible; }

void FakeBackend::Size(WindowRecord* w, int width, int height) {
    Rect& r = W(w).bounds;
    r.right = r.left + width;
    r.bottom = r.top + height;
}

void FakeBackend::Move(WindowRecord* w, int left, int top) {
    Rect& r = W(w).bounds;
    // Both are read before r is overwritten, since r is the stored rectangle itself. Moving {50,
    // 10, 530, 650} to left 0, top 24 keeps 640 by 480 and gives {24, 0, 504, 640}.
    int wd = r.Width(), ht = r.Height();
    r = Rect{top, left, top + ht, left + wd};
}

// Gives the size in the window's own coordinates, with top and left always 0; the global position
// comes from Origin.
Rect FakeBackend::Bounds(WindowRecord* w) {
    const Rect& r = W(w).bounds;
    return Rect{0, 0, r.Height(), r.Width()};
}

Point FakeBackend::Origin(WindowRecord* w) {
    Point p;
    p.h = static_cast<int16_t>(W(w).bounds.left);
    p.v = static_cast<int16_t>(W(w).bounds.top);
    return p;
}

void FakeBackend::Paint(WindowRecord*) {}

Rect FakeBackend::DisplayBounds() { return Rect{0, 0, S().current.height, S().current.width}; }

bool FakeBackend::AvailableBounds(Rect& out) {
    // The area starts at row 24, so a 1024 by 768 mode leaves 744 rows.
    out = Rect{24, 0, S().current.height, S().current.width};
    return true;
}

DisplayMode FakeBackend::CurrentMode() { return S().current; }

int FakeBackend::ModeCount() { return static_cast<int>(S().modes.size()); }

DisplayMode FakeBackend::Mode(int i) { return S().modes[i]; }

Status FakeBackend::SwitchMode(const DisplayMode& m) {
    S().current = m;
    return kNoErr;
}

void FakeBackend::Capture(bool on) {
    // Counts each call that turns capture on, even when already captured; turning it off leaves
    // the count alone.
    if (on) ++S().captures;
    S().captured = on;
}

PixelFormatRecord* FakeBackend::ChooseFormat(bool onDevice, const int* a) {
    FormatRequest req{onDevice, {}};
    // A null list is recorded as the terminator alone.
    for (; a && *a != kGLNone; ++a) req.attributes.push_back(*a);
    req.attributes.push_back(kGLNone);
    S().formatRequests.push_back(req);
    // The request is already recorded here, so refused ones show up in FormatRequests too. With a
    // count of 2, two calls return null and the third succeeds.
    if (S().refuseFormats > 0) {
        --S().refuseFormats;
        return nullptr;
    }
    return new PixelFormatRecord{0x20400};
}

void FakeBackend::DeleteFormat(PixelFormatRecord* f) { delete f; }

int FakeBackend::RendererID(PixelFormatRecord* f) { return f->renderer; }

GLContextRecord* FakeBackend::NewContext(PixelFormatRecord*) {
    if (S().failContext) return nullptr;
    ++S().contexts;
    return new GLContextRecord();
}

void FakeBackend::DeleteContext(GLContextRecord* c) {
    --S().contexts;
    delete c;
}

bool FakeBackend::Attach(GLContextRecord* c, WindowRecord* w) {
    c->drawable = w;
    return true;
}

void FakeBackend::MakeCurrent(GLContextRecord*) {}

void FakeBackend::Update(GLContextRecord*) {}

void FakeBackend::Swap(GLContextRecord*) { ++S().swaps; }

bool FakeBackend::Interval(GLContextRecord*, int i) {
    // Stored even when the driver is scripted to refuse, so LastSwapInterval tells what was asked,
    // not what was accepted.
    S().interval = i;
    return !S().intervalRefused;
}

void FakeBackend::Finish() {}

void FakeBackend::NoMultisample() {}

bool FakeBackend::OpenGLContexts() { return sCallersOpenGL; }

int FakeBackend::GLError(char* text, size_t size) {
    int e = S().glError;
    // Reading clears the error, so each scripted one is reported once; with none set, the caller's
    // text is left untouched.
    S().glError = 0;
    if (e) CopyErrorText(GLErrorText(e), text, size);
    return e;
}

int FakeBackend::ContextError(char* text, size_t size) {
    int e = S().contextError;
    S().contextError = 0;
    if (e) CopyErrorText(S().contextErrorText.c_str(), text, size);
    return e;
}

}  // namespace fake
}  // namespace plat
