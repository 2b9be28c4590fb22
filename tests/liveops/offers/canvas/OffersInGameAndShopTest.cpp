// The in-game and shop controllers over the real offers: which offer a location or the shop gets,
// whether an in-game popup bought anything, and the card pictures cached with an offer.

#include "liveops/offers/canvas/OffersInGameAndShop.h"

#include "core/fibers/Fiber.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/canvas/OfferFlow.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <deque>
#include <gtest/gtest.h>

namespace OffersInGameAndShopTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;

// Real flows over scripted showings: each showing buys the given tier or closes (-1).
class ScriptedPopups final : public IOfferControllerFactory,
                             public std::enable_shared_from_this<ScriptedPopups> {
public:
    // A showing with no view behind it: buy is the index of the tier it gives, and a negative
    // value means it is closed without buying. ShowView never waits for anything, so it finishes
    // the first time it is stepped.
    struct Showing final : IOfferViewController {
        Showing(std::shared_ptr<IOffer> offer, int buy) : offer(std::move(offer)), buy(buy) {}
        Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<PurchaseResults>> result) override {
            if (buy >= 0) {
                // The tier is given straight to the offer with no store involved, so Purchased has
                // to be set here as well: that is how ShowView reports the purchase to its caller.
                offer->GiveOffer(*offer->GetOfferAtIndex(buy));
                result->value.Purchased = true;
            }
            co_return;
        }
        std::shared_ptr<IOffer> offer;
        int buy;
    };
    explicit ScriptedPopups(OffersPackage& package) : package_(package) {}
    // shared_from_this needs the factory to be owned by a shared_ptr already, as Popups() in the
    // fixture makes it. On one built on the stack this call would throw.
    std::shared_ptr<IOfferFlow> CreateFlow() override {
        // The flow holds this factory: keeping it here too would close a loop.
        return std::make_shared<OfferFlow>(shared_from_this(), package_.analyticsReporter, nullptr,
                                           package_.offerActivation, package_.offersGlobalCoolDownRegistry);
    }
    std::shared_ptr<IOfferViewController> CreateViewController(OfferPtr offer) override {
        // The moves are read as the controller is made, before its script entry is taken, so
        // movesShown gets one number for each showing, bought or closed. Without a playOn nothing
        // is recorded.
        if (playOn) movesShown.push_back(playOn->moves);
        // An empty script closes the popup, so a flow that shows it again after a purchase still
        // comes to an end: {1} plays out like {1, -1}.
        const int buy = script.empty() ? -1 : script.front();
        if (!script.empty()) script.pop_front();
        return std::make_shared<Showing>(std::dynamic_pointer_cast<IOffer>(offer), buy);
    }
    // Answers for the coming showings, front first; each showing uses up one.
    std::deque<int> script;
    // What each showing was told of the moves its purchase plays on with.
    std::shared_ptr<const OfferPlayOnMoves> playOn;
    std::vector<std::int32_t> movesShown;

private:
    // Borrowed, and read again on each CreateFlow: the package has to outlive this factory.
    OffersPackage& package_;
};

class OffersInGameAndShopTest : public OffersFixture {
protected:
    // Gives one JSON member without outer braces, to be placed among others by the caller.
    // At("OutOfLives") yields a locations list whose only entry has the type id
    // "OutOfLivesLocationCustomSettings".
    static std::string At(const std::string& location) {
        return R"("template": {"locations": [{"_type_": ")" + location + R"(LocationCustomSettings"}]})";
    }
    // Lists a three-tier offer that began ten seconds ago and ends in an hour, so time alone never
    // rules it out. With activate false it is listed but not activated, which lets a test tell the
    // two states apart.
    std::shared_ptr<IOffer> Listed(const std::string& id, const std::string& location, bool activate) {
        ListOffer(id, Meta("ThreeOffers", {Tier("a", 2), Tier("b", 2), Tier("c", 2)}, At(location)),
                  clock->now - 10, clock->now + 3600);
        if (activate) Offers().offerActivation->EnsureOfferIsActivated(Offer(id));
        return Offer(id);
    }
    // Plays one in-game run to its end and returns what the runner reported. The script is
    // replaced on each call but movesShown is not cleared, so its entries add up over several runs
    // in one test.
    bool RunInGame(const std::shared_ptr<IOffer>& offer, std::deque<int> script, std::int32_t moves = 0) {
        Popups()->script = std::move(script);
        // The runner and the popup factory share one OfferPlayOnMoves: what the runner writes
        // there is what each showing records.
        Popups()->playOn = playOn;
        OfferInGameFlowRunner runner(Popups(), playOn);
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        result->value = true; // the runner must set it either way
        // In the Manual bucket the fiber moves on only when stepped here, so these tests need no
        // player.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(runner.Run(offer, "OutOfLives", moves, result));
        fiber.StepUntilTerminated();
        return result->value;
    }
    // Made on first use and then kept, so the script and the recorded moves belong to the same
    // factory throughout a test.
    std::shared_ptr<ScriptedPopups> Popups() {
        if (!popups) popups = std::make_shared<ScriptedPopups>(Offers());
        return popups;
    }
    std::shared_ptr<ScriptedPopups> popups;
    std::shared_ptr<OfferPlayOnMoves> playOn = std::make_shared<OfferPlayOnMoves>();
};

TEST(OfferInGameLocationTest, EachLocationHasItsTextAndUndefinedNone) {
    // The value 7 matches no named location; it must give the empty text just as Undefined does.
    const std::vector<std::pair<OfferInGameLocation, std::string>> cases = {
        {OfferInGameLocation::OutOfLives, "OutOfLives"},
        {OfferInGameLocation::OutOfMoves, "OutOfMoves"},
        {OfferInGameLocation::Undefined, ""},
        {static_cast<OfferInGameLocation>(7), ""}};
    for (const auto& [location, text] : cases)
        EXPECT_EQ(ToLocationString(location), text) << static_cast<int>(location);
}

TEST_F(OffersInGameAndShopTest, AnInGameOfferIsTheActivatedOneOfItsLocationEvenInItsCoolDown) {
    OfferInGameController controller(Offers().offerSelectorFactory, Offers().availableOffers,
                                     lifeCycle.get());
    // This offer is activated before boot completes, so the first null below can only come from
    // the controller waiting for bootCompleted.
    const auto lives = Listed("lives", "OutOfLives", true);
    Listed("notYet", "OutOfMoves", false);
    EXPECT_EQ(controller.GetOffer("OutOfLives"), nullptr) << "only after boot";
    lifeCycle->bootCompleted.Raise();
    // The global cool-down is stamped with the present moment, and the lookup by location must
    // still find the offer.
    TypeData()->GlobalCooldownTimestamp = clock->now; // a popup just showed
    const auto found = controller.GetOffer("OutOfLives");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->FeatureInstanceId(), "lives");
    EXPECT_EQ(controller.GetOffer("OutOfMoves"), nullptr) << "activatable but not activated: not in a level";
}

TEST_F(OffersInGameAndShopTest, TheShopListsTheActivatedHomeScreenOffersOnly) {
    // Each of the other two offers misses one condition: "moves" is activated but has another
    // location, and "later" has the right location but is not activated.
    Listed("home", "HomeScreen", true);
    Listed("moves", "OutOfMoves", true);
    Listed("later", "HomeScreen", false);
    OfferShopController shop(Offers().availableOffers, std::make_shared<OfferShopFlowRunner>(Popups()));
    std::vector<std::string> ids;
    for (const auto& offer : shop.GetShopOffers())
        ids.push_back(offer->FeatureInstanceId());
    EXPECT_EQ(ids, (std::vector<std::string>{"home"}));
    ASSERT_NE(shop.GetOfferById("home"), nullptr);
    // Lookup by id goes through the same filter as the list: this offer exists and is activated,
    // yet the shop does not give it.
    EXPECT_EQ(shop.GetOfferById("moves"), nullptr);
    EXPECT_EQ(shop.GetOfferById("Home"), nullptr) << "ids match exactly";
    // Without an offers service the shop has an empty list instead of failing.
    EXPECT_EQ(OfferShopController(nullptr, nullptr).GetShopOffers().size(), 0u);

    const auto home = shop.GetOfferById("home");
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // The script is empty, so the popup closes at once. The run still marks the offer as shown and
    // sets its location to "Shop", although it is listed for the home screen.
    fiber.Start(shop.FlowRunner()->Run(home));
    fiber.StepUntilTerminated();
    EXPECT_EQ(home->GetLocation(), "Shop");
    EXPECT_TRUE(home->HasBeenShown());
}

TEST_F(OffersInGameAndShopTest, TheInGameRunnerSaysWhetherAnythingWasBought) {
    const auto offer = Listed("lives", "OutOfLives", true);
    EXPECT_FALSE(RunInGame(offer, {})) << "closed at once";
    // The first showing gives tier 1, the flow shows the popup again, and the second showing
    // closes it. Closing must not undo the true earned by the first.
    EXPECT_TRUE(RunInGame(offer, {1, -1})) << "one tier bought, then the re-shown popup closed";
    EXPECT_EQ(offer->GetPurchasedOffersCount(), 1);
    EXPECT_EQ(offer->GetLocation(), "OutOfLives");
    // One showing from the first run and two from the second; moves defaults to 0 in both.
    EXPECT_EQ(Popups()->movesShown, (std::vector<std::int32_t>{0, 0, 0}));

    // The moves it is given are the popup's for every showing of that run, and for no later one.
    Popups()->movesShown.clear();
    RunInGame(offer, {0, -1}, 5);
    // The runner puts the shared moves back to 0 after the run, so the 5 cannot leak into a later
    // popup.
    EXPECT_EQ(playOn->moves, 0);
    // A negative number of moves reaches the popup as 0, which is the last entry expected below.
    RunInGame(offer, {}, -3);
    EXPECT_EQ(Popups()->movesShown, (std::vector<std::int32_t>{5, 5, 0}));
}

TEST_F(OffersInGameAndShopTest, OnlyCanvasCardPicturesThatAreSetAreCachedPopupFirst) {
    // The three tiers cover the cases: both pictures set, no custom settings at all, and only the
    // popup picture set.
    const auto feature = ListOffer(
        "pics",
        Meta(
            "ThreeOffers",
            {R"({"_type_": "OfferConfig", "analyticsId": "a", "offerType": 2, "reward": [], "customSettings": {"_type_": "CanvasOfferCustomSettings", "cardBackgroundTextureURL": "https://x/a.png", "cardBackgroundTextureURLForShop": "https://x/shop.png"}})",
             R"({"_type_": "OfferConfig", "analyticsId": "b", "offerType": 2, "reward": []})",
             R"({"_type_": "OfferConfig", "analyticsId": "c", "offerType": 2, "reward": [], "customSettings": {"_type_": "CanvasOfferCustomSettings", "cardBackgroundTextureURL": "https://x/a.png"}})"}),
        clock->now - 10, clock->now + 3600);
    FM::FeatureManager& manager = Manager();
    // The fixture keeps ownership of the manager, so this shared_ptr has a deleter that does
    // nothing; a normal one would delete an object it does not own.
    CanvasOfferCustomSettingsTextureUrls urls(std::shared_ptr<FM::IFeatureManager>(&manager, [](auto*) {}));
    // Tiers are taken in order, popup picture before shop picture. The list is not freed of
    // duplicates: a.png comes from the first tier and again from the third.
    EXPECT_EQ(urls.GetUrlsToCache(*feature),
              (std::vector<std::string>{"https://x/a.png", "https://x/shop.png", "https://x/a.png"}));

    const auto plain =
        ListOffer("plain", Meta("OneOffer", {Tier("t", 2)}), clock->now - 10, clock->now + 3600);
    EXPECT_TRUE(urls.GetUrlsToCache(*plain).empty());
}

} // namespace

} // namespace OffersInGameAndShopTest
