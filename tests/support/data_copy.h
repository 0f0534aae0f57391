// Copies of the build's generated data folder for the tests: releasing the
// file table rewrites the archive's end record, so tests never use the
// build's own. The demo screen description is listed under its own label
// "GUI_DEMO" beside the game's screens; the demo tests make the copy's "GUI"
// label name it, so the engine and the game load it as their screens.
#pragma once

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace test {

// Edits the copied file table at path. When it has a "GUI_DEMO" file, that
// file takes the label "GUI" and any other "GUI" file becomes "GUI_GAME";
// a table whose "GUI" is the demo already is left as it is. False when the
// table cannot be read or written.
inline bool PointGuiAtDemo(const std::string& path) {
    TiXmlDocument doc(path.c_str());
    if (!doc.LoadFile() || !doc.RootElement()) return false;
    TiXmlElement* demo = nullptr;
    std::vector<TiXmlElement*> games;
    for (TiXmlElement* g = doc.RootElement()->FirstChildElement("group"); g; g = g->NextSiblingElement("group"))
        for (TiXmlElement* f = g->FirstChildElement("file"); f; f = f->NextSiblingElement("file")) {
            const char* label = f->Attribute("label");
            if (!label) continue;
            if (!strcmp(label, "GUI_DEMO")) demo = f;
            if (!strcmp(label, "GUI")) games.push_back(f);
        }
    if (!demo) return true;
    for (TiXmlElement* f : games) f->SetAttribute("label", "GUI_GAME");
    demo->SetAttribute("label", "GUI");
    return doc.SaveFile();
}

// Copies the generated data folder into folder (which exists). False when
// there is no generated data or the copy fails.
inline bool CopyBuiltData(const std::string& folder) {
    const std::string built = std::string(ZANTRIO_BINARY_DIR) + "/ZantrioData";
    TiXmlDocument table((built + "/Zantrio.xml").c_str());
    if (!table.LoadFile()) return false;
    std::string copy = "cp -r '" + built + "/.' '" + folder + "/'";
    return system(copy.c_str()) == 0;
}

// The same copy with its "GUI" label naming the demo screens.
inline bool CopyDemoData(const std::string& folder) {
    return CopyBuiltData(folder) && PointGuiAtDemo(folder + "/Zantrio.xml");
}

}  // namespace test
