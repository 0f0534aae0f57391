// "statusbar": the animated message bar with its queue of waiting messages
// (a null entry closes the bar between messages); "msg": a text that moves
// to a second place, centred, during toss-ups and the tie-break.
#pragma once

#include <deque>
#include <string>

#include "engine/gui/Control.h"
#include "engine/gui/ctrl_static.h"

class ctrl_statusbar : public control {
public:
    ~ctrl_statusbar() override;

    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    void Draw() override;

    // Shows a message, or queues it while the bar opens or the display time
    // of the last one runs; null closes the bar.
    void SetMessage(const char* message);
    // The trigger "NextMessage": shows the first queued message (or closes
    // the bar for a queued null). Always true.
    static bool NextMessage(void* sender, const char* argument);
    // Shows the first queued message; false with an empty queue.
    bool TakeNextMessage();
    // The bar's message text and display timer (GROUP_STATUS entries 0 and
    // 1) and the round screen's bar ("NextMessage"), as the screens bind
    // them (InitGuiElements; all null when the records are cleared).
    static void Bind(control* text, control* timer, control* roundBar);

    // Waiting messages in order; false entries are requests to close. At
    // most kMostWaiting wait (the oldest goes first).
    static constexpr size_t kMostWaiting = 16;
    std::deque<std::pair<bool, std::string>> messages;

private:
    void Show(const char* message);
};

class ctrl_msg : public ctrl_text {
public:
    void Init(TiXmlElement* element) override;
    void Draw() override;

    vertex pos1;
    vertex pos2;
};
