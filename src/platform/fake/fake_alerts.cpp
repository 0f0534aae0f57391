// The fake backend's alerts: recorded and answered at once.
#include "platform/fake/fake_backend.h"

namespace plat {
namespace fake {

void SetAlertHook(void (*hook)()) { S().alertHook = hook; }
const std::vector<AlertRecord>& Alerts() { return S().alerts; }
void SetAlertAnswer(AlertAnswer answer) { S().answer = answer; }

AlertAnswer FakeBackend::Alert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) {
    S().alerts.push_back(AlertRecord{kind, text, detail, buttons});
    if (S().alertHook) S().alertHook();
    return buttons == kAlertOK ? kAnswerOK : S().answer;
}

}  // namespace fake
}  // namespace plat
