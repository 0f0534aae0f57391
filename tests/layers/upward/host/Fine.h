// A fixture of the include check: a host header using only what lies below.
#pragma once

#include "platform/events.h"
