// The resource cache and the texture decoders: padding, colour conversion,
// sharing by name, and damaged files failing cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datagen/jpeg_writer.h"
#include "datagen/png_writer.h"
#include "engine/Res.h"
#include "engine/draw/gl/gl.h"
#include "engine/res_fixtures.h"

using datagen::Bytes;
using datagen::PngImage;

namespace {

// An 8-bit RGB image whose pixel (x, y) is (x, y, x ^ y) (low bytes).
std::vector<uint8_t> Pattern(uint32_t w, uint32_t h) {
    // Three bytes a pixel with no gap between rows: pixel (5, 3) is (5, 3, 6). As x and y are both
    // stored, a pixel that ends up in the wrong place tells where it came from.
    std::vector<uint8_t> p;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            p.push_back(static_cast<uint8_t>(x));
            p.push_back(static_cast<uint8_t>(y));
            p.push_back(static_cast<uint8_t>(x ^ y));
        }
    return p;
}

// The stride is the padded width, not the picture's: in a 100x60 RGB texture, padded to 128x64,
// pixel (2, 1) starts at byte (1 * 128 + 2) * 3 = 390. It needs a texture that still has its
// pixels, so one from ReadPNG or ReadJPG, not from Load, which drops them after the upload.
const uint8_t* Pixel(const tex2D* t, uint32_t x, uint32_t y) {
    return t->pixels + (static_cast<size_t>(y) * t->width + x) * t->bytesPerPixel;
}

// Decodes the way Load does, but keeps the pixels (no upload).
tex2D* Decode(const char* label) {
    // Trying PNG first is harmless for a JPEG, as a refused read leaves no resource behind. The
    // caller owns one reference to the result; one that is not freed goes when the data folder is
    // unmounted.
    tex2D* t = RES.ReadPNG(label);
    return t ? t : RES.ReadJPG(label);
}

// Compared with the whole of RES.error, so the label and the punctuation both have to match.
std::string Message(const char* label) { return std::string("<") + label + "> texture not loaded."; }

}  // namespace

// Covers both sides padded (100x60), none (64x64 and 1x1), and only the width (65x2).
TEST(ResPadding, SizesAndFractions) {
    struct Case {
        uint32_t w, h, paddedW, paddedH;
    } cases[] = {{100, 60, 128, 64}, {64, 64, 64, 64}, {1, 1, 1, 1}, {3, 5, 4, 8}, {65, 2, 128, 2}};
    fixtures::ResData data;
    for (const Case& c : cases) {
        // The second loop builds the same label again to find the file, so the two expressions
        // must stay alike.
        std::string label = "T" + std::to_string(c.w) + "x" + std::to_string(c.h);
        data.Add(label, "textures/" + label + ".png", datagen::EncodePNG8(c.w, c.h, 3, Pattern(c.w, c.h)));
    }
    ASSERT_TRUE(data.Mount());
    for (const Case& c : cases) {
        std::string label = "T" + std::to_string(c.w) + "x" + std::to_string(c.h);
        SCOPED_TRACE(label);
        // Read directly rather than through Load, which would leave no pixels to compare.
        tex2D* t = RES.ReadPNG(label.c_str());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, static_cast<int>(c.paddedW));
        EXPECT_EQ(t->height, static_cast<int>(c.paddedH));
        // u and v are the share of the padded texture that the picture covers: 3x5 in 4x8 gives
        // 0.75 and 0.625. Drawing up to 1 instead would show the padding.
        EXPECT_FLOAT_EQ(t->u, static_cast<float>(c.w) / c.paddedW);
        EXPECT_FLOAT_EQ(t->v, static_cast<float>(c.h) / c.paddedH);
        EXPECT_EQ(t->pixelFormat, GL_RGB);
        EXPECT_EQ(t->bytesPerPixel, 3);
        // Inside the image the pixels are the picture; to the right each row
        // repeats its last pixel, below every row repeats the last row.
        for (uint32_t y = 0; y < c.paddedH; ++y)
            for (uint32_t x = 0; x < c.paddedW; ++x) {
                // Clamps to the nearest picture pixel. For 3x5 in 4x8 the corner (3, 7) repeats
                // (2, 4), so its bytes are 2, 4 and 6.
                uint32_t sx = x < c.w ? x : c.w - 1, sy = y < c.h ? y : c.h - 1;
                const uint8_t* p = Pixel(t, x, y);
                ASSERT_EQ(p[0], static_cast<uint8_t>(sx)) << x << "," << y;
                ASSERT_EQ(p[1], static_cast<uint8_t>(sy)) << x << "," << y;
                ASSERT_EQ(p[2], static_cast<uint8_t>(sx ^ sy)) << x << "," << y;
            }
        RES.Free(t);
    }
    // Each texture was freed inside the loop, so a count above 0 means that a direct read left a
    // node or a reference behind.
    EXPECT_EQ(RES.Count(RES_TEXTURE), 0u);
}

// A value that is already a power of two comes back unchanged, in spite of the name, and 0 gives
// 1, so the result is never a zero size. 4097 is the first value past 4096 and doubles to 8192.
TEST(ResPadding, PowerOfTwoAbove) {
    const uint32_t cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {100, 128}, {4096, 4096}, {4097, 8192}};
    for (const auto& c : cases) EXPECT_EQ(PowerOfTwoAbove(c[0]), c[1]) << c[0];
}

// Every PNG flavour comes out as 8-bit RGB or RGBA.
TEST(ResDecode, PngColourTypesAndDepths) {
    // For an RGB result only three bytes of each expected pixel are given and compared; the fourth
    // is left at zero and plays no part.
    struct Case {
        const char* label;
        PngImage image;
        int format;
        uint8_t first[4];  // pixel (0, 0)
        uint8_t second[4]; // pixel (1, 0)
    };
    // Builds a 2x1 image. Samples are listed pixel by pixel, one per channel, in 16 bits so that
    // the same list serves each bit depth. Both sides are powers of two, so no padding gets in the
    // way.
    auto image = [](int type, int depth, std::vector<uint16_t> samples) {
        PngImage i;
        i.width = 2;
        i.height = 1;
        i.colourType = type;
        i.bitDepth = depth;
        i.samples = samples;
        return i;
    };
    std::vector<Case> cases;
    cases.push_back({"RGB8", image(datagen::PNG_RGB, 8, {10, 20, 30, 40, 50, 60}), GL_RGB, {10, 20, 30}, {40, 50, 60}});
    cases.push_back({"RGBA8", image(datagen::PNG_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8}), GL_RGBA, {1, 2, 3, 4}, {5, 6, 7, 8}});
    // 16-bit samples keep their high byte and are not rounded: 0x1234 becomes 0x12, and 0x7FFF
    // becomes 0x7F rather than 0x80.
    cases.push_back({"RGB16", image(datagen::PNG_RGB, 16, {0x1234, 0xABCD, 0xFF00, 0x0001, 0x8080, 0x7FFF}), GL_RGB,
                     {0x12, 0xAB, 0xFF}, {0x00, 0x80, 0x7F}});
    cases.push_back({"RGBA16", image(datagen::PNG_RGBA, 16, {0x1100, 0x2200, 0x3300, 0xFFFF, 0, 0, 0, 0x8000}), GL_RGBA,
                     {0x11, 0x22, 0x33, 0xFF}, {0, 0, 0, 0x80}});
    cases.push_back({"GRAY8", image(datagen::PNG_GRAY, 8, {7, 200}), GL_RGB, {7, 7, 7}, {200, 200, 200}});
    // Shallow gray is stretched to the full range, not just copied: 4-bit values are multiplied by
    // 17, so 1 gives 17 and 15 gives 255. A single bit gives 0 or 255.
    cases.push_back({"GRAY4", image(datagen::PNG_GRAY, 4, {1, 15}), GL_RGB, {17, 17, 17}, {255, 255, 255}});
    cases.push_back({"GRAY1", image(datagen::PNG_GRAY, 1, {0, 1}), GL_RGB, {0, 0, 0}, {255, 255, 255}});
    cases.push_back({"GRAYA8", image(datagen::PNG_GRAY_ALPHA, 8, {9, 99, 250, 0}), GL_RGBA, {9, 9, 9, 99},
                     {250, 250, 250, 0}});
    cases.push_back({"GRAY16", image(datagen::PNG_GRAY, 16, {0x4000, 0xFFFF}), GL_RGB, {0x40, 0x40, 0x40},
                     {0xFF, 0xFF, 0xFF}});
    // The samples are indices into RGB triples. Index 1 picks (0, 128, 255) and index 0 picks
    // (255, 0, 0), so the pixels come out in the reverse of the palette's order.
    PngImage palette = image(datagen::PNG_PALETTE, 8, {1, 0});
    palette.palette = {255, 0, 0, 0, 128, 255};
    cases.push_back({"PAL8", palette, GL_RGB, {0, 128, 255}, {255, 0, 0}});
    PngImage paletteAlpha = image(datagen::PNG_PALETTE, 2, {0, 1});
    paletteAlpha.palette = {1, 2, 3, 4, 5, 6};
    // One alpha value per palette index. Their presence alone turns the result into RGBA: index 0
    // becomes fully transparent and index 1 gets alpha 200.
    paletteAlpha.transparency = {0, 200};
    cases.push_back({"PAL2_TRNS", paletteAlpha, GL_RGBA, {1, 2, 3, 0}, {4, 5, 6, 200}});
    PngImage grayKey = image(datagen::PNG_GRAY, 8, {50, 60});
    grayKey.hasTransparentColour = true;
    // A transparent colour is matched by value: the sample 60 gets alpha 0, while 50 gets 255.
    // This too makes a gray image RGBA.
    grayKey.transparentColour[0] = 60;
    cases.push_back({"GRAY_TRNS", grayKey, GL_RGBA, {50, 50, 50, 255}, {60, 60, 60, 0}});
    PngImage laced = image(datagen::PNG_RGB, 8, {1, 2, 3, 4, 5, 6});
    // Interlacing changes only the order in which the file stores the pixels, so the expected
    // result is that of a plain RGB image.
    laced.interlaced = true;
    cases.push_back({"INTERLACED", laced, GL_RGB, {1, 2, 3}, {4, 5, 6}});

    fixtures::ResData data;
    for (const Case& c : cases) {
        Bytes png = datagen::EncodePNG(c.image);
        // An empty result means that the writer could not encode the case. Stopping here keeps
        // that apart from a failure of the reader.
        ASSERT_FALSE(png.empty()) << c.label;
        data.Add(c.label, std::string("textures/") + c.label + ".png", png);
    }
    ASSERT_TRUE(data.Mount());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tex2D* t = RES.ReadPNG(c.label);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pixelFormat, c.format);
        const int n = c.format == GL_RGBA ? 4 : 3;
        EXPECT_EQ(t->bytesPerPixel, n);
        EXPECT_EQ(0, memcmp(Pixel(t, 0, 0), c.first, n));
        EXPECT_EQ(0, memcmp(Pixel(t, 1, 0), c.second, n));
        RES.Free(t);
    }
}

TEST(ResDecode, JpegColourAndGray) {
    // Neither side is a power of two, so the 20x12 picture is padded to 32x16 and the padding of
    // JPEGs is covered as well.
    const uint32_t w = 20, h = 12;
    std::vector<uint8_t> rgb, gray;
    for (uint32_t i = 0; i < w * h; ++i) {
        rgb.insert(rgb.end(), {200, 40, 90});
        gray.push_back(128);
    }
    fixtures::ResData data;
    data.Add("COLOUR", "textures/colour.jpg", datagen::EncodeJPEG(w, h, 3, rgb));
    data.Add("GRAY", "textures/gray.jpg", datagen::EncodeJPEG(w, h, 1, gray));
    ASSERT_TRUE(data.Mount());

    struct Case {
        const char* label;
        uint8_t expected[3];
    } cases[] = {{"COLOUR", {200, 40, 90}}, {"GRAY", {128, 128, 128}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A JPEG is not a PNG: the PNG reader refuses it without a trace.
        EXPECT_EQ(RES.ReadPNG(c.label), nullptr);
        // The refused read must take its node out of the cache again. Otherwise the JPEG reader
        // would start with a stale resource of the same name.
        EXPECT_EQ(RES.Count(RES_TEXTURE), 0u);
        tex2D* t = Decode(c.label);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pixelFormat, GL_RGB);
        EXPECT_EQ(t->bytesPerPixel, 3);
        EXPECT_EQ(t->width, 32);
        EXPECT_EQ(t->height, 16);
        EXPECT_FLOAT_EQ(t->u, 20.0f / 32);
        EXPECT_FLOAT_EQ(t->v, 12.0f / 16);
        // Checks the first pixel, the last one of the picture (19, 11) and the last one of the
        // padding (31, 15). JPEG is lossy, so values may be off by up to 4 even for a flat colour.
        // The gray image has its one channel repeated in all three.
        for (uint32_t y : {0u, 11u, 15u})
            for (uint32_t x : {0u, 19u, 31u})
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(Pixel(t, x, y)[k], c.expected[k], 4) << x << "," << y;
        RES.Free(t);
    }
}

// Damaged or foreign files: null, the message, no resource left behind, and
// the good texture next to them unharmed.
TEST(ResDecode, BadFilesFailCleanly) {
    Bytes good = datagen::EncodePNG8(8, 8, 3, Pattern(8, 8));
    const std::vector<fixtures::DamagedImage> damaged = fixtures::DamagedImages();
    fixtures::ResData data;
    data.Add("GOOD", "textures/good.png", good);
    for (const fixtures::DamagedImage& c : damaged) data.Add(c.label, std::string("textures/") + c.label, c.bytes);
    data.Add("EMPTY", "textures/empty", Bytes());
    // Added like the others so that the file table lists it, then removed after mounting: the
    // label is known but its file is not there. NO_SUCH_LABEL below covers the other case, a label
    // missing from the table.
    data.Add("MISSING_FILE", "textures/not-there.png", Bytes(), true);
    ASSERT_TRUE(data.Mount());
    ASSERT_EQ(remove((data.Dir() / "textures/not-there.png").c_str()), 0);

    std::vector<const char*> cases = {"EMPTY", "MISSING_FILE"};
    for (const fixtures::DamagedImage& c : damaged) cases.push_back(c.label);
    // Held through the whole loop, so the count has to stay at 1: 2 would mean that a failed load
    // left its node, 0 that it took the good texture with it.
    resnode* keep = RES.Load("GOOD", RES_TEXTURE);
    ASSERT_NE(keep, nullptr);
    for (const char* label : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(RES.Load(label, RES_TEXTURE), nullptr);
        EXPECT_EQ(std::string(RES.error), Message(label));
        EXPECT_EQ(RES.Count(RES_TEXTURE), 1u);
    }
    EXPECT_EQ(RES.Load("NO_SUCH_LABEL", RES_TEXTURE), nullptr);
    EXPECT_EQ(std::string(RES.error), Message("NO_SUCH_LABEL"));
    EXPECT_EQ(RES.Load(nullptr, RES_TEXTURE), nullptr);

    // The good one still loads and is still shared.
    EXPECT_EQ(RES.Load("GOOD", RES_TEXTURE), keep);
    // One reference from the first Load and one from the Load just above. Neither is freed here;
    // unmounting the data folder releases the cache.
    EXPECT_EQ(keep->count, 2);
}

// libjpeg ends a JPEG whose data runs out with a fake end marker: the image
// keeps its size and the part that is missing comes out gray.
TEST(ResDecode, JpegCutInsideTheScanLoads) {
    std::vector<uint8_t> rgb(64 * 64 * 3);
    // Varied content, so that the compressed scan makes up much of the file and the cut below
    // falls inside it.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
    Bytes jpeg = datagen::EncodeJPEG(64, 64, 3, rgb);
    // Two thirds of the file keeps the headers whole, unlike JPEG_HEADER_ONLY, which stops after
    // 40 bytes and is refused.
    Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 2 / 3));
    fixtures::ResData data;
    data.Add("CUT", "textures/cut.jpg", cut);
    ASSERT_TRUE(data.Mount());
    tex2D* t = Decode("CUT");
    ASSERT_NE(t, nullptr);
    // The size comes from the header, so the missing data does not affect it; 64 is a power of two
    // and is not padded.
    EXPECT_EQ(t->width, 64);
    EXPECT_EQ(t->height, 64);
}

// Runs the same steps for a loose file and for one found only in the archive, since sharing must
// not depend on where the bytes came from. The sample vectors hold 4 * 4 * 4 = 64 and 4 * 4 * 3 =
// 48 bytes.
TEST(ResCache, LoadSharesByNameAndFreesWithTheLastReference) {
    fixtures::ResData data;
    data.Add("LOOSE", "textures/loose.png", datagen::EncodePNG8(4, 4, 4, std::vector<uint8_t>(64, 9)));
    data.Add("ARCHIVED", "textures/archived.jpg",
             datagen::EncodeJPEG(4, 4, 3, std::vector<uint8_t>(48, 9)), false);
    ASSERT_TRUE(data.Mount());

    for (const char* label : {"LOOSE", "ARCHIVED"}) {
        SCOPED_TRACE(label);
        tex2D* first = static_cast<tex2D*>(RES.Load(label, RES_TEXTURE));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->kind, RES_TEXTURE);
        EXPECT_STREQ(first->name, label);
        EXPECT_EQ(first->count, 1);
        EXPECT_EQ(first->pixels, nullptr) << "the decoded pixels go with the upload";
        EXPECT_EQ(RES.Load(label, RES_TEXTURE), first);
        EXPECT_EQ(first->count, 2);
        EXPECT_EQ(RES.Find(label, RES_TEXTURE), first);
        // With two references held this only lowers the count, so the texture can still be found.
        // The next Free drops the last one and removes the node, after which the pointer must not
        // be used.
        RES.Free(first);
        EXPECT_EQ(RES.Find(label, RES_TEXTURE), first);
        RES.Free(first);
        EXPECT_EQ(RES.Find(label, RES_TEXTURE), nullptr);
    }
    // Freeing null is allowed, so a caller can free the result of a failed Load without checking
    // it.
    RES.Free(nullptr);
}

TEST(ResCache, KindsAreSeparateAndUnknownKindsRefused) {
    fixtures::ResData data;
    // No files are needed, but mounting starts the resource manager, and New returns null without
    // that.
    ASSERT_TRUE(data.Mount());
    // New makes a bare node without reading a file. The same name may exist once per kind because
    // each kind has its own list.
    resnode* texture = RES.New("SAME", RES_TEXTURE);
    resnode* model = RES.New("SAME", RES_MODEL);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(texture, model);
    EXPECT_EQ(RES.Find("SAME", RES_TEXTURE), texture);
    EXPECT_EQ(RES.Find("SAME", RES_MODEL), model);

    // The kind is an index into the heads and tails arrays, so a value past the last kind has to
    // be refused before either is touched. 2 is the first such value.
    for (unsigned kind : {2u, 3u, 1000u}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(RES.Load("SAME", kind), nullptr);
        EXPECT_EQ(std::string(RES.error), "Invalid resource (SAME) type <" + std::to_string(kind) + ">.");
        EXPECT_EQ(RES.New("SAME", kind), nullptr);
        EXPECT_EQ(RES.Find("SAME", kind), nullptr);
    }
    // -1 reports that nothing was deleted; a successful Delete returns 0.
    EXPECT_EQ(RES.Delete(nullptr), -1);
}

// Deleting keeps both directions of the list and the tail right, so later
// resources are appended after the right node.
TEST(ResCache, DeleteKeepsTheListWhole) {
    fixtures::ResData data;
    ASSERT_TRUE(data.Mount());
    struct Case {
        unsigned kind;
        // With three nodes, 2 is the tail, 0 the first after the head and 1 the middle one, each
        // of which relinks different neighbours.
        int deleted;  // position of the node deleted first
    } cases[] = {{RES_TEXTURE, 2}, {RES_TEXTURE, 0}, {RES_TEXTURE, 1}, {RES_MODEL, 2}, {RES_MODEL, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " delete " << c.deleted);
        resnode* nodes[3];
        for (int i = 0; i < 3; ++i) nodes[i] = RES.New(("N" + std::to_string(i)).c_str(), c.kind);
        EXPECT_EQ(RES.Delete(nodes[c.deleted]), 0);
        // Shows whether the tail was moved back. After deleting N2 a tail still pointing at it
        // would hook the new node onto a freed one, and the walk from the head would miss it.
        resnode* added = RES.New("ADDED", c.kind);
        std::vector<std::string> forward, backward;
        // The head is a placeholder without a resource of its own, so the walk starts at the node
        // after it.
        for (resnode* n = RES.heads[c.kind]->next; n; n = n->next) forward.push_back(n->name);
        // Walks from the tail by the previous links and inserts at the front, so both lists read
        // in the same order: deleting position 1 must give N0, N2, ADDED in each.
        for (resnode* n = RES.tails[c.kind]; n != RES.heads[c.kind]; n = n->previous) backward.insert(backward.begin(), n->name);
        std::vector<std::string> expected;
        for (int i = 0; i < 3; ++i)
            if (i != c.deleted) expected.push_back("N" + std::to_string(i));
        expected.push_back("ADDED");
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(backward, expected);
        EXPECT_EQ(RES.tails[c.kind], added);
        while (RES.heads[c.kind]->next) RES.Delete(RES.heads[c.kind]->next);
        // An empty list has its tail back on the head, ready for the next case to append to.
        EXPECT_EQ(RES.tails[c.kind], RES.heads[c.kind]);
    }
}

TEST(ResCache, UseWithoutInitOrAfterReleaseFailsCleanly) {
    // Puts the manager in the released state whatever ran before, so the calls below have no lists
    // to work on and must return null.
    RES.Release();
    EXPECT_EQ(RES.New("X", RES_TEXTURE), nullptr);
    EXPECT_EQ(RES.Load("X", RES_TEXTURE), nullptr);
    EXPECT_EQ(RES.Find("X", RES_TEXTURE), nullptr);
    // A second Release in a row must be harmless; ResData relies on this too, as it releases again
    // on destruction.
    RES.Release();
    ASSERT_TRUE(RES.Init());
    ASSERT_TRUE(RES.Init());  // a second Init starts over
    EXPECT_NE(RES.New("X", RES_TEXTURE), nullptr);
    // Leaves the global manager released, so the node made here does not reach later tests.
    RES.Release();
}
