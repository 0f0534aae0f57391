// The data check of the wheels: every prize wheel of the game's screens has
// spin factors under which, for every strength the game spins with and at
// any frame rate, the wheel keeps moving forwards until the travel left
// reaches its "min_degree", so its end always comes from the travel and not
// from a stop half way.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/rules/wheel_spin.h"

namespace {

struct Wheel {
    std::string name;
    wheel::Factors factors;
};

float Number(TiXmlElement* e, const char* name) {
    const char* t = e->Attribute(name);
    return t ? static_cast<float>(atof(t)) : 0.0f;
}

void Collect(TiXmlElement* e, std::vector<Wheel>& out) {
    for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (c->ValueStr() == "newspin") {
            Wheel w;
            w.name = c->Attribute("name") ? c->Attribute("name") : "?";
            w.factors.speed = Number(c, "speed");
            w.factors.accel = Number(c, "accel");
            w.factors.jerk = Number(c, "speed_accel");
            w.factors.minDegree = Number(c, "min_degree");
            out.push_back(w);
        }
        Collect(c, out);
    }
}

std::vector<Wheel> GameWheels() {
    std::vector<Wheel> wheels;
    TiXmlDocument doc((std::string(ZANTRIO_BINARY_DIR) + "/ZantrioData/screens/game.xml").c_str());
    if (doc.LoadFile() && doc.RootElement()) Collect(doc.RootElement(), wheels);
    return wheels;
}

TEST(WheelData, EveryWheelMovesForwardsUntilItsTravelReachesItsMinimum) {
    std::vector<Wheel> wheels = GameWheels();
    ASSERT_GE(wheels.size(), 3u);  // main, bonus, zoomed
    // "Spin" gives 382 to 1130 degrees; the computer 432 to 1080.
    const float steps[] = {1.0f / 35, 1.0f / 60, 1.0f / 144};
    for (const Wheel& w : wheels) {
        SCOPED_TRACE(w.name);
        EXPECT_GT(w.factors.speed, 0);
        EXPECT_GE(w.factors.minDegree, 0);
        for (float dt : steps)
            for (float travel = 382; travel <= 1130; travel += 7) {
                wheel::StartJob start;
                start.factors = w.factors;
                start.travel = travel;
                ASSERT_TRUE(start.Run());
                wheel::Motion m = start.motion;
                wheel::StepJob step;
                step.factors = w.factors;
                step.motion = &m;
                step.dt = dt;
                int frames = 0;
                bool ended = false;
                while (m.remaining > 0 && frames < 20000) {
                    const float before = m.remaining;
                    const float speed = m.speed;
                    ASSERT_TRUE(step.Run());
                    if (before > w.factors.minDegree) {
                        ASSERT_GT(speed, 0) << "stopped with " << before << " degrees left of " << travel << " at dt " << dt;
                    }
                    if (step.end) {
                        EXPECT_FALSE(ended);
                        ended = true;
                        EXPECT_LE(m.remaining, w.factors.minDegree);
                    }
                    ++frames;
                }
                EXPECT_TRUE(ended);
                // A spin of a few seconds, not a crawl.
                EXPECT_LT(frames * dt, 8.0f) << travel;
            }
    }
}

}  // namespace
