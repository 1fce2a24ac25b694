// Drawers that are not cameras (the UI canvases, the ad sandbox's overlay) take part in a
// frame through this list. The renderer draws cameras and drawers together in order of
// depth: a camera of depth 60 draws over a canvas of depth 50 (the overlay cameras that show
// 3D models over the UI), a drawer of depth 1000 draws over everything.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/scene/World.h"

namespace engine {

struct ScreenTarget {
    int width = 0;  // drawable size in pixels
    int height = 0;
};

class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    virtual float DrawDepth() const = 0;
    virtual void Draw(const ScreenTarget& target) = 0;
};

class RenderHooks : public WorldService {
public:
    void Add(OverlayDrawer* d) {
        if (std::find(drawers_.begin(), drawers_.end(), d) == drawers_.end()) drawers_.push_back(d);
    }
    void Remove(OverlayDrawer* d) { drawers_.erase(std::remove(drawers_.begin(), drawers_.end(), d), drawers_.end()); }
    const std::vector<OverlayDrawer*>& Drawers() const { return drawers_; }

private:
    std::vector<OverlayDrawer*> drawers_;
};

} // namespace engine
