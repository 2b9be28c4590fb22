// The offer popup built from the placeholder templates over real offers: cards, prices, reward
// cells, the buy-all block and the clicks the view passes on.

#include "liveops/offers/canvas/OfferViews.h"

#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPurchase.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace OfferViewsTest {

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;

// Builds offer popups through the view builder and reads their labels, visible parts and click
// events, with no controller or purchaser involved. A helper lists, activates and refreshes an
// offer, a second one builds its view and remembers it, and the fixture's destructor removes the
// views still alive. A card shows the tier's state as it was when the view was built, so the tests
// change the offer first and then build again. The stub price echoes the end of the store
// identifier, which lets a label show which identifier was asked for.
struct Prices final : IPriceFormatter {
    std::string GetPrice(OfferTypeEnum, const std::string& iapIdentifier, std::int32_t) override {
        // Keeps what follows the last dot: "shop.gems_big" gives "$gems_big". Without a dot the
        // whole identifier is used, as with a plain "gems_all".
        const auto dot = iapIdentifier.rfind('.');
        return "$" + iapIdentifier.substr(dot == std::string::npos ? 0 : dot + 1);
    }
};

// One object answers for the currency, the timed items and the time format, so the builder's three
// services share it.
struct GameItems final : IPrimaryCurrencyIdProvider,
                         IInventoryItemDataProviderForOffers,
                         ITimeFormattingUtilityForOffers {
    std::string Value() override { return "Coin"; }
    bool IsTimeFormatted(const std::string& itemId) override { return itemId == "UnlimitedLives"; }
    std::string GetShorthandTimeWithNoZeroValues(std::int32_t seconds) override {
        // Whole hours by integer division: 3600 gives "1h", and 5400 would too.
        return std::to_string(seconds / 3600) + "h";
    }
};

std::string Text(Engine::UI::Text* label) {
    return label != nullptr ? label->text() : "<none>";
}

class OfferViewsTest : public OffersFixture {
protected:
    OfferViewsTest() {
        RegisterOfferViewTemplates();
        services.assets = std::make_shared<AssetModel>();
        services.priceFormatter = std::make_shared<Prices>();
        // Members are initialised before this body runs, so gameItems already exists here.
        services.items = gameItems;
        services.primaryCurrency = gameItems;
        services.timeFormatting = gameItems;
        templates->RegisterTemplate(std::make_shared<TemplateData>("ThreeOffers", 3, false));
        templates->RegisterTemplate(std::make_shared<TemplateData>("OneOffer", 1, false));
    }
    // Runs before the base fixture is torn down, so the views go while the offers they were built
    // from are still there. A view a test has already destroyed is skipped.
    ~OfferViewsTest() override {
        for (auto* view : views)
            if (view->IsAlive()) Engine::Object::Destroy(view->gameObject());
    }

    std::shared_ptr<IOffer> Activated(const std::string& id, const std::string& meta) {
        ListOffer(id, meta, clock->now - 10, clock->now + 3600);
        // The offer must be listed before it can be activated. The check below uses EXPECT because
        // this function returns a value, which ASSERT does not allow.
        Offers().offerActivation->EnsureOfferIsActivated(Offer(id));
        const auto offer = Offer(id);
        EXPECT_TRUE(offer->IsActivated());
        // As the flow and the view controller do before a showing.
        offer->RefreshContent();
        offer->UpdateOfferStatus();
        return offer;
    }
    // The argument is a piece of JSON that Meta puts into the offer's data; left empty, the offer
    // has no buy-all. The tiers are free, 250 coins with 30 off, and the store's gems_big, in that
    // order.
    std::shared_ptr<IOffer> ThreeTiers(const std::string& buyAll = "") {
        return Activated(
            "tiers",
            Meta("ThreeOffers",
                 {R"({"_type_": "OfferConfig", "analyticsId": "t1", "offerType": 2, "title": "Gift",
                      "reward": [{"Type": "Coin", "Amount": 500}, {"Type": "UnlimitedLives", "Amount": 3600}]})",
                  R"({"_type_": "OfferConfig", "analyticsId": "t2", "offerType": 1, "coinPrice": "250",
                      "priceReduction": "30", "reward": [{"Type": "Star", "Amount": 3}]})",
                  Tier("t3", 0, "gems_big", R"([{"Type": "Star", "Amount": 9}])")},
                 buyAll));
    }
    // The view is noted only once it has been built, so when the builder throws there is nothing
    // to clean up.
    OfferView* Build(const std::shared_ptr<IOffer>& offer) {
        OfferView* view = OfferViewBuilder(services).CreateView(offer);
        if (view != nullptr) views.push_back(view);
        return view;
    }
    // Reads the amounts in child order, which is the order of the cells on the card. Children
    // without an OfferRewardItem are passed over.
    static std::vector<std::string> RewardTexts(OfferWidget& card) {
        std::vector<std::string> texts;
        Engine::Transform* pivot = card.RewardLayoutPivot()->transform();
        for (int i = 0; i < pivot->childCount(); ++i)
            if (auto* cell = pivot->GetChild(i)->gameObject()->GetComponent<OfferRewardItem>())
                texts.push_back(Text(cell->amountLabel.get()));
        return texts;
    }

    std::shared_ptr<GameItems> gameItems = std::make_shared<GameItems>();
    OfferViewBuilderServices services;
    std::vector<OfferView*> views;
};

TEST_F(OfferViewsTest, AThreeTierOfferGetsOneCardPerTierWithItsPriceTitleDiscountAndRewards) {
    const auto offer = ThreeTiers();
    OfferView* view = Build(offer);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Widgets().size(), 3u);
    OfferWidget& free = *view->Widgets()[0];
    OfferWidget& coins = *view->Widgets()[1];
    OfferWidget& store = *view->Widgets()[2];

    EXPECT_EQ(Text(free.purchaseButton->buttonText.get()), ::L::Get("FREE"));
    EXPECT_EQ(Text(coins.purchaseButton->buttonText.get()), "250");
    EXPECT_EQ(Text(store.purchaseButton->buttonText.get()), "$gems_big");
    EXPECT_EQ(Text(free.titleLabel.get()), "Gift");
    // The second tier's data has no title, so its label is there but empty.
    EXPECT_EQ(Text(coins.titleLabel.get()), "");
    EXPECT_TRUE(coins.discountSticker->stickerPivot->activeSelf());
    // The data holds "30"; the percent sign is added by the card.
    EXPECT_EQ(Text(coins.discountSticker->discountLabel.get()), "30%");
    EXPECT_FALSE(free.discountSticker->stickerPivot->activeSelf());

    // The primary currency bare, a duration in short time, anything else as a count.
    EXPECT_EQ(RewardTexts(free), (std::vector<std::string>{"500", "1h"}));
    // Star is neither the primary currency nor a timed item, so 3 becomes "x3".
    EXPECT_EQ(RewardTexts(coins), (std::vector<std::string>{"x3"}));
    // The first tier is open, the others locked until it is bought.
    EXPECT_FALSE(free.lockedPivot->activeSelf());
    EXPECT_TRUE(coins.lockedPivot->activeSelf());
    EXPECT_TRUE(view->lockedInfoPivot->activeSelf());
    EXPECT_FALSE(view->buyAllPivot->activeSelf()); // not enabled
}

TEST_F(OfferViewsTest, TheCardsAndTheDismissButtonReportTheirClicksUntilTheViewCloses) {
    OfferView* view = Build(ThreeTiers());
    ASSERT_NE(view, nullptr);
    std::vector<int> bought;
    int dismissed = 0;
    // The subscriptions are declared after the variables they write to, so they end first when the
    // test leaves its scope.
    auto s1 = view->OnOfferBuyButtonClicked().Subscribe([&](std::int32_t i) { bought.push_back(i); });
    auto s2 = view->OnDismissButtonClicked().Subscribe([&] { ++dismissed; });
    // The third card is pressed before the first, so the reported numbers must be the cards'
    // positions and not the order of the presses. The third tier is still locked here, yet its
    // click is passed on: the view reports clicks, and refusing a locked tier is left to the
    // controller.
    view->Widgets()[2]->purchaseButton->buyButton->onClick().Invoke();
    view->Widgets()[0]->purchaseButton->buyButton->onClick().Invoke();
    view->dismissButton->onClick().Invoke();
    EXPECT_EQ(bought, (std::vector<int>{2, 0}));
    EXPECT_EQ(dismissed, 1);

    // The card is fetched before the view closes, so the presses below do not depend on what
    // Widgets() returns afterwards. The clicks still fire, but they no longer reach the
    // subscribers.
    OfferWidget* card = view->Widgets()[1];
    view->CloseView();
    card->purchaseButton->buyButton->onClick().Invoke();
    view->dismissButton->onClick().Invoke();
    EXPECT_EQ(bought.size(), 2u);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(OfferViewsTest, TheBuyAllBlockShowsItsPricesBeforeTheFirstPurchaseOnly) {
    const auto offer = ThreeTiers(R"("purchaseAllConfig": {"enabled": true, "iapIdentifier": "gems_all",
                                      "iapPriceBefore": "gems_before", "priceReduction": "50"})");
    OfferView* view = Build(offer);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->buyAllPivot->activeSelf());
    // The stub turns the two identifiers into "$gems_all" and "$gems_before", so a label given the
    // wrong one would be noticed.
    EXPECT_EQ(Text(view->buyAllPriceLabel.get()), "$gems_all");
    EXPECT_EQ(Text(view->buyAllOldPriceLabel.get()), "$gems_before");
    EXPECT_TRUE(view->buyAllOldPriceLabel->gameObject()->activeSelf());
    EXPECT_EQ(Text(view->buyAllDiscountLabel.get()), "50%");
    int buyAll = 0;
    auto s = view->OnBuyAllButtonClicked().Subscribe([&] { ++buyAll; });
    view->buyAllButton->onClick().Invoke();
    EXPECT_EQ(buyAll, 1);

    const SubOfferPtr first = offer->GetOfferAtIndex(0);
    // Does by hand what a purchase does to the offer: marks the tier, gives its rewards, then
    // updates the status of the tiers.
    first->OfferStatus()->MarkAsPurchased();
    offer->GiveOffer(*first);
    offer->UpdateOfferStatus();
    // A second view is built from the changed offer; the first stays in the list and is removed
    // with it at the end.
    OfferView* next = Build(offer);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->buyAllPivot->activeSelf());
    // The bought card shows its claimed overlay and label in place of its button.
    OfferWidget& bought = *next->Widgets()[0];
    EXPECT_TRUE(bought.claimedOverlay->activeSelf());
    EXPECT_TRUE(bought.purchasedPivot->activeSelf());
    EXPECT_TRUE(bought.purchasedLabel->gameObject()->activeSelf());
    EXPECT_EQ(Text(bought.purchasedLabel.get()), "Collected") << "the words of a paid tier and a free gift";
    EXPECT_FALSE(bought.purchaseButton->gameObject()->activeSelf());
    // One word says the tier is taken: the overlay's "Claimed" stood over the rewards beside it.
    std::vector<std::string> words;
    // Collects the card's remaining words, leaving out the title, the reward cells and empty
    // labels, so a second word for a taken tier would show up in the list.
    for (auto* text : bought.gameObject()->GetComponentsInChildren<Engine::UI::Text>())
        if (text != bought.titleLabel.get() &&
            !text->transform()->IsChildOf(bought.RewardLayoutPivot()->transform()) && !text->text().empty())
            words.push_back(text->text());
    EXPECT_EQ(words, (std::vector<std::string>{"Collected"}));
}

TEST_F(OfferViewsTest, OnlyBuyAllLeavesEveryCardWithoutAWiredButton) {
    OfferView* view = Build(ThreeTiers(R"("purchaseAllConfig": {"enabled": true, "iapIdentifier": "gems_all",
                                             "onlyPurchaseAllEnabled": true})"));
    ASSERT_NE(view, nullptr);
    std::vector<int> bought;
    auto s = view->OnOfferBuyButtonClicked().Subscribe([&](std::int32_t i) { bought.push_back(i); });
    // With only the buy-all on sale, a card's button has no price, and pressing it reports
    // nothing.
    for (auto* card : view->Widgets()) {
        EXPECT_EQ(Text(card->purchaseButton->buttonText.get()), "");
        card->purchaseButton->buyButton->onClick().Invoke();
    }
    EXPECT_TRUE(bought.empty());
}

TEST_F(OfferViewsTest, AnOfferOfATemplateWithoutAViewFailsWithTheTemplatesMessage) {
    // The offer is listed and activated outside the try block, so the exception can only come from
    // building the view.
    const auto offer = Activated(
        "prize", Meta("ThreeOffersPlusPrize", {Tier("a", 1, "10"), Tier("b", 1, "20"), Tier("c", 1, "30")}));
    try {
        Build(offer);
        FAIL() << "built a view";
    } catch (const System::InvalidOperationException& e) {
        // Caught by hand rather than with EXPECT_THROW, because the message is checked as well as
        // the type.
        EXPECT_STREQ(e.what(), "Offer template is not found!");
    }
}

TEST_F(OfferViewsTest, AFreeTierShowsItsLabelTypeFromTheDatabaseAndFreeForATypeItLacks) {
    // Holds a single entry, so Claim is found while Enjoy takes the fallback "FREE", the same word
    // a free tier's button shows in the first test.
    FreeOfferPurchaseLabelDatabase database({{FreeOfferPurchaseLabelType::Claim, "CLAIM"}});
    EXPECT_EQ(database.GetLocalization(FreeOfferPurchaseLabelType::Claim), ::L::Get("CLAIM"));
    EXPECT_EQ(database.GetLocalization(FreeOfferPurchaseLabelType::Enjoy), ::L::Get("FREE"));
}

} // namespace

} // namespace OfferViewsTest
