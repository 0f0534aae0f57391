// Deferred textures: loaded from the file's header, decoded and uploaded when
// first drawn, with the same sizes and pixels as a texture loaded at once, and
// damaged files failing where they did (a bad header in Load, bad pixels at
// the first draw).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagen/jpeg_writer.h"
#include "datagen/png_writer.h"
#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/Res.h"
#include "engine/draw/gl/gl.h"
#include "engine/res_fixtures.h"

using datagen::Bytes;

namespace {

// Keeps a copy of every upload's pixels.
class UploadRecorder : public draw::NullBackend {
public:
    // The pixels are copied because the caller's buffer need not outlive the call: the tests
    // expect the texture's own pixels to be null once it is uploaded.
    struct Upload {
        uint32_t name;
        int width, height;
        int32_t format;
        std::vector<uint8_t> pixels;
    };
    // Passes the call to the null backend first, so its counts stay usable next to the recorded
    // uploads.
    void UploadTexture(uint32_t name, int width, int height, int32_t format, const void* pixels) override {
        draw::NullBackend::UploadTexture(name, width, height, format, pixels);
        // Takes rows as tightly packed and any format but GL_RGBA as 3 bytes a pixel. A 100x60 RGB
        // image padded to 128x64 is recorded as 24576 bytes, so the buffer handed in must hold at
        // least that many.
        const size_t bytes = static_cast<size_t>(width) * height * (format == GL_RGBA ? 4 : 3);
        const uint8_t* p = static_cast<const uint8_t*>(pixels);
        uploads.push_back({name, width, height, format, std::vector<uint8_t>(p, p + bytes)});
    }
    std::vector<Upload> uploads;
};

// Interleaved samples, row after row, that wrap at 256: x = 99, y = 59, c = 2 gives 297 + 295 +
// 140 = 732, stored as 220. The step of 70 between channels makes swapped channels show up in a
// comparison.
std::vector<uint8_t> Gradient(uint32_t w, uint32_t h, uint32_t channels) {
    std::vector<uint8_t> p;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t c = 0; c < channels; ++c) p.push_back(static_cast<uint8_t>(x * 3 + y * 5 + c * 70));
    return p;
}

// Deferral on for one test; RES is the game's global.
struct Deferred {
    // The destructor turns deferral off even when an ASSERT leaves the test early; otherwise the
    // tests that follow would load deferred textures too. It sets false rather than the earlier
    // value, so these guards do not nest.
    Deferred() { RES.DeferTextures(true); }
    ~Deferred() { RES.DeferTextures(false); }
};

std::string Message(const char* label) { return std::string("<") + label + "> texture not loaded."; }

}  // namespace

// Each label is loaded twice, first at once and then deferred, each time into its own recorder.
// The two uploads must agree in size, format and every byte.
TEST(ResDeferred, TheFirstDrawUploadsWhatLoadingAtOnceWould) {
    struct Case {
        const char* label;
        const char* file;
        Bytes bytes;
    } cases[] = {
        {"RGB_100x60", "textures/rgb.png", datagen::EncodePNG8(100, 60, 3, Gradient(100, 60, 3))},
        {"RGBA_33x17", "textures/rgba.png", datagen::EncodePNG8(33, 17, 4, Gradient(33, 17, 4))},
        {"GRAY_9x9", "textures/gray.png", datagen::EncodePNG8(9, 9, 1, Gradient(9, 9, 1))},
        {"JPEG_40x24", "textures/photo.jpg", datagen::EncodeJPEG(40, 24, 3, Gradient(40, 24, 3))},
        {"JPEG_GRAY_8x8", "textures/grayphoto.jpg", datagen::EncodeJPEG(8, 8, 1, Gradient(8, 8, 1))},
    };
    fixtures::ResData data;
    for (const Case& c : cases) data.Add(c.label, c.file, c.bytes);
    ASSERT_TRUE(data.Mount());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UploadRecorder at_once;
        tex2D* eager = nullptr;
        {
            // The inner scope limits this recorder to the load at once, so nothing from the
            // deferred half can land in it.
            draw::ScopedBackend use(&at_once);
            eager = static_cast<tex2D*>(RES.Load(c.label, RES_TEXTURE));
            ASSERT_NE(eager, nullptr);
        }
        // The fields are copied out because the texture is gone after the Free below.
        const int32_t width = eager->width, height = eager->height, format = eager->pixelFormat;
        const int32_t bytesPerPixel = eager->bytesPerPixel;
        const float u = eager->u, v = eager->v;
        // Must come before the second Load. Resources are shared by name, so a texture still held
        // here would be returned again, already uploaded, instead of a deferred one.
        RES.Free(eager);
        ASSERT_EQ(at_once.uploads.size(), 1u);

        Deferred deferred;
        UploadRecorder later;
        draw::ScopedBackend use(&later);
        tex2D* t = static_cast<tex2D*>(RES.Load(c.label, RES_TEXTURE));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->deferred);
        EXPECT_EQ(later.uploads.size(), 0u) << "nothing is decoded before the first draw";
        EXPECT_EQ(t->pixels, nullptr);
        // These values are known from the header alone. The 100x60 image already reports 128x64
        // with u = 100/128 = 0.78125 and v = 60/64 = 0.9375, so layout code can use a texture
        // before it is decoded.
        EXPECT_EQ(t->width, width);
        EXPECT_EQ(t->height, height);
        EXPECT_EQ(t->u, u);
        EXPECT_EQ(t->v, v);
        EXPECT_EQ(t->pixelFormat, format);
        EXPECT_EQ(t->bytesPerPixel, bytesPerPixel);

        // The first call for a deferred texture decodes, uploads and clears the flag, then returns
        // the object's name; drawing code gets the name through it.
        const uint32_t object = RES.TextureObject(t);
        EXPECT_NE(object, 0u);
        EXPECT_FALSE(t->deferred);
        EXPECT_EQ(t->pixels, nullptr) << "the decoded pixels go with the upload";
        ASSERT_EQ(later.uploads.size(), 1u);
        EXPECT_EQ(later.uploads[0].name, object);
        EXPECT_EQ(later.uploads[0].width, at_once.uploads[0].width);
        EXPECT_EQ(later.uploads[0].height, at_once.uploads[0].height);
        EXPECT_EQ(later.uploads[0].format, at_once.uploads[0].format);
        EXPECT_TRUE(later.uploads[0].pixels == at_once.uploads[0].pixels) << "the same padded pixels";

        EXPECT_EQ(RES.TextureObject(t), object);
        EXPECT_EQ(later.uploads.size(), 1u) << "decoded once";
        RES.Free(t);
        // The object of the load at once was freed before this recorder was in use, so the single
        // deletion counted is the deferred one's.
        EXPECT_EQ(later.counts.deleted, 1u);
    }
    EXPECT_EQ(RES.TextureObject(nullptr), 0u);
}

// headerReads splits the cases: TRUNCATED_PNG and BAD_CRC pass Load and fail at the first draw,
// the others are refused by Load itself.
TEST(ResDeferred, ABadHeaderFailsInLoadAndBadPixelsAtTheFirstDraw) {
    const std::vector<fixtures::DamagedImage> cases = fixtures::DamagedImages();
    fixtures::ResData data;
    for (const fixtures::DamagedImage& c : cases) data.Add(c.label, std::string("textures/") + c.label, c.bytes);
    ASSERT_TRUE(data.Mount());

    Deferred deferred;
    UploadRecorder backend;
    draw::ScopedBackend use(&backend);
    for (const fixtures::DamagedImage& c : cases) {
        SCOPED_TRACE(c.label);
        // The message stays until something overwrites it, so without this the check for an empty
        // message would see the previous case's text.
        RES.error[0] = 0;
        tex2D* t = static_cast<tex2D*>(RES.Load(c.label, RES_TEXTURE));
        if (!c.headerReads) {
            EXPECT_EQ(t, nullptr);
            EXPECT_EQ(std::string(RES.error), Message(c.label));
            EXPECT_EQ(RES.Count(RES_TEXTURE), 0u);
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(RES.error[0], 0) << "no message before the pixels are read";
        // A failed decode returns 0 but leaves the node in the cache. The pointer stays valid and
        // still has to be freed by its holder.
        EXPECT_EQ(RES.TextureObject(t), 0u) << "draws untextured";
        EXPECT_EQ(std::string(RES.error), Message(c.label));
        EXPECT_EQ(t->pixels, nullptr);
        // Cleared again so that a second attempt to decode, which would write the message anew, is
        // noticed.
        RES.error[0] = 0;
        EXPECT_EQ(RES.TextureObject(t), 0u);
        EXPECT_EQ(RES.error[0], 0) << "tried and told once";
        RES.Free(t);
        EXPECT_EQ(RES.Count(RES_TEXTURE), 0u);
    }
    EXPECT_EQ(backend.uploads.size(), 0u);
    EXPECT_EQ(RES.Load("NO_SUCH_LABEL", RES_TEXTURE), nullptr);
    EXPECT_EQ(std::string(RES.error), Message("NO_SUCH_LABEL"));
}

// A texture loaded from its header and not drawn for a while gives its
// storage back and is decoded again, alike, when next drawn; one drawn every
// frame keeps its object, and one loaded at once is never given back.
TEST(ResDeferred, ATextureNotDrawnForAWhileGivesItsStorageBack) {
    fixtures::ResData data;
    data.Add("SHOWN", "textures/shown.png", datagen::EncodePNG8(20, 10, 3, Gradient(20, 10, 3)));
    data.Add("GONE", "textures/gone.png", datagen::EncodePNG8(30, 12, 4, Gradient(30, 12, 4)));
    data.Add("EAGER", "textures/eager.png", datagen::EncodePNG8(8, 8, 3, Gradient(8, 8, 3)));
    ASSERT_TRUE(data.Mount());
    UploadRecorder backend;
    draw::ScopedBackend use(&backend);
    // Loaded before deferral is switched on, so it is uploaded at once and takes upload 0; SHOWN
    // then takes 1 and GONE 2.
    tex2D* eager = static_cast<tex2D*>(RES.Load("EAGER", RES_TEXTURE));
    ASSERT_NE(eager, nullptr);
    Deferred deferred;
    tex2D* shown = static_cast<tex2D*>(RES.Load("SHOWN", RES_TEXTURE));
    tex2D* gone = static_cast<tex2D*>(RES.Load("GONE", RES_TEXTURE));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(gone, nullptr);
    const uint32_t shownObject = RES.TextureObject(shown);
    ASSERT_NE(RES.TextureObject(gone), 0u);
    ASSERT_EQ(backend.uploads.size(), 3u);
    const std::vector<uint8_t> goneFirst = backend.uploads[2].pixels;

    // The frames go by; only SHOWN is drawn.
    for (uint32_t f = 0; f < Resource::kIdleFrames + Resource::kSweepFrames; ++f) {
        // Asking for the object counts as drawing it, which keeps SHOWN from going idle. The
        // loop's length is the longest that GONE may keep its storage after its only draw.
        RES.TextureObject(shown);
        RES.FrameDrawn();
    }
    EXPECT_EQ(backend.counts.deleted, 1u) << "GONE alone gave its object back";
    // Only the storage goes: the node remains, marked deferred again with name 0, so pointers held
    // to it stay usable.
    EXPECT_TRUE(gone->deferred);
    EXPECT_EQ(gone->textureName, 0u);
    EXPECT_EQ(shown->textureName, shownObject);
    EXPECT_NE(eager->textureName, 0u);
    EXPECT_EQ(RES.GiveBackIdleTextures(Resource::kIdleFrames), 0u) << "nothing else is idle";

    // Drawn again: decoded and uploaded anew, the same pixels and sizes.
    EXPECT_NE(RES.TextureObject(gone), 0u);
    ASSERT_EQ(backend.uploads.size(), 4u);
    EXPECT_TRUE(backend.uploads[3].pixels == goneFirst);
    // 30x12 is padded to 32x16, as at the first upload.
    EXPECT_EQ(gone->width, 32);
    EXPECT_EQ(gone->height, 16);
    RES.Free(gone);
    RES.Free(shown);
    RES.Free(eager);
}
