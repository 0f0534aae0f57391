// The sound catalogue "AUDIO" and its Ogg Vorbis files. data/sounds/
// sounds.xml names every sound with its kind ("sound" in memory, "stream"
// decoded while it plays) and the recipe it is synthesised from; each is
// encoded with a serial number taken from its name, so the files are the
// same at every build.
#include <tinyxml.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include "datagen/dataset.h"
#include "datagen/ogg_writer.h"
#include "datagen/sound_synth.h"

namespace datagen {

namespace {

unsigned NameHash(const std::string& name) {
    unsigned h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool WriteSounds(DataSet& set) {
    bool ok = false;
    Bytes source = set.ReadSource("sounds/sounds.xml", &ok);
    if (!ok) return false;
    TiXmlDocument document;
    std::string text(source.begin(), source.end());
    document.Parse(text.c_str());
    if (document.Error() || !document.RootElement()) {
        fprintf(stderr, "datagen: sounds/sounds.xml(%i,%i): %s\n", document.ErrorRow(), document.ErrorCol(),
                document.ErrorDesc());
        return false;
    }
    std::string catalogue = "<sounds>\n";
    std::set<std::string> names;
    for (TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string kind = e->Value();
        const char* name = e->Attribute("name");
        if ((kind != "sound" && kind != "stream") || !name || !*name || !names.insert(name).second) {
            fprintf(stderr, "datagen: sounds/sounds.xml(%i): a <sound> or <stream> with a new name expected\n",
                    e->Row());
            return false;
        }
        SoundRecipe recipe;
        recipe.seed = NameHash(name);
        for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            std::string key = a->Name();
            if (key == "make") recipe.make = a->Value();
            else if (key != "name") recipe.values[key] = a->Value();
        }
        Synthesised sound;
        std::string error;
        if (!Synthesise(recipe, sound, error)) {
            fprintf(stderr, "datagen: sound <%s>: %s\n", name, error.c_str());
            return false;
        }
        Bytes ogg = EncodeOggVorbis(sound.samples, sound.channels, sound.rate, sound.channels == 2 ? 0.4f : 0.3f,
                                    int(recipe.seed & 0x7FFFFFFF));
        if (ogg.empty()) {
            fprintf(stderr, "datagen: sound <%s> cannot be encoded\n", name);
            return false;
        }
        std::string label = std::string("SND_") + name;
        set.Add(label, "sounds/" + Lower(name) + ".ogg", ogg, true, false, "sounds");
        catalogue += "  <" + kind + " name=\"" + name + "\" source_file=\"" + label + "\"/>\n";
    }
    catalogue += "</sounds>\n";
    set.Add("AUDIO", "sounds/audio.xml", ToBytes(catalogue), true, false, "sounds");
    return true;
}

}  // namespace datagen
