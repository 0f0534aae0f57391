/*
 * Builds one-line fault messages and writes a file's first one to stderr, remembering the file
 * names already told in a process-wide set.
 */
#include "engine/files/Faults.h"

#include <cstdio>
#include <set>

namespace faults {

namespace {

// A function-local static is built on first use, so a fault during static initialisation can be
// told too.
std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

std::string Line(const char* what, const char* file, const char* outcome, const char* why) {
    std::string line = std::string(OrEmpty(what)) + " <" + OrEmpty(file) + "> " + OrEmpty(outcome);
    std::string reason = OrEmpty(why);
    // The reason's own full stop, if it has one, ends the line.
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    // A blank reason drops the colon as well: "Model", "a.x", "skipped" and "." give "Model <a.x>
    // skipped."
    if (!reason.empty()) line += ": " + reason;
    return line + ".";
}

bool Tell(const char* what, const char* file, const char* outcome, const char* why) {
    if (!Told().insert(OrEmpty(file)).second) return false;
    fprintf(stderr, "%s\n", Line(what, file, outcome, why).c_str());
    return true;
}

void Forget() { Told().clear(); }

}  // namespace faults
