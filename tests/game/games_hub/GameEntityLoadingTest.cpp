/*
 * Checks the entity loader that passes each request on to the loader registered for the currently
 * selected game. The fake selection can be changed between making a routine and running it, and
 * named loaders write their calls to a shared list, which shows who was asked and when. With no
 * loader registered, a null loader answers instead, and only its failed gets are logged.
 */
#include "game/games_hub/GameEntityLoading.h"

#include "core/fibers/Fiber.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace GameEntityLoadingTest {

using namespace KorvaneModules::GamesHub;
using namespace KorvaneModules::GamesHub::EntityLoading;
using KorvaneModules::GameWorld::Entity;
using EntityBox = std::shared_ptr<Fibers::EnumeratorResult<Entity*>>;

// Changing the selection here does not raise the signal. The loader under test therefore has to
// ask for the selected game whenever it needs it.
class Selection final : public ISelectedGameProvider {
public:
    Engine::Signal<const GameId&>& SelectedChanged() override { return changed; }
    GameId Selected() override { return selected; }
    void Select(const GameId& id) override { selected = id; }
    Engine::Signal<const GameId&> changed;
    GameId selected;
};

// Puts its own name in front of each call it records, so one list shows both the order and the
// receiver. HasId is not recorded. The list belongs to the test and must outlive any call made
// here.
class NamedLoader final : public KorvaneModules::GameWorld::IEntityLoader {
public:
    NamedLoader(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
    bool HasId(const std::string& id) override { return id == name_ + "-entity"; }
    // The entry is written when the body runs, not when the routine is made. The id is a copy
    // because the string passed in may be gone by then.
    Fibers::Routine PreloadIntoCache(std::string id) override {
        calls_.push_back(name_ + " preload " + id);
        co_return;
    }
    Fibers::Routine GetAndCache(std::string id, EntityBox) override {
        calls_.push_back(name_ + " get " + id);
        co_return;
    }
    // Answers true with a null entity; the test uses only the recorded call.
    bool TryGetFromCache(const std::string&, Entity*& entity) override {
        entity = nullptr;
        calls_.push_back(name_ + " cache");
        return true;
    }
    Fibers::Routine UnloadAll() override {
        calls_.push_back(name_ + " unload");
        co_return;
    }

private:
    std::string name_;
    std::vector<std::string>& calls_;
};

void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

class EntityLoading : public testing::Test {
protected:
    std::shared_ptr<Selection> selection = std::make_shared<Selection>();
    SelectedGameEntityLoaderSystemComposer composer{selection};
    std::vector<std::string> calls;
};

TEST_F(EntityLoading, WithoutALoaderNothingIsFoundAndEveryRequestIsLogged) {
    TestSupport::LogCapture log;
    selection->selected = GameId("board");
    EXPECT_FALSE(composer.entityLoader->HasId("tree"));
    auto box = std::make_shared<Fibers::EnumeratorResult<Entity*>>();
    auto* held = reinterpret_cast<Entity*>(&box); // any marker value: the box must keep it
    box->value = held;
    RunToEnd(composer.entityLoader->GetAndCache("tree", box));
    RunToEnd(composer.entityLoader->GetAndCache("rock", box));
    RunToEnd(composer.entityLoader->PreloadIntoCache("tree"));
    RunToEnd(composer.entityLoader->UnloadAll());
    // Starts out non-null to show a difference: TryGetFromCache clears its output when it finds
    // nothing, while GetAndCache leaves the caller's box as it was.
    Entity* cached = held;
    EXPECT_FALSE(composer.entityLoader->TryGetFromCache("tree", cached));
    EXPECT_EQ(cached, nullptr);
    EXPECT_EQ(box->value, held);
    // Two gets give two errors, each with its own entity id, so a repeat is not suppressed. HasId,
    // preload, unload and the cache lookup stay silent.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "[GamesHub] The selected game has no entity loader registered; cannot load 'tree'. "
                  "Register one via IGameEntityLoaderRegistry in the game's world composer.",
                  "[GamesHub] The selected game has no entity loader registered; cannot load 'rock'. "
                  "Register one via IGameEntityLoaderRegistry in the game's world composer."}));
}

TEST_F(EntityLoading, ARoutineUsesTheLoaderOfTheGameSelectedAtItsFirstStep) {
    composer.gameEntityLoaderRegistry->Register(GameId("a"), std::make_shared<NamedLoader>("a", calls));
    composer.gameEntityLoaderRegistry->Register(GameId("b"), std::make_shared<NamedLoader>("b", calls));
    selection->selected = GameId("a");
    // This is an ordinary call, so it is answered at once by the loader of "a", the game selected
    // at this moment.
    EXPECT_TRUE(composer.entityLoader->HasId("a-entity"));
    // These three routines are made while "a" is selected but do not run until after the switch to
    // "b". The game is looked up when the body starts, so the loader of "b" gets all three calls.
    auto preload = composer.entityLoader->PreloadIntoCache("x");
    auto get = composer.entityLoader->GetAndCache("y", std::make_shared<Fibers::EnumeratorResult<Entity*>>());
    auto unload = composer.entityLoader->UnloadAll();
    selection->selected = GameId("b");
    RunToEnd(std::move(preload));
    RunToEnd(std::move(get));
    RunToEnd(std::move(unload));
    Entity* entity = nullptr;
    composer.entityLoader->TryGetFromCache("z", entity);
    // No entry begins with "a": its loader was asked only for HasId, which leaves no record.
    EXPECT_EQ(calls, (std::vector<std::string>{"b preload x", "b get y", "b unload", "b cache"}));
    EXPECT_FALSE(composer.entityLoader->HasId("a-entity"));
}

TEST_F(EntityLoading, RegistrationReplacesAndAnAbsentLoaderIsTheNullOne) {
    auto& registry = *composer.gameEntityLoaderRegistry;
    const auto first = std::make_shared<NamedLoader>("first", calls);
    const auto second = std::make_shared<NamedLoader>("second", calls);
    registry.Register(GameId("g"), first);
    registry.Register(GameId("g"), second);
    EXPECT_EQ(registry.Get(GameId("g")), second);
    // Registering null takes the earlier loader out of use. Get then gives the shared null loader,
    // so its callers need no null check; TryGet is the one that answers null.
    registry.Register(GameId("g"), nullptr);
    EXPECT_EQ(registry.Get(GameId("g")), NoGameEntityLoader::Instance());
    EXPECT_EQ(registry.Get(GameId("other")), NoGameEntityLoader::Instance());
    EXPECT_EQ(registry.TryGet(GameId("other")), nullptr);
    // Caught by hand so that the message can be compared. The failure line covers the case where
    // nothing is thrown.
    try {
        registry.Register(GameId::None, first);
        ADD_FAILURE() << "registered under the none id";
    } catch (const System::ArgumentException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot register an entity loader without a valid game id. (Parameter 'gameId')");
    }
    // The refused call must not have stored the loader before it threw.
    EXPECT_EQ(registry.TryGet(GameId::None), nullptr);
}

} // namespace GameEntityLoadingTest
