// Wrappers of event descriptors: each class owns its descriptor and throws
// the failing status (ThrowError_) when a call fails; the free functions for
// file parameters return the status instead.
#pragma once

#include <cstdint>

#include "host/MacFiles.h"
#include "host/MacPreferences.h"
#include "host/MacTools.h"
#include "platform/appleevents.h"

using plat::AEDesc;

class CAEDesc {
public:
    CAEDesc();
    // A copy of an existing descriptor.
    explicit CAEDesc(const AEDesc& desc);
    CAEDesc(const CAEDesc& other);
    CAEDesc& operator=(const CAEDesc& other);
    virtual ~CAEDesc();

    void Dispose();
    long GetDataSize() const;
    // The data as that type: directly for a descriptor of that type, else
    // through a coerced copy. At most size bytes are copied.
    void GetData(unsigned long type, void* buffer, long size) const;
    // A file specification ('fss ').
    void GetData(FSSpec& spec) const;
    void GetData(MacRect& rect) const;       // 'qdrt', 8 bytes
    void GetData(plat::Point& point) const;  // 'QDpt', 4 bytes
    void GetData(long& value) const;         // 'long', 4 bytes
    // Text as a length-prefixed string of at most 255 characters.
    void GetData(unsigned char* text) const;

    // Replaces the descriptor with a new one.
    void PutData(unsigned long type, const void* data, long size);
    void PutData(const unsigned char* text);  // length-prefixed, as 'TEXT'
    void PutData(unsigned long code);         // as 'type'
    void PutData(long value);                 // as 'long'

    const AEDesc& Desc() const { return mDesc; }
    AEDesc& Desc() { return mDesc; }
    operator const AEDesc&() const { return mDesc; }

protected:
    AEDesc mDesc;
};

class CAERecord : public CAEDesc {
public:
    CAERecord() {}
    explicit CAERecord(const AEDesc& desc) : CAEDesc(desc) {}
    // An empty record.
    void Create();

    void GetParam(unsigned long keyword, unsigned long type, void* buffer, long size) const;
    void GetParam(unsigned long keyword, long& value) const;
    void GetParam(unsigned long keyword, unsigned long type, AEDesc& value) const;
    void GetParam(unsigned long keyword, unsigned char* text) const;
    void PutParam(unsigned long keyword, unsigned long type, const void* data, long size);
    void PutParam(unsigned long keyword, unsigned long code);  // as 'type'
    void PutParam(unsigned long keyword, const AEDesc& value);
};

class CAETarget;

class CAEEvent : public CAERecord {
public:
    CAEEvent() {}
    explicit CAEEvent(const AEDesc& desc) : CAERecord(desc) {}
    // A new event to the target with a generated return id.
    void Create(CAETarget& target, unsigned long eventClass, unsigned long eventID);
    // Without waiting for a reply and without interaction.
    void Send();
    // Waits for the reply (the caller disposes of it).
    void Send(AEDesc& reply);
};

class CAETarget : public CAEDesc {
public:
    explicit CAETarget(const ProcessSerialNumber& process);
    // A program by its four-character signature; the number is not used.
    explicit CAETarget(unsigned long signature, long = 0);

    void SetPropertyData(const AEDesc& object, unsigned long property, const AEDesc& data);
    void GetPropertyData(const AEDesc& object, unsigned long property, unsigned long type, AEDesc& result);
    void GetPropertyData(const AEDesc& object, unsigned long property, AEDesc& result);
    void CountElements(const AEDesc& container, unsigned long elementClass, long& count);
};

class CAEObject : public CAEDesc {
public:
    CAEObject() {}
    CAEObject(unsigned long wantedClass, const AEDesc& container, unsigned long keyForm, const AEDesc& keyData);
};

// 0 when every required parameter of the event was read, -1708 when one
// was missed, another status as it came.
plat::Status AEGotRequiredParams(const AEDesc& event);
// A list or record is copied; anything else becomes a list.
plat::Status AECoerceToAEDescList(const AEDesc& desc, AEDesc& list);
plat::Status AEGetFSSpec(const AEDesc& desc, FSSpec& spec);
plat::Status AEGetFSRef(const AEDesc& desc, FSRef& ref);
// Item n (from 1) of a list, then as above.
plat::Status AEGetNthFSSpec(const AEDesc& list, long n, FSSpec& spec);
plat::Status AEGetNthFSRef(const AEDesc& list, long n, FSRef& ref);
