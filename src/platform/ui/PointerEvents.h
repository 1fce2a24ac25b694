// What the event system tells UI components about the primary pointer, and the interfaces a
// component implements to hear it. The event system looks for the handler on the element hit
// by the pointer and then up its parents, so a label inside a button presses the button.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position{0};               // screen pixels, origin bottom left
    Vec2 delta{0};                  // movement since the last frame
    Vec2 pressPosition{0};          // where the press began
    Ref<GameObject> pointerPress;   // receiver of down/up/click, none once a drag took over
    Ref<GameObject> pointerDrag;    // receiver of the drag events
    Ref<GameObject> pointerCurrent; // the topmost raycast target under the pointer
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// A press that turns into a drag asks this first, so a scroll view can take the drag from the
// button it started on.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

} // namespace engine
