/*
 * Turns phrase lists into the puzzle files of the game: it parses the lists, lays each phrase out
 * on the board and writes one XML document per label. BuildPuzzles drives the work range by range:
 * read and filter the phrases, reject repeats and phrases that do not fit, choose those that fill
 * the labels, spread the categories and emit the files. Phrases pass through NormalPhrase before
 * anything else looks at their words or length, and the layout code depends on that form. The
 * order is computed without outside randomness, so equal sources give equal files.
 */
#include "datagen/puzzle_layout.h"

#include <tinyxml.h>

#include <cstdio>
#include <algorithm>
#include <map>
#include <set>

namespace datagen {

namespace {

const char kSigns[] = "'-&.,?!:";

// Lower case is not accepted, so the text has to be in NormalPhrase form. A space is refused too;
// LayoutPhrase skips spaces before asking.
bool BoardCharacter(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    for (const char* s = kSigns; *s; ++s)
        if (*s == c) return true;
    return false;
}

// Relies on single spaces between words and none at the ends, as NormalPhrase leaves them; a
// double space would yield an empty word.
std::vector<std::string> Words(const std::string& normal) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < normal.size()) {
        size_t end = normal.find(' ', start);
        if (end == std::string::npos) end = normal.size();
        words.push_back(normal.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Length of the row holding words [first, last).
size_t RowLength(const std::vector<std::string>& words, size_t first, size_t last) {
    size_t n = 0;
    // Each word after the first adds one for the gap before it, so WHEEL OF counts 5 + 1 + 2 = 8.
    for (size_t i = first; i < last; ++i) n += words[i].size() + (i > first ? 1 : 0);
    return n;
}

struct Split {
    std::vector<size_t> starts;  // first word of each row
    size_t longest = 0;
    size_t spread = 0;  // sum of squared shortfalls against the longest row
};

// Every way to cut the words into `rows` rows that fit, keeping the most
// balanced: shortest longest row, then the smallest spread, then the first.
bool BestSplit(const std::vector<std::string>& words, size_t rows, Split& best) {
    bool found = false;
    // Entry 0 stays 0, since the first row starts with the first word; the walk only sets the
    // later entries.
    std::vector<size_t> starts(rows, 0);
    // Recursive walk over the start of each row after the first.
    struct Walker {
        const std::vector<std::string>& words;
        size_t rows;
        std::vector<size_t>& starts;
        Split& best;
        bool& found;
        void Walk(size_t row) {
            if (row == rows) {
                Split s;
                s.starts = starts;
                for (size_t r = 0; r < rows; ++r) {
                    size_t end = r + 1 < rows ? starts[r + 1] : words.size();
                    size_t n = RowLength(words, starts[r], end);
                    // The walk checks a row when it picks the start of the next one, so the last
                    // row is first measured here.
                    if (n > (size_t)kBoardColumns) return;
                    if (n > s.longest) s.longest = n;
                }
                // The gaps need a second pass, as the longest row is known only after the first. A
                // STITCH IN TIME in two rows can split into 1 and 14 (spread 169), 8 and 7 (spread
                // 1) or 11 and 4 (spread 49); the shortest longest row, 8, wins.
                for (size_t r = 0; r < rows; ++r) {
                    size_t end = r + 1 < rows ? starts[r + 1] : words.size();
                    size_t gap = s.longest - RowLength(words, starts[r], end);
                    s.spread += gap * gap;
                }
                // The strict comparisons let the earliest split found win a tie, which keeps the
                // result fixed.
                if (!found || s.longest < best.longest || (s.longest == best.longest && s.spread < best.spread)) {
                    best = s;
                    found = true;
                }
                return;
            }
            size_t remaining = rows - row;  // rows still to start, this one included
            // Leaves at least one word for each row still to start: with 4 words in 3 rows, the
            // second row can start at word 1 or 2 only.
            for (size_t w = starts[row - 1] + 1; w + remaining <= words.size(); ++w) {
                // Adding words only makes the row longer, so no later start can fit either.
                if (RowLength(words, starts[row - 1], w) > (size_t)kBoardColumns) break;
                starts[row] = w;
                Walk(row + 1);
            }
        }
    } walker{words, rows, starts, best, found};
    walker.Walk(1);
    return found;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool PrintableAscii(const std::string& s) {
    // The unsigned type matters: bytes from 128 up would be negative in a signed char and print
    // wrongly in a comparison by value; here they simply exceed 126.
    for (unsigned char c : s)
        if (c < 32 || c > 126) return false;
    return true;
}

}  // namespace

// A run of white space is only remembered, and written as one space when another character
// follows, so none appears at either end: "  a  b " becomes "A B". Only ASCII letters are raised;
// other bytes pass unchanged and are left for the callers to judge.
std::string NormalPhrase(const std::string& phrase) {
    std::string out;
    bool gap = false;
    for (char c : phrase) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
    }
    return out;
}

// Leaves rows untouched on failure and puts the reason in error. A phrase of digits and signs
// alone is refused, since there would be no letter to guess.
bool LayoutPhrase(const std::string& phrase, BoardRows& rows, std::string& error) {
    std::string normal = NormalPhrase(phrase);
    bool letter = false;
    for (char c : normal) {
        if (c == ' ') continue;
        if (!BoardCharacter(c)) {
            char buf[96];
            if ((unsigned char)c >= 32 && (unsigned char)c < 127)
                snprintf(buf, sizeof(buf), "the board has no tile for <%c>", c);
            else
                snprintf(buf, sizeof(buf), "the board has no tile for byte 0x%02X", (unsigned)(unsigned char)c);
            error = buf;
            return false;
        }
        if (c >= 'A' && c <= 'Z') letter = true;
    }
    if (!letter) {
        error = "a puzzle needs at least one letter";
        return false;
    }
    std::vector<std::string> words = Words(normal);
    // BestSplit would fail on such a word as well, but could not tell which word is to blame.
    for (const std::string& w : words) {
        if (w.size() > (size_t)kBoardColumns) {
            error = "the word <" + w + "> is longer than a row of 14";
            return false;
        }
    }
    Split split;
    size_t used = 0;
    // The fewest rows that work are used, even if more would be better balanced. The bound by the
    // word count keeps every row non-empty.
    for (size_t n = 1; n <= (size_t)kBoardRows && n <= words.size(); ++n) {
        if (BestSplit(words, n, split)) {
            used = n;
            break;
        }
    }
    if (used == 0) {
        error = "does not fit into 4 rows of 14";
        return false;
    }
    // Rounding down puts an odd spare row below the text: two rows of four start at row 1, three
    // start at row 0.
    size_t top = (kBoardRows - used) / 2;
    for (int r = 0; r < kBoardRows; ++r) rows[r] = std::string(kBoardColumns, kNoTile);
    for (size_t r = 0; r < used; ++r) {
        size_t end = r + 1 < used ? split.starts[r + 1] : words.size();
        std::string line;
        // Gaps between words are filled with kNoTile like the rest of the empty board, not with a
        // space.
        for (size_t w = split.starts[r]; w < end; ++w) line += (w > split.starts[r] ? std::string(1, kNoTile) : "") + words[w];
        // An odd spare column goes to the right: a line of 7 in 14 columns gets 3 before it and 4
        // after.
        size_t left = (kBoardColumns - line.size()) / 2;
        rows[top + r].replace(left, line.size(), line);
    }
    return true;
}

// Reads one entry per line: '#' starts a comment, '@' a section, '=' a category, and anything else
// is a phrase under the current category. Phrases are appended to out, so those before a faulty
// line remain there when it returns false.
bool ParsePhraseList(const std::string& text, const std::string& file, std::vector<Phrase>& out, std::string& error) {
    std::string hint, section;
    int number = 0;
    size_t start = 0;
    // The <= lets a last line without a newline through; after a final newline it gives one more
    // empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Blank and comment lines count too, so the reported number matches the line in the source
        // file.
        ++number;
        char where[64];
        snprintf(where, sizeof(where), ":%i", number);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '@') {
            section = Trim(line.substr(1));
            // A category does not carry over into the next section, which has to name its own
            // before its first phrase.
            hint.clear();
            continue;
        }
        if (line[0] == '=') {
            hint = NormalPhrase(line.substr(1));
            if (hint.empty() || hint.size() > kMaxHintBytes || !PrintableAscii(hint)) {
                error = file + where + ": a category must be 1-127 printable ASCII characters";
                return false;
            }
            continue;
        }
        if (hint.empty()) {
            error = file + where + ": phrase <" + line + "> stands before any category";
            return false;
        }
        out.push_back(Phrase{hint, NormalPhrase(line), section, file + where});
    }
    return true;
}

// Linked nodes belong to their parent, so the document frees the whole tree when it goes out of
// scope. TinyXML escapes the text, which matters because '&' is a valid board character.
std::string PuzzleXml(const std::string& hint, const std::string& message, const BoardRows& rows) {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = new TiXmlElement("PUZZLE");
    document.LinkEndChild(root);
    TiXmlElement* h = new TiXmlElement("HINT");
    h->LinkEndChild(new TiXmlText(hint.c_str()));
    root->LinkEndChild(h);
    TiXmlElement* m = new TiXmlElement("MESSAGE");
    if (!message.empty()) m->LinkEndChild(new TiXmlText(message.c_str()));
    root->LinkEndChild(m);
    for (const std::string& row : rows) {
        TiXmlElement* line = new TiXmlElement("LINE");
        line->SetAttribute("aValue", row.c_str());
        root->LinkEndChild(line);
    }
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return printer.Str();
}

const RoadTripCity kRoadTripCities[10] = {
    {"LAS_VEGAS", "puzzles/city_las_vegas.txt"},       {"DALLAS", "puzzles/city_dallas.txt"},
    {"NEW_ORLEANS", "puzzles/city_new_orleans.txt"},   {"NASHVILLE", "puzzles/city_nashville.txt"},
    {"WASHINGTON_DC", "puzzles/city_washington_dc.txt"}, {"NEW_YORK", "puzzles/city_new_york.txt"},
    {"BOSTON", "puzzles/city_boston.txt"},             {"CHICAGO", "puzzles/city_chicago.txt"},
    {"SEATTLE", "puzzles/city_seattle.txt"},           {"SAN_FRANCISCO", "puzzles/city_san_francisco.txt"},
};

std::vector<PuzzleRange> PuzzleRanges() {
    std::vector<PuzzleRange> ranges;
    ranges.push_back(PuzzleRange{"MAIN_ROUND_PUZZLE_%i", 1197,
                                 {"puzzles/main_round_1.txt", "puzzles/main_round_2.txt", "puzzles/main_round_3.txt",
                                  "puzzles/main_round_4.txt"},
                                 "", true});
    ranges.push_back(PuzzleRange{"MAIN_BONUS_PUZZLE_%i", 399, {"puzzles/main_bonus.txt"}, "", true});
    // The three ranges of a city share one file and are told apart by section. Together they need
    // 20 + 30 + 10 = 60 phrases per city.
    for (const RoadTripCity& city : kRoadTripCities) {
        std::string prefix = city.prefix;
        ranges.push_back(PuzzleRange{prefix + "_TOSSUP_PUZZLE_%i", 20, {city.file}, "TOSSUP"});
        ranges.push_back(PuzzleRange{prefix + "_ROUND_PUZZLE_%i", 30, {city.file}, "ROUND"});
        ranges.push_back(PuzzleRange{prefix + "_BONUS_PUZZLE_%i", 10, {city.file}, "BONUS"});
    }
    return ranges;
}

// Several words are enough whatever their length; a single word needs kSubstantialLetters letters,
// with digits and signs not counted.
bool IsSubstantial(const std::string& phrase) {
    int letters = 0;
    for (unsigned char c : phrase) letters += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return NormalPhrase(phrase).find(' ') != std::string::npos || letters >= kSubstantialLetters;
}

void SpreadPhrases(std::vector<Phrase>& phrases, uint32_t seed) {
    // A 32-bit xorshift: no library distribution, whose results differ
    // between implementations.
    uint32_t state = seed ? seed : 1u;
    // A state of zero would stay zero for good, hence the replacement seed above. Every draw
    // advances the state, so adding or reordering draws changes all later results.
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // Each category's phrases in a shuffled order, then placed at evenly
    // spaced points of the range (k + offset) / n, the offset drawn per
    // category: every category recurs at its own steady pace.
    std::map<std::string, std::vector<Phrase>> byHint;
    std::vector<std::string> hints;  // first-seen order, for a fixed result
    for (const Phrase& p : phrases) {
        if (!byHint.count(p.hint)) hints.push_back(p.hint);
        byHint[p.hint].push_back(p);
    }
    struct Placed {
        double at;
        size_t hint;
        Phrase phrase;
    };
    std::vector<Placed> placed;
    for (size_t h = 0; h < hints.size(); ++h) {
        std::vector<Phrase>& list = byHint[hints[h]];
        // A Fisher-Yates shuffle: each step swaps the last open place with one drawn from the
        // places up to and including it.
        for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[next() % i]);
        double offset = (next() % 1000) / 1000.0;
        // Four phrases with offset 0.5 land at 0.125, 0.375, 0.625 and 0.875; two with offset 0.2
        // land at 0.1 and 0.6. Sorted together, the pair falls into places 1 and 4 of six.
        for (size_t k = 0; k < list.size(); ++k) placed.push_back({(k + offset) / list.size(), h, list[k]});
    }
    // Equal positions in different categories are settled by first-seen order, so the result does
    // not hang on the sort.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.at != b.at ? a.at < b.at : a.hint < b.hint;
    });
    for (size_t i = 0; i < placed.size(); ++i) phrases[i] = placed[i].phrase;
}

// Stops at the first range that fails, with the reason in error; out may then already hold the
// puzzles of earlier ranges. If fillers is given, it receives the short phrases that were needed
// to fill up a range.
bool BuildPuzzles(const std::string& sources, std::vector<PuzzleFile>& out, std::string& error,
                  std::vector<std::string>* fillers) {
    DataSet reader(sources, "");
    for (const PuzzleRange& range : PuzzleRanges()) {
        std::vector<Phrase> phrases;
        for (const std::string& file : range.files) {
            bool ok = false;
            Bytes bytes = reader.ReadSource(file, &ok);
            if (!ok) {
                error = "phrase list <" + file + "> missing";
                return false;
            }
            std::vector<Phrase> all;
            if (!ParsePhraseList(std::string(bytes.begin(), bytes.end()), file, all, error)) return false;
            // Checked before filtering, so a misspelt section is reported instead of its phrases
            // silently dropping out.
            for (const Phrase& p : all) {
                // A city list holds the three sections; a main list none.
                bool known = range.section.empty() ? p.section.empty()
                                                   : (p.section == "TOSSUP" || p.section == "ROUND" || p.section == "BONUS");
                if (!known) {
                    error = p.where + ": <" + p.text + "> stands in an unknown section <@" + p.section + ">";
                    return false;
                }
                if (p.section == range.section) phrases.push_back(p);
            }
        }
        // Starts afresh for each range, so a phrase may recur in another range but not within one,
        // even under a different category.
        std::map<std::string, std::string> seen;
        for (const Phrase& p : phrases) {
            auto it = seen.find(p.text);
            if (it != seen.end()) {
                error = p.where + ": <" + p.text + "> repeats the phrase of " + it->second;
                return false;
            }
            seen[p.text] = p.where;
        }
        char name[128];
        // Every phrase of the lists must be usable, even the spare ones; all
        // that are not are named at once so the lists get fixed in one go.
        std::string unusable;
        std::vector<BoardRows> layouts(phrases.size());
        for (size_t i = 0; i < phrases.size(); ++i) {
            std::string why;
            if (!LayoutPhrase(phrases[i].text, layouts[i], why))
                unusable += (unusable.empty() ? "" : "\n") + phrases[i].where + ": <" + phrases[i].text + ">: " + why;
        }
        if (!unusable.empty()) {
            error = unusable;
            return false;
        }
        // Formatted with the count, this is the range's last label, such as
        // MAIN_ROUND_PUZZLE_1197, and names the range in the messages below.
        snprintf(name, sizeof(name), range.labelFormat.c_str(), range.count);
        if ((int)phrases.size() < range.count) {
            error = "the range of <" + std::string(name) + "> has " + std::to_string(phrases.size()) + " phrases, needs " +
                    std::to_string(range.count);
            return false;
        }
        std::vector<Phrase> chosen, shortWords;
        for (const Phrase& p : phrases) {
            if (range.preferSubstantial && !IsSubstantial(p.text))
                shortWords.push_back(p);
            else
                chosen.push_back(p);
        }
        // Longest first, file order among equals.
        std::stable_sort(shortWords.begin(), shortWords.end(), [](const Phrase& a, const Phrase& b) {
            return a.text.size() > b.text.size();
        });
        // With 390 substantial phrases for 399 labels, the 9 longest short ones are added. The
        // count check above ensures that there are enough of them.
        size_t fill = chosen.size() < (size_t)range.count ? (size_t)range.count - chosen.size() : 0;
        for (size_t i = 0; i < fill && i < shortWords.size(); ++i) {
            chosen.push_back(shortWords[i]);
            if (fillers) fillers->push_back(shortWords[i].text);
        }
        // Together with the count check, this lets a range pass only if it has exactly as many
        // phrases as labels.
        std::string unplayed;
        for (size_t i = (size_t)range.count; i < chosen.size(); ++i)
            unplayed += (unplayed.empty() ? "" : "\n") + chosen[i].where + ": <" + chosen[i].text + ">";
        for (size_t i = fill; i < shortWords.size(); ++i)
            unplayed += (unplayed.empty() ? "" : "\n") + shortWords[i].where + ": <" + shortWords[i].text + ">";
        if (!unplayed.empty()) {
            error = "the range of <" + std::string(name) + "> has " + std::to_string(range.count) +
                    " labels; these phrases would never be played:\n" + unplayed;
            return false;
        }
        uint32_t seed = 2166136261u;  // FNV-1a of the label format: each range its own order
        // The seed depends on the label format, so renaming a range also reorders its puzzles.
        for (unsigned char c : range.labelFormat) seed = (seed ^ c) * 16777619u;
        SpreadPhrases(chosen, seed);
        for (size_t i = 0; i < chosen.size(); ++i) {
            BoardRows rows;
            std::string why;
            // The result can be ignored, as every phrase of the range was laid out successfully
            // above. Those layouts follow the file order, which no longer matches the spread
            // order, so the rows are computed again.
            LayoutPhrase(chosen[i].text, rows, why);
            PuzzleFile f;
            snprintf(name, sizeof(name), range.labelFormat.c_str(), (int)i + 1);
            f.label = name;
            std::string stem;
            // The label keeps its case while the file name is lowered: MAIN_ROUND_PUZZLE_1 goes to
            // puzzles/main_round_puzzle_1.xml.
            for (char c : f.label) stem += (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
            f.path = "puzzles/" + stem + ".xml";
            f.hint = chosen[i].hint;
            f.phrase = chosen[i].text;
            f.rows = rows;
            f.bytes = ToBytes(PuzzleXml(f.hint, "", rows));
            out.push_back(f);
        }
    }
    return true;
}

}  // namespace datagen
