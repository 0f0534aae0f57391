// Event descriptors and sending events to processes (POSIX signals).
#include "platform/appleevents.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"

namespace plat {

// Keeps a descriptor as a type code plus an optional heap record, holding raw bytes or a tree of
// items and attributes. Values go in and come out as deep copies, so disposing of one descriptor
// leaves the others intact. The public calls check their arguments, reach entries by keyword
// through Find and Put, and convert through AECoerceDesc, which hands plain values to CoercePlain.
// Reading a parameter marks it, and the missed-keyword attribute later looks for an unmarked one.
// AESend resolves the address first, then turns a quit event into a queued request or a signal.
struct AEItem {
    AEKeyword key;
    AEDesc desc;
    bool read;
};

// Plain values use bytes; structured ones use items and attributes. IsStructured goes by the flag
// and not by the type code.
struct AEDataRecord {
    std::vector<uint8_t> bytes;
    bool structured = false;       // a list, record, event or specifier
    std::vector<AEItem> items;     // list items (key 0) or parameters
    std::vector<AEItem> attributes;
};

namespace {

// While this is null, Destination finds no process for a signature.
SignatureLookup sLookup = nullptr;
// Ids handed out run from 1 to 32767, so none equals kAutoGenerateReturnID, which is -1.
int16_t sNextReturnID = 1;

// Type of the value behind the missed-keyword attribute. IsCode accepts it, so a caller can ask
// for the keyword as 'type', 'enum' or text.
const DescType kKeyword = FourCC("keyw");

bool IsList(const AEDesc* d) { return d && d->descriptorType == typeAEList && d->dataHandle; }
bool IsStructured(const AEDesc* d) { return d && d->dataHandle && d->dataHandle->structured; }

// Overwrites out without freeing what it held, so a reused descriptor must be disposed of first.
// An empty null descriptor gets no record; an empty value of another type gets one with zero
// bytes.
Status NewPlain(DescType type, const void* data, size_t size, AEDesc* out) {
    out->descriptorType = type;
    out->dataHandle = nullptr;
    if (type == typeNull && size == 0) return kNoErr;
    AEDataRecord* r = new AEDataRecord();
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (size) r->bytes.assign(p, p + size);
    out->dataHandle = r;
    return kNoErr;
}

Status NewText(DescType type, const std::string& text, AEDesc* out) {
    return NewPlain(type, text.data(), text.size(), out);
}

AEDataRecord* Copy(const AEDataRecord* from);

// The read marks travel with the copies, so a duplicated event reports the same missed keyword as
// its source.
void CopyItems(const std::vector<AEItem>& from, std::vector<AEItem>& to) {
    for (const AEItem& i : from) to.push_back(AEItem{i.key, AEDesc{i.desc.descriptorType, Copy(i.desc.dataHandle)}, i.read});
}

// Copies the whole tree, coming back here through CopyItems for each nested value. A null record
// copies to null, which lets null descriptors pass through.
AEDataRecord* Copy(const AEDataRecord* from) {
    if (!from) return nullptr;
    AEDataRecord* r = new AEDataRecord();
    r->bytes = from->bytes;
    r->structured = from->structured;
    CopyItems(from->items, r->items);
    CopyItems(from->attributes, r->attributes);
    return r;
}

// Frees nested records before their owner. This relies on entries being stored as copies: a record
// shared by two entries would be freed twice.
void Free(AEDataRecord* r) {
    if (!r) return;
    for (AEItem& i : r->items) Free(i.desc.dataHandle);
    for (AEItem& i : r->attributes) Free(i.desc.dataHandle);
    delete r;
}

// Gives a descriptor without a record a shared empty vector, so callers can check the size without
// testing the handle.
const std::vector<uint8_t>& Bytes(const AEDesc* d) {
    static const std::vector<uint8_t> none;
    return d->dataHandle ? d->dataHandle->bytes : none;
}

std::string Text(const AEDesc* d) {
    const std::vector<uint8_t>& b = Bytes(d);
    return std::string(b.begin(), b.end());
}

// --- numbers -------------------------------------------------------------

bool IsNumeric(DescType t) {
    return t == typeSInt16 || t == typeSInt32 || t == typeIEEE64BitFloatingPoint || t == typeBoolean ||
           t == typeTrue || t == typeFalse;
}

// Goes through double, which holds each 16-bit and 32-bit integer exactly. The data must have
// exactly the size of its type, or the memcpy would read past it or take only a part.
bool ReadNumber(const AEDesc* d, double& value) {
    const std::vector<uint8_t>& b = Bytes(d);
    switch (d->descriptorType) {
        case typeSInt16: {
            int16_t v;
            if (b.size() != sizeof(v)) return false;
            memcpy(&v, b.data(), sizeof(v));
            value = v;
            return true;
        }
        case typeSInt32: {
            int32_t v;
            if (b.size() != sizeof(v)) return false;
            memcpy(&v, b.data(), sizeof(v));
            value = v;
            return true;
        }
        case typeIEEE64BitFloatingPoint: {
            if (b.size() != sizeof(value)) return false;
            memcpy(&value, b.data(), sizeof(value));
            return std::isfinite(value);
        }
        case typeBoolean:
            if (b.size() != 1) return false;
            value = b[0] ? 1 : 0;
            return true;
        // For these two the type alone is the value; their bytes are not looked at.
        case typeTrue: value = 1; return true;
        case typeFalse: value = 0; return true;
        case typeChar: {
            std::string t = Text(d);
            if (t == "true") {
                value = 1;
                return true;
            }
            if (t == "false") {
                value = 0;
                return true;
            }
            const char* s = t.c_str();
            while (*s == ' ' || *s == '\t') ++s;
            // Blank text has to be refused here: strtod would convert nothing, leave end at the
            // terminator and so pass the check below as 0.
            if (!*s) return false;
            char* end = nullptr;
            errno = 0;
            value = strtod(s, &end);
            while (end && (*end == ' ' || *end == '\t')) ++end;
            // The whole text must be one finite number: "12 " gives 12, "12x" stops at the x,
            // "1e999" sets errno and "inf" is not finite. The search for a zero byte refuses text
            // that c_str would cut short.
            return errno == 0 && end && *end == 0 && std::isfinite(value) && t.find('\0') == std::string::npos;
        }
        default: return false;
    }
}

Status WriteNumber(double value, DescType type, AEDesc* out) {
    switch (type) {
        case typeSInt16: {
            // Rounds before the range check, halves away from zero: 32767.4 becomes 32767 and
            // fits, 32767.5 becomes 32768 and fails. The check must precede the cast, which is
            // undefined for a double outside the integer's range.
            double r = std::round(value);
            if (r < -32768 || r > 32767) return errAECoercionFail;
            int16_t v = static_cast<int16_t>(r);
            return NewPlain(type, &v, sizeof(v), out);
        }
        case typeSInt32: {
            double r = std::round(value);
            if (r < -2147483648.0 || r > 2147483647.0) return errAECoercionFail;
            int32_t v = static_cast<int32_t>(r);
            return NewPlain(type, &v, sizeof(v), out);
        }
        case typeIEEE64BitFloatingPoint: return NewPlain(type, &value, sizeof(value), out);
        case typeBoolean: {
            // Only exactly 0 and 1 convert; 2 or 0.5 fails instead of counting as true.
            if (value != 0 && value != 1) return errAECoercionFail;
            uint8_t v = value != 0;
            return NewPlain(type, &v, 1, out);
        }
        case typeChar: {
            char text[64];
            // Whole numbers below 1e15 print without a fraction, so 3.0 gives "3", and the limit
            // keeps the cast in range. Others get 17 significant digits, enough to read the same
            // double back: 0.1 gives "0.10000000000000001". A boolean comes out as "1" or "0", not
            // as a word.
            if (value == std::floor(value) && std::fabs(value) < 1e15)
                snprintf(text, sizeof(text), "%lld", static_cast<long long>(value));
            else
                snprintf(text, sizeof(text), "%.17g", value);
            return NewText(typeChar, text, out);
        }
        default: return errAECoercionFail;
    }
}

// --- codes and files -------------------------------------------------------

bool IsCode(DescType t) { return t == typeType || t == typeEnumerated || t == kKeyword; }
bool IsFile(DescType t) { return t == typeFSS || t == typeFSRef || t == typeAlias; }

// Text can stand for a code, a path or a number, so the wanted type decides how it is read. Types
// with no common group, such as a file and a number, fail at the end.
Status CoercePlain(const AEDesc* d, DescType type, AEDesc* out) {
    DescType from = d->descriptorType;
    const std::vector<uint8_t>& b = Bytes(d);
    if (IsCode(from) && IsCode(type) && b.size() == 4) return NewPlain(type, b.data(), 4, out);
    if (IsCode(from) && type == typeChar && b.size() == 4) {
        uint32_t code;
        memcpy(&code, b.data(), 4);
        // Codes are integers in host byte order, while their text has the highest byte first.
        // Shifting keeps the result the same on any machine: 0x71756974 gives "quit", and the
        // branch below builds the same number from those letters.
        char text[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
        return NewPlain(typeChar, text, 4, out);
    }
    if (from == typeChar && IsCode(type)) {
        if (b.size() != 4) return errAECoercionFail;
        uint32_t code = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
        return NewPlain(type, &code, 4, out);
    }
    if ((from == typeChar || IsFile(from)) && (type == typeChar || IsFile(type))) {
        std::string path = Text(d);
        if (IsFile(type)) {
            // A file specification is an absolute path; a reference or alias
            // names an item that exists.
            struct stat st;
            // A zero byte is refused because stat would read the path only up to it. 'fss ' skips
            // the stat call on the next line, so it can name a file yet to be created.
            if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return errAECoercionFail;
            if (type != typeFSS && stat(path.c_str(), &st) != 0) return errAECoercionFail;
        }
        return NewText(type, path, out);
    }
    if ((IsNumeric(from) || from == typeChar) && (IsNumeric(type) || type == typeChar)) {
        double value;
        if (!ReadNumber(d, value)) return errAECoercionFail;
        if (type == typeTrue || type == typeFalse) return errAECoercionFail;
        return WriteNumber(value, type, out);
    }
    return errAECoercionFail;
}

// The pointer leads into the vector and holds only until an entry is added.
AEItem* Find(std::vector<AEItem>& items, AEKeyword key) {
    for (AEItem& i : items)
        if (i.key == key) return &i;
    return nullptr;
}

// The copy comes before the old entry is freed, so a record can be put into itself while that
// entry is still part of the source. Replacing keeps the entry's place and clears its mark, so the
// new value counts as unread.
void Put(std::vector<AEItem>& items, AEKeyword key, const AEDesc& value) {
    AEDesc copy{value.descriptorType, Copy(value.dataHandle)};
    if (AEItem* i = Find(items, key)) {
        Free(i->desc.dataHandle);
        i->desc = copy;
        i->read = false;
    } else {
        items.push_back(AEItem{key, copy, false});
    }
}

Status CopyOut(const AEDesc& value, DescType type, DescType* actualType, void* buffer, long size, long* actualSize) {
    AEDesc got;
    Status s = AECoerceDesc(&value, type, &got);
    if (s) return s;
    // Lists and records have no flat bytes to copy, so the coerced value is released and the call
    // fails.
    if (IsStructured(&got)) {
        AEDisposeDesc(&got);
        return errAEWrongDataType;
    }
    const std::vector<uint8_t>& b = Bytes(&got);
    if (actualType) *actualType = got.descriptorType;
    // Reports the full size even when the buffer is smaller, so a caller can notice the cut: a
    // 4-byte 'long' with size 2 copies 2 bytes and reports 4. A null buffer asks for type and size
    // only.
    if (actualSize) *actualSize = static_cast<long>(b.size());
    if (buffer && size > 0) memcpy(buffer, b.data(), std::min(b.size(), static_cast<size_t>(size)));
    AEDisposeDesc(&got);
    return kNoErr;
}

Status NewStructured(DescType type, AEDesc* out) {
    out->descriptorType = type;
    out->dataHandle = new AEDataRecord();
    out->dataHandle->structured = true;
    return kNoErr;
}

// The process an event is addressed to: 0 for this process.
Status Destination(const AEDesc* event, pid_t& pid) {
    AEItem* addr = Find(event->dataHandle->attributes, keyAddressAttr);
    if (!addr) return procNotFound;
    const std::vector<uint8_t>& b = Bytes(&addr->desc);
    int32_t id = 0;
    if (addr->desc.descriptorType == typeProcessSerialNumber && b.size() == 8) {
        uint32_t words[2];
        memcpy(words, b.data(), 8);
        // The id must be from 1 to 0x7FFFFFFF. Zero or a negative number would make kill address a
        // group of processes instead of one.
        if (words[0] != 0 || words[1] == 0 || words[1] > 0x7FFFFFFF) return procNotFound;
        id = static_cast<int32_t>(words[1]);
    } else if (addr->desc.descriptorType == typeApplSignature && b.size() == 4) {
        uint32_t signature;
        memcpy(&signature, b.data(), 4);
        if (!sLookup || !sLookup(signature, &id) || id <= 0) return procNotFound;
    } else {
        return procNotFound;
    }
    if (id == getpid()) {
        pid = 0;
        return kNoErr;
    }
    // Signal 0 delivers nothing and only tests for the process. A refusal for lack of permission
    // still proves that it exists, so only ESRCH counts as not running.
    if (kill(id, 0) != 0 && errno == ESRCH) return procNotFound;
    pid = id;
    return kNoErr;
}

// A missing attribute, or one that is not 4 bytes long, gives 0, which matches neither code of the
// quit event.
uint32_t CodeAttribute(const AEDesc* event, AEKeyword key) {
    AEItem* a = Find(event->dataHandle->attributes, key);
    uint32_t code = 0;
    if (a && Bytes(&a->desc).size() == 4) memcpy(&code, Bytes(&a->desc).data(), 4);
    return code;
}

}  // namespace

Status AECreateDesc(DescType type, const void* data, long size, AEDesc* out) {
    // Null data is accepted only together with size 0.
    if (!out || size < 0 || (size > 0 && !data)) return kParamErr;
    return NewPlain(type, data, static_cast<size_t>(size), out);
}

// Leaves a null descriptor behind, so a second call has nothing to free and the variable can be
// filled again.
Status AEDisposeDesc(AEDesc* desc) {
    if (!desc) return kParamErr;
    Free(desc->dataHandle);
    desc->dataHandle = nullptr;
    desc->descriptorType = typeNull;
    return kNoErr;
}

Status AEDuplicateDesc(const AEDesc* desc, AEDesc* out) {
    if (!desc || !out) return kParamErr;
    AEDesc copy{desc->descriptorType, Copy(desc->dataHandle)};
    *out = copy;
    return kNoErr;
}

// A result of 0 can mean a null pointer, a structured descriptor or an empty value.
long AEGetDescDataSize(const AEDesc* desc) {
    if (!desc || IsStructured(desc)) return 0;
    return static_cast<long>(Bytes(desc).size());
}

// Does not tell how many bytes were copied; AEGetDescDataSize gives the full length. The buffer
// beyond the data stays as it was.
Status AEGetDescData(const AEDesc* desc, void* buffer, long size) {
    if (!desc || (size > 0 && !buffer)) return kParamErr;
    if (IsStructured(desc)) return errAEWrongDataType;
    const std::vector<uint8_t>& b = Bytes(desc);
    if (size > 0) memcpy(buffer, b.data(), std::min(b.size(), static_cast<size_t>(size)));
    return kNoErr;
}

// Clears out before converting, so a failed conversion leaves a null descriptor. Anything out
// still owned would be lost here, so it must be disposed of beforehand.
Status AECoerceDesc(const AEDesc* desc, DescType type, AEDesc* out) {
    if (!desc || !out) return kParamErr;
    out->descriptorType = typeNull;
    out->dataHandle = nullptr;
    // Has to come before the list case, or a list asked for as a list would be wrapped in a second
    // one.
    if (type == desc->descriptorType || type == typeWildCard) return AEDuplicateDesc(desc, out);
    if (type == typeAEList) {
        NewStructured(typeAEList, out);
        out->dataHandle->items.push_back(AEItem{0, AEDesc{desc->descriptorType, Copy(desc->dataHandle)}, false});
        return kNoErr;
    }
    if (IsStructured(desc)) return errAECoercionFail;
    return CoercePlain(desc, type, out);
}

Status AECreateList(bool isRecord, AEDesc* out) {
    if (!out) return kParamErr;
    return NewStructured(isRecord ? typeAERecord : typeAEList, out);
}

// Works for records and events too, where it counts parameters but not attributes.
Status AECountItems(const AEDesc* list, long* count) {
    if (!list || !count) return kParamErr;
    if (!IsStructured(list)) return errAEWrongDataType;
    *count = static_cast<long>(list->dataHandle->items.size());
    return kNoErr;
}

// Also walks records and events by position; the keyword is 0 for items of a list. An index out of
// range returns before out is touched.
Status AEGetNthDesc(const AEDesc* list, long n, DescType type, AEKeyword* keyword, AEDesc* out) {
    if (!list || !out) return kParamErr;
    if (!IsStructured(list)) return errAEWrongDataType;
    std::vector<AEItem>& items = list->dataHandle->items;
    if (n < 1 || n > static_cast<long>(items.size())) return errAEBadListItem;
    AEItem& item = items[static_cast<size_t>(n - 1)];
    if (keyword) *keyword = item.key;
    // The list is const, but that covers only the handle and not the record behind it, so the mark
    // can be set.
    item.read = true;
    return AECoerceDesc(&item.desc, type, out);
}

// With 3 items, n of 0 or 4 appends, 1 to 3 replaces, and 5 or -1 fails. The copy is made first so
// that a list can be put into itself, and the failing branch therefore has to free it.
Status AEPutDesc(AEDesc* list, long n, const AEDesc* item) {
    if (!list || !item) return kParamErr;
    if (!IsList(list)) return errAEWrongDataType;
    std::vector<AEItem>& items = list->dataHandle->items;
    AEDesc copy{item->descriptorType, Copy(item->dataHandle)};
    if (n == 0 || n == static_cast<long>(items.size()) + 1) {
        items.push_back(AEItem{0, copy, false});
    } else if (n >= 1 && n <= static_cast<long>(items.size())) {
        Free(items[static_cast<size_t>(n - 1)].desc.dataHandle);
        items[static_cast<size_t>(n - 1)].desc = copy;
    } else {
        Free(copy.dataHandle);
        return errAEBadListItem;
    }
    return kNoErr;
}

Status AEPutParamPtr(AEDesc* record, AEKeyword key, DescType type, const void* data, long size) {
    if (!record) return kParamErr;
    // Tests for structured and not a list, which lets records, events and object specifiers
    // through.
    if (!IsStructured(record) || IsList(record)) return errAEWrongDataType;
    AEDesc value;
    Status s = AECreateDesc(type, data, size, &value);
    if (s) return s;
    // Put stores its own copy, so the temporary value is still owned here and must be disposed of.
    Put(record->dataHandle->items, key, value);
    AEDisposeDesc(&value);
    return kNoErr;
}

Status AEPutParamDesc(AEDesc* record, AEKeyword key, const AEDesc* value) {
    if (!record || !value) return kParamErr;
    if (!IsStructured(record) || IsList(record)) return errAEWrongDataType;
    Put(record->dataHandle->items, key, *value);
    return kNoErr;
}

Status AEGetParamPtr(const AEDesc* record, AEKeyword key, DescType type, DescType* actualType, void* buffer,
                     long size, long* actualSize) {
    if (!record) return kParamErr;
    if (!IsStructured(record) || IsList(record)) return errAEWrongDataType;
    AEItem* item = Find(record->dataHandle->items, key);
    if (!item) return errAEDescNotFound;
    // Set before the conversion, so a parameter counts as read even when it cannot be coerced to
    // the wanted type.
    item->read = true;
    return CopyOut(item->desc, type, actualType, buffer, size, actualSize);
}

Status AEGetParamDesc(const AEDesc* record, AEKeyword key, DescType type, AEDesc* out) {
    if (!record || !out) return kParamErr;
    // Cleared ahead of the lookup, so a missing keyword leaves a null descriptor that can be
    // disposed of like a found one.
    out->descriptorType = typeNull;
    out->dataHandle = nullptr;
    if (!IsStructured(record) || IsList(record)) return errAEWrongDataType;
    AEItem* item = Find(record->dataHandle->items, key);
    if (!item) return errAEDescNotFound;
    item->read = true;
    return AECoerceDesc(&item->desc, type, out);
}

Status AECreateAppleEvent(uint32_t eventClass, uint32_t eventID, const AEDesc* target, int16_t returnID,
                          int32_t transactionID, AEDesc* out) {
    if (!out || !target) return kParamErr;
    NewStructured(typeAppleEvent, out);
    std::vector<AEItem>& attributes = out->dataHandle->attributes;
    AEDesc value;
    NewPlain(typeType, &eventClass, 4, &value);
    Put(attributes, keyEventClassAttr, value);
    // Needed before each reuse of value, since NewPlain overwrites the handle without freeing it.
    AEDisposeDesc(&value);
    NewPlain(typeType, &eventID, 4, &value);
    Put(attributes, keyEventIDAttr, value);
    AEDisposeDesc(&value);
    // The event keeps its own copy of the target; the caller still has to dispose of the original.
    Put(attributes, keyAddressAttr, *target);
    if (returnID == kAutoGenerateReturnID) {
        returnID = sNextReturnID++;
        // After 32767 the counter no longer holds a positive number and starts again at 1.
        if (sNextReturnID <= 0) sNextReturnID = 1;
    }
    NewPlain(typeSInt16, &returnID, 2, &value);
    Put(attributes, keyReturnIDAttr, value);
    AEDisposeDesc(&value);
    NewPlain(typeSInt32, &transactionID, 4, &value);
    Put(attributes, keyTransactionIDAttr, value);
    AEDisposeDesc(&value);
    return kNoErr;
}

Status AEGetAttributeDesc(const AEDesc* event, AEKeyword key, DescType type, AEDesc* out) {
    if (!event || !out) return kParamErr;
    out->descriptorType = typeNull;
    out->dataHandle = nullptr;
    if (event->descriptorType != typeAppleEvent || !IsStructured(event)) return errAENotAEDesc;
    // This attribute is worked out on request and not stored. Parameters are tried in the order
    // they were first put, and each read moves the answer on to the next unmarked one.
    if (key == keyMissedKeywordAttr) {
        for (const AEItem& i : event->dataHandle->items)
            if (!i.read) {
                AEDesc missed;
                NewPlain(kKeyword, &i.key, 4, &missed);
                Status s = AECoerceDesc(&missed, type, out);
                AEDisposeDesc(&missed);
                return s;
            }
        return errAEDescNotFound;
    }
    AEItem* a = Find(event->dataHandle->attributes, key);
    if (!a) return errAEDescNotFound;
    return AECoerceDesc(&a->desc, type, out);
}

Status AEGetAttributePtr(const AEDesc* event, AEKeyword key, DescType type, DescType* actualType, void* buffer,
                         long size, long* actualSize) {
    AEDesc value;
    // Fetches the value as it is and leaves the conversion to CopyOut, so the missed keyword works
    // here as well.
    Status s = AEGetAttributeDesc(event, key, typeWildCard, &value);
    if (s) return s;
    s = CopyOut(value, type, actualType, buffer, size, actualSize);
    AEDisposeDesc(&value);
    return s;
}

// Nested containers are copied whole, so the specifier stays valid after its inputs are gone.
Status CreateObjSpecifier(DescType desiredClass, const AEDesc* container, DescType keyForm, const AEDesc* keyData,
                          bool disposeInputs, AEDesc* out) {
    if (!container || !keyData || !out) return kParamErr;
    NewStructured(typeObjectSpecifier, out);
    std::vector<AEItem>& items = out->dataHandle->items;
    AEDesc value;
    NewPlain(typeType, &desiredClass, 4, &value);
    Put(items, keyAEDesiredClass, value);
    AEDisposeDesc(&value);
    Put(items, keyAEContainer, *container);
    NewPlain(typeEnumerated, &keyForm, 4, &value);
    Put(items, keyAEKeyForm, value);
    AEDisposeDesc(&value);
    Put(items, keyAEKeyData, *keyData);
    // Must follow the Put calls, which copy from these inputs. The caller's variables become null
    // descriptors. A call that fails with kParamErr disposes of nothing.
    if (disposeInputs) {
        AEDisposeDesc(const_cast<AEDesc*>(container));
        AEDisposeDesc(const_cast<AEDesc*>(keyData));
    }
    return kNoErr;
}

Status AESend(const AEDesc* event, AEDesc* reply, int32_t sendMode, int16_t priority, int32_t timeout) {
    // Done before any check, so the caller can dispose of the reply whatever the result.
    if (reply) {
        reply->descriptorType = typeNull;
        reply->dataHandle = nullptr;
    }
    if (!event) return kParamErr;
    if (event->descriptorType != typeAppleEvent || !IsStructured(event)) return errAENotAEDesc;
    // The low two bits hold the reply mode: 0x11, no reply and never interact, gives 1, while 0x10
    // alone gives 0 and is refused.
    int32_t replyMode = sendMode & 0x03;
    if (replyMode == 0) return errAEUnknownSendMode;
    pid_t pid = 0;
    // Resolved before looking at the event, so a process that does not run gives procNotFound for
    // any event.
    Status s = Destination(event, pid);
    if (s) return s;
    bool quit = CodeAttribute(event, keyEventClassAttr) == FourCC("aevt") &&
                CodeAttribute(event, keyEventIDAttr) == FourCC("quit");
    if (!quit) return pid == 0 ? errAEEventNotHandled : connectionInvalid;
    if (pid == 0) {
        // Only queues the request; the program quits when its event handling gets to it, not
        // inside this call.
        PostEvent(MakeQuitRequestEvent());
    } else if (kill(pid, SIGTERM) != 0) {
        // The process can end between the test in Destination and this signal, which makes ESRCH
        // possible here. Another error, such as lack of permission, means it runs but cannot be
        // reached.
        return errno == ESRCH ? procNotFound : connectionInvalid;
    }
    // Filled as soon as the request or signal is sent, so it does not show that the target has
    // quit. The caller disposes of it.
    if (replyMode == kAEWaitReply && reply) AECreateList(true, reply);
    return kNoErr;
}

// Replaces the lookup set before; null removes it.
void SetSignatureLookup(SignatureLookup lookup) { sLookup = lookup; }

}  // namespace plat
