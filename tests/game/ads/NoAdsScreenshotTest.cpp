// The no-ads popup with its store price, drawn offscreen and compared with a fixture within a
// tolerance; the actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/purchasing/IAPPurchase.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/ads/NoAds.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace NoAdsScreenshotTest {

namespace {

using namespace Client::Ads::NoAds;
namespace K = KorvaneModules;

// The same size goes to the screen and to the comparison, so a change here also needs a new
// fixture picture.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

class Config final : public INoAdsConfigGetter {
public:
    std::shared_ptr<NoAdsConfig> Get() override { return config; }
    std::shared_ptr<NoAdsConfig> config = std::make_shared<NoAdsConfig>();
};

class OneProduct final : public K::InAppPurchase::IProducts {
public:
    Engine::Signal<>& StoreProductsUpdated() override { return updated; }
    bool HasStoreReadyProducts() const override { return true; }
    void UpdateFromStoreInfo(const K::InAppPurchase::Results::StoreInfos&) override {}
    void UpdateFromConfig(const K::InAppPurchase::Config::IAPConfig&) override {}
    std::shared_ptr<K::InAppPurchase::InAppProduct>
    GetProductFromIdentifier(const std::string&) const override {
        K::InAppPurchase::Data::InAppProductKorvaneInfo info;
        info.FormattedPrice = "$4.99";
        return std::make_shared<K::InAppPurchase::InAppProduct>(info);
    }
    std::vector<std::shared_ptr<K::InAppPurchase::InAppProduct>> GetConfigDefinedProducts() const override {
        return {};
    }
    Engine::Signal<> updated;
};

TEST(NoAdsScreenshotTest, ThePopupOffersTheRemovalAtTheStorePrice) {
    // The final 0 keeps a driver that is already set in the environment, so the test can still be
    // run on another one. It comes before the resources and the player are created, so the choice
    // is in place by then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        // The inner block makes the player and the UI go away before the resources and
        // translations declared outside it.
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        auto config = std::make_shared<Config>();
        auto purchase = std::make_shared<K::IAPPurchasing::IAPPurchase>();
        purchase->IAPIdentifier = "no_ads";
        config->config->NoAdsPurchase = purchase;
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        // The two null arguments stand where the item service and the reward flow go; they can
        // stay empty because the buy button is not pressed here.
        NoAdsFlowFactory flows(
            std::make_shared<AssetModel>(),
            std::make_shared<NoAdsOfferViewDataGatherer>(config, std::make_shared<OneProduct>()),
            ui.viewPresenter, nullptr, nullptr);
        std::vector<NoAdsOfferView*> shown;
        // Subscribed before the flow starts, so the showing of the popup cannot be missed. Other
        // views fail the cast and are skipped; the pointers kept are not owned.
        auto shownSubscription = ui.viewPresenter->ViewShown().Subscribe([&](K::ViewFramework::IView* v) {
            if (auto* view = dynamic_cast<NoAdsOfferView*>(v)) shown.push_back(view);
        });
        auto flow = flows.CreateFlow();
        Fibers::Fiber fiber(flow->Run());
        // A whole second of frames, so the popup is up and at rest when the picture is taken.
        TestSupport::StepSeconds(player, 1.0);
        ASSERT_EQ(shown.size(), 1U);
        // Asserted rather than expected, because the next line reads through the pointer.
        ASSERT_TRUE(shown.front()->buyPrice);
        EXPECT_EQ(shown.front()->buyPrice->text(), "$4.99");
        TestSupport::ExpectScreenMatches("game/screenshots", "no_ads_offer.png", kWidth, kHeight);
        shown.front()->closeButton->onClick().Invoke();
        TestSupport::StepSeconds(player, 0.2);
        // Checked before the Terminate call below, so it proves that the close button ended the
        // flow and not the clean-up.
        EXPECT_TRUE(fiber.IsTerminated());
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }
}

} // namespace

} // namespace NoAdsScreenshotTest
