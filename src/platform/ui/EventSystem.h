// Routes the primary pointer to the UI and keeps the selected element.
//
// Routing, once per frame before Update:
// - a press goes to the topmost raycast target under the pointer over every canvas; the
//   element that handles it is the first one at or above that target with a press handler.
//   An element that is not pressable (a button that is not interactable, or below a canvas
//   group that is not interactable) takes no press, and the press does not fall through to
//   what lies below: the topmost target blocks, as a modal panel must;
// - once the pointer has moved pixelDragThreshold pixels, the drag handler above the pressed
//   target (a scroll view, a slider) takes over and the press is cancelled, so dragging a
//   list never clicks the button it started on;
// - a release over the element that took the press clicks it.
// Nothing is consumed: the game's own pointer readings (Input::GetMouseButton...) still see
// every press, as on the big engines.
#pragma once
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class EventSystem : public MonoBehaviour {
public:
    // The event system of the current world, or none.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }

    // Whether the pointer is over a raycast target of the UI.
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointer() const { return pointer_; }

    // Presses and releases the active element with this name at its centre, through the
    // ordinary input queue (press in the next frame, release in the one after). False when no
    // active element has that name. Scripted input ("tap NAME") uses it.
    static bool TapByName(const std::string& name);

    // One frame of routing (called by the UI service).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(GameObject* hit);
    void Release(GameObject* hit);
    void Drag();

    Ref<GameObject> selected_;
    float dragThreshold_ = 10.f;
    PointerEventData pointer_;
    bool pressed_ = false;
};

} // namespace engine
