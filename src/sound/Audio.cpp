/*
 * Loads a catalogue of named sounds from XML, plays entries from it and looks after the playing
 * sounds until they end. Init fills the catalogue; PlaySoundA then turns an entry into a new sound
 * on the active list. RefreshBuffers has to be called regularly, as it runs those sounds and
 * deletes the finished ones. The active list owns the sounds, so a caller that keeps a handle
 * checks it with ValidateSound before using it.
 */
#include "sound/Audio.h"

#include <tinyxml.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/files/Filesys.h"
#include "engine/Utils.h"

audio AUDIO;

namespace {
SoundListener* sListener = nullptr;
}  // namespace

// Returns the listener it replaces, so that a caller can put it back; null turns listening off.
SoundListener* SetSoundListener(SoundListener* listener) {
    SoundListener* previous = sListener;
    sListener = listener;
    return previous;
}

void SetAudioError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(AUDIO.error, sizeof(AUDIO.error), format, args);
    va_end(args);
}

audio::audio() : window(nullptr) { memset(error, 0, sizeof(error)); }

audio::~audio() {}

bool audio::Init(HWND__* w) {
    window = w;
    unsigned long id = FILESYS.GetFileId("AUDIO");
    if (id == 0) {
        snprintf(error, sizeof(error), "%s", FILESYS.error);
        return false;
    }
    TiXmlDocument document;
    if (!FILESYS.LoadXML(int(id), &document)) {
        const char* text = document.ErrorDesc();
        // The catalogue's own file is named, not the screens'.
        const char* path = FILESYS.GetPath(id);
        // A document error is reported with its row and column; without one, the file system's own
        // error text is used.
        if (document.Error())
            snprintf(error, sizeof(error), "%s: (%i,%i): %s", path ? path : "AUDIO", document.ErrorRow(),
                     document.ErrorCol(), text ? text : "");
        else
            snprintf(error, sizeof(error), "%s", FILESYS.error);
        return false;
    }
    TiXmlElement* root = document.RootElement();
    // A document without a root element counts as success and leaves the catalogue empty.
    if (!root) return true;
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        source_sound* entry = catalogue.New();
        const char* tag = e->Value();
        entry->kind = strcmp(tag, "stream") == 0 ? source_sound::kStream
                      : strcmp(tag, "sound") == 0 ? source_sound::kSound
                                                   : source_sound::kOther;
        strcopy(entry->name, e->Attribute("name"));
        strcopy(entry->source_file, e->Attribute("source_file"));
    }
    return true;
}

// Entries without a name are skipped, and the first of several with the same name wins. A null
// name returns null and leaves the error text alone.
source_sound* audio::FindSourceSound(char const* name) {
    if (!name) return nullptr;
    for (uint32_t i = 0; i < catalogue.count; ++i) {
        source_sound& entry = catalogue[int(i)];
        if (entry.name && strcmp(entry.name, name) == 0) return &entry;
    }
    snprintf(error, sizeof(error), "Source Sound <%s> not found", name);
    return nullptr;
}

sound* audio::PlaySoundA(char const* name, float volume, unsigned int flags) {
    // The listener hears the name before the lookup, so it is told of unknown names too.
    if (name && sListener) sListener->SoundAsked(name);
    source_sound* entry = FindSourceSound(name);
    if (!entry) {
        if (name) snprintf(error, sizeof(error), "Source Sound <%s> not found", name);
        return nullptr;
    }
    return PlaySoundA(entry, volume, flags);
}

sound* audio::PlaySoundA(source_sound* entry, float volume, unsigned int flags) {
    if (!entry) return nullptr;
    sound* s = nullptr;
    if (entry->kind == source_sound::kStream) {
        s = new stream_sound;
    } else if (entry->kind == source_sound::kSound) {
        s = new cached_sound;
        // The data belongs to the catalogue entry, so it is loaded only when the entry has none
        // yet.
        if (!entry->data) entry->Load();
    } else {
        return nullptr;
    }
    active.push_back(s);
    s->source = entry;
    s->Load();
    s->SetVolume(volume);
    s->Play(flags);
    return s;
}

void audio::RefreshBuffers() {
    for (size_t i = 0; i < active.size();) {
        sound* s = active[i];
        if (s->state == sound::kFinished) {
            s->Release();
            // The next sound moves into the freed place, so i stays put: when sound 1 of 0 to 2 is
            // erased, the former 2 is next at index 1.
            active.erase(active.begin() + long(i));
            delete s;
            continue;
        }
        s->Run();
        ++i;
    }
}

// The handle is only compared, never followed, so it may point to a sound already deleted; it is
// then set to null for the caller.
bool audio::ValidateSound(sound*& handle) {
    if (!handle) return false;
    for (sound* s : active)
        if (s == handle) return true;
    handle = nullptr;
    return false;
}

void audio::StopExistingSounds() {
    ++stopCalls;
    for (sound* s : active) s->Stop();
}

void audio::ResumeExistingSounds() {
    ++resumeCalls;
    for (sound* s : active) s->Resume();
}

void audio::TerminateExistingSounds() {
    ++terminateCalls;
    // The sounds stay on the list; RefreshBuffers removes each one once its state is kFinished.
    for (sound* s : active) s->Terminate();
}

void audio::SetVolumeToExistingSounds(float volume, sound* except) {
    for (sound* s : active)
        if (s != except) s->SetVolume(volume);
}

void audio::Release() {
    // Sounds go before the catalogue, because each points to its entry through source.
    for (sound* s : active) {
        s->Release();
        delete s;
    }
    active.clear();
    catalogue.DeleteAll();
    // The engine goes before the host and the platform: its thread is
    // joined and its device closed while both still run.
    ShutdownSoundEngine();
}
