/*
 * Keeps the registry of skeletons, animations, skins and characters, one array per kind, and fills
 * it from files. The registry owns what AddSkElem accepts and deletes it on removal, replacement
 * or Clear. Before a skeleton, animation or skin is deleted, _OnDeleteElem detaches it from every
 * live character, so none keeps a pointer to it. Loading runs from LoadDataFromDir through
 * LoadElementFile and LoadDataFromStream to _LoadElem, which reads one element; character files
 * are loaded by cSkCharacter itself. Negative results are errors throughout.
 */
#include "charsys/CharSys.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "charsys/SkCharacter.h"
#include "charsys/SkJobs.h"
#include "engine/files/Faults.h"
#include "engine/files/SafeFile.h"

// Set before g_char_sys (same unit, defined first) and before any skin loads.
int cCharSys::_sse_present = SkSkinningJob::VectorAvailable() ? 1 : 0;

cCharSys g_char_sys;

namespace {

cSkElem* NewElement(int kind) {
    switch (kind) {
        case SK_SKELETON: return new cSkeleton();
        case SK_ANIMATION: return new cSkAnimation();
        case SK_SKIN: return new cSkin();
        default: return nullptr;
    }
}

bool EndsWith(const std::string& name, const char* suffix) {
    size_t n = strlen(suffix);
    // The strict comparison refuses a name that is nothing but the suffix, such as a file called
    // ".ske".
    return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
}

// The regular files of a folder with that extension, sorted by name (the
// listing's own order varies between file systems).
std::vector<std::string> FilesWithExtension(const char* folder, const char* extension) {
    std::vector<std::string> found;
    DIR* dir = opendir(folder);
    if (!dir) return found;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (!EndsWith(name, extension)) continue;
        std::string path = std::string(folder) + "/" + name;
        struct stat st;
        // stat follows symbolic links, so a link to a folder counts as a folder, and a link whose
        // target is gone is passed over silently.
        if (stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // Skipped, not opened; but a folder where a character file
            // belongs is told.
            faults::Tell("Character file", path.compare(0, 2, "./") == 0 ? path.c_str() + 2 : path.c_str(),
                         "not loaded", "a folder, not a file");
            continue;
        }
        found.push_back(path);
    }
    closedir(dir);
    // The order decides more than the sequence of messages: when two files hold an element of the
    // same kind and name, the one loaded later replaces the earlier.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

cCharSys::cCharSys() {
    for (auto& a : elems) a = t_array<cSkElem*>{nullptr, 0};
}

cCharSys::~cCharSys() { Clear(); }

void cCharSys::Clear() {
    for (auto& a : elems) {
        for (uint32_t i = 0; i < a.count; ++i) {
            // Characters the registry does not own may outlive it.
            _OnDeleteElem(a.items[i]);
            delete a.items[i];
        }
        a.Free();
    }
}

void cCharSys::_CheckSSEPresence() { _sse_present = SkSkinningJob::VectorAvailable() ? 1 : 0; }

unsigned cCharSys::GetSkElemsNo(E_SK_ELEM kind) const {
    // The cast turns a negative kind into a large number, so one comparison covers both ends of
    // the range 0 to 3.
    return static_cast<unsigned>(kind) < 4 ? elems[kind].count : 0;
}

cSkElem* cCharSys::GetSkElem(E_SK_ELEM kind, unsigned index) const {
    if (static_cast<unsigned>(kind) >= 4 || index >= elems[kind].count) return nullptr;
    return elems[kind].items[index];
}

// Names are compared with case, elements without a name are skipped, and the first match in array
// order wins.
cSkElem* cCharSys::GetSkElem(E_SK_ELEM kind, const char* name) const {
    if (static_cast<unsigned>(kind) >= 4 || !name) return nullptr;
    const t_array<cSkElem*>& a = elems[kind];
    for (uint32_t i = 0; i < a.count; ++i)
        if (a.items[i]->name && !strcmp(a.items[i]->name, name)) return a.items[i];
    return nullptr;
}

// Ownership passes to the registry only when 0 is returned; after an error the caller still has to
// delete the element. Duplicates are judged by pointer, not by name, so two elements of one kind
// can share a name here.
int cCharSys::AddSkElem(cSkElem* e) {
    if (!e) return SK_ERR_RANGE;
    int kind = e->GetType();
    if (kind < 0 || kind >= 4) return SK_ERR_RANGE;
    t_array<cSkElem*>& a = elems[kind];
    for (uint32_t i = 0; i < a.count; ++i)
        if (a.items[i] == e) return SK_ERR_DUPLICATE;
    if (!a.Append(e)) return SK_ERR_MEMORY;
    return 0;
}

void cCharSys::_OnDeleteElem(cSkElem* e) {
    if (!e || e->GetType() == SK_CHARACTER) return;
    // Every live character, not only the registered ones: the game's
    // contestant views make theirs with new.
    cSkCharacter::ForEachLive([e](cSkCharacter* c) { c->Detach(e); });
}

// The caller has checked kind and index. The last element moves into the gap, so order and indexes
// are not stable: removing index 1 from A, B, C, D leaves A, D, C. A loop that deletes while
// counting up must look at the same index again.
void cCharSys::DestroyAt(E_SK_ELEM kind, unsigned index) {
    t_array<cSkElem*>& a = elems[kind];
    cSkElem* e = a.items[index];
    _OnDeleteElem(e);
    delete e;
    a.items[index] = a.items[a.count - 1];
    a.count -= 1;
}

int cCharSys::DeleteSkElem(cSkElem* e) {
    if (!e) return SK_ERR_NOT_FOUND;
    // The type is asked before the arrays are searched, so e must still be a live object even if
    // it was never registered.
    int kind = e->GetType();
    if (kind < 0 || kind >= 4) return SK_ERR_NOT_FOUND;
    for (uint32_t i = 0; i < elems[kind].count; ++i)
        if (elems[kind].items[i] == e) {
            DestroyAt(static_cast<E_SK_ELEM>(kind), i);
            return 0;
        }
    return SK_ERR_NOT_FOUND;
}

int cCharSys::DeleteSkElem(E_SK_ELEM kind, unsigned index) {
    if (static_cast<unsigned>(kind) >= 4 || index >= elems[kind].count) return SK_ERR_RANGE;
    DestroyAt(kind, index);
    return 0;
}

int cCharSys::DeleteSkElem(E_SK_ELEM kind, const char* name) {
    cSkElem* e = GetSkElem(kind, name);
    return e ? DeleteSkElem(e) : SK_ERR_NOT_FOUND;
}

// Reads one element: a 16-byte tag, a two-byte name length, the name, then the body that the
// element's own _Load reads. The file position must be at a tag.
int cCharSys::_LoadElem(FILE* file) {
    char tag[16];
    if (fread(tag, 1, 16, file) != 16) return SK_ERR_SHORT;
    int kind;
    // Only the leading characters of the tag are compared; the rest of the 16 bytes is ignored.
    if (!memcmp(tag, "Skeleton1.00", 12)) kind = SK_SKELETON;
    else if (!memcmp(tag, "Skin1.00", 8)) kind = SK_SKIN;
    else if (!memcmp(tag, "SkAnimation1.00", 15)) kind = SK_ANIMATION;
    else return SK_ERR_BAD_TAG;

    uint8_t len[2];
    if (fread(len, 1, 2, file) != 2) return SK_ERR_SHORT;
    // Low byte first: the bytes 05 01 give 5 + 256 = 261.
    size_t length = len[0] | (len[1] << 8);
    // The extra zero byte ends the name, since the file stores no terminator that could be relied
    // on; a length of 0 gives an empty name.
    std::vector<char> text(length + 1, 0);
    if (length && fread(text.data(), 1, length, file) != length) return SK_ERR_SHORT;
    const char* name = text.data();

    cSkElem* old = GetSkElem(static_cast<E_SK_ELEM>(kind), name);
    cSkElem* e = NewElement(kind);
    e->SetName(name);
    // The new element is loaded completely before the old one is touched, so a damaged file leaves
    // the registered element of that name in place.
    int result = e->_Load(file);
    if (result < 0) {
        delete e;
        return result;
    }
    if (!old) {
        int added = AddSkElem(e);
        if (added < 0) {
            delete e;
            return added;
        }
        return result;
    }
    t_array<cSkElem*>& a = elems[kind];
    for (uint32_t i = 0; i < a.count; ++i)
        if (a.items[i] == old) {
            // Characters let go of the old element before it is deleted; the new one then takes
            // over its slot, so the index stays the same.
            _OnDeleteElem(old);
            delete old;
            a.items[i] = e;
            break;
        }
    return result;
}

int cCharSys::LoadDataFromStream(FILE* file) {
    // The size of what was opened (a symbolic link's own size would say
    // nothing about the file it names).
    long here = ftell(file);
    if (here < 0 || fseek(file, 0, SEEK_END) != 0) return SK_ERR_OPEN;
    long size = ftell(file);
    fseek(file, here, SEEK_SET);
    int result = 0;
    // A file may hold several elements in a row. Those read before an error stay registered, and a
    // file with no bytes left returns 0 without loading any.
    while (ftell(file) < size) {
        result = _LoadElem(file);
        if (result < 0) break;
    }
    return result < 0 ? result : 0;
}

int cCharSys::LoadDataFromFile(const char* path) { return LoadElementFile(path, nullptr); }

int cCharSys::LoadElementFile(const char* path, std::string* why) {
    // Opened as every data file is: a pipe or a device in the file's place
    // is refused on the open descriptor, without blocking.
    std::string fault;
    FILE* file = path ? OpenRegularFile(path, &fault) : nullptr;
    if (!file) {
        // The reason is written only on failure; after a success the caller's string is unchanged.
        if (why) *why = path ? fault : "no path";
        return SK_ERR_OPEN;
    }
    int result = LoadDataFromStream(file);
    fclose(file);
    if (result < 0 && why) *why = ElementFault(result);
    return result;
}

const char* cCharSys::ElementFault(int code) {
    switch (code) {
        case SK_ERR_BAD_TAG: return "an element of unknown type";
        case SK_ERR_OPEN: return "cannot be opened";
        case SK_ERR_BAD_INDEX: return "a triangle index beyond the vertices";
        case SK_ERR_SHORT: return "the file ends inside an element";
        case SK_ERR_MEMORY: return "an element too large for memory";
        case SK_ERR_RANGE: return "an index out of range";
        case SK_ERR_DATA: return "damaged element data";
        default: return "damaged";
    }
}

namespace {

// A scanned path as the player knows it: from the data folder.
const char* Shown(const std::string& path) { return path.compare(0, 2, "./") == 0 ? path.c_str() + 2 : path.c_str(); }

}  // namespace

int cCharSys::LoadDataFromDir(const char* folder) {
    if (!folder) return SK_ERR_OPEN;
    // A file the game goes on without is told to the player once.
    int result = 0;
    // One bad file does not stop the scan. The return value is the code of the last failure, or 0
    // if no load failed.
    for (const char* extension : {".ske", ".ska", ".ski"})
        for (const std::string& path : FilesWithExtension(folder, extension)) {
            std::string why;
            int r = LoadElementFile(path.c_str(), &why);
            struct stat st;
            if (r < 0) {
                result = r;
                faults::Tell("Character file", Shown(path), "not loaded", why.c_str());
            } else if (stat(path.c_str(), &st) == 0 && st.st_size == 0) {
                faults::Tell("Character file", Shown(path), "not loaded", "an empty file");
            }
        }
    // Characters come last because their Load is given this registry, which by now holds the
    // skeletons, animations and skins of the folder.
    for (const std::string& path : FilesWithExtension(folder, ".skc")) {
        cSkCharacter* c = new cSkCharacter();
        std::string why;
        int r = c->Load(path.c_str(), *this, &why);
        if (r < 0 || AddSkElem(c) < 0) {
            delete c;
            if (r < 0) {
                result = r;
                faults::Tell("Character file", Shown(path), "not loaded", why.c_str());
            }
            continue;
        }
    }
    return result;
}
