/*
 * Records the calls that lifecycle handlers receive and compares them with the expected text,
 * using game objects in a running player. A handler starts listening by being constructed, so each
 * test builds its handlers before it adds components. Adding, stepping, toggling or destroying
 * then writes "init" or "teardown" plus the object's name into the fixture's log, in call order.
 */
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ComponentLifecycleTest {

using namespace KorvaneModules::ComponentLifecycle;

class Widget : public ComponentLifecycleBroadcaster {};
class SpecialWidget : public Widget {};

// Shares no base with Engine::Component; the virtual destructor makes it polymorphic, which the
// cast in Describe needs.
class ITooltip {
public:
    virtual ~ITooltip() = default;
};
class Tooltip : public Engine::ScriptBehaviour, public ITooltip {};

// The log is held by reference and shared between handlers, so it must outlive them; the name
// prefix tells their entries apart.
template <class T> class RecordingHandler : public ComponentLifecycleHandler<T> {
public:
    using Timing = typename ComponentLifecycleHandler<T>::InitializationTiming;
    RecordingHandler(Timing timing, std::vector<std::string>& log, std::string name = "")
        : ComponentLifecycleHandler<T>(timing), log_(log), name_(std::move(name)) {}
    void InitializeComponent(T* component) override { log_.push_back(name_ + "init " + Describe(component)); }
    void TeardownComponent(T* component) override {
        log_.push_back(name_ + "teardown " + Describe(component));
    }

private:
    static std::string Describe(T* component) {
        // For an interface such as ITooltip this is a cross-cast. The result is dereferenced
        // unchecked, so a handled T must also be an Engine::Component.
        return dynamic_cast<Engine::Component*>(component)->gameObject()->name();
    }
    std::vector<std::string>& log_;
    std::string name_;
};

class ComponentLifecycleTest : public ::testing::Test {
protected:
    Engine::Player player;
    std::vector<std::string> log;
};

struct TimingCase {
    const char* name;
    RecordingHandler<Widget>::Timing timing;
    std::vector<std::string> afterCreation;
    std::vector<std::string> atTheEnd;
};

TEST_F(ComponentLifecycleTest, BroadcasterComponentsReachTheirHandlerAtTheChosenTiming) {
    using Timing = RecordingHandler<Widget>::Timing;
    // With EnableDisable, creation gives the first init, disabling a teardown, enabling a second
    // init and destruction the last teardown. The other two timings ignore the toggling and log
    // one pair.
    const std::vector<TimingCase> cases = {
        {"Creation", Timing::Creation, {"init w"}, {"init w", "teardown w"}},
        {"Start", Timing::Start, {}, {"init w", "teardown w"}},
        {"EnableDisable",
         Timing::EnableDisable,
         {"init w"},
         {"init w", "teardown w", "init w", "teardown w"}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RecordingHandler<Widget> handler(c.timing, log);
        Engine::GameObject* object = Engine::GameObject::Create("w");
        auto* widget = object->AddComponent<Widget>();
        EXPECT_EQ(log, c.afterCreation);
        // The start happens in this step, so the Start case gets its init here, after the first
        // comparison found an empty log.
        player.Step(1.0 / 60.0);
        // Disabled and enabled again between its start and its end.
        widget->SetEnabled(false);
        widget->SetEnabled(true);
        Engine::Object::DestroyImmediate(object);
        EXPECT_EQ(log, c.atTheEnd);
    }
}

TEST_F(ComponentLifecycleTest, DerivedComponentsReachEveryHandlerOfTheirBaseInBuildOrder) {
    RecordingHandler<Widget> first(RecordingHandler<Widget>::Timing::Creation, log, "first ");
    RecordingHandler<Widget> second(RecordingHandler<Widget>::Timing::Creation, log, "second ");
    RecordingHandler<SpecialWidget> special(RecordingHandler<SpecialWidget>::Timing::Creation, log,
                                            "special ");
    Engine::GameObject::Create("plain")->AddComponent<Widget>();
    Engine::GameObject::Create("derived")->AddComponent<SpecialWidget>();
    EXPECT_EQ(log, (std::vector<std::string>{"first init plain", "second init plain", "first init derived",
                                             "second init derived", "special init derived"}));
}

TEST_F(ComponentLifecycleTest, OtherComponentsAreReachedOnlyThroughABroadcasterOnTheirObject) {
    RecordingHandler<ITooltip> handler(RecordingHandler<ITooltip>::Timing::Creation, log);
    Engine::GameObject::Create("alone")->AddComponent<Tooltip>();
    EXPECT_TRUE(log.empty());

    Engine::GameObject* object = Engine::GameObject::Create("with");
    // Two tooltips without a broadcaster log nothing yet; adding the broadcaster last reports
    // both, hence two equal entries.
    object->AddComponent<Tooltip>();
    object->AddComponent<Tooltip>();
    object->AddComponent<LifecycleBroadcaster>();
    EXPECT_EQ(log, (std::vector<std::string>{"init with", "init with"}));

    // A switched-off handler ignores scene objects until it is switched on again.
    handler.enabled = false;
    // Destruction would add two teardowns if the handler were still on, so a size of 2 proves that
    // it ignored them.
    Engine::Object::DestroyImmediate(object);
    EXPECT_EQ(log.size(), 2u);
}

} // namespace ComponentLifecycleTest
