// Trophy definitions and the character texture and skin labels.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "game/Game.h"
#include "game/data/Trophy.h"

namespace {

// Builds a group of n trophies whose text keys are meant to be missing from the text table. With
// withValues set, only odd entries get a value attribute: entry 3 carries "300" while entry 2 has
// none, so one list covers both the given and the absent value.
std::string TrophyList(int n, bool withValues) {
    std::string xml = "<trophy_group>";
    for (int i = 0; i < n; ++i) {
        xml += "<trophy message=\"NO_SUCH_KEY_" + std::to_string(i) + "\" name=\"NO_NAME\" tex_id=\"TEX_T" +
               std::to_string(i) + "\" model_id=\"TROPHY_MODEL\"";
        if (withValues && i % 2) xml += " value=\"" + std::to_string(i * 100) + "\"";
        xml += "/>";
    }
    return xml + "</trophy_group>";
}

}  // namespace

TEST(Trophies, ListGivesKeysInDocumentOrder) {
    TiXmlDocument doc;
    doc.Parse(TrophyList(36, true).c_str());
    tGroupTrophie group;
    ASSERT_TRUE(group.Load(&doc, "TROPHY"));
    ASSERT_EQ(group.trophies.count, 36u);
    for (int i = 0; i < 36; ++i) {
        tTrophies* t = group.GetTrophy(i);
        // A fatal check, because the lines below dereference t.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->index, i);
        // Even entries have no value attribute and must read as 0.
        EXPECT_EQ(t->value, i % 2 ? i * 100 : 0);
        EXPECT_EQ(t->message, nullptr);  // keys the text table lacks
        EXPECT_EQ(std::string(t->texture), "TEX_T" + std::to_string(i));
    }
    EXPECT_EQ(group.GetTrophy(36), nullptr);
    EXPECT_EQ(group.GetTrophy(-1), nullptr);

    TiXmlDocument smaller;
    smaller.Parse(TrophyList(3, false).c_str());
    // Loading into the same group replaces its list: the count is 3, not 39, and index 3, valid a
    // moment ago, now gives null.
    ASSERT_TRUE(group.Load(&smaller, "TROPHY"));
    EXPECT_EQ(group.trophies.count, 3u);
    EXPECT_EQ(group.GetTrophy(3), nullptr);

    TiXmlDocument wrong;
    wrong.Parse("<PUZZLE/>");
    EXPECT_FALSE(group.Load(&wrong, "TROPHY"));
    EXPECT_EQ(group.trophies.count, 3u) << "a failed load keeps the list";
    EXPECT_FALSE(group.Load("NO_SUCH_LABEL"));
}

TEST(CharacterLabels, SkinAndTextureNames) {
    // Sex 0 gives "m" labels and 1 gives "f". Numbers count from 0 but labels from 1, so head 7 is
    // TEX_MALE_HEAD_8. Body skins ignore the number: torso 9 and torso 40 share hi_m_body_torso,
    // though 40 has no texture label. A null skin or tex means that no label is expected.
    struct Case {
        unsigned sex, part;
        int number;
        const char* skin;
        const char* tex;
    } cases[] = {
        {1, 0, 2, "hi_f_hair3", "TEX_FEMALE_HAIR_3"},
        {0, 1, 7, "hi_m_body_head", "TEX_MALE_HEAD_8"},
        {0, 3, 9, "hi_m_body_torso", "TEX_MALE_TORSO_10"},
        {1, 4, 0, "hi_f_facehair1", nullptr},
        {0, 5, 0, "hi_m_glasses1", "TEX_MALE_GLASSES_1"},
        {0, 0, -1, nullptr, nullptr},
        {0, 2, -1, "hi_m_body_hands", nullptr},
        {0, 3, 40, "hi_m_body_torso", nullptr},
        {2, 0, 0, nullptr, nullptr},
        {0, 6, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sex) + "/" + std::to_string(c.part) + "/" + std::to_string(c.number));
        const char* skin = cTexCaractersLoader::CreateSkinLabel(c.sex, c.part, c.number);
        const char* tex = cTexCaractersLoader::CreateTexLabel(c.sex, c.part, c.number);
        // The skin label is read after the texture label was made, so the second call must leave
        // the first result intact.
        if (c.skin) EXPECT_STREQ(skin, c.skin); else EXPECT_EQ(skin, nullptr);
        if (c.tex) EXPECT_STREQ(tex, c.tex); else EXPECT_EQ(tex, nullptr);
    }
    cTexCaractersLoader loader;
    // Nothing has been loaded into this loader, so even a sex and part that have labels yield no
    // texture.
    EXPECT_EQ(loader.GetTexture(0, 3, 10), nullptr);
    EXPECT_EQ(loader.GetTexture(2, 0, 0), nullptr);
}

#include "engine/Text.h"

// Keys are looked up by name as they stand: a key holding "%" is a name,
// never a format.
TEST(Trophies, TextKeysResolveThroughTheTextTable) {
    TiXmlDocument texts;
    texts.Parse("<text name=\"TROPHY_WIN\" value=\"Won a game\"/><text name=\"TROPHY_%s%n\" value=\"odd\"/>");
    ASSERT_TRUE(TXT.LoadDocument(texts));
    TiXmlDocument doc;
    doc.Parse(
        "<trophy_group><trophy message=\"TROPHY_WIN\" name=\"TROPHY_%s%n\" value=\"1\"/>"
        "<trophy message=\"MISSING\"/></trophy_group>");
    tGroupTrophie group;
    ASSERT_TRUE(group.Load(&doc, "TROPHY"));
    // Fatal, since the next line reads through the pointer.
    ASSERT_NE(group.GetTrophy(0)->message, nullptr);
    EXPECT_STREQ(group.GetTrophy(0)->message->lines[0], "Won a game");
    ASSERT_NE(group.GetTrophy(0)->name, nullptr);
    EXPECT_STREQ(group.GetTrophy(0)->name->lines[0], "odd");
    EXPECT_EQ(group.GetTrophy(1)->message, nullptr);
    // This trophy has no name or tex_id attribute at all; an absent attribute ends as null just
    // like the unknown key above.
    EXPECT_EQ(group.GetTrophy(1)->name, nullptr);
    EXPECT_EQ(group.GetTrophy(1)->texture, nullptr);
    // TXT outlives this test, so its texts are dropped here, after the last check that reads them.
    TXT.Release();
}
