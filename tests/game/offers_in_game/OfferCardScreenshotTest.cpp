// The out-of-lives screen as the player sees it with an offer running there: the lives panel and,
// below it, the offer's card with its title, time left, reward cells and coin price.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/LivesRefill.h"
#include "game/offers_in_game/OffersInGame.h"
#include "liveops/offers/OfferActivation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "tests/liveops/offers/OffersFixture.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace OfferCardScreenshotTest {

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;

// The size serves twice, as the screen resolution and as the size passed to the picture
// comparison, so a change here needs a new reference picture as well.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

// Answers the card's requests for reward icons from the inventory catalogue, so the cells in the
// picture carry catalogue icons for the coin, the booster and the unlimited lives.
struct InventoryIcons final : IRewardSpriteProvider {
    std::shared_ptr<Engine::Sprite> GetSpriteForReward(const OfferReward& reward) override {
        return items->GetItemData(reward.ItemId.value_or("")).ItemIcon;
    }
    std::shared_ptr<Client::InventoryItems::InventoryItemDataProvider> items =
        std::make_shared<Client::InventoryItems::InventoryItemDataProvider>(
            std::make_shared<Client::InventoryItems::InventoryAssets>());
};

// Marks the one reward whose amount is a time: the 1800 of UnlimitedLives is to be written as a
// duration, while the 500 coins and the 2 boosters stay plain amounts.
struct TimedItems final : IInventoryItemDataProviderForOffers {
    bool IsTimeFormatted(const std::string& itemId) override { return itemId == "UnlimitedLives"; }
};

// Any other location gets null, and so does OutOfLives until the test has filled in the offer.
struct OutOfLivesOffer final : IOfferInGameController {
    std::shared_ptr<IOffer> GetOffer(const std::string& location) override {
        return location == "OutOfLives" ? offer : nullptr;
    }
    std::shared_ptr<IOffer> offer;
};

class OfferCardScreenshotTest : public OffersFixture {
protected:
    OfferCardScreenshotTest() {
        // The final 0 keeps a video driver already set in the environment; offscreen is the choice
        // when there is none.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        RegisterOfferViewTemplates();
        templates->RegisterTemplate(std::make_shared<TemplateData>("OneOffer", 1, false));
    }
    // Runs before the members are destroyed, so the fibers are detached while the player still
    // exists.
    ~OfferCardScreenshotTest() override { Fibers::FiberCtrl::Detach(); }

    // Declared first, so the resources are set up before the player and the presenter and released
    // after them.
    TestSupport::GameResources resources;
    Engine::Player player;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter =
        ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter;
};

TEST_F(OfferCardScreenshotTest, TheOutOfLivesScreenWithItsOfferCard) {
    // The offer began 10 seconds ago and ends in 2 * 3600 + 300 = 7500 seconds, so the card has 2
    // hours and 5 minutes left to show.
    ListOffer("lives",
              Meta("OneOffer",
                   {R"({"_type_": "OfferConfig", "analyticsId": "l1", "offerType": 1, "coinPrice": "150",
                        "title": "Lives Pack", "reward": [{"Type": "Coin", "Amount": 500},
                        {"Type": "BoosterPreLevel1", "Amount": 2}, {"Type": "UnlimitedLives", "Amount": 1800}]})"}),
              clock->now - 10, clock->now + 2 * 3600 + 300);
    auto controller = std::make_shared<OutOfLivesOffer>();
    controller->offer = Offer("lives");
    // Activation comes first; the content and the status are then refreshed on the activated
    // offer, before a card can ask for it.
    Offers().offerActivation->EnsureOfferIsActivated(controller->offer);
    controller->offer->RefreshContent();
    controller->offer->UpdateOfferStatus();

    auto assets = std::make_shared<AssetModel>();
    Client::OffersInGame::RegisterOfferInGameCardTemplates();
    OfferInGameCardInstantiatorLifecycleHandler instantiators(controller, assets, logger);
    // The services go by position. The first three, for the popup, the continue and the step after
    // a purchase, can be null because this test never taps the card.
    Client::OffersInGame::OfferInGameCardLifecycleHandler cards(Client::OffersInGame::OfferInGameCardServices{
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, std::make_shared<InventoryIcons>(), assets,
        std::make_shared<TimedItems>()});

    auto view = Client::LivesRefill::AssetModel().CreateLivesView();
    ASSERT_NE(view, nullptr);
    Client::LivesRefill::LivesViewData data;
    data.CurrentAmountOfLives = 0;
    data.MaxAmountOfLives = 5;
    data.LivesRegenerationTimeLeft = 1500;
    data.LivesRefillCost = 900;
    view->Refresh(data);
    // The presenter and the clean-up at the end work on the concrete view, not on the interface
    // that the asset model returns.
    auto shown = std::dynamic_pointer_cast<Client::LivesRefill::LivesView>(view);
    ASSERT_TRUE(shown);
    presenter->ShowInstantly(shown);
    // Six steps of 1/60 make a tenth of a second, in which the card is created and laid out before
    // the picture is taken.
    for (int i = 0; i < 6; ++i)
        player.Step(1.0 / 60);
    TestSupport::ExpectScreenMatches("game/screenshots", "lives_view_offer_card.png", kWidth, kHeight);
    presenter->HideInstantly(shown);
    // The step after Destroy lets the engine finish the removal while the handlers and the player
    // are still there.
    Engine::Object::Destroy(shown->gameObject());
    player.Step(1.0 / 60);
}

} // namespace

} // namespace OfferCardScreenshotTest
