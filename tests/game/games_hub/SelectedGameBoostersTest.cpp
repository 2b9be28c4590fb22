/*
 * These tests pin down how booster calls reach the services of whichever game is selected. The
 * composer supplies a registry that maps game ids to services, and facades that look up the
 * current selection and pass the call on. The tests register two sets of fakes under "a" and "b",
 * move the selection by hand, and read the marks left in the fakes to see which object was asked.
 * With nothing selected or nothing registered, the answers come from the shared NoBoosterServices
 * instance. Routines have to be drained through a fiber before their effects can be checked.
 */
#include "game/games_hub/SelectedGameBoosters.h"

#include "core/fibers/Fiber.h"
#include "game/games_hub/SelectedGameProvider.h"

#include <gtest/gtest.h>

namespace SelectedGameBoostersTest {

using namespace KorvaneModules;
using namespace KorvaneModules::GamesHub;
using namespace KorvaneModules::GamesHub::Boosters;
using KorvaneModules::Boosters::BoosterPurchaseResult;
using KorvaneModules::Boosters::BoosterRunRequest;
using KorvaneModules::Boosters::BoosterSelectionSource;
using KorvaneModules::Boosters::NoBoosterServices;

// Select only stores the id and does not raise changed_. The facades therefore get no notice of a
// switch here, and the tests pass only if they read Selected() again when they are used.
class ManualSelection final : public ISelectedGameProvider {
public:
    Engine::Signal<const GameId&>& SelectedChanged() override { return changed_; }
    GameId Selected() override { return selected_; }
    void Select(const GameId& gameId) override { selected_ = gameId; }

private:
    // Starting at None means a fresh fixture has no game, which is the state the neutral set is
    // tested in.
    GameId selected_ = GameId::None;
    Engine::Signal<const GameId&> changed_;
};

// A selector that remembers the one booster selected; what it holds tells which object was asked.
class OneSelector final : public KorvaneModules::Boosters::IBoosterSelector {
public:
    std::string selected;
    void Select(const std::string& boosterId, BoosterSelectionSource) override { selected = boosterId; }
    void Deselect(const std::string&) override { selected.clear(); }
    bool IsSelected(const std::string& boosterId) override { return boosterId == selected; }
    BoosterSelectionSource GetSelectionSource(const std::string&) override {
        // Differs from the Normal that GameBoosters returns, so the value alone shows that the
        // selector answered and not the boosters object.
        return BoosterSelectionSource::Free;
    }
    std::vector<std::string> GetSelectedBoosters() override { return {selected}; }
    void Clear() override { selected.clear(); }
};

// One game's boosters: every booster owned `amount` times; runs and refills leave their mark.
class GameBoosters final : public KorvaneModules::Boosters::IBoosters {
public:
    explicit GameBoosters(std::int32_t amount) : amount_(amount) {}
    std::vector<std::string> runs;
    // Written only by this object's own Select. It stays empty as long as the facade sends
    // selections to the services' selector instead.
    std::string ownSelection;
    std::int32_t GetAmount(const std::string&) override { return amount_; }
    // The fixed yes answers from here on are the opposite of what the neutral set gives for
    // TrySpend, CanAfford and IsUnlocked.
    bool IsUnlimited(const std::string&) override { return true; }
    float GetUnlimitedTimeRemainingSeconds(const std::string&) override { return 5; }
    void Add(const std::string&, std::int32_t amount) override { amount_ += amount; }
    bool TrySpend(const std::string&) override { return true; }
    bool CanAfford(const std::shared_ptr<KorvaneModules::Boosters::IBooster>&) override { return true; }
    void Purchase(const std::shared_ptr<KorvaneModules::Boosters::IBooster>&) override {}
    bool IsUnlocked(const std::string&) override { return true; }
    // The request is taken by value, so it is kept in the coroutine frame and stays valid when the
    // routine is stepped after the caller's temporary is gone.
    Fibers::Routine Run(BoosterRunRequest request) override {
        runs.push_back(request.ShouldSpend ? "spend" : "free");
        // Needed although nothing is awaited: it is what makes the function a coroutine that
        // returns a Routine.
        co_return;
    }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBoosterMetaData>> GetAllBoosters() override {
        return {};
    }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterMetaData> GetBooster(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterMetaData>
    Find(const KorvaneModules::Boosters::BoosterMetaDataPredicate&) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBoosterMetaData>>
    FindAll(const KorvaneModules::Boosters::BoosterMetaDataPredicate&) override {
        return {};
    }
    void Select(const std::string& boosterId, BoosterSelectionSource) override { ownSelection = boosterId; }
    void Deselect(const std::string&) override {}
    bool IsSelected(const std::string& boosterId) override { return boosterId == ownSelection; }
    BoosterSelectionSource GetSelectionSource(const std::string&) override {
        return BoosterSelectionSource::Normal;
    }
    std::vector<std::string> GetSelectedBoosters() override { return {}; }
    void Clear() override {}

private:
    std::int32_t amount_;
};

// Writes Purchased into the shared result. A caller that seeds the result with another value can
// tell from it that this runner's body was executed.
class Refill final : public KorvaneModules::Boosters::IRefillBoosterFlowRunner {
public:
    Fibers::Routine Run(std::shared_ptr<KorvaneModules::Boosters::IBooster>,
                        std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) override {
        result->value = BoosterPurchaseResult::Purchased;
        co_return;
    }
};

// A game's services: its own boosters and selector over the neutral rest.
class GameServices final : public KorvaneModules::Boosters::IBoosterServices {
public:
    explicit GameServices(std::int32_t amount) : boosters(std::make_shared<GameBoosters>(amount)) {}
    // Held by its concrete type so that tests can read runs and ownSelection, which the interface
    // returned by Boosters() does not offer.
    std::shared_ptr<GameBoosters> boosters;
    // A separate object from boosters, although both can select. That split lets a test see which
    // of the two received a Select call.
    std::shared_ptr<OneSelector> selector = std::make_shared<OneSelector>();
    std::shared_ptr<KorvaneModules::Boosters::IBoosters> Boosters() override { return boosters; }
    std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> RefillBoosterFlowRunner() override {
        // A new runner for each call is enough, since Refill keeps no state and reports only
        // through the result it is given.
        return std::make_shared<Refill>();
    }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> BoosterRegistry() override {
        // Borrowed from the neutral instance because these tests never look at a game's own
        // registries or button controllers, yet the interface has to be implemented in full.
        return NoBoosterServices::Instance()->BoosterRegistry();
    }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterRunnableRegistry> BoosterRunnableRegistry() override {
        return NoBoosterServices::Instance()->BoosterRunnableRegistry();
    }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory>
    BoosterButtonControllerFactory() override {
        return NoBoosterServices::Instance()->BoosterButtonControllerFactory();
    }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> BoosterSelector() override {
        return selector;
    }
    std::shared_ptr<Engine::GameObject> PreLevelBoosterButtonPrefab() override { return nullptr; }
};

// Runs a routine to its end on the calling thread. The fiber takes ownership of the routine, so
// callers must move it in, and a routine that never finished would keep this from returning.
void Drain(Fibers::Routine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

class SelectedGameBoostersFixture : public ::testing::Test {
protected:
    // Declared before composer because members are initialised in declaration order and the
    // composer is built from this pointer.
    std::shared_ptr<ManualSelection> selection = std::make_shared<ManualSelection>();
    SelectedGameBoostersSystemComposer composer{selection};
    // The amounts differ, so GetAmount identifies the game that answered: 3 is a and 8 is b.
    std::shared_ptr<GameServices> a = std::make_shared<GameServices>(3),
                                  b = std::make_shared<GameServices>(8);
};

TEST_F(SelectedGameBoostersFixture, TheRegistryRefusesTheNoneIdAndAnswersNeutrallyForTheRest) {
    auto& registry = *composer.gameBoosterServicesRegistry;
    // None stands for no selection, so it can never own services. The refusal is an exception,
    // whereas looking up None below simply fails.
    EXPECT_THROW(registry.Register(GameId::None, a), System::ArgumentException);
    std::shared_ptr<KorvaneModules::Boosters::IBoosterServices> found;
    EXPECT_FALSE(registry.TryGet(GameId::None, found));
    // Get has an answer for an unknown id, the shared neutral instance, so its callers need no
    // null check. TryGet is the call that tells unknown from known.
    EXPECT_EQ(registry.Get(GameId("a")), NoBoosterServices::Instance());

    registry.Register(GameId("a"), a);
    // Registering an id again replaces its services without an error, so Get now gives b and no
    // longer a.
    registry.Register(GameId("a"), b);
    EXPECT_EQ(registry.Get(GameId("a")), b);
    // Null services are accepted but turned into the neutral instance. The id still counts as
    // registered, which is why TryGet succeeds and found is not null.
    registry.Register(GameId("a"), nullptr);
    EXPECT_TRUE(registry.TryGet(GameId("a"), found));
    EXPECT_EQ(found, NoBoosterServices::Instance());
}

TEST_F(SelectedGameBoostersFixture, FacadesFollowTheSelectionAndSelectThroughTheServicesSelector) {
    composer.gameBoosterServicesRegistry->Register(GameId("a"), a);
    composer.gameBoosterServicesRegistry->Register(GameId("b"), b);
    auto& boosters = *composer.boosters;
    EXPECT_EQ(boosters.GetAmount("hammer"), 0) << "nothing selected yet: the neutral set";
    selection->Select(GameId("a"));
    EXPECT_EQ(boosters.GetAmount("hammer"), 3);
    // Goes to the services' BoosterSelector(), not to IBoosters::Select on the game's boosters:
    // the selector holds "hammer" while ownSelection stays empty.
    boosters.Select("hammer", BoosterSelectionSource::Normal);
    EXPECT_EQ(a->selector->selected, "hammer");
    EXPECT_EQ(a->boosters->ownSelection, "");
    EXPECT_TRUE(boosters.IsSelected("hammer"));
    // Normal was passed in, but OneSelector ignores it and reports Free, so the query also went to
    // the selector.
    EXPECT_EQ(boosters.GetSelectionSource("hammer"), BoosterSelectionSource::Free);
    selection->Select(GameId("b"));
    EXPECT_EQ(boosters.GetAmount("hammer"), 8);
    // Each game has its own selector. The hammer chosen under a is not carried over, because b's
    // selector was never told of it.
    EXPECT_FALSE(boosters.IsSelected("hammer"));
}

// Both routines are created while a is selected and stepped after the switch to b. The game is
// looked up at the first step, so a must show no run at all.
TEST_F(SelectedGameBoostersFixture, ARoutineFindsItsGameWhenFirstStepped) {
    composer.gameBoosterServicesRegistry->Register(GameId("a"), a);
    composer.gameBoosterServicesRegistry->Register(GameId("b"), b);
    selection->Select(GameId("a"));
    Fibers::Routine run = composer.boosters->Run(BoosterRunRequest{nullptr, true});
    auto result = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
    // Seeded with a value Refill does not write, so Purchased at the end proves that its body ran.
    // The runner is the same for both games, so only the runs lists show which game was used.
    result->value = BoosterPurchaseResult::Cancelled;
    Fibers::Routine refill = composer.refillBoosterFlowRunner->Run(nullptr, result);
    selection->Select(GameId("b"));
    Drain(std::move(run));
    Drain(std::move(refill));
    EXPECT_TRUE(a->boosters->runs.empty());
    EXPECT_EQ(b->boosters->runs, (std::vector<std::string>{"spend"}));
    EXPECT_EQ(result->value, BoosterPurchaseResult::Purchased);
}

// Nothing is registered or selected here, so these calls end in the neutral set.
TEST_F(SelectedGameBoostersFixture, TheNeutralSetOwnsAndDoesNothing) {
    auto& boosters = *composer.boosters;
    // The added amount is dropped: the next read is 0, not 5.
    boosters.Add("hammer", 5);
    EXPECT_EQ(boosters.GetAmount("hammer"), 0);
    EXPECT_FALSE(boosters.TrySpend("hammer"));
    EXPECT_FALSE(boosters.IsUnlocked("hammer"));
    EXPECT_FALSE(boosters.CanAfford(nullptr));
    boosters.Select("hammer", BoosterSelectionSource::Unlimited);
    EXPECT_FALSE(boosters.IsSelected("hammer"));
    EXPECT_TRUE(boosters.GetSelectedBoosters().empty());
    // The Unlimited passed to Select was not kept, and Normal is the answer for a booster that is
    // not selected.
    EXPECT_EQ(boosters.GetSelectionSource("hammer"), BoosterSelectionSource::Normal);
    EXPECT_EQ(composer.boosterRegistry->Get("hammer"), nullptr);
    EXPECT_EQ(composer.boosterButtonPrefabProvider->PreLevelButtonPrefab(), nullptr);
    // The neutral factory returns a real controller even for null arguments, so callers can run
    // Setup and TearDown without asking whether a game is there.
    auto controller = composer.boosterButtonControllerFactory->Create(nullptr, nullptr);
    ASSERT_NE(controller, nullptr);
    controller->Setup();
    controller->TearDown();
    auto result = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
    // Seeded the other way round from the test above, since the neutral runner is expected to
    // write Cancelled itself. Leaving the result untouched would fail.
    result->value = BoosterPurchaseResult::Purchased;
    Drain(composer.refillBoosterFlowRunner->Run(nullptr, result));
    EXPECT_EQ(result->value, BoosterPurchaseResult::Cancelled);
    // Has no expectation after it: the check is that the neutral run ends, even for a default
    // request.
    Drain(boosters.Run(BoosterRunRequest{}));
}

TEST(GameBoosterPlayerLevelRegistry, ASecondProviderReplacesTheFirstInItsPlace) {
    class Level final : public KorvaneModules::Boosters::IPlayerLevelProvider {
    public:
        explicit Level(std::int32_t level) : level_(level) {}
        std::int32_t CurrentLevel() override { return level_; }

    private:
        std::int32_t level_;
    };
    GameBoosterPlayerLevelRegistry registry;
    EXPECT_EQ(registry.GetCurrentLevel(GameId("a")), 0);
    registry.RegisterGame(GameId("a"), std::make_shared<Level>(4));
    registry.RegisterGame(GameId("b"), std::make_shared<Level>(9));
    // Replaces the provider for "a" in place. The ids stay {a, b} with neither a second "a" nor a
    // move to the end, and the level becomes 6 instead of 4.
    registry.RegisterGame(GameId("a"), std::make_shared<Level>(6));
    EXPECT_EQ(registry.RegisteredGameIds(), (std::vector<GameId>{GameId("a"), GameId("b")}));
    EXPECT_EQ(registry.GetCurrentLevel(GameId("a")), 6);
    // An id without a provider gives level 0, and the empty id is treated the same way and not
    // rejected.
    EXPECT_EQ(registry.GetCurrentLevel(GameId("")), 0);
}

} // namespace SelectedGameBoostersTest
