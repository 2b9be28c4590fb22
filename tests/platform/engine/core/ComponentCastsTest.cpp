#include "platform/engine/core/ComponentCasts.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ComponentCastsTest {

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::ScriptBehaviour;
using Engine::Transform;
using Engine::ComponentCasts::As;
using Engine::ComponentCasts::Of;

struct Plain : Component {};
struct Script : ScriptBehaviour {
    std::vector<std::string>* calls = nullptr;
    void Awake() override { calls->push_back("Awake"); }
    void OnEnable() override { calls->push_back("OnEnable"); }
};
struct Padding {
    virtual ~Padding() = default;
    double data[3] = {};
};
// The Component sub-object sits after another base, so every answer is a non-zero distance.
struct Shifted : Padding, Script {};
// Two Component sub-objects: the answer depends on which one is asked.
struct Twin : Plain, Script {};

// An interface outside the component hierarchy: reached by a cross-cast only.
struct Clickable {
    virtual ~Clickable() = default;
};
struct ClickableScript : Script, Clickable {};
struct ShiftedClickable : Padding, Clickable, Plain {};

template <int N> struct Numbered : Component {};
template <int N> struct NumberedScript : ScriptBehaviour {};

struct Case {
    std::string name;
    std::shared_ptr<void> owner;
    Component* asked;
};

template <class T> Case Make(std::string name) {
    auto object = std::make_shared<T>();
    Component* asked = static_cast<Component*>(object.get());
    return {std::move(name), object, asked};
}

template <int... N> void AddNumbered(std::vector<Case>& cases, std::integer_sequence<int, N...>) {
    (cases.push_back(Make<Numbered<N>>("numbered " + std::to_string(N))), ...);
    (cases.push_back(Make<NumberedScript<N>>("numbered script " + std::to_string(N))), ...);
}

// More classes than the thread remembers, so slots are shared and taken over: every answer,
// asked again in any order, must still be dynamic_cast's.
TEST(ComponentCasts, EveryClassAndSubObjectGetsDynamicCastsAnswer) {
    std::vector<Case> cases;
    cases.push_back(Make<Transform>("transform"));
    cases.push_back(Make<Plain>("plain"));
    cases.push_back(Make<Script>("script"));
    cases.push_back(Make<Shifted>("shifted"));
    auto twin = std::make_shared<Twin>();
    cases.push_back({"twin, plain side", twin, static_cast<Component*>(static_cast<Plain*>(twin.get()))});
    cases.push_back({"twin, script side", twin, static_cast<Component*>(static_cast<Script*>(twin.get()))});
    AddNumbered(cases, std::make_integer_sequence<int, 150>{});
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Forwards, then backwards, then the two ends in turn.
            const std::size_t at = round == 0   ? i
                                   : round == 1 ? cases.size() - 1 - i
                                                : (i % 2 == 0 ? i / 2 : cases.size() - 1 - i / 2);
            const Case& c = cases[at];
            const auto kinds = Of(*c.asked);
            EXPECT_EQ(kinds.transform, dynamic_cast<Transform*>(c.asked)) << c.name << ", round " << round;
            EXPECT_EQ(kinds.behaviour, dynamic_cast<ScriptBehaviour*>(c.asked))
                << c.name << ", round " << round;
        }
    }
    // The twin's two sides are told apart, and both reach its one ScriptBehaviour.
    EXPECT_NE(cases[4].asked, cases[5].asked);
    EXPECT_EQ(Of(*cases[4].asked).behaviour, static_cast<ScriptBehaviour*>(twin.get()));
    EXPECT_EQ(Of(*cases[5].asked).behaviour, static_cast<ScriptBehaviour*>(twin.get()));
}

template <class Kind> void ExpectDynamicCastsAnswer(Component* component, const std::string& name) {
    const Component* constant = component;
    EXPECT_EQ(As<Kind>(component), dynamic_cast<Kind*>(component)) << name << " as " << typeid(Kind).name();
    EXPECT_EQ(As<Kind>(constant), dynamic_cast<const Kind*>(constant))
        << name << " as const " << typeid(Kind).name();
}
template <class... Kind>
std::size_t ExpectDynamicCastsAnswers(Component* component, const std::string& name) {
    (ExpectDynamicCastsAnswer<Kind>(component, name), ...);
    return sizeof...(Kind);
}

// Every class asked for every kind, more (class, kind) pairs than a thread remembers, three
// times in different orders: each answer is dynamic_cast's, whatever was pushed out between.
TEST(ComponentCasts, AnyCastGetsDynamicCastsAnswer) {
    std::vector<Case> cases;
    cases.push_back(Make<Transform>("transform"));
    cases.push_back(Make<Plain>("plain"));
    cases.push_back(Make<Script>("script"));
    cases.push_back(Make<Shifted>("shifted"));
    cases.push_back(Make<ClickableScript>("clickable script"));
    cases.push_back(Make<ShiftedClickable>("shifted clickable"));
    auto twin = std::make_shared<Twin>();
    cases.push_back({"twin, plain side", twin, static_cast<Component*>(static_cast<Plain*>(twin.get()))});
    cases.push_back({"twin, script side", twin, static_cast<Component*>(static_cast<Script*>(twin.get()))});
    AddNumbered(cases, std::make_integer_sequence<int, 150>{});
    std::size_t asked = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::size_t at = round == 0   ? i
                                   : round == 1 ? cases.size() - 1 - i
                                                : (i % 2 == 0 ? i / 2 : cases.size() - 1 - i / 2);
            asked += ExpectDynamicCastsAnswers<Transform, Engine::Behaviour, ScriptBehaviour, Plain, Script,
                                               Shifted, Twin, Padding, Clickable, ClickableScript,
                                               Numbered<7>, NumberedScript<7>>(
                cases[at].asked, cases[at].name + ", round " + std::to_string(round));
        }
    }
    EXPECT_GT(asked / 3, std::size_t{1024}) << "fewer pairs than the thread remembers";
    EXPECT_EQ(As<Clickable>(static_cast<Component*>(nullptr)), nullptr);
    // The twin's two sides reach its one Script, and each side is its own Plain or not at all.
    EXPECT_EQ(As<Script>(cases[6].asked), static_cast<Script*>(twin.get()));
    EXPECT_EQ(As<Script>(cases[7].asked), static_cast<Script*>(twin.get()));
}

// A class is cast once a thread for each kind asked of it; the next object of that class, and
// the same object again, are answered from memory, and another thread asks for itself.
TEST(ComponentCasts, EachClassIsCastOnceAThreadForEachKind) {
    struct Target {
        virtual ~Target() = default;
    };
    struct Other {
        virtual ~Other() = default;
    };
    struct Both : Plain, Target {};
    static int casts = 0;
    casts = 0;
    const auto counted = [](Component& component) {
        ++casts;
        return Engine::ComponentCasts::Detail::DynamicDistance<Target>(component);
    };
    using Engine::ComponentCasts::Detail::DistanceTo;
    Both first;
    Both second;
    Plain plain;
    const std::ptrdiff_t expected = reinterpret_cast<const char*>(static_cast<Target*>(&first)) -
                                    reinterpret_cast<const char*>(static_cast<Component*>(&first));
    EXPECT_EQ(DistanceTo(first, typeid(Target), counted), expected);
    EXPECT_EQ(DistanceTo(second, typeid(Target), counted), expected);
    EXPECT_EQ(DistanceTo(first, typeid(Target), counted), expected);
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(DistanceTo(plain, typeid(Target), counted), Engine::ComponentCasts::Detail::kFails);
    EXPECT_EQ(DistanceTo(plain, typeid(Target), counted), Engine::ComponentCasts::Detail::kFails);
    EXPECT_EQ(casts, 2);
    // Another kind asked of the same class is its own question.
    DistanceTo(first, typeid(Other), counted);
    EXPECT_EQ(casts, 3);
    std::thread([&] { EXPECT_EQ(DistanceTo(second, typeid(Target), counted), expected); }).join();
    EXPECT_EQ(casts, 4);
}

struct Quiet : ScriptBehaviour, Clickable {};

// The remembered casts are facts about classes: every look-up still answers from the objects
// as they are now, in their components' order, as components come and go, objects move and
// switch off.
TEST(ComponentCasts, LookUpsFollowTheObjectsAsTheyChange) {
    Engine::Player player;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* firstPlain = child->AddComponent<Plain>();
    auto* quiet = child->AddComponent<Quiet>();
    auto* secondPlain = child->AddComponent<Plain>();
    EXPECT_EQ(child->GetComponent<Plain>(), firstPlain);
    EXPECT_EQ(child->GetComponents<Plain>(), (std::vector<Plain*>{firstPlain, secondPlain}));
    EXPECT_EQ(child->GetComponent<Clickable>(), static_cast<Clickable*>(quiet));
    EXPECT_EQ(child->GetComponent<Transform>(), child->transform());
    EXPECT_EQ(parent->GetComponentInChildren<Clickable>(), static_cast<Clickable*>(quiet));
    EXPECT_EQ(quiet->GetComponentInParent<Transform>(), child->transform());

    Engine::Object::DestroyImmediate(firstPlain);
    EXPECT_EQ(child->GetComponent<Plain>(), secondPlain);
    EXPECT_EQ(child->GetComponents<Plain>(), std::vector<Plain*>{secondPlain});

    auto* parentQuiet = parent->AddComponent<Quiet>();
    EXPECT_EQ(child->GetComponentInParent<Quiet>(), quiet);
    EXPECT_EQ(secondPlain->GetComponentInParent<Clickable>(), static_cast<Clickable*>(quiet));
    EXPECT_EQ(parent->GetComponentInChildren<Quiet>(), parentQuiet);
    EXPECT_EQ(parent->GetComponentsInChildren<Quiet>(), (std::vector<Quiet*>{parentQuiet, quiet}));

    GameObject* other = GameObject::Create("other");
    child->transform()->SetParent(other->transform());
    EXPECT_EQ(parent->GetComponentsInChildren<Quiet>(), std::vector<Quiet*>{parentQuiet});
    EXPECT_EQ(other->GetComponentInChildren<Clickable>(), static_cast<Clickable*>(quiet));
    Engine::Object::DestroyImmediate(quiet);
    EXPECT_EQ(other->GetComponentInChildren<Clickable>(), nullptr);
    EXPECT_EQ(child->GetComponentInParent<Quiet>(), nullptr);

    auto* late = child->AddComponent<Quiet>();
    child->SetActive(false);
    EXPECT_EQ(other->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_EQ(other->GetComponentInChildren<Quiet>(true), late);
    EXPECT_EQ(other->GetComponentsInChildren<Clickable>(), std::vector<Clickable*>{});
    EXPECT_EQ(child->GetComponent<Quiet>(), late) << "an object's own components are found switched off";
    child->SetActive(true);
    EXPECT_EQ(other->GetComponentsInChildren<Clickable>(), std::vector<Clickable*>{late});
}

// A behaviour whose Component is not at its start is registered and called through the right
// address, and a second Transform is still refused.
TEST(ComponentCasts, AnObjectCallsAShiftedBehaviourAndRefusesASecondTransform) {
    Engine::Player player;
    std::vector<std::string> calls;
    GameObject* go = GameObject::Create("holder");
    auto shifted = std::make_shared<Shifted>();
    shifted->calls = &calls;
    EXPECT_EQ(go->AddComponent(shifted), static_cast<Component*>(shifted.get()));
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_EQ(go->GetComponent<Shifted>(), shifted.get());
    TestSupport::LogCapture capture;
    EXPECT_EQ(go->AddComponent(std::make_shared<Transform>()), nullptr);
    EXPECT_EQ(capture.WarningsAndErrors().size(), 1u);
    EXPECT_EQ(go->components().size(), 2u);
}

} // namespace

} // namespace ComponentCastsTest
