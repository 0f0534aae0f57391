// Checks on the game's hand-written content as the generator turns it into
// data files: every puzzle label the game can ask for, board rows the game
// can lay out, categories the calendar can store, and game data, trophies
// and computer contestants the game's loaders can rely on.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "datagen/dataset.h"
#include "datagen/game_content.h"
#include "datagen/puzzle_layout.h"

namespace {

// Runs the generator's builders and checkers on the sources in the data folder. All but one of the
// puzzle tests share a single build made by Puzzles() on first use, and they stop unless it holds
// 2196 puzzles, so a failed build cannot pass as a loop over nothing. The content tests first put
// the real XML files through their checks, then feed in input with one slip at a time. A slip must
// be refused with the expected words in the error, so a refusal for some other reason does not
// count.
const std::string kSources = std::string(ZANTRIO_SOURCE_DIR) + "/data";

// Reads one file by its path below the sources folder. A failed read is reported with EXPECT
// because ASSERT cannot be used in a function that returns a value; the bytes are returned either
// way, and the caller's own check then runs on them.
datagen::Bytes Source(const std::string& relative) {
    datagen::DataSet set(kSources, "");
    bool ok = false;
    datagen::Bytes bytes = set.ReadSource(relative, &ok);
    EXPECT_TRUE(ok) << relative;
    return bytes;
}

// Builds the puzzles once per process and hands every caller the same list. A build error is
// reported only in the test that calls first; the others notice it through the size they assert.
const std::vector<datagen::PuzzleFile>& Puzzles() {
    static std::vector<datagen::PuzzleFile> puzzles;
    static bool built = false;
    if (!built) {
        std::string error;
        // Set before the build, so that a failed build is not tried again by each later test.
        built = true;
        EXPECT_TRUE(datagen::BuildPuzzles(kSources, puzzles, error)) << error;
    }
    return puzzles;
}

TEST(GameDataPuzzles, EveryLabelOfEveryRangeExistsOnce) {
    const auto& puzzles = Puzzles();
    // 1197 main-round and 399 bonus puzzles, plus 10 cities with 20 + 30 + 10 = 60 each: 1197 +
    // 399 + 600 = 2196.
    ASSERT_EQ(puzzles.size(), 2196u);
    std::set<std::string> labels, paths;
    for (const auto& p : puzzles) {
        // insert() gives false in second when the value is already in the set, so a duplicate
        // label or path is named right here.
        EXPECT_TRUE(labels.insert(p.label).second) << p.label;
        EXPECT_TRUE(paths.insert(p.path).second) << p.path;
    }
    char label[64];
    for (int i = 1; i <= 1197; ++i) {
        snprintf(label, sizeof(label), "MAIN_ROUND_PUZZLE_%i", i);
        EXPECT_TRUE(labels.count(label)) << label;
    }
    for (int i = 1; i <= 399; ++i) {
        snprintf(label, sizeof(label), "MAIN_BONUS_PUZZLE_%i", i);
        EXPECT_TRUE(labels.count(label)) << label;
    }
    const char* prefixes[10] = {"LAS_VEGAS", "DALLAS",  "NEW_ORLEANS", "NASHVILLE", "WASHINGTON_DC",
                                "NEW_YORK",  "BOSTON", "CHICAGO",     "SEATTLE",   "SAN_FRANCISCO"};
    struct Kind {
        const char* format;
        int count;
    } kinds[3] = {{"%s_TOSSUP_PUZZLE_%i", 20}, {"%s_ROUND_PUZZLE_%i", 30}, {"%s_BONUS_PUZZLE_%i", 10}};
    for (const char* prefix : prefixes)
        for (const Kind& k : kinds)
            for (int i = 1; i <= k.count; ++i) {
                // The format comes from the table and takes the city prefix first, then the
                // number, as in DALLAS_BONUS_PUZZLE_10.
                snprintf(label, sizeof(label), k.format, prefix, i);
                EXPECT_TRUE(labels.count(label)) << label;
            }
    // All 2196 expected labels were looked up above, so a set of exactly this size holds no label
    // outside the known ranges.
    EXPECT_EQ(labels.size(), 2196u);
}

TEST(GameDataPuzzles, FilesHoldFourCentredRowsOfFourteenAndAnAsciiCategory) {
    ASSERT_EQ(Puzzles().size(), 2196u);
    for (const auto& p : Puzzles()) {
        // The copy adds the terminating zero that Parse needs, which the byte vector does not
        // promise.
        std::string xml(p.bytes.begin(), p.bytes.end());
        TiXmlDocument document;
        document.Parse(xml.c_str());
        ASSERT_FALSE(document.Error()) << p.label << ": " << document.ErrorDesc();
        TiXmlElement* root = document.RootElement();
        ASSERT_TRUE(root && std::string(root->Value()) == "PUZZLE") << p.label;
        TiXmlElement* hint = root->FirstChildElement("HINT");
        ASSERT_TRUE(hint && hint->GetText()) << p.label;
        std::string category = hint->GetText();
        EXPECT_FALSE(category.empty());
        // The phrase-list reader has the same limit: it takes a category of 127 characters and
        // refuses one of 128.
        EXPECT_LE(category.size(), 127u) << p.label;
        for (unsigned char c : category) EXPECT_TRUE(c >= 32 && c < 127 && !(c >= 'a' && c <= 'z')) << p.label;
        EXPECT_NE(root->FirstChildElement("MESSAGE"), nullptr) << p.label;

        int rows = 0, letters = 0;
        std::string back;
        // The row count goes up in the loop's step, so the continue for an empty row below still
        // counts that row.
        for (TiXmlElement* e = root->FirstChildElement("LINE"); e; e = e->NextSiblingElement("LINE"), ++rows) {
            const char* value = e->Attribute("aValue");
            ASSERT_NE(value, nullptr) << p.label;
            std::string row = value;
            ASSERT_EQ(row.size(), 14u) << p.label << ": <" << row << ">";
            for (unsigned char c : row) {
                // Space is refused here although a category may hold it: on the board, gaps
                // between words are written as '%' too.
                EXPECT_TRUE(c > 32 && c < 127 && !(c >= 'a' && c <= 'z')) << p.label << ": <" << row << ">";
                if (c >= 'A' && c <= 'Z') ++letters;
            }
            size_t first = row.find_first_not_of('%');
            if (first == std::string::npos) continue;
            size_t last = row.find_last_not_of('%');
            // 13 - last is the gap on the right and first the gap on the left; the right may be
            // wider by one. For "%HELLO%WORLD%%" first is 1 and last is 11, giving 13 - 11 - 1 =
            // 1. A wider left gap wraps the unsigned result to a huge number, which fails as well.
            EXPECT_LE(13 - last - first, 1u) << p.label << ": <" << row << "> is not centred";
            std::string text = row.substr(first, last - first + 1);
            for (char& c : text)
                if (c == '%') c = ' ';
            // Rows are joined with one space, since the break between two rows stands for the
            // space between two words.
            back += (back.empty() ? "" : " ") + text;
        }
        EXPECT_EQ(rows, 4) << p.label;
        // The character checks above would accept a board of signs and digits alone, so letters
        // are counted separately.
        EXPECT_GT(letters, 0) << p.label;
        // Reading the rows in order gives the phrase back: no word was split.
        EXPECT_EQ(back, p.phrase) << p.label;
    }
}

TEST(GameDataPuzzles, NoPhraseRepeatsAnywhere) {
    // Within a range the generator refuses repeats; the lists are also
    // written so that no phrase is used in two ranges.
    ASSERT_EQ(Puzzles().size(), 2196u);
    // Maps each phrase to the label that used it last, so the failure can name both puzzles.
    std::map<std::string, std::string> seen;
    for (const auto& p : Puzzles()) {
        auto it = seen.find(p.phrase);
        EXPECT_TRUE(it == seen.end()) << p.label << " repeats " << (it == seen.end() ? "" : it->second) << ": "
                                      << p.phrase;
        seen[p.phrase] = p.label;
    }
}

// Every category of a list is played early, not only once the list's top
// is used up: each stretch of a range's labels mixes its categories.
TEST(GameDataPuzzles, CategoriesAreSpreadOverEveryRange) {
    ASSERT_EQ(Puzzles().size(), 2196u);
    std::map<std::string, std::vector<std::string>> hintsByRange;  // in label order
    for (const auto& p : Puzzles()) {
        // Cuts at the last underscore because city names and range names hold underscores
        // themselves: NEW_YORK_TOSSUP_PUZZLE_7 becomes NEW_YORK_TOSSUP_PUZZLE.
        std::string range = p.label.substr(0, p.label.rfind('_'));
        hintsByRange[range].push_back(p.hint);
    }
    for (const auto& r : hintsByRange) {
        SCOPED_TRACE(r.first);
        const std::vector<std::string>& hints = r.second;
        std::map<std::string, size_t> count;
        for (const std::string& h : hints) ++count[h];
        // A category with two or more puzzles is already met in the first
        // half of the range.
        std::set<std::string> firstHalf(hints.begin(), hints.begin() + (hints.size() + 1) / 2);
        // The half is rounded up, so a range of 399 looks at its first 200 puzzles and a range of
        // 20 at its first 10. A category with a single puzzle is exempt, as its one puzzle may
        // fall in either half.
        for (const auto& c : count)
            if (c.second >= 2) {
                EXPECT_TRUE(firstHalf.count(c.first)) << c.first;
            }
        // No category comes three times in a row.
        for (size_t i = 2; i < hints.size(); ++i)
            EXPECT_FALSE(hints[i] == hints[i - 1] && hints[i] == hints[i - 2]) << i << ": " << hints[i];
    }
}

// Main-round and bonus puzzles are phrases, not lone short words; such
// words only fill what the phrases leave, and the build says which.
TEST(GameDataPuzzles, ShortSingleWordsOnlyFillWhatPhrasesLeave) {
    // Builds again instead of using Puzzles(), because the shared build does not ask for the list
    // of fillers.
    std::vector<datagen::PuzzleFile> puzzles;
    std::vector<std::string> fillers;
    std::string error;
    ASSERT_TRUE(datagen::BuildPuzzles(kSources, puzzles, error, &fillers)) << error;
    std::set<std::string> filler(fillers.begin(), fillers.end());
    size_t shortMain = 0, shortBonus = 0;
    for (const auto& p : puzzles) {
        // rfind with position 0 can only match at the start, which makes it a prefix test.
        bool main = p.label.rfind("MAIN_ROUND_", 0) == 0, bonus = p.label.rfind("MAIN_BONUS_", 0) == 0;
        // City puzzles are left out: the rule on short words covers only the two main ranges.
        if (!(main || bonus) || datagen::IsSubstantial(p.phrase)) continue;
        EXPECT_TRUE(filler.count(p.phrase)) << p.label << ": " << p.phrase;
        (main ? shortMain : shortBonus)++;
    }
    // Each short phrase counted was found among the fillers, so with no phrase repeated, equal
    // totals mean that the list names no word that was not used as a filler.
    EXPECT_EQ(shortMain + shortBonus, fillers.size());
    EXPECT_LE(shortMain, 10u);
    EXPECT_LE(shortBonus, 100u);
}

TEST(GameDataContent, ContestantsGameDataAndTrophiesPassTheirChecks) {
    std::string error;
    std::vector<datagen::ContestantSource> contestants;
    // The contestants are read first because their number is the limit against which the game
    // data's ai_id values are checked below.
    ASSERT_TRUE(datagen::ReadContestants(Source("game/contestants.xml"), contestants, error)) << error;
    EXPECT_GE(contestants.size(), 12u);
    // The road trip draws its opponents from the first ten: every level is there.
    std::set<int> levels;
    for (int i = 0; i < 10; ++i) levels.insert(contestants[i].level);
    // The levels go into a set, so three entries mean three different levels among those ten,
    // however often each occurs.
    EXPECT_EQ(levels.size(), 3u);

    EXPECT_TRUE(datagen::CheckGameData(Source("game/game.xml"), (int)contestants.size(), error)) << error;

    std::vector<std::string> keys;
    ASSERT_TRUE(datagen::CheckTrophies(Source("trophies/trophies.xml"), keys, error)) << error;
    // 72 keys are two for each of 36 trophies, the number the slip test below shows to be
    // accepted.
    ASSERT_EQ(keys.size(), 72u);

    std::vector<datagen::TextEntry> texts;
    ASSERT_TRUE(datagen::ReadTextEntries(Source("texts/game_content.xml"), texts, error)) << error;
    std::map<std::string, int> lines;
    // emplace keeps the first entry and reports false for a name that is already there, so a text
    // defined twice fails here.
    for (const auto& t : texts) EXPECT_TRUE(lines.emplace(t.name, t.lines).second) << t.name << " twice";
    // operator[] creates a missing entry with 0 lines, so a missing CITY_NAME fails as 0 against
    // 10.
    EXPECT_EQ(lines["CITY_NAME"], 10);
    for (const std::string& key : keys) {
        // Checked with count before operator[] is used, since that would create the entry and hide
        // that the text is missing.
        ASSERT_TRUE(lines.count(key)) << "text <" << key << "> missing";
        EXPECT_EQ(lines[key], 1) << key;
    }
    // CheckTrophies accepts 36 identical trophies, as the slip test below shows, so that no key is
    // shared has to be checked here.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 72u);
}

// The game data file with one line replaced.
datagen::Bytes Edited(const std::string& from, const std::string& to) {
    datagen::Bytes bytes = Source("game/game.xml");
    std::string text(bytes.begin(), bytes.end());
    size_t at = text.find(from);
    // Guards the cases against a change in game.xml: if the text to replace is gone, the failure
    // says so. Otherwise the unedited file would be checked and the case would fail with a
    // misleading message. Only the first match is replaced, and an empty replacement deletes it.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return datagen::ToBytes(text);
}

TEST(GameDataContent, GameDataSlipsAreNamed) {
    // Each case changes the real game data in one place. An empty second text removes an element,
    // so the count of ten breaks; other cases keep the count and spoil only a value, such as a
    // score that another entry already has.
    struct Case {
        std::string from, to, message;
    } cases[] = {
        {"<city info_pos=\"0.30,0.10,0.05\"/>", "", "exactly 10 <city>"},
        {"<city info_pos=\"0.30,0.10,0.05\"/>", "<city info_pos=\"0.30,0.10\"/>", "three numbers"},
        {"<tour3 cities=\"0,9,8\"/>", "<tour3 cities=\"0,9,9\"/>", "distinct cities 0-9"},
        {"<tour3 cities=\"0,9,8\"/>", "<tour3 cities=\"0,9,10\"/>", "distinct cities 0-9"},
        {"<tour3 cities=\"0,9,8\"/>", "<tour3 cities=\"1,2,3\"/>", "listed twice"},
        {"<tour5 cities=\"9,8,0,1,2\"/>", "<tour5 cities=\"9,8,0,1\"/>", "needs 5 cities"},
        {"<tour7 cities=\"8,9,0,1,2,3,4\"/>", "", "exactly 10 <tour7>"},
        {"score=\"16250\"", "score=\"18500\"", "its own positive score"},
        {"ai_id=\"5\" score=\"18500\"", "ai_id=\"12\" score=\"18500\"", "\"ai_id\""},
        {"easy=\"30\"", "easy=\"x\"", "\"easy\""},
        {"<game>", "<game", "game data: ("},
    };
    for (const Case& c : cases) {
        std::string error;
        // The 12 is the number of contestants. It makes the case with ai_id 12 one that must be
        // refused, whatever the real file of contestants holds.
        EXPECT_FALSE(datagen::CheckGameData(Edited(c.from, c.to), 12, error)) << c.to;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.to << ": " << error;
    }
}

TEST(GameDataContent, ContestantAndTrophySlipsAreNamed) {
    // Wraps the given rows behind 11 valid contestants with levels 0, 1 and 2 in turn. One good
    // row therefore makes the required 12, and an empty string leaves the list one short.
    auto contestants = [](const std::string& rows) {
        std::string text = "<contestants>";
        const char* names[12] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
        for (int i = 0; i < 11; ++i)
            text += std::string("<contestant name=\"") + names[i] + "\" sex=\"0\" level=\"" + std::to_string(i % 3) +
                    "\" skins=\"0,0,0,0,-1,-1\" textures=\"0,0,0,0,-1,-1\" params=\"1,2,3,4,5,6,7\"/>";
        return datagen::ToBytes(text + rows + "</contestants>");
    };
    // Its first two params are 0 and 100, the two ends of the accepted range, so the cases below
    // need only step one beyond them.
    const std::string good = "<contestant name=\"L\" sex=\"1\" level=\"2\" skins=\"0,0,0,0,-1,-1\" "
                             "textures=\"0,0,0,0,-1,-1\" params=\"0,100,3,4,5,6,7\"/>";
    std::vector<datagen::ContestantSource> out;
    std::string error;
    // The unedited row must pass first; only then can a refusal below be put down to the one edit
    // made.
    ASSERT_TRUE(datagen::ReadContestants(contestants(good), out, error)) << error;
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out[11].name, "L");
    EXPECT_EQ(out[11].sex, 1);
    EXPECT_EQ(out[11].skins[4], -1);
    EXPECT_FLOAT_EQ(out[11].params[1], 100.0f);

    // Each row is a copy of the good one with a single edit. Taking out the leading 0 of params,
    // for example, leaves 100,3,4,5,6,7, which is six numbers where seven are needed.
    struct Case {
        std::string row, message;
    } cases[] = {
        {"", "at least 12"},
        {good.substr(0, good.find("name=")) + "name=\"A\"" + good.substr(good.find(" sex")), "used twice"},
        {std::string(good).replace(good.find("params=\"0,"), 10, "params=\"-1,"), "outside 0-100"},
        {std::string(good).replace(good.find("0,100"), 5, "0,101"), "outside 0-100"},
        {std::string(good).replace(good.find("params=\"0,100,"), 14, "params=\"100,"), "7 numbers"},
        {std::string(good).replace(good.find("level=\"2\""), 9, "level=\"3\""), "\"level\""},
        {std::string(good).replace(good.find("skins=\"0,"), 9, "skins=\"x,"), "\"skins\""},
    };
    for (const Case& c : cases) {
        // Cleared so that the check at the end of the loop sees only what this call leaves behind:
        // a refused list must give no contestants, not even the 11 good ones.
        out.clear();
        EXPECT_FALSE(datagen::ReadContestants(contestants(c.row), out, error)) << c.row;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.row << ": " << error;
        EXPECT_TRUE(out.empty());
    }

    std::string trophy = "<trophy message=\"M\" name=\"N\" value=\"1\" tex_id=\"T\" model_id=\"X\"/>";
    std::string list;
    // 35 is one trophy short. The calls below add the last one, first valid and then without its
    // value, so the final refusal cannot come from the count.
    for (int i = 0; i < 35; ++i) list += trophy;
    std::vector<std::string> keys;
    EXPECT_FALSE(datagen::CheckTrophies(datagen::ToBytes("<trophy_group>" + list + "</trophy_group>"), keys, error));
    EXPECT_NE(error.find("found 35"), std::string::npos) << error;
    EXPECT_TRUE(datagen::CheckTrophies(datagen::ToBytes("<trophy_group>" + list + trophy + "</trophy_group>"), keys,
                                       error))
        << error;
    std::string noValue = "<trophy message=\"M\" name=\"N\" tex_id=\"T\" model_id=\"X\"/>";
    EXPECT_FALSE(
        datagen::CheckTrophies(datagen::ToBytes("<trophy_group>" + list + noValue + "</trophy_group>"), keys, error));
    EXPECT_NE(error.find("\"value\""), std::string::npos) << error;
}

}  // namespace
