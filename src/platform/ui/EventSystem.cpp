#include "platform/ui/EventSystem.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiService.h"

namespace engine {

namespace {

// A component that may take an event: enabled behaviours on active objects; a selectable only
// while it is pressable.
bool Accepts(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) return false;
    if (auto* s = dynamic_cast<Selectable*>(c); s && !s->IsInteractable()) return false;
    return !c->IsDestroyPending();
}

// The first object at or above go with a component implementing the handler I (pressable or
// not: a disabled button still stops the search, so the press does not leak to its parent).
template <typename I>
GameObject* HandlerOf(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        for (const auto& c : g->Components()) {
            if (c->IsDestroyPending()) continue;
            if (dynamic_cast<I*>(c.get())) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
                return g;
            }
        }
    }
    return nullptr;
}

// Calls fn on every accepting handler I of go. Components are gathered first: a handler may
// add or remove components (or destroy the object) while it runs.
template <typename I, typename F>
void Execute(GameObject* go, F&& fn) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->Components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !Accepts(c)) continue;
        fn(*dynamic_cast<I*>(c));
    }
}

} // namespace

EventSystem* EventSystem::current() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    auto* s = w->FindService<UiService>();
    return s ? s->eventSystem() : nullptr;
}

void EventSystem::OnEnable() { gameObject()->world().Service<UiService>().RegisterEventSystem(this); }

void EventSystem::OnDisable() {
    if (auto* s = gameObject()->world().FindService<UiService>()) s->UnregisterEventSystem(this);
    pressed_ = false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) { selected_ = go; }

bool EventSystem::IsPointerOverGameObject() const {
    auto* s = gameObject()->world().FindService<UiService>();
    if (!s) return false;
    UiRaycastHit hit;
    const Vec3 p = gameObject()->world().input().mousePosition();
    return s->RaycastTop({p.x, p.y}, hit);
}

void EventSystem::Process() {
    World& world = gameObject()->world();
    InputState& in = world.input();
    auto& ui = world.Service<UiService>();
    const Vec3 mp = in.mousePosition();
    const Vec2 pos{mp.x, mp.y};
    pointer_.delta = pos - pointer_.position;
    pointer_.position = pos;

    auto hitAt = [&]() -> GameObject* {
        UiRaycastHit hit;
        return ui.RaycastTop(pos, hit) ? hit.gameObject : nullptr;
    };

    if (in.GetMouseButtonDown(0)) {
        if (pressed_) Release(hitAt()); // a press we never saw released
        Press(hitAt());
    }
    if (pressed_ && (in.GetMouseButton(0) || in.GetMouseButtonUp(0))) Drag();
    if (pressed_ && (in.GetMouseButtonUp(0) || !in.GetMouseButton(0))) Release(hitAt());
}

void EventSystem::Press(GameObject* hit) {
    pressed_ = true;
    pointer_.pressPosition = pointer_.position;
    pointer_.pointerCurrent = hit;
    pointer_.dragging = false;
    pointer_.eligibleForClick = true;
    pointer_.delta = {0, 0};

    GameObject* press = HandlerOf<IPointerDownHandler>(hit);
    if (!press) press = HandlerOf<IPointerClickHandler>(hit);
    // A press on nothing pressable clears the selection; a selectable selects itself.
    if (selected_.get() != press) selected_.Reset();
    pointer_.pointerPress = press;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });

    GameObject* drag = HandlerOf<IDragHandler>(hit);
    pointer_.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Drag() {
    GameObject* drag = pointer_.pointerDrag.get();
    if (!drag) return;
    if (!pointer_.dragging) {
        if (glm::length(pointer_.position - pointer_.pressPosition) < dragThreshold_) return;
        pointer_.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // The drag takes over: the element the press began on is released without a click.
        GameObject* press = pointer_.pointerPress.get();
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick = false;
            pointer_.pointerPress.Reset();
        }
    }
    Execute<IDragHandler>(pointer_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(GameObject* hit) {
    pressed_ = false;
    pointer_.pointerCurrent = hit;
    GameObject* press = pointer_.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    GameObject* click = HandlerOf<IPointerClickHandler>(hit);
    if (press && click == press && pointer_.eligibleForClick) {
        ++pointer_.clickCount;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging)
        Execute<IEndDragHandler>(pointer_.pointerDrag.get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    pointer_.pointerPress.Reset();
    pointer_.pointerDrag.Reset();
}

bool EventSystem::TapByName(const std::string& name) {
    World* w = World::CurrentOrNull();
    GameObject* go = w ? GameObject::Find(name) : nullptr;
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    if (!rt) return false; // the caller says what it wanted to tap
    const Vec3 c = rt->WorldCenter();
    w->Service<UiService>().QueueTap({c.x, c.y});
    return true;
}

} // namespace engine
