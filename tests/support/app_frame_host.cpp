// Frame drivers in a binary that links the application run the application's
// own host object. This file is compiled into every such binary (see
// tests/CMakeLists.txt), so the installer is in place before any test runs.
#include "app/GameMain.h"
#include "support/frame_driver.h"

namespace {

void InstallApplicationHost() {
    ResetMacGameEngineForTests();
    ResetFirstMouseMove();
}

[[maybe_unused]] const test::HostObjectInstaller kReplaced = test::SetHostObjectInstaller(&InstallApplicationHost);

}  // namespace
