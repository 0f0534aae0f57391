// The game's small display controls on screens of their own, frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"
#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/Input.h"
#include "engine/Model.h"
#include "engine/Video.h"
#include "game/controls/ctrl_display.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/gameplay.h"
#include "sound/Audio.h"

namespace controlstest {
namespace {

// ---------------------------------------------------------------------------
// Fade

const char* kFades = R"X(<gui start_screen="s">
  <screen name="s">
    <fade name="fade_in" start="1" end="0" time="0.5" trigger="open" OnEnd="Rec(faded)"/>
    <static name="behind" pos="0,0,1"/>
  </screen>
  <screen name="instant"><fade name="now" time="0" OnEnd="Rec(instant)"/></screen>
  <screen name="closing"><fade name="out" trigger="close" OnEnd="Rec(out)"/></screen>
</gui>)X";

// The null backend stays unused until a test scopes it, so only the test that reads the tint
// installs it. The others judge a fade by its state and by the recorded OnEnd triggers.
class FadeTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(LoadScreens(kFades)) << GUI.error;
    }
    draw::NullBackend backend;
};

TEST_F(FadeTest, AnOpenFadeTintsFromOpaqueToClearInItsTimeThenEndsOnce) {
    draw::ScopedBackend scoped(&backend);
    ctrl_fade* fade = Find<ctrl_fade>("s.fade_in");
    ASSERT_NE(fade, nullptr);
    Frames(1, 0.5);  // the first frame opens the screen
    EXPECT_EQ(fade->state, CS_OPENING);
    std::vector<float> alphas;
    int frames = 0;
    // OnEnd ends the loop. The limit of 100 turns a fade that never ends into a failed count
    // instead of a hang.
    while (Recorded().empty() && frames < 100) {
        // Half a second is the fade's whole time, so without the cap on a frame's step it would
        // end in a single pass. Counting about 18 passes is what shows the cap: 0.5 × 35 = 17.5.
        Frames(1, 0.5);  // counted as 1/35 s each
        alphas.push_back(backend.color[3]);
        ++frames;
    }
    // 0.5 s of capped steps: 18 frames (17.5 rounded up).
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 19);
    // At an even rate one step takes 1/17.5, about 0.057, off the alpha. The tolerance of 0.1
    // therefore has room for one step before the first sample, but not for two.
    EXPECT_NEAR(alphas.front(), 1.0f, 0.1f);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1] + 1e-6f);
    EXPECT_EQ(fade->state, CS_IDLE);
    // An end that fired again would add a second entry here, and comparing the whole list would
    // show it.
    Frames(5);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"Rec:fade_in:faded"});
}

TEST_F(FadeTest, AFadeOfNoTimeEndsInItsFirstFrame) {
    GUI.ChangeScreen("instant");
    Frames(3);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"Rec:now:instant"});
    EXPECT_EQ(Find<ctrl_fade>("instant.now")->state, CS_IDLE);
}

TEST_F(FadeTest, AFadeOfNoTimeEndsEvenInAFrameOfNoTime) {
    GUI.ChangeScreen("instant");
    Frames(1);
    ctrl_fade* now = Find<ctrl_fade>("instant.now");
    // The fade has already run in the frame above, so it is loaded again and put back into its
    // opening state by hand.
    now->Load();
    now->state = CS_OPENING;
    // Both the fade's time and the frame's step are now zero. No progress can be made in this
    // frame, so the end must not depend on time having passed.
    VIDEO.frameTime = 0;
    now->Draw();
    EXPECT_EQ(now->state, CS_IDLE);
    EXPECT_FALSE(Recorded().empty());
}

TEST_F(FadeTest, ACloseFadeAskedToOpenStaysIdleAndNeverDraws) {
    GUI.ChangeScreen("closing");
    Frames(5);
    ctrl_fade* out = Find<ctrl_fade>("closing.out");
    EXPECT_EQ(out->state, CS_IDLE);
    // A full 1 after five frames shows that opening the screen took nothing off a fade that waits
    // for closing.
    EXPECT_FLOAT_EQ(out->fadeLeft, 1);
    EXPECT_TRUE(Recorded().empty());
    // The same control does leave idle once it is asked to close, so its trigger decides which
    // request starts it.
    out->SetState(CS_CLOSING);
    EXPECT_EQ(out->state, CS_CLOSING);
}

// ---------------------------------------------------------------------------
// Picture, trophy, clone, background wheel

const char* kPictures = R"X(<gui start_screen="s">
  <screen name="s">
    <picture name="pic" model="MODEL_T" OnPress="Rec(press)" OnHoverStart="Rec(in)" OnHoverEnd="Rec(out)"
             horizontal="right" vertical="middle" spacing="2"/>
    <trophy name="cup" dist="1,2" OnSelect="Rec(sel)" OnIdle="Rec(idle)"/>
    <clone name="c1" source="s.c2"/>
    <clone name="c2" source="s.c1" back_faces="TRUE"/>
    <clone name="lost" source="s.nothing"/>
    <bkwheel name="bk" model="MODEL_T" rot_speed="35"/>
  </screen>
</gui>)X";

class PictureTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The model is registered before the screen that names it is loaded. It leaves out
        // "hover_inactive", and the hover test below depends on that gap.
        AddModel("MODEL_T", {{"idle", 1}, {"active", 1}, {"inactive", 1}, {"hover", 1}});
        ASSERT_TRUE(LoadScreens(kPictures)) << GUI.error;
        Frames(1);
        pic = Find<ctrl_picture>("s.pic");
        ASSERT_NE(pic, nullptr);
        ASSERT_NE(pic->body, nullptr);
    }
    // Gives the name of the playing animation, or an empty string when there is none, so a missing
    // look fails a comparison instead of reading a null pointer.
    std::string Look() const { return pic->body->anim && pic->body->anim->name ? pic->body->anim->name : ""; }
    ctrl_picture* pic = nullptr;
};

TEST_F(PictureTest, ReadsItsAlignmentsAndSpacing) {
    // "right" is stored as 3. The unknown word for the vertical alignment leaves 0 and does not
    // stop the screen from loading.
    EXPECT_EQ(pic->horizontal, 3);
    EXPECT_EQ(pic->vertical, 0);  // not a word it knows
    EXPECT_FLOAT_EQ(pic->spacing, 2);
}

TEST_F(PictureTest, HoverLooksByPictureStateAndAnInactivePictureKeepsItsLook) {
    pic->SetPictureState(1);
    EXPECT_EQ(Look(), "active");
    pic->SetSelect();
    EXPECT_EQ(Look(), "hover");
    EXPECT_EQ(pic->state, 4u);
    // The picture state is kept apart from the control's hover state. Leaving the hover therefore
    // goes back to "active", the look of picture state 1, and not to "idle".
    pic->SetIdle();
    EXPECT_EQ(Look(), "active");
    pic->SetPictureState(2);
    EXPECT_EQ(Look(), "inactive");
    pic->SetSelect();  // no "hover_inactive" in the model
    EXPECT_EQ(Look(), "inactive");
    EXPECT_EQ(pic->state, 4u);
    // Two hovers and one leave give three entries. Changing the picture state fires nothing, and
    // the hover over the inactive picture still fires although its look did not change.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"Rec:pic:in", "Rec:pic:out", "Rec:pic:in"}));
}

TEST_F(PictureTest, APressFiresOnPress) {
    INPUT.values[IC_MOUSE1] = 1;
    EXPECT_TRUE(pic->RunIfSelect());
    // A value of 1 is a fresh press and 2 a button still held, so this second call must not add
    // another OnPress.
    INPUT.values[IC_MOUSE1] = 2;
    pic->RunIfSelect();
    EXPECT_EQ(Recorded("Rec:pic:press").size(), 1u);
}

TEST_F(PictureTest, ATrophyReadsPartOfItsOffsetAndDrawsNothingWithoutAModel) {
    ctrl_trophy* cup = Find<ctrl_trophy>("s.cup");
    EXPECT_FLOAT_EQ(cup->dist[0], 1);
    EXPECT_FLOAT_EQ(cup->dist[1], 2);
    // The attribute gives two of the three numbers, and the third stays at 0.
    EXPECT_FLOAT_EQ(cup->dist[2], 0);
    draw::NullBackend backend;
    draw::ScopedBackend scoped(&backend);
    cup->Draw();
    EXPECT_EQ(backend.counts.draws, 0u);
    // The triggers do not depend on a model: selecting and leaving still fire on a trophy that
    // draws nothing.
    cup->SetSelect();
    cup->SetIdle();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"Rec:cup:sel", "Rec:cup:idle"}));
}

TEST_F(PictureTest, ATrophyShowsItsWonOrNotWonLookAtOnce) {
    ctrl_trophy* cup = Find<ctrl_trophy>("s.cup");
    EXPECT_EQ(cup->trophyLook, 1);
    // A state other than idle is planted first, so the idle state seen below must come from
    // Activate.
    cup->state = 7;
    cup->Activate(0);
    EXPECT_EQ(cup->trophyLook, 0);
    EXPECT_EQ(cup->state, CS_IDLE);  // loaded: shown at once
}

TEST_F(PictureTest, ClonesOfEachOtherDrawOnceEachWithoutEndlessRecursion) {
    ctrl_clone* c1 = Find<ctrl_clone>("s.c1");
    ctrl_clone* c2 = Find<ctrl_clone>("s.c2");
    // c1 names c2 before c2 stands in the XML, so finding both sources shows that a clone may
    // refer to a later control.
    ASSERT_EQ(c1->source, c2);
    ASSERT_EQ(c2->source, c1);
    EXPECT_FALSE(c2->backFaces);  // only "true" switches it on
    draw::NullBackend backend;
    draw::ScopedBackend scoped(&backend);
    c1->Draw();
    // Drawing c1 leads to c2 and from there back to c1. A depth of 0 afterwards shows that the
    // matrix pushes and pops balance even where the circle is cut.
    EXPECT_EQ(backend.Depth(draw::kModelview), 0);
    EXPECT_EQ(Find<ctrl_clone>("s.lost")->source, nullptr);
    // A source that was not found stays null, and drawing such a clone must simply return. The
    // frames after it draw the whole screen, circle included.
    Find<ctrl_clone>("s.lost")->Draw();
    Frames(2);
}

TEST_F(PictureTest, ABackgroundWheelTurnsByTheCappedStep) {
    ctrl_bkwheel* bk = Find<ctrl_bkwheel>("s.bk");
    // The angle times the axis' z gives a signed turn about z, so the two readings can be
    // subtracted whichever way the axis points.
    const float before = bk->body->rot.angle * bk->body->rot.axis.z;
    Frames(1, 0.5);
    const float after = bk->body->rot.angle * bk->body->rot.axis.z;
    // The capped step gives 35 × 1/35 = 1 degree, where the full half second would give 17.5.
    EXPECT_NEAR(after - before, 1.0f, 1e-3f);  // 35 degrees a second for 1/35 s
}

// ---------------------------------------------------------------------------
// Letter keys

const char* kKeys = R"X(<gui start_screen="s">
  <screen name="s">
    <gui_letter name="E" letter="E" OnPress="Rec(E)"/>
    <gui_letter name="A" letter="A" OnPress="Rec(A)"/>
  </screen>
</gui>)X";

class LetterKeyTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(LoadScreens(kKeys)) << GUI.error;
        Frames(1);
        e = Find<ctrl_gui_letter>("s.E");
        ASSERT_NE(e, nullptr);
    }
    // Both keys are offered the same character, so a key that answered to a letter not its own
    // would show in the record. The character is cleared afterwards so that it is not seen twice.
    void Type(char c) {
        INPUT.values[IC_CHAR] = c;
        e->RunIdle();
        Find<ctrl_gui_letter>("s.A")->RunIdle();
        INPUT.values[IC_CHAR] = 0;
    }
    ctrl_gui_letter* e = nullptr;
};

TEST_F(LetterKeyTest, TypingALowerCaseLetterChoosesItsKey) {
    Type('e');
    EXPECT_EQ(Recorded(), std::vector<std::string>{"Rec:E:E"});
}

TEST_F(LetterKeyTest, TypingDoesNothingWhilePausedBlockedOverOrChosen) {
    GAMEPLAY.paused = true;
    Type('e');
    // Each obstacle is lifted before the next one is set, so every call is refused for its own
    // reason.
    GAMEPLAY.paused = false;
    ctrl_newpanel::AiTyping = true;
    Type('e');
    ctrl_newpanel::AiTyping = false;
    GAMEPLAY.turnState = 13;
    Type('e');
    GAMEPLAY.turnState = 14;
    // State 5 marks the letter as chosen. It also sets CF_NOT_SELECTABLE, which going back to idle
    // removes again.
    e->SetState(5);
    Type('e');
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(e->HasFlags(CF_NOT_SELECTABLE));
    e->SetState(CS_IDLE);
    EXPECT_FALSE(e->HasFlags(CF_NOT_SELECTABLE));
}

TEST_F(LetterKeyTest, AClickFiresOnceAndLeavesTheButtonHeld) {
    INPUT.values[IC_MOUSE1] = 1;
    e->RunIfSelect();
    // The first click changes the button from 1 to 2, which is why the second call finds no fresh
    // press.
    EXPECT_EQ(INPUT[IC_MOUSE1], 2);
    e->RunIfSelect();
    EXPECT_EQ(Recorded(), std::vector<std::string>{"Rec:E:E"});
}

TEST_F(LetterKeyTest, HoveringSoundsByVowelOrConsonant) {
    e->SetSelect();
    EXPECT_EQ(e->state, 4u);
    EXPECT_EQ(SoundCount("GAME_VWL_LET_ON"), 1);
    // The same key is given a consonant, which shows that the sound is picked from the letter at
    // the moment of hovering.
    e->letter = 'T';
    e->SetIdle();
    e->SetSelect();
    EXPECT_EQ(SoundCount("GAME_CONS_LET_ON"), 1);
}

TEST_F(LetterKeyTest, APendingOpeningStateDoesNotCallItselfForEver) {
    GUI.ChangeScreen("s");  // reopened: released, then loaded again
    e->RemoveFlags(CF_LOADED, 1);
    e->SetState(CS_OPENING);  // stored as pending while not loaded
    e->AddFlags(CF_LOADED, 1);
    e->SetState(CS_OPENING);
    // Opening takes up the pending state. When that is itself CS_OPENING, applying it would ask
    // for the same again without end, so the key goes to idle instead.
    EXPECT_EQ(e->state, CS_IDLE);
    e->RemoveFlags(CF_LOADED, 1);
    e->SetState(6);
    e->AddFlags(CF_LOADED, 1);
    e->SetState(CS_OPENING);
    // Any other pending state is applied as it was stored: the 6 asked for before loading arrives
    // with the opening.
    EXPECT_EQ(e->state, 6u);
}

// ---------------------------------------------------------------------------
// Power gauge and sound watcher

const char* kGauges = R"X(<gui start_screen="s">
  <screen name="s">
    <power_meter name="gauge" model="MODEL_G"/>
    <power_meter name="bare"/>
    <sound_trigger name="watch" OnEnd="Rec(ended)"/>
  </screen>
</gui>)X";

class GaugeTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The 40 frames put the middle at 20, the number that the switching test is built around.
        AddModel("MODEL_G", {{"idle", 40}});
        ASSERT_TRUE(LoadScreens(kGauges)) << GUI.error;
        Frames(3);  // opened, then idle in its loop
        gauge = Find<ctrl_power_meter>("s.gauge");
        ASSERT_NE(gauge, nullptr);
        ASSERT_NE(gauge->body, nullptr);
        ASSERT_NE(gauge->body->anim, nullptr);
    }
    ctrl_power_meter* gauge = nullptr;
};

TEST_F(GaugeTest, SwitchesToFallingPastTheMiddleFrameWithItsSound) {
    gauge->state = 4;
    // RunIdle is called directly, without running a frame, so the animation does not move on from
    // the value set by hand.
    gauge->body->frame = 20;  // exactly half: still rising
    gauge->RunIdle();
    EXPECT_EQ(gauge->state, 4u);
    EXPECT_EQ(SoundCount("GAME_PWR_MTR_DOWN"), 0);
    gauge->body->frame = 21;
    gauge->RunIdle();
    EXPECT_EQ(gauge->state, 5u);
    EXPECT_EQ(SoundCount("GAME_PWR_MTR_DOWN"), 1);
    // A frame back in the first half while falling means the loop has begun again, so the gauge
    // rises and plays the other sound.
    gauge->body->frame = 3;
    gauge->RunIdle();
    EXPECT_EQ(gauge->state, 4u);
    EXPECT_EQ(SoundCount("GAME_PWR_MTR_UP"), 1);
}

TEST_F(GaugeTest, AGaugeWithoutFramesStandsAtItsStart) {
    ctrl_power_meter* bare = Find<ctrl_power_meter>("s.bare");
    Frames(3);
    // With no animation there is no frame count to divide by, so the position must be 0 and the
    // gauge stays in its rising state.
    EXPECT_EQ(bare->Position(), 0.0f);
    EXPECT_EQ(bare->state, 4u);
    EXPECT_TRUE(Sounds().empty() || SoundCount("GAME_PWR_MTR_DOWN") == 0);
}

struct TestSound : sound {};

TEST_F(GaugeTest, TheSoundWatcherFiresOnceWhenItsSoundEndsOrIsDropped) {
    ctrl_sound_trigger* watch = Find<ctrl_sound_trigger>("s.watch");
    TestSound playing;
    // The manager now holds the address of a local variable. The list is emptied at the end of the
    // test, before that variable goes away.
    AUDIO.active.push_back(&playing);
    watch->watchedSound = &playing;
    Frames(3);
    EXPECT_TRUE(Recorded().empty());
    playing.state = 3;
    Frames(3);
    EXPECT_EQ(Recorded().size(), 1u);
    // Letting go of the sound is what keeps the trigger from firing again in the following frames.
    EXPECT_EQ(watch->watchedSound, nullptr);
    TestSound dropped;  // never held by the manager
    // This sound is not in the active list, and that alone counts as its end.
    watch->watchedSound = &dropped;
    Frames(3);
    EXPECT_EQ(Recorded().size(), 2u);
    AUDIO.active.clear();
}

}  // namespace
}  // namespace controlstest
