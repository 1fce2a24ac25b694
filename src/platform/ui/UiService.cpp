/*
 * Ties canvases, grid layouts and event systems to the frame of their world. Registered components
 * are held as Ref handles that read as null once the component is gone, so each use checks them
 * and DeliverEvents begins by sweeping out the empty ones. It then fits the canvases and runs the
 * layouts before the event system, so that presses are tested against up-to-date rectangles. Each
 * registered canvas also gets a Drawer, which fits and lays out again just before it builds its
 * batch.
 */
#include "platform/ui/UiService.h"

#include <algorithm>

#include "platform/render/RenderDevice.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ShapeSprites.h"

namespace engine {

// The renderer's view of one root canvas. It holds a handle, so a canvas destroyed without
// being disabled first draws nothing instead of being touched after it is gone.
class UiService::Drawer : public OverlayDrawer {
public:
    Drawer(UiService& s, Canvas* c) : service(s), canvas(c) {}
    // A drawer can outlive its canvas until the next sweep, so it still needs a depth to give:
    // -1e9 lies far below ordinary ones.
    float DrawDepth() const override {
        const Canvas* c = canvas.get();
        return c ? c->EffectiveDepth() : -1e9f;
    }
    void Draw(const ScreenTarget& target) override {
        Canvas* c = canvas.get();
        if (!c || !c->isActiveAndEnabled() || target.width <= 0 || target.height <= 0) return;
        if (Canvas::Of(c->transform()->parent())) return; // nested canvases draw with their root
        // The order matters: the screen size is set first, then the layouts place their children,
        // and only then is the batch built from the result.
        c->UpdateScreen(target.width, target.height);
        service.RunLayout();
        if (RenderDevice* device = RenderDevice::Of(c->gameObject()->world()))
            device->DrawUiBatch(c->BuildBatch(), target);
    }
    UiService& service;
    Ref<Canvas> canvas;
};

UiService::UiService() = default;
UiService::~UiService() = default; // other services may already be gone: touch none of them

// Before anything has registered this falls back to the current world, which may be null, so
// callers check the result.
World* UiService::world() const { return world_ ? world_ : World::CurrentOrNull(); }

// Registering the same canvas again only refreshes world_; the early return keeps it to one
// drawer, so it is not drawn twice.
void UiService::RegisterCanvas(Canvas* c) {
    world_ = &c->gameObject()->world();
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(c)) != canvases_.end()) return;
    canvases_.emplace_back(c);
    drawers_.push_back(std::make_unique<Drawer>(*this, c));
    // RenderHooks gets a plain pointer while drawers_ keeps ownership. The drawer sits on the
    // heap, so the pointer stays good when the vector grows.
    world_->Service<RenderHooks>().Add(drawers_.back().get());
}

// Also drops drawers whose canvas is already gone. The hook is removed before the erase, because
// erasing destroys the drawer the hook points to.
void UiService::UnregisterCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), Ref<Canvas>(c)), canvases_.end());
    for (auto it = drawers_.begin(); it != drawers_.end();) {
        if ((*it)->canvas.get() == c || !(*it)->canvas) {
            if (World* w = world()) w->Service<RenderHooks>().Remove(it->get());
            it = drawers_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiService::RegisterLayout(GridLayoutGroup* g) {
    world_ = &g->gameObject()->world();
    if (std::find(layouts_.begin(), layouts_.end(), Ref<GridLayoutGroup>(g)) == layouts_.end())
        layouts_.emplace_back(g);
}
void UiService::UnregisterLayout(GridLayoutGroup* g) {
    layouts_.erase(std::remove(layouts_.begin(), layouts_.end(), Ref<GridLayoutGroup>(g)), layouts_.end());
}
void UiService::RegisterEventSystem(EventSystem* e) {
    world_ = &e->gameObject()->world();
    if (std::find(eventSystems_.begin(), eventSystems_.end(), Ref<EventSystem>(e)) == eventSystems_.end())
        eventSystems_.emplace_back(e);
}
void UiService::UnregisterEventSystem(EventSystem* e) {
    eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), Ref<EventSystem>(e)),
                        eventSystems_.end());
}

// With several event systems, the earliest registered one that is active and enabled is used; null
// when there is none.
EventSystem* UiService::eventSystem() {
    for (auto& e : eventSystems_)
        if (EventSystem* es = e.get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void UiService::Sweep() {
    canvases_.erase(
        std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
        canvases_.end());
    for (auto it = drawers_.begin(); it != drawers_.end();) {
        if (!(*it)->canvas) {
            if (World* w = world()) w->Service<RenderHooks>().Remove(it->get());
            it = drawers_.erase(it);
        } else {
            ++it;
        }
    }
    layouts_.erase(
        std::remove_if(layouts_.begin(), layouts_.end(), [](const Ref<GridLayoutGroup>& g) { return !g; }),
        layouts_.end());
    eventSystems_.erase(std::remove_if(eventSystems_.begin(), eventSystems_.end(),
                                       [](const Ref<EventSystem>& e) { return !e; }),
                        eventSystems_.end());
}

// Nested canvases are left out because they belong to their root, and so are those waiting to be
// destroyed.
std::vector<Canvas*> UiService::CanvasesTopFirst() {
    std::vector<Canvas*> out;
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (Canvas::Of(c->transform()->parent())) continue;
        out.push_back(c);
    }
    // Later registration draws later among equals, so it is pressed first.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->EffectiveDepth() < b->EffectiveDepth();
    });
    // Canvases A, B and C registered in that order with depths 0, 5 and 5 sort to A, B, C and
    // reverse to C, B, A. An unstable sort could swap B and C.
    std::reverse(out.begin(), out.end());
    return out;
}

// Stops at the first canvas with a hit, so canvases below it are not asked. When nothing is hit,
// hit keeps its old value.
bool UiService::RaycastTop(Vec2 screen, UiRaycastHit& hit) {
    std::vector<UiRaycastHit> hits;
    for (Canvas* c : CanvasesTopFirst()) {
        hits.clear();
        c->Raycast(screen, hits);
        if (!hits.empty()) {
            hit = hits.front();
            return true;
        }
    }
    return false;
}

void UiService::FitCanvases(int w, int h) {
    for (Canvas* c : CanvasesTopFirst())
        c->UpdateScreen(w, h);
}

void UiService::RunLayout() {
    // A layout may enable or create others; walk a snapshot.
    const auto snapshot = layouts_;
    // The snapshot copies handles, so a layout destroyed earlier in this walk reads as null and is
    // skipped. One registered during the walk waits for the next call.
    for (const auto& r : snapshot)
        if (GridLayoutGroup* g = r.get()) g->LayoutIfChanged();
}

// Only one tap is tracked: a second call before the release replaces the point and starts the
// stages again.
void UiService::QueueTap(Vec2 screen) {
    World* w = world();
    if (!w) return;
    tapAt_ = screen;
    tapStage_ = TapStage::DownQueued;
    w->input().PointerDown(screen);
}

void UiService::DeliverEvents() {
    Sweep();
    World* w = world();
    if (!w) return;
    FitCanvases(w->input().screenWidth(), w->input().screenHeight());
    RunLayout();
    if (EventSystem* es = eventSystem()) es->Process();
    // The scripted press was applied this frame; its release goes into the next one.
    if (tapStage_ == TapStage::DownQueued) {
        // Queued after Process has run, so the release is not seen in the same pass as the press.
        // The next call processes it and then sets the stage back to None.
        w->input().PointerUp(tapAt_);
        tapStage_ = TapStage::UpQueued;
    } else if (tapStage_ == TapStage::UpQueued) {
        tapStage_ = TapStage::None;
    }
}

// The share is 32 * 1024 = 32768 texels, about 128 rows of a shape 256 wide, so a 256 by 256 shape
// takes about two frames.
void UiService::AfterUpdate(float /*dt*/) {
    RunLayout();
    // The shapes wanted soon, a share a frame (a millisecond or so); not in the first frame, which
    // the player waits for.
    if (Time::frameCount() > 1) ShapeSprites::MakeWanted(kWantedTexelsAFrame);
}

} // namespace engine
