/*
 * Exercises how side buttons are picked for a container, built under it, refreshed and destroyed.
 * Small factories register under an id, FeatureSideButtonPriority turns the configuration and the
 * registry into an ordered list for one container, and the fixture tests then look for the same
 * choice as child objects in the scene. The factories name each object after their id, so ids,
 * child names and the destruction log can be compared directly. Factories are registered before a
 * container wakes, because waking is what first fills it.
 */
#include "liveops/feature_side_buttons/FeatureSideButtons.h"

#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace FeatureSideButtonsTest {

using namespace KorvaneModules;
using namespace KorvaneModules::FeatureSideButtons;

// Adds nothing to its base; it gives AddComponent a concrete type to put on the object.
class Button final : public FeatureSideButtonInstance {};

// A factory whose visibility the test sets and whose work it can count. It is left open for
// derivation because Unconfigured reuses everything here and adds a container of its own.
class Factory : public IFeatureSideButtonFactory {
public:
    explicit Factory(std::string id) : id_(std::move(id)) {}
    // Read afresh on each CanBeShown call, so a test can flip it between two computations without
    // registering the factory again.
    bool shown = true;
    // Counts creations and is not lowered by DestroyInstance. A button that survives a refresh
    // therefore leaves it unchanged, while one destroyed and built again raises it.
    int created = 0;
    // Not owned, and null when a test does not care about destruction. Whatever it points to must
    // outlive the last DestroyInstance call on this factory.
    std::vector<std::string>* destroyedLog = nullptr;
    std::string Id() override { return id_; }
    bool CanBeShown() override { return shown; }
    // The object takes the id as its name, which is what Children reads back from the scene. The
    // caller gets the component and not the object, so DestroyInstance has to go through
    // gameObject() to remove the whole button.
    FeatureSideButtonInstance* CreateInstance() override {
        ++created;
        return Engine::GameObject::Create(id_)->AddComponent<Button>();
    }
    // The id is logged before the null check, so a call without an instance still leaves a trace
    // in the log. Destruction is immediate, which lets a test count the remaining children
    // straight after a refresh.
    void DestroyInstance(FeatureSideButtonInstance* instance) override {
        if (destroyedLog != nullptr) destroyedLog->push_back(id_);
        if (instance != nullptr) Engine::Object::DestroyImmediate(instance->gameObject());
    }

private:
    std::string id_;
};

// A factory that names the container it wants, so it can be shown there without being listed in
// the priorities. It is reached through two interfaces: the factory one for registration and this
// extra one for the container id.
class Unconfigured final : public Factory, public IFeatureSideButtonAllowUnconfigured {
public:
    Unconfigured(std::string id, std::string container)
        : Factory(std::move(id)), container_(std::move(container)) {}
    std::string ContainerId() override { return container_; }

private:
    std::string container_;
};

using Containers = std::vector<FeatureSideButtonContainerConfig>;

// Builds the record in one go and hands it out as const, so the containers are settled before a
// priority or a system sees them.
std::shared_ptr<const FeatureSideButtonsPriorityConfig> Config(Containers containers) {
    return std::make_shared<const FeatureSideButtonsPriorityConfig>(
        FeatureSideButtonsPriorityConfig{.Containers = std::move(containers)});
}

// Keeps order and duplicates, since both are part of what the tests compare: a factory listed
// twice yields its id twice.
std::vector<std::string> Ids(const std::vector<FactoryPtr>& factories) {
    std::vector<std::string> ids;
    for (const auto& factory : factories)
        ids.push_back(factory->Id());
    return ids;
}

// Which factories a container shows, from the configuration and the registry alone.
TEST(FeatureSideButtonPriority, PicksConfiguredButtonsInPriorityOrderThenUnconfiguredOnesWithinTheMax) {
    struct Case {
        const char* name;
        Containers containers;
        std::vector<std::shared_ptr<Factory>> factories;
        std::vector<std::string> expected;
    };
    // Built outside the table because its flag has to be changed after construction, which an
    // initializer list entry cannot do.
    auto hidden = std::make_shared<Factory>("Offers");
    hidden->shown = false;
    // Each row is judged for container "Left". The first row leaves MaxVisible unset and expects a
    // single button, so the default limit is one. It registers Wheel before SeasonPass yet expects
    // SeasonPass, because the order of the priorities decides and not that of registration. In the
    // fourth row the limit of three leaves room after Wheel, so New follows it, its "LEFT"
    // matching without regard to case, while Elsewhere is left out because it asks for "Right".
    const Case cases[] = {
        {"case-insensitive, priority order, cut to one, whatever the registration order",
         {{.Id = "left", .Priorities = {"seasonpass", "wheel"}}},
         {std::make_shared<Factory>("Wheel"), std::make_shared<Factory>("SeasonPass")},
         {"SeasonPass"}},
        {"a factory that cannot be shown gives its place to the next",
         {{.Id = "Left", .MaxVisible = 1, .Priorities = {"Offers", "Wheel"}}},
         {hidden, std::make_shared<Factory>("Wheel")},
         {"Wheel"}},
        {"Max 0 shows nothing",
         {{.Id = "Left", .MaxVisible = 0, .Priorities = {"Wheel"}}},
         {std::make_shared<Factory>("Wheel")},
         {}},
        {"an unconfigured button follows the configured ones",
         {{.Id = "Left", .MaxVisible = 3, .Priorities = {"Wheel"}}},
         {std::make_shared<Unconfigured>("New", "LEFT"), std::make_shared<Factory>("Wheel"),
          std::make_shared<Unconfigured>("Elsewhere", "Right")},
         {"Wheel", "New"}},
        {"an unconfigured button only where the configured ones leave room",
         {{.Id = "Left", .MaxVisible = 1, .Priorities = {"Wheel"}}},
         {std::make_shared<Unconfigured>("New", "Left"), std::make_shared<Factory>("Wheel")},
         {"Wheel"}},
        {"a container missing from the configuration shows nothing, unconfigured buttons neither",
         {{.Id = "Right", .MaxVisible = 3, .Priorities = {"Wheel"}}},
         {std::make_shared<Unconfigured>("New", "Left"), std::make_shared<Factory>("Wheel")},
         {}},
        {"a negative Max shows nothing",
         {{.Id = "Left", .MaxVisible = -2, .Priorities = {"Wheel"}}},
         {std::make_shared<Factory>("Wheel")},
         {}},
        {"of two entries for one container the first is used",
         {{.Id = "Left", .MaxVisible = 1, .Priorities = {"Wheel"}},
          {.Id = "left", .MaxVisible = 2, .Priorities = {"Offers", "New"}}},
         {std::make_shared<Factory>("New"), std::make_shared<Factory>("Wheel")},
         {"Wheel"}},
        {"an entry without id matches no container",
         {{.Id = std::nullopt, .MaxVisible = 1, .Priorities = {"Wheel"}}},
         {std::make_shared<Factory>("Wheel")},
         {}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message; without it a mismatch in the loop would not
        // say which row it came from.
        SCOPED_TRACE(c.name);
        // A new registry for each row keeps the factories of one row from being picked in the
        // next.
        auto registry = std::make_shared<FeatureSideButtonsRegistry>();
        for (const auto& factory : c.factories)
            registry->Register(factory);
        FeatureSideButtonPriority priority(Config(c.containers), registry);
        // The exact list is compared, so a wrong order fails as much as a wrong choice. In the row
        // with two entries for one container, merging them would add New after Wheel; the expected
        // list holds Wheel alone.
        EXPECT_EQ(Ids(priority.GetFactoriesForContainer("Left")), c.expected);
    }
}

TEST(FeatureSideButtonPriority, WarnsOfEveryUnconfiguredButtonItPicksAndOfWhatItCannotHonour) {
    // Has to exist before the priority is constructed, because the first warnings checked below
    // are given by the constructor.
    TestSupport::LogCapture logs;
    auto registry = std::make_shared<FeatureSideButtonsRegistry>();
    registry->Register(std::make_shared<Factory>("Wheel"));
    registry->Register(std::make_shared<Unconfigured>("New", "Left"));
    FeatureSideButtonPriority priority(
        Config({{.Id = "Left", .MaxVisible = 1, .Priorities = {"Wheel", "Gone"}},
                {.Id = "Right", .MaxVisible = -1},
                {.Id = "LEFT"}}),
        registry);
    // Compared before any container has been computed, so these two warnings come from reading the
    // configuration alone. They follow the order of the entries, and each quotes the id as its own
    // entry spells it: the duplicate is reported as 'LEFT' although the entry in use says 'Left'.
    EXPECT_EQ(
        logs.Console(Engine::LogType::Warning),
        (std::vector<std::string>{
            "[FeatureSideButtons] Container 'Right' has a negative Max (-1); it shows no button.",
            "[FeatureSideButtons] Container 'LEFT' is configured more than once; its first entry is used."}));
    const std::string unconfigured =
        "[FeatureSideButtons] Running unconfigured side button 'New' in container "
        "'Left'. Add it to the FeatureSideButtonsPriority config before release.";
    // Warned on every computation, also when the cut to one leaves it out.
    priority.GetFactoriesForContainer("Left");
    // Repeats the computation with nothing changed, to tell the two kinds of message apart: the
    // one about New is given again, the one about Gone is not.
    priority.GetFactoriesForContainer("Left");
    EXPECT_EQ(std::ranges::count(logs.Console(Engine::LogType::Warning), unconfigured), 2);
    // Counts messages of all log types, so the check does not depend on the severity chosen for
    // this one.
    EXPECT_EQ(
        std::ranges::count(logs.ConsoleMessages(),
                           "[FeatureSideButtons] Container 'Left' lists 'Gone', which no registered side "
                           "button has as its id."),
        1)
        << "an id without factory is said once";
}

// A feature added at the end of the priorities shows when the ones above leave room, and when they
// do not, the log says why its button is missing (once, until it shows again).
TEST(FeatureSideButtonPriority, AButtonCutByTheMaxShowsOnceThereIsRoomAndIsNotDroppedSilently) {
    TestSupport::LogCapture logs;
    auto registry = std::make_shared<FeatureSideButtonsRegistry>();
    auto wheel = std::make_shared<Factory>("Wheel");
    // Kept in a variable, unlike the other two, because hiding and showing Wheel is what makes and
    // takes away the room for NewEvent.
    registry->Register(wheel);
    registry->Register(std::make_shared<Factory>("Pass"));
    registry->Register(std::make_shared<Factory>("NewEvent"));
    FeatureSideButtonPriority priority(
        Config({{.Id = "FeaturesLeft", .MaxVisible = 2, .Priorities = {"Wheel", "Pass", "NewEvent"}}}),
        registry);
    const std::string waits = "[FeatureSideButtons] Container 'FeaturesLeft' shows at most 2 buttons; "
                              "'NewEvent' waits for room behind higher priorities.";

    EXPECT_EQ(Ids(priority.GetFactoriesForContainer("FeaturesLeft")),
              (std::vector<std::string>{"Wheel", "Pass"}));
    // A second computation with the same result must stay silent, hence the count of one after two
    // calls.
    priority.GetFactoriesForContainer("FeaturesLeft");
    EXPECT_EQ(std::ranges::count(logs.ConsoleMessages(), waits), 1);

    // With Wheel hidden, Pass and NewEvent fill the two places. Showing NewEvent also ends its
    // wait, so when Wheel returns and pushes it out again, the message is due a second time.
    wheel->shown = false;
    EXPECT_EQ(Ids(priority.GetFactoriesForContainer("FeaturesLeft")),
              (std::vector<std::string>{"Pass", "NewEvent"}));
    wheel->shown = true;
    EXPECT_EQ(Ids(priority.GetFactoriesForContainer("FeaturesLeft")),
              (std::vector<std::string>{"Wheel", "Pass"}));
    EXPECT_EQ(std::ranges::count(logs.ConsoleMessages(), waits), 2) << "said again once it waits again";
}

// The registry keeps occurrences and does not merge equal factories. One priority entry, "wheel",
// therefore yields two buttons while the factory is registered twice, although the limit of five
// would allow more.
TEST(FeatureSideButtonsRegistry, ListsAFactoryRegisteredTwiceTwiceAndUnregistersOneOccurrence) {
    auto registry = std::make_shared<FeatureSideButtonsRegistry>();
    auto wheel = std::make_shared<Factory>("Wheel");
    registry->Register(wheel);
    registry->Register(wheel);
    FeatureSideButtonPriority priority(Config({{.Id = "Left", .MaxVisible = 5, .Priorities = {"wheel"}}}),
                                       registry);
    EXPECT_EQ(Ids(priority.GetFactoriesForContainer("Left")), (std::vector<std::string>{"Wheel", "Wheel"}));
    // Removes one of the two occurrences and leaves the other. The same priority object then
    // returns one button, so it follows the registry as it changes and does not hold on to the
    // list it first saw.
    registry->Unregister(wheel);
    EXPECT_EQ(registry->Factories().size(), 1u);
    EXPECT_EQ(Ids(priority.GetFactoriesForContainer("Left")), (std::vector<std::string>{"Wheel"}));
}

// The system's containers, live in the scene.
class FeatureSideButtonsSystemTest : public ::testing::Test {
protected:
    // Returns a container that is already awake and filled, with its category set in time for
    // that. A category the configuration does not know, such as "Top", gives a container without
    // children.
    FeatureSideButtonContainer* MakeContainer(const std::string& categoryId) {
        auto* object = Engine::GameObject::Create("Container " + categoryId);
        // Filled in before it wakes, as a view template's container is.
        object->SetActive(false);
        auto* container = object->AddComponent<FeatureSideButtonContainer>();
        container->categoryId = categoryId;
        object->SetActive(true);
        return container;
    }
    // Connects the factory to the shared log before registering it, so no destruction can go
    // unrecorded. The returned pointer lets a test change visibility or read the creation count
    // later.
    std::shared_ptr<Factory> Add(const std::string& id) {
        auto factory = std::make_shared<Factory>(id);
        factory->destroyedLog = &destroyed;
        system.registry->Register(factory);
        return factory;
    }
    // Reads the buttons in sibling order, which stands for their order on screen. Names are the
    // factory ids, so the result can be held against the priorities directly.
    static std::vector<std::string> Children(const FeatureSideButtonContainer* container) {
        std::vector<std::string> names;
        for (int i = 0; i < container->transform()->childCount(); ++i)
            names.push_back(container->transform()->GetChild(i)->gameObject()->name());
        return names;
    }
    // Gives the object itself so that tests can compare identity across refreshes. The index is
    // not checked here and must be below the child count.
    static Engine::GameObject* Child(const FeatureSideButtonContainer* container, int index) {
        return container->transform()->GetChild(index)->gameObject();
    }

    // Declared before the system, so it is destroyed after it. Buttons destroyed while the system
    // goes down can still write their ids here.
    std::vector<std::string> destroyed;
    // C is listed for both containers, so one factory can serve two buttons at the same time. Left
    // has room for all three of its ids, while Right holds one.
    FeatureSideButtonsSystem system{Config({{.Id = "Left", .MaxVisible = 3, .Priorities = {"A", "B", "C"}},
                                            {.Id = "Right", .MaxVisible = 1, .Priorities = {"C"}}})};
};

TEST_F(FeatureSideButtonsSystemTest, ACreatedContainerShowsItsButtonsAndADestroyedOneDestroysThemLastFirst) {
    // Registered in the opposite order to the priorities, so that finding A before C shows the
    // configuration at work. B has no factory and leaves no gap.
    Add("C");
    Add("A");
    auto* left = MakeContainer("Left");
    auto* right = MakeContainer("Right");
    auto* unknown = MakeContainer("Top");
    EXPECT_EQ(Children(left), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Children(right), (std::vector<std::string>{"C"}));
    EXPECT_EQ(unknown->transform()->childCount(), 0);
    // A button has to fit in with its container: unit scale under the new parent, and the
    // container's layer.
    EXPECT_EQ(Child(left, 0)->transform()->localScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(Child(left, 0)->layer(), left->gameObject()->layer());

    Engine::Object::DestroyImmediate(left->gameObject());
    // Teardown runs from the last button to the first. C appears once although Right shows one
    // too, so destroying Left leaves the other container's button alone.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "A"}));
    // Emptied so that whatever the following refresh destroys would be the only content.
    destroyed.clear();
    system.refresher->RefreshActiveContainers();
    EXPECT_TRUE(destroyed.empty()) << "a destroyed container is no longer refreshed";
    EXPECT_EQ(Children(right), (std::vector<std::string>{"C"}));
}

TEST_F(FeatureSideButtonsSystemTest, ARefreshDestroysOnlyUnwantedButtonsAndReordersTheRestWithoutRecreating) {
    auto c = Add("C");
    auto a = Add("A");
    auto b = Add("B");
    b->shown = false;
    auto* left = MakeContainer("Left");
    ASSERT_EQ(Children(left), (std::vector<std::string>{"A", "C"}));
    // Remembered by address, since a rebuilt button would carry the same name and could not be
    // told apart by Children.
    Engine::GameObject* cButton = Child(left, 1);

    // Shown or hidden changes nothing on screen until the next refresh.
    b->shown = true;
    a->shown = false;
    EXPECT_EQ(Children(left), (std::vector<std::string>{"A", "C"}));
    system.refresher->RefreshActiveContainers();
    EXPECT_EQ(Children(left), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"A"}));
    EXPECT_EQ(Child(left, 1), cButton) << "the button that stays keeps its object";
    EXPECT_EQ(c->created, 1);

    // A new top priority goes first; the others move down in place.
    a->shown = true;
    // B is first for the moment; after the refresh the same object is expected one place further
    // down.
    Engine::GameObject* bButton = Child(left, 0);
    system.refresher->RefreshActiveContainers();
    EXPECT_EQ(Children(left), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Child(left, 1), bButton);
    EXPECT_EQ(Child(left, 2), cButton);
    // The controller's own list must agree with the scene after the move, both in factories and in
    // objects. Without the null check a container it does not know would crash the test instead of
    // failing it.
    const ContainerButtons* buttons = system.controller->ButtonsOf(left);
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->Count(), 3u);
    EXPECT_EQ((*buttons)[0].Factory, a);
    EXPECT_EQ((*buttons)[2].Factory, c);
    EXPECT_EQ((*buttons)[2].Instance()->gameObject(), cButton);
    // One creation each for B and C over two refreshes. A is left out of the sum because it was
    // destroyed by the first refresh and had to be built again by the second.
    EXPECT_EQ(b->created + c->created, 2);
}

TEST_F(FeatureSideButtonsSystemTest, AScreenMayTakeItsContainerOffScreenAndBack) {
    Add("A");
    auto* left = MakeContainer("Left");
    // The container filled itself when it woke, so this attach finds the work done and must leave
    // the single button as it is.
    system.containerHost->AttachContainer(left->transform());
    EXPECT_EQ(Children(left).size(), 1u) << "a container showing its buttons is not filled twice";
    system.containerHost->DetachContainer(left->transform());
    EXPECT_EQ(left->transform()->childCount(), 0);
    system.refresher->RefreshActiveContainers();
    EXPECT_EQ(left->transform()->childCount(), 0) << "nothing is built for a detached container";
    system.containerHost->AttachContainer(left->transform());
    EXPECT_EQ(Children(left), (std::vector<std::string>{"A"}));

    // Started this late so that the count below covers only the attach of an object that has no
    // container component.
    TestSupport::LogCapture logs;
    auto* bare = Engine::GameObject::Create("Bare");
    system.containerHost->AttachContainer(bare->transform());
    EXPECT_EQ(bare->transform()->childCount(), 0);
    EXPECT_EQ(logs.Count(Engine::LogType::Warning), 1);
}

// Hands out whatever record it holds at the moment of the call and null for any other type.
// Replacing the record is therefore visible to a later read, which is what the composition test
// relies on.
class Repository final : public Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(FeatureSideButtonsPriorityConfig) ? std::static_pointer_cast<void>(config)
                                                                : nullptr;
    }
    std::shared_ptr<FeatureSideButtonsPriorityConfig> config;
};

// Gives out the same repository on each call, so the test can change the record behind a system
// that is already composed.
class GetterFactory final : public Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repository;
    }
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
};

// The system reads the module once, at composition: a later record changes nothing.
TEST(FeatureSideButtonsComposition, TheSystemReadsTheModuleOnceAndOffersItsRegistryAndRefresher) {
    auto factory = std::make_shared<GetterFactory>();
    factory->repository->config =
        std::make_shared<FeatureSideButtonsPriorityConfig>(FeatureSideButtonsPriorityConfig{
            .Containers = Containers{{.Id = "Left", .MaxVisible = 1, .Priorities = {"A"}}}});
    FeatureSideButtonsSystem system(
        std::static_pointer_cast<Configuration::IConfigurationGetterFactory>(factory));
    // The replacement lists no containers. If the system read the module again, the container made
    // below would stay empty; its one child shows that the first record is still in use.
    factory->repository->config = std::make_shared<FeatureSideButtonsPriorityConfig>();

    system.registry->Register(std::make_shared<Factory>("A"));
    auto* object = Engine::GameObject::Create("Left");
    object->SetActive(false);
    object->AddComponent<FeatureSideButtonContainer>()->categoryId = "Left";
    object->SetActive(true);
    EXPECT_EQ(object->transform()->childCount(), 1);
    Engine::Object::DestroyImmediate(object);

    ReflectionUtilities::TypeRegistry registry;
    DI::RegisterDITypes(registry);
    RegisterFeatureSideButtonsTypes(registry);
    const auto* type = registry.Find(typeid(FeatureSideButtonsSystem));
    ASSERT_NE(type, nullptr);
    const auto flags =
        ReflectionUtilities::BindingFlags::Public | ReflectionUtilities::BindingFlags::Instance;
    // One constructor with one parameter is exposed to reflection, although the fixture above also
    // builds the system straight from a record.
    const auto constructors = type->GetConstructors(flags);
    ASSERT_EQ(constructors.size(), 1u);
    ASSERT_EQ(constructors.front()->Parameters().size(), 1u);
    std::vector<std::string> products;
    // The comparison covers names and order. The controller, which the refresh test reads
    // directly, is not among the fields offered.
    for (const auto* field : type->GetFields(flags))
        products.push_back(field->Name());
    EXPECT_EQ(products, (std::vector<std::string>{"registry", "refresher", "containerHost"}));
}

} // namespace FeatureSideButtonsTest
