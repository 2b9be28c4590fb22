/*
 * Exercises the world, its entities, the world building factory and the template loader together,
 * without a running game loop. The fixture builds a world with a root for its entities and loads
 * one crate as the prototype that CreateEntity copies from. Small components and systems count
 * their hooks or write to a shared list, so the tests can tell which hooks ran and in what order.
 * Routines go through Drain, which steps them to their end before the next check.
 */
#include "game/world/GameWorld.h"

#include "core/fibers/Fiber.h"
#include "game/world/Entity.h"
#include "game/world/GameWorldsSystem.h"
#include "game/world/SimpleEntityLoader.h"
#include "game/world/WorldBuildingFactory.h"
#include "game/world/WorldSystem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace GameWorldTest {

using namespace KorvaneModules::GameWorld;
using Engine::Vector3;
using World = KorvaneModules::GameWorld::GameWorld;
using Composer = ::GameWorld::GameWorldsSystem;

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual int Points() const = 0;
};

struct HealthState : EntityState {
    int points = 10;
};

class Health : public EntityComponentOf<HealthState>, public IHealth {
public:
    Health() = default;
    // Only the base is copied: the counters are not named here, so they take their default
    // initializers and a copy made from a template starts at 0 whatever its source had counted.
    Health(const Health& other) : EntityComponentOf<HealthState>(other) {}
    // The -1 tells a component with no state from one whose points have run out.
    int Points() const override { return State ? State->points : -1; }
    void Initialize() override { ++initialized; }
    void EntityRemoved() override { ++removed; }
    int initialized = 0;
    int removed = 0;
};

// The crate template does not add this component, so lookups for it miss until a test adds one
// itself.
class Marker : public EntityComponent {
public:
    Marker() = default;
    Marker(const Marker& other) : EntityComponent(other) {}
};

class Counter : public TickableWorldSystem {
public:
    void Tick() override { ++ticks; }
    // Needs order to be set beforehand, as it is dereferenced unchecked; Tick does not use it.
    Fibers::Routine Start() override {
        order->push_back(name);
        // There is nothing to wait for, but co_return is what makes this function a coroutine.
        co_return;
    }
    int ticks = 0;
    std::string name;
    std::shared_ptr<std::vector<std::string>> order;
};

// A plain WorldSystem with no Tick: it takes part in StartSystems but has nothing for TickSystems
// to run.
class Other : public WorldSystem {
public:
    Fibers::Routine Start() override {
        order->push_back("other");
        co_return;
    }
    std::shared_ptr<std::vector<std::string>> order;
};

// Runs a routine to its end within the call. An exception thrown in the routine is expected to
// come out here, which the unknown id test relies on.
void Drain(Fibers::Routine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

class GameWorldTest : public testing::Test {
protected:
    GameWorldTest() {
        auto* go = Engine::GameObject::Create("World");
        world = go->AddComponent<World>();
        // Set before any test creates an entity, because created entities are parented under this
        // transform.
        world->entitiesRoot = Engine::GameObject::Create("Entities", go->transform())->transform();
        Engine::ObjectTemplates::Register("World/Crate", [](Engine::GameObject& root) {
            root.AddComponent<Entity>()->id = "crate";
            root.AddComponent<Health>();
        });
        // This crate is a prototype, not a member of the world: after two CreateEntity calls the
        // world lists two crates, not three.
        crate = Engine::ObjectTemplates::Load("World/Crate")->GetComponent<Entity>();
    }

    // Members are built before the constructor's body runs, so the player already exists when the
    // first GameObject is created there.
    Engine::Player player;
    World* world = nullptr;
    Entity* crate = nullptr;
};

TEST_F(GameWorldTest, SystemsAreOnePerTypeAndRunInInsertionOrder) {
    auto order = std::make_shared<std::vector<std::string>>();
    auto first = std::make_shared<Counter>();
    first->name = "first";
    first->order = order;
    auto second = std::make_shared<Counter>();
    // No order list is given: were this system started, Start would dereference a null pointer.
    // That it is ignored therefore matters to StartSystems as well as to the tick counts.
    second->name = "second";
    auto other = std::make_shared<Other>();
    other->order = order;
    world->AddSystem(first);
    world->AddSystem(other);
    world->AddSystem(second); // same type: ignored
    world->TickSystems();
    EXPECT_EQ(first->ticks, 1);
    EXPECT_EQ(second->ticks, 0);
    Drain(world->StartSystems());
    EXPECT_EQ(*order, (std::vector<std::string>{"first", "other"}));
    EXPECT_EQ(world->GetSystem<Counter>(), first);
    EXPECT_EQ(world->EnumerateSystems().size(), 2u);
    EXPECT_EQ(world->GetWorldAs<World>(), world);
    // A world of another type gives null, not an exception.
    EXPECT_EQ(world->GetWorldAs<Entity>(), nullptr);
}

TEST_F(GameWorldTest, EntitiesAreRegisteredByIdAndCategoryAndComponentsByTypeAndInterface) {
    std::vector<std::string> created;
    auto sub = world->SubscribeEntityCreated([&](const EntityPtr& e) { created.push_back(e->Id()); });
    const EntityPtr a = world->CreateEntity(*crate, {1, 2, 3}, {0, 0, 90});
    const EntityPtr b = world->CreateEntity(*crate, {4, 5, 6}, {});
    // The ids come from the prototype, so two entities may share one; the world keeps a list per
    // id.
    EXPECT_EQ(created, (std::vector<std::string>{"crate", "crate"}));
    EXPECT_EQ(a->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(a->SceneObject()->transform()->parent(), world->EntitiesRoot());
    EXPECT_EQ(world->Entities()->ActiveEntitiesById().find("crate")->second.size(), 2u);
    // The template names no category, so this is the one an Entity starts with.
    EXPECT_EQ(world->Entities()->ActiveEntitiesByCategory().find("default")->second.size(), 2u);

    EXPECT_TRUE(a->HasComponent<Health>());
    EXPECT_EQ(a->GetComponent<IHealth>().Points(), 10); // by interface, with its state
    EXPECT_EQ(a->GetState<HealthState>()->points, 10);
    // GetComponent throws on a miss, while TryGetComponent reports it by returning false.
    EXPECT_THROW(a->GetComponent<Marker>(), System::KeyNotFoundException);
    Marker* marker = nullptr;
    EXPECT_FALSE(a->TryGetComponent(marker));

    // Added after the first caching: found only when added through the entity.
    auto* late = dynamic_cast<Entity*>(a.get());
    late->SceneObject()->AddComponent<Marker>();
    EXPECT_FALSE(a->HasComponent<Marker>());
    late->AddComponent<Marker>();
    EXPECT_TRUE(a->HasComponent<Marker>());

    auto restored = std::make_shared<HealthState>();
    restored->points = 3;
    // States are keyed by their type. Reading 3 where the component gave 10 shows that the
    // restored state reaches the component, not just the entity.
    late->InitializeStates({{typeid(HealthState), restored}});
    EXPECT_EQ(a->GetComponent<IHealth>().Points(), 3);

    world->RemoveEntity(a);
    EXPECT_TRUE(a->IsRemoved());
    // The entity is still held by a, so its components can be asked after the removal; the hook
    // has run exactly once.
    EXPECT_EQ(a->GetComponent<Health>().removed, 1);
    const auto& ids = world->Entities()->ActiveEntitiesById().find("crate")->second;
    ASSERT_EQ(ids.size(), 1u);
    // Both crates share an id, so the removal has to go by the entity itself: b must be the one
    // left.
    EXPECT_EQ(ids.front(), b);
    EXPECT_EQ(world->Entities()->All().size(), 1u);
}

TEST_F(GameWorldTest, AnEntityWithoutCategoryIsInNoCategorySet) {
    Engine::ObjectTemplates::Register("World/Bare", [](Engine::GameObject& root) {
        auto* e = root.AddComponent<Entity>();
        e->id = "bare";
        // Overrides the "default" category that an Entity otherwise carries.
        e->category = "";
    });
    world->CreateEntity(*Engine::ObjectTemplates::Load("World/Bare")->GetComponent<Entity>(), {}, {});
    EXPECT_TRUE(world->Entities()->ActiveEntitiesByCategory().empty());
    EXPECT_EQ(world->Entities()->IterateEntities().size(), 1u);
}

// Counts how often the factory reaches it and gives a null world, which is enough to tell which of
// two builders with the same id was picked.
class FixedBuilder : public IWorldBuilder {
public:
    explicit FixedBuilder(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const override { return id_; }
    Fibers::Routine
    Build(std::shared_ptr<IEntityLoader> /*loader*/, std::shared_ptr<IWorldBuildData> /*data*/,
          std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IWorldServices>>> result) override {
        ++built;
        result->value = nullptr;
        co_return;
    }
    int built = 0;

private:
    std::string id_;
};

TEST(WorldBuildingFactoryTest, BuildsWithTheFirstBuilderOfAnIdOrFailsClearly) {
    Composer composer(std::make_shared<SimpleEntityLoader>());
    auto first = std::make_shared<FixedBuilder>("arena");
    auto second = std::make_shared<FixedBuilder>("arena");
    composer.worldBuilderRegistry->Register(first);
    composer.worldBuilderRegistry->Register(second);
    int builds = 0;
    auto sub = composer.worldBuildingFactory->SubscribeNewWorldBuild([&](const auto&) { ++builds; });
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IWorldServices>>>();
    Drain(composer.worldBuildingFactory->Build("arena", std::make_shared<EmptyWorldBuildData>(), result));
    EXPECT_EQ(first->built, 1);
    EXPECT_EQ(second->built, 0);
    EXPECT_EQ(builds, 1);
    try {
        // Differs from the registered id only in its capital letter, so ids are matched
        // case-sensitively.
        Drain(composer.worldBuildingFactory->Build("Arena", nullptr, result));
        // FAIL records the failure and returns from the test; it does not throw, so the catch
        // below cannot swallow it.
        FAIL() << "an unknown id must fail";
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "No registered IWorldBuilder found for id: Arena");
    }
    // The failed build was not announced to the subscriber, so the count stays at 1.
    EXPECT_EQ(builds, 1);
}

// TypeName is the text that ends the exception's message in the test below.
struct Settings {
    static constexpr const char* TypeName = "Settings";
};

TEST(EmptyWorldBuildDataTest, AskingForAnythingIsAnInvalidOperation) {
    EmptyWorldBuildData data;
    try {
        (void)data.Get<Settings>();
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "EmptyWorldBuildData does not contain any data. Requested type: Settings");
    }
}

TEST(SimpleEntityLoaderTest, FindsTemplatesByIdAndReportsDuplicatesAndMisses) {
    Engine::Player player;
    TestSupport::LogCapture log;
    Engine::ObjectTemplates::Register(
        "World/Crate", [](Engine::GameObject& root) { root.AddComponent<Entity>()->id = "crate"; });
    SimpleEntityLoader loader;
    // Four cases in one list: a usable entry, a second one with the same id, one with an empty id,
    // and one whose path has no template registered.
    loader.templates = {
        {"crate", "World/Crate"}, {"crate", "World/Other"}, {"", "World/Empty"}, {"ghost", "World/None"}};
    EXPECT_TRUE(loader.HasId("crate"));
    EXPECT_FALSE(loader.HasId("")); // even with an entry of empty id
    Entity* found = nullptr;
    // No GetAndCache call has been made yet, so the cache must already answer for a listed
    // template.
    EXPECT_TRUE(loader.TryGetFromCache("crate", found));
    EXPECT_EQ(found->id, "crate");
    auto result = std::make_shared<Fibers::EnumeratorResult<Entity*>>();
    Drain(loader.GetAndCache("ghost", result));
    // A miss ends the routine normally with a null value and a logged message.
    EXPECT_EQ(result->value, nullptr);
    int errors = 0;
    for (const auto& line : log.Console()) {
        errors += line.message == "SimpleEntityLoader: Duplicate entity id 'crate'." ||
                  line.message == "SimpleEntityLoader: Entity with id 'ghost' not found.";
    }
    // One message for the repeated crate and one for the ghost: each matching line adds 1 and
    // other log lines add 0.
    EXPECT_EQ(errors, 2);
}

} // namespace GameWorldTest
