/*
 * Turns the main XML file into a table of labels and paths indexed by id, and serves reads by id
 * from loose files or the archive. Init must succeed before ids mean anything. Open then yields a
 * handle which Read, Seek, Tell and GetLength dispatch on: a stream goes to stdio, an entry id
 * goes to the zip with the handle's own position. Load and LoadXML are built from those calls, and
 * the byte sources at the end put bounds checks over memory or a handle. Failures are formatted
 * into one shared error buffer, so a later failure replaces an earlier message.
 */
#include "engine/files/Filesys.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/files/SafeFile.h"
#include "engine/Utils.h"
#include "engine/files/ZIP.h"

filesys FILESYS;

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

// An owned copy of a + b + c, without the 1024-character cut of stradd, so
// a long path is never silently shortened into another one.
char* JoinPath(const char* a, const char* b, const char* c) {
    // Three empty parts give null rather than an empty string, which Open then treats as an id
    // without a path. The last copy takes nc + 1 bytes to bring the terminator along. The result
    // comes from malloc, so Release pairs it with free.
    size_t na = strlen(a), nb = strlen(b), nc = strlen(c);
    if (na + nb + nc == 0) return nullptr;
    char* out = static_cast<char*>(malloc(na + nb + nc + 1));
    memcpy(out, a, na);
    memcpy(out + na, b, nb);
    memcpy(out + na + nb, c, nc + 1);
    return out;
}

}  // namespace

// The tables must start as null pointers, because Init begins with Release, which frees every
// slot.
filesys::filesys() : paths(), labels(), current(nullptr), archive(nullptr), fileCount(0), error(), openFault() {}

filesys::~filesys() { Release(); }

// The constant false lets a bool caller report and return in one statement. No argument may point
// into error itself, since the formatting overwrites it.
bool filesys::Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(error, sizeof(error), format, args);
    va_end(args);
    return false;
}

// The old table goes first and the new one is filled only after the XML has passed its checks, so
// a failed Init leaves an empty table, not the previous one.
bool filesys::Init(const char* path) {
    Release();
    TiXmlDocument document;
    // Read through the checks every data file gets: a pipe or a folder in
    // its place, or a file too large or too deeply nested for the parser,
    // is refused with its name.
    std::string why;
    FILE* file = OpenRegularFile(path, &why);
    if (!file && why == "not found") return Fail("%s(0,0): Failed to open file", OrEmpty(path));
    if (!file) return Fail("File <%s> cannot be read: %s.", OrEmpty(path), why.c_str());
    std::string text;
    char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0 && text.size() <= kMaxXmlBytes) text.append(chunk, got);
    // The loop above also stops once the text has passed kMaxXmlBytes, at most one chunk over.
    // CheckXmlShape then refuses it by size, so an endless file cannot fill memory. The error flag
    // has to be read before fclose.
    bool readError = ferror(file) != 0;
    fclose(file);
    if (readError) return Fail("File <%s> cannot be read.", path);
    if (!CheckXmlShape(text.data(), text.size(), &why)) return Fail("File <%s> refused: %s.", path, why.c_str());
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error())
        return Fail("%s(%i,%i): %s", path, document.ErrorRow(), document.ErrorCol(), OrEmpty(document.ErrorDesc()));
    TiXmlElement* root = document.RootElement();
    if (!root) return Fail("%s(%i,%i): %s", path, 1, 1, "Document has no root element.");

    // These attribute pointers belong to document and last only as long as it does, hence the
    // copies made for the table.
    const char* resPath = OrEmpty(root->Attribute("res_path"));
    // Ids follow the order of the file elements across all groups, so inserting one in the XML
    // shifts the ids after it.
    unsigned long id = 1;
    for (TiXmlElement* group = root->FirstChildElement("group"); group;
         group = group->NextSiblingElement("group")) {
        const char* groupPath = OrEmpty(group->Attribute("path"));
        for (TiXmlElement* file = group->FirstChildElement("file"); file; file = file->NextSiblingElement("file")) {
            // Checked before the slot is written: id 9999 still fits, and a 10000th file empties
            // the whole table instead of leaving a partial one.
            if (id > kMaxFiles) {
                Release();
                return Fail("File <%s> lists more than %u files.", path, kMaxFiles);
            }
            strcopy(labels[id], file->Attribute("label"));
            // The parts are joined without separators, so the XML has to carry the slashes:
            // "data/", "snd/" and "a.ogg" give "data/snd/a.ogg".
            paths[id] = JoinPath(resPath, groupPath, OrEmpty(file->Attribute("path")));
            // fileCount takes the id just used, before the increment, and so is the highest valid
            // id.
            fileCount = id++;
        }
    }
    // The count is one more than fileCount because the zip indexes its entries by id and slot 0 is
    // included. The object exists even when the archive could not be opened; its error text then
    // says why.
    archive = new zip(OrEmpty(root->Attribute("dat_path")), paths, static_cast<unsigned>(fileCount + 1));
    return true;
}

// Walks every slot, not just up to fileCount, so it also cleans up a table abandoned halfway
// through Init. Handles held by callers are not closed here, and after this they have to be passed
// explicitly, as there is no current one.
void filesys::Release() {
    for (unsigned i = 0; i <= kMaxFiles; ++i) {
        free(paths[i]);
        paths[i] = nullptr;
        free(labels[i]);
        labels[i] = nullptr;
    }
    fileCount = 0;
    delete archive;
    archive = nullptr;
    current = nullptr;
}

const char* filesys::ArchiveError() const { return archive ? archive->error : ""; }

const char* filesys::GetPath(unsigned long id) const { return id && id <= fileCount ? paths[id] : nullptr; }

const char* filesys::GetLabel(unsigned long id) const { return id && id <= fileCount ? labels[id] : nullptr; }

// The search runs upwards from 1, so a duplicated label resolves to its lowest id. It is linear in
// the table size; callers that need a file often can keep the id.
unsigned long filesys::GetFileId(const char* label) {
    if (!label) return 0;
    for (unsigned long id = 1; id <= fileCount; ++id)
        if (labels[id] && strcmp(labels[id], label) == 0) return id;
    Fail("File <%s> not found", label);
    return 0;
}

// An id outside the table has a null path, which fails the loose open and also skips the archive.
// Any other loose failure, a folder at the path included, still tries the archive.
FileHandle* filesys::Open(unsigned long id) {
    const char* path = GetPath(id);
    std::string why;
    FILE* file = OpenRegularFile(path, &why);
    int entry = 0;
    // The zip returns the id itself for an entry it holds and 0 otherwise, so 0 can stand for "no
    // entry" in the handle.
    if (!file && path && archive) entry = archive->fopen(static_cast<int>(id));
    if (!file && !entry) {
        // Nothing is left open, and the handle opened before this one is no
        // longer taken for "the file opened last".
        current = nullptr;
        // An archive that could not be indexed says why its entries are
        // missing.
        if (path && why != "not found") {
            Fail("File <%s> cannot be read: %s.", path, why.c_str());
            // A loose file that exists but cannot be used is reported ahead of archive trouble,
            // since it is the more exact reason.
            snprintf(openFault, sizeof(openFault), "%s", why.c_str());
        } else if (archive && archive->error[0]) {
            Fail("File <%s> not found, file ID = %i. %s", OrEmpty(path), static_cast<int>(id), archive->error);
            // The cut keeps the closing bracket: 11 characters, at most 200 of the archive's text
            // and 1 more make 212, within the 256 of openFault.
            snprintf(openFault, sizeof(openFault), "not found (%.200s)", archive->error);
        } else {
            Fail("File <%s> not found, file ID = %i.", OrEmpty(path), static_cast<int>(id));
            snprintf(openFault, sizeof(openFault), "%s", path ? "not found" : "no file of that id");
        }
        return nullptr;
    }
    openFault[0] = 0;
    // The caller owns the handle and gives it back through Close. A handle that was current before
    // is only replaced, not closed.
    current = new FileHandle{file, entry, 0};
    return current;
}

// Falls back to the current handle, so a null result means neither was there and the message is
// already set.
FileHandle* filesys::Resolve(FileHandle* handle) {
    if (!handle) handle = current;
    if (!handle) Fail("Open file first.");
    return handle;
}

unsigned long filesys::Read(void* buffer, unsigned long capacity, unsigned long n, FileHandle* handle) {
    handle = Resolve(handle);
    if (!handle || !buffer) return 0;
    // The clamp keeps a large n from running over the buffer; the returned count may be smaller
    // still at the end of the file.
    if (n > capacity) n = capacity;
    if (n == 0) return 0;
    if (handle->file) return fread(buffer, 1, n, handle->file);
    if (handle->entry && archive) return archive->fread(handle->entry, &handle->position, buffer, n);
    return 0;
}

// A loose file follows fseek, which accepts a target past the end, while an archive entry refuses
// it.
int filesys::Seek(long offset, int whence, FileHandle* handle) {
    handle = Resolve(handle);
    if (!handle) return -1;
    if (handle->file) return fseek(handle->file, offset, whence) == 0 ? 0 : -1;
    if (handle->entry && archive) return archive->fseek(handle->entry, &handle->position, offset, whence);
    return -1;
}

long filesys::Tell(FileHandle* handle) {
    handle = Resolve(handle);
    if (!handle) return -1;
    if (handle->file) return ftell(handle->file);
    if (handle->entry && archive) return static_cast<long>(handle->position);
    return -1;
}

// A loose file is measured by seeking to its end and back, so the caller's read position survives.
// An archive entry's size comes from the index.
long filesys::GetLength(FileHandle* handle) {
    handle = Resolve(handle);
    if (!handle) return -1;
    if (handle->file) {
        long old = ftell(handle->file);
        if (old < 0 || fseek(handle->file, 0, SEEK_END) != 0) return -1;
        long length = ftell(handle->file);
        fseek(handle->file, old, SEEK_SET);
        return length;
    }
    if (handle->entry && archive) return archive->size(handle->entry);
    return -1;
}

void filesys::Close(FileHandle* handle) {
    handle = Resolve(handle);
    if (!handle) return;
    if (handle->file) fclose(handle->file);
    // Without this, later calls with a null handle would use freed memory. An archive entry has no
    // stream of its own to close.
    if (current == handle) current = nullptr;
    delete handle;
}

// Open makes its handle the current one and Close clears it, so no current handle is left after a
// Load. Code reading another file across this call must pass its handle explicitly.
char* filesys::Load(int id, char* buffer, long* length, unsigned long capacity) {
    FileHandle* handle = Open(static_cast<unsigned long>(id));
    if (!handle) return nullptr;
    const char* path = OrEmpty(GetPath(static_cast<unsigned long>(id)));
    long size = GetLength(handle);
    if (size < 0) {
        Close(handle);
        Fail("File <%s> could not be read.", path);
        return nullptr;
    }
    unsigned long bytes = static_cast<unsigned long>(size);
    char* out = buffer;
    if (buffer) {
        if (bytes > capacity) {
            Close(handle);
            Fail("File <%s> does not fit its buffer.", path);
            return nullptr;
        }
    } else {
        // The extra byte holds the terminator and makes an empty file a valid one-byte allocation.
        // The nothrow form turns lack of memory into an ordinary failure.
        out = new (std::nothrow) char[bytes + 1];
        if (!out) {
            Close(handle);
            Fail("File <%s> could not be read.", path);
            return nullptr;
        }
    }
    unsigned long got = Read(out, bytes, bytes, handle);
    Close(handle);
    // A short read counts as failure, and only memory allocated here is freed. A caller's buffer
    // may then hold part of the file.
    if (got != bytes) {
        if (out != buffer) delete[] out;
        Fail("File <%s> could not be read.", path);
        return nullptr;
    }
    // A caller's buffer gets a terminator only if a byte is spare: 10 bytes in a buffer of 10 stay
    // unterminated, in one of 11 they end with a NUL.
    if (!buffer || bytes < capacity) out[bytes] = 0;
    if (length) *length = size;
    return out;
}

// A parse error is told from an unreadable file by document->Error() alone, so document should
// arrive without an error from earlier use.
filesys::XmlLoad filesys::LoadLabelXML(const char* label, TiXmlDocument* document, char* message,
                                       size_t capacity, const char* parsePrefix) {
    XmlLoad result = XML_LOADED;
    const unsigned long id = GetFileId(label);
    if (!id)
        result = XML_UNKNOWN_LABEL;
    else if (!LoadXML(static_cast<int>(id), document))
        result = document && document->Error() ? XML_PARSE_ERROR : XML_UNREADABLE;
    // On success message is left untouched, so callers have to look at the result first.
    if (result == XML_LOADED || !message || !capacity) return result;
    if (result == XML_PARSE_ERROR && parsePrefix)
        snprintf(message, capacity, "%s: (%i,%i): %s", parsePrefix, document->ErrorRow(), document->ErrorCol(),
                 OrEmpty(document->ErrorDesc()));
    else
        snprintf(message, capacity, "%s", error);
    return result;
}

bool filesys::LoadXML(int id, TiXmlDocument* document) {
    if (!document) return false;
    // The size is checked before anything is read, the nesting before the
    // parser (which recurses per level) sees it.
    FileHandle* handle = Open(static_cast<unsigned long>(id));
    if (!handle) return false;
    // A length of -1 passes the size test below and is left to Load, which reports the failure.
    long size = GetLength(handle);
    Close(handle);
    const char* label = OrEmpty(GetLabel(static_cast<unsigned long>(id)));
    std::string why;
    if (size > static_cast<long>(kMaxXmlBytes)) {
        // With null text only the size is judged; the call is made here for its wording of the
        // reason.
        CheckXmlShape(nullptr, static_cast<size_t>(size), &why);
        return Fail("XML file <%s> refused: %s.", label, why.c_str());
    }
    long length = 0;
    char* text = Load(id, nullptr, &length);
    if (!text) return false;
    if (!CheckXmlShape(text, static_cast<size_t>(length), &why)) {
        delete[] text;
        return Fail("XML file <%s> refused: %s.", label, why.c_str());
    }
    document->Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
    // TinyXML copies names and values into its nodes, so the text can go right after parsing.
    delete[] text;
    if (document->Error())
        return Fail("%s(%i,%i): %s", OrEmpty(GetPath(static_cast<unsigned long>(id))), document->ErrorRow(),
                    document->ErrorCol(), OrEmpty(document->ErrorDesc()));
    return true;
}

// ---------------------------------------------------------------------------
// byte sources

MemorySource::MemorySource(const uint8_t* data, size_t size)
    : data_(data), length_(size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size)) {}

bool MemorySource::ReadAt(uint32_t offset, void* buffer, uint32_t n) {
    // The sum is taken in 64 bits: offset 0xFFFFFFF0 plus 0x20 would wrap to 0x10 in 32 bits and
    // pass the test.
    if (static_cast<uint64_t>(offset) + n > length_) return false;
    if (n) memcpy(buffer, data_ + offset, n);
    return true;
}

// The handle is borrowed and has to outlive this source. Null is tested here because FILESYS would
// take it for the current handle and measure an unrelated file.
FileSource::FileSource(FileHandle* handle) : handle_(handle), length_(0), position_(0) {
    long length = handle ? FILESYS.GetLength(handle) : -1;
    if (length > 0) length_ = static_cast<unsigned long>(length) > 0xFFFFFFFFul ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
    long at = handle ? FILESYS.Tell(handle) : 0;
    position_ = at > 0 ? static_cast<uint32_t>(at) : 0;
}

bool FileSource::ReadAt(uint32_t offset, void* buffer, uint32_t n) {
    if (!handle_ || static_cast<uint64_t>(offset) + n > length_) return false;
    // Consecutive reads need no seek. This relies on nobody else moving the handle while the
    // source is in use.
    if (offset != position_) {
        if (FILESYS.Seek(static_cast<long>(offset), SEEK_SET, handle_) != 0) return false;
        position_ = offset;
    }
    unsigned long got = n ? FILESYS.Read(buffer, n, n, handle_) : 0;
    // Advances by what was really read, so position_ also matches the handle after a short read.
    position_ += static_cast<uint32_t>(got);
    return got == n;
}
