// Gifts attached to support messages: the kinds the game offers the staff, and the chain of
// claimers that grants them.

#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/ads/PayingUser.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "social/user_support/gifts/AttachmentClaiming.h"
#include "social/user_support/gifts/AttachmentKinds.h"
#include "social/user_support/integration/UserSupportIntegration.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <stdexcept>

namespace SupportGiftsTest {

using namespace Client::UserSupport;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::UserSupport::AttachmentData;
using KorvaneModules::UserSupport::AttachmentDisplayType;
using KorvaneModules::UserSupport::AttachmentItem;

// Checks what support gifts are on offer and how a message's gifts are granted. The listener
// passes one list through the registered claimers in order; each takes the gifts it knows and
// leaves the rest for those behind it. The fixture joins the real claimers and listener to fakes
// that record grants, presentations, levels and paying state, and the tests read those records. A
// claim with presentation runs as a fiber and moves only when the fibers are updated, while a
// silent one is finished when its call returns.
class RecordingItems final : public KorvaneModules::Items::IItems {
public:
    struct Grant {
        std::vector<GameItemAmount> items;
        KorvaneModules::Items::ItemContext context;
    };
    void Give(const std::vector<GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override {
        grants.push_back({items, context});
        // Balances are keyed by item name alone, without the group, so tests can read them as
        // amounts["Coin"].
        for (const auto& item : items)
            amounts[item.Id.ItemName()] += item.Amount;
    }
    void Spend(const GameItemAmount&, const KorvaneModules::Items::ItemContext&) override {}
    // An item never granted is inserted with 0 and reads as 0.
    std::int32_t GetAmount(const GameItemId& id) override { return amounts[id.ItemName()]; }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        // Makes the body a coroutine, as the return type needs; the result object is left
        // untouched.
        co_return;
    }
    std::vector<Grant> grants;
    std::map<std::string, std::int32_t> amounts;
};

// A presentation that lasts a few frames.
class RecordingFlows final : public KorvaneModules::RewardGiver::IRewardFlowFactory {
public:
    class Flow final : public KorvaneModules::RewardGiver::IRewardFlow {
    public:
        // Keeps a plain reference, so the factory must outlive the flows it makes.
        explicit Flow(RecordingFlows& owner) : owner_(owner) {}
        Fibers::Routine Run() override {
            for (int i = 0; i < 3; ++i)
                co_yield nullptr;
            // Counted only after all three yields, so a test can tell a presentation that ran to
            // its end from one that was merely started.
            ++owner_.finished;
        }

    private:
        RecordingFlows& owner_;
    };
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data) override {
        // Recorded when the flow is created, before it runs, so this list can grow while finished
        // still stands at 0.
        shown.push_back(data);
        return std::make_shared<Flow>(*this);
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<GameItemAmount>, Engine::Transform*, float, std::optional<float>,
                        std::optional<float>) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>> shown;
    int finished = 0;
};

// Clamps like the real progression: never past the available levels.
class RecordingProgressor final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgressor {
public:
    void ProgressToNextLevel() override {}
    // Keeps the raw request apart from the result: with 100 levels available, a request for 120 is
    // recorded as 120 and lands on 100.
    void SetLevelNumber(std::int32_t levelNumber) override {
        calls.push_back(levelNumber);
        level = std::clamp(levelNumber, 1, available);
    }
    std::vector<std::int32_t> calls;
    std::int32_t level = 1;
    std::int32_t available = 100;
};

// One object is both the reader and the writer of the state, so a marking is seen by the next
// query.
class FakePayingUser final : public KorvaneModules::Ads::IPayingUserProvider,
                             public KorvaneModules::Ads::IPayingUserUpdater {
public:
    bool IsPayingUser() override { return paying; }
    void MarkAsPayingUser() override {
        // Counts every call, even for a player who already pays, so a needless marking shows up.
        ++marks;
        paying = true;
    }
    bool paying = false;
    int marks = 0;
};

// Takes nothing; remembers what it was left.
class RecordingClaimer final : public IAttachmentClaimer {
public:
    Fibers::Routine ClaimAttachments(AttachmentList attachments) override {
        // Copies the list as it stands at this moment, so the record shows what the claimers
        // before this one left.
        seen.push_back(*attachments);
        co_return;
    }
    void ClaimAttachmentsSilently(AttachmentList attachments) override { seen.push_back(*attachments); }
    std::vector<std::vector<AttachmentItem>> seen;
};

class ThrowingClaimer final : public IAttachmentClaimer {
public:
    Fibers::Routine ClaimAttachments(AttachmentList) override {
        // Yields once before throwing, so the failure comes in the middle of a running claim and
        // not at its start.
        co_yield nullptr;
        throw std::runtime_error("claim failed");
    }
    void ClaimAttachmentsSilently(AttachmentList) override {
        throw std::runtime_error("silent claim failed");
    }
};

// The registry starts without claimers. A test adds them itself, which lets it put a fake before
// or after the real ones.
class SupportGiftsTest : public ::testing::Test {
protected:
    SupportGiftsTest() {
        auto giver =
            std::make_shared<AttachmentRewardGiver>(items, std::make_shared<AttachmentRewardFlow>(flows));
        inventory =
            std::make_shared<InventoryItemClaimer>(giver, std::make_shared<InventoryItemAttachments>());
        inventory->Initialize();
    }

    // Items are claimed before levels, because the registry keeps this order.
    void RegisterGameClaimers() {
        registry->Register(inventory);
        registry->Register(std::make_shared<MainLevelsProgressionAttachmentClaimer>(progressor));
    }
    // Claims with presentation; the frames until the completion callback, or -1.
    int Claim(std::vector<AttachmentItem> attachments, int limit = 20) {
        bool completed = false;
        // Only starts the claim; the loop below supplies the frames it needs. The callback refers
        // to a local variable, so it must run before this method returns.
        listener->AttachmentClaimed(std::move(attachments), [&completed] { completed = true; });
        for (int frame = 1; frame <= limit; ++frame) {
            Fibers::FiberCtrl::ForceUpdate();
            if (completed) return frame;
        }
        // No completion within the limit. Callers compare with 0 when they care only that the
        // claim ended.
        return -1;
    }

    std::shared_ptr<RecordingItems> items = std::make_shared<RecordingItems>();
    std::shared_ptr<RecordingFlows> flows = std::make_shared<RecordingFlows>();
    std::shared_ptr<RecordingProgressor> progressor = std::make_shared<RecordingProgressor>();
    std::shared_ptr<FakePayingUser> payingUser = std::make_shared<FakePayingUser>();
    std::shared_ptr<AttachmentClaimerRegistry> registry = std::make_shared<AttachmentClaimerRegistry>();
    std::shared_ptr<InventoryItemClaimer> inventory;
    // Takes the fakes as they are now; putting new ones in the members later does not change this
    // listener.
    std::shared_ptr<AttachmentsListener> listener =
        std::make_shared<AttachmentsListener>(registry, items, payingUser, payingUser);
};

TEST(AttachmentKindsTest, TheInventoryKindsListEveryItemWithItsUnlimitedVariantBehindIt) {
    std::vector<std::string> ids;
    for (const AttachmentData& kind : InventoryItemAttachments().GetAttachmentData())
        ids.push_back(kind.GameEnum);
    // Eleven items, four of which are followed by an unlimited variant, make fifteen entries. The
    // order matters to the next test, which picks kinds by index.
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "Coin", "Star", "Life", "Life_Unlimited", "BoosterPreLevel1",
                       "BoosterPreLevel1_Unlimited", "BoosterPreLevel2", "BoosterPreLevel2_Unlimited",
                       "BoosterPreLevel3", "BoosterPreLevel3_Unlimited", "BoosterClearSingle",
                       "BoosterClearRow", "BoosterClearColumn", "BoosterLightning", "BoosterShuffle"}));
}

TEST(AttachmentKindsTest, KindsCarryTheTextsGroupsAndMaximaOfTheStaffTools) {
    const std::vector<AttachmentData> kinds = InventoryItemAttachments().GetAttachmentData();
    AttachmentData coin{"Coin",
                        "Coins",
                        "Soft currency spent on boosters, extra moves and refills.",
                        2,
                        "Common",
                        10000,
                        AttachmentDisplayType::Number,
                        ""};
    // Compares the whole record, so a change in any of its fields fails here.
    EXPECT_EQ(kinds[0], coin);
    // The maximum for a timed item is in seconds: 24 hours of 3600 seconds are 86400.
    AttachmentData lives{
        "Life_Unlimited",
        "Unlimited lives",
        "Unlimited lives for the given time, in seconds (60 = 1 minute, 3600 = 1 hour). Max 24 hours.",
        2,
        "Common",
        86400,
        AttachmentDisplayType::Time,
        ""};
    EXPECT_EQ(kinds[3], lives);
    AttachmentData flask{
        "BoosterPreLevel3_Unlimited",
        "Magic Flask Unlimited",
        "Unlimited Magic Flask for the given time, in seconds (60 = 1 minute, 3600 = 1 hour). Max 24 "
        "hours.",
        1,
        "Boosters",
        86400,
        AttachmentDisplayType::Time,
        ""};
    EXPECT_EQ(kinds[9], flask);
    EXPECT_EQ(kinds[10].Name, "Trovel");
    EXPECT_EQ(kinds[10].MaxAmount, 20);
    EXPECT_EQ(kinds[10].DisplayGroupName, "Boosters");

    const AttachmentData level = MainLevelsProgressionAttachments().GetAttachmentData().at(0);
    EXPECT_EQ(level.GameEnum, "LevelProgression");
    EXPECT_EQ(level.Name, "Level Progression");
    EXPECT_EQ(level.Description, "Set the user's main-level progression. Amount = level number to land on.");
    // The kind itself sets no real ceiling; it is the progression that stops at the last available
    // level.
    EXPECT_EQ(level.MaxAmount, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(level.DisplayGroup, 2);
}

TEST(AttachmentKindsTest, SupportedAttachmentsScanTheGamesAssemblyInItsTypeOrder) {
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    RegisterUserSupportIntegrationTypes(registry);
    SupportedAttachments supported(registry);
    const std::vector<std::string> ids = supported.GetSupportedAttachments();
    // The fifteen inventory kinds and the one for level progression, which comes last.
    ASSERT_EQ(ids.size(), 16u);
    EXPECT_EQ(ids.front(), "Coin");
    EXPECT_EQ(ids.back(), "LevelProgression");
    EXPECT_EQ(supported.GetAttachmentData().size(), ids.size());
    // A registry without the game's kinds supports nothing.
    KorvaneModules::ReflectionUtilities::TypeRegistry empty;
    EXPECT_TRUE(SupportedAttachments(empty).GetSupportedAttachments().empty());
}

TEST_F(SupportGiftsTest, CurrenciesAndUnlimitedBoostersAreGrantedOnceThenPresentedThenCompleted) {
    RegisterGameClaimers();
    bool completed = false;
    listener->AttachmentClaimed({{"Coin", 500}, {"BoosterPreLevel1_Unlimited", 3600}},
                                [&] { completed = true; });
    // Started on the pool, not stepped at once.
    EXPECT_TRUE(items->grants.empty());

    // This single update makes the grant and also creates the presentation. The items are
    // therefore the player's before the presentation has finished.
    Fibers::FiberCtrl::ForceUpdate();
    ASSERT_EQ(items->grants.size(), 1u);
    // Both gifts go into one grant in the order sent, with the 3600 seconds passed on unchanged as
    // the amount.
    const std::vector<GameItemAmount> expected = {
        {GameItemId("Inventory", "Coin"), 500},
        {GameItemId("Inventory", "BoosterPreLevel1_Unlimited"), 3600}};
    EXPECT_EQ(items->grants[0].items, expected);
    EXPECT_EQ(items->grants[0].context.SourceCategory, "UserSupport");
    EXPECT_EQ(items->grants[0].context.Location, "Attachment");
    ASSERT_EQ(flows->shown.size(), 1u);
    EXPECT_EQ(flows->shown[0]->Rewards(), expected);
    EXPECT_EQ(flows->shown[0]->Title(), "");
    EXPECT_TRUE(flows->shown[0]->ShouldDarkenBackground());
    EXPECT_TRUE(flows->shown[0]->RequireClick());
    EXPECT_FALSE(completed);

    // Stops as soon as the callback has run. Five updates leave room for the three frames of the
    // fake presentation.
    for (int i = 0; i < 5 && !completed; ++i)
        Fibers::FiberCtrl::ForceUpdate();
    EXPECT_TRUE(completed);
    EXPECT_EQ(flows->finished, 1);
    // The level claimer ran as well, but found nothing of its own in the list.
    EXPECT_TRUE(progressor->calls.empty());
}

TEST_F(SupportGiftsTest, LevelProgressionMovesThePlayerWithoutGrantOrPresentation) {
    RegisterGameClaimers();
    // With no presentation to wait for, the claim is complete in the first frame.
    EXPECT_EQ(Claim({{"LevelProgression", 120}}), 1);
    EXPECT_TRUE(items->grants.empty());
    EXPECT_TRUE(flows->shown.empty());
    EXPECT_EQ(progressor->calls, std::vector<std::int32_t>{120});
    EXPECT_EQ(progressor->level, 100); // fewer levels exist
}

TEST_F(SupportGiftsTest, SeveralLevelProgressionsApplyFromTheLastSoTheFirstDecides) {
    RegisterGameClaimers();
    auto tail = std::make_shared<RecordingClaimer>();
    registry->Register(tail);
    EXPECT_GT(Claim({{"LevelProgression", 30}, {"Unknown", 1}, {"LevelProgression", 60}}), 0);
    // The calls run from the back of the list, 60 and then 30. Each replaces the level before it,
    // so the player ends on 30, the first one sent.
    EXPECT_EQ(progressor->calls, (std::vector<std::int32_t>{60, 30}));
    EXPECT_EQ(progressor->level, 30);
    // What no claimer takes stays in the list for the ones after.
    ASSERT_EQ(tail->seen.size(), 1u);
    ASSERT_EQ(tail->seen[0].size(), 1u);
    EXPECT_EQ(tail->seen[0][0].ItemId, "Unknown");
}

TEST_F(SupportGiftsTest, SilentMessagesGrantWithoutPresentationAndCompleteAtOnce) {
    RegisterGameClaimers();
    bool completed = false;
    listener->AttachmentClaimedSilently({{"Life", 5}, {"LevelProgression", 7}}, [&] { completed = true; });
    // No fiber update has been made, so the callback must have run inside the call.
    EXPECT_TRUE(completed);
    ASSERT_EQ(items->grants.size(), 1u);
    // Only the life is in the grant; the level progression went to its own claimer and shows in
    // the level below.
    EXPECT_EQ(items->grants[0].items, (std::vector<GameItemAmount>{{GameItemId("Inventory", "Life"), 5}}));
    EXPECT_TRUE(flows->shown.empty());
    EXPECT_EQ(progressor->level, 7);
}

TEST_F(SupportGiftsTest, AmountsAreGrantedAsSentWhateverTheStaffMaximum) {
    RegisterGameClaimers();
    // Twenty-five times the 10000 listed for coins. That maximum belongs to the kind offered to
    // the staff and does not cap a claim.
    EXPECT_GT(Claim({{"Coin", 250000}}), 0);
    EXPECT_EQ(items->amounts["Coin"], 250000);
}

TEST_F(SupportGiftsTest, AFailingClaimerIsLoggedAndTheOthersStillRunAndTheCallbackFollows) {
    TestSupport::LogCapture log;
    // Registered ahead of the game's claimers, so the star can be granted only if the chain goes
    // on after the failure.
    registry->Register(std::make_shared<ThrowingClaimer>());
    RegisterGameClaimers();
    EXPECT_GT(Claim({{"Star", 3}}), 0);
    EXPECT_EQ(items->amounts["Star"], 3);
    // Checked before the silent claim, which makes the same claimer fail again.
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1);
    EXPECT_TRUE(log.Logged("claim failed"));

    bool silentCompleted = false;
    listener->AttachmentClaimedSilently({{"Star", 2}}, [&] { silentCompleted = true; });
    EXPECT_TRUE(silentCompleted);
    // The 3 stars from the first claim and 2 from the silent one.
    EXPECT_EQ(items->amounts["Star"], 5);
    EXPECT_TRUE(log.Logged("silent claim failed"));
}

TEST_F(SupportGiftsTest, AdsOffMarksThePlayerAsPayingAndGrantsOneTokenAtMost) {
    struct Case {
        bool paying;
        std::int32_t tokens;
        int marks;
        std::size_t grants;
    };
    // All four combinations of the two conditions, which act separately: the marking depends only
    // on whether the player already pays, the grant only on whether a token is already held. A
    // paying player without a token still gets one, and a player with a token is still marked.
    for (const Case& c :
         {Case{false, 0, 1, 1}, Case{true, 0, 0, 1}, Case{false, 1, 1, 0}, Case{true, 2, 0, 0}}) {
        // New fakes in every round, so counts and balances do not carry over from the case before.
        items = std::make_shared<RecordingItems>();
        payingUser = std::make_shared<FakePayingUser>();
        payingUser->paying = c.paying;
        items->amounts["AdsRemovedPermanentlyToken"] = c.tokens;
        // A listener of its own for each case, because the fixture's still holds the fakes it was
        // built with.
        AttachmentsListener adsOff(registry, items, payingUser, payingUser);
        adsOff.AdsOffClaimed();
        EXPECT_EQ(payingUser->marks, c.marks) << c.paying << " " << c.tokens;
        ASSERT_EQ(items->grants.size(), c.grants) << c.paying << " " << c.tokens;
        // Without a grant there is no first entry to inspect below.
        if (c.grants == 0) continue;
        EXPECT_EQ(items->grants[0].items,
                  (std::vector<GameItemAmount>{{GameItemId("Inventory", "AdsRemovedPermanentlyToken"), 1}}));
        EXPECT_EQ(items->grants[0].context.AnalyticsTag, std::optional<std::string>("AdsOffClaimed"));
    }
}

} // namespace SupportGiftsTest
