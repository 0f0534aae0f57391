// The computer's predicted wedge against the real wheel controls, frame by
// frame: the main and the zoomed wheel spin with the data set's factors, the
// main wheel's end turns the zoomed wheel by the podium's angle, and the
// zoomed wheel's end is where the landing is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "controls_fixture.h"
#include "engine/Video.h"
#include "game/controls/ctrl_newspin.h"
#include "game/rules/ai_decisions.h"
#include "game/rules/wheel_spin.h"
#include "datagen/game_controls.h"

namespace controlstest {
namespace {

ctrl_newspin* sZoom = nullptr;
float sPodiumAngle = 0;
int sLanded = -1;

bool MainEnded(void*, const char*) {
    if (sZoom) sZoom->AdjustWheel(sPodiumAngle);
    return true;
}

bool ZoomEnded(void*, const char*) {
    sLanded = wheel::LandedWedge(sZoom->wheelRotation);
    return true;
}

std::string WheelAttributes(datagen::WheelKind kind) {
    const datagen::WheelSpinFactors f = datagen::SpinFactorsOf(kind);
    char out[160];
    snprintf(out, sizeof out, "speed=\"%g\" accel=\"%g\" speed_accel=\"%g\" min_degree=\"%g\"", f.speed, f.accel,
             f.jerk, f.minDegree);
    return out;
}

class SpinPrediction : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        GUI.triggers.New("MainEnded", MainEnded);
        GUI.triggers.New("ZoomEnded", ZoomEnded);
        const std::string xml = "<gui start_screen=\"s\"><screen name=\"s\">"
                                "<newspin name=\"main\" " + WheelAttributes(datagen::kMainWheel) +
                                " OnEnd=\"MainEnded()\"/>"
                                "<newspin name=\"zoom\" " + WheelAttributes(datagen::kZoomWheel) +
                                " OnEnd=\"ZoomEnded()\"/></screen></gui>";
        ASSERT_TRUE(LoadScreens(xml)) << GUI.error;
        Frames(1, kFrame);
        mainWheel = Find<ctrl_newspin>("s.main");
        sZoom = Find<ctrl_newspin>("s.zoom");
        ASSERT_NE(mainWheel, nullptr);
        ASSERT_NE(sZoom, nullptr);
        ASSERT_GT(mainWheel->minDegree, sZoom->minDegree) << "the main wheel ends first";
    }
    void TearDown() override {
        sZoom = nullptr;
        ControlsTest::TearDown();
    }

    // Frames longer than the cap, so every step is exactly the capped one.
    static constexpr double kFrame = 1.0 / 20.0;
    ctrl_newspin* mainWheel = nullptr;
};

TEST_F(SpinPrediction, ThePredictedWedgeIsWhereTheZoomedWheelStopsOnEveryPodium) {
    int spins = 0, formulaMisses = 0;
    for (int podium = 1; podium <= 3; ++podium) {
        sPodiumAngle = wheel::PodiumAngle(podium);
        for (int strength = 432; strength < 1080; strength += 7) {
            ai::ZoomLanding landing;
            landing.mainFactors = mainWheel->Factors();
            landing.zoomFactors = sZoom->Factors();
            landing.zoomWheel = sZoom->wheelRotation;
            landing.podiumAngle = sPodiumAngle;
            landing.dt = VIDEO.FrameStep();
            const int predicted = landing.Wedge(static_cast<float>(strength));
            const int byFormula =
                ai::PredictWedge(static_cast<float>(strength), wheel::Angle(sZoom->wheelRotation), sPodiumAngle);

            sLanded = -1;
            mainWheel->StartSpinning(static_cast<float>(strength));
            sZoom->StartSpinning(static_cast<float>(strength));
            for (int frame = 0; frame < 2000 && sLanded < 0; ++frame) Frames(1, kFrame);
            ASSERT_GE(sLanded, 0) << "the zoomed wheel never stopped";
            EXPECT_EQ(predicted, sLanded) << "podium " << podium << ", strength " << strength;
            formulaMisses += byFormula != sLanded;
            ++spins;
            // The spin result turns the zoomed wheel back; the main wheel
            // finishes its last degrees.
            sZoom->AdjustWheel(-sPodiumAngle);
            for (int frame = 0; frame < 2000 && mainWheel->remaining > 0; ++frame) Frames(1, kFrame);
        }
    }
    printf("spin prediction: %d spins on 3 podiums, all predicted; the travel-only formula missed %d\n", spins,
           formulaMisses);
}

}  // namespace
}  // namespace controlstest
