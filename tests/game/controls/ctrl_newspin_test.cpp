// The prize wheel control on a screen of its own, frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "game/controls/ctrl_newspin.h"
#include "game/gameplay.h"

namespace controlstest {
namespace {

// The three wheels differ in what the tests need. "wheel" has arrows, overlays and clicks, "quiet"
// spells rod_snd in lower case and has no groups, and "braking" slows down so hard that it stops
// well short of its travel.
const char* kWheelScreen = R"X(<gui start_screen="s">
  <screen name="s">
    <newspin name="wheel" pos="0.5,0,1" min_degree="30" arrows="ARROWS" group="OVERLAYS" rod_snd="TRUE"
             speed="0.4" accel="-0.195" speed_accel="0" OnEnd="Rec(end)" OnPress="Rec(press)"/>
    <newspin name="quiet" rod_snd="true" speed="0.4" accel="-0.195" OnEnd="Rec(quiet end)"/>
    <newspin name="braking" speed="0.4" accel="-1" OnEnd="Rec(braking end)"/>
    <static name="gauge" model="none"/>
    <group name="arrow_holder" group="ARROWS"/>
  </screen>
  <group name="ARROWS">
    <static name="a0" rot="10z"/><static name="a1"/><static name="a2"/>
  </group>
  <group name="OVERLAYS"><static name="o0"/></group>
</gui>)X";

class WheelTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(LoadScreens(kWheelScreen)) << GUI.error;
        Frames(1);
        w = Find<ctrl_newspin>("s.wheel");
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->body, nullptr);
    }
    // Runs frames until the wheel has no travel left and returns how many it took. The limit only
    // keeps a wheel that never stops from hanging the test.
    int FramesUntilStill(ctrl_newspin* c, double seconds = 1.0 / 60.0, int limit = 5000) {
        int n = 0;
        while (c->remaining > 0 && n < limit) {
            Frames(1, seconds);
            ++n;
        }
        return n;
    }
    ctrl_newspin* w = nullptr;
};

TEST_F(WheelTest, ReadsItsAttributes) {
    EXPECT_FLOAT_EQ(w->minDegree, 30);
    EXPECT_TRUE(w->rodSound);
    EXPECT_FLOAT_EQ(w->speedFactor, 0.4f);
    EXPECT_FLOAT_EQ(w->accelFactor, -0.195f);
    EXPECT_NE(w->arrows, nullptr);
    EXPECT_FALSE(Find<ctrl_newspin>("s.quiet")->rodSound);  // only "TRUE" switches the clicks on
    EXPECT_FLOAT_EQ(wheel::Angle(w->wheelRotation), 0);
}

TEST_F(WheelTest, ASpinEndsOnceAndLandsOnThePredictedPeg) {
    for (float travel : {432.0f, 777.0f, 1130.0f}) {
        SCOPED_TRACE(travel);
        wheel::PredictJob predict;
        predict.factors = w->Factors();
        predict.travel = travel;
        // The prediction must start from the rotation the spin starts from, so it runs before
        // StartSpinning. The wheel is not reset between passes: each begins where the last one
        // landed.
        predict.wheel = w->wheelRotation;
        // The spin advances step by step, so the prediction has to use the same step as the frames
        // to land on the same peg.
        predict.dt = VIDEO.FrameStep();
        ASSERT_TRUE(predict.Run());
        // Ends from earlier passes stay in the record, so each pass checks for one more than
        // before.
        size_t endsBefore = Recorded("Rec:wheel:end").size();
        w->StartSpinning(travel);
        FramesUntilStill(w);
        EXPECT_EQ(Recorded("Rec:wheel:end").size(), endsBefore + 1);
        EXPECT_EQ(wheel::LandedPeg(w->wheelRotation), predict.peg);
        EXPECT_EQ(wheel::LandedWedge(w->wheelRotation), predict.wedge);
        Frames(10);
        EXPECT_EQ(Recorded("Rec:wheel:end").size(), endsBefore + 1);
    }
}

TEST_F(WheelTest, ClicksAtMostOncePerFrameAndOnlyWithTheRodSound) {
    w->StartSpinning(1000);
    // This wheel spins alongside as a silent partner. If it clicked too, some frames would count
    // two clicks and break the limit of one.
    Find<ctrl_newspin>("s.quiet")->StartSpinning(1000);
    int frames = 0;
    size_t clicks = 0;
    bool clickedOnce = false;
    while (w->remaining > 0 && frames < 2000) {
        Frames(1);
        ++frames;
        size_t now = static_cast<size_t>(SoundCount("WHEEL_CLICK"));
        EXPECT_LE(now - clicks, 1u) << "frame " << frames;
        clickedOnce |= now > clicks;
        clicks = now;
    }
    EXPECT_TRUE(clickedOnce);
    // About one click per 5 degrees while the frames cross fewer than one peg.
    EXPECT_GT(clicks, 100u);
    // 1000 degrees cross 200 pegs of 5 degrees, which is the upper bound. The count stays lower
    // because the spin starts at 0.4 × 1000 = 400 degrees a second: at 60 frames a second that is
    // 6.7 degrees a frame, more than one peg but still one click.
    EXPECT_LE(clicks, 200u);
}

TEST_F(WheelTest, ABigFrameMovesAsTheCappedStep) {
    w->StartSpinning(720);
    Frames(1, 0.5);
    // 1/35 s at 288 degrees a second.
    EXPECT_NEAR(720 - w->remaining, 288.0f / 35.0f, 1e-3f);
}

TEST_F(WheelTest, StandsStillWhileTheGameIsPaused) {
    w->StartSpinning(720);
    GAMEPLAY.paused = true;
    Frames(20);
    EXPECT_FLOAT_EQ(w->remaining, 720);
    EXPECT_EQ(SoundCount("WHEEL_CLICK"), 0);
    GAMEPLAY.paused = false;
    Frames(1);
    // The pause holds the spin without cancelling it, and the rest of the travel goes on
    // afterwards.
    EXPECT_LT(w->remaining, 720);
}

TEST_F(WheelTest, NoTravelNoMoveNoEnd) {
    w->StartSpinning(0);
    Frames(10);
    w->StartSpinning(-50);
    Frames(10);
    // The prefix matches every trigger of this wheel, so neither a zero nor a negative travel may
    // have fired one.
    EXPECT_TRUE(Recorded("Rec:wheel").empty());
    EXPECT_FLOAT_EQ(wheel::Angle(w->wheelRotation), 0);
}

TEST_F(WheelTest, FactorsThatStopItEarlyEndTheSpinOnceWithoutTurningBack) {
    ctrl_newspin* b = Find<ctrl_newspin>("s.braking");
    b->StartSpinning(1000);
    float lastTravelled = 0, travelled = 0;
    int frames = 0;
    rotation before = b->wheelRotation;
    while (b->remaining > 0 && frames < 2000) {
        Frames(1);
        ++frames;
        travelled = 1000 - b->remaining;
        // In the frame that ends the spin the rest of the travel is dropped, so the figure jumps
        // to 1000 although the wheel has turned much less. Only the frames before that are
        // compared.
        if (b->remaining > 0) {
            EXPECT_GE(travelled, lastTravelled);
        }
        lastTravelled = travelled;
    }
    EXPECT_LT(frames, 2000);
    EXPECT_EQ(Recorded("Rec:braking:").size(), 1u);
    // It went about 200 degrees (0.2 of the travel) forwards, none back.
    float turned = std::fmod(720 + wheel::Angle(before) - wheel::Angle(b->wheelRotation), 360.0f);
    // Starting at 400 degrees a second and losing that speed within one second covers 400 / 2 =
    // 200 degrees. A spin lowers the wheel's angle, so the start minus the end is the way
    // forwards, and the added 720 keeps the remainder positive.
    EXPECT_NEAR(turned, 200, 5);
}

TEST_F(WheelTest, TurnsItsOverlaysAndSwingsItsArrows) {
    control* overlay = GUI.FindControl("OVERLAYS.o0");
    control* a0 = GUI.FindControl("ARROWS.a0");
    control* a1 = GUI.FindControl("ARROWS.a1");
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->body, nullptr);
    ASSERT_NE(a1->body, nullptr);
    // One call turns the wheel's rotation, its own body and the controls of its child group by the
    // same amount.
    w->AdjustWheel(30);
    EXPECT_NEAR(wheel::Angle(w->wheelRotation), 30, 1e-3f);
    EXPECT_NEAR(overlay->body->rot.angle * overlay->body->rot.axis.z, 30, 1e-3f);
    EXPECT_NEAR(w->body->rot.angle * w->body->rot.axis.z, 30, 1e-3f);
    w->StartSpinning(100);
    Frames(1);
    // Arrow 1 stands at its phase of the wheel's angle; arrow 0 adds its own 10 degrees.
    EXPECT_NEAR(a1->body->rot.angle * a1->body->rot.axis.z, wheel::ArrowAngle(w->wheelRotation, 1), 1e-2f);
    float a0Angle = a0->body->rot.angle * a0->body->rot.axis.z;
    // An arrow's own rotation from the XML is added to the swing and not replaced by it.
    EXPECT_NEAR(a0Angle, wheel::ArrowAngle(w->wheelRotation, 0) + 10, 1e-2f);
}

TEST_F(WheelTest, AWheelWithoutAChildGroupTurnsOnlyItself) {
    ctrl_newspin* quiet = Find<ctrl_newspin>("s.quiet");
    control* overlay = GUI.FindControl("OVERLAYS.o0");
    const float overlayBefore = overlay->body ? overlay->body->rot.angle : 0;
    quiet->AdjustWheel(-45);
    EXPECT_NEAR(wheel::Angle(quiet->wheelRotation), -45, 1e-3f);
    EXPECT_NEAR(quiet->body->rot.angle * quiet->body->rot.axis.z, -45, 1e-3f);
    // The overlay may have no body at this point, and then there is nothing that could have
    // turned.
    if (overlay->body) EXPECT_FLOAT_EQ(overlay->body->rot.angle, overlayBefore);
}

TEST_F(WheelTest, HoveringShowsTheRoundsGaugeAndLeavingHidesIt) {
    control* gauge = GUI.FindControl("s.gauge");
    GAMEPLAY.gauge = gauge;
    // The gauge is hidden first, so that its showing must come from the hover. The wheel reaches
    // it through GAMEPLAY.gauge, which is why that is set above.
    gauge->AddFlags(CF_NOT_DRAWN, 0);
    w->SetSelect();
    EXPECT_FALSE(gauge->HasFlags(CF_NOT_DRAWN));
    w->SetIdle();
    EXPECT_TRUE(gauge->HasFlags(CF_NOT_DRAWN));
}

TEST_F(WheelTest, APressOverTheWheelFiresOnPress) {
    INPUT.values[IC_MOUSE1] = 1;
    EXPECT_TRUE(w->RunIfSelect());
    EXPECT_EQ(Recorded("Rec:wheel:press").size(), 1u);
    GAMEPLAY.paused = true;
    w->RunIfSelect();
    EXPECT_EQ(Recorded("Rec:wheel:press").size(), 1u);
}

}  // namespace
}  // namespace controlstest
