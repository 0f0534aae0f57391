// The engine's own containers and vector value types.
//
// Plain templates without virtual operations. The containers never free their
// elements on destruction: owners empty them with Delete/DeleteAll first.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

// ---------------------------------------------------------------------------
// list<T>: indexed singly linked list with a cursor, so that walking it by
// increasing index costs one step per element.

template <class T>
struct node {
    int index;
    node* next;
    T value;
    node() : index(-1), next(nullptr), value() {}
    explicit node(const T& v) : index(-1), next(nullptr), value(v) {}
};

template <class T>
class list {
public:
    node<T> header;
    node<T>* cursor;
    node<T>* tail;
    uint32_t count;

    list() : header(), cursor(&header), tail(&header), count(0) {}
    ~list() {}  // only the header's value is destroyed, by its own destructor

    list(const list&) = delete;
    list& operator=(const list&) = delete;

    T* New() { return Append(new node<T>()); }
    T* New(const T& value) { return Append(new node<T>(value)); }

    // Callers keep 0 <= i < count. A position outside the list yields the
    // header's unused value and leaves the cursor on a real node, so one bad
    // index cannot break the later walks.
    T& operator[](int i) {
        if (i < 0 || static_cast<uint32_t>(i) >= count) return header.value;
        if (cursor->index > i || cursor == &header) cursor = header.next;
        while (cursor->index < i) cursor = cursor->next;
        return cursor->value;
    }

    // Removes position i (nothing for a position outside the list).
    void Delete(int i) {
        if (i < 0 || static_cast<uint32_t>(i) >= count) return;
        node<T>* before = &header;
        for (int k = 0; k < i && before->next; ++k) before = before->next;
        node<T>* gone = before->next;
        if (!gone) return;
        before->next = gone->next;
        if (tail == gone) tail = before;
        for (node<T>* n = gone->next; n; n = n->next) --n->index;
        // The node is freed; a pointer value's target stays the caller's.
        delete gone;
        --count;
        cursor = &header;
    }

    void DeleteAll() {
        node<T>* n = header.next;
        while (n) {
            node<T>* next = n->next;
            delete n;
            n = next;
        }
        header.next = nullptr;
        cursor = tail = &header;
        count = 0;
    }

private:
    T* Append(node<T>* n) {
        n->index = tail->index + 1;
        n->next = nullptr;
        tail->next = n;
        tail = cursor = n;
        ++count;
        return &n->value;
    }
};

// ---------------------------------------------------------------------------
// dlist<T>: doubly linked list with head and tail sentinels held inside it.

template <class T>
struct dnode {
    dnode* next;
    dnode* previous;
    T value;
    dnode() : next(nullptr), previous(nullptr), value() {}

    // Inserts a new node immediately before this one and returns its value.
    T* New() { return &NewNode()->value; }

    dnode* NewNode() {
        dnode* n = new dnode();
        n->next = this;
        n->previous = previous;
        if (previous) previous->next = n;
        previous = n;
        return n;
    }

    // Unlinks this node from its neighbours and frees it.
    void Remove() {
        if (previous) previous->next = next;
        if (next) next->previous = previous;
        delete this;
    }
};

template <class T>
class dlist {
public:
    dnode<T> head;
    dnode<T> tail;

    dlist() {
        head.next = &tail;
        head.previous = nullptr;
        tail.previous = &head;
        tail.next = nullptr;
    }
    dlist(const dlist&) = delete;
    dlist& operator=(const dlist&) = delete;

    bool Empty() const { return head.next == &tail; }

    void DeleteAll() {
        while (head.next != &tail) head.next->Remove();
    }
};

// ---------------------------------------------------------------------------
// array<T>: pointer and count.

template <class T>
class array {
public:
    T* data;
    uint32_t count;

    array() : data(nullptr), count(0) {}
    array(const array&) = delete;
    array& operator=(const array&) = delete;

    // Does not release an earlier allocation: callers Delete() first.
    T* New(uint32_t n) {
        data = n ? new T[n]() : nullptr;
        count = n;
        return data;
    }

    void Delete() {
        if (!data) {
            count = 0;
            return;
        }
        delete[] data;  // destroys from the last element to the first
        data = nullptr;
        count = 0;
    }

    T& operator[](uint32_t i) { return data[i]; }
    const T& operator[](uint32_t i) const { return data[i]; }
};

// ---------------------------------------------------------------------------
// hash<T>: name-keyed table of 1000 buckets. Names of at most 127
// characters; longer names are refused on insertion and miss on lookup.

template <class T>
struct hash_node {
    char key[128];
    T value;
    hash_node() : value() { key[0] = 0; }
};

inline unsigned HashBucket(const char* name) {
    unsigned sum = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) sum += *p;
    return sum % 1000;
}

template <class T>
class hash {
public:
    static constexpr int kBuckets = 1000;
    static constexpr size_t kMaxName = 127;

    list<hash_node<T>> buckets[kBuckets];
    hash_node<T> sentinel;

    hash() : sentinel() {}
    hash(const hash&) = delete;
    hash& operator=(const hash&) = delete;

    // Appends a new entry; does not look for an existing one. Returns null for
    // a null name or a name too long for the key.
    T* New(const char* name, const T& value) {
        if (!name || strlen(name) > kMaxName) return nullptr;
        hash_node<T>* n = buckets[HashBucket(name)].New();
        strcpy(n->key, name);
        n->value = value;
        return &n->value;
    }

    // The first entry of that name, else the sentinel's zero value.
    T* operator[](const char* name) {
        sentinel.value = T();
        if (!name || strlen(name) > kMaxName) return &sentinel.value;
        list<hash_node<T>>& bucket = buckets[HashBucket(name)];
        for (uint32_t i = 0; i < bucket.count; ++i) {
            hash_node<T>& n = bucket[static_cast<int>(i)];
            if (strcmp(n.key, name) == 0) return &n.value;
        }
        return &sentinel.value;
    }

    void DeleteAll() {
        for (auto& b : buckets) b.DeleteAll();
    }
};

// ---------------------------------------------------------------------------
// Vector value types.

struct vertex {
    float x, y, z;

    vertex() : x(0), y(0), z(0) {}
    vertex(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    // Parses "x,y,z"; components without a part keep their value. The text is
    // read, never written.
    vertex& operator=(const char* text);

    vertex& Normalize();

    vertex operator+(const vertex& v) const { return vertex(x + v.x, y + v.y, z + v.z); }
    vertex operator-(const vertex& v) const { return vertex(x - v.x, y - v.y, z - v.z); }
    vertex operator-() const { return vertex(-x, -y, -z); }
    vertex operator*(float f) const { return vertex(x * f, y * f, z * f); }
    vertex operator*(const vertex& v) const { return vertex(x * v.x, y * v.y, z * v.z); }
    vertex& operator+=(const vertex& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    vertex& operator-=(const vertex& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    vertex& operator*=(float f) {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    vertex operator/(float d) const;
    vertex operator/(const vertex& d) const;
    vertex& operator/=(const vertex& d);
    bool operator==(const vertex& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const vertex& v) const { return !(*this == v); }
};

struct vertex2D {
    float u, v;
    vertex2D() : u(0), v(0) {}
    vertex2D(float au, float av) : u(au), v(av) {}
};

struct rotation {
    float angle;  // degrees
    vertex axis;

    rotation() : angle(0), axis() {}
    rotation(float a, const vertex& ax) : angle(a), axis(ax) {}

    // Composes with r through the quaternion product, this on the left.
    rotation& operator*=(const rotation& r);
    // Parses terms like "90x,45y", composed in order. The text is not changed.
    rotation& operator=(const char* text);
};

struct area {
    vertex min, max;
    area() : min(), max() {}
    area(const vertex& a, const vertex& b) : min(a), max(b) {}
    vertex Mid() const { return (min + max) * 0.5f; }
};
