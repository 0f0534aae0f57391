// A round as a player meets it, on the real executable under its own X
// server: screenshots of a quick-play round (the status bar after a spin
// and after a missed letter, the solve clock, the player at the podium, the
// zoomed wheel clear of cards) and of a group round with two computers
// (three contestants behind their podiums); and of the layout, no card over
// the zoomed wheel, the choices clear of the wheel. The regions come from the
// game's own screens, loaded in this process. The shots are kept as PNGs
// in the build folder (round_shots/) for a person to look at.
#include <tinyxml.h>

#include <cmath>

#include "datagen/png_writer.h"
#include "engine/files/Filesys.h"
#include "engine/gui/ctrl_timer.h"
#include "engine/Input.h"
#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/main.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "support/frame_driver.h"
#include "support/x_game.h"

namespace {

namespace fs = std::filesystem;
using test::Changed;
using test::Pause;
using test::Shot;
using test::Spot;

const int kWidth = 640, kHeight = 480;

// Pixels of a point in view units (y up) in a window of the test's size.
int Px(float x) { return static_cast<int>((x / VIDEO.viewWidth + 0.5f) * kWidth + 0.5f); }
int Py(float y) { return static_cast<int>((0.5f - y / VIDEO.viewHeight) * kHeight + 0.5f); }

Spot Box(float left, float top, float right, float bottom) {
    Spot s;
    s.left = Px(left);
    s.right = Px(right);
    s.top = Py(top);
    s.bottom = Py(bottom);
    s.x = (s.left + s.right) / 2;
    s.y = (s.top + s.bottom) / 2;
    s.found = true;
    return s;
}

// What a control's body draws: the first frame of its model's "idle" (or
// first) animation, scaled and placed as the body is. A model's box may be
// larger than its quad; a panel's quad is what shows.
Spot DrawnBox(const char* path) {
    Spot s;
    control* c = GUI.FindControl(path);
    object3D* o = c ? c->body : nullptr;
    if (!o || !o->model || o->model->animations.count == 0) return s;
    animation* a = o->model->FindAnimation("idle");
    if (!a) a = &o->model->animations[0];
    mesh* m = a->MeshAt(0);
    if (!m || m->count == 0) return s;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t i = 0; i < m->count; ++i) {
        x0 = std::min(x0, m->vertices[i].x);
        x1 = std::max(x1, m->vertices[i].x);
        y0 = std::min(y0, m->vertices[i].y);
        y1 = std::max(y1, m->vertices[i].y);
    }
    const vertex& at = o->position;
    return Box(at.x + x0 * o->scale.x, at.y + y1 * o->scale.y, at.x + x1 * o->scale.x, at.y + y0 * o->scale.y);
}

struct Podium {
    Spot figure;  // the character's trunk and head, above the desk
    Spot legs;    // where the legs stand, behind the desk's front
    Spot under;   // just under the desk, where no foot may show
    Spot face;    // the head
    Spot plate;   // the name plate under the desk, where "name: total" goes
};

struct RoundLayout {
    Spot quickPlay, go, tossupGo, spin, solve, status, clock, wheel, zoomWheel, frame, board;
    Spot wheelDisc, wheelBase;  // the main wheel's face and the base under it, as drawn
    Spot choices[3];            // Spin, Buy a Vowel and Solve, as drawn
    Spot overStatus, underStatus;  // strips just outside the drawn bar, over its middle
    Spot letters[26];
    Podium podiums[3];
    std::vector<Spot> cards;  // every prize card of the round screen
    std::vector<Spot> podiumCards;  // those by the podiums (as drawn)
    std::string error;
};

void MeasureOn(test::ScreensHere& screens, RoundLayout& at) {
    InitGuiElements();
    test::AddFirstPlayer();
    test::FrameDriver& driver = screens.Driver();
    // A control's drawn box; one that is not drawn yet (hidden until the
    // game shows it) spans its scale about its place, times its aspect
    // across.
    auto spot = [&screens](const std::string& path) {
        Spot s = screens.At(path);
        control* c = GUI.FindControl(path.c_str());
        if (s.found || !c || !(c->scale > 0)) return s;
        const vertex p = c->AbsolutePosition();
        const float w = c->scale * (c->aspect > 0 ? c->aspect : 1);
        return Box(p.x - w, p.y + c->scale, p.x + w, p.y - c->scale);
    };
    GUI.ChangeScreen("MENU");
    driver.Steps(30);
    at.quickPlay = spot("MAIN_MENU.menu_0");
    at.frame = test::LeftEdge(spot("MAIN_MENU.panel"), 12);
    GUI.ChangeScreen("ROUND_WND");
    driver.Steps(5);
    GUI.OpenWindow("START_ROUND1");
    driver.Steps(30);
    at.go = spot("START_ROUND1.go");
    GUI.CloseActiveWindow();
    driver.Steps(30);
    GUI.OpenWindow("START_TOSSUP1000");
    driver.Steps(30);
    at.tossupGo = spot("START_TOSSUP1000.go");
    at.spin = spot("ROUND_WND.spin");
    at.solve = spot("ROUND_WND.solve");
    if (control* wheel = GUI.FindControl("ROUND_WND.wheel")) {
        const vertex p = wheel->AbsolutePosition();
        at.wheelDisc = Box(p.x - wheel->scale, p.y + wheel->scale, p.x + wheel->scale, p.y - wheel->scale);
    }
    at.wheelBase = DrawnBox("ROUND_WND.wheel_base");
    const char* const choiceNames[3] = {"ROUND_WND.spin", "ROUND_WND.buy_vowel", "ROUND_WND.solve"};
    for (int i = 0; i < 3; ++i) at.choices[i] = DrawnBox(choiceNames[i]);
    // The bar as drawn: its model's box reaches down over the contestants'
    // heads, which never hold still.
    const Spot bar = DrawnBox("ROUND_WND.status_bar");
    at.status = bar;
    if (bar.found) {
        // Its middle, where every message is printed: the ends of the bar
        // stand over the first podium, whose contestant may raise a hand.
        const int quarter = (bar.right - bar.left) / 4;
        at.status.left = bar.x - quarter;
        at.status.right = bar.x + quarter;
        at.status.top = bar.top + 2;
        at.status.bottom = bar.bottom - 2;
        at.overStatus = at.underStatus = bar;
        at.overStatus.left = at.underStatus.left = bar.x - quarter;
        at.overStatus.right = at.underStatus.right = bar.x + quarter;
        at.overStatus.top = bar.top - 8;
        at.overStatus.bottom = bar.top - 1;
        at.underStatus.top = bar.bottom + 1;
        at.underStatus.bottom = bar.bottom + 8;
    }
    at.wheel = spot("ROUND_WND.wheel");
    // The zoomed wheel is undrawn until a spin: its disc from its place and
    // its radius (its scale).
    if (control* zoom = GUI.FindControl("ROUND_WND.zoom_wheel")) {
        const vertex p = zoom->AbsolutePosition();
        at.zoomWheel = Box(p.x - zoom->scale, p.y + zoom->scale, p.x + zoom->scale, p.y - zoom->scale);
    }
    for (int i = 0; i < 26; ++i) at.letters[i] = spot(std::string("ROUND_WND.letter_") + static_cast<char>('A' + i));
    Spot first = spot("ROUND_WND.tile_1_2"), last = spot("ROUND_WND.tile_2_10");
    at.board = test::Span(first, last);
    // The solve clock prints its seconds centred on its place: two figures
    // of its font at its scale.
    if (ctrl_timer* clock = dynamic_cast<ctrl_timer*>(GUI.FindControl("ROUND_WND.solve_time"))) {
        if (clock->timerFont) {
            const vertex p = clock->AbsolutePosition();
            const float half = TXT.LineLength("20", clock->timerFont) * clock->scale / 2;
            const float high = clock->timerFont->size * clock->scale / 2;
            at.clock = Box(p.x - half, p.y + high, p.x + half, p.y - high);
        }
    }
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        Podium& pod = at.podiums[k];
        const Spot desk = DrawnBox(("ROUND_WND.podium_" + n).c_str());
        pod.plate = DrawnBox(("ROUND_WND.toolbar_" + n).c_str());
        if (!pod.plate.found) pod.plate = spot("ROUND_WND.toolbar_" + n);
        control* view = GUI.FindControl(("ROUND_WND.podium_view_" + n).c_str());
        if (!view || !desk.found) continue;
        // The character in its own units: feet at -1, the top of the head
        // at about 0.9, the shoulders about 0.3 wide.
        const vertex v = view->AbsolutePosition();
        const float s = view->scale;
        pod.figure = Box(v.x - 0.3f * s, v.y + 0.9f * s, v.x + 0.3f * s, v.y - 1.0f * s);
        pod.figure.bottom = std::min(pod.figure.bottom, desk.top - 2);
        // The legs, where the desk's front stands before them.
        pod.legs = Box(v.x - 0.15f * s, v.y - 0.3f * s, v.x + 0.15f * s, v.y - 1.0f * s);
        pod.legs.top = std::max(pod.legs.top, desk.top + 2);
        pod.legs.bottom = std::min(pod.legs.bottom, desk.bottom - 2);
        pod.face = Box(v.x - 0.23f * s, v.y + 1.17f * s, v.x + 0.23f * s, v.y + 0.47f * s);
        pod.under = pod.legs;
        pod.under.top = desk.bottom + 2;
        pod.under.bottom = desk.bottom + 14;
        pod.figure.found = pod.legs.found = pod.figure.bottom > pod.figure.top && pod.legs.bottom > pod.legs.top;
    }
    for (const char* name : {"ten_k_0", "mystery_0", "ten_k_1", "mystery_1", "ten_k_2", "mystery_2", "free_spin"})
        at.cards.push_back(spot(std::string("ZOOM_PRIZES.") + name));
    for (const char* kind : {"ten_k", "ten_k_lost", "mystery", "mystery_prize", "mystery_lost", "mystery_bankrupt", "free_spin"})
        for (int k = 1; k <= 3; ++k) {
            const std::string name = std::string("WEDGE_ANIMS.") + kind + "_" + std::to_string(k);
            at.cards.push_back(spot(name));
            Spot drawn = DrawnBox(name.c_str());
            at.podiumCards.push_back(drawn.found ? drawn : at.cards.back());
        }
}

// Keeps a shot as a PNG in the build folder.
void Keep(const Shot& shot, const std::string& name) {
    if (!shot.ok()) return;
    const fs::path folder = fs::path(ZANTRIO_BINARY_DIR) / "round_shots";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    std::vector<uint8_t> png = datagen::EncodePNG8(shot.width, shot.height, 3, shot.rgb);
    std::ofstream out(folder / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Counts the pixels of the box (y down) that the test says yes to.
template <typename Test>
int Count(const Shot& shot, const Spot& box, Test test) {
    int n = 0;
    if (!shot.ok()) return -1;
    for (int y = std::max(0, box.top); y <= std::min(shot.height - 1, box.bottom); ++y)
        for (int x = std::max(0, box.left); x <= std::min(shot.width - 1, box.right); ++x) {
            const uint8_t* p = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
            n += test(p[0], p[1], p[2], x, y) ? 1 : 0;
        }
    return n;
}

// The white of the status bar's and the name plate's letters.
int TextPixels(const Shot& shot, const Spot& box) {
    return Count(shot, box, [](int r, int g, int b, int, int) { return r > 200 && g > 200 && b > 200; });
}

// Pixels that are not the violet of the stage behind the contestants: a
// character's skin, hair, clothes.
int FigurePixels(const Shot& shot, const Spot& box) {
    return Count(shot, box, [](int r, int g, int b, int, int) { return !(b > r + 15 && b > g + 40); });
}

class RoundShots : public test::XGame {
protected:
    void SetUpGame(const char* prefix) {
        ASSERT_NO_FATAL_FAILURE(Prepare(prefix, kWidth, kHeight));
        ASSERT_GT(test::WriteKnownPuzzles(app_ / "ZantrioData"), 0);
        // A fresh profile to play with, in the game's own game file: the
        // default look.
        ASSERT_NO_FATAL_FAILURE(SaveReturningPlayer());
        GAMEPLAY.Reset();
        at_ = test::MeasureScreens<RoundLayout>(app_ / "ZantrioData", kWidth, kHeight, MeasureOn);
        ASSERT_TRUE(at_.error.empty()) << at_.error;
        const struct {
            const Spot* spot;
            const char* name;
        } boxes[] = {{&at_.quickPlay, "quick play"}, {&at_.go, "round start OK"}, {&at_.tossupGo, "toss-up start OK"},
                     {&at_.spin, "spin"},           {&at_.solve, "solve"},     {&at_.status, "status bar"},
                     {&at_.clock, "solve clock"},   {&at_.wheel, "wheel"},     {&at_.zoomWheel, "zoomed wheel"},
                     {&at_.frame, "menu frame"},    {&at_.board, "board"},
                     {&at_.overStatus, "status bar's top"}, {&at_.underStatus, "status bar's foot"}};
        for (const auto& b : boxes) ASSERT_TRUE(b.spot->found) << "no box: " << b.name;
        for (const Podium& p : at_.podiums)
            ASSERT_TRUE(p.figure.found && p.legs.found && p.plate.found) << "a podium has no place";
        for (const Spot& s : at_.letters) ASSERT_TRUE(s.found) << "a letter key has no box";
        for (const Spot& s : at_.cards) ASSERT_TRUE(s.found) << "a prize card has no box";
    }
    // Past the intro, the main menu at rest.
    void ToTheMenu() {
        ASSERT_NO_FATAL_FAILURE(StartPastTheIntro(at_.frame, "the menu does not show"));
        ASSERT_TRUE(StillWithin(at_.quickPlay, 15)) << "the menu's buttons do not come to rest";
        Pause(3.0);
        ASSERT_TRUE(StillWithin(at_.quickPlay, 15)) << "the menu's buttons do not come to rest";
    }
    Shot Take(const char* name) {
        Shot s = Capture(name);
        Keep(s, prefix_ + "_" + name);
        return s;
    }
    RoundLayout at_;
};

// No prize card of the round screen stands inside the zoomed wheel.
TEST_F(RoundShots, NoPrizeCardIsPlacedOverTheZoomedWheel) {
    ASSERT_NO_FATAL_FAILURE(SetUpGame("cards"));
    const float r = (at_.zoomWheel.right - at_.zoomWheel.left) / 2.0f;
    for (const Spot& card : at_.cards) {
        // The card's nearest point to the wheel's centre lies outside its rim.
        const float nx = std::clamp<float>(at_.zoomWheel.x, card.left, card.right);
        const float ny = std::clamp<float>(at_.zoomWheel.y, card.top, card.bottom);
        const float d = std::hypot(nx - at_.zoomWheel.x, ny - at_.zoomWheel.y);
        EXPECT_GT(d, r * 0.95f) << "a card at " << card.x << "," << card.y << " over the zoomed wheel";
    }
}

// A card won by a contestant stands by his podium, never over a face.
TEST_F(RoundShots, NoPrizeCardCoversAContestantsFace) {
    ASSERT_NO_FATAL_FAILURE(SetUpGame("faces"));
    for (const Spot& card : at_.podiumCards)
        for (int k = 0; k < 3; ++k) {
            const Spot& f = at_.podiums[k].face;
            EXPECT_FALSE(card.left < f.right && f.left < card.right && card.top < f.bottom && f.top < card.bottom)
                << "a card at " << card.x << "," << card.y << " over the face at podium " << k + 1;
        }
}

// Spin, Buy a Vowel and Solve stand clear of the wheel and of its base.
TEST_F(RoundShots, TheChoicesStandClearOfTheWheel) {
    ASSERT_NO_FATAL_FAILURE(SetUpGame("choices"));
    const Spot& disc = at_.wheelDisc;
    ASSERT_TRUE(disc.found && at_.wheelBase.found);
    const float r = (disc.right - disc.left) / 2.0f;
    const char* const names[3] = {"Spin", "Buy a Vowel", "Solve"};
    for (int i = 0; i < 3; ++i) {
        const Spot& b = at_.choices[i];
        ASSERT_TRUE(b.found) << names[i];
        const float nx = std::clamp<float>(disc.x, b.left, b.right), ny = std::clamp<float>(disc.y, b.top, b.bottom);
        EXPECT_GT(std::hypot(nx - disc.x, ny - disc.y), r) << names[i] << " over the wheel";
        const Spot& w = at_.wheelBase;
        EXPECT_FALSE(b.left < w.right && w.left < b.right && b.top < w.bottom && w.top < b.bottom)
            << names[i] << " over the wheel's base";
    }
}

TEST_F(RoundShots, AQuickPlayRoundAsThePlayerSeesIt) {
    ASSERT_NO_FATAL_FAILURE(SetUpGame("quick"));
    ASSERT_NO_FATAL_FAILURE(ToTheMenu());
    const Shot menu = Capture("menu");
    ASSERT_TRUE(ClickAt(at_.quickPlay));
    PointerAway();
    ASSERT_TRUE(ChangesWithin(menu, at_.go, 30, true)) << "the round screen does not show";
    const Shot round = Take("round");
    // The screen rests a few seconds of game time before its window opens.
    ChangesWithin(round, at_.go, 60, true);
    ASSERT_TRUE(ClickAt(at_.go));
    PointerAway();
    Pause(2.0);
    StillWithin(at_.board, 30);  // the board opens
    const Shot opened = Take("opened");

    // Spins until one lands on an amount (the consonants' keys light up),
    // then calls a consonant the puzzle lacks.
    const Spot& missKey = at_.letters['T' - 'A'];
    std::vector<Shot> zooms;
    Shot landed, missed;
    bool picking = false;
    for (int turn = 0; turn < 4 && !picking; ++turn) {
        ASSERT_TRUE(StillRunning());
        const Shot before = Capture("before_spin");
        ASSERT_TRUE(ClickAt(at_.spin));
        PointerAway();
        // The wheel spins, and the bar says so.
        ASSERT_TRUE(ChangesWithin(before, at_.status, 20, true)) << "no message while the wheel spins";
        const Shot spinning = Take("spinning");
        // The zoomed wheel comes up over the stage, turns, stops and goes:
        // shots of it all the while.
        zooms.clear();
        bool gone = false;
        for (double waited = 0; waited < 60 && !gone; waited += 0.2) {
            Pause(0.2);
            Shot now = Capture("zoom");
            if (!now.ok()) continue;  // a dump that failed on a busy machine
            const bool up = Changed(before, now, at_.zoomWheel) > 20000;
            if (up) zooms.push_back(now);
            gone = !up && !zooms.empty();
        }
        ASSERT_TRUE(zooms.size() >= 3) << "the zoomed wheel does not show";
        ASSERT_TRUE(gone) << "the zoomed wheel does not go";
        Keep(zooms.front(), "quick_zoom_first");
        Keep(zooms.back(), "quick_zoom_last");
        const bool told = ChangesWithin(spinning, at_.status, 40, true);
        if (!told) Take("no_message_after_spin");
        ASSERT_TRUE(told) << "no message after the spin";
        landed = Take("landed");
        picking = Changed(opened, landed, missKey) > 30;
        if (!picking) {
            // BANKRUPT or LOSE A TURN: the turn goes by, the Spin comes back.
            Pause(5.0);
            StillWithin(at_.status, 20);
        }
    }
    ASSERT_TRUE(picking) << "no spin landed on an amount";
    EXPECT_GT(TextPixels(landed, at_.status), 150) << "the status bar has no text after the spin";

    ASSERT_TRUE(ClickAt(missKey));
    PointerAway();
    const bool told = ChangesWithin(landed, at_.status, 30, true);
    if (!told) Take("no_message_after_letter");
    ASSERT_TRUE(told) << "no message after the missed letter";
    missed = Take("missed");
    EXPECT_GT(Changed(landed, missed, missKey), 30) << "the missed letter's key does not show it called";
    EXPECT_GT(TextPixels(missed, at_.status), 150) << "the status bar has no text after the missed letter";
    EXPECT_GT(Changed(landed, missed, at_.status), 150) << "the same text after the spin and the missed letter";
    // The messages fit the bar: nothing of their letters above or under it.
    for (const Shot* s : {&landed, &missed}) {
        EXPECT_LT(TextPixels(*s, at_.overStatus), 3) << "a message runs over the status bar's top";
        EXPECT_LT(TextPixels(*s, at_.underStatus), 3) << "a message runs under the status bar";
    }

    // Where the zoomed wheel turned while it was up (it may come up nearly
    // stopped), nothing inside its rim stays put from the first shot to
    // every other but what lies over the wedges: no card does. Where no
    // card is placed is the layout's test above.
    const Spot& disc = at_.zoomWheel;
    const float radius = (disc.right - disc.left) / 2.0f;
    auto inRing = [&](int x, int y) {
        const float dx = x - disc.x, dy = y - disc.y, d = std::sqrt(dx * dx + dy * dy);
        return d >= 0.3f * radius && d <= 0.85f * radius;
    };
    auto same = [](const Shot& a, const Shot& b, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * a.width + x) * 3;
        return std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                   std::abs(a.rgb[i + 2] - b.rgb[i + 2]) <= 12;
    };
    const Shot& a = zooms.front();
    const int ring = Count(a, disc, [&](int, int, int, int x, int y) { return inRing(x, y); });
    const int turned = Count(a, disc, [&](int, int, int, int x, int y) { return inRing(x, y) && !same(a, zooms.back(), x, y); });
    const int still = Count(a, disc, [&](int, int, int, int x, int y) {
        if (!inRing(x, y)) return false;
        for (const Shot& b : zooms)
            if (!same(a, b, x, y)) return false;
        return true;
    });
    printf("The zoomed wheel: %d of %d pixels of its ring turned, %d stayed put.\n", turned, ring, still);
    // The smallest card covers some 250 pixels of a 640 x 480 window.
    if (turned * 10 > ring * 9)
        EXPECT_LT(still, 100) << "something lies over the zoomed wheel: " << still << " of " << ring;
    else
        printf("The zoomed wheel came up nearly stopped (%d of %d pixels of its ring turned).\n", turned, ring);

    // The player behind the first podium: drawn above the desk, the desk's
    // front over the legs (the same with the character hidden under the
    // zoomed view); the other podiums empty.
    const Podium& first = at_.podiums[0];
    EXPECT_GT(FigurePixels(landed, first.figure), 1500) << "no character at the first podium";
    EXPECT_GT(Changed(zooms.back(), landed, first.figure), 1500) << "the character is not hidden under the zoomed view";
    EXPECT_LT(Changed(zooms.back(), landed, first.legs), 10) << "the character is drawn over the podium's front";
    for (int k = 1; k < 3; ++k)
        EXPECT_LT(FigurePixels(landed, at_.podiums[k].figure), 100) << "a character at podium " << k + 1;
    // "Ann:" under the first podium only.
    EXPECT_GT(TextPixels(landed, first.plate), 40) << "no name under the first podium";
    for (int k = 1; k < 3; ++k) EXPECT_LT(TextPixels(landed, at_.podiums[k].plate), 5) << "a name at podium " << k + 1;

    // The turn goes by; Solve, and the clock counts down while typing.
    Pause(3.0);
    StillWithin(at_.status, 20);
    const Shot waiting = Take("waiting");
    ASSERT_TRUE(ClickAt(at_.solve));
    PointerAway();
    ASSERT_TRUE(ChangesWithin(waiting, at_.clock, 10)) << "no solve clock";
    const Shot solving = Take("solving");
    Pause(1.2);
    const Shot later = Take("solving_later");
    EXPECT_GT(Changed(waiting, solving, at_.clock), 100) << "no figures in the clock's box";
    EXPECT_GT(Changed(solving, later, at_.clock), 30) << "the clock does not count down";
    ASSERT_TRUE(Do(std::string("type --delay 150 ") + test::kKnownPhrase));
    Pause(4.0);
    const Shot solved = Take("solved");
    EXPECT_GT(Changed(waiting, solved, at_.board), 50) << "the solution does not show";
    ASSERT_NO_FATAL_FAILURE(Quit());
}

// Group play with two computers (the test switch seats the profile and two
// computer contestants and starts it): all three stand at their podiums
// through the toss-up.
TEST_F(RoundShots, AGroupRoundSeatsThreeContestants) {
    ASSERT_NO_FATAL_FAILURE(SetUpGame("group"));
    setenv("ZANTRIO_AUTOPLAY", "group", 1);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    unsetenv("ZANTRIO_AUTOPLAY");
    ASSERT_TRUE(FindWindow(30)) << "no window\nstderr:\n" << Stderr();
    PointerAway();
    // The test switch takes the menu straight on to the round screen.
    Shot intro;
    for (double waited = 0; waited < 30 && !Drawn(intro, at_.frame); waited += 0.3) {
        Pause(0.3);
        intro = Capture("intro");
    }
    ASSERT_TRUE(Drawn(intro, at_.frame) && Do("key Escape")) << "the intro does not show";
    ASSERT_TRUE(ChangesWithin(intro, at_.tossupGo, 60, true)) << "the round screen does not show";
    const Shot round = Take("round");
    ASSERT_TRUE(ChangesWithin(round, at_.tossupGo, 60, true)) << "the toss-up's window does not show";
    Take("tossup_window");
    ASSERT_TRUE(ClickAt(at_.tossupGo));
    PointerAway();
    Pause(3.0);
    const Shot tossup = Take("tossup");
    // No name plate under the podiums in a toss-up: nothing of the
    // contestants shows under their desks either.
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(FigurePixels(tossup, at_.podiums[k].figure), 800) << "no character at podium " << k + 1;
        EXPECT_LT(FigurePixels(tossup, at_.podiums[k].under), 5) << "feet under the desk of podium " << k + 1;
        EXPECT_LT(TextPixels(tossup, at_.podiums[k].plate), 5) << "a name under podium " << k + 1;
    }
    ASSERT_NO_FATAL_FAILURE(Quit());
}

}  // namespace
