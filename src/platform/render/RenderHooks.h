// Drawers that are not cameras (the UI canvases, the ad sandbox's overlay) take part in a
// frame through this list. The renderer draws cameras and drawers together in order of
// depth: a camera of depth 60 draws over a canvas of depth 50 (the overlay cameras that show
// 3D models over the UI), a drawer of depth 1000 draws over everything. At equal depth cameras
// draw first. A drawer is called with the screen framebuffer bound, the viewport covering it
// and no depth test; it may change GL state freely.
//
// The same service holds the custom drawables (CustomDrawable.h) that camera passes draw
// beside mesh renderers. Neither list needs a GL context.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/scene/World.h"

namespace engine {

class CustomDrawable;

struct ScreenTarget {
    int width = 0; // drawable size in pixels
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
    void Remove(OverlayDrawer* d) {
        drawers_.erase(std::remove(drawers_.begin(), drawers_.end(), d), drawers_.end());
    }
    const std::vector<OverlayDrawer*>& Drawers() const { return drawers_; }

    void AddDrawable(CustomDrawable* d) {
        if (std::find(drawables_.begin(), drawables_.end(), d) == drawables_.end()) drawables_.push_back(d);
    }
    void RemoveDrawable(CustomDrawable* d) {
        drawables_.erase(std::remove(drawables_.begin(), drawables_.end(), d), drawables_.end());
    }
    const std::vector<CustomDrawable*>& Drawables() const { return drawables_; }

private:
    std::vector<OverlayDrawer*> drawers_;
    std::vector<CustomDrawable*> drawables_;
};

} // namespace engine
