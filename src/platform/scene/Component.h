// Components live on game objects. Behaviour adds the enabled flag; MonoBehaviour (its own
// header) adds the lifecycle calls the game's classes override.
#pragma once
#include <string>

#include "platform/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;
    template <typename T>
    T* GetComponent() const;

protected:
    Component() = default;
    // Engine hooks (game code overrides the MonoBehaviour calls instead). They follow the same
    // rules: awake once when the object is first active, enable/disable with effective state.
    virtual void EngineAwake() {}
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}
    virtual void EngineDestroy() {}
    virtual bool HasEnabledFlag() const { return false; }
    virtual bool EnabledFlag() const { return true; }

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool awakened_ = false;
    bool enableCalled_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

protected:
    bool HasEnabledFlag() const override { return true; }
    bool EnabledFlag() const override { return enabled_; }

private:
    bool enabled_ = true;
};

} // namespace engine
