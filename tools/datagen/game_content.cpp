/*
 * Parses the game's XML sources with TinyXML and either extracts records from them or checks that
 * the required elements, counts and ranges are present. Each public function parses its own
 * document, walks it from the root and returns false at the first problem, with a reason that
 * gives the line where one element is to blame. They share helpers but no state. The link between
 * them is by value: CheckGameData takes the number of contestants, which bounds the ids its
 * highscore rows may use.
 */
#include "datagen/game_content.h"

#include <tinyxml.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace datagen {

namespace {

// The bytes are copied into a string because Parse needs a terminator. On a syntax error the
// message carries the source's name with the row and column.
bool ParseXml(const Bytes& xml, const char* what, TiXmlDocument& document, std::string& error) {
    std::string text(xml.begin(), xml.end());
    document.Parse(text.c_str());
    if (document.Error()) {
        char buf[512];
        snprintf(buf, sizeof(buf), "%s: (%i,%i): %s", what, document.ErrorRow(), document.ErrorCol(),
                 document.ErrorDesc());
        error = buf;
        return false;
    }
    return true;
}

// Comma-separated numbers, every field a number.
bool ParseNumbers(const char* text, std::vector<double>& out) {
    // Spaces may stand on either side of a comma, as strtod skips leading ones and the loop below
    // skips trailing ones. On failure, out keeps the fields read so far, so callers must test the
    // result before using it.
    out.clear();
    if (!text) return false;
    const char* p = text;
    for (;;) {
        char* end = nullptr;
        errno = 0;
        double v = strtod(p, &end);
        // No progress means an empty field, so "1,,2" and "1," both fail. Overflow shows in errno,
        // and isfinite turns away "inf" and "nan", which strtod accepts.
        if (end == p || errno != 0 || !std::isfinite(v)) return false;
        out.push_back(v);
        while (*end == ' ') ++end;
        if (*end == 0) return true;
        if (*end != ',') return false;
        p = end + 1;
    }
}

bool Integer(const char* text, long lo, long hi, long& value) {
    // Empty text must be caught here: strtol would return 0 with end at the terminator, which
    // looks like a valid zero.
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    value = strtol(text, &end, 10);
    // Text left after the number, as in "3x", fails the match. value is written even when the
    // result is false.
    return *end == 0 && errno == 0 && value >= lo && value <= hi;
}

// The buffer cuts the result at 127 bytes, so what is meant for a short document name; callers
// append longer text to the returned string.
std::string Where(const char* what, const TiXmlElement* e) {
    char buf[128];
    snprintf(buf, sizeof(buf), "%s, line %i", what, e ? e->Row() : 0);
    return buf;
}

int CountChildren(const TiXmlElement* parent, const char* name) {
    int n = 0;
    for (const TiXmlElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name)) ++n;
    return n;
}

}  // namespace

// Contestants gather in a local list and out is replaced only after all checks pass, so a failed
// call leaves it as it was.
bool ReadContestants(const Bytes& xml, std::vector<ContestantSource>& out, std::string& error) {
    const char* what = "contestants";
    TiXmlDocument document;
    if (!ParseXml(xml, what, document, error)) return false;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "contestants") {
        error = "contestants: the root element must be <contestants>";
        return false;
    }
    std::vector<ContestantSource> list;
    std::set<std::string> names;
    int perLevel[3] = {0, 0, 0};
    for (const TiXmlElement* e = root->FirstChildElement("contestant"); e; e = e->NextSiblingElement("contestant")) {
        ContestantSource c;
        const char* name = e->Attribute("name");
        long v = 0;
        if (!name || !*name || std::string(name).size() > 255) {
            error = Where(what, e) + ": a name of 1-255 bytes is needed";
            return false;
        }
        c.name = name;
        // insert reports false in second when the name is already there, so one call both tests
        // and records it.
        if (!names.insert(c.name).second) {
            error = Where(what, e) + ": the name <" + c.name + "> is used twice";
            return false;
        }
        if (!Integer(e->Attribute("sex"), 0, 1, v)) {
            error = Where(what, e) + ": <" + c.name + "> needs \"sex\" 0 or 1";
            return false;
        }
        c.sex = (int)v;
        if (!Integer(e->Attribute("level"), 0, 2, v)) {
            error = Where(what, e) + ": <" + c.name + "> needs \"level\" 0, 1 or 2";
            return false;
        }
        c.level = (int)v;
        // The level was just checked to be 0 to 2, which keeps this index inside the array.
        ++perLevel[c.level];
        c.skeleton = 0;
        // The skeleton is optional and defaults to 0, but one that is given must be valid.
        if (e->Attribute("skeleton") && !Integer(e->Attribute("skeleton"), 0, 1000, v)) {
            error = Where(what, e) + ": <" + c.name + "> has a bad \"skeleton\"";
            return false;
        }
        if (e->Attribute("skeleton")) c.skeleton = (int)v;
        std::vector<double> numbers;
        // The two arrays run in parallel: round 0 reads "skins" into c.skins and round 1 reads
        // "textures" into c.textures, with the same rules for both.
        const char* lists[2] = {"skins", "textures"};
        int* targets[2] = {c.skins, c.textures};
        for (int k = 0; k < 2; ++k) {
            if (!ParseNumbers(e->Attribute(lists[k]), numbers) || numbers.size() != 6) {
                error = Where(what, e) + ": <" + c.name + "> needs 6 numbers in \"" + lists[k] + "\"";
                return false;
            }
            for (int i = 0; i < 6; ++i) {
                // The numbers arrive as doubles, so comparing with floor refuses fractions such as
                // 2.5. The range, in which -1 is allowed, is tested before the cast to int.
                if (numbers[i] < -1 || numbers[i] > 1000 || numbers[i] != std::floor(numbers[i])) {
                    error = Where(what, e) + ": <" + c.name + "> has a bad number in \"" + lists[k] + "\"";
                    return false;
                }
                targets[k][i] = (int)numbers[i];
            }
        }
        if (!ParseNumbers(e->Attribute("params"), numbers) || numbers.size() != 7) {
            error = Where(what, e) + ": <" + c.name + "> needs 7 numbers in \"params\"";
            return false;
        }
        for (int i = 0; i < 7; ++i) {
            if (numbers[i] < 0 || numbers[i] > 100) {
                error = Where(what, e) + ": <" + c.name + "> has a parameter outside 0-100";
                return false;
            }
            c.params[i] = (float)numbers[i];
        }
        list.push_back(c);
    }
    if (list.size() < 12) {
        error = "contestants: at least 12 are needed";
        return false;
    }
    // The total alone does not ensure this: levels with 10, 1 and 1 contestants make 12 and still
    // fail here.
    for (int level = 0; level < 3; ++level) {
        if (perLevel[level] < 2) {
            error = "contestants: every level needs at least 2";
            return false;
        }
    }
    out = list;
    return true;
}

// Only checks; nothing but error is handed back. With contestants at 0 the range for "ai_id" is
// empty and the first highscore row fails.
bool CheckGameData(const Bytes& xml, int contestants, std::string& error) {
    const char* what = "game data";
    TiXmlDocument document;
    if (!ParseXml(xml, what, document, error)) return false;
    const TiXmlElement* root = document.RootElement();
    if (!root) {
        error = "game data: no root element";
        return false;
    }
    const TiXmlElement* ai = root->FirstChildElement("ai");
    std::vector<double> numbers;
    if (!ai) {
        error = "game data: no <ai> element";
        return false;
    }
    for (const char* a : {"easy", "normal", "hard"}) {
        // One finite number is enough here; its size is not limited.
        if (!ParseNumbers(ai->Attribute(a), numbers) || numbers.size() != 1) {
            error = Where(what, ai) + ": <ai> needs a number in \"" + a + "\"";
            return false;
        }
    }
    const TiXmlElement* trip = root->FirstChildElement("roadtrip");
    if (!trip) {
        error = "game data: no <roadtrip> element";
        return false;
    }
    if (CountChildren(trip, "city") != 10) {
        error = "game data: <roadtrip> needs exactly 10 <city> elements";
        return false;
    }
    for (const TiXmlElement* c = trip->FirstChildElement("city"); c; c = c->NextSiblingElement("city")) {
        if (!ParseNumbers(c->Attribute("info_pos"), numbers) || numbers.size() != 3) {
            error = Where(what, c) + ": <city> needs three numbers in \"info_pos\"";
            return false;
        }
    }
    struct Tours {
        const char* name;
        // count is how many tours of the kind must be listed, length how many cities each one
        // visits: 15 tours of 3, then 10 each of 5 and 7.
        int count, length;
    } tours[3] = {{"tour3", 15, 3}, {"tour5", 10, 5}, {"tour7", 10, 7}};
    for (const Tours& t : tours) {
        if (CountChildren(trip, t.name) != t.count) {
            error = std::string("game data: <roadtrip> needs exactly ") + std::to_string(t.count) + " <" + t.name +
                    "> elements";
            return false;
        }
        // Holds whole tours in visiting order, so 0,1,2 and 2,1,0 count as two different tours. It
        // starts empty for each kind.
        std::set<std::vector<double>> seen;
        for (const TiXmlElement* e = trip->FirstChildElement(t.name); e; e = e->NextSiblingElement(t.name)) {
            if (!ParseNumbers(e->Attribute("cities"), numbers) || (int)numbers.size() != t.length) {
                error = Where(what, e) + ": <" + t.name + "> needs " + std::to_string(t.length) + " cities";
                return false;
            }
            std::set<double> distinct;
            for (double v : numbers) {
                // The order of the tests matters: a value enters the set only once it is known to
                // be a whole number from 0 to 9, and a failed insert then means a repeated city.
                if (v < 0 || v > 9 || v != std::floor(v) || !distinct.insert(v).second) {
                    error = Where(what, e) + ": <" + t.name + "> needs distinct cities 0-9";
                    return false;
                }
            }
            if (!seen.insert(numbers).second) {
                error = Where(what, e) + ": the same <" + t.name + "> tour is listed twice";
                return false;
            }
        }
    }
    for (const char* group : {"hiquickplay", "hiroadtrip", "higroupplay", "hialoneplay"}) {
        const TiXmlElement* g = root->FirstChildElement(group);
        if (!g || CountChildren(g, "highscore") != 10) {
            error = std::string("game data: <") + group + "> needs exactly 10 <highscore> rows";
            return false;
        }
        // Made anew for each group, so a score must be unique within its table but may appear
        // again in another.
        std::set<long> scores;
        for (const TiXmlElement* h = g->FirstChildElement("highscore"); h; h = h->NextSiblingElement("highscore")) {
            long id = 0, score = 0, month = 0, day = 0, year = 0;
            if (!Integer(h->Attribute("ai_id"), 0, contestants - 1, id)) {
                error = Where(what, h) + ": \"ai_id\" must name one of the " + std::to_string(contestants) +
                        " computer contestants";
                return false;
            }
            // The insert runs only when the score parsed and lies in range, so score is valid by
            // then.
            if (!Integer(h->Attribute("score"), 1, 10000000, score) || !scores.insert(score).second) {
                error = Where(what, h) + ": every row of <" + group + "> needs its own positive score";
                return false;
            }
            if (!Integer(h->Attribute("month"), 1, 12, month) || !Integer(h->Attribute("day"), 1, 31, day) ||
                !Integer(h->Attribute("year"), 1900, 9999, year)) {
                error = Where(what, h) + ": a row needs a valid \"month\", \"day\" and \"year\"";
                return false;
            }
        }
    }
    return true;
}

// Collects the message and name of each trophy, in that order, so a good file gives 72 keys.
// Repeated keys are kept, and textKeys is replaced only on success.
bool CheckTrophies(const Bytes& xml, std::vector<std::string>& textKeys, std::string& error) {
    const char* what = "trophies";
    TiXmlDocument document;
    if (!ParseXml(xml, what, document, error)) return false;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "trophy_group") {
        error = "trophies: the root element must be <trophy_group>";
        return false;
    }
    std::vector<std::string> keys;
    int count = 0;
    for (const TiXmlElement* t = root->FirstChildElement("trophy"); t; t = t->NextSiblingElement("trophy")) {
        ++count;
        long v = 0;
        for (const char* a : {"message", "name", "tex_id", "model_id"}) {
            // An attribute that is present but empty counts as missing.
            if (!t->Attribute(a) || !*t->Attribute(a)) {
                error = Where(what, t) + ": <trophy> needs \"" + a + "\"";
                return false;
            }
        }
        if (!Integer(t->Attribute("value"), 0, 100000000, v)) {
            error = Where(what, t) + ": <trophy> needs a \"value\" of at least 0";
            return false;
        }
        keys.push_back(t->Attribute("message"));
        keys.push_back(t->Attribute("name"));
    }
    if (count != 36) {
        error = "trophies: exactly 36 <trophy> elements are needed, found " + std::to_string(count);
        return false;
    }
    textKeys = keys;
    return true;
}

// Appends to out without clearing it, so calls for several documents add up in one list. If an
// entry fails, those before it stay in the list. A document without texts is no error and adds
// nothing.
bool ReadTextEntries(const Bytes& xml, std::vector<TextEntry>& out, std::string& error) {
    TiXmlDocument document;
    if (!ParseXml(xml, "texts", document, error)) return false;
    // The texts stand at the top level, or inside one "texts" element.
    const TiXmlNode* parent = &document;
    if (document.FirstChildElement("texts")) parent = document.FirstChildElement("texts");
    for (const TiXmlElement* e = parent->FirstChildElement("text"); e; e = e->NextSiblingElement("text")) {
        const char* name = e->Attribute("name");
        if (!name || !*name) {
            error = Where("texts", e) + ": <text> needs \"name\"";
            return false;
        }
        // A "value" attribute makes the entry one line, even if it has "line" children too.
        // Otherwise the children are counted, and an entry with neither is recorded with 0 lines.
        int lines = e->Attribute("value") ? 1 : CountChildren(e, "line");
        out.push_back(TextEntry{name, lines});
    }
    return true;
}

}  // namespace datagen
