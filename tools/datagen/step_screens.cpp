// The demo screen description "GUI_DEMO" (a screen and two windows with
// every engine control): data/screens/controls.xml as it stands,
// after a check that it parses, so a broken file fails the data build
// instead of the game's start.
#include <tinyxml.h>

#include <cstdio>
#include <string>

#include "datagen/dataset.h"

namespace datagen {

bool WriteScreens(DataSet& set) {
    bool ok = false;
    Bytes screens = set.ReadSource("screens/controls.xml", &ok);
    if (!ok) return false;
    std::string text(screens.begin(), screens.end());
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error() || !document.RootElement()) {
        fprintf(stderr, "datagen: screens/controls.xml(%i,%i): %s\n", document.ErrorRow(), document.ErrorCol(),
                document.Error() ? document.ErrorDesc() : "no root element");
        return false;
    }
    set.Add("GUI_DEMO", "screens/demo.xml", screens, true, false, "screens");
    return true;
}

}  // namespace datagen
