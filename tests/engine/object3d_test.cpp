// 3D object instances: what they own, where their boxes are, how their
// animations step frame by frame, and the pointer hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagen/model_writer.h"
#include "datagen/png_writer.h"
#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/res_fixtures.h"

using datagen::QxrAnimation;
using datagen::QxrModel;
using datagen::Rot;
using datagen::Vec3;

namespace {

// The single quad mesh serves the whole run: the frame count is set apart from the mesh list, so a
// test can step through `frames` frames while the picture stays the same. A count of 0 is passed
// through as it is.
QxrAnimation Frames(const std::string& name, uint32_t frames) {
    QxrAnimation a = datagen::StillAnimation(name, datagen::QuadMesh(-1, -1, 1, 1, 0));
    a.frames = frames;
    return a;
}

// Both models get the same five animations and differ in name and in whether the archive entry
// carries a box. In "slide" the first key changes nothing and the second moves by 1 in x, scales
// by (2, 3, 1) and turns 90 degrees about z, with different x and y factors so that swapped axes
// would show.
QxrModel Model(const std::string& name, bool box) {
    QxrModel m;
    m.name = name;
    m.hasBox = box;
    m.boxMin = Vec3(-1, -1, 0);
    m.boxMax = Vec3(1, 1, 0);
    QxrAnimation slide = Frames("slide", 2);
    slide.translations = {Vec3(0, 0, 0), Vec3(1, 0, 0)};
    slide.scales = {Vec3(1, 1, 1), Vec3(2, 3, 1)};
    slide.rotations = {Rot(0, Vec3(0, 0, 1)), Rot(90, Vec3(0, 0, 1))};
    m.animations = {Frames("five", 5), Frames("three", 3), slide, Frames("zero", 0), Frames("one", 1)};
    return m;
}

// The tests step time by hand through the global VIDEO, which the objects read for frame length,
// frame number and default period. An object drawn again without NextFrame in between does not
// advance.
class Object3DTest : public testing::Test {
protected:
    void SetUp() override {
        data_.Add("ANIMS", "models/anims.qxr", datagen::MakeQXR({Model("boxed", true), Model("plain", false)}));
        // Twelve samples are 2 x 2 pixels of 3 channels.
        data_.Add("TEX", "textures/tex.png", datagen::EncodePNG8(2, 2, 3, std::vector<uint8_t>(12, 200)));
        ASSERT_TRUE(data_.Mount());
        // With the frame time equal to the reference time, a video frame lasts exactly one default
        // period, so an animation set with a rate of 0 can step on each new frame.
        VIDEO.referenceFrameTime = 1.0f / 35.0f;
        VIDEO.frameTime = 1.0f / 35.0f;
        VIDEO.frameCount = 100;
    }
    // VIDEO outlives the fixture, so the times and the frame count set here must not leak into the
    // next test.
    void TearDown() override { VIDEO.Reset(); }

    // The next video frame, of the given length.
    static void NextFrame(float seconds = 1.0f / 35.0f) {
        // The count has to change as well as the time: it is what tells a new video frame from a
        // second draw within the same one.
        ++VIDEO.frameCount;
        VIDEO.frameTime = seconds;
    }

    fixtures::ResData data_;
};

}  // namespace

// Each row: the frame drawn and the status Draw returns, frame after frame.
TEST_F(Object3DTest, AnimationStepsFrameByFrame) {
    // The statuses are plain numbers here; read against the named checks further down, 1 is
    // ANIM_STARTED, 2 ANIM_AT_END, 3 ANIM_WAITING, 4 ANIM_STEPPED and 0 ANIM_NOTHING.
    struct Step {
        unsigned frame;
        int status;
    };
    struct Case {
        const char* animation;
        unsigned mode;
        std::vector<Step> steps;
    } cases[] = {
        {"five", ANIM_ONCE, {{0, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 2}, {4, 2}, {4, 2}}},
        {"three", ANIM_LOOP, {{0, 1}, {1, 4}, {2, 2}, {0, 1}, {1, 4}, {2, 2}, {0, 1}}},
        {"five", ANIM_BACKWARD, {{4, 1}, {3, 4}, {2, 4}, {1, 4}, {0, 2}, {0, 2}}},
        {"three", ANIM_STATIC, {{0, 3}, {0, 3}, {0, 3}}},
        {"three", ANIM_ONCE_DROP, {{0, 1}, {1, 4}, {2, 2}, {0, 0}}},
        // An animation of no frames is one frame long.
        {"zero", ANIM_LOOP, {{0, 2}, {0, 2}}},
        {"zero", ANIM_BACKWARD, {{0, 2}, {0, 2}}},
        {"one", ANIM_ONCE, {{0, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << " mode " << c.mode);
        // A fresh object per row keeps the frame and the stopped flag of one mode out of the next.
        object3D o("ANIMS", "boxed", "TEX");
        ASSERT_TRUE(o.SetAnimation(c.animation, c.mode, 0));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            // Draw moves o.frame on after showing it, so the frame that was drawn has to be read
            // before the call.
            unsigned before = o.frame;
            int status = o.Draw();
            // Once ANIM_ONCE_DROP has dropped its animation no frame is drawn, and the 0 in that
            // row's last step is a mere filler.
            if (c.steps[i].status != ANIM_NOTHING) {
                EXPECT_EQ(before, c.steps[i].frame);
            }
            EXPECT_EQ(status, c.steps[i].status);
            NextFrame();
        }
    }
}

// Folding writes the last key into the object itself. The translation is added unscaled, 5 + 1 = 6
// and not 5 + 2 * 1 = 7, and the scales multiply per axis: 2 * (2, 3, 1) = (4, 6, 2).
TEST_F(Object3DTest, FoldingModeMovesTheObjectByTheLastKey) {
    object3D o("ANIMS", "boxed", "TEX");
    o.SetPosition(vertex(5, 0, 0));
    o.SetScale(vertex(2, 2, 2));
    ASSERT_TRUE(o.SetAnimation("slide", ANIM_ONCE_FOLD, 0));
    EXPECT_EQ(o.Draw(), ANIM_STARTED);
    NextFrame();
    EXPECT_EQ(o.Draw(), ANIM_AT_END);
    EXPECT_TRUE(o.stopped);
    // Back on frame 0 the first key adds nothing, so the folded object stays where the last key
    // left it instead of being moved by that key a second time.
    EXPECT_EQ(o.frame, 0u);
    EXPECT_EQ(o.position, vertex(6, 0, 0));
    EXPECT_EQ(o.scale, vertex(4, 6, 2));
    EXPECT_NEAR(o.rot.angle, 90, 1e-3);
    // The hit box went with it.
    EXPECT_EQ(o.box.min, vertex(2, -6, 0));
    // The model box of -1..1 times the new scale gives 4 in x and 6 in y around x = 6, hence 2..10
    // and -6..6. The 90 degree turn is not applied to the box; it would have swapped the two
    // extents.
    EXPECT_EQ(o.box.max, vertex(10, 6, 0));
}

TEST_F(Object3DTest, OneStepPerPeriodAndPerVideoFrame) {
    // 10 ms frames against a 1/35 s period: a step every third frame, the
    // remainder dropped each time.
    object3D o("ANIMS", "boxed", "TEX");
    ASSERT_TRUE(o.SetAnimation("five", ANIM_LOOP, 0));
    std::vector<unsigned> frames;
    for (int i = 0; i < 9; ++i) {
        // The frame is noted after the draw, so the first entry is already 1. The next draws add
        // up 10, 20 and 30 ms, and 30 is the first sum beyond the period of about 28.6 ms.
        o.Draw();
        frames.push_back(o.frame);
        NextFrame(0.010f);
    }
    EXPECT_EQ(frames, (std::vector<unsigned>{1, 1, 1, 2, 2, 2, 3, 3, 3}));

    // 20 ms frames: a step every second frame, because the sum starts again
    // from 0 after each step (a sum reduced by the period instead would keep
    // 11.4 ms and step on frames 2, 3, 5, 6 ...).
    NextFrame();
    // The plain NextFrame before this puts the frame time back to a whole period, so this object's
    // first draw starts under the same conditions as the one above. After it the sums run 20, 40,
    // then 20, 40 again.
    object3D even("ANIMS", "boxed", "TEX");
    ASSERT_TRUE(even.SetAnimation("five", ANIM_LOOP, 0));
    frames.clear();
    for (int i = 0; i < 9; ++i) {
        even.Draw();
        frames.push_back(even.frame);
        NextFrame(0.020f);
    }
    EXPECT_EQ(frames, (std::vector<unsigned>{1, 1, 2, 2, 3, 3, 4, 4, 0}));  // five frames: 4 wraps to 0

    // Drawn twice (or updated and drawn) in one video frame: one step.
    NextFrame();
    object3D twice("ANIMS", "boxed", "TEX");
    ASSERT_TRUE(twice.SetAnimation("five", ANIM_LOOP, 0));
    EXPECT_EQ(twice.Draw(), ANIM_STARTED);
    // The frame time still reads a full period here, so it is the unchanged frame count that holds
    // the second step back, for Draw and UpdateAnimation alike.
    EXPECT_EQ(twice.Draw(), ANIM_WAITING);
    EXPECT_EQ(twice.UpdateAnimation(), ANIM_WAITING);
    EXPECT_EQ(twice.frame, 1u);
}

// A rate above 0 wins (10 per second gives 0.1 s), then the reference frame time, and with both at
// 0 a fixed 1/35 s, so the period does not become 0.
TEST_F(Object3DTest, PeriodComesFromTheRateOrTheReferenceFrameTime) {
    object3D o("ANIMS", "boxed", "TEX");
    struct Case {
        float fps, reference, period;
    } cases[] = {{10, 1.0f / 35, 0.1f}, {0, 0.05f, 0.05f}, {0, 0, 1.0f / 35}};
    for (const Case& c : cases) {
        // The reference has to be in place before SetAnimation, because the period is worked out
        // during that call.
        VIDEO.referenceFrameTime = c.reference;
        ASSERT_TRUE(o.SetAnimation("five", ANIM_LOOP, c.fps));
        EXPECT_FLOAT_EQ(o.period, c.period) << c.fps << " " << c.reference;
    }
    VIDEO.referenceFrameTime = 0;
    // SetAnimFPS falls back in the same way without selecting the animation again.
    o.SetAnimFPS(0);
    EXPECT_FLOAT_EQ(o.period, 1.0f / 35);
}

TEST_F(Object3DTest, SelectingAnimations) {
    object3D o("ANIMS", "boxed", "TEX");
    ASSERT_TRUE(o.SetAnimation("five", ANIM_ONCE, 0));
    animation* five = o.anim;
    EXPECT_FALSE(o.stopped);
    // Frames count from 0, so five of them end at 4.
    EXPECT_EQ(o.endFrame, 4u);
    // An unknown name stops the object and keeps the animation.
    EXPECT_FALSE(o.SetAnimation("unknown", ANIM_LOOP, 0));
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.anim, five);
    EXPECT_TRUE(o.Finished());
    // No name drops it: nothing is drawn.
    EXPECT_FALSE(o.SetAnimation(nullptr, ANIM_LOOP, 0));
    // Unlike a wrong name, a null one clears the pointer, which is why Draw has nothing to show
    // afterwards.
    EXPECT_EQ(o.anim, nullptr);
    EXPECT_EQ(o.Draw(), ANIM_NOTHING);
    // An object without a model has nothing to select.
    object3D empty;
    EXPECT_FALSE(empty.SetAnimation("five", ANIM_LOOP, 0));
    EXPECT_EQ(empty.Draw(), ANIM_NOTHING);
}

// A missing texture leaves the object holding its model although Load reports failure; a missing
// model leaves it empty, with no texture kept either. The kind records which references the object
// has to give back.
TEST_F(Object3DTest, OwnershipFollowsWhatWasLoaded) {
    struct Case {
        const char *archive, *model, *texture;
        unsigned kind;
        bool loaded;
    } cases[] = {{"ANIMS", "boxed", "TEX", OBJ_MODEL_TEXTURE, true},
                 {"ANIMS", "boxed", "NO_TEXTURE", OBJ_MODEL, false},
                 {"ANIMS", "missing", "TEX", OBJ_EMPTY, false},
                 {"NO_ARCHIVE", "boxed", "TEX", OBJ_EMPTY, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.archive << " " << c.model << " " << c.texture);
        {
            object3D a(c.archive, c.model, c.texture);
            object3D b(c.archive, c.model, c.texture);
            EXPECT_EQ(a.kind, c.kind);
            // b was already loaded by its constructor. Loading again must swap its references, not
            // add to them, so the counts stay at 2: one for a and one for b.
            EXPECT_EQ(b.Load(c.archive, c.model, c.texture), c.loaded);
            EXPECT_EQ(b.kind, c.kind);
            if (c.kind != OBJ_EMPTY) {
                ASSERT_NE(a.model, nullptr);
                EXPECT_EQ(a.model, b.model);
                EXPECT_EQ(a.model->count, 2) << "a second Load gives back the first one's references";
            }
            if (c.loaded) {
                EXPECT_EQ(a.texture->count, 2);
            }
            // Declared last, the borrower is destroyed first, while a still holds the model it
            // points to.
            object3D borrowed(&a);
            EXPECT_EQ(borrowed.kind, unsigned(OBJ_BORROWED));
            EXPECT_EQ(borrowed.model, a.model);
        }
        // The inner block has ended, so the destructors have run and any reference not given back
        // would show up here.
        EXPECT_EQ(RES.Count(RES_MODEL), 0u);
        EXPECT_EQ(RES.Count(RES_TEXTURE), 0u);
    }
}

TEST_F(Object3DTest, BorrowedAndPrivateObjects) {
    object3D original("ANIMS", "boxed", "TEX");
    original.SetPosition(vertex(1, 2, 3));
    original.SetPivot(vertex(4, 5, 6));
    ASSERT_TRUE(original.SetAnimation("five", ANIM_LOOP, 0));
    // A frame other than 0 proves that the copy starts from the beginning rather than taking over
    // the original's progress.
    original.frame = 3;
    {
        object3D copy(&original);
        EXPECT_EQ(copy.position, vertex(1, 2, 3));
        EXPECT_EQ(copy.anim, original.anim);
        EXPECT_EQ(copy.mode, unsigned(ANIM_LOOP));
        EXPECT_TRUE(copy.stopped);
        EXPECT_EQ(copy.frame, 0u);
        // Equal values at different addresses: the copy has a pivot of its own, so destroying it
        // leaves the original's intact.
        ASSERT_NE(copy.pivot, original.pivot);
        EXPECT_EQ(*copy.pivot, vertex(4, 5, 6));
    }
    EXPECT_EQ(original.model->count, 1);

    mesh quad;
    quad.Init(1, MESH_QUADS, nullptr);
    vertex v(0.5f, 0.5f, 0);
    vertex2D uv(1, 1);
    for (int i = 0; i < 4; ++i) quad.AddVertex(v, uv);
    area box(vertex(-2, -1, 0), vertex(2, 1, 0));
    // The texture is lent without being counted, so `original` must outlive this object; being
    // declared earlier, it is destroyed later.
    object3D own(&quad, static_cast<tex2D*>(original.texture), &box);
    EXPECT_EQ(own.kind, unsigned(OBJ_PRIVATE));
    ASSERT_NE(own.anim, nullptr);
    EXPECT_STREQ(own.anim->name, "idle");
    ASSERT_EQ(own.anim->meshes.count, 1u);
    EXPECT_EQ(own.anim->meshes[0].count, 4u);
    EXPECT_EQ(own.anim->meshes[0].primitive, MESH_QUADS);
    EXPECT_NE(own.anim->meshes[0].vertices, quad.vertices);
    // The quad's four corners all lie at (0.5, 0.5, 0), so this point can hit only through the box
    // passed in, which spans -2..2 by -1..1.
    EXPECT_TRUE(own.CheckCollision(vertex(1.5f, 0.5f, 0)));
    EXPECT_EQ(own.Draw(), ANIM_WAITING);
    EXPECT_EQ(original.texture->count, 1) << "a private object does not count the texture";
}

// The edges themselves do not count as inside and z is ignored, as the rows with x = 0, y = 2 and
// z = 50 show. For the plain object (11.9, 13.9) becomes (0.95, 0.975) after taking off the
// position and dividing by the scale, a hit, while (12, 10) becomes (1, 0), on the edge, a miss.
TEST_F(Object3DTest, WorldBoxAndHitTest) {
    object3D boxed("ANIMS", "boxed", "TEX");
    boxed.SetScale(2);
    boxed.SetPosition(vertex(2, 0, 0));
    EXPECT_EQ(boxed.box.min, vertex(0, -2, 0));
    EXPECT_EQ(boxed.box.max, vertex(4, 2, 0));

    // Without a model box the point is taken into the object's frame and
    // tested against the box as it was set.
    object3D plain("ANIMS", "plain", "TEX");
    plain.box = area(vertex(-1, -1, 0), vertex(1, 1, 0));
    plain.SetScale(vertex(2, 4, 1));
    plain.SetPosition(vertex(10, 10, 0));

    struct Case {
        object3D* o;
        vertex point;
        bool hit;
    } cases[] = {
        {&boxed, vertex(2, 0, 0), true},      {&boxed, vertex(3.9f, 1.9f, 50), true},
        {&boxed, vertex(0, 0, 0), false},     {&boxed, vertex(2, 2, 0), false},
        {&boxed, vertex(4.1f, 0, 0), false},  {&boxed, vertex(2, -2.5f, 0), false},
        {&plain, vertex(10, 10, 0), true},    {&plain, vertex(11.9f, 13.9f, 0), true},
        {&plain, vertex(12, 10, 0), false},   {&plain, vertex(10, 14.1f, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(c.o->CheckCollision(c.point), c.hit);
    }

    vertex relative;
    // The relative point is measured from the box minimum in units of its size: (2 - 0) / 4 and (0
    // + 2) / 4 both give 0.5. It is filled in on a miss too and may then leave 0..1, as 5 / 4 =
    // 1.25 does below.
    boxed.CheckCollision(vertex(2, 0, 0), &relative);
    EXPECT_EQ(relative, vertex(0.5f, 0.5f, 0)) << "a flat box gives 0 in z";
    boxed.CheckCollision(vertex(5, -2, 0), &relative);
    EXPECT_EQ(relative, vertex(1.25f, 0, 0));
    object3D empty;
    EXPECT_FALSE(empty.CheckCollision(vertex(0, 0, 0), &relative));
}

TEST_F(Object3DTest, PlaybackAdjustments) {
    object3D o("ANIMS", "boxed", "TEX");
    ASSERT_TRUE(o.SetAnimation("five", ANIM_ONCE, 0));
    o.SetAnimTarget(0.5f, true);  // frame 2 of 5
    EXPECT_EQ(o.frame, 0u);
    EXPECT_EQ(o.endFrame, 2u);
    o.SetAnimFrame(0.99f);  // frame 4 lies after the end: ignored
    EXPECT_EQ(o.frame, 0u);
    o.SetAnimFrame(0.25f);
    EXPECT_EQ(o.frame, 1u);
    o.SetAnimFrame(-3);
    EXPECT_EQ(o.frame, 0u);
    o.SetAnimTarget(5, false);  // clamped to 0.99: frame 4
    EXPECT_EQ(o.endFrame, 4u);

    o.SetAnimMode(ANIM_BACKWARD);
    EXPECT_EQ(o.endFrame, 0u);
    EXPECT_FALSE(o.stopped);
    // Backward play begins at the last frame, so the range is now 4 down to 2.
    o.SetAnimTarget(0.5f, true);
    EXPECT_EQ(o.frame, 4u);
    EXPECT_EQ(o.endFrame, 2u);
    o.SetAnimMode(ANIM_STATIC);
    EXPECT_TRUE(o.stopped);
    // A static object can still be posed by hand; the draw after it shows that frame and does not
    // step.
    o.SetAnimFrame(0.5f);
    EXPECT_EQ(o.frame, 2u);
    EXPECT_EQ(o.Draw(), ANIM_WAITING);
}

namespace {

// Collects the characters in the order they are printed, so a test can compare whole strings
// without any drawing.
class CountingPainter : public GlyphPainter {
public:
    void Glyph(font*, unsigned char c, const vertex&, float) override { printed += static_cast<char>(c); }
    std::string printed;
};

}  // namespace

// A text drawn with an object is printed whether or not the object has an
// animation to show; the object's animation still steps.
TEST_F(Object3DTest, DrawingTextsAndLines) {
    CountingPainter painter;
    TXT.SetPainter(&painter);
    font f;
    for (unsigned char c : {'A', 'B'}) {
        f.glyphs[c] = new mesh();
        f.glyphs[c]->Init(1, MESH_QUADS, nullptr);
        f.widths[c] = 0.5f;
    }
    text t;
    t.AddLine("AB");
    t.AddLine("BA");
    text_format two;
    // Lines count from 0, so this format skips "AB" and prints from "BA" on.
    two.firstLine = 1;

    object3D animated("ANIMS", "boxed", "TEX");
    ASSERT_TRUE(animated.SetAnimation("five", ANIM_LOOP, 0));
    object3D bare;

    // The rows depend on their order: they share one animated object, which starts in the first
    // and steps in the second. A null text returns ANIM_NOTHING even though that object has an
    // animation.
    struct Case {
        object3D* o;
        text* t;
        text_format* format;
        const char* printed;
        int status;
    } cases[] = {{&animated, &t, nullptr, "ABBA", ANIM_STARTED}, {&animated, &t, &two, "BA", ANIM_STEPPED},
                 {&animated, nullptr, nullptr, "", ANIM_NOTHING}, {&bare, &t, nullptr, "ABBA", ANIM_WAITING}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        painter.printed.clear();
        EXPECT_EQ(c.o->Draw(c.t, &f, c.format), c.status);
        EXPECT_EQ(painter.printed, c.printed);
        NextFrame();
    }

    char line[] = "BAB";
    painter.printed.clear();
    EXPECT_EQ(animated.Draw(line, &f, 2), ANIM_STEPPED);
    EXPECT_EQ(painter.printed, "BAB");
    // The cast picks the overload for a plain line; a bare nullptr would fit the text pointer as
    // well.
    EXPECT_EQ(animated.Draw(static_cast<char*>(nullptr), &f, 2), ANIM_NOTHING);
    // The painter is a local, so TXT must let go of it before the test returns.
    TXT.SetPainter(nullptr);
}
