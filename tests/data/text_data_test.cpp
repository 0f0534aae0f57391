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
#include "engine/files/Filesys.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/archive_fixtures.h"
#include "support/data_copy.h"
#include "support/mounted_data.h"

namespace {

// A copy of the built data folder: releasing the file table rewrites the
// archive, which must never touch the build's own.
class GeneratedTexts : public test::MountedData {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MountedData::SetUp());
        TXT.Reset();
        ASSERT_TRUE(TXT.Load()) << TXT.error;
    }
    void TearDown() override {
        TXT.Reset();
        MountedData::TearDown();
    }
};

TEST_F(GeneratedTexts, EveryFontOfTheListHasEveryPrintableCharacter) {
    const char* const required[] = {"small", "small_bold", "normal", "normal_bold", "large", "large_bold"};
    for (const char* name : required) EXPECT_NE(TXT.FindFont(name), nullptr) << name;
    ASSERT_GT(TXT.fonts.count, 0u);
    const std::string printable = datagen::PrintableAscii();
    for (uint32_t i = 0; i < TXT.fonts.count; ++i) {
        font* f = TXT.fonts[static_cast<int>(i)];
        SCOPED_TRACE(f->name ? f->name : "(nameless)");
        ASSERT_NE(f->Texture(), nullptr);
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

namespace {

// The keys the round screen's messages, windows and statistics pages look up
// (some keep the spelling the game has always used), and every character of
// every text a glyph of every font.
TEST_F(GeneratedTexts, EveryMessageKeyOfTheRoundIsThereAndPrintable) {
    const char* const keys[] = {
        "MSG_PLAY_TOSSUP1000", "MSG_PLAY_TOSSUP2000", "MSG_PLAY_ROUND_1", "MSG_PLAY_JACKPOT", "MSG_PLAY_MYSTERY",
        "MSG_PLAY_BONUSROUND", "MSG_PLAY_TIEBREAK", "MSG_WHEEL_SPINS", "MSG_LOST_ROUND_BONUS", "MSG_VOWEL_PICK",
        "MSG_MYSTER_NO", "MSG_WON", "MSG_WIN_ROUND_SCORE", "MSG_WIN_ROUND_1_SCORE", "MSG_WIN_BONUS_SCORE_1",
        "MSG_WIN_BONUS_SCORE_2", "MSG_LANDED_ON", "MSG_FREESPIN", "MSG_JACKPOT", "MSG_MYSTERY", "MSG_BANKRUPT",
        "MSG_LOSE_A_TURN", "MSG_WRONG_LETTER", "MSG_CORECT_LETTER", "MSG_CORECT_LETTERS", "MSG_SOLVE_TIME_OUT",
        "MSG_SOLVE_WRONG", "MSGH_PICK_CONSONANT", "MSGH_YOUVE_LOST_TURN", "MSGH_ON_SOLVE", "MSGH_SPIN",
        "MSGH_TOSSUP_SOLVE", "MSGH_TOSSUP_PRESSKEY", "MSGH_VOWEL_OR_SOLVE", "MSGH_SPIN_VOWEL_OR_SOLVE",
        "MSGH_SPIN_OR_SOLVE", "MSGH_BONUS_PICK_VOWEL", "MSGH_BONUS_PICK_3CONSONTANTS", "MSGC_SHOULD_PICK_CONSONANT",
        "MSGC_HAVE_LOST_TURN", "MSGC_SOLVING", "MSGC_USE_FREE_SPIN", "MSGC_MYSTERY_NOT_REVEAL", "MSGC_MYSTERY_REVEAL",
        "MSGC_LOSE_JACKPOT", "MSGC_GROUP_VOWEL_SOLVE", "MSGC_GROUP_SPIN_VOWEL_OR_SOLVE", "MSGC_GROUP_SPIN_OR_SOLVE",
        "VOWELS_LEFT", "OF", "LOST_THE_GAME", "ADVANCE_TO_TIEBREAK", "ADVANCE_TO_BONUS", "WON_THE_GAME",
    };
    for (const char* key : keys) {
        text* t = TXT.FindText("%s", key);
        ASSERT_NE(t, nullptr) << key;
        EXPECT_GT(t->LineCount(), 0u) << key;
    }
    // The two-part messages put the letter between their two lines.
    for (const char* key : {"MSG_WRONG_LETTER", "MSG_CORECT_LETTERS"}) EXPECT_EQ(TXT.FindText("%s", key)->LineCount(), 2u);
    for (uint32_t i = 0; i < TXT.texts.count; ++i) {
        text* t = TXT.texts[static_cast<int>(i)];
        for (uint32_t l = 0; l < t->LineCount(); ++l) {
            const char* line = t->lines[static_cast<int>(l)];
            for (const char* p = line ? line : ""; *p; ++p)
                for (uint32_t f = 0; f < TXT.fonts.count; ++f)
                    EXPECT_NE(TXT.fonts[static_cast<int>(f)]->glyphs[static_cast<unsigned char>(*p)], nullptr)
                        << (t->name ? t->name : "") << ": '" << *p << "'";
        }
    }
}

}  // namespace
