// The UI's part in the frame (a WorldService of the current world):
//   DeliverEvents: canvases fit the screen, then the event system routes the pointer, so
//                  button listeners run before the game's Update of the same frame;
//   AfterUpdate:   layout groups place their children after the frame's changes;
//   Render:        nothing itself: each root canvas is an overlay drawer of RenderHooks,
//                  drawn at the canvas's depth by the world's RenderDevice, which also
//                  submits the canvas's batch (the toolkit itself has no GL).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button;
class EventSystem;
class GridLayoutGroup;

class UiService : public WorldService {
public:
    UiService();
    ~UiService() override;

    void DeliverEvents() override;
    void AfterUpdate(float dt) override;
    int Order() const override { return 100; }
    // A frame's share of the shapes wanted ahead of need (ShapeSprites::Want).
    static constexpr int kWantedTexelsAFrame = 32 * 1024;

    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void RegisterLayout(GridLayoutGroup* g);
    void UnregisterLayout(GridLayoutGroup* g);
    void RegisterEventSystem(EventSystem* e);
    void UnregisterEventSystem(EventSystem* e);

    // Root canvases, the one drawn last (pressed first) first.
    std::vector<Canvas*> CanvasesTopFirst();
    // The topmost raycast target under a screen point over all canvases.
    bool RaycastTop(Vec2 screen, UiRaycastHit& hit);
    EventSystem* eventSystem();

    // Places every layout group whose children or size changed.
    void RunLayout();
    // Fits every root canvas to the current screen.
    void FitCanvases(int w, int h);

    // Scripted taps: a press now and the release one frame later at a screen point.
    void QueueTap(Vec2 screen);

    // Every button of this world that is pressed, after its own listeners ran: for what answers
    // any press (a click sound) without each button knowing about it.
    UiEvent<Button&> buttonPressed;

private:
    // The world this service belongs to (learnt from the first component that registers).
    World* world() const;
    World* world_ = nullptr;
    class Drawer;
    void Sweep();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<std::unique_ptr<Drawer>> drawers_;
    std::vector<Ref<GridLayoutGroup>> layouts_;
    std::vector<Ref<EventSystem>> eventSystems_;
    enum class TapStage { None, DownQueued, UpQueued };
    TapStage tapStage_ = TapStage::None;
    Vec2 tapAt_{0};
};

} // namespace engine
