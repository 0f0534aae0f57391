// The registry of every skeleton, animation, skin and character the game can
// show, filled from a folder of element files (.ske, .ska, .ski) and
// character files (.skc). It owns its elements; deleting or replacing one
// detaches it from every live character first, registered or not.
#pragma once

#include <string>

#include "charsys/SkElements.h"

class cSkCharacter;

class cCharSys {
public:
    cCharSys();
    virtual ~cCharSys();
    cCharSys(const cCharSys&) = delete;
    cCharSys& operator=(const cCharSys&) = delete;

    unsigned GetSkElemsNo(E_SK_ELEM kind) const;
    cSkElem* GetSkElem(E_SK_ELEM kind, unsigned index) const;
    // First element of the kind with exactly that name; unnamed ones never match.
    cSkElem* GetSkElem(E_SK_ELEM kind, const char* name) const;
    int AddSkElem(cSkElem* element);
    int DeleteSkElem(cSkElem* element);
    int DeleteSkElem(E_SK_ELEM kind, unsigned index);
    int DeleteSkElem(E_SK_ELEM kind, const char* name);
    // Destroys every element, detaching each from the live characters (the
    // end of a run, or a test's fresh start).
    void Clear();

    int _LoadElem(FILE* file);
    int LoadDataFromFile(const char* path);
    // The same; on failure why (if given) says what was wrong with the file.
    int LoadElementFile(const char* path, std::string* why);
    // A few words for an element file's failure code.
    static const char* ElementFault(int code);
    // Elements of an open stream up to its end (the file loader's loop).
    int LoadDataFromStream(FILE* file);
    int LoadDataFromDir(const char* folder);
    void _OnDeleteElem(cSkElem* element);
    static void _CheckSSEPresence();

    // 1 when the processor offers the vector skinning path; decides which
    // splat arrays a skin carries, so it is fixed before any skin loads.
    static int _sse_present;

private:
    void DestroyAt(E_SK_ELEM kind, unsigned index);
    t_array<cSkElem*> elems[4];
};

extern cCharSys g_char_sys;
