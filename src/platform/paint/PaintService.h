// The painting toolkit's part of the world: the enabled paintables, hit sources and counters,
// the segment test against paintable meshes, and the hit sources' turn in the frame.
//
// Hit sources paint in AfterLateUpdate, after every LateUpdate of the frame (so brush points
// placed in Update or LateUpdate count) and before rendering (so this frame's paint is drawn
// this frame). Counters read in a later Update therefore include this frame's paint.
//
// Registries hold components only while they are enabled and active; the engine disables a
// component before it is destroyed, so no entry outlives its component.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/paint/PaintTypes.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"

namespace engine {

class PaintableMesh;
class HitBetween;
class ChannelCounter;
class ColorCounter;
class PaintCanvas;

struct PaintHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0}; // unit, facing the start of the segment
    float distance = 0;   // from the start of the segment, world units
    Ref<PaintableMesh> paintable;
    std::uint32_t triangle = 0;
    Vec2 textureCoord{0};
};

class PaintService : public WorldService {
public:
    // The nearest point where the segment a -> b meets an enabled paintable mesh on a layer of
    // the mask. Both faces of a triangle count.
    bool Linecast(Vec3 a, Vec3 b, int layerMask, PaintHit& hit) const;
    // Paints the stamp on every enabled paintable mesh (on a layer of the mask) it reaches.
    // Returns the texels changed.
    int PaintSphere(const SphereStamp& stamp, int layerMask = -1) {
        return PaintSpheres(stamp, {&stamp.center, 1}, layerMask);
    }
    // Stamps of one brush at several centres, as one application (each texel blended once).
    int PaintSpheres(const SphereStamp& brush, std::span<const Vec3> centers, int layerMask = -1);

    const std::vector<ChannelCounter*>& channelCounters() const { return channelCounters_; }
    const std::vector<ColorCounter*>& colorCounters() const { return colorCounters_; }
    const std::vector<PaintableMesh*>& paintables() const { return paintables_; }

    void Register(PaintableMesh* p) { Add(paintables_, p); }
    void Unregister(PaintableMesh* p) { std::erase(paintables_, p); }
    void Register(HitBetween* h) { Add(hitSources_, h); }
    void Unregister(HitBetween* h) { std::erase(hitSources_, h); }
    void Register(ChannelCounter* c) { Add(channelCounters_, c); }
    void Unregister(ChannelCounter* c) { std::erase(channelCounters_, c); }
    void Register(ColorCounter* c) { Add(colorCounters_, c); }
    void Unregister(ColorCounter* c) { std::erase(colorCounters_, c); }

    void AfterLateUpdate() override;
    int Order() const override { return 50; }

private:
    template <typename T>
    static void Add(std::vector<T*>& v, T* p) {
        if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
    }
    std::vector<PaintableMesh*> paintables_;
    std::vector<HitBetween*> hitSources_;
    std::vector<ChannelCounter*> channelCounters_;
    std::vector<ColorCounter*> colorCounters_;
    std::vector<PaintCanvas*> started_; // scratch of PaintSphere
};

} // namespace engine
