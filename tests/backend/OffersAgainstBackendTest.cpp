// The offers over the booted game's feature manager against the development server's executable:
// its scheduled offers are fetched, one activates at boot completion, and its state is there
// again after the game restarts on its data folder.

#include "boot/constants/BuildSecrets.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "liveops/feature_manager/FeatureDataProviders.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/last_chance_sale/LastChance.h"
#include "liveops/offers/OffersPackage.h"
#include "liveops/offers/canvas/OffersViewAssets.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/support/economy/EconomyWorld.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace KorvaneModules;
namespace FM = KorvaneModules::FeatureManager;
using BackendTests::BackendProcess;

struct Anything final : Offers::IOffersAssetsAvailability,
                        Offers::IOfferItemQuerier,
                        Offers::IOfferItemResolver,
                        Offers::ICurrentLevelProvider {
    bool AreAssetsAvailable() override { return true; }
    bool IsCoin(const GameItems::GameItemId& id) override { return id.ItemName() == "Coin"; }
    std::string ResolveInventoryItemId(const std::string& name) override { return name; }
    std::int32_t Value() override { return 10; }
};

class OffersAgainstBackendTest : public ComposedGameTest::ComposedGame {
protected:
    OffersAgainstBackendTest() : ComposedGame("offers-against-backend") {}

    void PointTheGameAt(const std::string& url) {
        std::ofstream(folder.Path() / BuildSecrets::SettingsFileName)
            << R"({"CLOUD_URL": ")" << url << R"(", "SHARED_GAME_SECRET": ")" << BackendTests::SharedSecret
            << R"("})";
    }
    std::optional<std::string> UpdateFeatureLists(FM::IFeatureManager& manager) {
        std::optional<std::optional<std::string>> answer;
        manager.UpdateFeatureLists([&](const std::optional<std::string>& error) { answer = error; });
        for (int i = 0; i < 3000 && !answer; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(answer.has_value()) << "the feature-list update did not end";
        return answer.value_or("no answer");
    }
    // The offers over the running game's services, with a boot of their own to complete.
    // New feature data is no trigger here (a registry of its own): the boot's completion is.
    std::unique_ptr<Offers::OffersPackage> ComposeOffers() {
        // The game's manager (with its decorators) and the manager itself for the unfiltered lists.
        // The container owns its products; the offers take them without owning, as a handler
        // registered with the manager would otherwise keep the first run's manager alive.
        const auto gameManager = Unowned(Get<FM::IFeatureManager>());
        EXPECT_NE(gameManager, nullptr);
        std::shared_ptr<FM::FeatureManager> shared(FM::FeatureManager::Instance(), [](auto*) {});
        Offers::OffersDependencies d;
        d.featureManager = gameManager;
        d.unfilteredFeatures = shared;
        d.featureDataProviderRegistry = std::make_shared<FM::FeatureDataProviderRegistry>();
        d.configurationGetterFactory = Unowned(Get<Configuration::IConfigurationGetterFactory>());
        d.userSettings = Unowned(Get<Korvane::IUserSettings>());
        d.lifeCycle = lifeCycle;
        d.analytics = std::make_shared<Analytics::RecordingAnalytics>();
        d.lastChance = std::make_shared<LastChanceSale::LastChance>(
            gameManager, std::make_shared<RuntimeTools::KorvaneDateTime>());
        d.templates = OffersForCanvas::OffersViewsTemplates::WithShippedTemplates();
        d.assetsAvailability = anything;
        d.itemQuerier = anything;
        d.itemResolver = anything;
        d.currentLevelProvider = anything;
        return std::make_unique<Offers::OffersPackage>(d);
    }
    template <class T> static std::shared_ptr<T> Unowned(const std::shared_ptr<T>& product) {
        return std::shared_ptr<T>(product.get(), [](T*) {});
    }
    std::vector<std::string> ActivatedOffers(Offers::OffersPackage& offers) {
        std::vector<std::string> names;
        for (const auto& instance :
             FM::FeatureManager::Instance()->GetActivatedFeatures(offers.offersHandler))
            names.push_back(instance->Id());
        return names;
    }

    std::shared_ptr<TestSupport::FakeLifeCycleEvents> lifeCycle =
        std::make_shared<TestSupport::FakeLifeCycleEvents>();
    std::shared_ptr<Anything> anything = std::make_shared<Anything>();
    TestSupport::TempFolder serverFolder{"offers-backend-data"};
};

TEST_F(OffersAgainstBackendTest, AScheduledOfferActivatesAtBootCompletionAndSurvivesARestart) {
    // A first start seeds the schedule; the offers begin within a minute, so the server comes back
    // on its data with its clock two minutes on.
    auto server = std::make_unique<BackendProcess>(serverFolder / "data");
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    const int port = server->Port();
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
    server = std::make_unique<BackendProcess>(
        serverFolder / "data",
        std::vector<std::string>{"--port", std::to_string(port), "--time-shift", "120"});
    ASSERT_EQ(server->Port(), port);
    PointTheGameAt(server->Url());
    Start();
    if (HasFatalFailure()) return;

    // The handler is registered first, so that the request names the offers' meta-data version.
    auto offers = ComposeOffers();
    ASSERT_EQ(UpdateFeatureLists(*FM::FeatureManager::Instance()), std::nullopt);
    // The embedded module is the game's.
    const auto config =
        offers->dependencies.configurationGetterFactory->GetConfiguration<Offers::OffersConfig>()->Get();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GlobalCooldown, 1800);
    EXPECT_EQ(config->MinimumLevel, 2);

    EXPECT_EQ(FM::FeatureManager::Instance()->GetAvailableFeatures(offers->offersHandler).size(), 3u)
        << "the day's three offers";
    EXPECT_TRUE(ActivatedOffers(*offers).empty());
    lifeCycle->BootWasCompleted();
    const auto activated = ActivatedOffers(*offers);
    ASSERT_EQ(activated.size(), 1u);
    std::int32_t shownAt = 0;
    {
        // The coin offer: the three-tier offer names store products this build's store does not know.
        // Offers hold the game's manager: this one goes before the game stops.
        const auto offer =
            std::dynamic_pointer_cast<Offers::IOffer>(offers->offerFactory->Create(activated[0]));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->GetAnalyticsId(), "daily-coins");
        EXPECT_EQ(offer->GetOfferAtIndex(0)->GetType(), Offers::OfferTypeEnum::Coins);
        offer->SetLastShowingTimeStamp();
        shownAt = offer->GetLastShowingTimeStamp();
        EXPECT_GT(shownAt, 0);
    }
    Step();

    // A new run on the same folder: the instance and its state come back from the save data, and
    // its version-1 meta data is brought up to version 3.
    offers.reset();
    Stop();
    ASSERT_EQ(FM::FeatureManager::Instance(), nullptr) << "nothing keeps the first run's manager";
    Start();
    if (HasFatalFailure()) return;
    offers = ComposeOffers();
    EXPECT_EQ(ActivatedOffers(*offers), activated);
    {
        const auto again =
            std::dynamic_pointer_cast<Offers::IOffer>(offers->offerFactory->Create(activated[0]));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetLastShowingTimeStamp(), shownAt);
        EXPECT_EQ(again->GetOfferAtIndex(0)->GetRewards().front().ItemId, "Inventory|Life");
    }

    offers.reset();
    Stop();
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
}

} // namespace
