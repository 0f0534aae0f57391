/*
 * Merges XML text sources and font records into one XML table held in memory. ReadTextSources
 * loads the files of a folder in sorted order; BuildTextTable parses each of them, passes its
 * texts through CopyText, and prints the finished document to bytes. One set of seen keys spans
 * all sources, so a key must be unique across files, not just within one. Failures return false
 * with a message naming the source, and the table is printed only once every source has passed.
 */
#include "datagen/text_table.h"

#include <dirent.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace datagen {

namespace {

// Gives the position prefix for error messages: a node on row 12 of texts/menu.xml yields
// "texts/menu.xml(12)". A null node gives row 0.
std::string Where(const TextSource& source, const TiXmlNode* node) {
    char buffer[64];
    snprintf(buffer, sizeof(buffer), "(%i)", node ? node->Row() : 0);
    return source.path + buffer;
}

// Checks one text element and appends a clean copy to the table, carrying over only the name and
// either the value or the lines. A failure can leave a partial element behind, which is harmless
// because the caller then gives up the whole table.
bool CopyText(const TextSource& source, TiXmlElement* e, std::set<std::string>& seen, TiXmlDocument& table,
              std::vector<std::string>* keys, std::string& error) {
    const char* name = e->Attribute("name");
    if (!name || !*name) {
        error = Where(source, e) + ": a text without a \"name\"";
        return false;
    }
    const std::string key = name;
    if (key.size() > kMaxTextKey) {
        error = Where(source, e) + ": the key <" + key.substr(0, 40) + "...> is longer than 255 bytes";
        return false;
    }
    if (!seen.insert(key).second) {
        error = Where(source, e) + ": the key <" + key + "> is given twice";
        return false;
    }
    TiXmlElement* out = new TiXmlElement("text");
    // Linking hands ownership to the table, so the early returns below do not leak the element.
    table.LinkEndChild(out);
    out->SetAttribute("name", name);
    const char* value = e->Attribute("value");
    if (value) out->SetAttribute("value", value);
    for (TiXmlElement* line = e->FirstChildElement(); line; line = line->NextSiblingElement()) {
        if (strcmp(line->Value(), "line") != 0) {
            error = Where(source, line) + ": <" + key + "> holds an element other than \"line\"";
            return false;
        }
        // The test is on the pointer, so even an empty value="" counts as a value and rules out
        // lines. A text with neither is accepted and keeps just its name.
        if (value) {
            error = Where(source, line) + ": <" + key + "> has both a \"value\" and lines";
            return false;
        }
        TiXmlElement* copy = new TiXmlElement("line");
        copy->SetAttribute("value", line->Attribute("value") ? line->Attribute("value") : "");
        out->LinkEndChild(copy);
    }
    // Reached only after all checks, so the keys come out in table order.
    if (keys) keys->push_back(key);
    return true;
}

}  // namespace

// Fonts precede texts in the result. On failure "out" keeps its former content, while "keys" may
// already hold the texts copied before the error.
bool BuildTextTable(const std::vector<FontRecord>& fonts, const std::vector<TextSource>& sources, Bytes& out,
                    std::string& error, std::vector<std::string>* keys) {
    if (keys) keys->clear();
    TiXmlDocument table;
    table.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    for (const FontRecord& f : fonts) {
        TiXmlElement* e = new TiXmlElement("font");
        e->SetAttribute("name", f.name.c_str());
        e->SetAttribute("size", f.size.c_str());
        e->SetAttribute("chars", f.chars.c_str());
        e->SetAttribute("texture", f.texture.c_str());
        e->SetAttribute("chars_width", f.charsWidth.c_str());
        e->SetAttribute("chars_dist", f.charsDist.c_str());
        table.LinkEndChild(e);
    }
    std::set<std::string> seen;
    for (const TextSource& source : sources) {
        // Parse expects a terminated string, which the raw bytes do not provide.
        std::string xml(source.bytes.begin(), source.bytes.end());
        TiXmlDocument document;
        document.Parse(xml.c_str());
        if (document.Error()) {
            char buffer[64];
            snprintf(buffer, sizeof(buffer), "(%i,%i): ", document.ErrorRow(), document.ErrorCol());
            error = source.path + buffer + (document.ErrorDesc() ? document.ErrorDesc() : "");
            return false;
        }
        // The texts stand either at the top level, as in the table itself,
        // or inside one "texts" element.
        bool any = false;
        for (TiXmlElement* top = document.FirstChildElement(); top; top = top->NextSiblingElement()) {
            any = true;
            if (strcmp(top->Value(), "texts") == 0) {
                for (TiXmlElement* e = top->FirstChildElement(); e; e = e->NextSiblingElement()) {
                    if (strcmp(e->Value(), "text") != 0) {
                        error = Where(source, e) + ": unexpected element <" + e->Value() + ">";
                        return false;
                    }
                    if (!CopyText(source, e, seen, table, keys, error)) return false;
                }
            } else if (strcmp(top->Value(), "text") == 0) {
                if (!CopyText(source, top, seen, table, keys, error)) return false;
            } else {
                error = Where(source, top) + ": unexpected element <" + top->Value() + "> (fonts go in fonts.xml)";
                return false;
            }
        }
        // Catches a file that parses but has no element, such as one with just comments. An empty
        // "texts" element passes.
        if (!any) {
            error = source.path + ": no texts";
            return false;
        }
    }
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    table.Accept(&printer);
    out = ToBytes(printer.Str());
    return true;
}

bool ReadTextSources(const std::string& folder, std::vector<TextSource>& sources, std::string& error) {
    sources.clear();
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        error = "the folder <" + folder + "> cannot be read";
        return false;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // The size test keeps the compare offset valid and drops a bare ".xml"; for "a.xml" the
        // compare starts at 1.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0 && name != "fonts.xml")
            names.push_back(name);
    }
    closedir(dir);
    // readdir promises no order; sorting keeps the table and the reported duplicate the same on
    // every machine.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        TextSource source;
        source.path = "texts/" + name;
        FILE* f = fopen((folder + "/" + name).c_str(), "rb");
        if (!f) {
            error = "the text source <" + source.path + "> cannot be read";
            return false;
        }
        unsigned char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) source.bytes.insert(source.bytes.end(), buffer, buffer + n);
        fclose(f);
        sources.push_back(std::move(source));
    }
    return true;
}

}  // namespace datagen
