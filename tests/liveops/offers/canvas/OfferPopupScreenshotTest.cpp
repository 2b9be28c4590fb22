// The offers' views as the player sees them: the three-offer popup (a free, a coin and a store tier
// with buy-all), the pending rewards view, and the home screen's offer side button.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/canvas/OfferPlacements.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "liveops/offers/canvas/OffersSideButton.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/liveops/offers/OffersFixture.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace OfferPopupScreenshotTest {

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;

// Draws the offer popup, the pending rewards view and the side button at a small phone-shaped size
// and compares the first two and the button with stored pictures; one test reads popup headings
// instead. Where an offer is involved it is listed, then activated, and only then handed to a view
// or button. The stubs for prices, currency and item times give fixed answers, so the words drawn
// do not vary between runs. After the check a view is destroyed and one more frame is stepped
// before the test goes on or ends.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

struct Prices final : IPriceFormatter {
    std::string GetPrice(OfferTypeEnum, const std::string&, std::int32_t) override { return "$4.99"; }
};

// Looks icons up in the real item catalogue, so the pictures show the game's own sprites. The
// catalogue provider is built once per InventoryIcons and reused for each reward.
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
        // The final 0 means an SDL driver already set in the environment wins; offscreen is only
        // the default, which lets the test run without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        RegisterOfferViewTemplates();
        // The 3 matches the number of tiers the three-offer test lists for this template.
        templates->RegisterTemplate(std::make_shared<TemplateData>("ThreeOffers", 3, false));
    }

    TestSupport::GameResources resources;
    Engine::Player player;
    // The composer is a temporary that ends with this initialiser, so the fixture holds the
    // presenter itself for as long as the test runs.
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter =
        ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter;
};

TEST_F(OfferPopupScreenshotTest, TheThreeOfferPopup) {
    // One tier of each kind: offerType 2 is the free gift, 1 costs 250 coins and 0 is sold in the
    // store as gems_big. The window runs from 10 seconds ago to an hour ahead, so the offer is
    // already open at the clock's present time.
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
    // Activation comes first, then the content, then the status, which decides which tiers are
    // drawn open or locked. The view is created after all three.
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
    // CreateView returns a bare pointer to a component its game object already owns. The aliasing
    // constructor makes a shared_ptr that points at the view but shares the component's existing
    // count; wrapping the bare pointer directly would start a second count and delete the view
    // twice.
    std::shared_ptr<OfferView> shown;
    for (const auto& component : view->gameObject()->components())
        if (component.get() == view) shown = std::shared_ptr<OfferView>(component, view);
    ASSERT_TRUE(shown);
    presenter->ShowInstantly(shown);
    // Three steps of 1/60 second advance the game by 0.05 seconds before the picture is taken.
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    TestSupport::ExpectScreenMatches("liveops/screenshots", "offer_popup_three_offers.png", kWidth, kHeight);
    // The presenter lets go of the view before its object is destroyed.
    presenter->HideInstantly(shown);
    Engine::Object::Destroy(view->gameObject());
    player.Step(1.0 / 60);
}

// Two offers up at once: each popup's heading names its own offer; one the dashboard left nameless
// keeps the template's words.
TEST_F(OfferPopupScreenshotTest, EachPopupIsHeadedWithItsOffersOwnName) {
    // Both offers sell this same tier, so a difference between the two headings can only come from
    // the offers' own overview data.
    const std::string tier = Tier("gold", 1, "100");
    // Here the overview carries notificationDisplayName, the text expected as the heading. The
    // second offer goes through Meta and is expected to show "Special offer".
    ListOffer(
        "coins",
        R"({"overview": {"offerTemplate": "OneOffer", "analyticsId": "coins", "notificationDisplayName": "Coin offer"}, "offers": [)" +
            tier + "]}",
        clock->now - 10, clock->now + 3600);
    ListOffer("nameless", Meta("OneOffer", {tier}), clock->now - 10, clock->now + 3600);
    OfferViewBuilderServices services;
    services.assets = std::make_shared<AssetModel>();
    services.priceFormatter = std::make_shared<Prices>();
    services.rewardSprites = std::make_shared<InventoryIcons>();
    services.primaryCurrency = std::make_shared<Currency>();
    for (const auto& [id, heading] :
         {std::pair{"coins", "Coin offer"}, std::pair{"nameless", "Special offer"}}) {
        // Adds the offer's id to a failure message, since both passes run the same checks.
        SCOPED_TRACE(id);
        const auto offer = Offer(id);
        Offers().offerActivation->EnsureOfferIsActivated(offer);
        offer->RefreshContent();
        OfferView* view = OfferViewBuilder(services).CreateView(offer);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->titleLabel.get(), nullptr) << "the popup has no heading";
        EXPECT_EQ(view->titleLabel.get()->text(), heading);
        // The popup is removed within its own pass, so the next one is built without it.
        Engine::Object::Destroy(view->gameObject());
        player.Step(1.0 / 60);
    }
}

struct TimedItems final : IInventoryItemDataProviderForOffers, ITimeFormattingUtilityForOffers {
    bool IsTimeFormatted(const std::string& itemId) override { return itemId == "UnlimitedLives"; }
    std::string GetShorthandTimeWithNoZeroValues(std::int32_t seconds) override {
        // Whole minutes by integer division: 1800 gives "30m", and 90 would give "1m".
        return std::to_string(seconds / 60) + "m";
    }
};

TEST_F(OfferPopupScreenshotTest, ThePendingRewardsView) {
    RegisterPendingRewardsViewTemplate();
    // One object serves as both the item data provider and the time formatter, which is why it is
    // passed twice below.
    auto timed = std::make_shared<TimedItems>();
    PendingRewardsViewFactory factory(PendingRewardsViewServices{presenter, std::make_shared<AssetModel>(),
                                                                 std::make_shared<InventoryIcons>(), timed,
                                                                 timed, std::make_shared<Currency>()});
    // The three rewards cover three ways to word an amount: the primary currency, a timed item
    // whose 1800 seconds format as "30m", and a plain count of 2.
    const auto instance = factory.Create({{std::string("Coin"), 150},
                                          {std::string("UnlimitedLives"), 1800},
                                          {std::string("BoosterPreLevel1"), 2}},
                                         std::nullopt);
    instance->Show();
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    TestSupport::ExpectScreenMatches("liveops/screenshots", "offer_pending_rewards.png", kWidth, kHeight);
    instance->Close();
    instance->Destroy();
    player.Step(1.0 / 60);
}

TEST_F(OfferPopupScreenshotTest, TheOfferSideButton) {
    RegisterOffersSideButtonTemplate();
    // The end lies 10925 seconds ahead, which is 3 hours, 2 minutes and 5 seconds of remaining
    // time.
    ListOffer("side", Meta("OneOffer", {Tier("gold", 1, "100")}), clock->now - 10,
              clock->now + 3 * 3600 + 125);
    const auto offer = Offer("side");
    Offers().offerActivation->EnsureOfferIsActivated(offer);
    // A canvas at the game's reference resolution, the button where the left column stands.
    auto* canvas = Engine::GameObject::Create("HomeScreen");
    canvas->AddComponent<Engine::UI::Canvas>();
    auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // At 270 by 585 both axes scale by about 0.21 (270/1284 and 585/2778), so the layout keeps its
    // proportions whichever axis the scaler follows.
    scaler->SetReferenceResolution({1284, 2778});
    auto* object = Engine::Object::Instantiate(AssetModel::OffersSideButtonPath, canvas->transform());
    auto* button = object->GetComponent<OffersSideButton>();
    ASSERT_NE(button, nullptr);
    auto* rect = Engine::UI::RectTransform::Of(object);
    // Equal minimum and maximum anchors pin the button to a point instead of stretching it.
    // Across, that is 27 pixels (a tenth of 270) plus 60 reference units, about 12.6 pixels, so it
    // sits near pixel 40.
    rect->SetAnchorMin({0.1f, 0.75f});
    rect->SetAnchorMax({0.1f, 0.75f});
    rect->SetAnchoredPosition({60, 0});
    button->SetOffer(offer);
    for (int i = 0; i < 3; ++i)
        player.Step(1.0 / 60);
    TestSupport::ExpectScreenMatches("liveops/screenshots", "offer_side_button.png", kWidth, kHeight);
    // The button was instantiated under the canvas, so destroying the canvas takes it along.
    Engine::Object::Destroy(canvas);
    player.Step(1.0 / 60);
}

} // namespace

} // namespace OfferPopupScreenshotTest
