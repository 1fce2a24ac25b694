// The base of the game's behaviours: the lifecycle calls, timed sequences and delayed calls.
//
// Order and rules: Awake once, when the component exists on an active object (or when its
// object first becomes active); OnEnable/OnDisable as the effective state (object active in
// the hierarchy and enabled) changes; Start once, before the first Update; Update and
// LateUpdate only while effectively enabled; OnDestroy when destruction takes effect.
#pragma once
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/schedule/Coroutine.h"

namespace engine {

class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the sequence at once up to its first wait; it then advances after Update each
    // frame. Stopped when this behaviour is disabled, deactivated or destroyed.
    CoroutineId StartCoroutine(Coroutine co);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Calls fn after delay seconds (scaled time), unless this behaviour is destroyed first.
    // A name lets CancelInvoke/IsInvoking find it.
    void Invoke(std::function<void()> fn, float delay, std::string name = {});
    void InvokeRepeating(std::function<void()> fn, float delay, float repeatRate, std::string name = {});
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    bool HasStarted() const { return started_; }

private:
    friend class World;
    void EngineAwake() final { Awake(); }
    void EngineEnable() final { OnEnable(); }
    void EngineDisable() final;
    void EngineDestroy() final { OnDestroy(); }

    bool started_ = false;
    bool registered_ = false;
    std::size_t updateIndex_ = 0;
};

} // namespace engine
