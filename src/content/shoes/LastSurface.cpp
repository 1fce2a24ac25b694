/*
 * Evaluates the upper and the sole wall of a parametric sneaker as points and normals over two
 * chart coordinates. The constructor samples the outline, the stations and the top line into three
 * tables, and the position methods then read those tables instead of the raw formulas. The upper
 * is an arc from the outline up to the top line, and the sole wall is a profile swept along the
 * same outline. Normals come from finite differences of the positions, so a change to a position
 * formula carries over to the shading.
 */
#include "content/shoes/LastSurface.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Lerp;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kPi = 3.14159265358979f;

float Wrap01(float u) { return u - std::floor(u); }

// Keeps the sign outside the power, since std::pow of a negative base with a fractional exponent
// is NaN.
float SignedPow(float x, float e) { return std::copysign(std::pow(std::fabs(x), e), x); }

// Smooth clamp of x into [lo, hi] with rounded corners of width k, so the top line of the last
// has no kink where it meets its poles.
float SoftClamp(float x, float lo, float hi, float k) {
    // Inputs closer than k are blended, most strongly when equal, where the result lies k/4 beyond
    // them: x = lo = 0.14 with k = 0.08 gives 0.16.
    auto softMax = [k](float a, float b) {
        const float h = std::max(k - std::fabs(a - b), 0.f) / k;
        return std::max(a, b) + h * h * k * 0.25f;
    };
    auto softMin = [k](float a, float b) {
        const float h = std::max(k - std::fabs(a - b), 0.f) / k;
        return std::min(a, b) - h * h * k * 0.25f;
    };
    return softMin(softMax(x, lo), hi);
}

float SmoothMin(float a, float b, float k) {
    const float h = std::max(k - std::fabs(a - b), 0.f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// Cubic Hermite through sorted keys with Catmull-Rom tangents (clamped at the ends).
template <std::size_t N>
float Spline(const std::array<Vec2, N>& k, float x) {
    // The keys must ascend strictly in x, because the tangents divide by key distances. Outside
    // the keys the end values hold.
    if (x <= k[0].x) return k[0].y;
    if (x >= k[N - 1].x) return k[N - 1].y;
    std::size_t i = 0;
    // Stops at N - 2 at the latest, so key i + 1 exists.
    while (i + 2 < N && x > k[i + 1].x)
        ++i;
    auto slope = [&](std::size_t j) {
        if (j == 0) return (k[1].y - k[0].y) / (k[1].x - k[0].x);
        if (j == N - 1) return (k[N - 1].y - k[N - 2].y) / (k[N - 1].x - k[N - 2].x);
        return (k[j + 1].y - k[j - 1].y) / (k[j + 1].x - k[j - 1].x);
    };
    const float h = k[i + 1].x - k[i].x;
    const float t = (x - k[i].x) / h;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * k[i].y + (t3 - 2 * t2 + t) * h * slope(i) +
           (-2 * t3 + 3 * t2) * k[i + 1].y + (t3 - t2) * h * slope(i + 1);
}
} // namespace

// Has zero slope at both ends, so terms built from it join flat stretches without a kink. e0 and
// e1 must differ.
float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

engine::Vec4 LastSurface::Table::At(float x) const {
    const int count = static_cast<int>(samples.size());
    // A wrapped table has one interval per sample, the last leading back to sample 0. An open one
    // has one fewer, so x = 1 falls on its last sample.
    const int n = wrap ? count : count - 1;
    const float f = (wrap ? x - std::floor(x) : std::clamp(x, 0.f, 1.f)) * static_cast<float>(n);
    int i = static_cast<int>(f);
    // x = 1 in an open table, or a tiny negative x whose fraction rounds to 1, gives f = n.
    // Stepping back makes t = 1, where the weights are 0, 0, 1, 0 and pick the next sample
    // exactly.
    if (i >= n) i = n - 1;
    const float t = f - static_cast<float>(i);
    // Catmull-Rom weights of the four neighbours.
    const float t2 = t * t, t3 = t2 * t;
    const float w0 = 0.5f * (-t3 + 2.f * t2 - t), w1 = 0.5f * (3.f * t3 - 5.f * t2 + 2.f);
    const float w2 = 0.5f * (-3.f * t3 + 4.f * t2 + t), w3 = 0.5f * (t3 - t2);
    const engine::Vec4* d = samples.data();
    if (wrap) {
        const int mask = count - 1; // a power of two
        return d[(i - 1) & mask] * w0 + d[i & mask] * w1 + d[(i + 1) & mask] * w2 + d[(i + 2) & mask] * w3;
    }
    auto at = [&](int k) { return d[std::clamp(k, 0, count - 1)]; };
    return at(i - 1) * w0 + at(i) * w1 + at(i + 1) * w2 + at(i + 2) * w3;
}

// The loops run in dependency order: outline and station, then the ridge, then the upper's edge,
// which reads both through VAtHeight, and last the rim's inner end, which needs UpperPosition.
// Moving one up would read tables that are not filled yet.
void LastSurface::BuildTables() {
    constexpr int kU = 2048, kA = 1024;
    const auto& l = def_.last;
    outline_.wrap = station_.wrap = true;
    outline_.samples.resize(kU);
    station_.samples.resize(kU);
    for (int i = 0; i < kU; ++i) {
        const float u = static_cast<float>(i) / kU;
        float a = 0;
        const Vec2 o = RawOutline(u, a);
        constexpr float e = 1e-3f;
        float dummy = 0;
        const Vec2 t = RawOutline(u + e, dummy) - RawOutline(u - e, dummy);
        // This quarter turn points outward because u runs from heel to toe along the +z side: a
        // tangent of (1, 0) gives the normal (0, 1).
        Vec2 n{-t.y, t.x};
        const float len = glm::length(n);
        n = len > 0 ? n / len : Vec2(1, 0);
        outline_.samples[static_cast<std::size_t>(i)] = {o.x, o.y, n.x, n.y};
        station_.samples[static_cast<std::size_t>(i)] = {a, 1.f, 0, 0};
    }
    ridge_.samples.resize(kA + 1);
    for (int i = 0; i <= kA; ++i) {
        const float a = static_cast<float>(i) / kA;
        const float ra = RidgeStation(a);
        const float ru = UAt(ra, true);
        float dummy = 0;
        // u and 1 - u share a station, so averaging their z centres the top line between the
        // sides, following the toe shift and the arch inset.
        const Vec2 lat = RawOutline(ru, dummy), med = RawOutline(1.f - ru, dummy);
        const float top = SoleTopY(a);
        // Keeps the top line at least 0.05 above the upper's base, which lies 0.01 below the sole
        // top. UpperPosition and VAtHeight use the same two numbers and must change together with
        // this line.
        const float y = std::max(RidgeHeight(a), top - 0.01f + 0.05f);
        ridge_.samples[static_cast<std::size_t>(i)] = {-0.5f * l.length + l.length * ra,
                                                       0.5f * (lat.y + med.y), y, top};
    }
    for (int i = 0; i < kU; ++i) {
        const float u = static_cast<float>(i) / kU;
        const float a = station_.samples[static_cast<std::size_t>(i)].x;
        const float lacing = 1.f - ThroatGap(a);
        const float topline = VAtHeight(u, ToplineHeight(a));
        // The lower edge wins, rounded where the two come within 0.05 of each other: 0.78 and 0.78
        // give 0.7675.
        station_.samples[static_cast<std::size_t>(i)].y = std::min(1.f, SmoothMin(lacing, topline, 0.05f));
    }
    // Where the sole's rim meets the upper: the upper's distance from the outline at the height
    // of the wall's top.
    for (int i = 0; i < kU; ++i) {
        const float u = static_cast<float>(i) / kU;
        const float yt = WallTopY(u);
        const Vec3 up = UpperPosition(u, std::min(1.f, VAtHeight(u, yt)));
        const engine::Vec4 o = outline_.samples[static_cast<std::size_t>(i)];
        // A signed distance along the outward normal, negative inside the outline. The extra 0.004
        // carries the rim slightly past the upper's surface.
        station_.samples[static_cast<std::size_t>(i)].z =
            glm::dot(Vec2(up.x, up.z) - Vec2(o.x, o.y), Vec2(o.z, o.w)) - 0.004f;
    }
}

LastSurface::LastSurface(const ShoeDef& def) : def_(def) {
    BuildTables();
    // Where the collar topline meets the lacing edge: scan the lateral side from the heel.
    collarEndU_ = 0.45f;
    for (int i = 1; i <= 400; ++i) {
        const float u = 0.5f * static_cast<float>(i) / 400.f;
        const float a = Station(u);
        const float vTopline = VAtHeight(u, ToplineHeight(a));
        // Takes the first step, 0.00125 apart in u, where the topline has climbed to within 0.002
        // of the lacing edge. If none does, the value set before the loop stays.
        if (vTopline >= 1.f - ThroatGap(a) - 0.002f) {
            collarEndU_ = u;
            break;
        }
    }
}

// --- plan -------------------------------------------------------------------------------------

float LastSurface::HalfWidth(float a, bool lateral) const {
    const auto& l = def_.last;
    float w = l.heelHalfWidth + (l.ballHalfWidth - l.heelHalfWidth) * SmoothStep(0.06f, 0.72f, a);
    // The inset is a bell centred on station 0.42: with the default last the half-width there is
    // about 0.308 on the lateral side and 0.258 on the medial.
    if (!lateral) w -= l.archInset * std::exp(-std::pow((a - 0.42f) / 0.16f, 2.f));
    return w;
}

// Two superellipse halves, one exponent for the heel and one for the toe. They join at x = 0,
// where the cosine is 0 and the sine 1, so the exponents make no difference there. The medial side
// mirrors the angle and then takes its own width.
Vec2 LastSurface::RawOutline(float u, float& station) const {
    const auto& l = def_.last;
    const float uu = Wrap01(u);
    const bool lateral = uu <= 0.5f;
    const float phi = 2.f * kPi * (lateral ? uu : 1.f - uu);
    const float c = std::cos(phi), s = std::sin(phi);
    const float n = c > 0 ? l.heelRoundness : l.toeRoundness;
    const float x = -0.5f * l.length * SignedPow(c, 2.f / n);
    const float a = (x + 0.5f * l.length) / l.length;
    station = a;
    const float shift = -l.toeShift * SmoothStep(0.55f, 1.0f, a);
    const float z = (lateral ? 1.f : -1.f) * std::pow(std::fabs(s), 2.f / n) * HalfWidth(a, lateral) + shift;
    return {x, z};
}

float LastSurface::Station(float u) const { return station_.At(u).x; }

// Inverts RawOutline's x: 1 - 2a is the cosine raised to 2/n, so raising it to n/2 gives the
// cosine back. Station 0.5 gives u = 0.25 laterally and 0.75 medially.
float LastSurface::UAt(float station, bool lateral) const {
    const auto& l = def_.last;
    const float a = std::clamp(station, 0.f, 1.f);
    const float n = a < 0.5f ? l.heelRoundness : l.toeRoundness;
    const float c = SignedPow(1.f - 2.f * a, n / 2.f);
    const float phi = std::acos(std::clamp(c, -1.f, 1.f));
    const float u = phi / (2.f * kPi);
    return lateral ? u : 1.f - u;
}

Vec2 LastSurface::Outline(float u) const {
    const engine::Vec4 o = outline_.At(u);
    return {o.x, o.y};
}

Vec2 LastSurface::OutlineNormal(float u) const {
    const engine::Vec4 o = outline_.At(u);
    const Vec2 n{o.z, o.w};
    // Interpolating between unit normals shortens them, so the length is restored here.
    const float len = glm::length(n);
    return len > 0 ? n / len : Vec2(1, 0);
}

float LastSurface::SoleBottomY(float a) const {
    const auto& s = def_.sole;
    return s.toeSpring * std::pow(SmoothStep(0.62f, 1.0f, a), 1.6f) +
           s.heelBevel * (1.f - SmoothStep(0.f, 0.1f, a));
}

// Thickness is added to the underside, so the toe spring lifts the top as well: the defaults give
// 0.215 at the heel and 0.19 at the toe.
float LastSurface::SoleTopY(float a) const {
    const auto& s = def_.sole;
    return SoleBottomY(a) + s.heelThickness +
           (s.toeThickness - s.heelThickness) * SmoothStep(0.25f, 0.75f, a);
}

// --- upper ------------------------------------------------------------------------------------

float LastSurface::RidgeStation(float a) const {
    return SoftClamp(a, def_.last.heelPole, def_.last.toePole, 0.08f);
}

float LastSurface::RidgeHeight(float a) const {
    const auto& l = def_.last;
    // Keeps the second key in front of the heel pole, as Spline needs ascending keys.
    const float throatBack = std::max(def_.upper.throatBack, l.heelPole + 0.04f);
    const std::array<Vec2, 4> keys = {{{l.heelPole, l.ankleHeight},
                                       {throatBack, l.throatTopHeight},
                                       {0.62f, l.instepHeight},
                                       {l.toePole, l.toeBoxHeight}}};
    return Spline(keys, RidgeStation(a));
}

// At v = 0 the point is on the base, inset by the lip; at v = 1 it is on the ridge. In between,
// powers of cosine and sine trace a superelliptic quarter arc. Beyond the poles the ridge hardly
// moves, so the sides fan out from nearly one point and close the heel and toe.
Vec3 LastSurface::UpperPosition(float u, float v) const {
    const auto& l = def_.last;
    const engine::Vec4 o = outline_.At(u);
    Vec2 n{o.z, o.w};
    n /= std::max(1e-6f, glm::length(n));
    const float a = station_.At(u).x;
    const engine::Vec4 r = ridge_.At(a);
    const Vec2 base = Vec2(o.x, o.y) - n * l.lip;
    const float baseY = r.w - 0.01f;
    const Vec2 ridge{r.x, r.y};
    const float ridgeY = std::max(r.z, baseY + 0.05f);

    const float theta = std::clamp(v, 0.f, 1.f) * 0.5f * kPi;
    const float e = 2.f / l.boxiness;
    const float fh = std::pow(std::max(0.f, std::cos(theta)), e);
    const float fv = std::pow(std::max(0.f, std::sin(theta)), e);
    const Vec2 plan = ridge + (base - ridge) * fh;
    return {plan.x, baseY + (ridgeY - baseY) * fv, plan.y};
}

SurfacePoint LastSurface::Upper(float u, float v) const {
    constexpr float e = 1.5e-3f;
    // Leaves room for the step in v: past 1 the position is clamped, and the difference would
    // vanish.
    const float vc = std::clamp(v, e, 1.f - 2 * e);
    // One-sided differences from the point itself: three evaluations per normal.
    auto rawNormal = [&](float uu, Vec3& at) {
        at = UpperPosition(uu, vc);
        const Vec3 du = UpperPosition(uu + e, vc) - at;
        const Vec3 dv = UpperPosition(uu, vc + e) - at;
        const Vec3 n = glm::cross(du, dv);
        const float len = glm::length(n);
        return len > 0 ? n / len : Vec3(0, 1, 0);
    };
    Vec3 p;
    Vec3 n = rawNormal(u, p);
    // Only the normal uses the clamped v; the point itself stays exactly where it was asked for.
    if (vc != v) p = UpperPosition(u, v);
    // Both sides meet at the top line; blending with the mirror side's normal as v nears 1
    // makes the two halves share one normal there instead of a crease.
    const float blend = 0.5f * SmoothStep(0.75f, 1.0f, v);
    if (blend > 0) {
        Vec3 mirrorAt;
        n = glm::normalize(n * (1.f - blend) + rawNormal(-u, mirrorAt) * blend);
    }
    return {p, n};
}

// w = -0.25, for example, is the lateral side at v = 0.75.
SurfacePoint LastSurface::Cross(float station, float w) const {
    const bool lateral = w < 0;
    return Upper(UAt(station, lateral), 1.f - std::fabs(w));
}

// Inverts UpperPosition's height: with boxiness 2.6, half the height gives v of about 0.27. Above
// the ridge v goes on rising linearly, so callers can tell by how much a height overshoots; those
// that need a surface point cap it at 1.
float LastSurface::VAtHeight(float u, float y) const {
    const engine::Vec4 r = ridge_.At(Station(u));
    const float baseY = r.w - 0.01f;
    const float ridgeY = std::max(r.z, baseY + 0.05f);
    const float ratio = (y - baseY) / (ridgeY - baseY);
    if (ratio >= 1.f) return 1.f + (ratio - 1.f) * 2.f;
    if (ratio <= 0.f) return 0.f;
    const float s = std::pow(ratio, def_.last.boxiness / 2.f);
    return std::asin(std::clamp(s, 0.f, 1.f)) / (0.5f * kPi);
}

float LastSurface::ThroatGap(float a) const {
    const auto& up = def_.upper;
    if (!up.openThroat) return 0.f;
    // With the defaults the gap is 0.22 up to station 0.60 and closes by 0.66.
    return up.throatGap * (1.f - SmoothStep(up.throatFront - 0.02f, up.throatFront + 0.04f, a));
}

float LastSurface::ToplineHeight(float a) const {
    const auto& up = def_.upper;
    // The collar rises from the heel to the front of the opening, where it meets the lacing
    // edge (or, on a closed throat, crosses the top line).
    const float front = RidgeHeight(up.throatBack) + 0.25f;
    const float rise = std::pow(SmoothStep(0.02f, up.throatBack + 0.04f, a), 2.2f);
    const float dip = up.collarDip * std::exp(-std::pow((a - 0.19f) / 0.08f, 2.f));
    // The front lies 0.25 above the top line so that the collar surely climbs past the edge it has
    // to meet. The dip fades out as the rise takes over.
    return up.collarHeight + (front - up.collarHeight) * rise - dip * (1.f - rise);
}

// Cubic interpolation can overshoot between samples, hence the second cap.
float LastSurface::VTop(float u) const { return std::min(1.f, station_.At(u).y); }

// --- sole wall --------------------------------------------------------------------------------

float LastSurface::WallTopY(float u) const {
    const auto& s = def_.sole;
    const float a = Station(u);
    float y = SoleTopY(a) + s.wallRise;
    // A whole number of waves makes the wall's top close on itself where u wraps.
    if (s.waves > 0) y += s.waveAmplitude * std::sin(2.f * kPi * static_cast<float>(s.waves) * u);
    return y;
}

// Builds the profile as an offset d from the outline and a height y. Each piece starts at the d
// and y where the previous one ends, so a change to one piece must keep its ends matched.
Vec3 LastSurface::SoleWallPosition(float u, float h) const {
    const auto& s = def_.sole;
    const float a = Station(u);
    const Vec2 o = Outline(u);
    const Vec2 n = OutlineNormal(u);
    const float yb = SoleBottomY(a);
    const float yt = WallTopY(u);
    const float flare = s.flare + s.heelKick * (1.f - SmoothStep(0.f, 0.14f, a));
    // The caps leave at least 55% of the height to the wall between the corners: a sole 0.08 high
    // gets radii of 0.02 and 0.016.
    const float rb = std::min(0.03f, 0.25f * (yt - yb));
    const float rt = std::min(0.02f, 0.2f * (yt - yb));
    // Inner end of the rim: where the upper stands at the wall's top height.
    const float dIn = station_.At(u).z;

    float d = 0, y = 0;
    const float hh = std::clamp(h, 0.f, 1.f);
    constexpr float kUnder = 0.06f, kRim = 0.88f;
    if (hh < kUnder) { // under the shoe, towards the bottom corner
        const float t = hh / kUnder;
        d = Lerp(-0.07f, flare - rb, t);
        y = yb;
    } else if (hh < kWallStart) { // bottom corner
        const float ang = (hh - kUnder) / (kWallStart - kUnder) * 0.5f * kPi;
        d = flare - rb + rb * std::sin(ang);
        y = yb + rb - rb * std::cos(ang);
    } else if (hh < kWallEnd) { // the wall
        const float t = (hh - kWallStart) / (kWallEnd - kWallStart);
        d = flare + s.bulge * std::sin(kPi * t);
        y = Lerp(yb + rb, yt - rt, t);
    } else if (hh < kRim) { // top corner
        const float ang = (hh - kWallEnd) / (kRim - kWallEnd) * 0.5f * kPi;
        d = flare - rt + rt * std::cos(ang);
        y = yt - rt + rt * std::sin(ang);
    } else { // rim, rolling in to the upper
        const float t = (hh - kRim) / (1.f - kRim);
        d = Lerp(flare - rt, dIn, t);
        y = yt;
    }
    const Vec2 p = o + n * d;
    return {p.x, y, p.y};
}

SurfacePoint LastSurface::SoleWall(float u, float h) const {
    constexpr float e = 1e-3f;
    // Keeps both samples inside 0..1, where h is not clamped. The order of the cross product makes
    // the normal face outward.
    const float hc = std::clamp(h, e, 1.f - e);
    const Vec3 du = SoleWallPosition(u + e, hc) - SoleWallPosition(u - e, hc);
    const Vec3 dh = SoleWallPosition(u, hc + e) - SoleWallPosition(u, hc - e);
    Vec3 n = glm::cross(du, dh);
    const float len = glm::length(n);
    n = len > 0 ? n / len : Vec3(0, 1, 0);
    return {SoleWallPosition(u, h), n};
}

} // namespace content
