// The three-offer popup as the player sees it: a free, a coin and a store tier with buy-all.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "tests/liveops/offers/OffersFixture.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;

constexpr int kWidth = 270;
constexpr int kHeight = 585;

struct Prices final : IPriceFormatter {
    std::string GetPrice(OfferTypeEnum, const std::string&, std::int32_t) override { return "$4.99"; }
};

struct InventoryIcons final : IRewardSpriteProvider {
    std::shared_ptr<Engine::Sprite> GetSpriteForReward(const OfferReward& reward) override {
        return items->GetItemData(reward.ItemId.value_or("")).ItemIcon;
    }
    std::shared_ptr<Client::InventoryItems::InventoryItemDataProvider> items =
        std::make_shared<Client::InventoryItems::InventoryItemDataProvider>(
            std::make_shared<Client::InventoryItems::InventoryAssets>());
};

struct Currency final : IPrimaryCurrencyIdProvider {
    std::string Value() override { return "Coin"; }
};

class OfferPopupScreenshotTest : public OffersFixture {
protected:
    OfferPopupScreenshotTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Fibers::FiberCtrl::ResetInstance();
        Engine::Screen::SetResolution(kWidth, kHeight);
        RegisterOfferViewTemplates();
        templates->RegisterTemplate(std::make_shared<TemplateData>("ThreeOffers", 3, false));
    }
    ~OfferPopupScreenshotTest() override { Fibers::FiberCtrl::ResetInstance(); }

    TestSupport::GameResources resources;
    Engine::Player player;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter =
        ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter;
};

TEST_F(OfferPopupScreenshotTest, TheThreeOfferPopup) {
    ListOffer(
        "tiers",
        Meta(
            "ThreeOffers",
            {R"({"_type_": "OfferConfig", "analyticsId": "t1", "offerType": 2, "title": "Gift",
                        "reward": [{"Type": "Coin", "Amount": 500}]})",
             R"({"_type_": "OfferConfig", "analyticsId": "t2", "offerType": 1, "coinPrice": "250",
                        "title": "Boost", "priceReduction": "30",
                        "reward": [{"Type": "BoosterPreLevel1", "Amount": 3}, {"Type": "Coin", "Amount": 900}]})",
             Tier("t3", 0, "gems_big", R"([{"Type": "Coin", "Amount": 5000}])")},
            R"("purchaseAllConfig": {"enabled": true, "iapIdentifier": "gems_all", "priceReduction": "50"})"),
        clock->now - 10, clock->now + 3600);
    const auto offer = Offer("tiers");
    Offers().offerActivation->EnsureOfferIsActivated(offer);
    offer->RefreshContent();
    offer->UpdateOfferStatus();

    OfferViewBuilderServices services;
    services.assets = std::make_shared<AssetModel>();
    services.priceFormatter = std::make_shared<Prices>();
    services.rewardSprites = std::make_shared<InventoryIcons>();
    services.primaryCurrency = std::make_shared<Currency>();
    OfferView* view = OfferViewBuilder(services).CreateView(offer);
    ASSERT_NE(view, nullptr);
    std::shared_ptr<OfferView> shown;
    for (const auto& component : view->gameObject()->components())
        if (component.get() == view) shown = std::shared_ptr<OfferView>(component, view);
    ASSERT_TRUE(shown);
    presenter->ShowInstantly(shown);
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    TestSupport::ExpectScreenMatches("liveops/screenshots", "offer_popup_three_offers.png", kWidth, kHeight);
    presenter->HideInstantly(shown);
    Engine::Object::Destroy(view->gameObject());
    player.Step(1.0 / 60);
}

} // namespace
