/*
 * Checks who counts as a paying user, how level progress and attempt starts reach the ads side,
 * and which ad formats are on, all against small hand-written fakes. Each test builds a Rig,
 * changes public fields of the fakes and then asks one of the composer's providers. The fakes are
 * shared with the composer through pointers and are often changed after it was built, so the tests
 * also rely on the providers reading live values rather than a copy taken at construction.
 */
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/PayingUser.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/ads/AdsClient.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>

namespace AdsProvidersTest {

namespace {

namespace K = KorvaneModules;

class Settings final : public TestSupport::UserSettingsStub {
public:
    // The pointer is type-erased, so the type check is what makes a cast back to PersistableState
    // valid; a request for any other type gets null.
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(K::InAppPurchase::Data::PersistableState) ? purchases : nullptr;
    }
    // Only counts, so a test can tell that marking the user was followed by a save.
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<K::InAppPurchase::Data::PersistableState> purchases =
        std::make_shared<K::InAppPurchase::Data::PersistableState>();
    int saves = 0;
};

class Repository final : public K::Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(Client::Ads::InterstitialConfig) ? config : nullptr;
    }
    // Stays null until a test assigns it, so by default even a request for InterstitialConfig
    // finds nothing, which is the unconfigured case.
    std::shared_ptr<Client::Ads::InterstitialConfig> config;
};

class Factory final : public K::Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<K::Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repository;
    }
    // Held by its concrete type, so tests can reach the config through the factory.
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
};

class Items final : public K::Items::IItems {
public:
    void Give(const std::vector<K::GameItems::GameItemAmount>&, const K::Items::ItemContext&) override {}
    void Spend(const K::GameItems::GameItemAmount&, const K::Items::ItemContext&) override {}
    // Matches the full text form of the id, with its "Inventory|" prefix, while the timed removal
    // in the Inventory fake goes by a bare item name.
    std::int32_t GetAmount(const K::GameItems::GameItemId& id) override {
        return id.ToString() == "Inventory|AdsRemovedPermanentlyToken" ? tokens : 0;
    }
    Fibers::Routine Purchase(std::shared_ptr<const K::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    std::int32_t tokens = 0;
};

class Inventory final : public K::InventoryItems::IInventoryItems {
public:
    // The subscriptions are empty and no handler is kept, so a change to this fake is noticed only
    // by code that asks again.
    Engine::Subscription SubscribeInventoryChanged(K::InventoryItems::InventoryChangedHandler) override {
        return {};
    }
    Engine::Subscription SubscribeUnlimitedItemTimeAdded(K::InventoryItems::ItemNameHandler) override {
        return {};
    }
    Engine::Subscription SubscribeUnlimitedItemTimerExpired(K::InventoryItems::ItemNameHandler) override {
        return {};
    }
    std::int32_t GetMaxAllowedAmount(const std::string&) override { return 0; }
    bool IsItemCurrentlyUnlimited(const std::string& item) override {
        return timedRemoval && item == "TimedAdRemoval";
    }
    std::int32_t UnlimitedSecondsLeft(const std::string&) override { return 0; }
    bool IsItemRegenerating(const std::string&) override { return false; }
    std::int32_t GetSecondsLeftUntilItemRegenerate(const std::string&) override { return 0; }
    void ConsumeWithoutEconomyEvents(const std::string&, std::int32_t) override {}
    bool timedRemoval = false;
};

class Progression final : public K::MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed; }
    // The index counts from zero and the number from one: level 7 has index 6.
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override { return level; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    // Holds no target until some code assigns one; calling it while empty would throw
    // std::bad_function_call, so a test may fire it only after the composer has hooked in.
    std::function<void()> changed;
    std::int32_t level = 7;
};

struct Rig {
    Rig() : composer(progression, nullptr, settings, factory, items, inventory, sessionEvents) {}
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Factory> factory = std::make_shared<Factory>();
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    std::shared_ptr<K::LevelAbstractions::LevelSessionEvents> sessionEvents =
        std::make_shared<K::LevelAbstractions::LevelSessionEvents>();
    // Must stay the last member: members are initialised in declaration order, and the constructor
    // passes all the pointers above to it.
    Client::Ads::AdsProvidersSystemComposer composer;
};

TEST(AdsProvidersTest, APayingUserBoughtWithApriOrHoldsTheTokenOrRunsATimedRemoval) {
    struct Case {
        const char* name;
        bool configured;
        bool apri;
        bool bought;
        std::int32_t tokens;
        bool timed;
        bool paying;
    };
    // A purchase counts only together with apri, while a token or a running timed removal is
    // enough alone. The last row has a purchase but no config, which must read like apri off.
    const std::vector<Case> cases{
        {"nothing", true, false, false, 0, false, false},
        {"bought coins, apri off", true, false, true, 0, false, false},
        {"bought coins, apri on", true, true, true, 0, false, true},
        {"apri on without a purchase", true, true, false, 0, false, false},
        {"the token whatever apri says", true, false, false, 1, false, true},
        {"a timed removal running", true, false, false, 0, true, true},
        {"no InterstitialConfig reads apri off", false, false, true, 0, false, false},
    };
    for (const Case& c : cases) {
        // A fresh rig for each row keeps tokens, purchases and config of one case out of the next.
        Rig rig;
        // Without a config there is nowhere to put the apri flag, so the row's value is not
        // applied.
        if (c.configured) {
            rig.factory->repository->config = std::make_shared<Client::Ads::InterstitialConfig>();
            rig.factory->repository->config->AnyPurchaseRemovesInterstitials = c.apri;
        }
        rig.settings->purchases->IsPayingUser = c.bought;
        rig.items->tokens = c.tokens;
        rig.inventory->timedRemoval = c.timed;
        EXPECT_EQ(rig.composer.payingUserProvider->IsPayingUser(), c.paying) << c.name;
    }
}

TEST(AdsProvidersTest, TheUpdaterMarksThePurchaseStateAndSavesAndTheAnswerIsNeverCached) {
    Rig rig;
    rig.factory->repository->config = std::make_shared<Client::Ads::InterstitialConfig>();
    rig.factory->repository->config->AnyPurchaseRemovesInterstitials = true;
    // Asked before the mark on purpose: an answer remembered from this call would make the last
    // check fail. With the config already on, the purchase mark is the only thing missing.
    EXPECT_FALSE(rig.composer.payingUserProvider->IsPayingUser());
    rig.composer.payingUserUpdater->MarkAsPayingUser();
    EXPECT_TRUE(rig.settings->purchases->IsPayingUser);
    EXPECT_EQ(rig.settings->saves, 1);
    EXPECT_TRUE(rig.composer.payingUserProvider->IsPayingUser());
}

TEST(AdsProvidersTest, ProgressionLevelStartsAndTheFormatsThatAreOn) {
    Rig rig;
    EXPECT_EQ(rig.composer.gameProgressionProvider->Get(), 7);
    int changes = 0;
    auto changed =
        rig.composer.gameProgressionProvider->OnGameProgressionChanged().Subscribe([&] { ++changes; });
    // The fake announces nothing by itself, so the level is set first and the callback fired after
    // it; a listener that asks during the callback then sees 8.
    rig.progression->level = 8;
    rig.progression->changed();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig.composer.gameProgressionProvider->Get(), 8);

    int attempts = 0;
    auto started = rig.composer.adsLevelEvents->AttemptStarted().Subscribe([&] { ++attempts; });
    // The session start is there to be ignored: one session and two attempts must give 2, where
    // counting both kinds would give 3.
    rig.sessionEvents->InvokeSessionStarted(nullptr);
    rig.sessionEvents->InvokeAttemptStarted(nullptr);
    rig.sessionEvents->InvokeAttemptStarted(nullptr);
    EXPECT_EQ(attempts, 2) << "attempt starts only";

    // No InterstitialConfig was set in this rig, so these are the answers without any
    // configuration.
    EXPECT_TRUE(rig.composer.adAvailabilityProvider->AreRewardedVideosEnabled());
    EXPECT_TRUE(rig.composer.adAvailabilityProvider->AreInterstitialsEnabled());
    EXPECT_FALSE(rig.composer.adAvailabilityProvider->AreBannersEnabled());
}

} // namespace

} // namespace AdsProvidersTest
