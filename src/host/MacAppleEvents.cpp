/*
 * Wraps the event calls in classes that each own one descriptor and turn a failing status into a
 * throw through Check. A request starts at a CAETarget, which addresses a program; a CAEObject
 * specifies what is meant, a CAEEvent carries it to the target, and the answer is read by keyword
 * from a CAERecord. Create comes before any parameter is put, since it discards the descriptor
 * held so far. The free functions at the end return a status instead, and most of them turn
 * descriptors into file specifications and references.
 */
#include "host/MacAppleEvents.h"

#include <dirent.h>
#include <limits.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/win32/MacWin32.h"

using namespace plat;

namespace {

void Check(Status status) {
    if (status != kNoErr) ThrowError_(status);
}

// A descriptor disposed of when the scope ends, also when a call throws.
struct StTempDesc {
    AEDesc desc;
    ~StTempDesc() { AEDisposeDesc(&desc); }
};

// The running process whose program is the one found for the signature.
bool LookUpSignature(uint32_t signature, int32_t* processID) {
    FSRef program;
    if (!MacTools::FindApplication(signature, program)) return false;
    DIR* proc = opendir("/proc");
    if (!proc) return false;
    bool found = false;
    while (dirent* e = readdir(proc)) {
        // Only entries that start with a digit are processes; /proc also holds names such as
        // "self" and "meminfo".
        if (!isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
        std::string link = std::string("/proc/") + e->d_name + "/exe";
        char target[PATH_MAX];
        ssize_t n = readlink(link.c_str(), target, sizeof(target) - 1);
        // Kernel threads and processes of other users may have no readable link; they are passed
        // over.
        if (n <= 0) continue;
        // readlink does not terminate its result, which is why one byte of the buffer was held
        // back above.
        target[n] = 0;
        if (strcmp(target, program.path) == 0) {
            *processID = atoi(e->d_name);
            found = true;
            break;
        }
    }
    closedir(proc);
    return found;
}

// Text data as a length-prefixed string cut to 255 characters.
void ToPascal(const AEDesc& desc, unsigned char* text) {
    long size = AEGetDescDataSize(&desc);
    // The length has to fit the single byte text[0], so the caller's buffer needs up to 256 bytes:
    // 300 characters of data are stored as 255, with the length in front.
    if (size > 255) size = 255;
    text[0] = static_cast<unsigned char>(size);
    Check(AEGetDescData(&desc, text + 1, size));
}

}  // namespace

// --- CAEDesc ------------------------------------------------------------

CAEDesc::CAEDesc() {}

// Duplicates the descriptor, so the one passed in still belongs to the caller and has to be
// disposed of there.
CAEDesc::CAEDesc(const AEDesc& desc) { Check(AEDuplicateDesc(&desc, &mDesc)); }

CAEDesc::CAEDesc(const CAEDesc& other) : CAEDesc(other.mDesc) {}

CAEDesc& CAEDesc::operator=(const CAEDesc& other) {
    if (this == &other) return *this;
    AEDesc copy;
    // The copy is made before the old descriptor is given up: if duplicating throws, this object
    // keeps its former value.
    Check(AEDuplicateDesc(&other.mDesc, &copy));
    Dispose();
    mDesc = copy;
    return *this;
}

CAEDesc::~CAEDesc() { Dispose(); }

void CAEDesc::Dispose() {
    if (mDesc.dataHandle) AEDisposeDesc(&mDesc);
    // Back to an empty descriptor, so that a second Dispose, or the destructor after an explicit
    // one, finds no handle to free again.
    mDesc = AEDesc();
}

long CAEDesc::GetDataSize() const { return AEGetDescDataSize(&mDesc); }

void CAEDesc::GetData(unsigned long type, void* buffer, long size) const {
    if (mDesc.descriptorType == type) {
        Check(AEGetDescData(&mDesc, buffer, size));
        return;
    }
    // The coerced copy lives only for this call; StTempDesc frees it even when reading the data
    // throws.
    StTempDesc coerced;
    Check(AECoerceDesc(&mDesc, static_cast<DescType>(type), &coerced.desc));
    Check(AEGetDescData(&coerced.desc, buffer, size));
}

void CAEDesc::GetData(FSSpec& spec) const { Check(AEGetFSSpec(mDesc, spec)); }

void CAEDesc::GetData(MacRect& rect) const {
    int16_t sides[4] = {0, 0, 0, 0};
    GetData(typeQDRectangle, sides, sizeof(sides));
    // The four 16-bit sides are stored as top, left, bottom, right: 10, 20, 110, 220 gives a
    // rectangle 100 high and 200 wide. The rectangle is written only after the read has succeeded.
    rect.top = sides[0];
    rect.left = sides[1];
    rect.bottom = sides[2];
    rect.right = sides[3];
}

void CAEDesc::GetData(plat::Point& point) const {
    int16_t vh[2] = {0, 0};
    GetData(typeQDPoint, vh, sizeof(vh));
    // The vertical coordinate is stored first, so the pair 30, 40 means v = 30 and h = 40.
    point.v = vh[0];
    point.h = vh[1];
}

void CAEDesc::GetData(long& value) const {
    // The data is 4 bytes while a long may be 8. Reading into an int32_t first and then widening
    // keeps the sign, so a stored -1 stays -1.
    int32_t v = 0;
    GetData(typeSInt32, &v, sizeof(v));
    value = v;
}

void CAEDesc::GetData(unsigned char* text) const {
    // Set first, so that the caller holds an empty string if a coercion below throws.
    text[0] = 0;
    if (mDesc.descriptorType == typeChar) {
        ToPascal(mDesc, text);
        return;
    }
    StTempDesc coerced;
    Check(AECoerceDesc(&mDesc, typeChar, &coerced.desc));
    ToPascal(coerced.desc, text);
}

void CAEDesc::PutData(unsigned long type, const void* data, long size) {
    // The former descriptor is gone from here on, even if creating the new one fails and throws.
    Dispose();
    Check(AECreateDesc(static_cast<DescType>(type), data, size, &mDesc));
}

void CAEDesc::PutData(const unsigned char* text) { PutData(typeChar, text + 1, text[0]); }

void CAEDesc::PutData(unsigned long code) {
    // Narrowed to 32 bits because exactly 4 bytes are copied from its address. The signedness of
    // the argument picks the overload: an unsigned long is stored as a type code, a long as a
    // number.
    uint32_t c = static_cast<uint32_t>(code);
    PutData(typeType, &c, 4);
}

void CAEDesc::PutData(long value) {
    int32_t v = static_cast<int32_t>(value);
    PutData(typeSInt32, &v, 4);
}

// --- CAERecord ----------------------------------------------------------

void CAERecord::Create() {
    Dispose();
    Check(AECreateList(true, &mDesc));
}

void CAERecord::GetParam(unsigned long keyword, unsigned long type, void* buffer, long size) const {
    DescType actual;
    long actualSize;
    // The call reports the type and size it found, but neither is passed on; the caller gets only
    // the bytes, at most size of them.
    Check(AEGetParamPtr(&mDesc, keyword, static_cast<DescType>(type), &actual, buffer, size, &actualSize));
}

void CAERecord::GetParam(unsigned long keyword, long& value) const {
    int32_t v = 0;
    GetParam(keyword, typeSInt32, &v, sizeof(v));
    value = v;
}

void CAERecord::GetParam(unsigned long keyword, unsigned long type, AEDesc& value) const {
    Check(AEGetParamDesc(&mDesc, keyword, static_cast<DescType>(type), &value));
}

void CAERecord::GetParam(unsigned long keyword, unsigned char* text) const {
    text[0] = 0;
    StTempDesc value;
    Check(AEGetParamDesc(&mDesc, keyword, typeChar, &value.desc));
    ToPascal(value.desc, text);
}

void CAERecord::PutParam(unsigned long keyword, unsigned long type, const void* data, long size) {
    Check(AEPutParamPtr(&mDesc, keyword, static_cast<DescType>(type), data, size));
}

void CAERecord::PutParam(unsigned long keyword, unsigned long code) {
    uint32_t c = static_cast<uint32_t>(code);
    PutParam(keyword, typeType, &c, 4);
}

void CAERecord::PutParam(unsigned long keyword, const AEDesc& value) {
    Check(AEPutParamDesc(&mDesc, keyword, &value));
}

// --- CAEEvent -----------------------------------------------------------

void CAEEvent::Create(CAETarget& target, unsigned long eventClass, unsigned long eventID) {
    Dispose();
    Check(AECreateAppleEvent(static_cast<uint32_t>(eventClass), static_cast<uint32_t>(eventID), &target.Desc(),
                             kAutoGenerateReturnID, kAnyTransactionID, &mDesc));
}

void CAEEvent::Send() {
    // The call needs somewhere to put a reply even when none is asked for; whatever lands there is
    // disposed of on return.
    StTempDesc reply;
    Check(AESend(&mDesc, &reply.desc, kAENoReply | kAENeverInteract, kAENormalPriority, kAEDefaultTimeout));
}

void CAEEvent::Send(AEDesc& reply) {
    Check(AESend(&mDesc, &reply, kAEWaitReply | kAENeverInteract, kAENormalPriority, kAEDefaultTimeout));
}

// --- CAETarget ----------------------------------------------------------

CAETarget::CAETarget(const ProcessSerialNumber& process) {
    // High word first, then low, as the 8 bytes of a process serial number descriptor.
    uint32_t words[2] = {process.highLongOfPSN, process.lowLongOfPSN};
    Check(AECreateDesc(typeProcessSerialNumber, words, sizeof(words), &mDesc));
}

CAETarget::CAETarget(unsigned long signature, long) {
    // One flag for the whole program: the lookup is installed when the first target is made from a
    // signature, and later ones find it in place. A target made from a process number does not
    // install it.
    static bool sLookupInstalled = false;
    if (!sLookupInstalled) {
        SetSignatureLookup(LookUpSignature);
        sLookupInstalled = true;
    }
    uint32_t s = static_cast<uint32_t>(signature);
    Check(AECreateDesc(typeApplSignature, &s, sizeof(s), &mDesc));
}

namespace {
// The specifier of a property of an object.
void PropertySpecifier(const AEDesc& object, unsigned long property, CAEObject& out) {
    CAEDesc key;
    key.PutData(static_cast<unsigned long>(property));
    // Both the wanted class and the key form are 'prop'; the key data is the property's code,
    // stored as a type. The temporary specifier is copied into out by assignment.
    out = CAEObject(FourCC("prop"), object, FourCC("prop"), key);
}
}  // namespace

void CAETarget::SetPropertyData(const AEDesc& object, unsigned long property, const AEDesc& data) {
    CAEObject specifier;
    PropertySpecifier(object, property, specifier);
    CAEEvent event;
    event.Create(*this, FourCC("core"), FourCC("setd"));
    event.PutParam(keyDirectObject, specifier);
    event.PutParam(FourCC("data"), data);
    event.Send();
}

void CAETarget::GetPropertyData(const AEDesc& object, unsigned long property, unsigned long type, AEDesc& result) {
    CAEObject specifier;
    PropertySpecifier(object, property, specifier);
    CAEEvent event;
    event.Create(*this, FourCC("core"), FourCC("getd"));
    event.PutParam(keyDirectObject, specifier);
    // A type of 0 means no preference, and the request then names no wanted type.
    if (type != 0) event.PutParam(FourCC("rtyp"), static_cast<unsigned long>(type));
    CAERecord reply;
    event.Send(reply.Desc());
    // The wildcard accepts the value in whatever type the reply holds, so a caller that asked for
    // a type should still look at the result's descriptorType.
    reply.GetParam(keyDirectObject, typeWildCard, result);
}

void CAETarget::GetPropertyData(const AEDesc& object, unsigned long property, AEDesc& result) {
    GetPropertyData(object, property, 0, result);
}

void CAETarget::CountElements(const AEDesc& container, unsigned long elementClass, long& count) {
    CAEEvent event;
    event.Create(*this, FourCC("core"), FourCC("cnte"));
    event.PutParam(keyDirectObject, container);
    event.PutParam(FourCC("kocl"), static_cast<unsigned long>(elementClass));
    CAERecord reply;
    // The reply is owned by the CAERecord, so it is freed on return and also when reading the
    // count throws.
    event.Send(reply.Desc());
    reply.GetParam(keyDirectObject, count);
}

// --- CAEObject ----------------------------------------------------------

CAEObject::CAEObject(unsigned long wantedClass, const AEDesc& container, unsigned long keyForm,
                     const AEDesc& keyData) {
    Check(CreateObjSpecifier(static_cast<DescType>(wantedClass), &container, static_cast<DescType>(keyForm),
                             &keyData, false, &mDesc));
}

// --- free functions -------------------------------------------------------

Status AEGotRequiredParams(const AEDesc& event) {
    StTempDesc missed;
    // The test runs backwards: the attribute exists only while some required parameter is unread,
    // so not finding it is the good outcome and finding it means the event was not fully handled.
    Status s = AEGetAttributeDesc(&event, keyMissedKeywordAttr, typeWildCard, &missed.desc);
    if (s == errAEDescNotFound) return kNoErr;
    if (s == kNoErr) return errAEEventNotHandled;
    return s;
}

Status AECoerceToAEDescList(const AEDesc& desc, AEDesc& list) {
    // A record stays a record here; only other types are coerced to a list.
    if (desc.descriptorType == typeAEList || desc.descriptorType == typeAERecord)
        return AEDuplicateDesc(&desc, &list);
    return AECoerceDesc(&desc, typeAEList, &list);
}

namespace {
// The path of a file descriptor, coercing other types through a copy.
Status FilePath(const AEDesc& desc, DescType type, std::string& path) {
    // Declared at this level because d may point into it until the data has been read.
    StTempDesc coerced;
    const AEDesc* d = &desc;
    if (desc.descriptorType != type) {
        Status s = AECoerceDesc(&desc, type, &coerced.desc);
        if (s) return s;
        d = &coerced.desc;
    }
    long size = AEGetDescDataSize(d);
    if (size <= 0 || size >= MacFiles::kPathSize) return errAECoercionFail;
    // One zero byte more than the data, so that text stored without a terminator still ends: 8
    // bytes of path get a buffer of 9.
    std::vector<char> text(static_cast<size_t>(size) + 1, 0);
    Status s = AEGetDescData(d, text.data(), size);
    if (s) return s;
    path.assign(text.data());
    return kNoErr;
}
}  // namespace

Status AEGetFSSpec(const AEDesc& desc, FSSpec& spec) {
    std::string path;
    Status s = FilePath(desc, typeFSS, path);
    if (s) return s;
    return MacFiles::PathToFSSpec(path.c_str(), spec);
}

Status AEGetFSRef(const AEDesc& desc, FSRef& ref) {
    std::string path;
    // Only a failure to get a path leads to the second attempt; a path that MakeRef turns down is
    // reported at once.
    if (FilePath(desc, typeFSRef, path) == kNoErr) return MacFiles::MakeRef(path.c_str(), ref);
    // Failing that, through the file specification.
    Status s = FilePath(desc, typeFSS, path);
    if (s) return s;
    return MacFiles::MakeRef(path.c_str(), ref);
}

Status AEGetNthFSSpec(const AEDesc& list, long n, FSSpec& spec) {
    StTempDesc item;
    AEKeyword keyword;
    // The wildcard leaves the item in its own type; any coercion is left to AEGetFSSpec, and the
    // item is freed once the specification is filled.
    Status s = AEGetNthDesc(&list, n, typeWildCard, &keyword, &item.desc);
    return s ? s : AEGetFSSpec(item.desc, spec);
}

Status AEGetNthFSRef(const AEDesc& list, long n, FSRef& ref) {
    StTempDesc item;
    AEKeyword keyword;
    Status s = AEGetNthDesc(&list, n, typeWildCard, &keyword, &item.desc);
    return s ? s : AEGetFSRef(item.desc, ref);
}
