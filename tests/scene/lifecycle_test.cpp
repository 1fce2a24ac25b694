// The lifecycle rules every game class relies on.
#include <gtest/gtest.h>

#include "platform/scene/Prefab.h"
#include "platform/scene/Singleton.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Points at the running test's list between SetUp and TearDown and is null otherwise. It is global
// because recorders are created by AddComponent and have no link to the fixture.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : MonoBehaviour {
    std::string id = "r";
    int updates = 0;
    // Appends entries such as "r.Awake", so one list keeps the order across all callbacks. Without
    // a list the call is dropped.
    void Note(const std::string& what) {
        if (g_calls) g_calls->push_back(id + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class Lifecycle : public smtest::TestWorld {
protected:
    std::vector<std::string> calls;
    void SetUp() override { g_calls = &calls; }
    // The list is a member of this fixture and is destroyed before the TestWorld base. Clearing
    // the pointer first keeps a callback that runs during the base's destruction from writing to a
    // dead vector.
    void TearDown() override { g_calls = nullptr; }
};

TEST_F(Lifecycle, OrderOfCallsFromCreationToDestruction) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before it returns. Start waits for the first
    // frame, just ahead of the first Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    calls.clear();
    // Destroy only schedules the removal. The object still gets a full Update and LateUpdate in
    // the next Step, then OnDisable and OnDestroy.
    Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsNeitherWakeNorUpdate) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child itself is never switched off. It counts as inactive because its parent is, which
    // holds back even Awake.
    auto* child = GameObject::Create("child", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Step(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // Reactivating the parent wakes the child at once, inside SetActive, while the first Update
    // still needs a Step.
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(r->updates, 1);
    parent->SetActive(false);
    Step(2);
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyOnceEnabled) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // Awake has already run by now, so disabling before the first Step holds back only Start and
    // the updates. Start is postponed, not lost: it runs in the first frame after enabling.
    r->SetEnabled(false);
    Step(2);
    EXPECT_FALSE(r->HasStarted());
    r->SetEnabled(true);
    Step();
    EXPECT_TRUE(r->HasStarted());
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, HandlesTestNoneOnceDestructionTakesEffect) {
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("b", go->transform());
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(child->AddComponent<Recorder>());
    Destroy(go);
    // Both handles stay valid after Destroy, since the objects live until the end of the frame.
    // Code that holds a Ref must test it again after each frame.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(comp);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp) << "children go with their parent";
    EXPECT_EQ(ref.get(), nullptr);
    // A new object reusing the slot must not revive the old handle.
    auto* other = GameObject::Create("c");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(Lifecycle, DelayedDestroyWaitsForItsTime) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // The two steps lie on either side of the 0.5 second delay: 0.45 is too early, and 0.55 in
    // total is past it.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    // Passing the component instead of its object removes just that component, again at the end of
    // the frame.
    Destroy(r);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(Lifecycle, FindByNameAndTagSeesActiveObjectsOnly) {
    auto* a = GameObject::Create("Shoe");
    a->SetTag("Player");
    auto* b = GameObject::Create("Hidden");
    b->SetTag("Player");
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("Shoe"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    // Two objects carry the tag, but the inactive one is left out, so the count is 1.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    auto* c = GameObject::Create("Tip", a->transform());
    // Find on a transform searches below that transform, unlike GameObject::Find, which searches
    // the scene.
    EXPECT_EQ(a->transform()->Find("Tip"), c->transform());
}

// ---- scenes ----

int g_staticCoins = 0;

// Has no behaviour of its own. What carries its object over a load is the DontDestroyOnLoad call.
struct Survivor : MonoBehaviour {};

TEST_F(Lifecycle, SceneLoadReplacesAllButSurvivors) {
    int builds = 0;
    // The builder runs again on every load of scene 0, so builds counts the loads: one from
    // LoadSceneNow, which builds at once, and one from LoadScene, which waits for the Step.
    world().RegisterScene(0, "game", [&] {
        ++builds;
        GameObject::Create("SceneObject")->AddComponent<Recorder>();
    });
    world().LoadSceneNow(0);
    auto* keeper = GameObject::Create("SDK");
    keeper->AddComponent<Survivor>();
    DontDestroyOnLoad(keeper);
    Ref<GameObject> first(GameObject::Find("SceneObject"));
    g_staticCoins = 42;
    SceneManager::LoadScene(0);
    EXPECT_TRUE(first) << "the load waits for the end of the frame";
    Step();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("SceneObject"), nullptr);
    EXPECT_EQ(GameObject::Find("SDK"), keeper);
    // Loading a scene does not reset static data. Game code that needs a fresh value has to set it
    // itself.
    EXPECT_EQ(g_staticCoins, 42);
}

// ---- prefabs ----

struct Level : MonoBehaviour {
    int value = 100;
    Ref<Transform> tip;
    // Stays at -1 until Awake copies value into it, so it shows both whether Awake ran and what
    // value was at that moment.
    int awakeValue = -1;
    void Awake() override { awakeValue = value; }
};

TEST_F(Lifecycle, PrefabCopiesAreIndependentFreshBuilds) {
    Prefab prefab("Level", [](Transform* parent) {
        auto* root = GameObject::Create("Level", parent);
        auto* l = root->AddComponent<Level>();
        // In the live scene AddComponent would call Awake immediately and see 100. Under a prefab
        // Awake is held back until the builder has finished, so the copies see 250.
        l->value = 250;
        l->tip = GameObject::Create("Tip", root->transform())->transform();
        return root;
    });
    auto* tmpl = prefab.GetComponent<Level>();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->value, 250);
    EXPECT_EQ(tmpl->awakeValue, -1) << "the template never wakes up";
    EXPECT_EQ(GameObject::Find("Level"), nullptr) << "the template is not in the live scene";

    auto* a = Instantiate(prefab)->GetComponent<Level>();
    auto* b = Instantiate(prefab, Vec3(1, 2, 3), Quat(1, 0, 0, 0))->GetComponent<Level>();
    EXPECT_EQ(a->awakeValue, 250) << "fields are filled before Awake";
    EXPECT_EQ(b->transform()->position(), Vec3(1, 2, 3));
    a->value = 7;
    EXPECT_EQ(b->value, 250);
    EXPECT_EQ(tmpl->value, 250);
    EXPECT_TRUE(a->tip->IsChildOf(a->transform())) << "references point into the copy";
    // Each copy and the template own a separate Tip. A shared one would let a change in one level
    // move another's.
    EXPECT_NE(a->tip.get(), b->tip.get());
    EXPECT_NE(a->tip.get(), tmpl->tip.get());
}

// ---- singletons ----

struct Manager : MonoBehaviour {
    static Ref<Manager> _instance;
    void Awake() override { RegisterSingleton(_instance, this); }
};
Ref<Manager> Manager::_instance;

TEST_F(Lifecycle, SingletonFirstStaysSecondDestroysItselfSlotClears) {
    // The static slot outlives each test's world, so it is emptied before the first Manager wakes.
    Manager::_instance = nullptr;
    auto* first = GameObject::Create("first")->AddComponent<Manager>();
    Ref<GameObject> second(GameObject::Create("second"));
    // Awake finds the slot taken, so the whole second object is destroyed, not just the component.
    // That takes effect in the following Step, which is why it is watched through a Ref.
    second->AddComponent<Manager>();
    EXPECT_EQ(Manager::_instance.get(), first);
    Step();
    EXPECT_FALSE(second);
    Destroy(first->gameObject());
    Step();
    EXPECT_FALSE(Manager::_instance);
}

} // namespace

namespace {

struct LateService : WorldService {
    int afterUpdates = 0;
    void AfterUpdate(float) override { ++afterUpdates; }
};
// Asks for LateService in every DeliverEvents. The first request creates it, and later ones get
// the same instance, as its counter reaching 2 shows.
struct Spawner : WorldService {
    int Order() const override { return -1; }
    void DeliverEvents() override {
        // Many services made during a phase: the order grows while it is being walked.
        World::Current().Service<LateService>();
    }
};

using Services = smtest::TestWorld;

TEST_F(Services, AServiceMadeDuringAPhaseJoinsSafelyAndRunsInLaterPhases) {
    world().Service<Spawner>();
    Step();
    auto* late = world().FindService<LateService>();
    ASSERT_NE(late, nullptr);
    // The service is created in DeliverEvents and already receives AfterUpdate in the same Step,
    // so one frame gives 1.
    EXPECT_EQ(late->afterUpdates, 1) << "joins at the end of the phase that made it";
    Step();
    EXPECT_EQ(late->afterUpdates, 2);
}

} // namespace

namespace {

struct QuitCounter : MonoBehaviour {
    int quits = 0;
    std::vector<bool> pauses;
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
};

using Platform = smtest::TestWorld;

// Pauses are delivered every time and in order, while quitting is delivered once however often it
// is requested. The quit listeners follow the same rule, so a save hooked there runs a single
// time.
TEST_F(Platform, PauseReachesEveryBehaviourAndQuitArrivesOnce) {
    auto* q = GameObject::Create("q")->AddComponent<QuitCounter>();
    int saves = 0;
    world().quitListeners.push_back([&] { ++saves; });
    world().ApplicationPause(true);
    world().ApplicationPause(false);
    EXPECT_EQ(q->pauses, (std::vector<bool>{true, false}));
    world().ApplicationQuit(); // the window closed
    world().ApplicationQuit(); // the loop ended
    EXPECT_EQ(q->quits, 1);
    EXPECT_EQ(saves, 1);
}

} // namespace
