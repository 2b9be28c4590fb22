#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "tests/platform/engine/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ActivationTest {

namespace {

using Engine::GameObject;
using Engine::Player;
using EngineTest::CallLog;
using EngineTest::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;

class ActivationTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetFixedDeltaTime(100.0f);
        parent = GameObject::Create("parent");
        child = GameObject::Create("child", parent->transform());
        parent->AddComponent<Recorder>(log, "parent");
        child->AddComponent<Recorder>(log, "child");
        log->clear();
    }
    Player player;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(ActivationTest, DeactivatingAParentDisablesTheWholeTree) {
    parent->SetActive(false);
    EXPECT_THAT(*log, ElementsAre("parent.OnDisable", "child.OnDisable"));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(child->GetComponent<Recorder>()->isActiveAndEnabled());
    log->clear();
    player.Step(0.016);
    EXPECT_THAT(*log, IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(*log, ElementsAre("parent.OnEnable", "child.OnEnable"));
}

// Switching a tree on walks each level's components and children as they stood when the level
// began, also when callbacks start walks of their own: an object made under the tree switches on
// once, with its child, and one the walk has yet to reach, moved out of the tree to the scene's
// roots, switches on there and not again when the walk reaches it.
TEST_F(ActivationTest, SwitchingOnWalksEachLevelAsItStoodWhileCallbacksChangeTheTree) {
    GameObject* grand = GameObject::Create("grand", child->transform());
    grand->AddComponent<Recorder>(log, "grand");
    GameObject* second = GameObject::Create("second", parent->transform());
    second->AddComponent<Recorder>(log, "second");
    parent->SetActive(false);
    log->clear();
    parent->GetComponent<Recorder>()->actions["OnEnable"] = [this](Recorder&) {
        GameObject* late = GameObject::Create("late", parent->transform());
        late->AddComponent<Recorder>(log, "late");
        GameObject::Create("lateChild", late->transform())->AddComponent<Recorder>(log, "lateChild");
    };
    grand->GetComponent<Recorder>()->actions["OnEnable"] = [second](Recorder&) {
        second->transform()->SetParent(nullptr);
    };
    parent->SetActive(true);
    EXPECT_THAT(*log,
                ElementsAre("parent.OnEnable", "late.Awake", "late.OnEnable", "lateChild.Awake",
                            "lateChild.OnEnable", "child.OnEnable", "grand.OnEnable", "second.OnEnable"));
}

TEST_F(ActivationTest, AChildSwitchedOffItselfStaysOffWhenItsParentComesBack) {
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(*log, ElementsAre("child.OnDisable", "parent.OnDisable", "parent.OnEnable"));
    EXPECT_FALSE(child->activeInHierarchy());
    // Repeating a state changes nothing.
    log->clear();
    parent->SetActive(true);
    child->SetActive(false);
    EXPECT_THAT(*log, IsEmpty());
}

TEST_F(ActivationTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    parent->SetActive(false);
    log->clear();
    GameObject* late = GameObject::Create("late", parent->transform());
    late->AddComponent<Recorder>(log, "late");
    EXPECT_THAT(*log, IsEmpty());
    parent->SetActive(true);
    EXPECT_THAT(*log, ElementsAre("parent.OnEnable", "child.OnEnable", "late.Awake", "late.OnEnable"));
}

TEST_F(ActivationTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    child->transform()->SetParent(off->transform());
    EXPECT_THAT(*log, ElementsAre("child.OnDisable"));
    child->transform()->SetParent(nullptr);
    EXPECT_THAT(*log, ElementsAre("child.OnDisable", "child.OnEnable"));
}

TEST_F(ActivationTest, DeactivatingFromInsideACallbackStopsLaterCallbacks) {
    parent->GetComponent<Recorder>()->actions["Update"] = [this](Recorder&) { child->SetActive(false); };
    player.Step(0.016);
    EXPECT_THAT(*log, ElementsAre("parent.Start", "child.Start", "parent.Update", "child.OnDisable",
                                  "parent.LateUpdate"));
}

// The frame walks only the behaviours that run; one that was switched off and on again keeps its
// place in the update order, and one switched on by an earlier behaviour's update runs this frame.
TEST_F(ActivationTest, UpdatesKeepTheirOrderAcrossSwitchingOffAndOn) {
    GameObject* third = GameObject::Create("third");
    third->AddComponent<Recorder>(log, "third");
    player.Step(0.016);
    parent->SetActive(false);
    parent->SetActive(true);
    child->SetActive(false);
    parent->GetComponent<Recorder>()->actions["Update"] = [this](Recorder&) { child->SetActive(true); };
    log->clear();
    player.Step(0.016);
    EXPECT_THAT(*log, ElementsAre("parent.Update", "child.OnEnable", "child.Update", "third.Update",
                                  "parent.LateUpdate", "child.LateUpdate", "third.LateUpdate"));
}

// Switched on once every other behaviour has started, an object still gets its start in the next
// frame, before its first update.
TEST_F(ActivationTest, AnObjectSwitchedOnAfterTheOthersStartedStartsBeforeItsFirstUpdate) {
    GameObject* late = GameObject::Create("late");
    late->AddComponent<Recorder>(log, "late");
    late->SetActive(false);
    player.Step(0.016);
    player.Step(0.016);
    parent->GetComponent<Recorder>()->actions["Update"] = [late](Recorder&) { late->SetActive(true); };
    log->clear();
    player.Step(0.016);
    player.Step(0.016);
    EXPECT_THAT(*log, ElementsAre("parent.Update", "late.OnEnable", "child.Update", "parent.LateUpdate",
                                  "child.LateUpdate", "late.Start", "parent.Update", "child.Update",
                                  "late.Update", "parent.LateUpdate", "child.LateUpdate", "late.LateUpdate"));
}

TEST_F(ActivationTest, ComponentLookupsSkipInactiveObjectsUnlessAsked) {
    child->SetActive(false);
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(), parent->GetComponent<Recorder>());
    EXPECT_EQ(parent->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(parent->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(child->GetComponent<Recorder>()->GetComponentInParent<Engine::Transform>(), child->transform());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    child->SetActive(true);
    EXPECT_EQ(GameObject::Find("child"), child);
    EXPECT_EQ(GameObject::Find("parent/child"), child);
    EXPECT_EQ(GameObject::Find("/child"), nullptr);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

// Behaviours with some updates of their own and the others as ScriptBehaviour has them, beside
// plain ones: a frame calls each one of its own, every frame, also after the behaviour was
// switched off and on, and through a class that adds to its base's.
class OwnUpdate : public Engine::ScriptBehaviour {
public:
    OwnUpdate(std::shared_ptr<CallLog> log, std::string id) : log_(std::move(log)), id_(std::move(id)) {}

protected:
    void Update() override { Record("Update"); }
    void Record(const std::string& callback) { log_->push_back(id_ + "." + callback); }

private:
    std::shared_ptr<CallLog> log_;
    std::string id_;
};
class MoreUpdate final : public OwnUpdate {
public:
    using OwnUpdate::OwnUpdate;

protected:
    void Update() override {
        OwnUpdate::Update();
        Record("More");
    }
};
class OwnLateAndFixed final : public OwnUpdate {
public:
    using OwnUpdate::OwnUpdate;

protected:
    void Update() override {}
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
};
class Plain final : public Engine::ScriptBehaviour {};

TEST(UpdatesOfTheirOwn, RunEveryFrameBesideBehavioursThatKeepScriptBehavioursAndAfterASwitchOffAndOn) {
    Player player;
    Engine::Time::SetFixedDeltaTime(0.25f);
    const auto log = std::make_shared<CallLog>();
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<Plain>();
    GameObject* own = GameObject::Create("own");
    own->AddComponent<OwnUpdate>(log, "own");
    GameObject* late = GameObject::Create("late");
    auto* lateAndFixed = late->AddComponent<OwnLateAndFixed>(log, "late");
    late->AddComponent<Plain>();
    GameObject* more = GameObject::Create("more");
    more->AddComponent<MoreUpdate>(log, "more");
    const CallLog frame{"late.FixedUpdate", "own.Update", "more.Update", "more.More", "late.LateUpdate"};
    const auto frames = [&](int count) {
        log->clear();
        CallLog expected;
        for (int i = 0; i < count; ++i) {
            player.Step(0.25);
            expected.insert(expected.end(), frame.begin(), frame.end());
        }
        EXPECT_EQ(*log, expected);
    };
    frames(3);
    own->SetActive(false);
    plain->SetActive(false);
    lateAndFixed->SetEnabled(false);
    own->SetActive(true);
    plain->SetActive(true);
    lateAndFixed->SetEnabled(true);
    frames(2);
}

} // namespace

} // namespace ActivationTest
