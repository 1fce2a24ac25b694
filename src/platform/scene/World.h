// The world: every live object, the frame loop's order, services, scenes and the asset store.
//
// One world is current at a time (the app's, or a test's). Game code reaches it through the
// static helpers (GameObject::Find, Destroy, Time, Input, SceneManager); engine modules attach
// services to it that take part in the frame at fixed points.
//
// Frame order (World::Frame):
//   1. input readings for this frame (events queued by the backend or a test)
//   2. services: DeliverEvents (SDK events and callbacks queued for the main thread)
//   3. Start for behaviours not yet started; fixed steps (FixedUpdate, services' FixedStep)
//   4. Update; then timed sequences and delayed calls; services' AfterUpdate (tweens)
//   5. services' Animate (animators, particles); LateUpdate; services' AfterLateUpdate
//   6. services' Render, then EndOfFrame (captures)
//   7. deferred destruction; then a requested scene load
#pragma once
#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/time/Time.h"

namespace engine {

class Scheduler;

// A part of the engine that takes part in the frame (physics, tweens, rendering, UI events).
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void DeliverEvents() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate(float /*dt*/) {}
    virtual void Animate(float /*dt*/) {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // Before the objects of the old scene go (nothing has been destroyed yet).
    virtual void BeforeSceneUnload() {}
    // Lower runs first within each phase.
    virtual int Order() const { return 0; }
};

using SceneBuilder = std::function<void()>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // ---- the frame ----
    void Frame(float deltaTime);
    Clock& clock() { return clock_; }
    InputState& input() { return input_; }
    Scheduler& scheduler() { return *scheduler_; }
    bool QuitRequested() const { return quitRequested_; }
    // Headless runs that only need some frames as pictures skip the Render phase of the others.
    bool renderFrames = true;
    void RequestQuit() { quitRequested_ = true; }

    // Lifecycle calls that come from the platform.
    void ApplicationPause(bool paused);
    void ApplicationQuit(); // once per world, however many times the platform reports it
    // Extra listeners for pause/quit (the settings store saves itself here).
    std::vector<std::function<void(bool)>> pauseListeners;
    std::vector<std::function<void()>> quitListeners;

    // ---- objects ----
    GameObject* CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> t);
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);
    bool SurvivesLoads(const GameObject* go) const;
    // Every live object in creation order (entries are never null outside destruction).
    const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (!go || go->IsDestroyPending() || IsInAssetStore(go.get()) ||
                (!includeInactive && !go->activeInHierarchy()))
                continue;
            for (auto* c : go->GetComponents<T>())
                out.push_back(c);
        }
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // While a batch is open, Awake/OnEnable of new or activated components wait until it
    // closes, so recipes and scene builders can fill fields first (as loaded scene data is).
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // The inactive root that holds prefab templates; it survives scene loads.
    Transform* AssetStore();
    bool IsInAssetStore(const GameObject* go) const;

    // ---- scenes ----
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    bool HasScene(int index) const;
    int SceneIndexByName(const std::string& name) const;
    void LoadScene(int index);    // at the end of this frame
    void LoadSceneNow(int index); // at once (app start, tests)
    int activeSceneIndex() const { return activeScene_; }
    std::uint64_t sceneLoadCount() const { return sceneLoads_; }

    // ---- services ----
    template <typename T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        AddService(std::type_index(typeid(T)), std::move(s));
        return ref;
    }
    // The service kept under the interface Key, made as an Impl (derived from Key) when there is
    // none: a module finds through Key what a module above it provides (the GL renderer behind
    // RenderDevice), without linking it.
    template <typename Key, typename Impl>
    Impl& ServiceAs() {
        static_assert(std::is_base_of_v<Key, Impl> && std::is_base_of_v<WorldService, Key>);
        auto it = services_.find(std::type_index(typeid(Key)));
        if (it != services_.end()) {
            assert(dynamic_cast<Impl*>(it->second.get()) && "another implementation holds the key");
            return static_cast<Impl&>(static_cast<Key&>(*it->second));
        }
        auto s = std::make_unique<Impl>();
        Impl& ref = *s;
        AddService(std::type_index(typeid(Key)), std::move(s));
        return ref;
    }
    template <typename T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // ---- internal hooks (components and game objects call these) ----
    void OnComponentAdded(Component* c);
    void RefreshActive(GameObject* go);
    void SyncComponent(Component* c);

private:
    void AddService(std::type_index key, std::unique_ptr<WorldService> s);
    void RunStarts();
    void RunDestroyQueue();
    // Sets the pending flag; a canvas stops drawing a pending object at once.
    static void MarkPending(Object* obj);
    void DestroyNow(Object* obj);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CallDisable(Component* c);
    void Compact();
    void CompactObjects();
    void CompactBehaviours();
    // Services made during a phase (a button's haptic pulse) join the order after the loop.
    template <typename F>
    void ForServices(F&& f) {
        ++servicePhaseDepth_;
        for (std::size_t i = 0; i < serviceOrder_.size(); ++i)
            f(*serviceOrder_[i]);
        if (--servicePhaseDepth_ == 0 && !joiningServices_.empty()) JoinServices();
    }
    void JoinServices();

    Clock clock_;
    InputState input_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_; // creation order; null while being compacted
    std::vector<MonoBehaviour*> behaviours_;           // creation order; null when gone
    std::vector<Ref<MonoBehaviour>> pendingStart_;
    std::vector<Ref<Component>> batchQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    struct DelayedDestroy {
        double at;
        Ref<Object> target;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> serviceOrder_;
    std::vector<WorldService*> joiningServices_;
    int servicePhaseDepth_ = 0;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> scenes_;
    int pendingScene_ = -1;
    int activeScene_ = -1;
    std::uint64_t sceneLoads_ = 0;
    int batchDepth_ = 0;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool inUpdate_ = false;
    bool holes_ = false;
    bool behaviourHoles_ = false;
    int destroyDepth_ = 0;
    Ref<GameObject> assetStore_;
    World* previous_ = nullptr;
};

// Free functions in the style of the big engines.
void Destroy(Object* obj, float delay = 0);
template <typename T>
void Destroy(const Ref<T>& ref, float delay = 0) {
    if (auto* p = ref.get()) Destroy(static_cast<Object*>(p), delay);
}
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);

class SceneManager {
public:
    static void LoadScene(int index);
    static int activeSceneIndex();
};

} // namespace engine
