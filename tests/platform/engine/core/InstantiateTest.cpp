/*
 * Checks how objects and components are made from registered templates, from live objects and from
 * loaded assets. The fixture registers two component types and two templates before each test; the
 * panel template builds a child of its own and nests the icon template. Recorders append their
 * callbacks to one shared log, which the tests read to learn when a tree woke. Captured log
 * entries are counted where a request should be refused or a component left out of a copy.
 */
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/InstantiateComponent.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "tests/platform/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace InstantiateTest {

namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::ObjectTemplates;
using EngineTest::CallLog;
using EngineTest::Recorder;
using testing::ElementsAre;

// Its value shows whether a copy carried a component's data across or started again from 0.
class Counter : public Engine::ScriptBehaviour {
public:
    int value = 0;
};

// Registered by name like Counter, but with its copy constructor deleted, so copying an object
// that holds it has to leave it out.
class Pinned : public Engine::ScriptBehaviour {
public:
    Pinned() = default;
    Pinned(const Pinned&) = delete;
};

// SetUp leaves this type out of the registration, so a copy meets a component whose type has no
// entry.
class Unregistered : public Engine::Behaviour {};

class InstantiateTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::ComponentTypes::Register<Counter>("Counter");
        Engine::ComponentTypes::Register<Pinned>("Pinned");
        // The builder holds its own shared pointer to the log, so it writes to the same list the
        // test reads.
        ObjectTemplates::Register(
            "UI/Icon", [log = log](GameObject& root) { root.AddComponent<Recorder>(log, "icon"); });
        ObjectTemplates::Register("UI/Panel", [log = log, this](GameObject& root) {
            auto* recorder = root.AddComponent<Recorder>(log, "panel");
            // Set after AddComponent has returned, so it is in time only because Awake waits for
            // the builder to end. Were Awake run inside AddComponent, childrenSeenInAwake would
            // stay -1.
            recorder->actions["Awake"] = [this](Recorder& self) {
                childrenSeenInAwake = self.transform()->childCount();
            };
            GameObject::Create("Button", root.transform())->AddComponent<Counter>()->value = 7;
            // The icon template is looked up when the panel is built, so it must be registered by
            // then, and its wake-up has to wait for the outer panel.
            Object::Instantiate("UI/Icon", root.transform());
        });
    }

    Engine::Player player;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    // -1 means the panel's Awake never ran, which keeps that case apart from 0, an Awake that ran
    // before the children were added.
    int childrenSeenInAwake = -1;
};

TEST_F(InstantiateTest, TemplateTreeWakesOnlyOnceFullyBuilt) {
    GameObject* panel = Object::Instantiate("UI/Panel");
    EXPECT_EQ(panel->name(), "Panel(Clone)");
    EXPECT_EQ(panel->templatePath(), "UI/Panel");
    // Button and Icon(Clone) were both in place when the root's Awake counted them.
    EXPECT_EQ(childrenSeenInAwake, 2);
    EXPECT_THAT(*log, ElementsAre("panel.Awake", "panel.OnEnable", "icon.Awake", "icon.OnEnable"));
    EXPECT_EQ(panel->transform()->Find("Button")->GetComponent<Counter>()->value, 7);
    EXPECT_NE(panel->transform()->Find("Icon(Clone)"), nullptr);
    EXPECT_THAT(Engine::Scene::GetRootGameObjects(), ElementsAre(panel));

    GameObject* holder = GameObject::Create("holder");
    GameObject* underHolder = Object::Instantiate("UI/Icon", holder->transform());
    EXPECT_EQ(underHolder->transform()->parent(), holder->transform());
}

TEST_F(InstantiateTest, UnknownTemplateGivesAnEmptyPlaceholder) {
    TestSupport::LogCapture capture;
    GameObject* missing = Object::Instantiate("UI/Missing");
    ASSERT_NE(missing, nullptr);
    // The name comes from the last part of the path, as it would for a registered template:
    // UI/Missing gives Missing(Clone).
    EXPECT_EQ(missing->name(), "Missing(Clone)");
    EXPECT_EQ(missing->components().size(), 1u); // its Transform
    EXPECT_EQ(capture.WarningsAndErrors().size(), 1u);
}

TEST_F(InstantiateTest, CopyOfALiveObjectCopiesRegisteredComponentsDeeply) {
    GameObject* original = GameObject::Create("original");
    original->AddComponent<Counter>()->value = 5;
    original->AddComponent<Pinned>();
    original->AddComponent<Unregistered>();
    original->SetLayer(5);
    original->transform()->SetLocalPosition({1, 2, 3});
    GameObject* child = GameObject::Create("child", original->transform());
    child->AddComponent<Counter>()->value = 9;
    // The child's Counter was added while the child was active; switching it off afterwards lets
    // the copy be checked for an inactive child.
    child->SetActive(false);

    TestSupport::LogCapture capture;
    GameObject* copy = Object::Instantiate(*original);
    EXPECT_EQ(capture.WarningsAndErrors().size(), 2u); // Pinned cannot be copied, Unregistered is unknown
    EXPECT_EQ(copy->name(), "original(Clone)");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->localPosition(), Engine::Vector3(1, 2, 3));
    auto* counter = copy->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_NE(counter, original->GetComponent<Counter>());
    EXPECT_EQ(counter->value, 5);
    EXPECT_TRUE(counter->didAwake());
    EXPECT_EQ(copy->GetComponent<Pinned>(), nullptr);
    Engine::Transform* childCopy = copy->transform()->Find("child");
    ASSERT_NE(childCopy, nullptr);
    EXPECT_EQ(childCopy->GetComponent<Counter>()->value, 9);
    EXPECT_FALSE(childCopy->gameObject()->activeSelf());
    // The copied child is inactive from the start, so its Counter carries the value 9 but has not
    // had its Awake.
    EXPECT_FALSE(childCopy->GetComponent<Counter>()->didAwake());

    // Changing the copy to 6 must leave the original at 5, which shows that the two share no
    // state.
    counter->value = 6;
    EXPECT_EQ(original->GetComponent<Counter>()->value, 5);

    // A component's copy: the matching component of the copied object.
    Counter* second = Object::Instantiate(*original->GetComponent<Counter>());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, 5);
    EXPECT_NE(second->gameObject(), original);
}

TEST_F(InstantiateTest, CopyOfATemplateInstanceIsBuiltAgain) {
    GameObject* first = Object::Instantiate("UI/Panel");
    first->transform()->SetLocalPosition({4, 0, 0});
    GameObject* second = Object::Instantiate(*first);
    EXPECT_EQ(second->name(), "Panel(Clone)(Clone)");
    EXPECT_EQ(second->transform()->localPosition(), Engine::Vector3(4, 0, 0));
    EXPECT_EQ(second->transform()->Find("Button")->GetComponent<Counter>()->value, 7);
    // Two children, not four: the template's children must not be added once by the builder and
    // again by copying the first panel's.
    EXPECT_EQ(second->transform()->childCount(), 2);
}

TEST_F(InstantiateTest, LoadedTemplateIsAnAssetThatNeverWakes) {
    GameObject* asset = ObjectTemplates::Load("UI/Panel");
    ASSERT_NE(asset, nullptr);
    // A second load hands back the same object, so whatever changed the asset would show in every
    // later use of it.
    EXPECT_EQ(ObjectTemplates::Load("UI/Panel"), asset);
    EXPECT_FALSE(asset->activeInHierarchy());
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(Engine::Scene::GetRootGameObjects().empty());
    player.Step(0.016);
    EXPECT_TRUE(log->empty());

    // Nothing has been logged up to here, so the first entry must come from this live copy waking.
    GameObject* live = Object::Instantiate(*asset);
    EXPECT_TRUE(live->activeInHierarchy());
    EXPECT_EQ(log->front(), "panel.Awake");

    TestSupport::LogCapture capture;
    EXPECT_EQ(ObjectTemplates::Load("UI/Missing"), nullptr);
    Object::Destroy(asset);
    Object::DestroyImmediate(asset->transform()->GetChild(0)->gameObject());
    // A frame passes before the checks, so a destruction put off until later would have taken
    // effect by then.
    player.Step(0.016);
    EXPECT_TRUE(asset->IsAlive());
    EXPECT_EQ(asset->transform()->childCount(), 2);
    // One entry for the missing template and one for each of the two refused destructions.
    EXPECT_EQ(capture.WarningsAndErrors().size(), 3u);
}

TEST_F(InstantiateTest, ComponentsAreAddedByRegisteredName) {
    GameObject* go = GameObject::Create("go");
    // Adding by name yields a general component pointer, so the cast checks that the name produced
    // a Counter.
    EXPECT_NE(dynamic_cast<Counter*>(go->AddComponent("Counter")), nullptr);
    TestSupport::LogCapture capture;
    EXPECT_EQ(go->AddComponent("NoSuchType"), nullptr);
    EXPECT_EQ(capture.WarningsAndErrors().size(), 1u);
    EXPECT_EQ(Engine::ComponentTypes::NameOf(*go->GetComponent<Counter>()), "Counter");
}

} // namespace

TEST_F(InstantiateTest, AnAssetModelsCopyGivesItsComponentOrLeavesNothingBehind) {
    const GameObject* asset = ObjectTemplates::Load("UI/Panel");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(Engine::InstantiateOrNull(nullptr), nullptr);
    EXPECT_EQ(Engine::InstantiateComponent<Counter>(nullptr), nullptr);

    GameObject* copy = Engine::InstantiateComponent<GameObject>(asset);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, asset);
    // The counter sits on a child: found only when asked to look there.
    Counter* counter = Engine::InstantiateComponent<Counter>(asset, true);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->value, 7);
    // The two roots are the copy asked for as a GameObject and the whole panel that came with the
    // counter, which stays in the scene although just its component was returned.
    EXPECT_EQ(Engine::Scene::GetRootGameObjects().size(), 2u);

    // The root has no Counter and children are not searched here, so the result is null. The copy
    // made for the search must go too: after a frame the roots still number 2, not 3.
    EXPECT_EQ(Engine::InstantiateComponent<Counter>(asset), nullptr);
    player.Step(0.016);
    EXPECT_EQ(Engine::Scene::GetRootGameObjects().size(), 2u);
}

} // namespace InstantiateTest
