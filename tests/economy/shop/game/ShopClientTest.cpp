// The shop catalogue, what of it is for sale, and the purchaser, sorter and reward kinds over it.

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonSerializer.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/in_app_purchase/ProductStoreInfo.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/Results.h"
#include "economy/in_app_purchase/StoreAvailability.h"
#include "economy/items/items_service/IItems.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/game/ShopAvailability.h"
#include "economy/shop/game/ShopCatalogue.h"
#include "economy/shop/game/ShopPurchasing.h"
#include "economy/shop/game/ShopViewData.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "tests/support/boosters/FakeBoosters.h"

#include <gtest/gtest.h>
#include <map>

namespace ShopClientTest {

namespace {

using namespace Client::ShopClient;
using KorvaneModules::GameItems::GameItemId;

// Runs JSON shop configs through the catalogue, its validator and the availability, purchase and
// view classes, with in-memory fakes behind them for configuration, inventory and progression.
// CatalogueWorld wires config, update signal and problem recorder into one catalogue, and
// AvailabilityWorld adds purchase counts, limit conditions and store products around that same
// catalogue. A test sets the config before its first catalogue read; a later config counts once
// the repository raises its update signal. Purchases change counts in a shared state that
// availability, content and view checks read on their next call, so the order of steps inside a
// test matters.
struct FixedConfig final : KorvaneModules::Configuration::IConfigGetter<Client::Shop::ShopConfig> {
    std::shared_ptr<Client::Shop::ShopConfig> Get() override { return config; }
    std::shared_ptr<Client::Shop::ShopConfig> config;
};

struct Repository final : KorvaneModules::Configuration::IConfigurationRepository {
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    Engine::Signal<> updated;
};

// Keeps the messages in the order they arrive, repeats included, so a test can check both the
// sequence of reports and how often a build reported.
struct RecordedProblems final : IShopConfigProblemReporter {
    void ReportProblem(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// Serves as the name database and as its own retriever. Get hands out shared_from_this, so an
// instance has to be owned by a shared_ptr; called on a plain local object it would throw
// std::bad_weak_ptr.
struct Names final : IShopBundleNameDatabase,
                     IShopBundleNameDatabaseRetriever,
                     std::enable_shared_from_this<Names> {
    // On an unknown id the name argument is left as the caller had it, so the caller must go by
    // the returned flag.
    bool TryGetName(const std::string& id, std::string& name) const override {
        auto found = names.find(id);
        if (found == names.end()) return false;
        name = found->second;
        return true;
    }
    std::vector<std::string> IterateIds() const override { return {}; }
    std::shared_ptr<const IShopBundleNameDatabase> Get() override { return shared_from_this(); }
    std::map<std::string, std::string> names{{"starter", "Starter Bundle"}};
};

std::shared_ptr<Client::Shop::ShopConfig> Config(const std::string& json) {
    return JsonSerializer::Decode<Client::Shop::ShopConfig>(json);
}

// The catalogue is declared last because members are initialised in declaration order and it takes
// the four before it. The config pointer starts out null; a test fills it in after construction,
// which works because the catalogue does not settle its content until it is first read.
struct CatalogueWorld {
    std::shared_ptr<FixedConfig> config = std::make_shared<FixedConfig>();
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
    std::shared_ptr<RecordedProblems> problems = std::make_shared<RecordedProblems>();
    std::shared_ptr<Names> names = std::make_shared<Names>();
    ShopCatalogue catalogue{config, repository, std::make_shared<ShopCatalogueValidator>(problems, names),
                            std::make_shared<ShopPurchaseFactory>()};

    // Goes through GetBundles, so the first call also makes the catalogue validate the config and
    // report its problems.
    std::vector<std::string> BundleIds() {
        std::vector<std::string> ids;
        for (const auto& bundle : catalogue.GetBundles())
            ids.push_back(bundle->Id());
        return ids;
    }
};

// The order of the entries is part of the test. 'a' and 'b' both claim the popular tag, but 'a'
// has an empty store identifier; the second 'b' and the entry without an id come after a usable
// 'b'. The tags are spelled in mixed case because tag matching ignores case. Adding or moving an
// entry changes the expected messages and the bundle indexes used below.
const char* const kBadShop = R"({
  "Bundles": [
    {"BundleId": "a", "Tag": "POPULAR", "Purchase": {"IAPIdentifier": ""}},
    {"BundleId": "b", "Tag": "Popular", "NameIdentifier": "starter", "RibbonIdentifier": "red",
     "Purchase": {"IAPIdentifier": "starter_bundle", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 500},
                                                                {"ItemId": "", "Amount": 9},
                                                                {"ItemId": "BoosterPreLevel1", "Amount": 2}]}},
    {"BundleId": "c", "Tag": "popular", "Purchase": {"IAPIdentifier": "p"}},
    {"BundleId": "d", "Tag": "popular", "NameIdentifier": "unknown", "Purchase": {"IAPIdentifier": "p"}},
    {"BundleId": "b", "Purchase": {"IAPIdentifier": "p"}},
    {"Purchase": {"IAPIdentifier": "p"}},
    {"BundleId": "e", "Tag": "shiny", "Purchase": {"IAPIdentifier": "p"}},
    {"BundleId": "f", "Tag": "bestValue", "Purchase": {"IAPIdentifier": "p"}},
    {"BundleId": "g", "Tag": "BESTVALUE", "Purchase": {"IAPIdentifier": "p"}}
  ],
  "CoinPacks": [
    {"PackId": "b", "Purchase": {"IAPIdentifier": "coins_small"}},
    {"PackId": "b", "Purchase": {"IAPIdentifier": "coins_small"}},
    {"PackId": "x", "Purchase": {"Rewards": [{"ItemId": "Inventory|Coin", "Amount": 1}]}}
  ]
})";

TEST(ShopCatalogueTest, InvalidEntriesAreReportedAndLeftOutAndTheFirstUsableBundleKeepsEachTag) {
    CatalogueWorld world;
    world.config->config = Config(kBadShop);
    // Nine bundles go in and six come out: 'a', the later 'b' and the one without an id are
    // dropped. A bad tag or an unknown name costs an entry that text but not its place in the
    // shop.
    EXPECT_EQ(world.BundleIds(), (std::vector<std::string>{"b", "c", "d", "e", "f", "g"}));
    // Bundle messages follow the order of the config and coin pack messages come after them. One
    // entry can report twice: 'd' loses its tag first and its name second. 'c' and 'd' both lose
    // to 'b', since a tag stays with its first usable holder.
    const std::vector<std::string> expected = {
        "The bundle 'a' has no store product and cannot be bought. Skipping it",
        "More than one bundle is tagged 'popular'. Showing 'c' without a tag",
        "More than one bundle is tagged 'popular'. Showing 'd' without a tag",
        "Bundle 'd' uses the name identifier 'unknown', which this client does not have. Showing it without "
        "a name",
        "More than one bundle uses the id 'b'. Skipping the later one",
        "A bundle has no id. Skipping it",
        "Bundle 'e' has the unknown tag 'shiny'. Showing it without a tag",
        "More than one bundle is tagged 'bestValue'. Showing 'g' without a tag",
        "More than one coin pack uses the id 'b'. Skipping the later one",
        "The coin pack 'x' has no store product and cannot be bought. Skipping it",
    };
    // Read before the comparison so that the coin pack messages are in the list as well.
    world.catalogue.GetCoinPacks();
    EXPECT_EQ(world.problems->messages, expected);

    const auto bundles = world.catalogue.GetBundles();
    EXPECT_EQ(bundles[0]->Tag, ShopEntryTag::Popular) << "the skipped 'a' does not use the tag up";
    EXPECT_EQ(bundles[0]->Name, "Starter Bundle");
    EXPECT_EQ(bundles[0]->RibbonId, "red");
    EXPECT_EQ(bundles[1]->Tag, ShopEntryTag::None);
    // Index 3 is 'e', which has no NameIdentifier. That gives an empty name without a report,
    // unlike 'd', whose identifier is set but unknown.
    EXPECT_EQ(bundles[3]->Name, "");
    EXPECT_EQ(bundles[4]->Tag, ShopEntryTag::BestValue);
    // The purchase: the store product and the rewards, the empty item dropped.
    const auto* iap =
        dynamic_cast<const KorvaneModules::IAPPurchasing::IAPPurchase*>(bundles[0]->Purchase.get());
    ASSERT_NE(iap, nullptr);
    EXPECT_EQ(iap->IAPIdentifier, "starter_bundle");
    // Three rewards are configured and two remain, so the booster with amount 2 moves up to index
    // 1. The size is asserted because the lines below index into the list.
    ASSERT_EQ(iap->Rewards->Items.size(), 2u);
    // The configured text "Inventory|Coin" is split at the bar into the two parts of the id.
    EXPECT_EQ(iap->Rewards->Items[0].Id, GameItemId("Inventory", "Coin"));
    EXPECT_EQ(iap->Rewards->Items[0].Amount, 500);
    EXPECT_EQ(iap->Rewards->Items[1].Amount, 2);
    // A bundle and a coin pack may share an id; the bundle is found first.
    ASSERT_EQ(world.catalogue.GetCoinPacks().size(), 1u);
    EXPECT_TRUE(world.catalogue.FindPack("b")->IsBundle());
    EXPECT_EQ(world.catalogue.FindPack("B"), nullptr) << "ids are case-sensitive";
    // The reads since the first build, GetBundles, GetCoinPacks and FindPack among them, came from
    // the built catalogue and added no messages.
    EXPECT_EQ(world.problems->messages.size(), expected.size()) << "one report per build";
}

TEST(ShopCatalogueTest, AnUpdateRebuildsAndReportsAgainAndAnEmptyModuleIsAnEmptyShop) {
    CatalogueWorld world;
    // A purchase object without an IAPIdentifier counts as having no store product, just like the
    // empty identifier in kBadShop, so the single bundle is dropped with one message.
    world.config->config = Config(R"({"Bundles": [{"BundleId": "a", "Purchase": {}}]})");
    EXPECT_TRUE(world.catalogue.GetBundles().empty());
    EXPECT_EQ(world.problems->messages.size(), 1u);
    // The config is unchanged here, so the second message comes from the update alone and not from
    // a difference in content.
    world.repository->updated.Raise();
    world.catalogue.GetBundles();
    EXPECT_EQ(world.problems->messages.size(), 2u) << "problems are reported again after an update";

    // Swapping the config pointer is not enough: the catalogue goes on serving what it built from
    // the previous one until the signal is raised.
    world.config->config = Config(R"({"Bundles": [{"BundleId": "n", "Purchase": {"IAPIdentifier": "p"}}]})");
    EXPECT_TRUE(world.catalogue.GetBundles().empty()) << "no rebuild without an update";
    world.repository->updated.Raise();
    EXPECT_EQ(world.BundleIds(), std::vector<std::string>{"n"});

    // Covers lists that are missing and lists that are null. Bundle 'n' was for sale just before,
    // so a null result from FindPack also shows that lookups by id forget the entries of the
    // previous build.
    for (const char* empty : {"{}", R"({"Bundles": null, "CoinPacks": null})"}) {
        world.config->config = Config(empty);
        world.repository->updated.Raise();
        EXPECT_TRUE(world.catalogue.GetBundles().empty()) << empty;
        EXPECT_TRUE(world.catalogue.GetCoinPacks().empty()) << empty;
        EXPECT_EQ(world.catalogue.FindPack("n"), nullptr) << empty;
    }
    world.config->config = nullptr;
    world.repository->updated.Raise();
    EXPECT_TRUE(world.catalogue.GetBundles().empty()) << "no module at all";
}

// The validator takes an optional third argument that decides whether an item id can be given.
// CatalogueWorld passes none, and there an item id is not checked this way. Here only coins are
// accepted, and a single refused reward drops the whole entry, even when its other rewards are
// fine.
TEST(ShopCatalogueTest, AnEntryGivingAnItemTheGameCannotGiveIsReportedAndLeftOut) {
    auto problems = std::make_shared<RecordedProblems>();
    ShopCatalogueValidator validator(problems, std::make_shared<Names>(),
                                     [](const std::string& id) { return id == "Inventory|Coin"; });
    auto config = Config(R"({"CoinPacks": [
        {"PackId": "ok", "Purchase": {"IAPIdentifier": "p", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 1}]}},
        {"PackId": "bad", "Purchase": {"IAPIdentifier": "p", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 1},
                                                                       {"ItemId": "Inventory|Gem", "Amount": 1}]}},
        {"PackId": "bad", "Purchase": {"IAPIdentifier": "p"}}]})");
    std::vector<std::shared_ptr<const ShopCoinPackEntry>> entries;
    // Each entry shares ownership of the whole config while pointing at one record inside it,
    // through the aliasing constructor of shared_ptr. The records therefore stay alive as long as
    // any entry does, without being copied.
    for (const auto& record : *config->CoinPacks)
        entries.push_back(std::make_shared<ShopCoinPackEntry>(
            std::shared_ptr<const Client::Shop::ShopCoinPackEntry>(config, &record)));
    // The first 'bad' is dropped for its gem before its id is taken, so the second 'bad' is not a
    // duplicate. That one lists no rewards, which leaves the item check nothing to refuse. Two
    // entries stay and one message is recorded.
    const auto valid = validator.GetValidCoinPacks(&entries);
    ASSERT_EQ(valid.size(), 2u);
    EXPECT_EQ(valid[1]->Id(), "bad") << "the skipped entry does not hold its id";
    EXPECT_EQ(
        problems->messages,
        std::vector<std::string>{"The coin pack 'bad' gives the unknown item 'Inventory|Gem'. Skipping it"});
}

TEST(ShopCatalogueTest, TagTextsAndReporters) {
    // The flag in each row says whether the text is known. Absent, empty and any-case "none" are
    // known and mean no tag, while "best value" with a space is unknown and also ends as None, so
    // the flag is what tells these two outcomes apart.
    const std::vector<std::pair<std::optional<std::string>, std::pair<ShopEntryTag, bool>>> cases = {
        {std::nullopt, {ShopEntryTag::None, true}},     {"", {ShopEntryTag::None, true}},
        {"NONE", {ShopEntryTag::None, true}},           {"popular", {ShopEntryTag::Popular, true}},
        {"bestvalue", {ShopEntryTag::BestValue, true}}, {"best value", {ShopEntryTag::None, false}},
    };
    for (const auto& [text, expected] : cases) {
        // Starts as Popular so that the rows expecting None prove the parser writes the tag even
        // when it returns false.
        ShopEntryTag tag = ShopEntryTag::Popular;
        EXPECT_EQ(ShopEntryTagParser::TryParse(text, tag), expected.second) << text.value_or("<null>");
        EXPECT_EQ(tag, expected.first) << text.value_or("<null>");
    }
    // This reporter turns a config problem into an exception instead of recording it, so the first
    // bad entry would stop the validation that uses it.
    ShopConfigProblemReporterWithException throwing;
    EXPECT_THROW(throwing.ReportProblem("x"), System::InvalidOperationException);
}

// ---- Availability and limits

struct Items final : KorvaneModules::Items::IItems {
    // Giving and spending leave the held amounts alone, so a test controls them entirely by
    // writing to held.
    void Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>&,
              const KorvaneModules::Items::ItemContext&) override {}
    void Spend(const KorvaneModules::GameItems::GameItemAmount&,
               const KorvaneModules::Items::ItemContext&) override {}
    // Looking up an item that was never set inserts it with 0, so unknown items count as not held.
    // The key is the serialized id, such as "Inventory|Coin".
    std::int32_t GetAmount(const GameItemId& id) override { return held[id.SerializedId()]; }
    // Records the request before the yield and writes the result after it, so the answer is not
    // there until the routine has been resumed. This makes callers wait as they would for a real
    // purchase. The succeed flag is read after the yield as well.
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase> purchase,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        purchases.push_back(purchase);
        co_yield nullptr;
        result->value = succeed;
    }
    std::map<std::string, std::int32_t> held;
    std::vector<std::shared_ptr<const KorvaneModules::Items::ItemPurchase>> purchases;
    bool succeed = true;
};

// One number drives both views of progress: level 20 is reported as number 20 and index 19.
// Setting the level does not call the changed callback.
struct Progression final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override { return level; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    std::function<void()> changed;
    std::int32_t level = 1;
};

struct AvailabilityWorld : CatalogueWorld {
    // Runs after all members, those of the base included, are initialised, so the conditions can
    // take the items and progression declared further down.
    AvailabilityWorld() {
        conditions->RegisterCondition(std::make_shared<NoAdsInventoryItemPurchaseLimitCondition>(items));
        conditions->RegisterCondition(std::make_shared<MinProgression20PurchaseLimitCondition>(progression));
        KorvaneModules::InAppPurchase::Config::IAPConfig iap;
        // The product list is optional and starts out absent; it has to exist before entries are
        // pushed into it.
        iap.InAppProducts.emplace();
        // 'a' and 'c' share the price 4.99 on purpose, so that a sort has a tie to keep in order.
        // These are configured numbers; the formatted store prices arrive separately through
        // Price.
        for (const auto& [id, price] :
             std::vector<std::pair<std::string, double>>{{"a", 4.99}, {"b", 0.99}, {"c", 4.99}}) {
            KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo info;
            info.Identifier = id;
            info.Price = price;
            iap.InAppProducts->push_back(info);
        }
        products->UpdateFromConfig(iap);
    }
    // The store answers with these prices; the others stay unknown to it.
    void Price(const std::string& id, const std::string& formatted) {
        // Prices add up over calls, and each call sends the store's answer for all ids priced so
        // far. Pricing 'b' and then 'a' therefore ends with an answer for both, and pricing an id
        // again replaces its earlier text.
        prices[id] = formatted;
        KorvaneModules::InAppPurchase::Results::StoreInfos answers;
        for (const auto& [shortId, price] : prices) {
            KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo info;
            info.Identifier = shortId;
            // The store answers under the full identifier, while tests and configs use the short
            // one. The product info built above is there to turn one into the other.
            answers.push_back(std::make_shared<KorvaneModules::InAppPurchase::Data::ProductStoreInfo>(
                info.FullIdentifier(), "", "", "", "$", "USD", price));
        }
        products->UpdateFromStoreInfo(answers);
    }
    std::map<std::string, std::string> prices;

    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<ShopEntryPurchaseLimitConditionChecker> conditions =
        std::make_shared<ShopEntryPurchaseLimitConditionChecker>();
    std::shared_ptr<ShopEntryPurchaseTrackingState> state =
        std::make_shared<ShopEntryPurchaseTrackingState>();
    // The tracker writes into the shared state above, which lets a test read or clear the counts
    // directly through state.
    std::shared_ptr<ShopEntryPurchaseTracker> tracker =
        std::make_shared<ShopEntryPurchaseTracker>(state, nullptr);
    std::shared_ptr<ShopEntryAvailability> availability =
        std::make_shared<ShopEntryAvailability>(tracker, conditions);
    std::shared_ptr<KorvaneModules::InAppPurchase::Products> products =
        std::make_shared<KorvaneModules::InAppPurchase::Products>();
    // The catalogue pointer is made with an empty owner, so it never deletes the catalogue, which
    // is a member of the base and is destroyed after this checker. A copy of this struct would
    // have a checker that still points at the catalogue of the original.
    ShopContentChecker content{std::shared_ptr<IShopCatalogue>(std::shared_ptr<void>(), &catalogue),
                               availability, products};
};

TEST(ShopAvailabilityTest, LimitsAndConditions) {
    AvailabilityWorld world;
    world.config->config = Config(R"({"Bundles": [
        {"BundleId": "limit1", "PurchaseLimit": 1, "Purchase": {"IAPIdentifier": "a"}},
        {"BundleId": "unlimited", "PurchaseLimit": -7, "Purchase": {"IAPIdentifier": "a"}},
        {"BundleId": "never", "PurchaseLimit": 0, "Purchase": {"IAPIdentifier": "a"}},
        {"BundleId": "limit3", "PurchaseLimit": 3, "Purchase": {"IAPIdentifier": "a"}},
        {"BundleId": "level20", "PurchaseLimitConditions": [{"Condition": "MinProgression20"}], "Purchase": {"IAPIdentifier": "a"}},
        {"BundleId": "noAds", "PurchaseLimitConditions": [{"Condition": "NoAdsEnabled"}], "Purchase": {"IAPIdentifier": "a"}},
        {"BundleId": "unknownCondition", "PurchaseLimitConditions": [{"Condition": "Nobody"}], "Purchase": {"IAPIdentifier": "a"}}
    ]})");
    // Dereferences the found pack without a check, so the id has to be one that the catalogue
    // kept.
    auto forSale = [&](const std::string& id) {
        return world.availability->IsForSale(*world.catalogue.FindPack(id)->Entry);
    };
    world.progression->level = 19;
    // Three purchases use up a limit of 3, and one purchase uses up a limit of 1. The negative
    // limit is bought once too, to show that counting does not close it.
    for (int i = 0; i < 3; ++i)
        world.tracker->ShopEntryPurchased(world.catalogue.FindPack("limit3")->Entry.get());
    world.tracker->ShopEntryPurchased(world.catalogue.FindPack("limit1")->Entry.get());
    world.tracker->ShopEntryPurchased(world.catalogue.FindPack("unlimited")->Entry.get());
    // A null entry is accepted and counts for nothing.
    world.tracker->ShopEntryPurchased(nullptr);
    // A limit of 0 is closed without any purchase, while a negative one never closes. Level 19 is
    // just short of the condition for 20, and a condition that nobody registered does not hold an
    // entry back.
    const std::vector<std::pair<std::string, bool>> table = {
        {"limit1", false},  {"unlimited", true}, {"never", false},          {"limit3", false},
        {"level20", false}, {"noAds", true},     {"unknownCondition", true}};
    for (const auto& [id, expected] : table)
        EXPECT_EQ(forSale(id), expected) << id;
    // The bound is inclusive: 19 was refused and 20 is enough. No rebuild is needed, since
    // conditions are evaluated on each question.
    world.progression->level = 20;
    EXPECT_TRUE(forSale("level20"));
    // One held token is enough to take the bundle off sale. The key has to match the serialized id
    // that the condition asks for.
    world.items->held["Inventory|AdsRemovedPermanentlyToken"] = 1;
    EXPECT_FALSE(forSale("noAds"));
    EXPECT_EQ(world.state->GetCount("limit3"), 3);

    // A second condition of the same kind is refused with an exception rather than replacing the
    // first.
    EXPECT_THROW(world.conditions->RegisterCondition(
                     std::make_shared<MinProgression20PurchaseLimitCondition>(world.progression)),
                 System::InvalidOperationException);
}

TEST(ShopAvailabilityTest, ContentIsReadyWhenSomethingSellsAndEverythingOnSaleIsPriced) {
    AvailabilityWorld world;
    world.config->config = Config(R"({"Bundles": [
        {"BundleId": "one", "PurchaseLimit": 1, "Purchase": {"IAPIdentifier": "a"}}],
        "CoinPacks": [{"PackId": "two", "PurchaseLimit": 1, "Purchase": {"IAPIdentifier": "b"}}]})");
    // Both entries are for sale, but only the coin pack's product has a price, and one unpriced
    // entry on sale is enough to keep the content from being ready.
    world.Price("b", "$0.99");
    EXPECT_FALSE(world.content.IsContentReady()) << "the bundle on sale has no store price";
    // With a limit of 1 this purchase takes the bundle off sale, leaving the priced coin pack as
    // the only entry that counts.
    world.tracker->ShopEntryPurchased(world.catalogue.FindPack("one")->Entry.get());
    EXPECT_TRUE(world.content.IsContentReady()) << "limited out, its price no longer matters";
    world.tracker->ShopEntryPurchased(world.catalogue.FindPack("two")->Entry.get());
    EXPECT_FALSE(world.content.IsContentReady()) << "nothing is for sale";
    world.Price("a", "");
    // Puts both entries back on sale. Without this the check below would be false because nothing
    // sells, and would say nothing about the empty price.
    world.state->PurchaseCounts->clear();
    EXPECT_FALSE(world.content.IsContentReady()) << "an empty formatted price is no price";
    world.Price("a", "$4.99");
    EXPECT_TRUE(world.content.IsContentReady());
}

// A build without a store cannot price its store packs: they no longer keep the shop shut, but
// the rest of the rule holds (something must be for sale).
TEST(ShopAvailabilityTest, WithoutAStoreTheShopOpensWithItsUnpricedStoreCards) {
    AvailabilityWorld world;
    world.config->config = Config(R"({"Bundles": [
        {"BundleId": "one", "PurchaseLimit": 1, "Purchase": {"IAPIdentifier": "a"}}],
        "CoinPacks": [{"PackId": "two", "PurchaseLimit": 1, "Purchase": {"IAPIdentifier": "b"}}]})");
    auto noStore = std::make_shared<KorvaneModules::InAppPurchase::FixedStoreAvailability>(false);
    // The fourth argument tells the checker whether there is a store. world.content is built
    // without it and behaves as if there were one, so both answers can be compared over the same
    // catalogue.
    ShopContentChecker content{std::shared_ptr<IShopCatalogue>(std::shared_ptr<void>(), &world.catalogue),
                               world.availability, world.products, noStore};
    EXPECT_FALSE(world.content.IsContentReady()) << "with a store, the bundle waits for its price";
    EXPECT_TRUE(content.IsContentReady());
    // Without a store an entry that has no price passes as priced, which is what lets the shop
    // open.
    EXPECT_TRUE(content.HasStorePrice(*world.catalogue.FindPack("one")));
    world.tracker->ShopEntryPurchased(world.catalogue.FindPack("one")->Entry.get());
    world.tracker->ShopEntryPurchased(world.catalogue.FindPack("two")->Entry.get());
    EXPECT_FALSE(content.IsContentReady()) << "nothing is for sale";
    ShopContentChecker withStore{
        std::shared_ptr<IShopCatalogue>(std::shared_ptr<void>(), &world.catalogue), world.availability,
        world.products, std::make_shared<KorvaneModules::InAppPurchase::FixedStoreAvailability>(true)};
    // The purchases above took both entries off sale. The counts are cleared so that a false
    // result can only come from the lacking prices.
    world.state->PurchaseCounts->clear();
    EXPECT_FALSE(withStore.IsContentReady()) << "a store that has not priced it yet";
}

TEST(ShopAvailabilityTest, TheNewestCopysCountsReplaceTheOthersWhole) {
    ShopEntryPurchaseTrackingState local, cloud;
    local.IncrementCount("starter");
    local.IncrementCount("coins");
    local.IncrementCount("coins");
    cloud.IncrementCount("starter");
    cloud.IncrementCount("starter");
    cloud.IncrementCount("vault");
    // The first argument is the newest copy. Its map replaces the local one as a whole: 'starter'
    // becomes 2 and not 1 + 2 = 3, 'coins' is gone although it was counted twice here, and 'vault'
    // comes in.
    local.MergeFromOther(&cloud, nullptr);
    EXPECT_EQ(local.GetCount("starter"), 2);
    EXPECT_EQ(local.GetCount("coins"), 0) << "not summed or kept: the newest map replaces this one";
    EXPECT_EQ(local.GetCount("vault"), 1);
    local.MergeFromOther(nullptr, &cloud);
    EXPECT_EQ(local.GetCount("starter"), 2) << "without a newest copy the state stays";
}

TEST(ShopAvailabilityTest, OnlyACoinPurchaseCanBeShort) {
    auto items = std::make_shared<Items>();
    // The provider is told which item is the currency; the same id text is used as the key for the
    // held amounts below.
    ShopEnoughCurrencyProvider provider(items, "Inventory|Coin");
    CoinPurchase coins(500, nullptr);
    // One coin below the price is refused and the exact price is accepted.
    items->held["Inventory|Coin"] = 499;
    EXPECT_FALSE(provider.HasEnoughForPurchase(&coins));
    items->held["Inventory|Coin"] = 500;
    EXPECT_TRUE(provider.HasEnoughForPurchase(&coins));
    KorvaneModules::IAPPurchasing::IAPPurchase iap("a", nullptr);
    // With no coins at all, a store purchase and a missing purchase still pass, because neither is
    // paid for in coins.
    items->held["Inventory|Coin"] = 0;
    EXPECT_TRUE(provider.HasEnoughForPurchase(&iap));
    EXPECT_TRUE(provider.HasEnoughForPurchase(nullptr));
}

// ---- Purchaser, sorting and reward kinds

TEST(ShopPurchasingTest, OnlyASuccessfulPurchaseCountsAndTheContextIsTheShops) {
    AvailabilityWorld world;
    world.config->config = Config(R"({"Bundles": [{"BundleId": "one", "Purchase": {"IAPIdentifier": "a"}}],
        "CoinPacks": [{"PackId": "two", "Purchase": {"IAPIdentifier": "b"}}]})");
    ShopPurchaser purchaser(world.items, world.tracker);
    // Steps the purchase by hand in a manual fiber. The result object is shared with the routine
    // and read once the loop ends. The fake needs a second resume to answer, and the limit of five
    // steps keeps a purchase that never finishes from hanging the test.
    auto buy = [&](const std::string& id) {
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber(purchaser.Purchase(world.catalogue.FindPack(id), result),
                            Fibers::FiberBucket::Manual);
        for (int i = 0; i < 5 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        return result->value;
    };
    EXPECT_TRUE(buy("one"));
    EXPECT_TRUE(buy("two"));
    EXPECT_TRUE(buy("two"));
    // From here the fake refuses, so the second try at 'one' must leave its count at the 1 from
    // the first. 'two' reaches 2 through two successful purchases.
    world.items->succeed = false;
    EXPECT_FALSE(buy("one"));
    EXPECT_EQ(world.state->GetCount("one"), 1);
    EXPECT_EQ(world.state->GetCount("two"), 2);
    // The first recorded request is the one for 'one'. That bundle has no rewards in the config,
    // which is why the item list checked below is empty.
    const auto& context = world.items->purchases.front()->Context();
    EXPECT_EQ(context.AnalyticsTag, "Shop");
    EXPECT_EQ(context.SourceCategory, "Shop");
    EXPECT_TRUE(world.items->purchases.front()->Items().empty());
}

TEST(ShopPurchasingTest, PacksSortByConfiguredPriceStablyWithUnpricedFirst) {
    AvailabilityWorld world;
    world.config->config = Config(R"({"CoinPacks": [
        {"PackId": "first499", "Purchase": {"IAPIdentifier": "a"}},
        {"PackId": "cheap", "Purchase": {"IAPIdentifier": "b"}},
        {"PackId": "second499", "Purchase": {"IAPIdentifier": "c"}},
        {"PackId": "unknown", "Purchase": {"IAPIdentifier": "nothing"}}]})");
    // The sort price is the configured number, but a product counts as unpriced until the store
    // has answered for it. The text "$" is merely non-empty; its value plays no part in the order.
    for (const char* id : {"a", "b", "c"})
        world.Price(id, "$");
    ShopPackPriceSorter sorter(world.products);
    auto packs = world.catalogue.GetCoinPacks();
    EXPECT_DOUBLE_EQ(sorter.GetPrice(*packs[0]), 4.99);
    // The prices are 4.99, 0.99, 4.99 and 0 for the unknown product, giving 0, 0.99, 4.99, 4.99.
    // The two equal packs keep their order from the config.
    sorter.SortByPriceAscending(packs);
    std::vector<std::string> ids;
    for (const auto& pack : packs)
        ids.push_back(pack->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"unknown", "cheap", "first499", "second499"}));
}

TEST(ShopPurchasingTest, RewardKinds) {
    auto boosters = std::make_shared<TestSupport::FakeBoosterRegistry>();
    boosters->Register(std::make_shared<TestSupport::FakeBooster>(
        "BoosterPreLevel1", KorvaneModules::Boosters::BoosterActivationMode::PreLevel, 0, false));
    boosters->Register(std::make_shared<TestSupport::FakeBooster>(
        "BoosterInGame1", KorvaneModules::Boosters::BoosterActivationMode::InGame, 0, false));
    // Registered as an in-game booster, yet expected to resolve as Unlimited below: the ending of
    // the id is decided before the booster's own mode.
    boosters->Register(std::make_shared<TestSupport::FakeBooster>(
        "BoosterInGame1_Unlimited", KorvaneModules::Boosters::BoosterActivationMode::InGame, 0, false));
    ShopRewardKindResolver resolver(boosters);
    // Currency goes by the item part of the id, with any category or none, and is case-sensitive,
    // so "coin" falls to Other. Boosters are also found by that part, which is how
    // "Boosters|BoosterInGame1" matches a booster registered without a category. Life_Unlimited is
    // not registered, so its kind comes from the id alone.
    const std::vector<std::pair<std::string, ShopRewardKind>> table = {
        {"", ShopRewardKind::Other},
        {"Inventory|Coin", ShopRewardKind::Currency},
        {"Coin", ShopRewardKind::Currency},
        {"Other|Coin", ShopRewardKind::Currency},
        {"coin", ShopRewardKind::Other},
        {"BoosterInGame1_Unlimited", ShopRewardKind::Unlimited},
        {"Inventory|Life_Unlimited", ShopRewardKind::Unlimited},
        {"BoosterPreLevel1", ShopRewardKind::PreLevelBooster},
        {"Boosters|BoosterInGame1", ShopRewardKind::InGameBooster},
        {"Star", ShopRewardKind::Other},
    };
    for (const auto& [id, kind] : table)
        EXPECT_EQ(resolver.Resolve(id), kind) << id;
}

namespace ViewData {

TEST(ShopViewDataTest, PagesHoldWhatIsForSaleSortedByPriceWithTagsNamesPricesAndRewardKinds) {
    AvailabilityWorld world;
    world.config->config = Config(R"({"Bundles": [
        {"BundleId": "expensive", "Tag": "popular", "NameIdentifier": "starter", "RibbonIdentifier": "red",
         "StyleIdentifier": "BundleCard", "Purchase": {"IAPIdentifier": "a", "Rewards": [
            {"ItemId": "Inventory|Coin", "Amount": 500}, {"ItemId": "Inventory|Life_Unlimited", "Amount": 3600}]}},
        {"BundleId": "cheap", "Purchase": {"IAPIdentifier": "b"}},
        {"BundleId": "extendedOnly", "ShowInExtendedView": true, "Purchase": {"IAPIdentifier": "c"}},
        {"BundleId": "soldOut", "PurchaseLimit": 0, "Purchase": {"IAPIdentifier": "b"}}],
      "CoinPacks": [{"PackId": "limited", "PurchaseLimit": 1, "Purchase": {"IAPIdentifier": "c"}}]})");
    // Product 'c' is left without a store answer on purpose, so the extended bundle and the coin
    // pack that use it show how unpriced entries are handled.
    world.Price("a", "$4.99");
    world.Price("b", "$0.99");
    auto sorter = std::make_shared<ShopPackPriceSorter>(world.products);
    auto boosters = std::make_shared<TestSupport::FakeBoosterRegistry>();
    // The booster registry is empty, which is enough here because the coin and the unlimited life
    // get their kinds from their ids.
    ShopViewDataGatherer gatherer(
        world.availability, std::shared_ptr<IShopCatalogue>(std::shared_ptr<void>(), &world.catalogue),
        sorter, world.products, std::make_shared<ShopRewardKindResolver>(boosters), false);
    auto ids = [](const auto& cards) {
        std::vector<std::string> result;
        for (const auto& card : cards)
            result.push_back(card.PackId);
        return result;
    };
    // The result is kept as a value, so it can be compared later with a record gathered after a
    // purchase.
    const ShopViewData data = gatherer.Get();
    EXPECT_FALSE(data.ShouldShowCloseButton);
    // The basic page leaves out the bundle marked for the extended view and the one with a limit
    // of 0. The remaining two are reordered by price, 0.99 before 4.99, against their order in the
    // config.
    EXPECT_EQ(ids(data.BasicContent.Bundles), (std::vector<std::string>{"cheap", "expensive"}));
    // "c" is not priced by the store: 0, first.
    EXPECT_EQ(ids(data.ExtendedContent.Bundles),
              (std::vector<std::string>{"extendedOnly", "cheap", "expensive"}));
    const ShopBundleViewData& expensive = data.BasicContent.Bundles[1];
    EXPECT_EQ(expensive.Tag, ShopCardTag::Popular);
    EXPECT_EQ(expensive.Name, "Starter Bundle");
    EXPECT_EQ(expensive.RibbonId, "red");
    EXPECT_EQ(expensive.StyleId, "BundleCard");
    EXPECT_EQ(expensive.FormattedPrice, "$4.99");
    ASSERT_EQ(expensive.Rewards.size(), 2u);
    EXPECT_EQ(expensive.Rewards[0].ItemId, "Inventory|Coin");
    EXPECT_EQ(expensive.Rewards[0].Kind, ShopRewardKind::Currency);
    EXPECT_EQ(expensive.Rewards[1].Kind, ShopRewardKind::Unlimited);
    EXPECT_EQ(data.BasicContent.Bundles[0].Tag, ShopCardTag::None);
    EXPECT_EQ(data.BasicContent.Bundles[0].Name, "");
    const ShopBundleViewData& unpriced = data.ExtendedContent.Bundles[0];
    EXPECT_EQ(unpriced.FormattedPrice, "") << "no store price yet";
    EXPECT_TRUE(unpriced.IsStorePurchase) << "the card says the store is not available";

    // The coin pack's product has no store price, yet the pack is listed: the pages go by what is
    // for sale and do not wait for prices.
    ASSERT_EQ(ids(data.BasicContent.CoinPacks), std::vector<std::string>{"limited"});
    // The pack has a limit of 1, so this single purchase takes it off the page in the next
    // gathered record.
    world.tracker->ShopEntryPurchased(world.catalogue.FindPack("limited")->Entry.get());
    const ShopViewData after = gatherer.Get();
    EXPECT_TRUE(after.BasicContent.CoinPacks.empty()) << "the next Get sees the purchase";
    EXPECT_EQ(data.BasicContent.CoinPacks.size(), 1u) << "an earlier record is untouched";
}

} // namespace ViewData

} // namespace

} // namespace ShopClientTest
