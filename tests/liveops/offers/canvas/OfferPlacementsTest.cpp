// The offers at the placements over the real offers package: the three runnables in their order,
// the pending rewards handed out before their view opens, and the reward presentation of a buy.

#include "liveops/offers/canvas/OfferPlacements.h"

#include "core/fibers/Fiber.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/PendingRewards.h"
#include "liveops/offers/canvas/OfferFlow.h"
#include "liveops/offers/canvas/OffersForCanvasComposition.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace OfferPlacementsTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;
namespace RG = KorvaneModules::RewardGiver;

// Collects the runnables in the order they are registered. The queries return nothing, because the
// tests find a runnable by its id and run it directly.
struct Runnables final : KorvaneModules::Placements::IPlacementRunnableRegistry {
    void RegisterRunnable(std::shared_ptr<KorvaneModules::Placements::IPlacementRunnable> runnable) override {
        registered.push_back(std::move(runnable));
    }
    KorvaneModules::Placements::RunnableList GetAllRunnables(const std::string&) override { return {}; }
    KorvaneModules::Placements::RunnableList GetPriorityRunnables(const std::string&) override { return {}; }
    std::vector<std::shared_ptr<KorvaneModules::Placements::IPlacementRunnable>> registered;
};

// Records the data of each reward presentation and returns a flow that finishes immediately, so a
// caller can run it without any view.
struct RecordedFlows final : RG::IRewardFlowFactory {
    struct Flow final : RG::IRewardFlow {
        Fibers::Routine Run() override { co_return; }
    };
    std::shared_ptr<RG::IRewardFlow> CreateFlow(std::shared_ptr<const RG::RewardFlowData> data) override {
        shown.push_back(data);
        return std::make_shared<Flow>();
    }
    std::shared_ptr<RG::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<KorvaneModules::GameItems::GameItemAmount>, Engine::Transform*, float,
                        std::optional<float>, std::optional<float>) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<const RG::RewardFlowData>> shown;
};

// One object fills three service roles for the reward cells: Coin is the primary currency,
// UnlimitedLives is the only item shown as a time, and seconds become whole minutes, so 1800 reads
// "30m".
struct CardServices final : IPrimaryCurrencyIdProvider,
                            IInventoryItemDataProviderForOffers,
                            ITimeFormattingUtilityForOffers {
    std::string Value() override { return "Coin"; }
    bool IsTimeFormatted(const std::string& itemId) override { return itemId == "UnlimitedLives"; }
    std::string GetShorthandTimeWithNoZeroValues(std::int32_t seconds) override {
        return std::to_string(seconds / 60) + "m";
    }
};

// Runs a routine to its end. It suits only routines that finish without outside input; the test
// that waits for a click steps its own fiber.
void RunOut(Fibers::Routine routine) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    fiber.StepUntilTerminated();
}

class OfferPlacementsTest : public OffersFixture {
protected:
    // The view templates must exist before a flow opens a view, so they are registered ahead of
    // every test body.
    OfferPlacementsTest() {
        RegisterOfferViewTemplates();
        RegisterPendingRewardsViewTemplate();
    }

    // The flow composer over the package, as the container builds it.
    std::unique_ptr<OffersForCanvasFlowSystemComposer> Compose() {
        // Constructing the composer is what registers the runnables and extends the picture URLs,
        // so a test sees neither before it calls this. The same cards object is passed for three
        // parameters.
        return std::make_unique<OffersForCanvasFlowSystemComposer>(
            nullptr, Offers().offerPurchaser, Offers().analyticsReporter,
            Offers().offersGlobalCoolDownRegistry, Offers().rewardInformationProvider,
            Offers().offerActivation, runnables, Offers().offerSelectorFactory, Offers().availableOffers,
            Offers().lastChanceForOffer, std::make_shared<AssetModel>(), nullptr, settings,
            Offers().offerPendingRewardsAggregate, store, Offers().offerTextureUrls, SharedManager(),
            Offers().textureFromUrlLoader, cards, cards, cards, flows);
    }
    // The fixture owns the manager, so the shared pointer gets a deleter that does nothing.
    // Whatever holds it must not outlive the fixture.
    std::shared_ptr<FM::IFeatureManager> SharedManager() {
        return std::shared_ptr<FM::IFeatureManager>(&Manager(), [](auto*) {});
    }
    // Returns null when no runnable has the id, and also when the one found isn't a no-break
    // runnable.
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableNoBreak> Runnable(const std::string& id) {
        for (const auto& runnable : runnables->registered)
            if (runnable->ID() == id)
                return std::dynamic_pointer_cast<KorvaneModules::Placements::IPlacementRunnableNoBreak>(
                    runnable);
        return nullptr;
    }
    // Looks the view up by the name of its instantiated clone. Null means that no such view is
    // there, which the tests use to check that it has closed.
    static PendingRewardsView* ShownPendingView() {
        auto* object = Engine::GameObject::Find("PendingRewardsView(Clone)");
        return object != nullptr ? object->GetComponent<PendingRewardsView>() : nullptr;
    }

    std::shared_ptr<Runnables> runnables = std::make_shared<Runnables>();
    std::shared_ptr<RecordedFlows> flows = std::make_shared<RecordedFlows>();
    std::shared_ptr<CardServices> cards = std::make_shared<CardServices>();
};

TEST_F(OfferPlacementsTest, TheThreeRunnablesAreRegisteredInOrderAndTheOffersOneEndsAtOnceWithoutAnOffer) {
    const auto composer = Compose();
    ASSERT_NE(composer->offerControllerFactory, nullptr);
    std::vector<std::string> ids;
    for (const auto& runnable : runnables->registered)
        ids.push_back(runnable->ID());
    EXPECT_EQ(ids, (std::vector<std::string>{"Offers", "OffersLastChance", "OffersPendingRewards"}));

    const auto offers = Runnable("Offers");
    ASSERT_NE(offers, nullptr);
    // The offers runnable agrees to run even with nothing to show and finds that out inside Run.
    // The pending one already declines in WillRun.
    EXPECT_TRUE(offers->WillRun());
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(offers->Run());
    // A single step has to be enough: without an eligible offer the routine must not wait for a
    // frame.
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated()) << "no eligible offer: nothing shows";
    EXPECT_TRUE(Runnable("OffersLastChance")->WillRun());
    EXPECT_FALSE(Runnable("OffersPendingRewards")->WillRun()) << "nothing pending: skipped";
}

TEST_F(OfferPlacementsTest, TheCardBackgroundsAreCachedWithTheOffersOtherPictures) {
    const auto feature = ListOffer(
        "pics",
        Meta(
            "OneOffer",
            {R"({"_type_": "OfferConfig", "analyticsId": "a", "offerType": 2, "reward": [], "customSettings": {"_type_": "CanvasOfferCustomSettings", "cardBackgroundTextureURL": "https://x/card.png"}})"}),
        clock->now - 10, clock->now + 3600);
    // Taken before Compose to show that the package alone doesn't know the card background, whose
    // URL sits in the tier's custom settings.
    const auto before = Offers().offerTextureUrls->GetUrlsToCache(*feature);
    EXPECT_EQ(std::count(before.begin(), before.end(), "https://x/card.png"), 0);
    const auto composer = Compose();
    // The same feature and the same URL collector are asked again, so the difference comes from
    // composing. The count must be exactly 1, with no duplicate.
    const auto after = Offers().offerTextureUrls->GetUrlsToCache(*feature);
    EXPECT_EQ(std::count(after.begin(), after.end(), "https://x/card.png"), 1);
}

TEST_F(OfferPlacementsTest, PendingRewardsOfTwoOffersAreGivenFirstThenShownTogetherInStoredOrder) {
    ListOffer("a",
              Meta("ThreeOffers", {Tier("a1", 2, "", R"([{"Type": "Coin", "Amount": 40}])", true),
                                   Tier("a2", 2, "", R"([{"Type": "UnlimitedLives", "Amount": 1800}])", true),
                                   Tier("a3", 1, "5", R"([{"Type": "Star", "Amount": 1}])", true)}),
              clock->now - 10, clock->now + 3600);
    ListOffer("b", Meta("OneOffer", {Tier("b1", 2, "", R"([{"Type": "Star", "Amount": 3}])")}),
              clock->now - 10, clock->now + 3600);
    auto& pending = *Offers().offerPendingRewardsAggregate->PendingRewards();
    // The order of these calls is the stored order, and the cells further down must follow it
    // across both offers.
    pending.Register({"a", Offer("a")->GetOfferAtIndex(0)});
    pending.Register({"a", Offer("a")->GetOfferAtIndex(1)});
    pending.Register({"b", Offer("b")->GetOfferAtIndex(0)});
    const auto composer = Compose();
    const auto runnable = Runnable("OffersPendingRewards");
    // Asserted first, since a runnable that declines would make the checks of the view
    // meaningless.
    ASSERT_TRUE(runnable->WillRun());

    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(runnable->Run());
    // The first step already does both parts: it gives the items and then opens the view. A player
    // who leaves before claiming therefore loses nothing.
    fiber.Step();
    PendingRewardsView* view = ShownPendingView();
    ASSERT_NE(view, nullptr);
    // The three rewards of two offers go out in a single shop call, and the stored list is cleared
    // by the time the view is open.
    EXPECT_EQ(shop->gives.size(), 1u) << "the items are in the inventory before the view opens";
    EXPECT_FALSE(pending.HasPendingRewards());
    std::vector<std::string> cells;
    // Each cell is noted as its object's name and its label. The Coin amount stands plain as 40,
    // the timed item uses the ribbon cell with 1800 seconds as 30m, and the Star amount gets an x
    // in front.
    for (int i = 0; i < view->RewardsContainer()->childCount(); ++i) {
        Engine::Transform* child = view->RewardsContainer()->GetChild(i);
        auto* cell = child->gameObject()->GetComponent<OfferRewardItem>();
        cells.push_back(child->gameObject()->name() + ":" + cell->amountLabel->text());
    }
    EXPECT_EQ(cells,
              (std::vector<std::string>{"OfferRewardItem(Clone):40", "OfferRewardItemRibbon(Clone):30m",
                                        "OfferRewardItem(Clone):x3"}));
    EXPECT_EQ(view->titleLabel->text(), "Your rewards") << "the template's title stays";

    // A further step changes nothing, as only the claim button lets the routine go on.
    fiber.Step();
    EXPECT_FALSE(fiber.IsTerminated()) << "waits for the claim";
    // The click ends the wait. Afterwards the view is gone and, with nothing pending, the runnable
    // declines to run again.
    view->claimButton->onClick().Invoke();
    fiber.StepUntilTerminated();
    EXPECT_EQ(ShownPendingView(), nullptr);
    EXPECT_FALSE(runnable->WillRun());
}

TEST_F(OfferPlacementsTest, WithoutItsTemplateThePendingViewLogsAndEndsWithTheItemsGiven) {
    // With every service empty the factory still returns an instance rather than null, so a caller
    // can use the result without a check.
    PendingRewardsViewFactory factory(PendingRewardsViewServices{});
    const auto instance = factory.Create({{std::string("Coin"), 5}}, std::nullopt);
    ASSERT_NE(instance, nullptr);
    instance->Show(); // does nothing
    ListOffer("a", Meta("OneOffer", {Tier("a1", 2, "", R"([{"Type": "Coin", "Amount": 40}])")}),
              clock->now - 10, clock->now + 3600);
    Offers().offerPendingRewardsAggregate->PendingRewards()->Register({"a", Offer("a")->GetOfferAtIndex(0)});
    // An asset model in which every template is missing. It differs from the empty services above,
    // where there is no asset model at all.
    struct NoViews final : IAssetModel {
        OfferView* GetOfferViewOneOffer() override { return nullptr; }
        OfferView* GetOfferViewThreeOffers() override { return nullptr; }
        std::shared_ptr<IFreeOfferPurchaseLabelDatabase> GetFreeOfferPurchaseLabelDatabase() override {
            return nullptr;
        }
        OfferRewardItem* GetOfferRewardItem() override { return nullptr; }
        OfferRewardItem* GetOfferRewardItemRibbon() override { return nullptr; }
        OfferWidget* GetOfferWidget() override { return nullptr; }
        PendingRewardsView* GetPendingRewardsView() override { return nullptr; }
        OffersSideButton* GetOffersSideButton() override { return nullptr; }
    };
    auto pending = Offers().offerPendingRewardsAggregate->PendingRewards();
    // The same pending rewards object fills three roles of the flow, so what it gives, shows and
    // checks comes from one list.
    PendingRewardsFlow flow(
        pending, pending, pending,
        std::make_shared<PendingRewardsViewController>(
            std::make_shared<PendingRewardsViewFactory>(PendingRewardsViewServices{
                nullptr, std::make_shared<NoViews>(), nullptr, nullptr, nullptr, nullptr})));
    // RunOut returns only if the flow doesn't wait for a claim, as no view exists that could send
    // one.
    RunOut(flow.Run());
    // The items are given whether or not a view can open, and the list is cleared, so they can't
    // be given a second time.
    EXPECT_EQ(shop->gives.size(), 1u);
    EXPECT_FALSE(flow.HasPendingRewards());
}

TEST_F(OfferPlacementsTest,
       TheRewardAnimatorPlaysTheConvertedItemsWithoutClickOrDarkeningAndNothingForNoItems) {
    OfferRewardAnimator animator(flows, std::make_shared<OfferRewardToGameItemPackageConverter>());
    // The reward list is empty, and the flag set to true doesn't change that: the factory isn't
    // asked for a presentation.
    RunOut(animator.AnimateClaimingRewards({{}, true}));
    EXPECT_TRUE(flows->shown.empty()) << "no items: no presentation";

    OfferPurchaseRewardsDTO bought;
    // The two ids use different separators, a bar and a dot. The converter splits at both, giving
    // the item names Coin and Star, with order and amounts kept.
    bought.Rewards = {OfferReward{std::string("Inventory|Coin"), 40},
                      OfferReward{std::string("Inventory.Star"), 2}};
    RunOut(animator.AnimateClaimingRewards(bought));
    ASSERT_EQ(flows->shown.size(), 1u);
    const auto& data = *flows->shown[0];
    ASSERT_EQ(data.Rewards().size(), 2u);
    EXPECT_EQ(data.Rewards()[0].Id.ItemName(), "Coin");
    EXPECT_EQ(data.Rewards()[0].Amount, 40);
    EXPECT_EQ(data.Rewards()[1].Id.ItemName(), "Star");
    // A purchase is presented without a title, over an undarkened background and without waiting
    // for a click, so the offer's flow can go on by itself.
    EXPECT_TRUE(data.Title().empty());
    EXPECT_FALSE(data.ShouldDarkenBackground());
    EXPECT_FALSE(data.RequireClick());
}

} // namespace

} // namespace OfferPlacementsTest
