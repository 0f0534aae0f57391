// The fake backend: everything in memory, nothing shown. The scripted
// state, its reset and the backend's factory; the services are defined in
// fake_events, fake_display, fake_input, fake_alerts, fake_clock and
// fake_system.
#include "platform/fake/fake_backend.h"
#include "platform/platform.h"

namespace plat {
namespace fake {

namespace {
State* sState = nullptr;
}  // namespace

bool sCallersOpenGL = false;

// Creates the State on first use, so a test may script values before any Reset. There is no lock,
// so calls must not overlap between threads.
State& S() {
    if (!sState) sState = new State();
    return *sState;
}

void Reset() {
    delete sState;
    sState = new State();
    if (CurrentBackendKind() != kBackendFake) SelectBackend(kBackendFake);
    ResetEventState();
}

bool FakeBackend::Start() { return true; }

void FakeBackend::Stop() {}

}  // namespace fake

Backend* MakeFakeBackend() { return new fake::FakeBackend(); }

}  // namespace plat
