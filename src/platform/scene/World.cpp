/*
 * Keeps a set of game objects alive and steps them through frames, with lifecycle callbacks driven
 * by flags on each component. SyncComponent compares those flags with the wanted state and wakes,
 * enables or disables to match; activation, new components and closing batches all lead to it.
 * Destroy and LoadScene only record a request, which Frame carries out near its end, after the
 * update loops. Destruction leaves null slots in the object and behaviour lists, and Compact
 * closes them once no destruction is nested and no update loop is indexing the behaviours.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/base/Check.h"
#include "platform/schedule/Scheduler.h"

namespace engine {

namespace {
World* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8; // a very long frame drops physics time rather than spiral
} // namespace

World::World() : scheduler_(std::make_unique<Scheduler>(clock_)) {
    // Worlds nest: the newest becomes current and remembers the one it displaced, so the
    // destructor can hand control back.
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    World* const outer = g_current;
    g_current = this; // callbacks during teardown see this world
    ++destroyDepth_;
    for (auto* root : RootObjects())
        DestroyGameObjectNow(root);
    // Listeners and queues go before the things they refer to: scheduled work is dropped while
    // services still exist, and the raw service pointers are cleared before the map that owns the
    // services.
    --destroyDepth_;
    destroyQueue_.clear();
    scheduler_->Clear();
    objects_.clear();
    serviceOrder_.clear();
    joiningServices_.clear();
    services_.clear();
    // If another world was current when teardown began, it stays current; only a world that was
    // current itself falls back to its predecessor.
    g_current = (outer == this) ? previous_ : outer;
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    // A world must be current here; code that can run without one uses CurrentOrNull.
    assert(g_current && "no current World");
    return *g_current;
}
World* World::CurrentOrNull() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// ---- objects -------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(t)));
    GameObject* raw = go.get();
    // The index must equal the slot filled by the next line, because destruction frees the object
    // through objects_[worldIndex_].
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    // Passing false keeps the local values as they are, so the object is placed relative to its
    // parent.
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

// Returns a snapshot, so callers can destroy roots while looping over the result. Null slots left
// by destruction are skipped.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (go && !go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

// A behaviour gets its update slot before SyncComponent runs, since Awake may already destroy it
// and the destroy path needs updateIndex_.
void World::OnComponentAdded(Component* c) {
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) {
        mb->updateIndex_ = behaviours_.size();
        mb->registered_ = true;
        behaviours_.push_back(mb);
    }
    SyncComponent(c);
}

// An object is active when its own flag is set and its parent is active in the hierarchy. When the
// result is unchanged the walk stops, as nothing below can differ either. A child with its own
// flag off stays inactive when its parent is switched on.
void World::RefreshActive(GameObject* go) {
    const Transform* parent = go->transform()->parent();
    const bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    // Callbacks may destroy this object, so the weak reference is tested after each one before
    // members are touched again. The loop goes by index because Awake can add components.
    const Ref<GameObject> ref(go);
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        SyncComponent(go->components_[i].get());
        if (!ref) return;
    }
    // Iterates over a copy, because callbacks in the recursion can add, remove or reorder
    // children.
    const auto children = go->transform()->Children();
    for (auto* child : children) {
        const Ref<Transform> childRef(child);
        if (childRef) RefreshActive(child->gameObject());
    }
}

// Brings one component in line with its object: Awake once, on first activation, then enable or
// disable as the wanted state changes. A disabled component on an active object is awakened but
// not enabled. Calling it again without a change does nothing.
void World::SyncComponent(Component* c) {
    if (!c || c->IsDestroyPending()) return;
    GameObject* go = c->gameObject_;
    if (go->dying_) return;
    const Ref<Component> ref(c);
    bool active = go->activeInHierarchy_;
    if (active && !c->awakened_) {
        if (batchDepth_ > 0) {
            // The same component may be queued more than once; the flags are tested again when the
            // batch closes, so repeats have no effect.
            batchQueue_.push_back(ref);
            return;
        }
        // Set before the call, so that a nested sync from inside Awake does not awaken it twice.
        c->awakened_ = true;
        c->EngineAwake();
        if (!ref || c->IsDestroyPending()) return;
        // Read again because Awake may have deactivated the object.
        active = go->activeInHierarchy_;
    }
    const bool want = active && c->awakened_ && c->EnabledFlag();
    if (want && !c->enableCalled_) {
        if (batchDepth_ > 0) {
            batchQueue_.push_back(ref);
            return;
        }
        c->enableCalled_ = true;
        // A behaviour switched off and on before its first Start is listed twice; RunStarts skips
        // the second entry through started_.
        if (auto* mb = dynamic_cast<MonoBehaviour*>(c); mb && !mb->started_) pendingStart_.emplace_back(mb);
        c->EngineEnable();
    } else if (!want && c->enableCalled_) {
        c->enableCalled_ = false;
        c->EngineDisable();
    }
}

void World::EndBatch() {
    // Only the outermost close releases the queue, and a close without an open batch is ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Taken out first, since the callbacks may open a batch of their own and append to
    // batchQueue_.
    auto queue = std::move(batchQueue_);
    batchQueue_.clear();
    for (auto& ref : queue)
        if (auto* c = ref.get()) SyncComponent(c);
}

// Marks the object and leaves the freeing to RunDestroyQueue; a second request for a pending
// object is ignored. A delay counts in scaled game time, and the object is not pending until it
// expires. Zero or negative delays queue at once.
void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({clock_.time + static_cast<double>(delay), Ref<Object>(obj)});
        return;
    }
    MarkPending(obj);
    destroyQueue_.emplace_back(obj);
}

void World::MarkPending(Object* obj) {
    // Only the named object is flagged here; its descendants get the flag when
    // DestroyGameObjectNow collects them.
    obj->destroyPending_ = true;
    Transform* t = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        t = go->transform();
    else if (auto* c = dynamic_cast<Component*>(obj))
        t = c->transform();
    if (t) t->MarkUiChanged();
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj); go && go->dying_) return;
    // The depth makes nested calls from OnDisable or OnDestroy leave compaction to the outermost
    // one.
    ++destroyDepth_;
    DestroyNow(obj);
    --destroyDepth_;
    if (destroyDepth_ == 0) Compact();
}

void World::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponentNow(c);
}

void World::CallDisable(Component* c) {
    if (c->enableCalled_) {
        // Cleared before the call, so a callback that destroys or syncs the same component does
        // not disable it twice.
        c->enableCalled_ = false;
        c->EngineDisable();
    }
}

void World::DestroyGameObjectNow(GameObject* go) {
    if (!go || go->dying_) return;
    // The whole subtree goes: first every OnDisable, then every OnDestroy, then the memory.
    std::vector<GameObject*> subtree;
    // Children are pushed in reverse so they pop in sibling order: a root with children A and B is
    // collected as root, A, B, and freed as B, A, root.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->dying_) continue;
        // Marking while collecting makes SyncComponent and further destroy calls from the
        // callbacks below leave these objects alone.
        g->dying_ = true;
        g->destroyPending_ = true;
        subtree.push_back(g);
        const auto& kids = g->transform()->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
    for (auto* g : subtree)
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            CallDisable(g->components_[i].get());
    for (auto* g : subtree)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A component whose object was never active had no Awake, so it gets no destroy
            // callback either.
            if (c->awakened_) {
                c->awakened_ = false;
                c->EngineDestroy();
            }
        }
    // Only the top of the subtree has a surviving parent, so only that link needs detaching and
    // announcing.
    if (Transform* parent = go->transform()->parent()) {
        parent->MarkUiChanged();
        parent->RemoveChild(go->transform());
        parent->OnHierarchyChanged();
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components_)
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get()); mb && mb->registered_) {
                // The slot is nulled rather than erased, because an update loop may be indexing
                // this list right now.
                behaviours_[mb->updateIndex_] = nullptr;
                mb->registered_ = false;
                behaviourHoles_ = true;
            }
        g->transform()->children_.clear();
        g->transform()->parent_ = nullptr;
        objects_[g->worldIndex_].reset(); // frees the object and its components
    }
    holes_ = true;
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    // A dying object already takes its components with it.
    if (!go || go->dying_) return;
    if (c == go->transform()) { // a transform goes only with its object
        DestroyGameObjectNow(go);
        return;
    }
    // While pending, SyncComponent ignores the component, so its own callbacks cannot enable it
    // again.
    c->destroyPending_ = true;
    CallDisable(c);
    if (c->awakened_) {
        c->awakened_ = false;
        c->EngineDestroy();
    }
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c); mb && mb->registered_) {
        behaviours_[mb->updateIndex_] = nullptr;
        mb->registered_ = false;
        behaviourHoles_ = true;
    }
    // Looked up only now, since the callbacks above may have added or removed components and
    // shifted positions.
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

// Moves expired delays into the queue, then empties it. Destroy(obj, 2) called at time 10 takes
// effect in the first frame whose clock reads 12 or more.
void World::RunDestroyQueue() {
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_)
            if (clock_.time >= d.at) {
                if (auto* o = d.target.get(); o && !o->destroyPending_) {
                    MarkPending(o);
                    destroyQueue_.emplace_back(o);
                }
                // An empty target marks the entry as handled; the erase below also drops entries
                // whose object died some other way.
                d.target = nullptr;
            }
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    }
    ++destroyDepth_;
    // Repeats until empty, so objects queued by OnDestroy callbacks go in the same pass.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (auto* o = ref.get()) DestroyNow(o);
    }
    --destroyDepth_;
    if (destroyDepth_ == 0) Compact();
}

void World::Compact() {
    if (holes_) CompactObjects();
    // Holes made during an update loop stay until a later call; Frame makes one at its end.
    if (behaviourHoles_ && !inUpdate_) CompactBehaviours();
}

// Slides live entries down, keeping creation order, and refreshes their indices: A, null, C
// becomes A, C with C's worldIndex_ changed from 2 to 1.
void World::CompactObjects() {
    holes_ = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        if (w != r) objects_[w] = std::move(objects_[r]);
        objects_[w]->worldIndex_ = w;
        ++w;
    }
    objects_.resize(w);
}

// The behaviour list is compacted only outside the update loops, which index it.
void World::CompactBehaviours() {
    behaviourHoles_ = false;
    std::size_t b = 0;
    for (std::size_t r = 0; r < behaviours_.size(); ++r) {
        if (!behaviours_[r]) continue;
        behaviours_[b] = behaviours_[r];
        behaviours_[b]->updateIndex_ = b;
        ++b;
    }
    behaviours_.resize(b);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The flag sits on the root, so the whole tree survives. An object later moved under another
    // root follows that root's flag.
    go->transform()->root()->gameObject()->surviveLoads_ = true;
}

bool World::SurvivesLoads(const GameObject* go) const {
    const Transform* t = go->transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject()->surviveLoads_;
}

// Made on first use. Being inactive, it keeps everything parented below it from receiving Awake.
Transform* World::AssetStore() {
    if (!assetStore_) {
        GameObject* store = CreateGameObject("AssetStore", nullptr, std::make_unique<Transform>());
        store->SetActive(false);
        store->surviveLoads_ = true;
        assetStore_ = store;
    }
    return assetStore_->transform();
}

bool World::IsInAssetStore(const GameObject* go) const {
    if (!assetStore_) return false;
    const Transform* t = go->transform();
    while (t->parent())
        t = t->parent();
    return t == assetStore_->transform();
}

// ---- scenes --------------------------------------------------------------------------------

void World::RegisterScene(int index, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its entry.
    scenes_[index] = {std::move(name), std::move(builder)};
}
bool World::HasScene(int index) const { return scenes_.count(index) != 0; }
// If scenes share a name, the lowest index wins, as the map is ordered by index; -1 means none.
int World::SceneIndexByName(const std::string& name) const {
    for (const auto& [i, e] : scenes_)
        if (e.name == name) return i;
    return -1;
}
void World::LoadScene(int index) {
    SM_CHECK_SAY_OR_RETURN(HasScene(index), "SceneManager: no scene " + std::to_string(index), );
    // A later request in the same frame replaces this one.
    pendingScene_ = index;
}

// The order matters: services are told while the old objects still exist, then roots not marked to
// survive are destroyed, then the queue is flushed so pending survivors go too. The new index is
// set before the builder runs, and the batch holds back Awake until the builder has finished.
void World::LoadSceneNow(int index) {
    auto it = scenes_.find(index);
    SM_CHECK_SAY_OR_RETURN(it != scenes_.end(), "SceneManager: no scene " + std::to_string(index), );
    ForServices([](WorldService& s) { s.BeforeSceneUnload(); });
    ++destroyDepth_;
    for (auto* root : RootObjects())
        if (!root->surviveLoads_) DestroyGameObjectNow(root);
    --destroyDepth_;
    RunDestroyQueue();
    activeScene_ = index;
    ++sceneLoads_;
    BeginBatch();
    it->second.builder();
    EndBatch();
}

// ---- the frame -----------------------------------------------------------------------------

void World::AddService(std::type_index key, std::unique_ptr<WorldService> s) {
    WorldService* raw = s.get();
    services_.emplace(key, std::move(s));
    joiningServices_.push_back(raw);
    // During a phase the service waits, because sorting serviceOrder_ under a running loop could
    // skip or repeat entries.
    if (servicePhaseDepth_ == 0) JoinServices();
}

void World::JoinServices() {
    serviceOrder_.insert(serviceOrder_.end(), joiningServices_.begin(), joiningServices_.end());
    joiningServices_.clear();
    // A stable sort keeps creation order among equals: orders 0 and 5 joined by a new 0 give 0,
    // new 0, 5.
    std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                     [](const WorldService* a, const WorldService* b) { return a->Order() < b->Order(); });
}

// Repeats until nothing is pending, so a behaviour enabled by another's Start also starts in this
// pass. Those currently disabled are set aside in a separate list, as putting them straight back
// would keep the loop from ending.
void World::RunStarts() {
    std::vector<Ref<MonoBehaviour>> waiting; // started later, once enabled
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            MonoBehaviour* mb = ref.get();
            if (!mb || mb->started_) continue;
            if (!mb->enableCalled_) {
                waiting.push_back(ref);
                continue;
            }
            mb->started_ = true;
            mb->Start();
        }
    }
    pendingStart_ = std::move(waiting);
}

// Makes this world current for the whole step and restores the former one afterwards. With a
// timeScale of 0, Update still runs with a deltaTime of 0, but no fixed steps accrue.
void World::Frame(float deltaTime) {
    World* const outer = g_current;
    g_current = this;
    if (deltaTime < 0) deltaTime = 0;
    clock_.unscaledDeltaTime = deltaTime;
    clock_.deltaTime = deltaTime * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += deltaTime;
    ++clock_.frameCount;

    input_.BeginFrame();
    ForServices([](WorldService& s) { s.DeliverEvents(); });

    RunStarts();
    clock_.fixedAccumulator += clock_.deltaTime;
    // Time left over carries to the next frame. With a fixed step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01; a frame of 0.5 runs eight, and the remaining 0.34 is dropped.
    for (int steps = 0; clock_.fixedAccumulator >= clock_.fixedDeltaTime; ++steps) {
        if (steps == kMaxFixedStepsPerFrame) {
            clock_.fixedAccumulator = 0;
            break;
        }
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        inUpdate_ = true;
        // The count is taken up front, so behaviours added during the pass wait for a later one;
        // inUpdate_ keeps compaction from moving entries meanwhile.
        for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i)
            if (auto* mb = behaviours_[i]; mb && mb->started_ && mb->enableCalled_) mb->FixedUpdate();
        inUpdate_ = false;
        ForServices([&](WorldService& s) { s.FixedStep(clock_.fixedDeltaTime); });
    }

    inUpdate_ = true;
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i)
        if (auto* mb = behaviours_[i]; mb && mb->started_ && mb->enableCalled_) mb->Update();
    inUpdate_ = false;
    scheduler_->Advance();
    const float dt = clock_.deltaTime;
    ForServices([&](WorldService& s) { s.AfterUpdate(dt); });

    ForServices([&](WorldService& s) { s.Animate(dt); });
    inUpdate_ = true;
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i)
        if (auto* mb = behaviours_[i]; mb && mb->started_ && mb->enableCalled_) mb->LateUpdate();
    inUpdate_ = false;
    ForServices([](WorldService& s) { s.AfterLateUpdate(); });

    if (renderFrames) {
        ForServices([](WorldService& s) { s.Render(); });
        ForServices([](WorldService& s) { s.EndOfFrame(); });
    }

    RunDestroyQueue();
    if (pendingScene_ >= 0) {
        const int n = pendingScene_;
        // Cleared before loading, so a LoadScene call made by the new scene's builder is kept for
        // the next frame.
        pendingScene_ = -1;
        LoadSceneNow(n);
    }
    Compact();
    // With no earlier world, this one stays current between frames.
    g_current = outer ? outer : this;
}

void World::ApplicationPause(bool paused) {
    // Reaches disabled behaviours too, since only awakened_ is tested, unlike in the update loops.
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (auto* mb = behaviours_[i]; mb && mb->awakened_) mb->OnApplicationPause(paused);
    for (auto& l : pauseListeners)
        l(paused);
}

void World::ApplicationQuit() {
    if (quitDelivered_) return; // the window's close and the end of the loop both report it
    // Set before the callbacks, so a quit reported again from inside one returns at once.
    quitDelivered_ = true;
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (auto* mb = behaviours_[i]; mb && mb->awakened_) mb->OnApplicationQuit();
    for (auto& l : quitListeners)
        l();
}

// ---- free functions ------------------------------------------------------------------------

void Destroy(Object* obj, float delay) { World::Current().Destroy(obj, delay); }
// These helpers act on whichever world is current, which during Frame is the one being stepped.
void DestroyImmediate(Object* obj) { World::Current().DestroyImmediate(obj); }
void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
void SceneManager::LoadScene(int index) { World::Current().LoadScene(index); }
int SceneManager::activeSceneIndex() { return World::Current().activeSceneIndex(); }

} // namespace engine
