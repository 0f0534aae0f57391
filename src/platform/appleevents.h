// Event descriptors: typed values, lists, records keyed by four-character
// codes, events with their attributes, and sending an event to a process.
//
// A descriptor owns its data; dispose of every descriptor made here. Text
// is 'TEXT' without a terminator; a file specification ('fss ', 'fsrf',
// 'alis') is its absolute path as text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace plat {

typedef uint32_t DescType;
typedef uint32_t AEKeyword;
typedef struct AEDataRecord* AEDataStorage;

struct AEDesc {
    DescType descriptorType = FourCC("null");
    AEDataStorage dataHandle = nullptr;
};

enum : DescType {
    typeNull = FourCC("null"),
    typeWildCard = FourCC("****"),
    typeChar = FourCC("TEXT"),
    typeSInt16 = FourCC("shor"),
    typeSInt32 = FourCC("long"),
    typeIEEE64BitFloatingPoint = FourCC("doub"),
    typeBoolean = FourCC("bool"),
    typeTrue = FourCC("true"),
    typeFalse = FourCC("fals"),
    typeType = FourCC("type"),
    typeEnumerated = FourCC("enum"),
    typeAEList = FourCC("list"),
    typeAERecord = FourCC("reco"),
    typeAppleEvent = FourCC("aevt"),
    typeObjectSpecifier = FourCC("obj "),
    typeProcessSerialNumber = FourCC("psn "),
    typeApplSignature = FourCC("sign"),
    typeFSS = FourCC("fss "),
    typeFSRef = FourCC("fsrf"),
    typeAlias = FourCC("alis"),
    typeQDRectangle = FourCC("qdrt"),
    typeQDPoint = FourCC("QDpt"),
};

enum : AEKeyword {
    keyDirectObject = FourCC("----"),
    keyEventClassAttr = FourCC("evcl"),
    keyEventIDAttr = FourCC("evid"),
    keyAddressAttr = FourCC("addr"),
    keyReturnIDAttr = FourCC("rtid"),
    keyTransactionIDAttr = FourCC("tran"),
    keyMissedKeywordAttr = FourCC("miss"),
    keyErrorNumber = FourCC("errn"),
    keyAEDesiredClass = FourCC("want"),
    keyAEContainer = FourCC("from"),
    keyAEKeyForm = FourCC("form"),
    keyAEKeyData = FourCC("seld"),
};

const Status errAECoercionFail = -1700;
const Status errAEDescNotFound = -1701;
const Status errAEWrongDataType = -1703;
const Status errAENotAEDesc = -1704;
const Status errAEBadListItem = -1705;
const Status errAEEventNotHandled = -1708;
const Status errAEUnknownSendMode = -1710;
// The target names no running process.
const Status procNotFound = -600;
// The process runs but cannot be reached with this event.
const Status connectionInvalid = -609;

const int16_t kAutoGenerateReturnID = -1;
const int32_t kAnyTransactionID = 0;
enum : int32_t {
    kAENoReply = 0x01,
    kAEQueueReply = 0x02,
    kAEWaitReply = 0x03,
    kAENeverInteract = 0x10,
};
const int16_t kAENormalPriority = 0;
const int32_t kAEDefaultTimeout = -1;

// Plain descriptors.
Status AECreateDesc(DescType type, const void* data, long size, AEDesc* out);
Status AEDisposeDesc(AEDesc* desc);
Status AEDuplicateDesc(const AEDesc* desc, AEDesc* out);
// Bytes of a plain descriptor's data (0 for lists, records and events).
long AEGetDescDataSize(const AEDesc* desc);
// Copies at most size bytes of the data.
Status AEGetDescData(const AEDesc* desc, void* buffer, long size);
// A new descriptor of the wanted type: a copy for the same type or
// typeWildCard; text and numbers ('shor', 'long', 'doub', 'bool') into each
// other; 'type' and 'enum' into each other and into four-character text and
// back; file specifications and text into each other; anything into a list
// of one item. errAECoercionFail otherwise.
Status AECoerceDesc(const AEDesc* desc, DescType type, AEDesc* out);

// Lists and records. Items and parameters are copies owned by the list.
Status AECreateList(bool isRecord, AEDesc* out);
Status AECountItems(const AEDesc* list, long* count);
// Item n counted from 1, coerced to type (typeWildCard for as it is).
Status AEGetNthDesc(const AEDesc* list, long n, DescType type, AEKeyword* keyword, AEDesc* out);
// Puts item n (0 or count + 1 appends).
Status AEPutDesc(AEDesc* list, long n, const AEDesc* item);

// Parameters of records and events, by keyword. Reading an event's
// parameter marks it as read for the missed-keyword attribute.
Status AEPutParamPtr(AEDesc* record, AEKeyword key, DescType type, const void* data, long size);
Status AEPutParamDesc(AEDesc* record, AEKeyword key, const AEDesc* value);
Status AEGetParamPtr(const AEDesc* record, AEKeyword key, DescType type, DescType* actualType, void* buffer,
                     long size, long* actualSize);
Status AEGetParamDesc(const AEDesc* record, AEKeyword key, DescType type, AEDesc* out);

// Events: class, id, target address, return id and transaction id are
// attributes; keyMissedKeywordAttr reports the first parameter nobody read
// (errAEDescNotFound when every one was read).
Status AECreateAppleEvent(uint32_t eventClass, uint32_t eventID, const AEDesc* target, int16_t returnID,
                          int32_t transactionID, AEDesc* out);
Status AEGetAttributeDesc(const AEDesc* event, AEKeyword key, DescType type, AEDesc* out);
Status AEGetAttributePtr(const AEDesc* event, AEKeyword key, DescType type, DescType* actualType, void* buffer,
                         long size, long* actualSize);

// An object specifier: a record of type 'obj ' with the wanted class, the
// container (typeNull for none), the key form and the key data.
Status CreateObjSpecifier(DescType desiredClass, const AEDesc* container, DescType keyForm, const AEDesc* keyData,
                          bool disposeInputs, AEDesc* out);

// Sends an event. The target is a process: 'psn ' (8 bytes, the process id
// in the low word) or 'sign' (a program signature, found through the lookup
// below). The quit event ('aevt'/'quit') asks another process to quit with
// SIGTERM and this one through its own quit request; other events reach
// only this process (errAEEventNotHandled: nothing here handles them), and
// fail with connectionInvalid for another process and procNotFound for a
// process that does not run. With kAEWaitReply the reply is an empty record.
Status AESend(const AEDesc* event, AEDesc* reply, int32_t sendMode, int16_t priority, int32_t timeout);

// How 'sign' targets become process ids (installed by the host, which
// knows where programs live); without one they are never found.
typedef bool (*SignatureLookup)(uint32_t signature, int32_t* processID);
void SetSignatureLookup(SignatureLookup lookup);

}  // namespace plat
