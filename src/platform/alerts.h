// Modal alerts.
#pragma once

namespace plat {

enum AlertKind { kStopAlert, kNoteAlert, kCautionAlert };
enum AlertButtons { kAlertOK, kAlertOKCancel };
enum AlertAnswer { kAnswerOK = 1, kAnswerCancel = 2 };

// Shows a modal alert and returns the button chosen. Every alert is also
// written to stderr, so a run without a screen still tells what happened.
AlertAnswer StandardAlert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons);

// True on the thread that started the program.
bool IsMainThread();

}  // namespace plat
