// Index
//   1. Patches: a part's geometry as maps from a unit square onto the last's surfaces
//   2. Pieces: the sole, the upper's panels, overlays, collar, tongue, laces, decorations
//   3. Tessellation and the UV atlas
//   4. Paths: a snake over each part, as cubic Bézier segments
//   5. GenerateShoe
#include "content/shoes/ShoeGenerator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "content/shoes/LastSurface.h"
#include "content/shoes/ShoeStage.h"

namespace content {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kPi = 3.14159265358979f;

// ---- 1. Patches -----------------------------------------------------------------------------

using SurfaceFn = std::function<SurfacePoint(float s, float t)>;

// A patch is a function to be sampled, not stored geometry: `fn` takes s and t from 0 to 1 and
// gives the bare surface. TessellateRows and Snake both add `offset` along the normal and turn the
// normal for `flip`, so a path lies on its mesh. The functions made by PieceBuilder hold its
// `this`, so their patches are good only while that builder stays where it is.
struct Patch {
    SurfaceFn fn;
    float offset = 0;     // along the surface normal
    bool flip = false;    // an inner side: normals and winding reversed
    bool onPath = true;   // the part's path snakes over it
    bool inMesh = true;   // false: a surface only the path uses
    bool closedT = false; // t wraps (tubes)
    int ns = 0, nt = 0;   // 0: from the shoe's edge length
};

// The patches of one role. A piece is filed under a part as a whole, so patches of one role do not
// end up in different parts.
struct Piece {
    PartRole role;
    std::vector<Patch> patches;
};

// A vector shorter than 1e-8 gives the fallback instead of a division by almost zero, which
// happens where a shape collapses or two blended normals cancel. The fallback is returned as it
// is, so it has to have unit length if the caller counts on that.
Vec3 SafeNormalize(Vec3 v, Vec3 fallback) {
    const float l = glm::length(v);
    return l > 1e-8f ? v / l : fallback;
}

// A slab of `thickness` under the surface `fn` (outer side at `offset`): outer, inner and the
// rim round its four edges, so flaps that stand free (tongues, heel tabs) look solid.
std::vector<Patch> ThickPatches(const SurfaceFn& fn, float offset, float thickness) {
    // Only the outer side carries the path, since the brush has no need to follow the inner side
    // or the rim. For the tongue's offset of -0.006 and thickness of 0.025 the inner side lies at
    // -0.031.
    Patch outer{fn, offset};
    Patch inner{fn, offset - thickness, true, false};
    // Walks the edge of the unit square once as s runs from 0 to 1, a quarter of s per edge, and
    // gives the direction out of the square as well. s = 0.375 is k = 1.5, the middle of the
    // second edge: the point (1, 0.5) with outward (1, 0). s = 1 wraps to 0, so the rim closes on
    // its first point.
    auto boundary = [](float s, Vec2& outward) {
        const float q = s - std::floor(s);
        const float k = q * 4.f;
        if (k < 1) {
            outward = {0, -1};
            return Vec2(k, 0);
        }
        if (k < 2) {
            outward = {1, 0};
            return Vec2(1, k - 1);
        }
        if (k < 3) {
            outward = {0, 1};
            return Vec2(3 - k, 1);
        }
        outward = {-1, 0};
        return Vec2(0, 4 - k);
    };
    Patch rim;
    rim.onPath = false;
    rim.fn = [fn, boundary, offset, thickness](float s, float t) {
        Vec2 out;
        const Vec2 st = boundary(s, out);
        const SurfacePoint sp = fn(st.x, st.y);
        constexpr float e = 1e-3f;
        const Vec2 inside = st - out * e;
        // The step from a point just inside the edge to the edge itself points out of the slab.
        // Without its share along the surface normal it becomes the rim's normal, which lies in
        // the surface and faces away from the flap.
        const Vec3 dir = sp.p - fn(std::clamp(inside.x, 0.f, 1.f), std::clamp(inside.y, 0.f, 1.f)).p;
        Vec3 n = dir - sp.n * glm::dot(dir, sp.n);
        n = SafeNormalize(n, sp.n);
        return SurfacePoint{sp.p + sp.n * (offset - thickness * t), n};
    };
    rim.ns = 0;
    rim.nt = 1;
    return {outer, inner, rim};
}

// Maps a unit square onto a rounded rectangle (roundness 0 = square, 1 = ellipse).
Vec2 RoundedSquare(float s, float t, float roundness) {
    // The edges' middle points stay put and the corners are drawn in. At roundness 0.8 the corner
    // (1, 1) goes to 0.707 on the disc, is mixed to 0.766 and comes back as about 0.883 in both
    // coordinates.
    const float x = 2 * s - 1, y = 2 * t - 1;
    const Vec2 disc{x * std::sqrt(std::max(0.f, 1 - 0.5f * y * y)),
                    y * std::sqrt(std::max(0.f, 1 - 0.5f * x * x))};
    const Vec2 p = glm::mix(Vec2(x, y), disc, roundness);
    return p * 0.5f + 0.5f;
}

// ---- 2. Pieces ------------------------------------------------------------------------------

class PieceBuilder {
public:
    // The builder holds references to the last and to the last's own copy of the definition, so
    // the last must outlive it. The patches it makes point back at the builder in turn.
    explicit PieceBuilder(const LastSurface& last) : L(last), d(last.def()) {}

    std::vector<Piece> Build(bool hasVamp) {
        // The calls fix the order in which roles first appear, and with it the order of patches
        // within a part that takes in several roles; BuildPath visits them in that order. The
        // pieces are moved out at the end, so a builder builds once, while FixedLining and
        // FixedTread still work afterwards because they read only the last.
        Sole();
        Upper(hasVamp);
        ToeCap();
        HeelCounter();
        Eyestays();
        Collar();
        Tongue();
        Laces();
        Stripes();
        Badges();
        Straps();
        HeelTab();
        return std::move(pieces_);
    }

    std::vector<Patch> FixedLining() const {
        Patch shell;
        // The inside of the upper: the same surface as the base panel, pushed in by the lining's
        // thickness and turned round. s starts at the toe (u = -0.5), passes the heel at 0.5 and
        // ends at the toe again.
        shell.fn = [this](float s, float t) {
            const float u = -0.5f + s;
            return L.Upper(u, t * L.VTop(u));
        };
        shell.offset = -d.upper.liningThickness;
        shell.flip = true;
        Patch insole;
        // A floor spanned between the two sides: s picks the lateral point u = s/2 and the medial
        // point 1 - s/2 opposite it, and t mixes straight across. Both ends close to a point, as
        // the two u meet at the heel (0 and 1) and at the toe (both 0.5). It starts at v = 0.03, a
        // little above the sole edge of the upper, and is drawn in by the same thickness as the
        // shell.
        insole.fn = [this](float s, float t) {
            const float ul = 0.5f * s, um = 1.f - 0.5f * s;
            const SurfacePoint a = L.Upper(ul, 0.03f), b = L.Upper(um, 0.03f);
            const Vec3 pa = a.p - a.n * d.upper.liningThickness, pb = b.p - b.n * d.upper.liningThickness;
            return SurfacePoint{glm::mix(pa, pb, t), Vec3(0, 1, 0)};
        };
        return {shell, insole};
    }

    Patch FixedTread() const {
        Patch tread;
        // Spans the underside between opposite points of the wall's start (h = 0), paired as in
        // the insole, with the normal straight down.
        tread.fn = [this](float s, float t) {
            const Vec3 a = L.SoleWallPosition(0.5f * s, 0.f), b = L.SoleWallPosition(1.f - 0.5f * s, 0.f);
            return SurfacePoint{glm::mix(a, b, t), Vec3(0, -1, 0)};
        };
        return tread;
    }

private:
    // Patches of a role seen before join its piece, so there is one piece per role. The patches
    // can still move in memory while pieces grow, which is why pointers to them are taken only
    // after Build has returned.
    void Add(PartRole role, Patch p) {
        for (auto& piece : pieces_)
            if (piece.role == role) {
                piece.patches.push_back(std::move(p));
                return;
            }
        pieces_.push_back({role, {std::move(p)}});
    }
    void Add(PartRole role, std::vector<Patch> ps) {
        for (auto& p : ps)
            Add(role, std::move(p));
    }

    // The h where the outsole ends and the midsole begins; both call it, so their shared seam is
    // the same curve. The zigzag moves the share by up to 0.18 either way: a share of 0.34 swings
    // between 0.16 and 0.52, which WallH turns into h 0.30 and 0.48. The number of teeth, 28, is
    // whole, so the zigzag meets itself where u wraps.
    float OutsoleTop(float u) const {
        float share = d.sole.outsoleShare;
        if (d.sole.zigzagWall) {
            const float x = u * 28.f;
            const float tri = 2.f * std::fabs(x - std::floor(x) - 0.5f); // 0..1 triangle wave
            share += (tri - 0.5f) * 0.36f;
        }
        return LastSurface::WallH(std::clamp(share, 0.08f, 0.9f));
    }

    void Sole() {
        Patch outsole;
        outsole.fn = [this](float s, float t) {
            const float u = s;
            return L.SoleWall(u, t * OutsoleTop(u));
        };
        outsole.nt = 10;
        Add(PartRole::Outsole, outsole);
        Patch midsole;
        midsole.fn = [this](float s, float t) {
            const float u = s;
            const float h0 = OutsoleTop(u);
            return L.SoleWall(u, h0 + (1.f - h0) * t);
        };
        midsole.nt = 14;
        Add(PartRole::Midsole, midsole);

        if (d.foxing) {
            Patch band;
            // The band covers shares 0.62 to 0.84 of the straight wall. Like the other overlays it
            // has a small offset along the normal, without which it would lie in the same surface
            // as the wall below.
            band.fn = [this](float s, float t) {
                return L.SoleWall(s, LastSurface::WallH(0.62f + 0.22f * t));
            };
            band.offset = 0.003f;
            Add(PartRole::Foxing, band);
        }
        if (d.toeBumper) {
            Patch bumper;
            // From the lateral side to the medial side u rises through the toe tip at 0.5, so the
            // bumper goes round the front of the shoe and not round the heel.
            const float u0 = L.UAt(0.86f, true), u1 = L.UAt(0.86f, false);
            bumper.fn = [this, u0, u1](float s, float t) {
                return L.SoleWall(u0 + (u1 - u0) * s,
                                  LastSurface::WallH(0.08f) + (1.f - LastSurface::WallH(0.08f)) * t);
            };
            bumper.offset = 0.005f;
            Add(PartRole::ToeBumper, bumper);
        }
        if (d.airWindow.present) {
            const auto& w = d.airWindow;
            const float uTo = L.UAt(w.to, true);
            // A window round the heel runs from -uTo to uTo through the heel centre at 0, and the
            // definition's `from` plays no part in it. It also gets squarer corners (roundness
            // 0.35 instead of 0.8), since it is a long strip.
            const float uFrom = w.wrapHeel ? -uTo : L.UAt(w.from, true);
            Patch window;
            window.fn = [this, w, uFrom, uTo](float s, float t) {
                const Vec2 q = RoundedSquare(s, t, w.wrapHeel ? 0.35f : 0.8f);
                const float u = uFrom + (uTo - uFrom) * q.x;
                return L.SoleWall(u, LastSurface::WallH(w.low + (w.high - w.low) * q.y));
            };
            window.offset = 0.004f;
            Add(PartRole::AirWindow, window);
        }
    }

    // The base of the upper: one piece round the whole shoe, or quarters and a vamp that meet
    // on a seam running up from the sole.
    void Upper(bool hasVamp) {
        // Without a vamp part the whole upper is one quarter patch that starts and ends at the
        // toe. It is filed under Quarter, so FallbackChain still finds it a place.
        if (!hasVamp) {
            Patch all;
            all.fn = [this](float s, float t) {
                const float u = -0.5f + s;
                return L.Upper(u, t * L.VTop(u));
            };
            Add(PartRole::Quarter, all);
            return;
        }
        // The lateral u of the seam at height t; the medial side uses its mirror image. With the
        // default split the seam leans forward, from station 0.56 at the sole to 0.66 at the top
        // edge.
        auto seam = [this](float t) {
            return L.UAt(d.upper.vampSplit + (d.upper.vampSplitTop - d.upper.vampSplit) * t, true);
        };
        Patch quarter;
        quarter.fn = [this, seam](float s, float t) {
            // The quarter runs from -us over the heel to us, and the vamp from us over the toe to
            // 1 - us. As u wraps at 1, -us and 1 - us are the same point, so the two panels close
            // the upper between them.
            const float us = seam(t);
            const float u = -us + 2.f * us * s;
            return L.Upper(u, t * L.VTop(u));
        };
        Patch vamp;
        vamp.fn = [this, seam](float s, float t) {
            const float us = seam(t);
            const float u = us + (1.f - 2.f * us) * s;
            return L.Upper(u, t * L.VTop(u));
        };
        // Both sides of the seam sample the same rows, so the panels meet without cracks.
        quarter.nt = vamp.nt = RowsFor(0.45f);
        Add(PartRole::Quarter, quarter);
        Add(PartRole::Vamp, vamp);
    }

    // Rows for a length in world units, at least 2. A length of 0.45 with the default edge of 0.04
    // is 11.25 and gives 12 rows.
    int RowsFor(float length) const { return std::max(2, static_cast<int>(std::ceil(length / d.edge))); }

    void ToeCap() {
        const auto& tc = d.toeCap;
        if (tc.style == ToeCapStyle::None) return;
        Patch cap;
        if (tc.style == ToeCapStyle::Cap) {
            cap.fn = [this, tc](float s, float t) {
                // The cap's back edge moves with the height: with the defaults it is at station 1
                // - 0.26 = 0.74 at the sole and at 1 - 0.16 = 0.84 on top. The power of 0.7 bends
                // the edge between the two.
                const float back = 1.f - (tc.sideLength + (tc.length - tc.sideLength) * std::pow(t, 0.7f));
                const float u0 = L.UAt(back, true), u1 = L.UAt(back, false);
                const float u = u0 + (u1 - u0) * s;
                return L.Upper(u, t * tc.height * L.VTop(u));
            };
        } else {
            const float u0 = L.UAt(1.f - tc.sideLength, true), u1 = L.UAt(1.f - tc.sideLength, false);
            cap.fn = [this, tc, u0, u1](float s, float t) {
                const float u = u0 + (u1 - u0) * s;
                const float a = L.Station(u);
                // A mudguard keeps its range of u and changes its height instead. With the default
                // length of 0.16 it stays at `height` up to station 0.76 and rises to the full
                // wall by 0.89, so the low band on the sides runs into a cap over the toe.
                const float top = tc.height + (1.f - tc.height) * SmoothStep(1.f - tc.length - 0.08f,
                                                                             1.f - tc.length + 0.05f, a);
                return L.Upper(u, t * top * L.VTop(u));
            };
        }
        cap.offset = 0.004f;
        Add(PartRole::ToeCap, cap);
    }

    void HeelCounter() {
        const auto& hc = d.heelCounter;
        if (!hc.present) return;
        Patch counter;
        counter.fn = [this, hc](float s, float t) {
            // The front edge leans back as it climbs, from station 0.20 at the sole to 0.12 on top
            // by default, and the same stretch is mirrored to the other side of the heel.
            const float ue = L.UAt(hc.length + (hc.topLength - hc.length) * t, true);
            const float u = -ue + 2.f * ue * s;
            const float a = L.Station(u);
            // The counter is highest at the back of the heel (0.85 of the wall by default) and
            // falls to its front height (0.6) at station hc.length.
            const float share =
                hc.frontHeight + (hc.height - hc.frontHeight) * (1.f - SmoothStep(0.f, hc.length, a));
            return L.Upper(u, t * share * L.VTop(u));
        };
        counter.offset = 0.005f;
        Add(PartRole::HeelCounter, counter);
    }

    // Chart height of `width` world units going down the wall from the upper's edge at u.
    float VSpan(float u, float width) const {
        // Measures how many world units a chart step of 0.02 covers just below the edge and scales
        // it to the width. If that step is 0.01 long, a width of 0.07 comes out as 0.14. The
        // result is a straight-line estimate, so it suits narrow widths. Where the step has no
        // length, 0.1 stands in for the division.
        const float v = L.VTop(u);
        const float dv = 0.02f;
        const float len = glm::length(L.UpperPosition(u, v) - L.UpperPosition(u, v - dv));
        return len > 1e-6f ? width * dv / len : 0.1f;
    }

    void Eyestays() {
        // The bands follow the lacing edge, so an upper closed over the instep has none, even when
        // the definition asks for an eyestay.
        if (!d.eyestay || !d.upper.openThroat) return;
        // The band starts slightly ahead of the throat's front and ends 0.02 of u behind the point
        // where the collar takes over, so it overlaps both ends of the lacing edge. The second
        // side is the mirror image, u to 1 - u.
        const float uFront = L.UAt(d.upper.throatFront + 0.015f, true);
        const float uBack = L.CollarEndU() - 0.02f;
        for (int side = 0; side < 2; ++side) {
            Patch band;
            band.fn = [this, uFront, uBack, side](float s, float t) {
                float u = uBack + (uFront - uBack) * s;
                if (side == 1) u = 1.f - u;
                const float top = L.VTop(u);
                // t = 1 is the upper's edge and t = 0 the lower rim of the band. The height is
                // converted at each u, which keeps the width in world units even where the wall's
                // chart is stretched.
                return L.Upper(u, top - VSpan(u, d.eyestayWidth) * (1.f - t));
            };
            band.offset = 0.007f;
            Add(PartRole::Eyestay, band);
        }
    }

    void Collar() {
        const float ue = L.CollarEndU();
        const bool closed = !d.upper.openThroat;
        const float pad = d.upper.collarPad, roll = d.upper.collarRoll, th = d.upper.liningThickness;
        Patch tube;
        tube.fn = [this, ue, closed, pad, roll, th](float s, float t) {
            const float u = -ue + 2.f * ue * s;
            // On an open throat the roll shrinks to nothing over the first and last tenth of its
            // length, so it runs out at the lacing instead of ending in a blunt tube. On a closed
            // throat it keeps its full size to the ends.
            const float ease = closed ? 1.f : SmoothStep(0.f, 0.1f, s) * SmoothStep(1.f, 0.9f, s);
            const float r = roll * ease, pd = pad * ease;
            const float v = L.VTop(u);
            const SurfacePoint T = L.Upper(u, v);
            constexpr float e = 1e-3f;
            // `along` follows the edge itself, whose v changes with u. Its cross product with the
            // normal is tangent to the upper and square to the edge; the sign depends on the
            // direction of travel, so it is turned to point up the wall.
            const Vec3 along = L.UpperPosition(u + e, L.VTop(u + e)) - L.UpperPosition(u - e, L.VTop(u - e));
            Vec3 B = SafeNormalize(glm::cross(T.n, along), Vec3(0, 1, 0));
            const Vec3 upWall = L.UpperPosition(u, v) - L.UpperPosition(u, v - 0.02f);
            if (glm::dot(B, upWall) < 0) B = -B;
            // Profile in (out along N, up along B): out over the edge and down the inside.
            auto bez = [](Vec2 a, Vec2 b, Vec2 c, Vec2 dd, float x) {
                const float y = 1 - x;
                return a * (y * y * y) + b * (3 * y * y * x) + c * (3 * y * x * x) + dd * (x * x * x);
            };
            // Two cubic curves in the plane of T.n and B: from the edge (A) out and up to the
            // crest M, then down the inside to D, one lining thickness in. C1 mirrors B2 through
            // M, which gives both curves the same tangent there, so the crest has no crease.
            const Vec2 A{0, 0}, B1{pd * 1.3f, r * 0.35f}, B2{pd * 0.9f, r * 1.0f}, M{-th * 0.5f, r * 1.05f};
            const Vec2 C1 = M + (M - B2), C2{-th - pd * 0.6f, r * 0.3f}, D{-th, 0};
            auto profile = [&](float x) {
                return x < 0.5f ? bez(A, B1, B2, M, x * 2) : bez(M, C1, C2, D, x * 2 - 1);
            };
            const Vec2 q = profile(t);
            // The tangent comes from a small step along the profile, kept within 0 and 1 at its
            // ends. Turned by a quarter it points out of the roll: at A the profile goes up, so
            // the normal faces outward along T.n.
            const Vec2 q1 = profile(std::min(1.f, t + 1e-3f)), q0 = profile(std::max(0.f, t - 1e-3f));
            const Vec2 tan = q1 - q0;
            const Vec2 pn{tan.y, -tan.x};
            const Vec3 n = SafeNormalize(T.n * pn.x + B * pn.y, T.n);
            return SurfacePoint{T.p + T.n * q.x + B * q.y, n};
        };
        tube.nt = 10;
        Add(PartRole::Collar, tube);
    }

    float TongueTopStation() const {
        // Height of the top line where the collar meets the lacing. From there the search goes
        // towards the heel in steps of 0.005 until the top line is tongueRise higher, or stops
        // near station 0.05 when the last does not climb that far.
        const float frontY = L.UpperPosition(L.UAt(d.upper.throatBack, true), 1.f).y;
        float a = d.upper.throatBack;
        while (a > 0.05f && L.UpperPosition(L.UAt(a, true), 1.f).y < frontY + d.upper.tongueRise)
            a -= 0.005f;
        return a;
    }

    void Tongue() {
        const auto& up = d.upper;
        if (up.openThroat) {
            const float a0 = up.throatFront + 0.04f, a1 = TongueTopStation();
            // The tongue is 0.07 wider on each side than the throat's gap and lies under the
            // upper's surface (offset -0.006), so its edges are hidden below the lacing edge. It
            // starts 0.04 ahead of the throat for the same reason.
            const float w = up.throatGap + 0.07f;
            SurfaceFn fn = [this, a0, a1, w](float s, float t) {
                const float a = a0 + (a1 - a0) * t;
                // Full width up to t = 0.75, then narrowing to 0.55 of it at the top.
                const float taper = 1.f - 0.45f * std::pow(SmoothStep(0.75f, 1.f, t), 1.5f);
                return L.Cross(a, (2.f * s - 1.f) * w * taper);
            };
            Add(PartRole::Tongue, ThickPatches(fn, -0.006f, up.tongueThickness));
        } else {
            // On a closed upper the tongue is only a raised panel over the instep, with neither
            // thickness nor inner side. It narrows to 0.7 of its width at the front and begins
            // just ahead of the collar's end.
            const float uFront = L.CollarEndU();
            const float a1 = L.Station(uFront) + 0.015f;
            const float a0 = up.throatFront + 0.02f;
            const float w = up.throatGap;
            Patch panel;
            panel.fn = [this, a0, a1, w](float s, float t) {
                const float a = a0 + (a1 - a0) * t;
                const float round = 1.f - 0.3f * std::pow(1.f - t, 3.f);
                return L.Cross(a, (2.f * s - 1.f) * w * round);
            };
            panel.offset = 0.005f;
            Add(PartRole::Tongue, panel);
        }
    }

    void Laces() {
        const auto& up = d.upper;
        // Fewer than two rows would make station() divide by zero, and there would be nothing to
        // cross.
        if (!d.laces || !up.openThroat || up.laceRows < 2) return;
        const int n = up.laceRows;
        // Spreads the rows evenly from front to back, a little inside the throat's ends. With the
        // defaults row 0 is at 0.59 and row 4 at 0.335, so the rows are about 0.064 apart.
        auto station = [&](int i) {
            return up.throatFront - 0.03f +
                   (up.throatBack + 0.035f - (up.throatFront - 0.03f)) * static_cast<float>(i) /
                       static_cast<float>(n - 1);
        };
        auto eyelet = [&](int i, bool lateral) {
            const float a = station(i);
            const float w = L.ThroatGap(a) + 0.035f;
            return Vec2(a, lateral ? -w : w);
        };
        auto segment = [this](Vec2 from, Vec2 to, float raise) {
            Patch lace;
            lace.fn = [this, from, to, raise](float s, float t) {
                const Vec2 c = glm::mix(from, to, s);
                const SurfacePoint sp = L.Cross(c.x, c.y);
                constexpr float e = 1e-3f;
                const Vec2 c1 = glm::mix(from, to, std::min(1.f, s + e)),
                           c0 = glm::mix(from, to, std::max(0.f, s - e));
                const Vec3 along = L.Cross(c1.x, c1.y).p - L.Cross(c0.x, c0.y).p;
                const Vec3 side = SafeNormalize(glm::cross(sp.n, along), Vec3(1, 0, 0));
                // The lace starts 0.002 below the surface, rises quickly and is highest in the
                // middle, so its ends vanish into the upper at the eyelets. The max keeps the
                // square root off a sine that rounding has put just below zero at s = 1.
                const float lift = -0.002f + (0.028f + raise) * std::sqrt(std::max(0.f, std::sin(kPi * s)));
                const Vec3 centre = sp.p + sp.n * lift;
                const float ang = 2.f * kPi * t;
                const float halfW = 0.019f, halfH = 0.007f;
                const Vec3 p = centre + side * (halfW * std::cos(ang)) + sp.n * (halfH * std::sin(ang));
                // The normal of an ellipse is not the direction from its centre: each axis is
                // divided by its half-size, so the flat top of the lace is shaded as flat.
                const Vec3 nn =
                    SafeNormalize(side * (std::cos(ang) / halfW) + sp.n * (std::sin(ang) / halfH), sp.n);
                return SurfacePoint{p, nn};
            };
            lace.onPath = false;
            lace.closedT = true;
            lace.nt = 6;
            return lace;
        };
        // One straight lace across the front row, then two diagonals per gap, so 5 rows give 9
        // laces. The diagonals from the lateral side are lifted 0.006 more, so that at the
        // crossing one passes over the other.
        Add(PartRole::Laces, segment(eyelet(0, true), eyelet(0, false), 0.f));
        for (int i = 0; i + 1 < n; ++i) {
            Add(PartRole::Laces, segment(eyelet(i, true), eyelet(i + 1, false), 0.006f));
            Add(PartRole::Laces, segment(eyelet(i, false), eyelet(i + 1, true), 0.f));
        }
        // The path runs over the lacing, just above the laces.
        const float aFront = station(0), aBack = station(n - 1);
        // The laces are off the path because a snake along each thin tube would jump from lace to
        // lace. This surface replaces them for the path alone: inMesh is false, so it gets neither
        // triangles nor an island in the atlas.
        Patch over;
        over.fn = [this, aFront, aBack](float s, float t) {
            const float a = aFront + (aBack - aFront) * s;
            const float w = L.ThroatGap(a) + 0.035f;
            SurfacePoint sp = L.Cross(a, (2.f * t - 1.f) * w);
            sp.p += sp.n * 0.03f;
            return sp;
        };
        over.inMesh = false;
        Add(PartRole::Laces, over);
    }

    // A band of `width` world units along a curve given in (station, wall share) on one side.
    Patch Band(const std::function<Vec2(float)>& curve, float width, bool lateral, float offset) {
        // From (station, wall share) to the side chart. The share is held between 0 and 1, so a
        // stripe that would leave the wall is pressed against its edge instead of running past it.
        auto chart = [this, lateral](Vec2 ah) {
            const float u = L.UAt(ah.x, lateral);
            return Vec2(u, std::clamp(ah.y, 0.f, 1.f) * L.VTop(u));
        };
        auto pos = [this, chart](Vec2 ah) {
            const Vec2 c = chart(ah);
            return L.UpperPosition(c.x, c.y);
        };
        Patch band;
        band.fn = [this, curve, width, chart, pos](float s, float t) {
            const Vec2 c = curve(s);
            constexpr float e = 1e-3f;
            // How far the surface point moves per unit of station (ja) and of wall share (jh). The
            // curve's own tangent in space follows from the two, and crossed with the normal it
            // gives the direction in which the band has its width.
            const Vec3 ja = (pos(c + Vec2(e, 0)) - pos(c - Vec2(e, 0))) / (2 * e);
            const Vec3 jh = (pos(c + Vec2(0, e)) - pos(c - Vec2(0, e))) / (2 * e);
            const Vec2 ct = (curve(std::min(1.f, s + e)) - curve(std::max(0.f, s - e)));
            const Vec3 along = ja * ct.x + jh * ct.y;
            const Vec2 base = chart(c);
            const Vec3 n = L.Upper(base.x, base.y).n;
            const Vec3 across = SafeNormalize(glm::cross(n, along), jh);
            // Chart step that moves the point by `across` in space (least squares on the tangent plane).
            const float aa = glm::dot(ja, ja), ah = glm::dot(ja, jh), hh = glm::dot(jh, jh);
            const float ba = glm::dot(ja, across), bh = glm::dot(jh, across);
            // Solves for the step in station and share whose movement is `across`. With ja = (2,
            // 0, 0), jh = (0, 0.5, 0) and across = (0, 1, 0) the determinant is 1 and the step is
            // (0, 2): two shares per world unit, so a band 0.05 wide reaches 0.05 of a share to
            // each side. Where the two directions are nearly parallel the step stays zero and the
            // band narrows to its centre line.
            const float det = aa * hh - ah * ah;
            Vec2 step{0, 0};
            if (std::fabs(det) > 1e-10f) step = Vec2((ba * hh - bh * ah) / det, (bh * aa - ba * ah) / det);
            const Vec2 q = c + step * ((t - 0.5f) * width);
            const Vec2 ch = chart(q);
            return L.Upper(ch.x, ch.y);
        };
        band.offset = offset;
        band.nt = 2;
        return band;
    }

    void Stripes() {
        int layer = 0;
        for (const auto& st : d.stripes) {
            for (int copy = 0; copy < st.count; ++copy) {
                // The distance between copies in chart units: along the shoe it is divided by the
                // length, so 0.10 on a shoe 2 long is 0.05 of a station. The bands are stacked up
                // the wall instead, where 0.10 becomes about 0.24 of a share.
                const float shift = static_cast<float>(copy) * st.spacing / d.last.length;
                const float hShift = static_cast<float>(copy) * st.spacing / 0.42f;
                std::function<Vec2(float)> curve;
                // The curves keep this copy of the stripe, as they are called long after the loop
                // has moved on.
                const StripeDef s = st;
                switch (st.shape) {
                case StripeShape::Bar:
                    curve = [s, shift](float x) {
                        return Vec2(s.from + (s.to - s.from) * x + shift, s.low + (s.high - s.low) * x);
                    };
                    break;
                case StripeShape::Arc:
                    curve = [s, shift](float x) {
                        return Vec2(s.from + (s.to - s.from) * x + shift,
                                    s.low + (s.high - s.low) * std::sin(kPi * x));
                    };
                    break;
                case StripeShape::Zigzag:
                    curve = [s, shift](float x) {
                        // The arcsine of a sine is a triangle wave, and the factor 0.96 takes the
                        // sharp points off. It also lowers the peak to about 0.82, which is
                        // divided out below so that the zigzag fills the range from low to high.
                        const float tri =
                            (2.f / kPi) *
                            std::asin(0.96f *
                                      std::sin(2.f * kPi * static_cast<float>(s.waves) * x - 0.5f * kPi));
                        return Vec2(s.from + (s.to - s.from) * x + shift,
                                    s.low + (s.high - s.low) * (0.5f + 0.5f * tri / 0.82f));
                    };
                    break;
                case StripeShape::Wave:
                    curve = [s, shift](float x) {
                        return Vec2(s.from + (s.to - s.from) * x + shift,
                                    0.5f * (s.low + s.high) +
                                        0.5f * (s.high - s.low) *
                                            std::sin(2.f * kPi * static_cast<float>(s.waves) * x));
                    };
                    break;
                case StripeShape::Band:
                    // A level line at `low`; copies climb by hShift, and `high` is not used.
                    curve = [s, hShift](float x) {
                        return Vec2(s.from + (s.to - s.from) * x, s.low + hShift);
                    };
                    break;
                case StripeShape::Bolt:
                    curve = [s, shift](float x) {
                        // Three strokes: down-forward, back, down-forward again, with rounded turns.
                        const float k = x * 3.f;
                        // Picks one of the three strokes. At x = 1 the product is 3, and the min
                        // keeps it on the last stroke with f = 1, at its end point, instead of
                        // reading past pts. At x = 0.5 it is halfway along the middle stroke.
                        const int seg = std::min(2, static_cast<int>(k));
                        const float f = k - static_cast<float>(seg);
                        const float da = s.to - s.from, dh = s.high - s.low;
                        const Vec2 p0{s.from, s.high}, p1{s.from + da * 0.62f, s.low + dh * 0.5f},
                            p2{s.from + da * 0.38f, s.low + dh * 0.5f}, p3{s.to, s.low};
                        const Vec2 pts[4] = {p0, p1, p2, p3};
                        Vec2 p = glm::mix(pts[seg], pts[seg + 1], f);
                        p.x += shift;
                        return p;
                    };
                    break;
                }
                // Bands made one after another get offsets of 0.009, 0.0105 and 0.012 in turn, so
                // copies that cross do not lie in the same surface. Both sides of a shoe use the
                // same one.
                const float off = 0.009f + 0.0015f * static_cast<float>(layer++ % 3);
                Add(PartRole::Stripe, Band(curve, st.width, true, off));
                if (st.bothSides) Add(PartRole::Stripe, Band(curve, st.width, false, off));
            }
        }
    }

    void Badges() {
        for (const auto& b : d.badges) {
            for (int side = 0; side < (b.bothSides ? 2 : 1); ++side) {
                const bool lateral = side == 0;
                const BadgeDef badge = b;
                Patch disc;
                disc.fn = [this, badge, lateral](float s, float t) {
                    const float u0 = L.UAt(badge.station, lateral);
                    const float v0 = badge.height * L.VTop(u0);
                    constexpr float e = 1e-3f;
                    // World units per unit of u and of v at the badge's centre. They convert the
                    // radius into chart steps, so the badge keeps its size and shape in space
                    // wherever it sits on the upper.
                    const Vec3 pu = (L.UpperPosition(u0 + e, v0) - L.UpperPosition(u0 - e, v0)) / (2 * e);
                    const Vec3 pv = (L.UpperPosition(u0, v0 + e) - L.UpperPosition(u0, v0 - e)) / (2 * e);
                    // The patch is in polar form: s goes round the badge and t goes out from the
                    // middle. The star's radius swings between 1 and 0.44 of the full one five
                    // times a turn, the flower's between 1 and 0.6 six times.
                    const float ang = 2.f * kPi * s;
                    float r = badge.radius;
                    if (badge.shape == BadgeShape::Star) r *= 0.72f + 0.28f * std::cos(5.f * ang);
                    if (badge.shape == BadgeShape::Flower) r *= 0.8f + 0.2f * std::cos(6.f * ang);
                    // The innermost ring keeps 0.02 of the radius, so the cells there do not
                    // shrink to a point.
                    const float rr = r * std::max(t, 0.02f);
                    const Vec3 ex = SafeNormalize(pu, Vec3(1, 0, 0));
                    const Vec3 ey = SafeNormalize(pv - ex * glm::dot(pv, ex), Vec3(0, 1, 0));
                    const float du =
                        rr * std::cos(ang) / glm::length(pu) * (glm::dot(ex, pu) > 0 ? 1.f : -1.f);
                    const float dv = rr * std::sin(ang) / std::max(1e-6f, glm::dot(ey, pv));
                    return L.Upper(u0 + du, v0 + dv);
                };
                disc.offset = 0.012f;
                // The outline needs a fixed number of cells, whatever the shoe's edge length: 40
                // round the badge give each of the star's five points 8.
                disc.ns = 40;
                disc.nt = 4;
                Add(PartRole::Badge, disc);
            }
        }
    }

    void Straps() {
        for (const auto& sd : d.straps) {
            // Half the width as a station: 0.09 on a shoe 2 long is 0.0225 to either side. The
            // strap reaches over the instep to w = 0.78 on both sides, and so ends short of the
            // sole at 1.
            const float half = 0.5f * sd.width / d.last.length;
            const float a0 = sd.station - half, a1 = sd.station + half;
            Patch strap;
            strap.fn = [this, a0, a1](float s, float t) {
                return L.Cross(a0 + (a1 - a0) * t, (2.f * s - 1.f) * 0.78f);
            };
            strap.offset = 0.018f;
            strap.nt = 3;
            Add(PartRole::Strap, strap);
        }
    }

    void HeelTab() {
        if (!d.heelTab) return;
        const float v0 = L.VTop(0.f);
        // A half-width of 0.05 world units as a step in u, from the speed of the edge at the heel
        // centre. If 0.02 of u covers 0.03 units, the speed is 1.5 and the step about 0.033.
        const float du =
            0.05f /
            std::max(1e-4f, glm::length(L.UpperPosition(0.01f, v0) - L.UpperPosition(-0.01f, v0)) / 0.02f);
        // The tab starts 0.06 below the edge at the heel and stands 0.11 above it, following the
        // upper's surface on past its edge. VSpan is measured at the edge for both.
        const float dvDown = VSpan(0.f, 0.06f);
        const float dvUp = VSpan(0.f, 0.11f);
        SurfaceFn fn = [this, du, v0, dvDown, dvUp](float s, float t) {
            const float taper = 1.f - 0.25f * t;
            return L.Upper((2.f * s - 1.f) * du * taper, v0 - dvDown + (dvDown + dvUp) * t);
        };
        Add(PartRole::HeelTab, ThickPatches(fn, d.upper.collarPad + 0.006f, 0.018f));
    }

    const LastSurface& L;
    const ShoeDef& d;
    std::vector<Piece> pieces_;
};

// Where a piece goes when the shoe has no part of its own role.
std::vector<PartRole> FallbackChain(PartRole r) {
    using R = PartRole;
    // Each chain begins with the role itself and goes on to the roles that may take its place.
    // State::Pieces takes the first one in the shoe's part list: with only a sole, a quarter and
    // laces, the midsole goes to the sole, and the collar and the tongue go to the quarter. A
    // piece with no role of its chain in the list is left out of the shoe.
    switch (r) {
    case R::Outsole:
        return {R::Outsole, R::Midsole};
    case R::Midsole:
        return {R::Midsole, R::Outsole};
    case R::Foxing:
        return {R::Foxing, R::Midsole, R::Outsole};
    case R::ToeBumper:
        return {R::ToeBumper, R::Foxing, R::Midsole, R::Outsole};
    case R::AirWindow:
        return {R::AirWindow, R::Midsole, R::Outsole};
    case R::ToeCap:
        return {R::ToeCap, R::Vamp, R::Quarter};
    case R::Vamp:
        return {R::Vamp, R::Quarter};
    case R::Quarter:
        return {R::Quarter, R::Vamp};
    case R::HeelCounter:
        return {R::HeelCounter, R::Quarter, R::Vamp};
    case R::Eyestay:
        return {R::Eyestay, R::Quarter, R::Vamp};
    case R::Collar:
        return {R::Collar, R::Quarter, R::Vamp};
    case R::Tongue:
        return {R::Tongue, R::Vamp, R::Quarter};
    case R::Laces:
        return {R::Laces, R::Eyestay, R::Tongue, R::Quarter};
    case R::Stripe:
        return {R::Stripe, R::Quarter, R::Vamp};
    case R::HeelTab:
        return {R::HeelTab, R::HeelCounter, R::Collar, R::Quarter};
    case R::Strap:
        return {R::Strap, R::Laces, R::Vamp, R::Quarter};
    case R::Badge:
        return {R::Badge, R::Stripe, R::Quarter};
    }
    return {r};
}

// ---- 3. Tessellation and the UV atlas --------------------------------------------------------

struct Grid {
    // Vertices are stored row by row, ns + 1 to a row, so vertex (i, j) is at j * (ns + 1) + i in
    // p, n and st alike.
    int ns = 0, nt = 0; // cells
    std::vector<Vec3> p, n;
    std::vector<Vec2> st;
    bool flipWinding = false;
    float width = 0, height = 0; // mean lengths along s and t, world units
    float maxWidth = 0, maxHeight = 0;
};

// Length of one line of the patch, with the other coordinate held at `fixed`, as the sum of chords
// between evenly spaced samples. It leaves the patch's offset out.
float PolyLength(const SurfaceFn& fn, bool alongS, float fixed, int samples) {
    float len = 0;
    Vec3 prev = alongS ? fn(0, fixed).p : fn(fixed, 0).p;
    for (int i = 1; i <= samples; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(samples);
        const Vec3 p = alongS ? fn(x, fixed).p : fn(fixed, x).p;
        len += glm::length(p - prev);
        prev = p;
    }
    return len;
}

// Sizes of a patch in space and the grid it gets (no vertices yet).
Grid Measure(const Patch& patch, float edge) {
    Grid g;
    // Three lines in each direction are measured. Their mean is the size used for the atlas and
    // the path, and the longest one sets the number of cells, so that a patch that widens is not
    // too coarse at its wide end.
    float ws = 0, wt = 0, maxS = 0, maxT = 0;
    for (float f : {0.2f, 0.5f, 0.8f}) {
        const float ls = PolyLength(patch.fn, true, f, 24), lt = PolyLength(patch.fn, false, f, 16);
        ws += ls / 3;
        wt += lt / 3;
        maxS = std::max(maxS, ls);
        maxT = std::max(maxT, lt);
    }
    g.width = ws;
    g.height = wt;
    g.maxWidth = maxS;
    g.maxHeight = maxT;
    g.ns = patch.ns > 0 ? patch.ns : std::clamp(static_cast<int>(std::ceil(maxS / edge)), 2, 180);
    g.nt = patch.nt > 0 ? patch.nt : std::clamp(static_cast<int>(std::ceil(maxT / edge)), 1, 60);
    return g;
}

// A patch's grid made a band of rows at a time: Start measures it, each TessellateRows makes rows
// from `row` on until about `points` surface points are made (at least one row) and returns the
// row to go on from; the last row done, the grid's winding is settled.
Grid StartTessellation(const Patch& patch, float edge) {
    Grid g = Measure(patch, edge);
    const int cols = g.ns + 1, rows = g.nt + 1;
    // The arrays get their full size now, so each band of rows can write its vertices by index.
    g.p.resize(static_cast<std::size_t>(cols * rows));
    g.n.resize(g.p.size());
    g.st.resize(g.p.size());
    return g;
}

int TessellateRows(const Patch& patch, Grid& g, int row, std::size_t points) {
    const int cols = g.ns + 1, rows = g.nt + 1;
    // With 51 columns a budget of 1500 points is 29 rows. A row longer than the budget is still
    // done whole, otherwise the tessellation would stand still.
    const int end =
        std::min(rows, row + std::max(1, static_cast<int>(points / static_cast<std::size_t>(cols))));
    for (int j = row; j < end; ++j)
        for (int i = 0; i < cols; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(g.ns);
            const float t = static_cast<float>(j) / static_cast<float>(g.nt);
            SurfacePoint sp = patch.fn(s, t);
            const std::size_t k = static_cast<std::size_t>(j * cols + i);
            g.p[k] = sp.p + sp.n * patch.offset;
            g.n[k] = patch.flip ? -sp.n : sp.n;
            g.st[k] = {s, t};
        }
    if (end < rows) return end;
    // Winding follows the normals: count the cells whose geometric normal disagrees.
    int agree = 0, disagree = 0;
    // Whether the order a, b, c faces the same way as the normals depends on how the patch's
    // function runs over the surface. It is settled by majority for the whole grid, so a few
    // folded cells do not matter, and cells without area have no vote. Flipped patches need no
    // case of their own, since their normals are already turned here.
    for (int j = 0; j < g.nt; ++j)
        for (int i = 0; i < g.ns; ++i) {
            const auto k = static_cast<std::size_t>(j * cols + i);
            const Vec3 a = g.p[k], b = g.p[k + 1], c = g.p[k + static_cast<std::size_t>(cols)];
            const float dd = glm::dot(glm::cross(b - a, c - a), g.n[k]);
            if (dd > 0)
                ++agree;
            else if (dd < 0)
                ++disagree;
        }
    g.flipWinding = disagree > agree;
    return end;
}

Grid Tessellate(const Patch& patch, float edge) {
    Grid g = StartTessellation(patch, edge);
    for (int row = 0; row < g.nt + 1;)
        row = TessellateRows(patch, g, row, static_cast<std::size_t>(-1));
    return g;
}

// A mesh patch's rectangle in the atlas. PackIslands swaps w and h when it turns an island, so sw
// belongs to the longer side and AppendGrid has to swap s and t to match.
struct Island {
    float w = 0, h = 0; // in world units
    bool rotated = false;
    float x = 0, y = 0;   // packed origin in UV
    float sw = 0, sh = 0; // packed size in UV
};

// Shelf packing of all islands into the unit square at one texel density; the density is the
// largest that fits, so every part gets the same paint resolution.
void PackIslands(std::vector<Island>& islands) {
    const float pad = static_cast<float>(kIslandPaddingTexels) / static_cast<float>(kMinPaintTextureSize);
    // Lying islands make low shelves, so tall ones are turned first. The minimum of 0.01 gives a
    // collapsed patch a rectangle with some area.
    for (auto& is : islands) {
        is.rotated = is.h > is.w;
        if (is.rotated) std::swap(is.w, is.h);
        is.w = std::max(is.w, 0.01f);
        is.h = std::max(is.h, 0.01f);
    }
    std::vector<std::size_t> order(islands.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The highest islands go first, so the first on a shelf sets its height and the rest fit under
    // it.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return islands[a].h > islands[b].h; });
    // Lays the islands out at k UV units per world unit and says whether they stay inside the
    // square; positions are written only with `commit`. Take islands of 1.0 x 0.5 and 0.6 x 0.4
    // with a small padding: at k = 0.5 they are 0.5 and 0.3 wide and share a shelf, while at k =
    // 0.7 they are 0.7 and 0.42 wide and the second starts a new one.
    auto fits = [&](float k, bool commit) {
        float x = pad, y = pad, shelf = 0;
        for (std::size_t idx : order) {
            auto& is = islands[idx];
            const float w = is.w * k, h = is.h * k;
            if (w + 2 * pad > 1.f) return false;
            if (x + w + pad > 1.f) {
                x = pad;
                y += shelf + pad;
                shelf = 0;
            }
            if (y + h + pad > 1.f) return false;
            if (commit) {
                is.x = x;
                is.y = y;
                is.sw = w;
                is.sh = h;
            }
            x += w + pad;
            shelf = std::max(shelf, h);
        }
        return true;
    };
    // Halves the range 30 times, with lo moving only to densities that fitted. The last call
    // repeats the layout at lo to write it down, because the last density tried may have been one
    // that did not fit.
    float lo = 0.01f, hi = 2.f;
    for (int it = 0; it < 30; ++it) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid, false) ? lo : hi) = mid;
    }
    fits(lo, true);
}

void AppendGrid(engine::Mesh& mesh, const Grid& g, const Island* island) {
    // Indices start from the vertices already there, so several patches can share one mesh. All
    // triangles go into the first submesh.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const int cols = g.ns + 1;
    for (std::size_t k = 0; k < g.p.size(); ++k) {
        mesh.positions.push_back(g.p[k]);
        mesh.normals.push_back(g.n[k]);
        if (island) {
            const Vec2 st = island->rotated ? Vec2(g.st[k].y, g.st[k].x) : g.st[k];
            mesh.uvs.push_back({island->x + st.x * island->sw, island->y + st.y * island->sh});
        } else {
            // A mesh without an island still gets one UV per vertex, which keeps the arrays
            // equally long.
            mesh.uvs.push_back({0, 0});
        }
    }
    if (mesh.submeshes.empty()) mesh.submeshes.emplace_back();
    auto& tris = mesh.submeshes[0];
    for (int j = 0; j < g.nt; ++j)
        for (int i = 0; i < g.ns; ++i) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(j * cols + i);
            // Both triangles of a cell share the diagonal from a to dd. The flipped order reverses
            // each of them and keeps the diagonal.
            const std::uint32_t b = a + 1, c = a + static_cast<std::uint32_t>(cols), dd = c + 1;
            if (!g.flipWinding)
                tris.insert(tris.end(), {a, b, dd, a, dd, c});
            else
                tris.insert(tris.end(), {a, dd, b, a, c, dd});
        }
}

// ---- 4. Paths ---------------------------------------------------------------------------------

struct PathSample {
    Vec3 p, n;
};

// A snake over one patch: `rows` passes along its longer side, joined along its edges.
std::vector<PathSample> Snake(const Patch& patch, const Grid& g, int rows, float step) {
    std::vector<PathSample> out;
    // The passes run along the longer side, which takes the fewest turns. Rows lie in the middle
    // of equal strips: three of them are at 1/6, 1/2 and 5/6 of the width, so the brush also
    // reaches out over the edges.
    const bool alongS = g.width >= g.height;
    const float len = alongS ? g.width : g.height;
    const int samples = std::max(4, static_cast<int>(std::ceil(len / step)));
    auto eval = [&](float along, float across) {
        const SurfacePoint sp = alongS ? patch.fn(along, across) : patch.fn(across, along);
        return PathSample{sp.p + sp.n * patch.offset, patch.flip ? -sp.n : sp.n};
    };
    for (int r = 0; r < rows; ++r) {
        const float across = (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
        // Every second row runs backwards, so the next one starts beside the end of the last and
        // the joint is a short step along the edge.
        const bool forward = r % 2 == 0;
        for (int i = 0; i <= samples; ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(samples);
            out.push_back(eval(forward ? x : 1.f - x, across));
        }
    }
    return out;
}

float PolylineLength(const std::vector<PathSample>& s) {
    float len = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        len += glm::length(s[i].p - s[i - 1].p);
    return len;
}

// Resamples a polyline evenly and turns it into Catmull-Rom-shaped cubic Bézier segments.
ShoePath ToBezier(const std::vector<PathSample>& poly, float spacing) {
    ShoePath path;
    // A part without any path patch comes here with no samples and gets an empty path of length 0.
    if (poly.size() < 2) return path;
    std::vector<float> cum(poly.size(), 0.f);
    for (std::size_t i = 1; i < poly.size(); ++i)
        cum[i] = cum[i - 1] + glm::length(poly[i].p - poly[i - 1].p);
    const float total = cum.back();
    // Rounded up, so anchors are at most `spacing` apart: a length of 1.1 at 0.25 gives 5 segments
    // of 0.22 and 6 anchors.
    const int segs = std::max(1, static_cast<int>(std::ceil(total / spacing)));
    std::vector<PathSample> anchors;
    std::size_t j = 0;
    for (int k = 0; k <= segs; ++k) {
        const float dist = total * static_cast<float>(k) / static_cast<float>(segs);
        // Distances only grow, so j moves forward through the polyline once. The bound keeps j + 1
        // a valid sample even when rounding puts the last distance past the end, and samples on
        // the same spot give a span of 0, which is not divided by.
        while (j + 2 < poly.size() && cum[j + 1] < dist)
            ++j;
        const float span = cum[j + 1] - cum[j];
        const float f = span > 0 ? std::clamp((dist - cum[j]) / span, 0.f, 1.f) : 0.f;
        anchors.push_back({glm::mix(poly[j].p, poly[j + 1].p, f),
                           SafeNormalize(glm::mix(poly[j].n, poly[j + 1].n, f), Vec3(0, 1, 0))});
    }
    // Half the way between the two neighbours of an anchor, or the one-sided difference at the
    // ends. A third of it on either side gives the Bézier control points, so neighbouring segments
    // share their tangent.
    auto tangent = [&](std::size_t i) {
        const std::size_t a = i == 0 ? 0 : i - 1, b = std::min(anchors.size() - 1, i + 1);
        return (anchors[b].p - anchors[a].p) / static_cast<float>(b - a);
    };
    // Neighbouring segments share an anchor, so n segments make 3n + 1 points but n + 1 normals: 5
    // segments have 16 points and 6 normals.
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (i > 0) {
            path.points.push_back(anchors[i - 1].p + tangent(i - 1) / 3.f);
            path.points.push_back(anchors[i].p - tangent(i) / 3.f);
        }
        path.points.push_back(anchors[i].p);
        path.normals.push_back(anchors[i].n);
    }
    // Arc length of the Bézier itself, so the recorded length is what a path component measures.
    float len = 0;
    for (std::size_t s = 0; s + 3 < path.points.size(); s += 3) {
        Vec3 prev = path.points[s];
        for (int k = 1; k <= 8; ++k) {
            const float t = static_cast<float>(k) / 8.f, u = 1 - t;
            const Vec3 p = path.points[s] * (u * u * u) + path.points[s + 1] * (3 * u * u * t) +
                           path.points[s + 2] * (3 * u * t * t) + path.points[s + 3] * (t * t * t);
            len += glm::length(p - prev);
            prev = p;
        }
    }
    path.length = len;
    return path;
}

// Anchors of a path this far apart: the curve through them stays within a few hundredths of the
// surface (well inside the brush's reach), and a level copy's path components have few
// segments to sample. Over parts smaller than this the curve wanders inside the brush's radius
// of the part, which still covers it.
constexpr float kAnchorSpacing = 0.25f;

ShoePath BuildPath(const std::vector<const Patch*>& patches, const std::vector<const Grid*>& grids) {
    // Rows lie less than two brush radii apart, so neighbouring strokes overlap.
    const float spacing = kBrushRadius * 1.7f;
    std::vector<int> rows(patches.size());
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const Grid& g = *grids[i];
        // The width counted lies halfway between the mean and the widest line, so a patch that
        // widens gets enough rows without being covered far too densely at its narrow end.
        const float across =
            g.width >= g.height ? 0.5f * (g.height + g.maxHeight) : 0.5f * (g.width + g.maxWidth);
        rows[i] = std::max(1, static_cast<int>(std::ceil(across / spacing)));
    }
    // Rows first, from the snake's length estimated without evaluating it: each row runs the
    // patch's length, each turn its width over the rows.
    auto estimate = [&]() {
        float len = 0;
        for (std::size_t i = 0; i < patches.size(); ++i) {
            const Grid& g = *grids[i];
            const float along = std::max(g.width, g.height), across = std::min(g.width, g.height);
            len += static_cast<float>(rows[i]) * along + across;
        }
        return len;
    };
    // Aims 8 percent above the minimum, as the smoothed curve comes out shorter than the snake.
    const float target = kMinPathLength * 1.08f;
    for (int attempt = 0; attempt < 40 && estimate() < target; ++attempt) {
        // Too short to hold for the minimum time: pass over the part more densely, down to
        // rows a few hundredths apart.
        bool denser = false;
        for (std::size_t i = 0; i < patches.size(); ++i) {
            const float across = std::min(grids[i]->width, grids[i]->height);
            // A row is added only while the rows stay at least 0.03 apart: a patch 0.2 wide can go
            // up to 6 rows (0.033 apart), and a seventh would put them at 0.029. The loop ends
            // once no patch can take another.
            if (across / static_cast<float>(rows[i] + 1) >= 0.03f) {
                ++rows[i];
                denser = true;
            }
        }
        if (!denser) break;
    }
    std::vector<std::vector<PathSample>> snakes;
    for (std::size_t i = 0; i < patches.size(); ++i)
        snakes.push_back(Snake(*patches[i], *grids[i], rows[i], 0.03f));
    // Each patch's snake, run `reps` times back and forth, joined to the next patch at the
    // nearer end.
    auto assemble = [&](int reps) {
        std::vector<PathSample> poly;
        for (const auto& once : snakes) {
            std::vector<PathSample> snake;
            for (int r = 0; r < reps; ++r) {
                if (r % 2 == 0)
                    snake.insert(snake.end(), once.begin(), once.end());
                else
                    snake.insert(snake.end(), once.rbegin(), once.rend());
            }
            if (!poly.empty() && !snake.empty() &&
                glm::length(snake.back().p - poly.back().p) < glm::length(snake.front().p - poly.back().p))
                std::reverse(snake.begin(), snake.end());
            poly.insert(poly.end(), snake.begin(), snake.end());
        }
        return poly;
    };
    // A part too small to fill the time even so is run over again, back and forth.
    int reps = 1;
    const float once = PolylineLength(assemble(1));
    // A path of 0.4 of the target is run 3 times. An empty one has length 0 and is left alone,
    // since dividing by it would make no sense.
    if (once > 0 && once < target) reps = static_cast<int>(std::ceil(target / once));
    const float anchorSpacing = kAnchorSpacing;
    ShoePath path = ToBezier(assemble(reps), anchorSpacing);
    // The curve through the anchors is shorter than the snake where the snake turns tightly.
    for (int attempt = 0; attempt < 6 && path.length > 0 && path.length < kMinPathLength * 1.01f; ++attempt) {
        // Scales the runs by how much the measured curve falls short: 2 runs that reach 0.9 of the
        // minimum become 2 x 1.05 / 0.9 = 2.33, so 3. The factor is above 1 whenever the loop
        // runs, so each round adds at least one run.
        reps = static_cast<int>(std::ceil(static_cast<float>(reps) * kMinPathLength * 1.05f / path.length));
        path = ToBezier(assemble(reps), anchorSpacing);
    }
    return path;
}

} // namespace

// These texts become the names of the parts and of their meshes, and SaveShoe writes them to the
// file. They are not the enum's own names throughout: Outsole is "sole" and Stripe is "stripes".
const char* PartRoleName(PartRole role) {
    switch (role) {
    case PartRole::Outsole:
        return "sole";
    case PartRole::Midsole:
        return "midsole";
    case PartRole::Foxing:
        return "foxing";
    case PartRole::ToeBumper:
        return "toe bumper";
    case PartRole::AirWindow:
        return "air window";
    case PartRole::ToeCap:
        return "toe cap";
    case PartRole::Vamp:
        return "vamp";
    case PartRole::Quarter:
        return "quarter";
    case PartRole::HeelCounter:
        return "heel counter";
    case PartRole::Eyestay:
        return "eyestay";
    case PartRole::Collar:
        return "collar";
    case PartRole::Tongue:
        return "tongue";
    case PartRole::Laces:
        return "laces";
    case PartRole::Stripe:
        return "stripes";
    case PartRole::HeelTab:
        return "heel tab";
    case PartRole::Strap:
        return "strap";
    case PartRole::Badge:
        return "badge";
    }
    return "part";
}

// Counts what is drawn, painted parts and fixed meshes alike; a missing mesh counts as none.
std::size_t GeneratedShoe::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& p : parts)
        n += p.mesh ? p.mesh->TriangleCount() : 0;
    for (const auto& f : fixed)
        n += f.mesh ? f.mesh->TriangleCount() : 0;
    return n;
}

// ---- 5. GenerateShoe ----------------------------------------------------------------------------

// Everything a generation holds between its stages, on the heap so that the patches' pointers
// stay good while the generation moves.
struct ShoeGeneration::State {
    // The stages in order; the cut, the tessellation and the parts' meshes go a part (the
    // tessellation a band of a patch's rows) a step.
    enum class Phase { Surface, Pieces, Cut, Tessellation, Packing, Parts, Lining, Tread, Done };
    // Surface points a tessellation step makes: a millisecond or so on a desktop core.
    static constexpr std::size_t kTessellationPoints = 1500;

    // The definition is copied, so the caller's may go while the generation is still being
    // stepped.
    explicit State(const ShoeDef& d) : def_(d) {}
    const ShoeDef& def() const { return def_; }

    ShoeDef def_;
    // The builder refers to the last and the patches to the builder, so both stay in place until
    // the last fixed mesh is made.
    std::optional<LastSurface> last;
    std::optional<PieceBuilder> builder;
    // Owns the patches that partPatches points to, so it must not be changed once Pieces has
    // filled those lists.
    std::vector<Piece> pieces;
    std::vector<std::vector<const Patch*>> partPatches;
    // The patches made by cutting. A deque keeps its elements in place when it grows at the end,
    // which a vector would not, and partPatches holds pointers to them.
    std::deque<Patch> pieceStore;
    // By part, then by patch, in step with partPatches. Patches used only by the path have a grid
    // as well, because BuildPath needs their sizes.
    std::vector<std::vector<Grid>> grids;
    std::vector<Island> islands;
    std::vector<std::pair<std::size_t, std::size_t>> islandOf; // (part, patch)
    // Points into `islands`, so it is filled only after the last island has been added.
    std::map<std::pair<std::size_t, std::size_t>, const Island*> islandFor;
    GeneratedShoe shoe;
    Phase phase = Phase::Surface;
    std::size_t part = 0, patch = 0; // of the stages that go a part (and a patch) a step
    int row = -1;                    // of the patch being tessellated (-1: not started)
    Grid pending;                    // its grid
    std::vector<const Patch*> cut;   // the current part's patches cut so far

    void Pieces();
    void CutStep();
    void TessellationStep();
    void Pack();
    void AssemblePart(std::size_t pi);
    void Fixed(const std::string& name, const std::vector<Patch>& patches, engine::Color color);
    void Collider();
};

void ShoeGeneration::State::Pieces() {
    const ShoeDef& d = def();
    const bool hasVamp = std::find(d.parts.begin(), d.parts.end(), PartRole::Vamp) != d.parts.end();
    pieces = builder->Build(hasVamp);

    // File every piece under its part.
    partPatches.assign(d.parts.size(), {});
    for (const auto& piece : pieces) {
        for (PartRole r : FallbackChain(piece.role)) {
            const auto it = std::find(d.parts.begin(), d.parts.end(), r);
            // A role the shoe does not have passes the piece on to the next in its chain; the
            // break after the first match keeps a piece from being added to two parts.
            if (it == d.parts.end()) continue;
            auto& list = partPatches[static_cast<std::size_t>(it - d.parts.begin())];
            for (const auto& p : piece.patches)
                list.push_back(&p);
            break;
        }
    }
    grids.assign(d.parts.size(), {});
}

// Cuts the current patch of the current part; the part's last one cut, its list is the cut one.
void ShoeGeneration::State::CutStep() {
    // Long strips (sole walls, the collar) would cap the atlas's texel density at the
    // texture's width over their length: their mesh is cut into pieces of a few units, each an
    // island of its own, on the same rows so the pieces meet without cracks. The path still
    // runs over the whole strip.
    const ShoeDef& d = def();
    auto& list = partPatches[part];
    std::vector<const Patch*>& out = cut;
    if (patch < list.size()) {
        const Patch* p = list[patch++];
        if (!p->inMesh) {
            out.push_back(p);
            return;
        }
        const Grid probe = Measure(*p, d.edge);
        const bool alongS = probe.width >= probe.height;
        const float len = alongS ? probe.width : probe.height, across = alongS ? probe.height : probe.width;
        // A cut piece is about 0.9 units long, or four times the strip's width if that is more. A
        // strip 4 long and 0.2 wide is cut into 5, one 0.3 wide into 4 (4 / 1.2 = 3.3), and 6 is
        // the limit.
        const int n = std::clamp(static_cast<int>(std::ceil(len / std::max(0.9f, 4.f * across))), 1, 6);
        if (n == 1) {
            out.push_back(p);
            return;
        }
        if (p->onPath) {
            // The path gets an uncut copy of the strip without a mesh, and the pieces below are
            // taken off the path. Otherwise the snake would cover the strip twice, or go piece by
            // piece.
            Patch& pathOnly = pieceStore.emplace_back(*p);
            pathOnly.inMesh = false;
            out.push_back(&pathOnly);
        }
        for (int i = 0; i < n; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(n),
                        b = static_cast<float>(i + 1) / static_cast<float>(n);
            Patch& piece = pieceStore.emplace_back(*p);
            piece.onPath = false;
            const SurfaceFn fn = p->fn;
            if (alongS) {
                // Each piece stretches its own 0..1 over a share of the strip. The last value of
                // one piece is the first of the next, so both evaluate the same points on the cut,
                // with the number of rows across taken over from the probe.
                piece.fn = [fn, a, b](float s, float t) { return fn(a + (b - a) * s, t); };
                piece.ns = std::max(2, (probe.ns + n - 1) / n);
                piece.nt = probe.nt;
            } else {
                piece.fn = [fn, a, b](float s, float t) { return fn(s, a + (b - a) * t); };
                piece.ns = probe.ns;
                piece.nt = std::max(1, (probe.nt + n - 1) / n);
            }
            out.push_back(&piece);
        }
    }
    // Reached with the last patch just cut, or at once for a part without patches, which still
    // takes a step of its own. Swapping the lists leaves `cut` empty for the next part.
    if (patch < list.size()) return;
    list = std::exchange(out, {});
    ++part;
    patch = 0;
}

// Tessellates a band of the current patch's rows; with every part's patches done, each painted
// patch is an island of the shoe's one atlas.
void ShoeGeneration::State::TessellationStep() {
    // Passes over parts that no piece was filed under, which have nothing to tessellate.
    while (part < partPatches.size() && patch >= partPatches[part].size()) {
        ++part;
        patch = 0;
    }
    if (part >= partPatches.size()) return;
    const Patch& p = *partPatches[part][patch];
    // A new patch is measured once and its grid kept in `pending` between steps; row says where to
    // go on and is set back to -1 when the grid is done.
    if (row < 0) {
        pending = StartTessellation(p, def().edge);
        row = 0;
    }
    row = TessellateRows(p, pending, row, kTessellationPoints);
    if (row < pending.nt + 1) return;
    // Added in patch order, so grids[part][k] belongs to partPatches[part][k]. AssemblePart relies
    // on that.
    grids[part].push_back(std::move(pending));
    if (p.inMesh) {
        islands.push_back({grids[part].back().width, grids[part].back().height});
        islandOf.emplace_back(part, patch);
    }
    row = -1;
    ++patch;
}

void ShoeGeneration::State::Pack() {
    PackIslands(islands);
    // From here on `islands` must not grow, or the pointers taken here would go stale.
    for (std::size_t i = 0; i < islands.size(); ++i)
        islandFor[islandOf[i]] = &islands[i];
    shoe.name = def().name;
}

void ShoeGeneration::State::AssemblePart(std::size_t pi) {
    const ShoeDef& d = def();
    ShoePart part;
    part.role = d.parts[pi];
    part.name = PartRoleName(part.role);
    part.mesh = std::make_shared<engine::Mesh>();
    part.mesh->name = d.name + "/" + part.name;
    std::vector<const Patch*> pathPatches;
    std::vector<const Grid*> pathGrids;
    for (std::size_t k = 0; k < partPatches[pi].size(); ++k) {
        const Patch& patch = *partPatches[pi][k];
        if (patch.inMesh) {
            // The entry exists for each mesh patch, since TessellationStep made islands under the
            // same inMesh condition and Pack filed them under the same pair of numbers.
            const Island* is = islandFor[{pi, k}];
            AppendGrid(*part.mesh, grids[pi][k], is);
            part.islands.push_back({is->x, is->y, is->sw, is->sh});
        }
        if (patch.onPath) {
            pathPatches.push_back(&patch);
            pathGrids.push_back(&grids[pi][k]);
        }
    }
    // Told once the mesh is complete, after its last patch has been appended.
    part.mesh->MarkChanged();
    part.path = BuildPath(pathPatches, pathGrids);
    shoe.parts.push_back(std::move(part));
}

void ShoeGeneration::State::Fixed(const std::string& name, const std::vector<Patch>& patches,
                                  engine::Color color) {
    FixedMesh f;
    f.name = name;
    f.color = color;
    f.mesh = std::make_shared<engine::Mesh>();
    f.mesh->name = def().name + "/" + name;
    // Fixed meshes are tessellated in one go with an edge 1.6 times as long (0.064 instead of
    // 0.04), and without an island, as they are not painted.
    for (const auto& p : patches)
        AppendGrid(*f.mesh, Tessellate(p, def().edge * 1.6f), nullptr);
    f.mesh->MarkChanged();
    shoe.fixed.push_back(std::move(f));
}

// The collider is the meshes themselves, each tested through its own hierarchy (a part's is the
// painter's too), so no merged copy of them is kept.
void ShoeGeneration::State::Collider() {
    // The first mesh with vertices replaces the default bounds instead of widening them, so the
    // box does not take in a point that is not on the shoe. Empty meshes are listed in the
    // collider but leave the bounds alone.
    bool any = false;
    auto add = [&](const engine::MeshPtr& m) {
        shoe.colliderMeshes.push_back(m);
        if (m->positions.empty()) return;
        const engine::Bounds b = m->ComputeBounds();
        if (!any) shoe.bounds = b;
        shoe.bounds.Encapsulate(b.min);
        shoe.bounds.Encapsulate(b.max);
        any = true;
    };
    // Needs the parts and both fixed meshes to be there already, which is why it runs last. Taking
    // the meshes from these two lists is also what lets SaveShoe store the collider as places in
    // them.
    for (const auto& p : shoe.parts)
        add(p.mesh);
    for (const auto& f : shoe.fixed)
        add(f.mesh);
}

ShoeGeneration::ShoeGeneration(const ShoeDef& def) : state_(std::make_unique<State>(def)) {
    // The part list must have at least one entry, as the first cut step reads partPatches[0].
    assert(!def.parts.empty());
}
ShoeGeneration::~ShoeGeneration() = default;
ShoeGeneration::ShoeGeneration(ShoeGeneration&&) noexcept = default;
ShoeGeneration& ShoeGeneration::operator=(ShoeGeneration&&) noexcept = default;

// A generation that was moved from or whose shoe was taken has no state and counts as done, so
// Step and next may still be called on it.
bool ShoeGeneration::done() const { return !state_ || state_->phase == State::Phase::Done; }

const char* ShoeGeneration::next() const {
    if (done()) return "done";
    switch (state_->phase) {
    case State::Phase::Surface:
        return "surface";
    case State::Phase::Pieces:
        return "pieces";
    case State::Phase::Cut:
        return "cut";
    case State::Phase::Tessellation:
        return "tessellation";
    case State::Phase::Packing:
        return "packing";
    case State::Phase::Parts:
        return "part";
    case State::Phase::Lining:
        return "lining";
    // Only the tread is left for the default, because a finished generation was answered above.
    default:
        return "tread";
    }
}

bool ShoeGeneration::Step() {
    if (done()) return true;
    using Phase = State::Phase;
    State& st = *state_;
    const std::size_t parts = st.def().parts.size();
    switch (st.phase) {
    case Phase::Surface:
        // The surface comes first, as the builder keeps a reference to it.
        st.last.emplace(st.def());
        st.builder.emplace(*st.last);
        st.phase = Phase::Pieces;
        break;
    case Phase::Pieces:
        st.Pieces();
        st.phase = Phase::Cut;
        st.part = 0;
        break;
    case Phase::Cut:
        st.CutStep();
        // CutStep moves `part` on by itself after a part's last patch; once it is past the end,
        // both counters go back to the start for the tessellation.
        if (st.part == parts) {
            st.phase = Phase::Tessellation;
            st.part = st.patch = 0;
        }
        break;
    case Phase::Tessellation:
        st.TessellationStep();
        // Moves past finished and empty parts in the same step, so the phase changes as soon as
        // the last grid is done and no step is spent on finding nothing left.
        while (st.part < parts && st.patch >= st.partPatches[st.part].size()) {
            ++st.part;
            st.patch = 0;
        }
        if (st.part == parts) st.phase = Phase::Packing;
        break;
    case Phase::Packing:
        st.Pack();
        st.phase = Phase::Parts;
        st.part = 0;
        break;
    case Phase::Parts:
        // One part a step, in the definition's order, so shoe.parts lines up with def.parts.
        st.AssemblePart(st.part++);
        if (st.part == parts) st.phase = Phase::Lining;
        break;
    case Phase::Lining:
        st.Fixed("lining", st.builder->FixedLining(), engine::Color(0.16f, 0.16f, 0.18f, 1.f));
        st.phase = Phase::Tread;
        break;
    case Phase::Tread:
        st.Fixed("tread", {st.builder->FixedTread()}, engine::Color(0.10f, 0.10f, 0.11f, 1.f));
        st.Collider();
        st.phase = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
    return done();
}

GeneratedShoe ShoeGeneration::Take() {
    // Runs whatever stages are left, so Take may be called at any point, also before the first
    // Step. It is good for one call: the state, with its patches, grids and surface tables, is
    // released here.
    while (!Step()) {
    }
    GeneratedShoe shoe = std::move(state_->shoe);
    state_.reset();
    return shoe;
}

// Makes the whole shoe in one call, through the same stages a stepped generation goes through, so
// both ways give the same shoe.
GeneratedShoe GenerateShoe(const ShoeDef& def) { return ShoeGeneration(def).Take(); }

} // namespace content
