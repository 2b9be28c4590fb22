/*
 * Covers rewarded ad state that is stored between runs, and the game code that acts on rewards.
 * Pending rewards go into an in-memory record and are queried by context and current level, with
 * the stored copy read when boot completes. Tutorial flags go through signed player prefs, which
 * have to be initialized before use, and tooltips advance as the player is stepped. The client
 * tests raise a reward signal by hand and follow it to the item service, then check which contexts
 * depend on the lives state.
 */
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/rewarded/PersistedRewardedAdRewards.h"
#include "economy/ads/rewarded/RewardedVideoAdsTutorials.h"
#include "game/ads/rewarded/RewardedAdsClient.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/economy/ads/rewarded/RewardedAdsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gtest/gtest.h>

namespace RewardedAdsPersistenceTest {

namespace {

using namespace RewardedAdsTestSupport;

class MemoryRecord final : public KorvanePrefs::ILocalStorageObject<PersistedAdReward> {
public:
    void Save(const PersistedAdReward& data) override {
        stored = data;
        ++saves;
    }
    bool Exists() override { return stored.has_value(); }
    // Dereferences the optional without a check, so Exists has to be true before a caller loads.
    PersistedAdReward Load() override { return *stored; }
    void Delete() override { stored.reset(); }
    std::optional<PersistedAdReward> stored;
    // Counts writes, which lets tests tell a query that rewrote the record from one that merely
    // read it.
    int saves = 0;
};

class Level final : public Ads::IGameProgressionProvider {
public:
    std::int32_t Get() override { return level; }
    std::int32_t level = 12;
};

class PersistedRewardsTest : public ::testing::Test {
protected:
    // Runs after the members are built, so persisted already listens when boot completes, and
    // tests begin with the read of the empty storage behind them.
    PersistedRewardsTest() { lifeCycle.BootWasCompleted(); }
    // Declared ahead of persisted, which receives its address and must be destroyed first.
    TestSupport::FakeLifeCycleEvents lifeCycle;
    std::shared_ptr<MemoryRecord> storage = std::make_shared<MemoryRecord>();
    std::shared_ptr<Level> level = std::make_shared<Level>();
    PersistedRewardedAdRewards persisted{storage, level, &lifeCycle};
    const GameItemAmounts coins{GameItemAmount(GameItemId("Ads", "Coin"), 10)};
};

TEST_F(PersistedRewardsTest, PendingRewardsHoldForTheirLevelAndContextOnly) {
    persisted.MarkRewardAsPending(coins, "X");
    EXPECT_EQ(storage->saves, 1);
    EXPECT_FALSE(persisted.IsThereAnyPendingRewardForContext(std::nullopt));
    EXPECT_FALSE(persisted.IsThereAnyPendingRewardForContext(std::string("Y")));
    EXPECT_TRUE(persisted.IsThereAnyPendingRewardForContext(std::string("X")));
    // Asking with no context or the wrong one leaves the record alone: the save count is still 1,
    // and "X" finds its rewards afterwards.
    EXPECT_EQ(storage->saves, 1);
    auto preview = persisted.PreviewPendingRewardSequence();
    // The preview is a sequence already at its end with the rewards unlocked, so they can be
    // collected without showing an ad.
    EXPECT_TRUE(preview->CompletedSequence());
    EXPECT_EQ(CollectUnlockedRewards(*preview), coins);

    level->level = 13;
    // The rewards were stored at level 12. A query at level 13 answers false even for the right
    // context and also overwrites the record with no rewards, the new level and an empty context.
    // The record still exists; it is not deleted.
    EXPECT_FALSE(persisted.IsThereAnyPendingRewardForContext(std::string("X")));
    ASSERT_TRUE(storage->stored.has_value());
    EXPECT_TRUE(storage->stored->Rewards->empty());
    EXPECT_EQ(storage->stored->Level, 13);
    EXPECT_EQ(storage->stored->Context, "");
}

TEST_F(PersistedRewardsTest, AnEmptyRecordAnswersFalseWithoutBeingCleared) {
    persisted.MarkRewardAsPending({}, "X");
    EXPECT_FALSE(persisted.IsThereAnyPendingRewardForContext(std::string("X")));
    // The one save is the marking itself. A record without rewards is answered before the step
    // that would rewrite it.
    EXPECT_EQ(storage->saves, 1);
}

TEST_F(PersistedRewardsTest, StoredRecordIsReadAtBootCompletion) {
    PersistedAdReward record;
    record.Rewards = coins;
    record.Level = 12;
    record.Context = "X";
    storage->stored = record;
    // A second life cycle source whose boot is still outstanding, so the moment of reading can be
    // observed: the matching record is ignored until BootWasCompleted.
    TestSupport::FakeLifeCycleEvents later;
    PersistedRewardedAdRewards reloaded(storage, level, &later);
    EXPECT_FALSE(reloaded.IsThereAnyPendingRewardForContext(std::string("X")));
    later.BootWasCompleted();
    EXPECT_TRUE(reloaded.IsThereAnyPendingRewardForContext(std::string("X")));
}

// ---- tutorials ------------------------------------------------------------------------------

class TutorialsTest : public ::testing::Test {
protected:
    // Prefs are process-wide, so flags left by another test are wiped before signing is
    // initialized. Attaching the fiber controller ties it to this fixture's player.
    TutorialsTest() {
        Fibers::FiberCtrl::AttachTo(player);
        Engine::PlayerPrefs::DeleteAll();
        KorvanePlayerPrefs::Initialize("rewarded-ads-secret");
    }
    ~TutorialsTest() override {
        // The destructor body runs before members are destroyed, so the controller is detached
        // while the player still exists.
        Fibers::FiberCtrl::Detach();
        Engine::PlayerPrefs::DeleteAll();
    }
    Engine::Player player;
    // Members are built before the constructor body, so this object exists before prefs are
    // initialized. It is first asked for a flag inside the tests, when initialization is done.
    RewardedVideoAdsTutorialPersistence persistence{
        std::make_shared<RewardedVideoAdsStorageFactory>(),
        std::make_shared<Ads::RewardedVideoAdsTutorialContextProvider>()};
};

TEST_F(TutorialsTest, RefillPlacementsShareOneSignedFlag) {
    EXPECT_FALSE(persistence.HasShownTutorialForContext("Refill_Lives"));
    persistence.SaveTutorialShownForContext("Refill_Lives");
    EXPECT_TRUE(persistence.HasShownTutorialForContext("Refill_Booster"));
    EXPECT_FALSE(persistence.HasShownTutorialForContext("Aftermath"));
    // Checks the stored key itself: both refill contexts reduce to the prefix "Refill_", so
    // showing or clearing one does the same for the other. "Aftermath" stays separate.
    EXPECT_TRUE(
        KorvanePrefs::PlayerPrefsSignedString("RewardedAdsStorage", "TutorialShown_Refill_").Exists());
    persistence.ClearTutorialShownForContext("Refill_Booster");
    EXPECT_FALSE(persistence.HasShownTutorialForContext("Refill_Lives"));
}

TEST_F(TutorialsTest, NoTemplateLogsAndLeavesTheFlagUnset) {
    auto getter = std::make_shared<RewardedVideoAdsTutorialDatabaseGetter>("Nowhere");
    // The handler gets a copy of the persistence. The fixture's own object can still verify the
    // outcome because both work on the same stored prefs.
    RewardedVideoAdsTutorialHandler handler(
        std::make_shared<RewardedVideoAdsTutorialPersistence>(persistence), getter);
    TestSupport::LogCapture logs;
    Engine::GameObject* widget = Engine::GameObject::Create("Widget");
    // The manual bucket leaves stepping to the test, which runs the routine to its end without
    // advancing the player.
    Fibers::Fiber fiber(
        handler.TryShowTutorialForWidget(widget->transform(), widget->transform(), "Aftermath"),
        Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
    EXPECT_TRUE(logs.Logged("No rewarded ads tutorial for Aftermath"));
    // The flag must stay unset when no tutorial could be shown, otherwise the player would miss it
    // once a template is available.
    EXPECT_FALSE(persistence.HasShownTutorialForContext("Aftermath"));
    Engine::Object::DestroyImmediate(widget);
}

TEST_F(TutorialsTest, TooltipHidesAtItsNextFrameAndOnlyOnce) {
    Engine::ObjectTemplates::Register("Tests/Tooltip", [](Engine::GameObject& root) {
        root.AddComponent<AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial>()->autoHideDelay = 1.0f;
    });
    Engine::GameObject* object = Engine::Object::Instantiate("Tests/Tooltip");
    auto* tooltip = object->GetComponent<AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial>();
    int hidden = 0;
    Engine::Subscription subscription = tooltip->Hidden().Subscribe([&] { ++hidden; });
    player.Step(1.0 / 60);
    // Hide is a request: the object is still active right after the call and goes inactive during
    // the next player step.
    tooltip->Hide();
    EXPECT_TRUE(object->activeSelf());
    player.Step(1.0 / 60);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(hidden, 1);
    object->SetActive(true);
    // 90 frames at 1/60 s are 1.5 s, longer than the 1.0 s delay, so a timer that restarted on
    // reactivation would have raised Hidden a second time.
    for (int i = 0; i < 90; ++i)
        player.Step(1.0 / 60);
    EXPECT_EQ(hidden, 1);
    Engine::Object::DestroyImmediate(object);
}

TEST_F(TutorialsTest, TooltipHidesItselfAfterItsDelay) {
    // Uses the same template name as the previous test, so this registration has to take the place
    // of the earlier one for the 0.5 s delay to apply.
    Engine::ObjectTemplates::Register("Tests/Tooltip", [](Engine::GameObject& root) {
        root.AddComponent<AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial>()->autoHideDelay = 0.5f;
    });
    Engine::GameObject* object = Engine::Object::Instantiate("Tests/Tooltip");
    // 20 frames are about 0.33 s, short of the 0.5 s delay. The second batch reaches about 0.67 s,
    // past it.
    for (int i = 0; i < 20; ++i)
        player.Step(1.0 / 60);
    EXPECT_TRUE(object->activeSelf());
    for (int i = 0; i < 20; ++i)
        player.Step(1.0 / 60);
    EXPECT_FALSE(object->activeSelf());
    Engine::Object::DestroyImmediate(object);
}

// ---- the game's client ------------------------------------------------------------------------

class FakeItems final : public Items::IItems {
public:
    void Give(const std::vector<GameItemAmount>& items, const Items::ItemContext& context) override {
        given.insert(given.end(), items.begin(), items.end());
        // Stored once per call, not per item, so the length of this list also shows how many times
        // Give ran.
        categories.push_back(context.SourceCategory);
    }
    void Spend(const GameItemAmount&, const Items::ItemContext&) override {}
    std::int32_t GetAmount(const GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    std::vector<GameItemAmount> given;
    std::vector<std::string> categories;
};

class ReceivingController final : public RewardedVideoAdsViews::IRewardedVideoAdsViewController {
public:
    Engine::Signal<const GameItemAmounts&>& RewardsReceived() override { return received; }
    RewardedVideoAdsViews::IRewardedVideoAdsWidget* CurrentWidget() override { return nullptr; }
    void SetupView(std::shared_ptr<RewardedVideoAdsViews::IRewardedVideoAdsView>) override {}
    Fibers::Routine WaitForAnyRunningAds() override { co_return; }
    void CleanUp() override {}
    void MarkRewardsConsumed() override {}
    Engine::Signal<const GameItemAmounts&> received;
};

class ReceivingControllers final : public RewardedVideoAdsViews::IRewardedVideoAdsViewControllerFactory {
public:
    std::shared_ptr<RewardedVideoAdsViews::IRewardedVideoAdsViewController> Create() override {
        // Keeps a handle on each controller so that a test can raise its signal as if an ad had
        // paid out.
        made.push_back(std::make_shared<ReceivingController>());
        return made.back();
    }
    std::vector<std::shared_ptr<ReceivingController>> made;
};

TEST(RewardedAdsClientTest, LivesRefillGivesTheFirstAmountAsAnInventoryItem) {
    auto controllers = std::make_shared<ReceivingControllers>();
    auto items = std::make_shared<FakeItems>();
    Ads::LivesRefillRewardedAdsPlacement placement(controllers, items);
    int closed = 0;
    placement.Setup(nullptr, [&] { ++closed; });
    // A second setup asks the factory for a new controller, so the signal below is raised on
    // made[1], the current one.
    placement.Setup(nullptr, [&] { ++closed; });
    ASSERT_EQ(controllers->made.size(), 2u);
    controllers->made[1]->received.Raise(
        {GameItemAmount(GameItemId("Ads", "Life"), 1), GameItemAmount(GameItemId("Ads", "Coin"), 5)});
    // Of the two rewards raised, only the first is given, moved from the "Ads" to the "Inventory"
    // category with its amount kept. Coin 5 is not passed on.
    EXPECT_EQ(items->given, std::vector<GameItemAmount>{GameItemAmount(GameItemId("Inventory", "Life"), 1)});
    EXPECT_EQ(items->categories, std::vector<std::string>{"Ads"});
    EXPECT_EQ(closed, 1);
}

TEST(RewardedAdsClientTest, SessionRequirementsConcernTheirOwnContexts) {
    class Lives final : public KorvaneModules::Lives::ILives {
    public:
        Engine::Subscription SubscribeLifeCountChanged(std::function<void()>) override { return {}; }
        std::int32_t GetLivesCount() override { return count; }
        void FillAllLives(const KorvaneModules::Lives::LivesContext*) override {}
        void ConsumeOneLife(const KorvaneModules::Lives::LivesContext*) override {}
        // Depends on the count alone, so the fake can be out of lives and unlimited at once, the
        // combination the last two checks need.
        bool IsOutOfLives() override { return count == 0; }
        std::int32_t LifeRegenerationMaxCount() override { return 5; }
        std::int32_t GetRegenerationTimeLeft() override { return 0; }
        bool HasUnlimitedLives() override { return unlimited; }
        std::int32_t GetTimeLeftForUnlimitedLives() override { return 0; }
        std::int32_t count = 0;
        bool unlimited = false;
    };
    auto lives = std::make_shared<Lives>();
    auto session = std::make_shared<FakeSession>();
    auto requirements = std::make_shared<RewardedVideoVideoAdsSessionRequirements>(session);
    // Constructing the composer is what adds the lives rules to the requirements; the checks then
    // go through the requirements object.
    Ads::RewardedAdsPlacementsSystemComposer composer(requirements, lives);
    EXPECT_TRUE(requirements->MeetsRequirementsForContext("OutOfLives"));
    EXPECT_TRUE(requirements->MeetsRequirementsForContext("OutOfMaxLives"));
    lives->count = 3;
    // With 3 of 5 lives the player is not out, which closes "OutOfLives", but is below the
    // maximum, which keeps "OutOfMaxLives" open. "Aftermath" has no lives rule and is unaffected.
    EXPECT_FALSE(requirements->MeetsRequirementsForContext("OutOfLives"));
    EXPECT_TRUE(requirements->MeetsRequirementsForContext("OutOfMaxLives"));
    EXPECT_TRUE(requirements->MeetsRequirementsForContext("Aftermath"));
    lives->count = 0;
    lives->unlimited = true;
    // Unlimited lives override the count: even at 0, neither refill context is offered.
    EXPECT_FALSE(requirements->MeetsRequirementsForContext("OutOfLives"));
    EXPECT_FALSE(requirements->MeetsRequirementsForContext("OutOfMaxLives"));
}

} // namespace

} // namespace RewardedAdsPersistenceTest
