// The profile windows: the rules of a new name, a random look from a
// scripted random source, the look editor's sliders, deleting a profile
// with its high scores, and a first start on the real data from the name
// to a quick-play game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Video.h"
#include "engine/Text.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_edit.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/ctrl_animation.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/menu_profiles.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/puzzle_calendar.h"
#include "support/frame_driver.h"
#include "support/shared_session.h"

namespace {

// Checks how profiles are named, given a look, deleted and played, in two ways. The Profiles tests
// call the handlers directly on a reset game object, with scripted random draws and hand-filled
// score rows. The ProfileWindows tests drive the real screens in one shared session, where Settled
// waits for a window, Press clicks a control and Type sends keys; a press needs its window settled
// first. Players made here are handed to the lists in GAME.players and not deleted by the tests,
// while views and the game point at them, so those pointers are cleared before the profiles go.
tZTRPlayer* Human(const char* name) {
    tZTRPlayer* p = new tZTRPlayer(0u);
    p->SetName(name);
    GAME.players.AddPlayer(p, 0);
    return p;
}

// The game object without any profile, its high scores empty.
class Profiles : public ::testing::Test {
protected:
    void SetUp() override {
        // GAME and GAMEPLAY are global, so both are reset before and after a test and no profile
        // carries over to the next one.
        GAME.Reset();
        GAMEPLAY.Reset();
    }
    void TearDown() override {
        GAME.Reset();
        GAMEPLAY.Reset();
    }
};

// ---------------------------------------------------------------------------
// Names

TEST_F(Profiles, ANewNameFollowsTheRules) {
    Human("Ann");
    struct Case {
        std::string name;
        NameCheck expected;
    };
    // Twenty characters are the longest name: 20 pass and 21 are refused. A name of blanks alone
    // counts as blank, and a taken name must match exactly, letter case included.
    const std::vector<Case> cases = {
        {"", kNameBlank},
        {"   ", kNameBlank},
        {"  Bob", kNameOk},  // leading blanks are kept, not refused
        {"ann", kNameOk},    // names differ in letter case
        {"Ann", kNameTaken},
        {std::string(20, 'x'), kNameOk},
        {std::string(21, 'x'), kNameTooLong},
        {std::string(300, 'x'), kNameTooLong},
        {"A\tB", kNameUnprintable},
        {"Bob\n", kNameUnprintable},
        {"Bo\x7f", kNameUnprintable},
        {"%s%n%x", kNameOk},  // only ever printed through "%s"
    };
    // A null font leaves out the glyph check, so these cases test the rules on the text alone.
    for (const Case& c : cases) EXPECT_EQ(CheckProfileName(c.name.c_str(), nullptr), c.expected) << "<" << c.name << ">";
    EXPECT_EQ(CheckProfileName(nullptr, nullptr), kNameBlank);
}

TEST_F(Profiles, ANameNeedsEveryCharacterInTheFont) {
    font f;
    // The check has only to tell null from non-null, so the font's own address can stand for a
    // glyph. It must not be followed as a mesh.
    static mesh* const kDrawn = reinterpret_cast<mesh*>(&f);  // any non-null marker
    for (unsigned char c : std::string("ABCabc")) f.glyphs[c] = kDrawn;
    EXPECT_EQ(CheckProfileName("Abc", &f), kNameOk);
    EXPECT_EQ(CheckProfileName("Ab c", &f), kNameOk);  // a blank draws as space
    EXPECT_EQ(CheckProfileName("Abd", &f), kNameUnprintable);
    // In UTF-8 an accented e is two bytes, 0xC3 and 0xA9. Each is looked up as a character of its
    // own, and neither has a glyph here.
    EXPECT_EQ(CheckProfileName("Ab\xc3\xa9", &f), kNameUnprintable);
    for (auto& g : f.glyphs) g = nullptr;  // the font frees only what it made
}

TEST_F(Profiles, TenProfilesLeaveNoRoomForAnEleventh) {
    // Nine profiles still leave room for a tenth. With ten, even a valid name that is free is
    // refused.
    for (int i = 0; i < 9; ++i) Human(("P" + std::to_string(i)).c_str());
    EXPECT_EQ(CheckProfileName("Tenth", nullptr), kNameOk);
    Human("Tenth");
    EXPECT_EQ(CheckProfileName("Eleventh", nullptr), kNameNoRoom);
}

// ---------------------------------------------------------------------------
// Looks

void Counts() {
    // Hair, head, hands, torso, face hair, glasses: per sex.
    const int male[6] = {5, 1, 1, 1, 3, 2}, female[6] = {6, 1, 1, 1, 0, 2};
    for (int part = 0; part < 6; ++part) {
        // The first index is the sex, 0 male and 1 female. The second is the part number, the same
        // one that indexes a player's skins and textures.
        GAME.characterTextures.skinCounts[0][part] = male[part];
        GAME.characterTextures.skinCounts[1][part] = female[part];
    }
}

struct LookCase {
    int sex;
    // What the random source hands out, in the order of the calls. The fields after it are the
    // look expected from these draws.
    std::vector<int> draws;
    int hairSkin, hairTexture, torso, skinColour, glasses, faceHair;
};

TEST_F(Profiles, ARandomLookTakesItsDrawsInOrder) {
    Counts();
    // Each draw is reduced to its range by remainder. In the first row hair is 1 + 0 % 5 = 1,
    // colour 1, clothing 13 % 10 = 3, skin colour 2, the 7 is drawn for the glasses texture,
    // glasses are 4 % 3 = 1 and face hair is 1 + 0 % 3 = 1. In the first female row hair is 5 % 6
    // = 5 and clothing 20 % 10 = 0.
    const std::vector<LookCase> cases = {
        // Male: hair 1-5 (5 none), colour, clothing, skin colour, (glasses
        // texture), glasses 0-2 (2 none), then face hair 1-3 (3 none).
        {0, {0, 1, 13, 2, 7, 4, 0}, 1, 1, 3, 2, 1, 1},
        {0, {4, 7, 9, 3, 0, 5, 2}, 5, 3, 9, 3, 2, 3},
        // Female: hair 0-5, no face-hair draw.
        {1, {5, 2, 20, 1, 0, 3}, 5, 2, 0, 1, 0, 0},
        {1, {0, 0, 0, 0, 0, 1}, 0, 0, 0, 0, 1, 0},
    };
    for (const LookCase& c : cases) {
        tZTRPlayer p(0u);
        InitPlayer(&p, static_cast<unsigned>(c.sex), "Ann");
        ScriptedRandom script(c.draws);
        // Declared after the script, so it is destroyed first and the script outlives its use as
        // the random source.
        ScopedRandomSource scoped(&script);
        ASSERT_TRUE(RandomizePlayer(&p));
        // Seven draws for a male and six for a female. One draw more or less would shift the
        // meaning of all the later ones.
        EXPECT_EQ(script.Count(), c.draws.size()) << "sex " << c.sex;
        EXPECT_EQ(p.skins[0], c.hairSkin);
        EXPECT_EQ(p.textures[0], c.hairTexture);
        // Face hair takes the colour of the hair; head and hands below share one skin colour in
        // the same way.
        EXPECT_EQ(p.textures[4], c.hairTexture);
        EXPECT_EQ(p.textures[3], c.torso);
        EXPECT_EQ(p.textures[1], c.skinColour);
        EXPECT_EQ(p.textures[2], c.skinColour);
        EXPECT_EQ(p.skins[5], c.glasses);
        // The glasses texture stays 0 even where its draw was 7: the draw is taken, but its value
        // is not used.
        EXPECT_EQ(p.textures[5], 0);
        EXPECT_EQ(p.skins[4], c.faceHair);
    }
}

TEST_F(Profiles, ARandomLookWithoutAnySkinsStaysInRange) {
    // No character registry counted: nothing to draw from, and no division
    // by zero.
    for (auto& sex : GAME.characterTextures.skinCounts)
        for (int& n : sex) n = 0;
    tZTRPlayer p(0u);
    InitPlayer(&p, 0, "Ann");
    // Seven values are enough for the longest look, a male's. None of them is 0, so a skin of 0
    // below does not simply repeat the draw.
    ScriptedRandom script({7, 7, 7, 7, 7, 7, 7});
    ScopedRandomSource scoped(&script);
    ASSERT_TRUE(RandomizePlayer(&p));
    for (int part = 0; part < 6; ++part) EXPECT_EQ(p.skins[part], 0) << part;
}

TEST_F(Profiles, AStoredLookIsBroughtIntoRange) {
    Counts();
    tZTRPlayer p(0u);
    p.sex = 7;
    // One value too low or too high for most parts. By the counts set above a male has 5 hair
    // skins, 3 of face hair and 1 each of head, hands and torso.
    const int skins[6] = {-3, 9, 1, 4, 99, -1}, textures[6] = {4, -2, 12, 10, 4, 3};
    for (int part = 0; part < 6; ++part) p.skins[part] = skins[part], p.textures[part] = textures[part];
    // The sex has to be put right before the parts, since it selects the row of counts: 7 would
    // index past the two rows, and the face hair limit of 3 expected below is the male one.
    ClampLook(&p);
    EXPECT_EQ(p.sex, 0);
    // Values go to the nearer end of their range. Face hair 99 becomes 3, the number past the last
    // skin that stands for none, while a torso skin of 4 becomes 0 because there is just one.
    // Textures end at 3 for hair, head, hands and face hair, at 9 for the torso and at 0 for the
    // glasses.
    const int wantSkins[6] = {0, 0, 0, 0, 3, 0}, wantTextures[6] = {3, 0, 3, 9, 3, 0};
    for (int part = 0; part < 6; ++part) {
        EXPECT_EQ(p.skins[part], wantSkins[part]) << "skin of part " << part;
        EXPECT_EQ(p.textures[part], wantTextures[part]) << "texture of part " << part;
    }
    // A female has hair always: the last hair skin is the highest.
    tZTRPlayer q(0u);
    q.sex = 1;
    // With six female hair skins, numbered 0 to 5, a 6 is one past the last. For a male the number
    // past the last skin is allowed and means no hair.
    q.skins[0] = 6;
    ClampLook(&q);
    EXPECT_EQ(q.skins[0], 5);
}

TEST_F(Profiles, EveryLookStepRoundTripsThroughItsSliderPosition) {
    // Each index is turned into a slider position and back. If rounding lost a step, the first
    // touch of an unmoved slider in the look editor would change the look. A single step is the
    // edge case, with index 0 alone.
    for (int steps : {1, 2, 4, 6, 7, 10, 41})
        for (int k = 0; k < steps; ++k)
            EXPECT_EQ(LookSliderIndex(LookSliderPosition(k, steps), steps), k) << k << " of " << steps;
    // The ends and beyond, and a position that is not a number.
    EXPECT_EQ(LookSliderIndex(0, 10), 0);
    // The right end belongs to the last step, 9 of ten, and not to a step 10 past the table.
    EXPECT_EQ(LookSliderIndex(1, 10), 9);
    EXPECT_EQ(LookSliderIndex(-0.5f, 10), 0);
    EXPECT_EQ(LookSliderIndex(3.0f, 10), 9);
    EXPECT_EQ(LookSliderIndex(std::nanf(""), 10), 0);
    // With no steps at all the answer is 0 and not -1, so it does not turn into a negative index.
    EXPECT_EQ(LookSliderIndex(0.5f, 0), 0);
}

// ---------------------------------------------------------------------------
// Deleting

struct Row {
    // The position is the place in the player list of that kind, and the kind is 0 for humans and
    // 1 for computer contestants. Equal positions of different kinds therefore mean different
    // players.
    int score, position, kind;
};

void Fill(const std::vector<Row>& rows) {
    for (int t = 0; t < tHighScore::kTables; ++t)
        for (int r = 0; r < tHighScore::kRows; ++r) {
            tPlayerHighScore& row = GAME.highScores.rows[t][r];
            // Rows past the given list stay cleared, and Rows() skips them as empty.
            row.Clear();
            if (r < static_cast<int>(rows.size())) {
                // The table number is added so that the tables differ: 900 is stored as 900 + t.
                // Rows() takes it off again, so one expected list serves for all the tables, and a
                // row that ended up in another table would show.
                row.score = rows[r].score + t;
                row.position = rows[r].position;
                row.kind = rows[r].kind;
            }
        }
}

// Empty rows are dropped wherever they stand, so a comparison checks the order and content of the
// filled rows but not whether there are gaps between them.
std::vector<Row> Rows(int t) {
    std::vector<Row> rows;
    for (const tPlayerHighScore& row : GAME.highScores.rows[t])
        if (!row.Empty()) rows.push_back({row.score - t, row.position, row.kind});
    return rows;
}

// EXPECT_EQ on vectors of rows finds this through the namespace of Row, so it has to stay in the
// same namespace.
bool operator==(const Row& a, const Row& b) { return a.score == b.score && a.position == b.position && a.kind == b.kind; }

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (unsigned i = 0; i < GAME.players.GetNoPlayers(0); ++i) names.push_back(GAME.players.GetZtrPlayer(i, 0)->name);
    return names;
}

struct DeleteCase {
    // The position to delete and, next, the first player's position before that. The remaining
    // fields are what is expected afterwards.
    int position;
    int firstBefore;
    std::vector<std::string> left;
    std::vector<Row> rows;
    std::string first;
};

TEST_F(Profiles, DeletingAProfileTakesItsRowsFromEveryTableAndRenumbersTheRest) {
    // Rows: B, a computer contestant at position 1, C, A.
    const std::vector<Row> rows = {{900, 1, 0}, {850, 1, 1}, {800, 2, 0}, {700, 0, 0}};
    // Deleting B at 1 drops the row with 900, moves C from 2 to 1 and leaves A at 0. The row with
    // 850 keeps position 1 because it belongs to a computer contestant. When the deleted profile
    // was the first player, the one before it takes over, or the new front one if it stood at 0.
    const std::vector<DeleteCase> cases = {
        {0, 0, {"B", "C"}, {{900, 0, 0}, {850, 1, 1}, {800, 1, 0}}, "B"},
        {1, 0, {"A", "C"}, {{850, 1, 1}, {800, 1, 0}, {700, 0, 0}}, "A"},
        {1, 1, {"A", "C"}, {{850, 1, 1}, {800, 1, 0}, {700, 0, 0}}, "A"},
        {2, 2, {"A", "B"}, {{900, 1, 0}, {850, 1, 1}, {700, 0, 0}}, "B"},
    };
    for (const DeleteCase& c : cases) {
        GAME.Reset();
        Human("A"), Human("B"), Human("C");
        GAME.SetFirstPlayer(GAME.players.GetZtrPlayer(static_cast<unsigned>(c.firstBefore), 0));
        Fill(rows);
        // The handler gets no argument that names the profile; it reads the chosen position from
        // here.
        GAME.players.deletePosition = c.position;
        DeletePlayer(nullptr, nullptr);
        EXPECT_EQ(Names(), c.left) << "deleting " << c.position;
        for (int t = 0; t < tHighScore::kTables; ++t) EXPECT_EQ(Rows(t), c.rows) << "table " << t;
        ASSERT_NE(GAME.FirstPlayer(), nullptr);
        EXPECT_EQ(std::string(GAME.FirstPlayer()->name), c.first);
        EXPECT_EQ(GAME.players.deletePosition, -1) << "the position is used once";
    }
}

TEST_F(Profiles, ADeletionNeedsAFreshPositionAHumanAndAnotherProfile) {
    Human("A"), Human("B");
    GAME.SetFirstPlayer(GAME.players.GetZtrPlayer(0, 0));
    // No position chosen since the last deletion: nothing goes.
    GAME.players.deletePosition = 1;
    // The first call deletes B and puts the position back to -1, so the second finds nothing
    // chosen.
    DeletePlayer(nullptr, nullptr);
    DeletePlayer(nullptr, nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    // The last profile stays.
    GAME.players.deletePosition = 0;
    // The position is valid this time, but A is the only profile left, and that alone stops the
    // deletion.
    DeletePlayer(nullptr, nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    // The computer list shown: no computer contestant is deleted and the
    // human rows keep their numbers.
    Human("B");
    tZTRPlayer* computer = new tZTRPlayer(1u);
    computer->SetName("Cleo");
    GAME.players.AddPlayer(computer, 1);
    Fill({{900, 1, 0}, {800, 0, 1}});
    // Position 0 exists in both lists. The counts below show that neither the computer contestant
    // nor the human at that place is deleted.
    GAME.players.currentList = 1;
    GAME.players.deletePosition = 0;
    DeletePlayer(nullptr, nullptr);
    EXPECT_EQ(GAME.players.GetNoPlayers(1), 1u);
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 2u);
    EXPECT_EQ(Rows(0), (std::vector<Row>{{900, 1, 0}, {800, 0, 1}}));
}

// ---------------------------------------------------------------------------
// The calendar of a new profile

TEST_F(Profiles, ANewProfilesCalendarMarksOnlyItsOwnPuzzles) {
    tZTRPlayer* first = Human("A");
    // The first player is someone other than the profile being filled, so a calendar written to
    // the first player instead of the argument would be noticed.
    GAME.SetFirstPlayer(first);
    tZTRPlayer* made = Human("B");
    // Day and month count from 1 here but from 0 in DayOfYear: 15 March 2007 is 31 + 28 + 14 = 73.
    made->created.day = 15, made->created.month = 3, made->created.year = 2007;
    ASSERT_TRUE(AssignPuzzles(made));
    int own = 0, other = 0;
    for (int i = 0; i < tZTRPlayer::kUsedPuzzleBytes; ++i) {
        for (int b = 0; b < 8; ++b) {
            // Each byte holds eight marks, so bit b is shifted to the lowest place and added to
            // the count.
            own += (made->usedPuzzles[i] >> b) & 1;
            other += (first->usedPuzzles[i] >> b) & 1;
        }
    }
    EXPECT_EQ(other, 0) << "the first player's puzzles are left alone";
    EXPECT_GT(own, 0);
    // 15 March 2007 (day 73) to the end of 2007, all of 2008 and 2009, and
    // 2010 up to 14 March.
    EXPECT_EQ(made->dayPuzzles[0][72].key, nullptr);
    EXPECT_NE(made->dayPuzzles[0][73].key, nullptr);
    EXPECT_NE(made->dayPuzzles[0][364].key, nullptr);
    // Index 365 is the 366th day. It stays empty in 2007 and is filled in the next row, because
    // 2008 is a leap year.
    EXPECT_EQ(made->dayPuzzles[0][365].key, nullptr);
    EXPECT_NE(made->dayPuzzles[1][365].key, nullptr);
    EXPECT_NE(made->dayPuzzles[3][72].key, nullptr);
    EXPECT_EQ(made->dayPuzzles[3][73].key, nullptr);
    EXPECT_EQ(AssignPuzzles(nullptr), false);
}

TEST(PuzzleCalendar, DaysOfTheYear) {
    using puzzle_calendar::DayOfYear;
    // Month and day both count from 0, so (2, 0) is 1 March: 31 + 28 = 59, or 60 in a leap year.
    // The last day of a leap year is 365, and a date that does not exist gives -1.
    EXPECT_EQ(DayOfYear(0, 0, false), 0);
    EXPECT_EQ(DayOfYear(2, 0, false), 59);
    EXPECT_EQ(DayOfYear(2, 0, true), 60);
    EXPECT_EQ(DayOfYear(11, 30, true), 365);
    EXPECT_EQ(DayOfYear(0, 31, false), -1);  // 32 January
    EXPECT_EQ(DayOfYear(1, 28, false), -1);  // 29 February of a common year
    EXPECT_EQ(DayOfYear(0, -1, false), -1);
    EXPECT_EQ(DayOfYear(12, 0, false), -1);
}

// ---------------------------------------------------------------------------
// On the real data

test::GameSession& Session() { return test::SharedSession(); }

// Uses the session that other tests share, so a test has to start without human profiles and leave
// the game on the menu without them.
class ProfileWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        GAMEPLAY.Reset();
        ForgetHumans();
    }
    void TearDown() override {
        GUI.ChangeScreen("MENU");
        // The result is not checked: if the menu does not come within 400 frames, the cleaning up
        // goes on all the same.
        Session().FramesUntil([] { return Session().Screen() == "MENU" && GUI.changes.count == 0; }, 400);
        // A test may end with a round already started, so its timers are stopped before the
        // profiles that the round uses are deleted.
        GAMEPLAY.StopAllTimers();
        ForgetHumans();
        GAMEPLAY.Reset();
    }
    static void ForgetHumans() {
        // The menu's views let go of the profiles first.
        for (control* c : {MAIN_MENU[2], EDIT_PROFILE[1]})
            if (ctrl_animation* v = dynamic_cast<ctrl_animation*>(c)) v->SetPlayer(nullptr);
        // The cast gives null for an unset slot or a control of another type, so such slots are
        // passed over.
        for (int i = 0; i < 10; ++i)
            if (ctrl_animation* v = dynamic_cast<ctrl_animation*>(GROUP_ANIMATION[i])) v->SetPlayer(nullptr);
        GAME.players.DestroyTempPlayer(2);
        // Cleared before the loop below deletes the profiles, so that the game does not keep a
        // pointer to a deleted one.
        GAME.SetFirstPlayer(nullptr);
        while (GAME.players.GetNoPlayers(0)) GAME.players.DeletePlayer(0, 0);
        GAME.players.currentList = 0;
    }
    // True once the window is on top, no change is pending and none of its visible controls is
    // still opening; false when the limit of frames runs out first. A press before that could meet
    // a control that is not ready.
    static bool Settled(const char* window, int limit = 600) {
        return Session().FramesUntil(
                   [window] {
                       // Tested first, so the controls of GUI.top are looked at only when the
                       // window on top is the expected one.
                       if (Session().Top() != window || GUI.changes.count) return false;
                       // Hidden controls open when they are shown.
                       for (unsigned i = 0; i < GUI.top->controlCount; ++i)
                           if (GUI.top->controls[i]->state == CS_OPENING &&
                               !GUI.top->controls[i]->HasFlags(CF_HIDDEN))
                               return false;
                       return true;
                   },
                   limit) >= 0;
    }
    static void Type(const char* text) {
        for (const char* c = text; *c; ++c) {
            // The key code is 0 for all characters and the character carries the text. Each key
            // goes up before the next goes down, so a repeated letter counts as separate presses.
            Session().Driver().KeyDown(0x00, static_cast<uint8_t>(*c));
            Session().Frame();
            Session().Driver().KeyUp(0x00);
            Session().Frame();
        }
    }
    // Returns void because the ASSERT macros need it. A failed one leaves this function but not
    // the test that called it, which goes on to its next check.
    static void Press(const char* path) {
        control* c = GUI.FindControl(path);
        ASSERT_NE(c, nullptr) << path;
        area box;
        ASSERT_TRUE(part::Box(c->body, &box)) << path;
        const vertex at = box.Mid();
        // View coordinates have their origin in the centre with y upwards, while pixels count from
        // the top left with y downwards. A point a quarter of the view right of and above the
        // centre, in a window of 800 x 600, gives (0.25 + 0.5) * 800 = 600 and (0.5 - 0.25) * 600
        // = 150. Adding 0.5 before the cast rounds to the nearest pixel.
        const int px = static_cast<int>((at.x / VIDEO.viewWidth + 0.5f) * static_cast<float>(VIDEO.windowWidth) + 0.5f);
        const int py = static_cast<int>((0.5f - at.y / VIDEO.viewHeight) * static_cast<float>(VIDEO.windowHeight) + 0.5f);
        test::FrameDriver& d = Session().Driver();
        d.MoveMouse(px, py);
        // The pointer rests for two frames before the button goes down, and press and release get
        // a frame each, so that the game meets them one after the other.
        Session().Frame();
        Session().Frame();
        d.Press();
        Session().Frame();
        d.Release();
        Session().Frame();
    }
};

TEST_F(ProfileWindows, AFirstStartAsksANameMakesTheProfileAndPlaysQuickPlay) {
    GUI.ChangeScreen("MENU");
    ASSERT_TRUE(Settled("ENTER_NAME")) << "no name asked for; top <" << Session().Top() << ">";
    // Nothing typed: the name is asked for again.
    Press("ENTER_NAME.ok");
    ASSERT_TRUE(Settled("NAME_ERROR"));
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 0u);
    Press("NAME_ERROR.ok");
    ASSERT_TRUE(Settled("ENTER_NAME"));
    // Cancel without any profile does not reach the main menu.
    Press("ENTER_NAME.cancel");
    ASSERT_TRUE(Settled("NAME_ERROR"));
    Press("NAME_ERROR.ok");
    ASSERT_TRUE(Settled("ENTER_NAME"));

    control* field = GUI.FindControl("ENTER_NAME.EDIT_NAME");
    ASSERT_NE(field, nullptr);
    Press("ENTER_NAME.GENDER_MALE");
    // A press on the field starts typing there.
    ctrl_edit* edit = dynamic_cast<ctrl_edit*>(field);
    ASSERT_NE(edit, nullptr);
    GUI.SetActiveControl(edit);
    Type("Zoe Quinn");
    EXPECT_STREQ(edit->editValue, "Zoe Quinn");
    Press("ENTER_NAME.ok");
    ASSERT_TRUE(Settled("EDIT_PROFILE")) << "top <" << Session().Top() << ">";
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 1u);
    tZTRPlayer* zoe = GAME.players.GetZtrPlayer(0, 0);
    EXPECT_STREQ(zoe->name, "Zoe Quinn");
    EXPECT_EQ(zoe->sex, 0);
    EXPECT_EQ(GAME.FirstPlayer(), zoe);
    EXPECT_GT(zoe->created.year, 2000);
    EXPECT_NE(zoe->dayPuzzles[3][0].key, nullptr) << "the calendar is filled";

    // The look editor shows a working copy; the first touch of a slider
    // where it stands changes nothing.
    ctrl_animation* view = dynamic_cast<ctrl_animation*>(EDIT_PROFILE[1]);
    ASSERT_NE(view, nullptr);
    tZTRPlayer* copy = view->GetPlayer();
    ASSERT_NE(copy, nullptr);
    // Edits go to a player object of its own, so the stored profile is not the one that the
    // sliders change.
    EXPECT_NE(copy, zoe);
    int skins[6], textures[6];
    for (int part = 0; part < 6; ++part) skins[part] = copy->skins[part], textures[part] = copy->textures[part];
    ChangeHairStyle(EDIT_PROFILE[22], nullptr);
    ChangeClothingStyle(EDIT_PROFILE[23], nullptr);
    ChangeFaceHair(EDIT_PROFILE[24], nullptr);
    for (int part = 0; part < 6; ++part) {
        EXPECT_EQ(copy->skins[part], skins[part]) << "skin of part " << part;
        EXPECT_EQ(copy->textures[part], textures[part]) << "texture of part " << part;
    }
    // Clothing at the right end is the last texture; it is kept with Done.
    ctrl_slider* clothes = dynamic_cast<ctrl_slider*>(EDIT_PROFILE[23]);
    ASSERT_NE(clothes, nullptr);
    // With ten clothing textures, position 1 is index 9.
    clothes->SetValue(1);
    ChangeClothingStyle(clothes, nullptr);
    EXPECT_EQ(copy->textures[3], 9);
    // Done carries the look from the working copy to the stored profile, which is checked after
    // the window has changed.
    Press("EDIT_PROFILE.done");
    ASSERT_TRUE(Settled("MAIN_MENU")) << "top <" << Session().Top() << ">";
    EXPECT_EQ(zoe->textures[3], 9);
    // The main menu shows the player and the name.
    ctrl_animation* portrait = dynamic_cast<ctrl_animation*>(MAIN_MENU[2]);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetPlayer(), zoe);
    ctrl_text* name = dynamic_cast<ctrl_text*>(MAIN_MENU[3]);
    ASSERT_TRUE(name && name->content && name->content->LineCount());
    EXPECT_STREQ(name->content->Line(0), "Zoe Quinn");

    Press("MAIN_MENU.menu_0");
    // FramesUntil gives a negative number when the condition is not met within the limit, here 600
    // frames.
    ASSERT_GE(Session().FramesUntil([] { return Session().Screen() == "ROUND_WND"; }, 600), 0);
    EXPECT_EQ(GAMEPLAY.players[0], zoe);
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 1u) << "no stand-in profile is made";
}

TEST_F(ProfileWindows, ANameTakenOrTooLongIsRefusedAndNothingIsMade) {
    tZTRPlayer* ann = Human("Ann");
    GAME.SetFirstPlayer(ann);
    GUI.ChangeScreen("MENU");
    ASSERT_TRUE(Settled("MAIN_MENU"));
    // Sets the window to return to, which the cancel at the end of this test checks.
    SetWindowAfterEdit(nullptr, "PLAYER_PROFILES_POPUP");
    GUI.ChangeActiveWindow("NEW_PLAYER");
    ASSERT_TRUE(Settled("NEW_PLAYER"));
    ctrl_edit* edit = dynamic_cast<ctrl_edit*>(GUI.FindControl("NEW_PLAYER.EDIT_NAME"));
    ASSERT_NE(edit, nullptr);
    // The first argument is a format, so the text is passed through "%s" and a percent sign in a
    // name would stay plain text.
    edit->SetValue("%s", "Ann");
    Press("NEW_PLAYER.ok");
    ASSERT_TRUE(Settled("NAME_EXISTS_ERROR"));
    Press("NAME_EXISTS_ERROR.ok");
    ASSERT_TRUE(Settled("NEW_PLAYER"));
    // Typing stops at the cap, or where the field is full.
    GUI.SetActiveControl(edit);
    edit->SetValue("%s", "");
    Type("abcdefghijklmnopqrstuvwxyz");
    EXPECT_LE(strlen(edit->editValue), static_cast<size_t>(kProfileNameMax));
    EXPECT_GE(strlen(edit->editValue), 14u);
    edit->SetValue("%s", "");
    // A narrow letter leaves room in the field, so the cap is what stops the typing: of 26 letters
    // exactly kProfileNameMax stay. The alphabet above may fill the width sooner, so it has just a
    // lower bound of 14.
    Type("iiiiiiiiiiiiiiiiiiiiiiiiii");
    EXPECT_EQ(strlen(edit->editValue), static_cast<size_t>(kProfileNameMax));
    // Set directly and not typed, so the refusal has to come from the check made when ok is
    // pressed.
    edit->SetValue("%s", "Bo\x01");
    Press("NEW_PLAYER.ok");
    ASSERT_TRUE(Settled("NAME_ERROR"));
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 1u);
    Press("NAME_ERROR.ok");
    ASSERT_TRUE(Settled("NEW_PLAYER"));
    Press("NEW_PLAYER.cancel");
    ASSERT_TRUE(Settled("PLAYER_PROFILES_POPUP")) << "top <" << Session().Top() << ">";
}

TEST_F(ProfileWindows, FinishingWithNoWindowToGoBackToShowsTheMainMenu) {
    tZTRPlayer* ann = Human("Ann");
    GAME.SetFirstPlayer(ann);
    GUI.ChangeScreen("MENU");
    ASSERT_TRUE(Settled("MAIN_MENU"));
    SetWindowAfterEdit(nullptr, nullptr);
    ASSERT_TRUE(OpenEditProfile(nullptr, "CURRENT"));
    ASSERT_TRUE(Settled("EDIT_PROFILE"));
    Press("EDIT_PROFILE.done");
    ASSERT_TRUE(Settled("MAIN_MENU")) << "top <" << Session().Top() << ">";
}

// The character of the look editor turns slowly while the editor is open;
// the main menu's portrait does not, and leaving the editor stops the turn.
TEST_F(ProfileWindows, TheLookEditorsCharacterTurnsWhileTheEditorIsOpen) {
    tZTRPlayer* ann = Human("Ann");
    GAME.SetFirstPlayer(ann);
    GUI.ChangeScreen("MENU");
    ASSERT_TRUE(Settled("MAIN_MENU"));
    ctrl_animation* view = dynamic_cast<ctrl_animation*>(EDIT_PROFILE[1]);
    ctrl_animation* portrait = dynamic_cast<ctrl_animation*>(MAIN_MENU[2]);
    ASSERT_TRUE(view && portrait);
    EXPECT_EQ(portrait->TurnSpeed(), 0.0f);
    // The speed belongs to the view and is already set while the editor is closed. Whether the
    // character turns shows in the angle.
    ASSERT_GT(view->TurnSpeed(), 0.0f);
    ASSERT_TRUE(OpenEditProfile(nullptr, "CURRENT"));
    ASSERT_TRUE(Settled("EDIT_PROFILE"));
    const float first = view->TurnAngle();
    // A fixed step makes 30 frames exactly half a second of game time, however long the test
    // itself takes.
    for (int i = 0; i < 30; ++i) Session().Frame(1.0 / 60.0);
    const float later = view->TurnAngle();
    // Half a second at the view's speed (frames of 1/60 s are under the cap).
    EXPECT_NEAR(later - first, view->TurnSpeed() * 0.5f, 0.5f);
    EXPECT_GT(later, first);
    EXPECT_EQ(portrait->TurnAngle(), 0.0f);

    Press("EDIT_PROFILE.cancel");
    ASSERT_TRUE(Settled("MAIN_MENU"));
    const float left = view->TurnAngle();
    EXPECT_EQ(left, 0.0f) << "the closed editor's character still stands turned";
    for (int i = 0; i < 30; ++i) Session().Frame(1.0 / 60.0);
    // The angle was already back at 0 on closing; half a second later it must not have moved.
    EXPECT_EQ(view->TurnAngle(), left) << "the character turns on with the editor closed";
    // Opened again, it starts facing the player.
    ASSERT_TRUE(OpenEditProfile(nullptr, "CURRENT"));
    // Waits just until the window is on top, not for Settled, because the character would turn on
    // during the opening frames. The angle must still be below a tenth of a second's turn.
    ASSERT_TRUE(Session().FramesUntil([] { return Session().Top() == "EDIT_PROFILE"; }, 300) >= 0);
    EXPECT_LT(view->TurnAngle(), view->TurnSpeed() * 0.1f);
    ASSERT_TRUE(Settled("EDIT_PROFILE"));
    Press("EDIT_PROFILE.cancel");
    ASSERT_TRUE(Settled("MAIN_MENU"));
}

TEST_F(ProfileWindows, TheProfileListDeletesTheChosenProfile) {
    tZTRPlayer* ann = Human("Ann");
    Human("Bob");
    Human("Cid");
    GAME.SetFirstPlayer(ann);
    GUI.ChangeScreen("MENU");
    ASSERT_TRUE(Settled("MAIN_MENU"));
    Press("MAIN_MENU.menu_5");
    ASSERT_TRUE(Settled("PLAYER_PROFILES_POPUP"));
    // The names count from 0, but the entries in PLAYER_PROFILES_POPUP start at slot 1: the second
    // profile has its name in PLAYERS_NAME[1] and its button in slot 2.
    ctrl_text* second = dynamic_cast<ctrl_text*>(PLAYERS_NAME[1]);
    ASSERT_TRUE(second && second->content && second->content->LineCount());
    EXPECT_STREQ(second->content->Line(0), "Bob");
    EXPECT_FALSE(PLAYER_PROFILES_POPUP[3]->HasFlags(CF_HIDDEN)) << "the third profile has no entry";
    EXPECT_TRUE(PLAYER_PROFILES_POPUP[4]->HasFlags(CF_HIDDEN)) << "an entry without a profile shows";
    ctrl_radiobut* bob = dynamic_cast<ctrl_radiobut*>(PLAYER_PROFILES_POPUP[2]);
    ASSERT_NE(bob, nullptr);
    bob->Select(true);
    // This button leads to a question first; the list is checked after the yes there.
    Press("PLAYER_PROFILES_POPUP.delete");
    ASSERT_TRUE(Settled("DELETE_PLAYER"));
    Press("DELETE_PLAYER.yes");
    ASSERT_TRUE(Settled("PLAYER_PROFILES_POPUP"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Cid"}));
    // The first player stood before the deleted profile, so both the pointer and the choice stay
    // as they were.
    EXPECT_EQ(GAME.FirstPlayer(), ann);
    EXPECT_TRUE(PLAYER_PROFILES_POPUP[3]->HasFlags(CF_HIDDEN)) << "no third entry is left";
    Press("PLAYER_PROFILES_POPUP.back");
    ASSERT_TRUE(Settled("MAIN_MENU"));
}

}  // namespace

namespace {

// A profile saved before looks were chosen (no skeleton, no sex) still
// plays from the main menu.
TEST_F(ProfileWindows, AProfileWithoutALookPlaysQuickPlay) {
    // Given a name and nothing else: neither InitPlayer nor RandomizePlayer runs, so the look
    // fields stay as the constructor left them.
    tZTRPlayer* ann = new tZTRPlayer(0u);
    ann->SetName("Ann");
    GAME.players.AddPlayer(ann, 0);
    GAME.SetFirstPlayer(ann);
    GUI.ChangeScreen("MENU");
    ASSERT_TRUE(Settled("MAIN_MENU"));
    Press("MAIN_MENU.menu_0");
    ASSERT_GE(Session().FramesUntil([] { return Session().Screen() == "ROUND_WND"; }, 600), 0)
        << "screen <" << Session().Screen() << "> top <" << Session().Top() << ">";
    EXPECT_EQ(GAMEPLAY.players[0], ann);
}

}  // namespace
