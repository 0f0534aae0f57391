// The input state table: what SendEvent stores and what the end-of-frame
// advance does with it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Input.h"

namespace {

struct Ev {
    int code, value;
};

struct Want {
    int code;
    int during;  // after the frame's events, as the GUI run sees it
    int after;   // after ChangeKeyState
};

struct Case {
    const char* name;
    std::vector<Ev> earlier;  // a frame before, already advanced
    std::vector<Ev> events;   // this frame
    std::vector<Want> want;
};

const Case kCases[] = {
    {"mouse press", {}, {{128, 1}}, {{128, 1, 2}, {151, 128, 0}, {152, 0, 0}}},
    // The last pressed code keeps the press; the last released one is the
    // button too.
    {"press and release in one frame", {}, {{128, 1}, {128, 3}}, {{128, 3, 0}, {151, 128, 0}, {152, 128, 0}}},
    {"release of a held button", {{129, 1}}, {{129, 3}}, {{129, 3, 0}, {151, 0, 0}, {152, 129, 0}}},
    {"held key stays held", {{57, 1}}, {}, {{57, 2, 2}}},
    {"key with its typed character", {}, {{28, 1}, {150, 'a'}}, {{28, 1, 2}, {150, 'a', 0}, {151, 28, 0}}},
    {"typed character 1 counts as a press of 150", {}, {{150, 1}}, {{150, 1, 0}, {151, 150, 0}}},
    {"typed character 3 counts as a release of 150", {}, {{150, 3}}, {{150, 3, 0}, {152, 150, 0}}},
    {"press consumed as a hold", {}, {{128, 1}, {128, 2}}, {{128, 2, 2}, {151, 128, 0}}},
    {"state 4 becomes held", {}, {{30, 4}}, {{30, 4, 2}}},
    {"last pressed cleared by the game", {}, {{30, 1}, {150, 'a'}, {150, 0}, {151, 0}},
     {{30, 1, 2}, {150, 0, 0}, {151, 0, 0}}},
    {"wheel delta lasts one frame", {}, {{137, -2}}, {{137, -2, 0}}},
    {"right control has its own code", {}, {{285, 1}}, {{285, 1, 2}, {29, 0, 0}, {151, 285, 0}}},
    {"highest code", {}, {{511, 1}}, {{511, 1, 2}}},
    // Seeded at (100, 50); then a move reported as delta (5, -3) and
    // position (110, 45): the motion holds the difference from the
    // predicted position, the previous position the prediction.
    {"pointer motion",
     {{133, 100}, {134, 50}},
     {{131, 5}, {132, -3}, {133, 110}, {134, 45}},
     {{131, 5, 0}, {132, -2, 0}, {133, 110, 110}, {134, 45, 45}, {135, 105, 105}, {136, 47, 47}}},
    {"codes outside the table are ignored",
     {},
     {{-1, 1}, {512, 1}, {100000, 3}, {-2147483647 - 1, 1}},
     {{151, 0, 0}, {152, 0, 0}, {0, 0, 0}, {511, 0, 0}}},
};

TEST(Input, EventsAndTheEndOfFrameAdvance) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Input> in(new Input());
        for (const Ev& e : c.earlier) in->SendEvent(e.code, e.value);
        in->ChangeKeyState();
        for (const Ev& e : c.events) in->SendEvent(e.code, e.value);
        for (const Want& w : c.want) {
            EXPECT_EQ(w.during, (*in)[w.code]) << "code " << w.code << " during the frame";
            EXPECT_EQ(w.during, in->Get(w.code));
        }
        in->ChangeKeyState();
        for (const Want& w : c.want) EXPECT_EQ(w.after, (*in)[w.code]) << "code " << w.code << " after the frame";
        EXPECT_EQ(0, in->queueCount);
    }
}

TEST(Input, ReadingOutsideTheTableGivesZero) {
    Input in;
    EXPECT_EQ(0, in[-1]);
    EXPECT_EQ(0, in[512]);
    EXPECT_EQ(0, in.Get(1 << 30));
}

TEST(Input, FrameWithoutEventsChangesOnlyTheSixPerFrameValues) {
    std::unique_ptr<Input> in(new Input());
    for (int code = 0; code < Input::kCodes; ++code) in->SetStoredValue(code, 1);
    in->ChangeKeyState();
    for (int code = 0; code < Input::kCodes; ++code) {
        bool perFrame = code == 131 || code == 132 || code == 137 || code == 150 || code == 151 || code == 152;
        EXPECT_EQ(perFrame ? 0 : 1, (*in)[code]) << "code " << code;
    }
}

TEST(Input, SlotIsQueuedOncePerFrameHowEverOftenItChanges) {
    std::unique_ptr<Input> in(new Input());
    for (int i = 0; i < 1000; ++i) {
        in->SendEvent(128, 1);
        in->SendEvent(128, 3);
    }
    EXPECT_EQ(1, in->queueCount);
    EXPECT_EQ(3, (*in)[128]);
    in->ChangeKeyState();
    EXPECT_EQ(0, (*in)[128]);
    // Queued again in the next frame.
    in->SendEvent(128, 1);
    EXPECT_EQ(1, in->queueCount);
    in->ChangeKeyState();
    EXPECT_EQ(2, (*in)[128]);
}

bool Queueable(int code) { return code != 131 && code != 132 && code != 133 && code != 134 && code != 150 && code != 151; }

TEST(Input, MoreThan512EventsInAFrameLoseNoSlot) {
    std::unique_ptr<Input> in(new Input());
    // Every queueable code pressed and released, then pressed again: over
    // 1500 events in one frame.
    for (int round = 0; round < 3; ++round)
        for (int code = 0; code < Input::kCodes; ++code)
            if (Queueable(code)) in->SendEvent(code, round == 1 ? 3 : 1);
    EXPECT_LE(in->queueCount, Input::kCodes);
    in->ChangeKeyState();
    for (int code = 0; code < Input::kCodes; ++code) {
        if (!Queueable(code) || code == 137 || code == 152) continue;
        ASSERT_EQ(2, (*in)[code]) << "code " << code;
    }
    // Every slot can be released in the next frame.
    for (int code = 0; code < Input::kCodes; ++code)
        if (Queueable(code)) in->SendEvent(code, 3);
    in->ChangeKeyState();
    for (int code = 0; code < Input::kCodes; ++code)
        if (Queueable(code)) {
            ASSERT_EQ(0, (*in)[code]) << "code " << code;
        }
}

TEST(Input, ResetAndStoredValues) {
    std::unique_ptr<Input> in(new Input());
    in->SendEvent(128, 1);
    in->SetStoredValue(133, 320);
    in->SetStoredValue(600, 5);  // ignored
    EXPECT_EQ(320, (*in)[133]);
    EXPECT_EQ(1, in->queueCount);  // a stored value is not queued
    in->Reset();
    EXPECT_EQ(0, in->queueCount);
    EXPECT_EQ(0, (*in)[128]);
    EXPECT_EQ(0, (*in)[133]);
    // The queue marks are cleared too: the slot queues again.
    in->SendEvent(128, 1);
    EXPECT_EQ(1, in->queueCount);
}

}  // namespace

// With hold-back on (as the game runs), a press and its release between two
// frames reach the controls in two frames; clicks in a burst each get their
// own pair of frames; the other codes are not held.
TEST(Input, QuickReleasesAreHeldBackOneFrameWhenAsked) {
    Input in;
    in.HoldQuickReleases(true);
    struct Step {
        std::vector<std::pair<int, int>> events;  // sent before the frame
        int button, lastPressed, lastReleased;    // what the frame reads
    } steps[] = {
        {{{128, 1}, {128, 3}}, 1, 128, 0},  // the click's press ...
        {{}, 3, 0, 128},                    // ... its release
        {{}, 0, 0, 0},
        {{{128, 1}, {128, 3}, {128, 1}, {128, 3}}, 1, 128, 0},  // a double click
        {{}, 3, 0, 128},
        {{}, 1, 128, 0},
        {{}, 3, 0, 128},
        {{{128, 1}}, 1, 128, 0},  // a slow click is not touched
        {{{128, 3}}, 3, 0, 128},
    };
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        for (auto& e : steps[i].events) in.SendEvent(e.first, e.second);
        EXPECT_EQ(in[128], steps[i].button);
        EXPECT_EQ(in[151], steps[i].lastPressed);
        EXPECT_EQ(in[152], steps[i].lastReleased);
        in.ChangeKeyState();
    }
    // Pointer moves and characters are never held.
    in.SendEvent(133, 40);
    in.SendEvent(150, 'a');
    EXPECT_EQ(in[133], 40);
    EXPECT_EQ(in[150], 'a');
    // Off (the table's own rule), the release wins in the same frame.
    Input plain;
    plain.SendEvent(128, 1);
    plain.SendEvent(128, 3);
    EXPECT_EQ(plain[128], 3);
}

// A control that takes a press turns it into a hold within the frame (the
// letter keys do): with hold-back on, the rest of the frame reads the hold,
// a quick click's held-back release still comes in the next frame, and the
// button is up after it.
TEST(Input, APressTakenInItsFrameIsAHoldAtOnceWithHoldBack) {
    struct Case {
        const char* name;
        bool quick;  // the release came with the press
    } cases[] = {{"quick click", true}, {"slow click", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        in.HoldQuickReleases(true);
        in.SendEvent(128, 1);
        if (c.quick) in.SendEvent(128, 3);
        ASSERT_EQ(in[128], 1);
        in.SendEvent(128, 2);
        EXPECT_EQ(in[128], 2);
        in.ChangeKeyState();
        if (!c.quick) {
            EXPECT_EQ(in[128], 2);
            in.SendEvent(128, 3);
        }
        EXPECT_EQ(in[128], 3);
        EXPECT_EQ(in[152], 128);
        in.ChangeKeyState();
        EXPECT_EQ(in[128], 0);
        in.ChangeKeyState();
        EXPECT_EQ(in[128], 0);
    }
}

// A mouse button's press keeps where it was made for the frame that sees it,
// whatever the pointer does after it; a press held back to a later frame
// keeps its own place there.
TEST(Input, APressKeepsItsPositionForTheFrameThatSeesIt) {
    Input in;
    in.HoldQuickReleases(true);
    int x = -1, y = -1;
    EXPECT_FALSE(in.PressPosition(128, &x, &y));
    in.SendEvent(133, 10);
    in.SendEvent(134, 20);
    in.SendPress(128, 10, 20);
    in.SendEvent(133, 300);  // the pointer moves on in the same frame
    in.SendEvent(134, 200);
    ASSERT_TRUE(in.PressPosition(128, &x, &y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(in[128], 1);
    EXPECT_EQ(in[151], 128);
    EXPECT_FALSE(in.PressPosition(129, nullptr, nullptr));
    in.ChangeKeyState();
    // Held, the press is no longer this frame's.
    EXPECT_EQ(in[128], 2);
    EXPECT_FALSE(in.PressPosition(128, &x, &y));
    in.SendEvent(128, 3);
    in.ChangeKeyState();

    // A double click between two frames: each press in its own frame, each
    // at its own place.
    in.SendPress(128, 1, 2);
    in.SendEvent(128, 3);
    in.SendPress(128, 30, 40);
    in.SendEvent(128, 3);
    const struct {
        int button;
        bool placed;
        int x, y;
    } frames[] = {{1, true, 1, 2}, {3, false, 0, 0}, {1, true, 30, 40}, {3, false, 0, 0}};
    for (size_t i = 0; i < sizeof(frames) / sizeof(frames[0]); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(in[128], frames[i].button);
        EXPECT_EQ(in.PressPosition(128, &x, &y), frames[i].placed);
        if (frames[i].placed) {
            EXPECT_EQ(x, frames[i].x);
            EXPECT_EQ(y, frames[i].y);
        }
        in.ChangeKeyState();
    }

    // A press posted without a position (game code, tests) has none.
    in.SendPress(128, 5, 5);
    in.ChangeKeyState();
    in.SendEvent(128, 3);
    in.ChangeKeyState();
    in.SendEvent(128, 1);
    EXPECT_FALSE(in.PressPosition(128, &x, &y));
    // A press of a key takes no position.
    in.SendPress(57, 5, 5);
    EXPECT_EQ(in[57], 1);
    EXPECT_FALSE(in.PressPosition(57, &x, &y));
}
