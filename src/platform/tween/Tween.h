// Tweens: a value moved from a start to an end value over a duration, with an ease, loops, a
// start delay, a completion callback and kill.
//
//   Tween::Scale(panel, Vec3(1), 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Reveal(); });
//   tweenScale = Tween::Scale(model, Vec3(1.2f), 0.2f).SetLoops(2, LoopType::Yoyo).SetDelay(pause);
//
// Rules every tween follows:
// - It is bound to a target object and dies with it: once the target is destroyed the tween
//   ends without writing a value or calling its completion callback. A tween made with a null
//   target is unbound and lives until it ends or is killed; its setter must then own whatever
//   it touches.
// - Time is the world's scaled frame time. A tween starts counting at the moment it is made:
//   one made during a frame's Update counts from the next frame on.
// - The start value of a "to" tween is read when its delay is over (not when it is made).
// - A long frame never skips the end: the final value is written and the completion callback
//   runs once, in the advance that reaches the end. A duration of 0 ends in the next advance.
// - Loops: count 1 plays once, -1 forever. A yoyo with an odd count ends at the end value, with
//   an even count back at the start value. The delay comes once, before the first loop.
// - Completion callbacks may start and kill tweens; tweens started from a callback first
//   advance in the next frame.
// The tweens of a world advance in its AfterUpdate phase, after timed sequences.
#pragma once
#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

namespace engine {

class Transform;

namespace detail {

template <typename T>
T TweenLerp(const T& a, const T& b, float u) {
    return a + (b - a) * u;
}
inline Color TweenLerp(const Color& a, const Color& b, float u) {
    // No clamp: back eases overshoot colours as they overshoot positions.
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

struct TweenState {
    virtual ~TweenState() = default;
    // Reads the start value when the delay is over.
    virtual void Capture() = 0;
    // Writes the value at eased factor u; u == 0 and u == 1 write the exact start and end.
    virtual void Apply(float u) = 0;

    Ref<Object> target;
    bool bound = false;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;

    double elapsed = 0; // played time after the delay
    float delayLeft = 0;
    std::uint64_t createdFrame = 0;
    bool fresh = true;
    bool started = false;
    bool dead = false;

    bool TargetAlive() const { return !bound || static_cast<bool>(target); }
};

template <typename T>
struct ValueTween final : TweenState {
    T from{};
    T to{};
    std::function<T()> get; // empty for tweens with a fixed start value
    std::function<void(T)> set;

    void Capture() override {
        if (get) from = get();
    }
    void Apply(float u) override {
        if (!set) return;
        if (u == 0.f)
            set(from);
        else if (u == 1.f)
            set(to);
        else
            set(TweenLerp(from, to, u));
    }
};

} // namespace detail

// A handle to a tween. Default-constructed it is none; every call on a handle whose tween has
// ended (or never existed) does nothing, so "kill it if present" is just Kill().
class TweenHandle {
public:
    TweenHandle() = default;

    // Settings are meant to be given at creation, in the same statement.
    TweenHandle& SetEase(Ease ease);
    // count 1 plays once, -1 (or any negative count) loops forever; 0 counts as 1.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& OnComplete(std::function<void()> fn);

    // Ends the tween. With complete, its final value is written and its completion callback
    // runs (unless its target is gone).
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    friend class Tween;
    friend class TweenManager;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    std::weak_ptr<detail::TweenState> state_;
};

template <typename G>
concept AlphaTweenable = std::derived_from<G, Object> && requires(G* g, float a) {
    { g->alpha() } -> std::convertible_to<float>;
    g->SetAlpha(a);
};
template <typename G>
concept ColorTweenable = std::derived_from<G, Object> && requires(G* g, Color c) {
    { g->color() } -> std::convertible_to<Color>;
    g->SetColor(c);
};

// The ways to make a tween. Each needs a current world; targets may be null only where noted.
class Tween {
public:
    // Local scale (the scale the big engines tween).
    static TweenHandle Scale(Transform* t, Vec3 to, float duration);
    static TweenHandle Scale(Transform* t, float to, float duration) { return Scale(t, Vec3(to), duration); }
    // World position; MoveX/Y/Z move one axis of it and leave the others to whoever else moves them.
    static TweenHandle Move(Transform* t, Vec3 to, float duration);
    static TweenHandle MoveX(Transform* t, float to, float duration);
    static TweenHandle MoveY(Transform* t, float to, float duration);
    static TweenHandle MoveZ(Transform* t, float to, float duration);
    static TweenHandle MoveLocal(Transform* t, Vec3 to, float duration);

    // Alpha of anything with alpha()/SetAlpha(float) (canvas groups); colour of anything with
    // color()/SetColor(Color) (images, labels). Written against these accessors so that the
    // tweens need no part of the interface toolkit.
    template <AlphaTweenable G>
    static TweenHandle Alpha(G* g, float to, float duration) {
        assert(g && "alpha tween of a missing object");
        return To<float>(
            g, [g] { return static_cast<float>(g->alpha()); }, [g](float a) { g->SetAlpha(a); }, to,
            duration);
    }
    // Things with a colour but no alpha of their own (images, labels) fade their colour's alpha.
    template <ColorTweenable G>
    requires(!AlphaTweenable<G>) static TweenHandle Alpha(G* g, float to, float duration) {
        assert(g && "alpha tween of a missing object");
        return To<float>(
            g, [g] { return static_cast<engine::Color>(g->color()).a; },
            [g](float a) {
                engine::Color c = g->color();
                c.a = a;
                g->SetColor(c);
            },
            to, duration);
    }
    template <ColorTweenable G>
    static TweenHandle Color(G* g, engine::Color to, float duration) {
        assert(g && "colour tween of a missing object");
        return To<engine::Color>(
            g, [g] { return static_cast<engine::Color>(g->color()); },
            [g](engine::Color c) { g->SetColor(c); }, to, duration);
    }

    // A float from a fixed start to an end value through a setter, bound to target (may be null).
    static TweenHandle Float(Ref<Object> target, float from, float to, float duration,
                             std::function<void(float)> setter) {
        return Value<float>(target, from, to, duration, std::move(setter));
    }
    // Any value type with a - b, a + b and a * float (floats, vectors) or Color.
    template <typename T>
    static TweenHandle Value(Ref<Object> target, T from, T to, float duration,
                             std::function<void(T)> setter) {
        auto s = std::make_shared<detail::ValueTween<T>>();
        s->from = std::move(from);
        s->to = std::move(to);
        s->set = std::move(setter);
        return Add(std::move(s), target, duration);
    }
    // From the value the getter reads when the delay is over, to an end value.
    template <typename T>
    static TweenHandle To(Ref<Object> target, std::function<T()> getter, std::function<void(T)> setter, T to,
                          float duration) {
        auto s = std::make_shared<detail::ValueTween<T>>();
        s->get = std::move(getter);
        s->set = std::move(setter);
        s->to = std::move(to);
        return Add(std::move(s), target, duration);
    }

    // Kills every tween of target (with complete: each one's final value and callback first).
    // Returns how many were killed.
    static int Kill(const Ref<Object>& target, bool complete = false);
    static bool IsTweening(const Ref<Object>& target);

private:
    static TweenHandle Add(std::shared_ptr<detail::TweenState> s, Ref<Object> target, float duration);
};

} // namespace engine
