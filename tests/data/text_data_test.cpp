// The built data folder's text table loads the way the game loads it: every
// font of the font list with every printable character, and every key of the
// text sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "datagen/font_writer.h"
#include "datagen/text_table.h"
#include "engine/Filesys.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/archive_fixtures.h"
#include "support/data_copy.h"

namespace {

// A copy of the built data folder: releasing the file table rewrites the
// archive, which must never touch the build's own.
class GeneratedTexts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::CopyBuiltData(dir_.Path())) << "no generated data in " ZANTRIO_BINARY_DIR;
        in_.reset(new fixtures::InFolder(dir_.Path()));
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(RES.Init());
        TXT.Reset();
        ASSERT_TRUE(TXT.Load()) << TXT.error;
    }
    void TearDown() override {
        TXT.Reset();
        RES.Release();
        FILESYS.Release();
        in_.reset();
    }

    fixtures::TempDir dir_;
    std::unique_ptr<fixtures::InFolder> in_;
};

TEST_F(GeneratedTexts, EveryFontOfTheListHasEveryPrintableCharacter) {
    const char* const required[] = {"small", "small_bold", "normal", "normal_bold", "large", "large_bold"};
    for (const char* name : required) EXPECT_NE(TXT.FindFont(name), nullptr) << name;
    ASSERT_GT(TXT.fonts.count, 0u);
    const std::string printable = datagen::PrintableAscii();
    for (uint32_t i = 0; i < TXT.fonts.count; ++i) {
        font* f = TXT.fonts[static_cast<int>(i)];
        SCOPED_TRACE(f->name ? f->name : "(nameless)");
        ASSERT_NE(f->texture, nullptr);
        for (unsigned char c : printable) EXPECT_NE(f->glyphs[c], nullptr) << c;
        // Readable on a 640x480 screen: at least 12 pixels a line.
        EXPECT_GE(f->size * 240.0f, 12.0f);
    }
}

TEST_F(GeneratedTexts, EveryKeyOfTheSourcesIsFound) {
    std::vector<datagen::TextSource> sources;
    std::string error;
    ASSERT_TRUE(datagen::ReadTextSources(ZANTRIO_SOURCE_DIR "/data/texts", sources, error)) << error;
    datagen::Bytes table;
    std::vector<std::string> keys;
    ASSERT_TRUE(datagen::BuildTextTable({}, sources, table, error, &keys)) << error;
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(TXT.texts.count, keys.size());
    for (const std::string& key : keys) EXPECT_NE(TXT.FindText("%s", key.c_str()), nullptr) << key;
}

}  // namespace
