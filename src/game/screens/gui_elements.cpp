/*
 * Binds the loaded GUI's controls to global arrays by position and verifies that they fit the
 * layout the game was compiled for. Compile-time checks hold the record lists and the layout table
 * in step, so at run time one index picks the kind (screens, windows, plain groups) and a second
 * addresses layout, record and GUI environment alike. InitGuiElements clears and fills the arrays,
 * CheckGuiElements then compares names, control counts and classes, and ResetGuiElements empties
 * them. Binding leaves null for whatever is absent; only the check turns an absence into a
 * message.
 */
#include "game/screens/gui_elements.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "engine/gui/GUI.h"
#include "game/controls/ctrl_statusbar.h"

// The stringized name lets RecordSize find the length in the table: a layout of 3 controls gives 4
// entries, the last one for the environment.
#define ZANTRIO_DEFINE_RECORD(NAME) control* NAME[gui_elements::RecordSize(#NAME)];
ZANTRIO_SCREEN_RECORDS(ZANTRIO_DEFINE_RECORD)
ZANTRIO_WINDOW_RECORDS(ZANTRIO_DEFINE_RECORD)
ZANTRIO_GROUP_RECORDS(ZANTRIO_DEFINE_RECORD)
#undef ZANTRIO_DEFINE_RECORD

namespace gui_elements {
namespace {

// The array's length is lost when it becomes a pointer here, so ClearRecord recovers it from the
// name.
struct Record {
    const char* name;
    control** entries;
};

#define ZANTRIO_RECORD_ENTRY(NAME) {#NAME, NAME},
constexpr Record kScreenRecords[] = {ZANTRIO_SCREEN_RECORDS(ZANTRIO_RECORD_ENTRY)};
constexpr Record kWindowRecords[] = {ZANTRIO_WINDOW_RECORDS(ZANTRIO_RECORD_ENTRY)};
constexpr Record kGroupRecords[] = {ZANTRIO_GROUP_RECORDS(ZANTRIO_RECORD_ENTRY)};
#undef ZANTRIO_RECORD_ENTRY

// The record lists above follow the table's order exactly.
template <size_t N, size_t M>
constexpr bool SameOrder(const Record (&records)[N], const RecordLayout (&layouts)[M]) {
    // Lengths are compared first because the loop uses one index for both arrays.
    if (N != M) return false;
    for (size_t i = 0; i < N; ++i)
        if (!SameName(records[i].name, layouts[i].name)) return false;
    return true;
}
// InitGuiElements takes the entry count from the layout and the array from the record at the same
// index; a swapped pair would write past the shorter array.
static_assert(SameOrder(kScreenRecords, kScreens), "screen records out of the table's order");
static_assert(SameOrder(kWindowRecords, kWindows), "window records out of the table's order");
static_assert(SameOrder(kGroupRecords, kPlainGroups), "plain-group records out of the table's order");
static_assert(sizeof(kScreens) / sizeof(kScreens[0]) == kScreenCount, "screen count");
static_assert(sizeof(kWindows) / sizeof(kWindows[0]) == kWindowCount, "window count");
static_assert(sizeof(kPlainGroups) / sizeof(kPlainGroups[0]) == kPlainGroupCount, "plain-group count");

// Every entry kind names a record and lies inside it.
constexpr bool EntryKindsFit() {
    for (const EntryKind& e : kEntryKinds) {
        // The size includes the environment's entry, so a record of size 4 has controls 0 to 2. An
        // entry kind reaching 3 would have the check treat a group as a control.
        int size = RecordSize(e.record);
        if (size == 0 || e.first < 0 || e.first > e.last || e.last >= size - 1) return false;
    }
    return true;
}
static_assert(EntryKindsFit(), "an entry kind lies outside its record");

struct Kind {
    const RecordLayout* layouts;
    const Record* records;
    int count;
    group* const* environments;  // the GUI's list of this kind
    const char* label;           // for messages
};

// Builds the view anew on each call; callers pass 0 to 2, and the default branch serves 2.
Kind Kinds(int i) {
    switch (i) {
        case 0: return Kind{kScreens, kScreenRecords, kScreenCount, GUI.screens, "Screen"};
        case 1: return Kind{kWindows, kWindowRecords, kWindowCount, GUI.windows, "Window"};
        default: return Kind{kPlainGroups, kGroupRecords, kPlainGroupCount, GUI.groups, "Group"};
    }
}

// The environment at an index of a GUI list that ends at its first empty
// slot; null past the end.
group* EnvironmentAt(group* const* list, int index) {
    // Walks from the start instead of indexing directly: with slots 0 and 1 filled and slot 2
    // empty, index 3 gives null whatever slot 3 holds.
    for (int i = 0; i < gui::kMaxEnvironments; ++i) {
        if (!list[i]) return nullptr;
        if (i == index) return list[i];
    }
    return nullptr;
}

void ClearRecord(const Record& r) {
    int size = RecordSize(r.name);
    for (int i = 0; i < size; ++i) r.entries[i] = nullptr;
}

// The record of that name; null for a name the table does not know (no
// entry kind names one: checked above at compile time).
const Record* FindRecord(const char* name) {
    for (int k = 0; k < 3; ++k) {
        Kind kind = Kinds(k);
        for (int i = 0; i < kind.count; ++i)
            if (!strcmp(kind.records[i].name, name)) return &kind.records[i];
    }
    return nullptr;
}

bool Fail(char* error, size_t size, const char* text) {
    // The "%s" keeps a percent sign in a control's name from being read as a format.
    if (error && size) snprintf(error, size, "%s", text);
    return false;
}

// The class a factory makes for a tag, through one control made and
// dropped at once; null when it makes none.
const std::type_info* ClassOf(ControlFactory factory, const char* tag) {
    // The type_info outlives the prototype, so the returned pointer remains usable once the
    // control is deleted.
    std::unique_ptr<control> prototype(factory ? factory(tag) : nullptr);
    return prototype ? &typeid(*prototype) : nullptr;
}

}  // namespace
}  // namespace gui_elements

void ResetGuiElements() {
    using namespace gui_elements;
    for (int k = 0; k < 3; ++k) {
        Kind kind = Kinds(k);
        for (int i = 0; i < kind.count; ++i) ClearRecord(kind.records[i]);
    }
    // The status bar receives its controls separately, so clearing the records alone would not
    // reach it.
    ctrl_statusbar::Bind(nullptr, nullptr, nullptr);
}

void InitGuiElements() {
    using namespace gui_elements;
    ResetGuiElements();
    for (int k = 0; k < 3; ++k) {
        Kind kind = Kinds(k);
        for (int i = 0; i < kind.count; ++i) {
            group* environment = EnvironmentAt(kind.environments, i);
            if (!environment) continue;
            const int n = kind.layouts[i].count;
            control** entries = kind.records[i].entries;
            // Stored even when the environment has fewer than n controls, so that the check can
            // still find it and report the count.
            entries[n] = reinterpret_cast<control*>(environment);
            unsigned available = environment->controlCount;
            if (available > static_cast<unsigned>(group::kMaxControls)) available = group::kMaxControls;
            // Stops at the smaller of the two counts: with n = 5 and 3 controls available, entries
            // 0 to 2 are set and 3 and 4 stay null.
            for (int c = 0; c < n && static_cast<unsigned>(c) < available; ++c) entries[c] = environment->controls[c];
        }
    }
    // Has to follow the loops, because it reads entries they have just filled.
    ctrl_statusbar::Bind(GROUP_STATUS[0], GROUP_STATUS[1], ROUND_WND[135]);
}

bool CheckGuiElements(char* error, size_t size, ControlFactory factory) {
    using namespace gui_elements;
    char text[1024];
    for (int k = 0; k < 3; ++k) {
        Kind kind = Kinds(k);
        for (int i = 0; i < kind.count; ++i) {
            const RecordLayout& layout = kind.layouts[i];
            group* environment = reinterpret_cast<group*>(kind.records[i].entries[layout.count]);
            if (!environment) {
                snprintf(text, sizeof(text), "%s <%s> not found: the screen description has too few of its kind (%i needed)",
                         kind.label, layout.name, kind.count);
                return Fail(error, size, text);
            }
            // A missing environment shifts its successors: without the one at position 3, the next
            // one stands there and is reported under position 3.
            if (!environment->name || strcmp(environment->name, layout.name) != 0) {
                snprintf(text, sizeof(text), "%s <%s> expected at position %i, found <%s>", kind.label, layout.name, i,
                         environment->name ? environment->name : "");
                return Fail(error, size, text);
            }
            if (environment->controlCount < static_cast<unsigned>(layout.count)) {
                snprintf(text, sizeof(text), "%s <%s> has %u controls, %i needed", kind.label, layout.name,
                         environment->controlCount, layout.count);
                return Fail(error, size, text);
            }
        }
    }
    for (const EntryKind& e : kEntryKinds) {
        const Record* record = FindRecord(e.record);
        if (!record) continue;
        const std::type_info* wanted = ClassOf(factory, e.tag);
        if (!wanted) {
            snprintf(text, sizeof(text), "Record <%s>: no control class for <%s>", e.record, e.tag);
            return Fail(error, size, text);
        }
        for (int entry = e.first; entry <= e.last; ++entry) {
            control* c = record->entries[entry];
            // The class must match exactly; a class derived from the wanted one fails too. The
            // null test comes first because typeid on a null pointer's target would throw.
            if (c && typeid(*c) == *wanted) continue;
            snprintf(text, sizeof(text), "Record <%s> entry %i <%s> is not a <%s> control", e.record, entry,
                     c && c->name ? c->name : "", e.tag);
            return Fail(error, size, text);
        }
    }
    return true;
}

// Asks the GUI rather than the records, so the answer does not depend on InitGuiElements having
// run.
bool LoadedScreensAreTheGames() { return GUI.FindScreen(gui_elements::kScreens[0].name) != nullptr; }
