/*
 * Builds a whole in-app purchase system through its builder, with test doubles around it, and
 * checks start-up fetching, buying, configuration updates and store availability from the outside.
 * Assembly joins the parts: the builder receives a Configuration that tests edit in place, a store
 * side and an analytics recorder, and what it builds is kept as `system`. A purchase goes from a
 * configured product into a purchase flow that runs on `frames`, and its effects are read back
 * from the result, the store side and the recorded events. A configuration change takes two steps
 * in a fixed order: edit the shared config, then raise `updated`.
 */
#include "economy/in_app_purchase/assembly/InAppPurchaseSystem.h"

#include "economy/in_app_purchase/ConfigProductUpdater.h"
#include "economy/in_app_purchase/StoreAvailability.h"
#include "economy/in_app_purchase/development_store/DevelopmentStore.h"
#include "economy/in_app_purchase/store_service/TestPurchaseSheet.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/economy/in_app_purchase/StoreWorld.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace InAppPurchaseSystemTest {

namespace IAP = KorvaneModules::InAppPurchase;

namespace {

using namespace InAppStoreTests;
using IAP::Data::PurchaseStatus;

// Hands out one shared IAPConfig, so a test that appends to `config->InAppProducts` changes what
// later reads see without going through Set(). Nothing is announced until the test raises
// `updated` itself.
class Configuration final : public KorvaneModules::Configuration::IConfigurationManager {
public:
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    // A request for another type than IAPConfig gets null. The match travels as shared_ptr<void>
    // and still shares ownership with `config`, so the caller has to cast it back to IAPConfig.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(IAP::Config::IAPConfig) ? config : nullptr;
    }
    void Set(std::int32_t, std::shared_ptr<KorvaneModules::Configuration::IConfigurationTypeMap>) override {}
    Engine::Signal<> updated;
    std::shared_ptr<IAP::Config::IAPConfig> config = std::make_shared<IAP::Config::IAPConfig>(
        Configured({Info("coins_small", 0.99, 100), Info("coins_large", 19.99, 2500)}));
};

// Builds the system in its constructor and keeps hold of the doubles, so a test can steer them and
// inspect them afterwards. The field initialisers run before the constructor body, which is why
// the body can already pass `configuration`, `clock` and the others to the builder.
struct Assembly {
    explicit Assembly(bool storeAvailable,
                      IAP::InAppPurchaseSystemBuilder::BackEnd backEnd =
                          IAP::InAppPurchaseSystemBuilder::BackEnd::DeviceStore,
                      bool holdConnect = false, bool buildsItsOwnStandIn = false) {
        side = std::make_shared<Sdk::Store::StoreSide>(storeAvailable);
        // Has to come before Build(), or the system could connect at start-up before the test has
        // set up its case.
        if (holdConnect) side->HoldConnect();
        // The store lists the same two products as the initial configuration. One that a test
        // configures later, such as coins_mega, needs its own Sells() call before this side can
        // price it.
        side->Sells(Full("coins_small"), 0.99, "$0.99");
        side->Sells(Full("coins_large"), 19.99, "$19.99");
        // With buildsItsOwnStandIn the builder gets null instead of `side`. The object still
        // exists, so the test can show that no purchase reached it.
        IAP::InAppPurchaseSystemBuilder builder(configuration, settings, analytics,
                                                std::make_shared<ProgressViews>(journal), lifeCycle, nullptr,
                                                connection, backEnd, buildsItsOwnStandIn ? nullptr : side,
                                                std::make_shared<TestSupport::FakeKorvaneDateTime>(clock));
        system = std::static_pointer_cast<IAP::InAppPurchaseSystem>(builder.Build());
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events)
            names.push_back(e->EventName());
        return names;
    }
    // Runs one purchase from start to finish: it looks up the configured product by its full id,
    // starts the flow and steps frames until the flow ends. An id that is not configured leaves
    // `wanted` null, and that null goes to DoPurchase. Callers check the returned pointer before
    // they read Status(), since it is whatever the flow left in `result`.
    std::shared_ptr<const IAP::Results::IPurchaseResult> Buy(const std::string& id) {
        auto result = std::make_shared<
            Fibers::EnumeratorResult<std::shared_ptr<const IAP::Results::IPurchaseResult>>>();
        auto product = system->Products->GetConfigDefinedProducts();
        std::shared_ptr<IAP::InAppProduct> wanted;
        for (const auto& p : product)
            if (p->Identifier() == Full(id)) wanted = p;
        frames.Start(system->PurchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(wanted, result, "ec-9"));
        frames.RunToEnd();
        return result->value;
    }

    Prefs prefs;
    // The frames and the date-time double share this clock, so game time and stepped time move
    // together. It must stay declared above `frames`, which is initialised from it.
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    Frames frames{clock};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>();
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>(journal);
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<Sdk::Store::StoreSide> side;
    // Declared last, so it is released first, while the doubles it was built from are still held
    // here.
    std::shared_ptr<IAP::InAppPurchaseSystem> system;
};

TEST(InAppPurchaseSystemTest, TheAssembledStoreFetchesItsProductsAtOnceAndSellsOverTheStandIn) {
    Assembly world(true);
    // The update finishes on a pool thread, so the number of frames it takes is not fixed. The
    // loop stops as soon as the products are ready and gives up after 20 steps instead of hanging.
    for (int i = 0; i < 20 && !world.system->Products->HasStoreReadyProducts(); ++i)
        world.frames.Step();
    ASSERT_TRUE(world.system->Products->HasStoreReadyProducts()) << "the start-up update runs on the pool";
    EXPECT_EQ(world.side->FetchedDefinitions().size(), 2u);

    const auto result = world.Buy("coins_large");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), PurchaseStatus::Succeeded);
    // Success alone would not show that the order was finished with the store; the confirmed count
    // does.
    EXPECT_EQ(world.side->ConfirmedCount(), 1);
    const auto events = world.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "purchaseStarted"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "purchaseSucceeded"), events.end());
    EXPECT_TRUE(world.system->User->IsPayingUser());
}

TEST(InAppPurchaseSystemTest, AReleaseBuildHasNoStoreAndNothingIsSold) {
    Assembly world(false);
    // Absence can only be checked after the start-up work has had time to run, so time passes
    // before the products are found not ready.
    world.frames.StepFor(5);
    EXPECT_FALSE(world.system->Products->HasStoreReadyProducts());
    const auto result = world.Buy("coins_small");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), PurchaseStatus::Failed);
    // The sum covers both states an order can be in, so an order left waiting for confirmation
    // would fail the test too.
    EXPECT_EQ(world.side->UnconfirmedCount() + world.side->ConfirmedCount(), 0) << "no order exists";
    EXPECT_FALSE(world.system->User->IsPayingUser());
}

TEST(InAppPurchaseSystemTest, TheDevelopmentStoreSellsTheConfiguredProductsWithoutAStore) {
    Assembly world(false, IAP::InAppPurchaseSystemBuilder::BackEnd::DevelopmentStore);
    const auto result = world.Buy("coins_small");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), PurchaseStatus::Succeeded);
    // The text tells the two sources apart: the store side would have given "$0.99", while this
    // one is made from the configured price 0.99.
    EXPECT_EQ(world.system->Products->GetProductFromIdentifier(Full("coins_small"))->FormattedPrice(),
              "0.99 configured");
    EXPECT_EQ(world.side->PurchaseCalls(), 0);
}

// The console's way to a deferred purchase: the development store delivers a paid purchase that no
// session started, and the deferred purchases take it up.
TEST(InAppPurchaseSystemTest, TheDevelopmentStoresConsoleCommandDeliversAPurchaseOutsideAnySession) {
    using Commands = IAP::DevelopmentStore::DevelopmentStoreConsoleCommands;
    // Lives outside the inner block because it serves both systems in turn.
    TestSupport::LogCapture log;
    {
        Assembly world(true); // the device store: nothing to deliver through
        // The commands are static and take no system, so the block ends the first Assembly before
        // the second is built.
        Commands::TriggerPurchaseSucceededEvent("coins_small");
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"[DevelopmentStore] The development store is not in use: "
                                           "run \"InAppPurchase UseDevelopmentStore true\" and start "
                                           "the game again."});
        EXPECT_TRUE(Commands::GetProductIds().empty());
    }
    // The error checks compare the whole list, so the first system's message must be gone before
    // the second system logs its own.
    log.Clear();
    Assembly world(false, IAP::InAppPurchaseSystemBuilder::BackEnd::DevelopmentStore);
    EXPECT_EQ(Commands::GetProductIds(), (std::vector<std::string>{"coins_small", "coins_large"}));
    Commands::TriggerPurchaseSucceededEvent("nope");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[DevelopmentStore] No configured product nope"});
    // Commands take the bare id, as GetProductIds() lists it, while the log line below carries the
    // full one.
    Commands::TriggerPurchaseSucceededEvent("coins_large");
    EXPECT_TRUE(
        log.Logged("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] " + Full("coins_large")));
}

TEST(InAppPurchaseSystemTest, ConfigurationUpdatesRefreshTheProductsButFetchOnceAtATime) {
    // Captures from before the system exists, so the count of success lines further down would
    // include one from the start-up update as well.
    TestSupport::LogCapture log;
    Assembly world(true, IAP::InAppPurchaseSystemBuilder::BackEnd::DeviceStore, /*holdConnect=*/true);
    auto unknown = Info("coins_huge", 49.99, 9000);
    unknown.ProductType = "Subscription-ish";
    world.configuration->config->InAppProducts->push_back(Info("coins_mega", 9.99, 1200));
    world.configuration->config->InAppProducts->push_back(unknown);
    // Raised twice on purpose, while the connection is held, so that the second update arrives
    // during an unfinished refresh.
    world.configuration->updated.Raise();
    world.configuration->updated.Raise();
    // The two initial products plus coins_mega make three. They are there before a frame is
    // stepped or the store connects, so the configured list does not wait for the store.
    EXPECT_EQ(world.system->Products->GetConfigDefinedProducts().size(), 3u)
        << "the unknown type is left out";
    EXPECT_TRUE(world.system->ConfigUpdater->Refreshing()) << "waits for the store to connect";

    // Listed before the connection opens, so that the fetch which follows can find a price for it.
    world.side->Sells(Full("coins_mega"), 9.99, "$9.99");
    world.side->ConnectNow();
    world.frames.StepFor(5); // the refresh asked before the connection and retries after 3 s
    EXPECT_FALSE(world.system->ConfigUpdater->Refreshing());
    // Two updates named coins_mega, yet its definition may reach the store just once.
    EXPECT_EQ(std::count(world.side->FetchedDefinitions().begin(), world.side->FetchedDefinitions().end(),
                         Full("coins_mega")),
              1);
    const auto lines = log.Messages();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "Store products updated successfully from configuration."), 1);
    const auto mega = world.system->Products->GetProductFromIdentifier(Full("coins_mega"));
    ASSERT_TRUE(mega);
    EXPECT_EQ(mega->FormattedPrice(), "$9.99");
}

// The game's own stand-in (a development build) sells what is configured when it is asked, so a
// product that a configuration update brings after start-up is priced and sold like the first ones.
TEST(InAppPurchaseSystemTest, TheDevelopmentStandInSellsProductsConfiguredAfterStartUp) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    Engine::Player player; // the sheet is a scene object
    Assembly world(true, IAP::InAppPurchaseSystemBuilder::BackEnd::DeviceStore, false,
                   /*buildsItsOwnStandIn=*/true);
    world.frames.StepFor(1);
    ASSERT_TRUE(world.system->Products->HasStoreReadyProducts());
    auto later = Info("coins_mega", 9.99, 1200);
    // Differs from the plain "$9.99" used elsewhere, so the checks below can tell that this exact
    // configured text came through.
    later.FormattedPrice = "$9.99 test";
    world.configuration->config->InAppProducts->push_back(later);
    world.configuration->updated.Raise();
    world.frames.StepFor(5);
    const auto mega = world.system->Products->GetProductFromIdentifier(Full("coins_mega"));
    ASSERT_TRUE(mega);
    // Must hold before the next line, which reads through StoreInfo.
    ASSERT_TRUE(mega->StoreInfo) << "the stand-in priced it";
    EXPECT_EQ(mega->StoreInfo->FormattedPrice(), "$9.99 test");
    // The stand-in's test sheet stands between the purchase and the answer.
    auto result =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const IAP::Results::IPurchaseResult>>>();
    // Buy() would not do here: it runs the flow to its end, and this flow waits for a button on
    // the sheet.
    world.frames.Start(
        world.system->PurchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(mega, result, "ec-1"));
    // Looks the sheet up afresh at each call and gives null while there is none, so it also serves
    // as the condition to wait for.
    auto sheet = [] {
        Engine::GameObject* object = Engine::GameObject::Find(IAP::TestPurchaseSheet::ObjectName);
        return object != nullptr ? object->GetComponent<IAP::TestPurchaseSheet>() : nullptr;
    };
    ASSERT_TRUE(world.frames.StepUntil([&] { return sheet() != nullptr; }));
    EXPECT_EQ(sheet()->titleLabel.get()->text(), "Title coins_mega");
    EXPECT_EQ(sheet()->priceLabel.get()->text(), "$9.99 test");
    sheet()->buyButton.get()->onClick().Invoke();
    ASSERT_TRUE(world.frames.RunToEnd());
    ASSERT_TRUE(result->value);
    EXPECT_EQ(result->value->Status(), PurchaseStatus::Succeeded);
    EXPECT_EQ(world.side->PurchaseCalls(), 0) << "sold by the game's own stand-in, not the test's";
}

TEST(InAppPurchaseSystemTest, TheStoreIsAvailableUnlessTheBuildHasNone) {
    using BackEnd = IAP::InAppPurchaseSystemBuilder::BackEnd;
    // The last two rows differ only in the back end: with no device store, the development store
    // still counts as available.
    const struct {
        bool storeAvailable;
        BackEnd backEnd;
        bool expected;
    } cases[] = {{true, BackEnd::DeviceStore, true},
                 {false, BackEnd::DeviceStore, false},
                 {false, BackEnd::DevelopmentStore, true}};
    for (const auto& c : cases) {
        Assembly world(c.storeAvailable, c.backEnd);
        ASSERT_TRUE(world.system->StoreAvailability);
        EXPECT_EQ(world.system->StoreAvailability->IsStoreAvailable(), c.expected)
            << c.storeAvailable << " " << static_cast<int>(c.backEnd);
    }
}

} // namespace

} // namespace InAppPurchaseSystemTest
