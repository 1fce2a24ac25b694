// What the three format managers share: the singleton slot (a second manager of a format
// destroys its own object; the slot reads as none once the registered one is gone) and the
// subscription of the format's table of SDK event handlers.
//
// Handlers are member bindings, so removing them matches exactly what was added. The SDK lives
// as long as the world, longer than any scene: a manager destroyed while still subscribed (its
// object went before the coordinator's, or on its own) removes its handlers itself, so the SDK
// never calls into a freed manager.
//
// The derived class lists its table in `template <typename Op> void ForEachSubscription(Op op)`,
// calling op(event, handler) in table order.
#pragma once
#include <cassert>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/Singleton.h"

namespace Com::Brantwell::Plexa::Ads {

template <typename Derived>
class FormatManager : public engine::MonoBehaviour {
public:
    // The registered manager of this format, or none.
    static Derived* Instance() { return _instance.get(); }

    void Awake() override { engine::RegisterSingleton(_instance, self()); }
    void OnDestroy() override {
        if (subscribed_) self()->UnRegister();
        if (_instance.get() == self()) _instance = nullptr;
    }

protected:
    // Logs "<class>::Register called", then adds every handler of the table in order.
    void AddHandlers(const char* className) {
        assert(!subscribed_ && "a format manager subscribed twice");
        engine::Log::Line(std::string(className) + "::Register called");
        self()->ForEachSubscription([](auto& event, auto handler) { event += std::move(handler); });
        subscribed_ = true;
    }
    // Logs "<class>::UnRegister called", then removes them in the same order.
    void RemoveHandlers(const char* className) {
        engine::Log::Line(std::string(className) + "::UnRegister called");
        self()->ForEachSubscription([](auto& event, const auto& handler) { event -= handler; });
        subscribed_ = false;
    }

private:
    Derived* self() { return static_cast<Derived*>(this); }

    bool subscribed_ = false;
    inline static engine::Ref<Derived> _instance;
};

} // namespace Com::Brantwell::Plexa::Ads
