// The 3D side of the mixer-bus voice: where the listener hears it.
#include <cmath>

#include "sound/MacMSS_Engine.h"
#include "sound/MacMSS_Sample.h"

namespace {

D3DXVECTOR3 D3DXVec3Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return D3DXVECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float Length(const D3DXVECTOR3& v) { return std::sqrt(Dot(v, v)); }

// Scales to unit length unless the vector has none.
D3DXVECTOR3 D3DXVec3NormalizeSafe(const D3DXVECTOR3& v) {
    float len = Length(v);
    // A zero length leaves the inverse at 0, and a length so tiny that its reciprocal overflows
    // makes it infinite. In both cases the vector goes back unscaled, so no infinities or NaNs are
    // produced here.
    float inverse = len > 0.0f ? 1.0f / len : 0.0f;
    if (inverse == 0.0f || !std::isfinite(inverse)) return v;
    return D3DXVECTOR3{v.x * inverse, v.y * inverse, v.z * inverse};
}

float Degrees(float radians) { return radians * 180.0f / float(M_PI); }

float AngleOrZero(float cosine) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. A NaN cosine passes both comparisons and is caught on the next line as 0.
    float a = std::acos(cosine > 1.0f ? 1.0f : (cosine < -1.0f ? -1.0f : cosine));
    return std::isnan(a) ? 0.0f : Degrees(a);
}

}  // namespace

void CSampleSound::Calculate3DAttributes(float& azimuth, float& elevation, float& distance) {
    StMutexLock hold(lock);
    D3DXVECTOR3 p{position3D[0], position3D[1], position3D[2]};
    D3DXVECTOR3 f, u;
    engine.GetListenerFaceVector(f);
    engine.GetListenerUpVector(u);
    D3DXVECTOR3 r = D3DXVec3NormalizeSafe(D3DXVec3Cross(f, u));

    float e = Length(p) * engine.get_3D_distance_factor();
    // A source nearer than the minimum is heard at the minimum, and one beyond the maximum is put
    // at a fixed 10000.
    if (minimumDistance > e) distance = minimumDistance;
    else if (e > maximumDistance) distance = 10000.0f;
    else distance = e;

    if (distance <= 0.0f) {
        azimuth = elevation = 0.0f;
        return;
    }
    D3DXVECTOR3 fn = D3DXVec3NormalizeSafe(f);
    // Crossing the unit right and forward vectors gives an up that is square to both, even when
    // the listener's own up vector leans.
    D3DXVECTOR3 v = D3DXVec3Cross(r, fn);
    float along = Dot(p, v);
    // Removing the part along up drops the position onto the listener's horizontal plane, so
    // height does not affect the azimuth.
    D3DXVECTOR3 q = D3DXVec3NormalizeSafe(D3DXVECTOR3{p.x - v.x * along, p.y - v.y * along, p.z - v.z * along});
    float a = AngleOrZero(Dot(q, r));
    if (Dot(q, fn) < 0.0f) a = 360.0f - a;
    // The angle runs from the listener's right through ahead, and is turned here to 0 ahead and
    // positive right. Right is 0 and gives 90, ahead is 90 and gives 0, left is 180 and gives -90,
    // directly behind is 270 and gives -180, and 300 gives 150.
    azimuth = (a >= 0.0f && a <= 270.0f) ? 90.0f - a : 450.0f - a;

    if (p.x == 0.0f && p.y == 0.0f && p.z == 0.0f) {
        elevation = 0.0f;
    } else {
        elevation = 90.0f - AngleOrZero(Dot(D3DXVec3NormalizeSafe(p), v));
        elevation = elevation > 90.0f ? 90.0f : (elevation < -90.0f ? -90.0f : elevation);
    }
}

void CSampleSound::Update3DValues() {
    float azimuth, elevation, distance;
    Calculate3DAttributes(azimuth, elevation, distance);
    // With a maximum of 50 and a factor of 1, a distance of 25 becomes 5, so the maximum itself
    // lands on 10.
    if (engine.IsDistanceScalingRequired()) distance *= 10.0f / (maximumDistance * engine.get_3D_distance_factor());
    Graph().SetBusParameter(busIndex, kBusAzimuth, azimuth);
    Graph().SetBusParameter(busIndex, kBusElevation, elevation);
    Graph().SetBusParameter(busIndex, kBusDistance, distance);
    positionChanged = false;
}
