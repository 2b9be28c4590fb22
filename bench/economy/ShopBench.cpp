// Opening the shop popup with 30 entries (10 bundles, 20 coin packs, half of each on the extended
// page), every store card priced: the slowest step of the road, which makes the view and its cards
// (the time reported), and the whole road until the popup is on screen.

#include "BuildPaths.h"
#include "bench/support/AllocationCounter.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonSerializer.h"
#include "core/localization/L.h"
#include "core/localization/LocalizationSystem.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/in_app_purchase/ProductStoreInfo.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/game/ShopAvailability.h"
#include "economy/shop/game/ShopCatalogue.h"
#include "economy/shop/game/ShopClientAssets.h"
#include "economy/shop/game/ShopPurchasing.h"
#include "economy/shop/game/ShopScreenFlow.h"
#include "economy/shop/game/ShopViews.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace Client::ShopClient;
namespace IAP = KorvaneModules::InAppPurchase;

// The stubs from here to `Quiet` answer with a fixed value or finish at once. `Online` reports a
// connection, and its dialog routine ends on `co_return` without yielding a frame.
struct Online final : KorvaneModules::SharedViewControllers::IInternetHelper {
    bool HasInternet() const override { return true; }
    Fibers::Routine ShowNoInternetDialog(std::string, std::string, std::string) override { co_return; }
};
struct Ready final : IShopContentChecker {
    bool IsContentReady() override { return true; }
};
// Hands the command the caller's own `result` and yields the routine it returns, so the bool the
// command writes reaches the caller with no connection check in between.
struct Direct final : IShopInternetRequiredFlow {
    Fibers::Routine Run(ShopCommand command,
                        std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        co_yield command(result);
    }
};
struct NoTopView final : KorvaneModules::CanvasViewPresentation::ITopViewGetter {
    std::shared_ptr<KorvaneModules::ViewFramework::IView> Get() const override { return nullptr; }
};
// Reports the outcome through the shared `result`, written before the routine ends; a purchase
// started here would finish as not bought.
struct NeverBuys final : IShopPurchaser {
    Fibers::Routine Purchase(std::shared_ptr<const ShopPackData>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        result->value = false;
        co_return;
    }
};
struct NoPresentation final : IShopRewardFlow {
    Fibers::Routine Run(std::shared_ptr<const KorvaneModules::Purchasing::Purchase>, bool) override {
        co_return;
    }
};
struct Affordable final : IShopEnoughCurrencyProvider {
    bool HasEnoughForPurchase(const KorvaneModules::Purchasing::Purchase*) override { return true; }
};
struct AllForSale final : IShopEntryAvailability {
    bool IsForSale(const IShopEntry&) override { return true; }
};
// Each `Get` returns the same shared object, and null until `config` is assigned, so the benchmark
// fills it before it builds the catalogue.
struct FixedConfig final : KorvaneModules::Configuration::IConfigGetter<Client::Shop::ShopConfig> {
    std::shared_ptr<Client::Shop::ShopConfig> Get() override { return config; }
    std::shared_ptr<Client::Shop::ShopConfig> config;
};
// The version stays at 1 and nothing here raises `updated`, so no configuration change is
// announced between openings.
struct Repository final : KorvaneModules::Configuration::IConfigurationRepository {
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    Engine::Signal<> updated;
};
// Drops the text, so a problem reported about an entry leaves no trace in the benchmark's output.
struct Quiet final : IShopConfigProblemReporter {
    void ReportProblem(const std::string&) override {}
};

// 10 bundles of three rewards and 20 coin packs, each its own store product.
std::string ThirtyEntries() {
    std::string bundles, packs;
    for (int i = 0; i < 10; ++i) {
        if (i > 0) bundles += ",";
        // The `IAPIdentifier` has to match an id that `PricedProducts` adds, since that is what
        // ties an entry to its price. Bundles 0 to 4 stay on the basic page and 5 to 9 go to the
        // extended one.
        bundles +=
            R"({"BundleId": "bundle)" + std::to_string(i) +
            R"(", "StyleIdentifier": "BundleMedium", "NameIdentifier": "value", "ShowInExtendedView": )" +
            (i >= 5 ? "true" : "false") + R"(, "Purchase": {"IAPIdentifier": "bundle)" + std::to_string(i) +
            R"(", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": 4000}, {"ItemId": "Inventory|BoosterPreLevel2", "Amount": 2}, {"ItemId": "Inventory|Life_Unlimited", "Amount": 3600}]}})";
    }
    for (int i = 0; i < 20; ++i) {
        if (i > 0) packs += ",";
        // Packs 0 to 9 are basic and 10 to 19 extended. Amounts rise by 500, from 500 coins in
        // `coins0` to 10000 in `coins19`, so no two packs hold the same reward.
        packs += R"({"PackId": "coins)" + std::to_string(i) +
                 R"(", "StyleIdentifier": "CoinPack", "ShowInExtendedView": )" +
                 (i >= 10 ? "true" : "false") + R"(, "Purchase": {"IAPIdentifier": "coins)" +
                 std::to_string(i) + R"(", "Rewards": [{"ItemId": "Inventory|Coin", "Amount": )" +
                 std::to_string(500 * (i + 1)) + "}]}}";
    }
    return R"({"Bundles": [)" + bundles + R"(], "CoinPacks": [)" + packs + "]}";
}

std::shared_ptr<IAP::Products> PricedProducts() {
    auto products = std::make_shared<IAP::Products>();
    IAP::Config::IAPConfig config;
    // The list is optional, so it needs a value before `add` can push into it through `->`.
    config.InAppProducts.emplace();
    std::vector<std::shared_ptr<const IAP::Data::IProductStoreInfo>> answers;
    // Puts one product on both sides, the configured list and the store's answers. The identifier
    // is set first because the answer is keyed by `FullIdentifier()` of the same `info`.
    auto add = [&](const std::string& id, double price) {
        IAP::Data::InAppProductKorvaneInfo info;
        info.Identifier = id;
        info.Price = price;
        config.InAppProducts->push_back(info);
        answers.push_back(std::make_shared<IAP::Data::ProductStoreInfo>(
            info.FullIdentifier(), id, "", std::to_string(price), "$", "USD", "$" + std::to_string(price)));
    };
    // Bundles cost 2.99 to 11.99 and the packs below 0.99 to 19.99. Both loops must cover the
    // counts in `ThirtyEntries`, or some cards would have no price.
    for (int i = 0; i < 10; ++i)
        add("bundle" + std::to_string(i), 2.99 + i);
    for (int i = 0; i < 20; ++i)
        add("coins" + std::to_string(i), 0.99 + i);
    // The configured products go in before the store's answers about them.
    products->UpdateFromConfig(config);
    products->UpdateFromStoreInfo(answers);
    return products;
}

// Null while the object is missing or inactive in the hierarchy, so a popup that is made but still
// hidden does not count as shown and the opening loop keeps stepping.
ShopView* Shown() {
    Engine::GameObject* object = Engine::GameObject::Find("ShopView(Clone)");
    return object != nullptr && object->activeInHierarchy() ? object->GetComponent<ShopView>() : nullptr;
}

// Builds the shop's object graph once, then opens and closes the popup in each iteration. Setup
// and closing stay out of the reported time, which is set by hand.
void BM_OpenTheShopWith30Entries(benchmark::State& state) {
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    // An empty sink keeps the cost of writing log lines out of the timings.
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    Engine::Player player;
    // Starts from a fresh fiber controller and ties it to this player, so that `player.Step` is
    // what advances the fibers.
    Fibers::FiberCtrl::ResetInstance();
    Fibers::FiberCtrl::AttachTo(player);
    Engine::Screen::SetResolution(540, 960);
    RegisterShopClientTemplates();
    KorvaneModules::Localization::LocalizationSystemBuilder({}).Build();
    auto presenter = ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter;
    Client::Rewards::RewardWidgetSystem rewardWidgets{
        std::make_shared<Client::InventoryItems::InventoryItemDataProvider>(
            std::make_shared<Client::InventoryItems::InventoryAssets>())};
    auto config = std::make_shared<FixedConfig>();
    config->config = JsonSerializer::Decode<Client::Shop::ShopConfig>(ThirtyEntries());
    auto catalogue = std::make_shared<ShopCatalogue>(
        config, std::make_shared<Repository>(),
        std::make_shared<ShopCatalogueValidator>(
            std::make_shared<Quiet>(),
            std::make_shared<ShopBundleNameDatabaseRetriever>(std::make_shared<ShopClientAssets>())),
        std::make_shared<ShopPurchaseFactory>());
    auto products = PricedProducts();
    // One gatherer fills two parameters of the controller factory below, and it shares `products`
    // with the price sorter, so sorting and display work from the same prices.
    auto gatherer = std::make_shared<ShopViewDataGatherer>(
        std::make_shared<AllForSale>(), catalogue, std::make_shared<ShopPackPriceSorter>(products), products,
        std::make_shared<ShopRewardKindResolver>(
            std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry>()),
        true);
    auto runners = std::make_shared<ShopViewFlowRunnerFactory>(
        std::make_shared<ShopViewFlowFactory>(
            std::make_shared<ShopViewInstantiator>(std::make_shared<ShopClientAssets>()),
            std::make_shared<ShopViewControllerFactory>(
                presenter, gatherer, gatherer, catalogue, std::make_shared<NeverBuys>(),
                std::make_shared<NoPresentation>(), std::make_shared<Affordable>())),
        std::make_shared<NoTopView>(),
        std::make_shared<ShopOpenGate>(std::make_shared<Ready>(), std::make_shared<Online>(),
                                       std::make_shared<Direct>()));
    // These are sums over the openings, divided by the iteration count at the end; `cards` alone
    // keeps just the last opening's value.
    std::uint64_t openAllocations = 0, slowestFrameAllocations = 0;
    std::int64_t framesToShow = 0;
    double untilShown = 0;
    std::size_t cards = 0;
    bool opened = true;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // Read after `result` is allocated, so that allocation is not counted, while making the
        // runner and its routine is.
        const auto before = BenchAllocationCount();
        // The road's first step runs as its fiber starts, within the frame that asks for the shop.
        const auto started = Clock::now();
        Fibers::Fiber opening(runners->Create(nullptr)->Run(result));
        // The first step is the initial candidate for the slowest one, as it may do the heavy work
        // before any frame is stepped.
        double slowest = std::chrono::duration<double>(Clock::now() - started).count();
        untilShown += slowest;
        std::uint64_t slowestAllocations = BenchAllocationCount() - before;
        int frames = 0;
        // Gives up after 120 frames, two seconds of game time. The check comes before the step, so
        // a popup shown by the first step counts zero frames.
        for (; frames < 120 && Shown() == nullptr; ++frames) {
            const auto frameAllocations = BenchAllocationCount();
            const auto start = Clock::now();
            player.Step(1.0 / 60);
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            untilShown += took;
            // The allocations kept are those of the slowest step, not the highest count seen. With
            // steps of 2, 5 and 3 ms, `slowest` ends at 5 ms with the second step's allocations,
            // and `untilShown` grows by 10 ms.
            if (took > slowest) {
                slowest = took;
                slowestAllocations = BenchAllocationCount() - frameAllocations;
            }
        }
        state.SetIterationTime(slowest);
        // Taken before the popup is closed, so closing adds nothing to the count.
        openAllocations += BenchAllocationCount() - before;
        slowestFrameAllocations += slowestAllocations;
        framesToShow += frames;
        ShopView* view = Shown();
        opened = opened && view != nullptr;
        // Leaves the loop at the first failed opening; the error is raised after it, from
        // `opened`.
        if (view == nullptr) break;
        cards = view->PackCards().size();
        // The old popup must be gone before the next iteration, because `Shown` searches by name
        // and would take it for the new one. The wait looks for the object itself, active or not.
        view->CloseViewTriggered().Raise();
        for (int i = 0; i < 120 && Engine::GameObject::Find("ShopView(Clone)") != nullptr; ++i)
            player.Step(1.0 / 60);
        // Ends the opening's fiber so that it does not run on into the next iteration.
        opening.Terminate();
    }
    if (!opened) state.SkipWithError("the shop did not open");
    const double n = static_cast<double>(state.iterations());
    state.counters["slowest_frame_allocs"] =
        benchmark::Counter(static_cast<double>(slowestFrameAllocations) / n);
    state.counters["allocs_until_shown"] = benchmark::Counter(static_cast<double>(openAllocations) / n);
    // Seconds become milliseconds per opening: a sum of 0.5 s over 20 openings gives 25.
    state.counters["ms_until_shown"] = benchmark::Counter(1000 * untilShown / n);
    state.counters["frames_until_shown"] = benchmark::Counter(static_cast<double>(framesToShow) / n);
    state.counters["basic_page_cards"] = benchmark::Counter(static_cast<double>(cards));
    ::L::SetRuntime(nullptr);
    // The player is a local, so the controller lets go of it before the function returns and
    // destroys it.
    Fibers::FiberCtrl::Detach();
    Fibers::FiberCtrl::ResetInstance();
}
// Manual time makes the reported figure the mean of the values given to `SetIterationTime`, one
// slowest step per opening, over a fixed 20 openings.
BENCHMARK(BM_OpenTheShopWith30Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
