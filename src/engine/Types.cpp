/*
 * Vector, number-text and axis-angle arithmetic behind the value types. The two text assignments
 * find the commas themselves and hand bounded pieces to ParseNumber, so the source text stays
 * untouched. Text rotations are built by composing one term at a time through the quaternion
 * product, which in turn relies on Normalize for its axis.
 */
#include "engine/Types.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const float kPi = 3.1415927f;

// strtod on a bounded piece of text, without writing into it.
double ParseNumber(const char* begin, const char* end) {
    size_t n = static_cast<size_t>(end - begin);
    char small[64];
    std::string large;
    char* buf = small;
    // Up to 63 characters fit the stack buffer with their terminator; longer pieces go to the
    // string, which must outlive the strtod call.
    if (n >= sizeof(small)) {
        large.assign(begin, n);
        buf = &large[0];
    } else {
        memcpy(small, begin, n);
        small[n] = 0;
    }
    return strtod(buf, nullptr);
}

}  // namespace

// "1,2" sets x and y and leaves z alone; "1,,3" sets y to 0, because an empty part parses as 0.
vertex& vertex::operator=(const char* text) {
    if (!text) return *this;
    const char* end = text + strlen(text);
    const char* c1 = strchr(text, ',');
    x = static_cast<float>(ParseNumber(text, c1 ? c1 : end));
    if (c1) {
        const char* c2 = strchr(c1 + 1, ',');
        y = static_cast<float>(ParseNumber(c1 + 1, c2 ? c2 : end));
        if (c2) {
            const char* c3 = strchr(c2 + 1, ',');
            z = static_cast<float>(ParseNumber(c2 + 1, c3 ? c3 : end));
        }
    }
    return *this;
}

vertex& vertex::Normalize() {
    double len = sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z);
    // A zero vector has no direction, so it stays zero instead of becoming NaN.
    if (len == 0) return *this;
    x = static_cast<float>(x / len);
    y = static_cast<float>(y / len);
    z = static_cast<float>(z / len);
    return *this;
}

vertex vertex::operator/(float d) const {
    if (d == 0) return vertex();
    return vertex(x / d, y / d, z / d);
}

// Each component is guarded separately: (4,6,8) / (2,0,4) gives (2,0,2).
vertex vertex::operator/(const vertex& d) const {
    return vertex(d.x == 0 ? 0 : x / d.x, d.y == 0 ? 0 : y / d.y, d.z == 0 ? 0 : z / d.z);
}

vertex& vertex::operator/=(const vertex& d) {
    *this = *this / d;
    return *this;
}

rotation& rotation::operator*=(const rotation& r) {
    float h1 = angle * kPi / 180.0f * 0.5f;
    float h2 = r.angle * kPi / 180.0f * 0.5f;
    float a = cosf(h1), b = cosf(h2);
    vertex A = axis * sinf(h1), B = r.axis * sinf(h2);
    float w = a * b - (A.x * B.x + A.y * B.y + A.z * B.z);
    vertex cross(A.y * B.z - A.z * B.y, A.z * B.x - A.x * B.z, A.x * B.y - A.y * B.x);
    vertex V = B * a + A * b + cross;
    // Rounding can push w just past 1, where acosf would return NaN.
    if (w > 1) w = 1;
    if (w < -1) w = -1;
    angle = acosf(w) * 2.0f * 180.0f / kPi;
    axis = V.Normalize();
    return *this;
}

rotation& rotation::operator=(const char* text) {
    if (!text) return *this;
    angle = 0;
    axis = vertex();
    // Declared outside the loop, so a term without a letter reuses the previous axis: "90x,45"
    // turns 45 about x as well.
    vertex termAxis;
    const char* p = text;
    while (*p) {
        const char* end = strchr(p, ',');
        if (!end) end = p + strlen(p);
        const char* letter = p;
        while (letter < end && *letter != 'x' && *letter != 'y' && *letter != 'z') ++letter;
        float degrees = static_cast<float>(ParseNumber(p, letter));
        if (letter < end) {
            termAxis = vertex(*letter == 'x' ? 1.f : 0.f, *letter == 'y' ? 1.f : 0.f, *letter == 'z' ? 1.f : 0.f);
        }
        *this *= rotation(degrees, termAxis);
        // Step over the comma, or stay on the terminator so the loop ends.
        p = *end ? end + 1 : end;
    }
    return *this;
}
