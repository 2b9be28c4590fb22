#include "platform/engine/core/ComponentCasts.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ComponentCastsTest {

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::ScriptBehaviour;
using Engine::Transform;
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
