// The sound catalogue "AUDIO" and its Ogg Vorbis files. data/sounds/
// sounds.xml names every sound with its kind ("sound" in memory, "stream"
// decoded while it plays) and the recipe it is synthesised from; each is
// encoded with a serial number taken from its name, so the files are the
// same at every build. The sounds are made on a few threads at once (each
// sound on its own, alone), and written in the catalogue's order.
#include <tinyxml.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

// One sound of the catalogue: its recipe, then its file or what went wrong.
struct SoundJob {
    std::string kind, name;
    SoundRecipe recipe;
    Bytes ogg;
    std::string error;
};

void Make(SoundJob& job) {
    Synthesised sound;
    if (!Synthesise(job.recipe, sound, job.error)) return;
    job.ogg = EncodeOggVorbis(sound.samples, sound.channels, sound.rate, sound.channels == 2 ? 0.4f : 0.3f,
                              int(job.recipe.seed & 0x7FFFFFFF));
    if (job.ogg.empty()) job.error = "cannot be encoded";
}

// Makes every job, on up to four threads (fewer where the machine has fewer
// cores, or on this one alone when no thread can be started).
void MakeAll(std::vector<SoundJob>& jobs) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next++) < jobs.size();) Make(jobs[k]);
    };
    const size_t wanted = std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()), jobs.size()});
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < wanted; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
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
    std::vector<SoundJob> jobs;
    std::set<std::string> names;
    for (TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string kind = e->Value();
        const char* name = e->Attribute("name");
        if ((kind != "sound" && kind != "stream") || !name || !*name || !names.insert(name).second) {
            fprintf(stderr, "datagen: sounds/sounds.xml(%i): a <sound> or <stream> with a new name expected\n",
                    e->Row());
            return false;
        }
        SoundJob job;
        job.kind = kind;
        job.name = name;
        job.recipe.seed = NameHash(name);
        for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            std::string key = a->Name();
            if (key == "make") job.recipe.make = a->Value();
            else if (key != "name") job.recipe.values[key] = a->Value();
        }
        jobs.push_back(std::move(job));
    }
    MakeAll(jobs);
    std::string catalogue = "<sounds>\n";
    for (const SoundJob& job : jobs) {
        if (!job.error.empty()) {
            fprintf(stderr, "datagen: sound <%s>: %s\n", job.name.c_str(), job.error.c_str());
            return false;
        }
        std::string label = "SND_" + job.name;
        set.Add(label, "sounds/" + Lower(job.name) + ".ogg", job.ogg, true, false, "sounds");
        catalogue += "  <" + job.kind + " name=\"" + job.name + "\" source_file=\"" + label + "\"/>\n";
    }
    catalogue += "</sounds>\n";
    set.Add("AUDIO", "sounds/audio.xml", ToBytes(catalogue), true, false, "sounds");
    return true;
}

}  // namespace datagen
