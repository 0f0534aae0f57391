// The backend's alert boxes. Platform internal (see platform/backend.h).
#pragma once

#include "platform/alerts.h"

namespace plat {

class AlertService {
public:
    virtual ~AlertService() {}
    // Shows a modal alert and returns the button chosen.
    virtual AlertAnswer Alert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) = 0;
};

}  // namespace plat
