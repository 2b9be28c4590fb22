/*
 * Builds small scenes whose recorders append every callback to one shared log, steps a player by
 * hand, and compares the log and the Refs with what should be left. The exact order of the log
 * entries is the main check, so creation order and the moments when the log is cleared matter.
 * Actions hung on a recorder destroy things in the middle of a callback. Raw pointers are used
 * while their object is known to live, and Refs are used to ask about it afterwards. The last test
 * leaves scenes aside and makes bare objects on several threads to compare their ids.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "tests/platform/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace LifetimeTest {

namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Player;
using Engine::Ref;
using EngineTest::CallLog;
using EngineTest::Recorder;
using testing::ElementsAre;

class LifetimeTest : public testing::Test {
protected:
    // A fixed step of 100 seconds is far longer than the few hundredths these tests play, and the
    // exact logs expect no FixedUpdate entry.
    void SetUp() override { Engine::Time::SetFixedDeltaTime(100.0f); }
    Player player;
    // Members are destroyed in reverse order, so this pointer goes before the player. Recorders
    // hold shares of their own, which keeps the list valid for callbacks that run later than that.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

TEST_F(LifetimeTest, DestroyWaitsForTheEndOfTheFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>(log, "a");
    GameObject* b = GameObject::Create("b");
    Ref<Recorder> bRecorder = b->AddComponent<Recorder>(log, "b");
    Ref<GameObject> bRef = b;
    // bRef is captured by value, so the action has its own Ref. a was made before b, so this runs
    // when b has had its Start but not yet its Update.
    a->actions["Update"] = [&, bRef](Recorder&) {
        Object::Destroy(bRef.get());
        // Still there for the rest of the frame.
        EXPECT_TRUE(bRef);
        EXPECT_EQ(bRef->name(), "b");
        EXPECT_TRUE(bRef->IsDestroyPending());
    };
    player.Step(0.016);
    EXPECT_FALSE(bRef);
    // The component went with its object, though only the object was passed to Destroy.
    EXPECT_FALSE(bRecorder);
    EXPECT_EQ(bRef, nullptr);
    // b is not updated once it is queued for destruction.
    EXPECT_THAT(*log, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                  "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"));
    EXPECT_EQ(Engine::Scene::GetRootGameObjects().size(), 1u);
}

TEST_F(LifetimeTest, DestroyImmediateInsideCallbacksIsSafe) {
    GameObject* first = GameObject::Create("first");
    auto* selfDestroyer = first->AddComponent<Recorder>(log, "self");
    GameObject* second = GameObject::Create("second");
    Ref<Recorder> victim = second->AddComponent<Recorder>(log, "victim");
    auto* killer = GameObject::Create("third")->AddComponent<Recorder>(log, "killer");
    // Added to the second object but after the killer, so its callbacks come after the killer's:
    // the order follows the adding of components, not their objects. That places it later in the
    // pass the killer interrupts.
    Ref<Recorder> late = second->AddComponent<Recorder>(log, "late");

    selfDestroyer->actions["Update"] = [](Recorder& self) {
        Object::DestroyImmediate(self.gameObject());
        // The running behaviour and its object stay in memory until the callback returns.
        EXPECT_FALSE(self.IsAlive());
        EXPECT_EQ(self.name(), "first");
    };
    // Destroys a behaviour that comes later in this same update pass.
    killer->actions["Update"] = [late](Recorder&) { Object::DestroyImmediate(late.get()); };
    // Runs while the victim is already being destroyed and destroys the object around it. The log
    // must still show one OnDisable and one OnDestroy for the victim.
    victim->actions["OnDestroy"] = [](Recorder& self) { Object::DestroyImmediate(self.gameObject()); };
    // The victim gets the first LateUpdate and dies right after it. In the second step both of the
    // killer's Refs are empty, so its actions pass null to DestroyImmediate, and the log expects
    // nothing but the killer's own two entries.
    killer->actions["LateUpdate"] = [victim](Recorder&) { Object::DestroyImmediate(victim.get()); };
    // Awake and OnEnable were logged when the components were added; Start is still to come in the
    // first step.
    log->clear();
    player.Step(0.016);
    player.Step(0.016);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(late);
    EXPECT_THAT(*log,
                ElementsAre("self.Start", "victim.Start", "killer.Start", "late.Start", "self.Update",
                            "self.OnDisable", "self.OnDestroy", "victim.Update", "killer.Update",
                            "late.OnDisable", "late.OnDestroy", "victim.LateUpdate", "killer.LateUpdate",
                            "victim.OnDisable", "victim.OnDestroy", "killer.Update", "killer.LateUpdate"));
    // Only "third" is left: "first" destroyed itself and "second" went in the victim's OnDestroy.
    EXPECT_EQ(Engine::Scene::GetRootGameObjects().size(), 1u);
}

TEST_F(LifetimeTest, ChildrenDieWithTheirParent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    parent->AddComponent<Recorder>(log, "parent");
    child->AddComponent<Recorder>(log, "child");
    grandchild->AddComponent<Recorder>(log, "grandchild");
    Ref<GameObject> childRef = child;
    Ref<GameObject> grandchildRef = grandchild;
    Ref<Engine::Transform> grandchildTransform = grandchild->transform();
    log->clear();

    Object::Destroy(parent);
    Object::Destroy(grandchild); // queued twice through its parent: destroyed once
    player.Step(0.016);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_FALSE(grandchildTransform);
    // The whole subtree is disabled from the top down before the first OnDestroy runs, so no
    // object gets OnDestroy while one below it is still enabled.
    EXPECT_THAT(*log, ElementsAre("parent.OnDisable", "child.OnDisable", "grandchild.OnDisable",
                                  "parent.OnDestroy", "child.OnDestroy", "grandchild.OnDestroy"));
    EXPECT_TRUE(Engine::Scene::GetRootGameObjects().empty());
}

// A callback that destroys an object stops the callbacks of its children for the rest of the
// frame; the next frame runs as before.
TEST_F(LifetimeTest, TheChildrenOfAnObjectDestroyedInACallbackGetNoLaterCallbackOfTheFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>(log, "a");
    GameObject* parent = GameObject::Create("parent");
    GameObject::Create("child", parent->transform())->AddComponent<Recorder>(log, "child");
    // Gets the Start callbacks out of the way, so the next log holds updates and destruction
    // alone.
    player.Step(0.016);
    // Just the parent is queued, yet the child, which would update after a, must lose its Update
    // and LateUpdate too.
    a->actions["Update"] = [parent](Recorder&) { Object::Destroy(parent); };
    log->clear();
    player.Step(0.016);
    EXPECT_THAT(*log, ElementsAre("a.Update", "a.LateUpdate", "child.OnDisable", "child.OnDestroy"));
    // The action holds a raw pointer to the parent, which is gone by now, so it must not run in
    // the next step.
    a->actions.clear();
    log->clear();
    player.Step(0.016);
    EXPECT_THAT(*log, ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifetimeTest, OnDestroyMayDestroyMoreInTheSameFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>(log, "a");
    Ref<GameObject> b = GameObject::Create("b");
    // Runs while the step is already carrying out its queued destructions. b joins the queue at
    // that point and must be gone when the same Step returns, not one frame later.
    a->actions["OnDestroy"] = [b](Recorder&) { Object::Destroy(b.get()); };
    Object::Destroy(a->gameObject());
    player.Step(0.016);
    EXPECT_FALSE(b);
}

TEST_F(LifetimeTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("go");
    Ref<Recorder> recorder = go->AddComponent<Recorder>(log, "r");
    TestSupport::LogCapture capture;
    // A transform cannot be removed on its own: the call logs one message and the transform stays.
    // The capture has to exist before this call to see it.
    Object::Destroy(go->transform());
    EXPECT_EQ(capture.WarningsAndErrors().size(), 1u);
    Object::Destroy(recorder.get());
    // Destroy only queues the recorder, so it can still be found until the step ends.
    EXPECT_NE(go->GetComponent<Recorder>(), nullptr);
    player.Step(0.016);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_TRUE(go->IsAlive());
}

TEST_F(LifetimeTest, DelayedDestroyCountsGameTime) {
    Ref<GameObject> go = GameObject::Create("go");
    // Two steps of 0.02 make 0.04, short of the 0.05 delay, so the object lives; the third makes
    // 0.06 and it goes.
    Object::Destroy(go.get(), 0.05f);
    player.Step(0.02);
    player.Step(0.02);
    EXPECT_TRUE(go);
    player.Step(0.02);
    EXPECT_FALSE(go);
}

TEST_F(LifetimeTest, SceneLoadKeepsObjectsMarkedToStay) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* keptChild = GameObject::Create("child", kept->transform());
    Ref<GameObject> dropped = GameObject::Create("dropped");
    Object::DontDestroyOnLoad(keptChild); // marks its root
    Engine::Scene::LoadEmpty();
    // The load itself destroys the unmarked root; no Step is needed before the Ref turns empty.
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(kept->keptAcrossLoads());
    EXPECT_THAT(Engine::Scene::GetRootGameObjects(), ElementsAre(kept));
}

// A component with an IsAlive of its own, as a particle system has (whether particles live).
class HidesIsAlive final : public Engine::Behaviour {
public:
    // The default argument lets a plain IsAlive() call on this type pick this method over the one
    // in Object. As it returns false, a Ref that asked through its own type would take a live
    // component for a destroyed one.
    bool IsAlive(bool /*withChildren*/ = true) const { return false; }
};

TEST_F(LifetimeTest, ARefTellsDestructionByTheObjectNotByAnIsAliveOfItsType) {
    GameObject* go = GameObject::Create("go");
    Ref<HidesIsAlive> ref = go->AddComponent<HidesIsAlive>();
    EXPECT_NE(ref.get(), nullptr);
    EXPECT_NE(ref.lock(), nullptr);
    Object::DestroyImmediate(go);
    EXPECT_EQ(ref.get(), nullptr);
}

// An object of no scene, as a board off the main thread makes them.
struct Loose final : Object {
    // Has nothing to do: the test makes these objects as temporaries, which end with the
    // expression that made them.
    void DestroyNow() override {}
};

// Boards on several threads make objects at once: each object's id is its own, and one thread's
// ids count up as they are made.
TEST(ObjectIdTest, ObjectsMadeOnThreadsAtOnceHaveIdsOfTheirOwn) {
    constexpr int kThreads = 4;
    constexpr int kEach = 3000; // past a thread's first block of ids
    std::vector<std::vector<int>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&ids, t] {
            // Each thread appends to its own inner vector, and the outer one got its size before
            // the threads started, so no lock is needed. The joins come before the first read.
            for (int i = 0; i < kEach; ++i)
                ids[t].push_back(Loose().GetInstanceID());
        });
    for (auto& thread : threads)
        thread.join();
    std::set<int> all;
    for (const auto& own : ids) {
        // is_sorted lets equal neighbours pass; the size of the set below rules those out. With
        // the first id above zero, sorted order makes the rest positive too.
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end()));
        EXPECT_GT(own.front(), 0);
        all.insert(own.begin(), own.end());
    }
    // A set drops duplicates, so it reaches 4 * 3000 = 12000 only if no id was given twice on any
    // thread.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

} // namespace

} // namespace LifetimeTest
