// Handler tables, the private event queue and the application event loop.
// The raw events come from the backend; everything here is shared logic.
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/events.h"

namespace plat {

// Keeps the event handlers, the timers and a queue of posted events, and delivers events to the
// application. Each pass of RunApplicationEventLoop fires the repeating timers, then either runs
// one due one-shot timer or takes one event, from the posted queue first and then from the
// backend. SendEventToApplication offers it to matching handlers, newest first, until one returns
// kNoErr; a quit request goes to its own proc instead. ReceiveNextEvent lets a caller pull events
// itself, but fires only the repeating timers. Nothing here is locked, so all calls belong on one
// thread.
struct HandlerRecord {
    EventHandlerProc proc;
    std::vector<EventType> types;
    void* userData;
};

namespace {

const uint32_t kQuitClass = FourCC("aevt");
const uint32_t kQuitKind = FourCC("quit");

std::vector<HandlerRecord*> sHandlers;  // newest last
std::deque<Event> sPosted;
QuitRequestProc sQuitProc = nullptr;
void* sQuitUser = nullptr;

struct Timer {
    uint64_t due;
    TimerProc proc;
    void* userData;
};
std::vector<Timer> sTimers;
bool sLoopQuit = false;
}  // namespace

// Allocated singly, because its address is the handle given to the caller and must survive changes
// to the list.
struct TimerRecord {
    uint64_t due;
    uint64_t interval;
    TimerProc proc;
    void* userData;
};

namespace {
std::vector<TimerRecord*> sRepeating;

// Fires each repeating timer that is due once; a late timer is not fired
// again for the periods it missed.
void FireRepeatingTimers() {
    if (sRepeating.empty()) return;
    uint64_t now = Microseconds();
    // Walk a copy, since a proc may install or remove timers while this loop runs.
    std::vector<TimerRecord*> timers(sRepeating);
    for (TimerRecord* t : timers) {
        // The lookup must come before t->due is read: an earlier proc may have removed this timer,
        // which frees it.
        if (std::find(sRepeating.begin(), sRepeating.end(), t) == sRepeating.end() || t->due > now) continue;
        // Set before the call, because the proc may remove its own timer and free t. Counting from
        // now skips missed periods: with an interval of 100000, a timer due at 1000000 but reached
        // at 1350000 fires once and is next due at 1450000.
        t->due = now + t->interval;
        t->proc(t->userData);
    }
}

bool Matches(const HandlerRecord* h, const Event& e) {
    for (const EventType& t : h->types)
        if (t.eventClass == e.eventClass && t.kind == e.kind) return true;
    return false;
}

}  // namespace

Status InstallApplicationEventHandler(EventHandlerProc proc, const EventType* types, size_t count, void* userData,
                                      EventHandlerRef* outRef) {
    // A count of 0 is accepted, but such a handler matches no event.
    if (!proc || (count && !types)) return kParamErr;
    HandlerRecord* h = new HandlerRecord{proc, std::vector<EventType>(types, types + count), userData};
    sHandlers.push_back(h);
    if (outRef) *outRef = h;
    return kNoErr;
}

void RemoveEventHandler(EventHandlerRef ref) {
    // The pointer is only compared until it is found, so null or an already removed handler does
    // no harm.
    auto it = std::find(sHandlers.begin(), sHandlers.end(), ref);
    if (it == sHandlers.end()) return;
    sHandlers.erase(it);
    delete ref;
}

Status ReceiveNextEvent(Event& out) {
    FireRepeatingTimers();
    if (!sPosted.empty()) {
        out = sPosted.front();
        sPosted.pop_front();
        return kNoErr;
    }
    return CurrentBackend().NextEvent(out, 0) ? kNoErr : kEventLoopTimedOutErr;
}

Status SendEventToApplication(const Event& event) {
    if (event.eventClass == kQuitClass && event.kind == kQuitKind)
        return sQuitProc ? sQuitProc(sQuitUser) : kEventNotHandledErr;
    // Copy: a handler may install or remove handlers.
    std::vector<HandlerRecord*> handlers(sHandlers.rbegin(), sHandlers.rend());
    for (HandlerRecord* h : handlers) {
        // A handler removed by an earlier one is already freed, so check before touching it. One
        // installed during this delivery is not in the copy and does not see the event.
        if (std::find(sHandlers.begin(), sHandlers.end(), h) == sHandlers.end()) continue;
        if (!Matches(h, event)) continue;
        if (h->proc(h, event, h->userData) == kNoErr) return kNoErr;
    }
    // The standard handler: nothing on this platform needs it.
    return kEventNotHandledErr;
}

void FlushEventQueue() {
    sPosted.clear();
    CurrentBackend().Flush();
}

void PostEvent(const Event& event) { sPosted.push_back(event); }

void FlushEventsOfTypes(const EventType* types, size_t count) {
    // Take what the backend holds, so its events can be filtered too.
    Event e;
    while (CurrentBackend().NextEvent(e, 0)) sPosted.push_back(e);
    // The remaining events keep their order, posted ones ahead of those just taken from the
    // backend. The latter now stay in sPosted and count in PostedEventCount.
    std::deque<Event> kept;
    for (const Event& p : sPosted) {
        bool drop = false;
        for (size_t i = 0; i < count && !drop; ++i)
            drop = types[i].eventClass == p.eventClass && types[i].kind == p.kind;
        if (!drop) kept.push_back(p);
    }
    sPosted.swap(kept);
}

size_t PostedEventCount() { return sPosted.size(); }

// Handlers and the quit proc stay installed. Repeating timers are deleted, so references to them
// are invalid afterwards.
void ResetEventState() {
    sPosted.clear();
    sTimers.clear();
    for (TimerRecord* t : sRepeating) delete t;
    sRepeating.clear();
    sLoopQuit = false;
}

void InstallQuitRequestHandler(QuitRequestProc proc, void* userData) {
    sQuitProc = proc;
    sQuitUser = userData;
}

Status InstallOneShotTimer(double delaySeconds, TimerProc proc, void* userData) {
    if (!proc) return kParamErr;
    // Seconds become microseconds: 0.25 gives 250000. Zero or a negative delay makes the timer due
    // at once.
    uint64_t delay = delaySeconds > 0 ? static_cast<uint64_t>(delaySeconds * 1e6) : 0;
    sTimers.push_back(Timer{Microseconds() + delay, proc, userData});
    return kNoErr;
}

Status InstallEventLoopTimer(double delaySeconds, double intervalSeconds, TimerProc proc, void* userData,
                             EventLoopTimerRef* outRef) {
    if (!proc || intervalSeconds <= 0) return kParamErr;
    uint64_t delay = delaySeconds > 0 ? static_cast<uint64_t>(delaySeconds * 1e6) : 0;
    uint64_t interval = static_cast<uint64_t>(intervalSeconds * 1e6);
    // An interval below one microsecond truncates to 0; raising it to 1 keeps the due time moving
    // forward.
    TimerRecord* t = new TimerRecord{Microseconds() + delay, interval > 0 ? interval : 1, proc, userData};
    sRepeating.push_back(t);
    if (outRef) *outRef = t;
    return kNoErr;
}

void RemoveEventLoopTimer(EventLoopTimerRef ref) {
    auto it = std::find(sRepeating.begin(), sRepeating.end(), ref);
    if (it == sRepeating.end()) return;
    sRepeating.erase(it);
    delete ref;
}

void RunApplicationEventLoop() {
    // Cleared on entry, so a quit asked for before the loop starts has no effect.
    sLoopQuit = false;
    while (!sLoopQuit) {
        FireRepeatingTimers();
        if (sLoopQuit) break;
        uint64_t now = Microseconds();
        auto due = std::find_if(sTimers.begin(), sTimers.end(), [now](const Timer& t) { return t.due <= now; });
        if (due != sTimers.end()) {
            // Copy and erase before the call: the proc may install another timer, which can move
            // the vector's storage and would invalidate the iterator.
            Timer t = *due;
            sTimers.erase(due);
            t.proc(t.userData);
            // Start the pass again, so a quit set by the proc is seen and other due timers run
            // before the next event.
            continue;
        }
        double wait = 0.05;
        // No one-shot timer is due at this point, so the unsigned subtraction cannot wrap. A
        // repeating timer may already be past its time, hence the test in the next loop.
        for (const Timer& t : sTimers) wait = std::min(wait, (t.due - now) / 1e6);
        for (const TimerRecord* t : sRepeating) wait = std::min(wait, t->due > now ? (t->due - now) / 1e6 : 0.0);
        Event e;
        if (!sPosted.empty()) {
            e = sPosted.front();
            sPosted.pop_front();
            SendEventToApplication(e);
        } else if (CurrentBackend().NextEvent(e, wait)) {
            SendEventToApplication(e);
        }
    }
}

// Only sets the flag: the callback now running finishes first, then the loop ends at its next
// test.
void QuitApplicationEventLoop() { sLoopQuit = true; }

// Backends build the session's quit request with this class and kind.
Event MakeQuitRequestEvent() {
    Event e;
    e.eventClass = kQuitClass;
    e.kind = kQuitKind;
    return e;
}

}  // namespace plat
