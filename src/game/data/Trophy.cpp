/*
 * Reads the trophy definitions from XML into an array in file order, the position becoming each
 * trophy's index. Loading by label parses the file and hands the document to the other Load, which
 * resolves messages and names through the text table. GetTrophy then finds a definition by that
 * index, so reordering the file changes which trophy an index means.
 */
#include "game/data/Trophy.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

#include "engine/files/Filesys.h"
#include "engine/Utils.h"
#include "engine/Text.h"

namespace {

// The key is outside text: looked up by name, never used as a format.
text* FindTextEntry(const char* key) { return key ? TXT.FindText("%s", key) : nullptr; }

}  // namespace

// Only the two labels are owned; message and name point to text-table entries and are not freed
// here.
tTrophies::~tTrophies() {
    free(texture);
    free(model);
}

bool tGroupTrophie::Load(const char* label) {
    TiXmlDocument document;
    char why[1024];
    if (FILESYS.LoadLabelXML(label, &document, why, sizeof(why)) != filesys::XML_LOADED) {
        snprintf(error, sizeof(error), "Trophies <%s> not loaded: %.900s", label ? label : "", why);
        return false;
    }
    return Load(&document, label);
}

bool tGroupTrophie::Load(TiXmlDocument* document, const char* label) {
    TiXmlElement* root = document ? document->FirstChildElement("trophy_group") : nullptr;
    if (!root) {
        snprintf(error, sizeof(error), "Trophies <%s> have no trophy_group element", label ? label : "");
        return false;
    }
    uint32_t count = 0;
    for (TiXmlElement* e = root->FirstChildElement("trophy"); e; e = e->NextSiblingElement("trophy")) ++count;
    // A new load ends the life of the old definitions, so pointers from GetTrophy must not be kept
    // across it.
    trophies.Delete();
    trophies.New(count);
    int i = 0;
    for (TiXmlElement* e = root->FirstChildElement("trophy"); e; e = e->NextSiblingElement("trophy"), ++i) {
        tTrophies& t = trophies[static_cast<uint32_t>(i)];
        t.message = FindTextEntry(e->Attribute("message"));
        t.name = FindTextEntry(e->Attribute("name"));
        // A missing or non-numeric attribute leaves the value at the constructor's 0.
        e->QueryIntAttribute("value", &t.value);
        strcopy(t.texture, e->Attribute("tex_id"));
        strcopy(t.model, e->Attribute("model_id"));
        t.index = i;
    }
    return true;
}

tTrophies* tGroupTrophie::GetTrophy(int i) {
    if (i < 0 || static_cast<uint32_t>(i) >= trophies.count) return nullptr;
    return &trophies[static_cast<uint32_t>(i)];
}
