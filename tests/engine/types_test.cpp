// The engine's containers, vector types and string helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "engine/Utils.h"

namespace {

// The containers never free their nodes: the owner empties them first.
template <class T>
struct OwnedList : list<T> {
    // Runs before the base part is destroyed, so the nodes are still there to free. The this-> is
    // needed because DeleteAll comes from a base that depends on T, and an unqualified name would
    // not be looked up there.
    ~OwnedList() { this->DeleteAll(); }
};

// Checks every structural invariant of a list: indexes 0..count-1 in order,
// the tail is the last node (the header when empty), the count matches.
template <class T>
void ExpectWellFormed(const list<T>& l) {
    // Starting last at the header lets one comparison cover the empty list too: the loop body does
    // not run, so the tail has to be the header itself and the count 0.
    const node<T>* n = l.header.next;
    const node<T>* last = &l.header;
    int i = 0;
    for (; n; n = n->next, ++i) {
        EXPECT_EQ(i, n->index) << "node at position " << i;
        last = n;
    }
    EXPECT_EQ(static_cast<uint32_t>(i), l.count);
    EXPECT_EQ(last, l.tail);
    // The header's -1 sits one below the first node's 0, so "one more than the node before" holds
    // for the first node as well.
    EXPECT_EQ(-1, l.header.index);
}

// Takes a non-const reference because indexed access moves the list's cursor. Callers therefore
// also test the walk: a broken cursor or link shows up as wrong values.
std::vector<int> Values(list<int>& l) {
    std::vector<int> v;
    for (uint32_t i = 0; i < l.count; ++i) v.push_back(l[static_cast<int>(i)]);
    return v;
}

// ---------------------------------------------------------------------------
// list

TEST(List, NewAppendsZeroedOrCopiedValuesAndMovesTailAndCursor) {
    OwnedList<int> l;
    ExpectWellFormed(l);
    int* a = l.New();
    EXPECT_EQ(0, *a);
    int* b = l.New(7);
    EXPECT_EQ(7, *b);
    EXPECT_EQ(l.tail, l.cursor);
    // New returns the address of the value inside the node, not of a copy, so writing through the
    // pointer changes the list. The pointer dies with its node.
    EXPECT_EQ(&l.tail->value, b);
    ExpectWellFormed(l);

    // Has no constructor or member initialisers, so the zero int, float and pointer checked below
    // can only come from New.
    struct Record {
        int a;
        float b;
        void* c;
    };
    OwnedList<Record> records;
    Record* r = records.New();
    EXPECT_EQ(0, r->a);
    EXPECT_EQ(0.0f, r->b);
    EXPECT_EQ(nullptr, r->c);
}

TEST(List, DeleteRenumbersFollowingNodesAndFixesTheTail) {
    // Each row builds a list from start, deletes one position and expects rest. First, middle,
    // last and only node are separate rows because the last two must also move the tail back,
    // while the others renumber what follows: without position 0, 11 becomes index 0 and 12 index
    // 1.
    struct Case {
        std::vector<int> start;
        int position;
        std::vector<int> rest;
    } cases[] = {
        {{10, 11, 12}, 0, {11, 12}},
        {{10, 11, 12}, 1, {10, 12}},
        {{10, 11, 12}, 2, {10, 11}},
        {{10}, 0, {}},
        // Positions outside the list remove nothing.
        {{10, 11}, 2, {10, 11}},
        {{10, 11}, -1, {10, 11}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delete " << c.position << " of " << c.start.size());
        OwnedList<int> l;
        for (int v : c.start) l.New(v);
        // In the row that deletes position 2 of three, this puts the cursor on the very node about
        // to be freed, so Delete must not leave it there. For the empty row it asks for position
        // -1, which has to be harmless.
        l[static_cast<int>(c.start.size()) - 1];  // cursor deep inside the list
        l.Delete(c.position);
        ExpectWellFormed(l);
        EXPECT_EQ(c.rest, Values(l));
        if (c.rest.empty()) {
            EXPECT_EQ(&l.header, l.tail);
        }
        // Appending after a delete continues the numbering from the tail.
        l.New(99);
        // With one of three nodes gone, the new node must get index 2. Numbering that ignored the
        // delete would give 3 and leave a gap.
        ExpectWellFormed(l);
        EXPECT_EQ(99, l[static_cast<int>(l.count) - 1]);
    }
}

TEST(List, DeleteLeavesPointerTargetsAlone) {
    // Lives on the stack, so a list that tried to free what its pointers refer to would fail here.
    // Only the node belongs to the list.
    int target = 5;
    OwnedList<int*> l;
    l.New(&target);
    l.Delete(0);
    EXPECT_EQ(5, target);
    EXPECT_EQ(0u, l.count);
}

TEST(List, IndexedAccessWalksForwardFromTheCursorAndRestartsBackwards) {
    OwnedList<int> l;
    for (int i = 0; i < 8; ++i) l.New(100 + i);
    EXPECT_EQ(105, l[5]);
    // The cursor stays on the node last found, which is where the next access starts if its
    // position is not smaller.
    EXPECT_EQ(5, l.cursor->index);
    // A smaller position restarts from the first element.
    EXPECT_EQ(101, l[1]);
    EXPECT_EQ(1, l.cursor->index);
    // Asking again for the cursor's own position must give the same node, not the one after it.
    // Position 7 is then six steps on from 1, and 0 forces another restart.
    EXPECT_EQ(101, l[1]);
    EXPECT_EQ(107, l[7]);
    EXPECT_EQ(100, l[0]);
    // Writes go to the node.
    l[3] = 42;
    EXPECT_EQ(42, l[3]);
}

TEST(List, OutOfRangeAccessKeepsLaterWalksWorking) {
    OwnedList<int> empty;
    // The results are dropped on purpose: there is no node to hand out, and what counts is that
    // the access neither crashes nor adds one.
    empty[0];
    empty[-1];
    EXPECT_EQ(0u, empty.count);

    OwnedList<int> l;
    for (int i = 0; i < 3; ++i) l.New(i);
    // One past the end and far below the start. Reading all values afterwards shows that the
    // cursor was not left null or off the list by either.
    l[3];
    l[-4];
    EXPECT_EQ(std::vector<int>({0, 1, 2}), Values(l));
    ExpectWellFormed(l);
}

TEST(List, DeleteAllEmptiesAndTheListIsReusable) {
    OwnedList<std::string> l;
    l.New(std::string("a"));
    l.New(std::string("b"));
    l.DeleteAll();
    EXPECT_EQ(0u, l.count);
    EXPECT_EQ(nullptr, l.header.next);
    EXPECT_EQ(&l.header, l.tail);
    // The cursor must go back to the header as well. Left on a freed node, it would be the
    // starting point of the l[0] below.
    EXPECT_EQ(&l.header, l.cursor);
    *l.New() = "c";
    EXPECT_EQ("c", l[0]);
    ExpectWellFormed(l);
    // The owner's destructor calls DeleteAll again on the emptied list, so a second call has to be
    // harmless.
    l.DeleteAll();
}

// ---------------------------------------------------------------------------
// dlist

std::vector<int> Forward(const dlist<int>& l) {
    // The ends are sentinel nodes inside the list object, so the walk stops at the tail's address
    // rather than at null and does not collect a sentinel's value.
    std::vector<int> v;
    for (const dnode<int>* n = l.head.next; n != &l.tail; n = n->next) v.push_back(n->value);
    return v;
}

std::vector<int> Backward(const dlist<int>& l) {
    std::vector<int> v;
    // Inserting at the front turns the tail-to-head walk back into list order, so the result
    // compares directly with Forward. A node with a right next but a stale previous link makes the
    // two differ.
    for (const dnode<int>* n = l.tail.previous; n != &l.head; n = n->previous) v.insert(v.begin(), n->value);
    return v;
}

TEST(DList, EmptyListLinksTheSentinels) {
    dlist<int> l;
    EXPECT_TRUE(l.Empty());
    EXPECT_EQ(&l.tail, l.head.next);
    EXPECT_EQ(&l.head, l.tail.previous);
    EXPECT_EQ(nullptr, l.head.previous);
    EXPECT_EQ(nullptr, l.tail.next);
}

TEST(DList, NewInsertsBeforeTheNodeItIsCalledOn) {
    dlist<int> l;
    *l.tail.New() = 1;  // append
    *l.tail.New() = 3;  // append
    *l.head.next->next->New() = 2;  // before 3
    *l.head.next->New() = 0;        // before the first
    // Traced: the appends give 1, 3; the second node is 3, so 2 goes before it; the first is 1, so
    // 0 goes before that. The sentinels give even the first node a predecessor to link to.
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3}), Forward(l));
    EXPECT_EQ(Forward(l), Backward(l));

    l.head.next->next->Remove();  // 1
    EXPECT_EQ(std::vector<int>({0, 2, 3}), Forward(l));
    EXPECT_EQ(Forward(l), Backward(l));
    l.DeleteAll();
    EXPECT_TRUE(l.Empty());
    EXPECT_EQ(&l.head, l.tail.previous);
}

// ---------------------------------------------------------------------------
// array

int sAlive = 0;
// Shows whether array runs constructors and destructors for its elements; the 7 tells a
// constructed element from zeroed memory. Copies are not counted on creation but are on
// destruction, so copying one would put the count out.
struct Counted {
    int value = 7;
    Counted() { ++sAlive; }
    ~Counted() { --sAlive; }
};

TEST(Array, NewAndDelete) {
    array<int> ints;
    EXPECT_EQ(nullptr, ints.data);
    EXPECT_EQ(0u, ints.count);
    ints.New(4);
    // An ASSERT, because the element reads below would go through a null pointer if the allocation
    // had not happened.
    ASSERT_NE(nullptr, ints.data);
    EXPECT_EQ(4u, ints.count);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(0, ints[i]);
    ints.Delete();
    EXPECT_EQ(nullptr, ints.data);
    EXPECT_EQ(0u, ints.count);
    ints.Delete();  // already empty
    EXPECT_EQ(0u, ints.count);

    array<Counted> objects;
    objects.New(3);
    EXPECT_EQ(3, sAlive);
    EXPECT_EQ(7, objects[2].value);
    objects.Delete();
    EXPECT_EQ(0, sAlive);

    // For zero elements only the count is promised; whether data is null is left open, and Delete
    // has to cope with either.
    array<int> none;
    none.New(0);
    EXPECT_EQ(0u, none.count);
    none.Delete();
}

// ---------------------------------------------------------------------------
// hash

typedef bool (*Handler)(const char*);
bool HandlerA(const char*) { return true; }
bool HandlerB(const char*) { return false; }

TEST(Hash, LookupFindsTheFirstEntryOfANameAndMissesGiveZero) {
    hash<Handler>* h = new hash<Handler>();  // large: keep it off the stack
    EXPECT_NE(nullptr, h->New("Spin", HandlerA));
    EXPECT_NE(nullptr, h->New("Spin", HandlerB));  // no search for an existing one
    EXPECT_NE(nullptr, h->New("nipS", HandlerB));  // same bucket, other name
    // A lookup gives a pointer to the value, hence the extra star. All three entries share one
    // bucket in the order Spin, Spin, nipS: the first Spin hides the second, while nipS is found
    // behind both because whole names are compared.
    EXPECT_EQ(HandlerA, *(*h)["Spin"]);
    EXPECT_EQ(HandlerB, *(*h)["nipS"]);
    EXPECT_EQ(nullptr, *(*h)["spin"]);  // case-sensitive
    EXPECT_EQ(nullptr, *(*h)["Spi"]);
    // A miss gives a pointer to a zero value and not a null pointer, so callers may dereference
    // without a check. Empty and null names count as misses too.
    EXPECT_EQ(nullptr, *(*h)["NeverRegistered"]);
    EXPECT_EQ(nullptr, *(*h)[""]);
    EXPECT_EQ(nullptr, *(*h)[nullptr]);
    // A sum does not depend on order: 83 + 112 + 105 + 110 = 410 for either spelling.
    EXPECT_EQ(HashBucket("Spin"), HashBucket("nipS"));
    EXPECT_EQ(3u, h->buckets[HashBucket("Spin")].count);
    h->DeleteAll();
    delete h;
}

TEST(Hash, MissDoesNotLeakAnEarlierWriteThroughTheSentinel) {
    hash<int>* h = new hash<int>();
    *(*h)["absent"] = 5;  // a caller writing through a miss
    // Misses share one sentinel value, which must be zeroed again on every miss; otherwise this
    // lookup would return the 5 written above.
    EXPECT_EQ(0, *(*h)["absent"]);
    delete h;
}

TEST(Hash, NamesUpTo127CharactersAreKeptLongerOnesRefused) {
    hash<int>* h = new hash<int>();
    struct Case {
        size_t length;
        bool stored;
    } cases[] = {{1, true}, {127, true}, {128, false}, {300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string name(c.length, 'k');
        // The value stored is the name's length, so a lookup also tells which entry it found. As
        // all names are runs of k, a comparison cut off at 127 characters would wrongly return 127
        // for the longer ones.
        int* v = h->New(name.c_str(), static_cast<int>(c.length));
        EXPECT_EQ(c.stored, v != nullptr);
        EXPECT_EQ(c.stored ? static_cast<int>(c.length) : 0, *(*h)[name.c_str()]);
    }
    // A 128-character name does not match its 127-character prefix.
    std::string longName(128, 'k');
    longName[127] = 'x';
    EXPECT_EQ(nullptr, h->New(longName.c_str(), 1));
    EXPECT_EQ(127, *(*h)[std::string(127, 'k').c_str()]);
    h->DeleteAll();
    delete h;
}

TEST(Hash, BucketIsTheSumOfCharacterCodesModulo1000) {
    EXPECT_EQ(0u, HashBucket(""));
    EXPECT_EQ(static_cast<unsigned>('A'), HashBucket("A"));
    std::string many(9, 'o');  // 9 * 111 = 999
    EXPECT_EQ(999u, HashBucket(many.c_str()));
    many += "\x01";
    // 999 + 1 = 1000, the first sum that wraps round to bucket 0.
    EXPECT_EQ(0u, HashBucket(many.c_str()));
    // Bytes above 127 stay within the table.
    std::string high(127, '\xff');
    // Read as unsigned, 127 * 255 = 32385 falls in bucket 385. Read as signed char each byte is
    // -1, and the negative sum must not become an index.
    EXPECT_LT(HashBucket(high.c_str()), 1000u);
}

// ---------------------------------------------------------------------------
// vertex

TEST(Vertex, ParsesCommaSeparatedPartsKeepingMissingComponents) {
    // Every row is assigned to a vertex holding 7, 8, 9. A part that is absent keeps its
    // component, while one that is present but empty or not a number gives 0: "4" keeps 8 and 9,
    // but "1,," has three parts and ends in two zeros. The first part always exists, so "" sets x
    // to 0, and a fourth part is ignored.
    struct Case {
        const char* text;
        vertex expected;
    } cases[] = {
        {"1.5,2", vertex(1.5f, 2, 9)},
        {"4", vertex(4, 8, 9)},
        {"1,2,3", vertex(1, 2, 3)},
        {"-0.25, 1e2 ,  3", vertex(-0.25f, 100, 3)},
        {"1,2,3,4", vertex(1, 2, 3)},
        {"", vertex(0, 8, 9)},
        {",5", vertex(0, 5, 9)},
        {"1,,", vertex(1, 0, 0)},
        {"abc,def", vertex(0, 0, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vertex v(7, 8, 9);
        v = c.text;
        EXPECT_EQ(c.expected.x, v.x);
        EXPECT_EQ(c.expected.y, v.y);
        EXPECT_EQ(c.expected.z, v.z);
    }
    vertex v(7, 8, 9);
    // The cast selects the assignment from text. Unlike "", which clears x, null changes nothing.
    v = static_cast<const char*>(nullptr);
    EXPECT_EQ(vertex(7, 8, 9), v);
}

TEST(Vertex, ParsingLeavesTheTextUnchanged) {
    const std::string original = "1.5,2,3";
    std::string text = original;
    vertex v;
    v = text.c_str();
    // A parser that split the text by writing terminators over the commas would leave "1.5" here.
    EXPECT_EQ(original, text);
    EXPECT_EQ(vertex(1.5f, 2, 3), v);

    // A long number part is read whole.
    std::string longText = "0." + std::string(80, '0') + "1e82,2";
    // The number is 1e-81 * 1e82 = 10, written in 86 characters. Cutting the part short would lose
    // the exponent and give practically 0.
    v = longText.c_str();
    EXPECT_FLOAT_EQ(10.0f, v.x);
    EXPECT_EQ(2.0f, v.y);
}

TEST(Vertex, DivisionByZeroGivesZeroComponents) {
    vertex a(2, 3, 8);
    // Each component is divided on its own: 2/2 = 1, 3/0 is defined as 0 rather than infinity, 8/4
    // = 2.
    EXPECT_EQ(vertex(1, 0, 2), a / vertex(2, 0, 4));
    a /= vertex(2, 0, 4);
    EXPECT_EQ(vertex(1, 0, 2), a);
    EXPECT_EQ(vertex(), vertex(2, 3, 8) / 0.0f);
    EXPECT_EQ(vertex(1, 1.5f, 4), vertex(2, 3, 8) / 2.0f);
    EXPECT_EQ(vertex(), vertex(2, 3, 8) / vertex());
}

TEST(Vertex, ArithmeticOperators) {
    vertex a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(vertex(5, -3, 9), a + b);
    EXPECT_EQ(vertex(-3, 7, -3), a - b);
    EXPECT_EQ(vertex(-1, -2, -3), -a);
    EXPECT_EQ(vertex(2, 4, 6), a * 2.0f);
    // Multiplying two vertices works per component (1*4, 2*-5, 3*6); it is neither a dot nor a
    // cross product.
    EXPECT_EQ(vertex(4, -10, 18), a * b);
    vertex c = a;
    c += b;
    EXPECT_EQ(a + b, c);
    c -= b;
    EXPECT_EQ(a, c);
    c *= 3;
    EXPECT_EQ(vertex(3, 6, 9), c);
    EXPECT_TRUE(a != b);
}

TEST(Vertex, NormalizeScalesToUnitLengthButLeavesZeroAlone) {
    vertex v(3, 0, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(0.6f, v.x);
    EXPECT_FLOAT_EQ(0.0f, v.y);
    EXPECT_FLOAT_EQ(0.8f, v.z);
    vertex z;
    // The length is 0, and 0/0 would put NaN into all components.
    z.Normalize();
    EXPECT_EQ(vertex(), z);
    EXPECT_FALSE(std::isnan(z.x));
}

// ---------------------------------------------------------------------------
// rotation

void ExpectRotation(const rotation& r, float angle, vertex axis, float tolerance = 1e-3f) {
    // The tolerance argument loosens the angle, in degrees, only; the axis is held to 1e-5 in
    // every case.
    EXPECT_NEAR(angle, r.angle, tolerance);
    EXPECT_NEAR(axis.x, r.axis.x, 1e-5);
    EXPECT_NEAR(axis.y, r.axis.y, 1e-5);
    EXPECT_NEAR(axis.z, r.axis.z, 1e-5);
}

TEST(Rotation, ParsesTermsComposedInOrder) {
    const float s = 1.0f / std::sqrt(3.0f);
    // For "90x,90y" the half angles are 45 degrees, so w = cos 45 * cos 45 = 0.5 and the angle is
    // 2 * acos(0.5) = 120. The vector part is (0.5, 0.5, 0.5), normalised to s each; swapping the
    // terms flips the sign of z.
    struct Case {
        const char* text;
        float angle;
        vertex axis;
    } cases[] = {
        {"90z", 90, vertex(0, 0, 1)},
        {"90x,90x", 180, vertex(1, 0, 0)},
        {"", 0, vertex()},
        {"45y", 45, vertex(0, 1, 0)},
        {"30x,60", 90, vertex(1, 0, 0)},  // a term without a letter keeps the axis
        {"90x,90y", 120, vertex(s, s, s)},
        {"90y,90x", 120, vertex(s, s, -s)},  // order matters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a rotation that no row expects, which shows that text replaces the old value
        // instead of being composed onto it.
        rotation r(33, vertex(0, 1, 0));
        r = c.text;
        ExpectRotation(r, c.angle, c.axis);
    }
    rotation r(33, vertex(0, 1, 0));
    r = static_cast<const char*>(nullptr);
    ExpectRotation(r, 33, vertex(0, 1, 0));
    // Cancelling terms: w is 1 only up to float rounding, which acos turns
    // into a few hundredths of a degree.
    r = "90x,-90x";
    ExpectRotation(r, 0, vertex(), 0.1f);
}

TEST(Rotation, ParsingLeavesTheTextUnchanged) {
    const std::string original = "90x,45y,10z";
    std::string text = original;
    rotation r;
    r = text.c_str();
    EXPECT_EQ(original, text);
}

TEST(Rotation, CompositionIsTheQuaternionProductThisOnTheLeft) {
    rotation r(90, vertex(0, 0, 1));
    r *= rotation(90, vertex(0, 0, 1));
    ExpectRotation(r, 180, vertex(0, 0, 1));
    rotation id;
    id *= rotation(45, vertex(1, 0, 0));
    ExpectRotation(id, 45, vertex(1, 0, 0));
    // Going round past a full turn keeps w in [-1, 1].
    rotation full(180, vertex(0, 1, 0));
    // Here w is cos 180 = -1, and rounding a little below that would make acos return NaN. The
    // angle is 2 * acos(-1) = 360 and is not reduced to 0.
    full *= rotation(180, vertex(0, 1, 0));
    EXPECT_FALSE(std::isnan(full.angle));
    EXPECT_NEAR(360, full.angle, 1e-3);
}

TEST(Area, StartsAtTheOriginAndMidIsTheCentre) {
    area a;
    EXPECT_EQ(vertex(), a.min);
    EXPECT_EQ(vertex(), a.max);
    area b(vertex(-1, 0, 2), vertex(3, 4, 6));
    EXPECT_EQ(vertex(1, 2, 4), b.Mid());
}

// ---------------------------------------------------------------------------
// strings

TEST(Stradd, JoinsUpToThreeSkippingNulls) {
    struct Case {
        const char *a, *b, *c, *joined;
    } cases[] = {
        {"dir", "/", "file", "dir/file"},
        {"a", nullptr, "c", "ac"},
        {nullptr, nullptr, nullptr, ""},
        {"", "", "x", "x"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.joined, stradd(c.a, c.b, c.c));
    EXPECT_STREQ("one", stradd("one"));
}

TEST(Stradd, ResultIsBoundedAndCutAt1023Characters) {
    std::string big(1000, 'a');
    const char* r = stradd(big.c_str(), big.c_str(), "tail");
    // 1023 characters and the terminator fill 1024 bytes: all of the first argument, 23 characters
    // of the second and nothing of "tail".
    EXPECT_EQ(1023u, strlen(r));
    EXPECT_EQ(std::string(1023, 'a'), r);
    std::string exact(1023, 'b');
    EXPECT_EQ(exact, stradd(exact.c_str(), "more"));
}

TEST(Stradd, AcceptsItsOwnBufferAsAnyArgument) {
    // The result lives in a buffer that the next stradd call overwrites, so passing it back in
    // means reading and writing the same memory.
    char* buf = stradd("abc");
    EXPECT_STREQ("abcabc", stradd(buf, buf));
    buf = stradd("x");
    // The "<" goes to the front of the buffer, where the x still stands, so the argument has to be
    // saved before anything is written.
    EXPECT_STREQ("<x>", stradd("<", buf, ">"));
    buf = stradd("tail");
    EXPECT_STREQ("head tail", stradd("head ", buf));
    // Growing the buffer from itself stops at the bound.
    buf = stradd(std::string(600, 'q').c_str());
    EXPECT_EQ(1023u, strlen(stradd(buf, buf, buf)));
}

TEST(Strcopy, ReplacesTheOwnedString) {
    // strcopy takes the pointer by reference and frees what it held, so it must start as null or
    // as a string strcopy made.
    char* owned = nullptr;
    EXPECT_STREQ("first", strcopy(owned, "first"));
    EXPECT_STREQ("second", strcopy(owned, "second"));
    EXPECT_STREQ("second", owned);
    EXPECT_EQ(nullptr, strcopy(owned, ""));  // empty: the old one freed, none left
    EXPECT_EQ(nullptr, owned);
    strcopy(owned, "again");
    EXPECT_EQ(nullptr, strcopy(owned, nullptr));
    EXPECT_EQ(nullptr, owned);
    // The new text may be part of the old string.
    strcopy(owned, "prefix-suffix");
    // The source points seven characters into the string being replaced, just after "prefix-", so
    // the copy must be made before the old block is freed.
    strcopy(owned, owned + 7);
    EXPECT_STREQ("suffix", owned);
    free(owned);
}

TEST(CheckStringValue, OneBasedPositionOrZero) {
    // The null entry ends the table, as no length is passed. Positions count from 1 so that 0 can
    // mean "not found".
    const char* const table[] = {"left", "right", "centre", nullptr};
    struct Case {
        const char* text;
        int position;
    } cases[] = {
        {"left", 1}, {"right", 2}, {"centre", 3}, {"Right", 0}, {"righ", 0}, {"rights", 0}, {"", 0}, {nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.position, CheckStringValue(c.text, table)) << (c.text ? c.text : "null");
    const char* const empty[] = {nullptr};
    EXPECT_EQ(0, CheckStringValue("left", empty));
}

}  // namespace
