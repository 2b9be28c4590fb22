/*
 * Checks claiming lives that arrive as items in a profile inbox, from the entry that sums them up
 * to the count the player ends with. The fixture wires real retriever, helper, consumer and
 * animator objects to in-memory fakes that share one inbox and one lives count, so a press on the
 * entry can be followed through to both. Tests put items in the inbox first, then build the entry,
 * press it, and step frames to let the flight animation run. The end of the file covers a screen
 * that claims item by item, the sender's picture, and the fill-up arithmetic on its own.
 */
#include "social/team_inbox/LivesInbox.h"

#include "TeamInboxFakes.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "services/user_images/UserImages.h"
#include "social/teams/TeamModel.h"

#include <gtest/gtest.h>

namespace LivesInboxTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamInboxFakes;

class LivesInbox : public Frames {
protected:
    // Ids run from l1 to ln on every call. A second call without clearing the inbox repeats them,
    // and because consumption is matched by id, consuming l1 would then hide both copies.
    void AddLives(int n) {
        for (int i = 1; i <= n; ++i)
            profileInbox->Add("life", "l" + std::to_string(i), "Sender " + std::to_string(i));
    }
    // The team inbox's lives entry as the inbox list makes it.
    std::shared_ptr<Teams::LivesInboxListEntryController> MakeEntry() {
        auto controller = std::make_shared<Teams::LivesInboxListEntryController>(
            entries, nullptr, animator, helper, livesConsumer,
            std::make_shared<Teams::SenderInfoTextProvider>());
        // The retriever sums up the inbox at this moment, so lives have to be added before the
        // entry is made. With no life waiting it returns null.
        controller->Setup(retriever->GetInboxItem());
        return controller;
    }
    // Refers to the newest entry, so MakeEntry or another Setup has to come first: back() on an
    // empty list is undefined behaviour.
    Teams::LivesInboxListEntry& Shown() { return *entries->made.back(); }

    std::shared_ptr<ProfileInbox> profileInbox = std::make_shared<ProfileInbox>();
    // The helper, the consumer and the test share this object, so setting its count changes what
    // they read. It is declared before them because members are initialized in declaration order.
    std::shared_ptr<LivesAndItems> lives = std::make_shared<LivesAndItems>();
    std::shared_ptr<Teams::ItemsForTeams> itemsForTeams = std::make_shared<Teams::ItemsForTeams>();
    std::shared_ptr<Teams::LivesHelper> helper = std::make_shared<Teams::LivesHelper>(lives);
    std::shared_ptr<Teams::LivesInboxItemRetriever> retriever =
        std::make_shared<Teams::LivesInboxItemRetriever>(profileInbox);
    std::shared_ptr<Teams::InboxLivesConsumer> livesConsumer =
        std::make_shared<Teams::InboxLivesConsumer>(profileInbox, lives, itemsForTeams);
    std::shared_ptr<Flights> flights = std::make_shared<Flights>();
    // The animator gets its own fiber in the Update bucket, so its flights move on only when the
    // test steps frames.
    std::shared_ptr<Teams::InboxItemAnimator> animator = std::make_shared<Teams::InboxItemAnimator>(
        flights, std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update), itemsForTeams);
    std::shared_ptr<EntryProvider> entries = std::make_shared<EntryProvider>();
};

TEST_F(LivesInbox, TheEntryNamesTheFirstSenderAndCountsTheOthers) {
    struct Case {
        int items;
        std::string info;
    };
    const std::vector<Case> cases{{1, "has sent you a life"},
                                  {2, "and 1 other have sent you lives"},
                                  {3, "and 2 others have sent you lives"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        profileInbox->items.clear();
        AddLives(c.items);
        // An item of another type must not be counted: with one life and this one the label still
        // reads 1 and the text stays in its singular form.
        profileInbox->Add("coins", "c1", "Somebody");
        auto controller = MakeEntry();
        EXPECT_EQ(Shown().senderNameLabel->text(), "Sender 1");
        EXPECT_EQ(Shown().senderInfoLabel->text(), c.info);
        EXPECT_EQ(Shown().numberOfLivesLabel->text(), std::to_string(c.items));
        controller->TearDown();
    }
    // With nothing waiting the retriever answers null rather than an item of zero lives, which is
    // why callers test the pointer first.
    profileInbox->items.clear();
    EXPECT_EQ(retriever->GetInboxItem(), nullptr);
    EXPECT_FALSE(retriever->HasUnclaimedItem());
}

// What a press gives is the smaller of the free places and the lives sent. At 3 of 5 with 4 sent,
// two places are free, so l1 and l2 are consumed, the count becomes 5 and two items stay for the
// next entry.
TEST_F(LivesInbox, ClaimingFillsUpToTheMaximumAndLeavesTheRestWaiting) {
    struct Case {
        const char* name;
        int lives, items;
        int given;
        Strings consumed;
        bool claimable;
    };
    const std::vector<Case> cases{
        {"3 of 5 with 4 sent", 3, 4, 2, {"l1", "l2"}, true},
        {"4 of 5 with 2 sent", 4, 2, 1, {"l1"}, true},
        {"0 of 5 with 2 sent", 0, 2, 2, {"l1", "l2"}, true},
        {"full", 5, 3, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, and ids start again at l1. Without clearing the consumed
        // list, the new l1 would count as already taken.
        profileInbox->items.clear();
        profileInbox->consumed.clear();
        lives->given.clear();
        lives->count = c.lives;
        AddLives(c.items);
        auto controller = MakeEntry();
        EXPECT_EQ(Shown().claimButton->activeSelf(), c.claimable);
        EXPECT_EQ(Shown().cantClaimButton->activeSelf(), !c.claimable);
        int consumedEvents = 0;
        auto s = controller->ItemConsumed().Subscribe([&] { ++consumedEvents; });
        // The press is called directly, so it also reaches the full case, where the claim button
        // is hidden. There it must consume nothing and raise no event.
        Shown().AcceptPressRegistered();
        // The lives are given at the press, before any animation frame.
        EXPECT_EQ(profileInbox->consumed, c.consumed);
        EXPECT_EQ(lives->count, c.lives + c.given);
        // Six frames outlast the fake flight's three, so the consumed event has had time to
        // arrive.
        Step(6);
        EXPECT_EQ(consumedEvents, c.claimable ? 1 : 0);
        const auto next = retriever->GetInboxItem();
        // No item means that all were taken, as with 0 of 5 and 2 sent, and counts as zero left.
        EXPECT_EQ(next ? next->numberOfLives : 0, c.items - c.given) << "the rest shows in the next entry";
        controller->TearDown();
    }
    // The flights are not cleared between cases, so this lists those of the whole table in order.
    // The full case adds none.
    EXPECT_EQ(flights->flown, (Strings{"Inventory|Life x2 in 1.000000s", "Inventory|Life x1 in 1.000000s",
                                       "Inventory|Life x2 in 1.000000s"}));
}

TEST_F(LivesInbox, ASecondPressOrATeardownDuringTheAnimationNeitherGivesTwiceNorLosesLives) {
    lives->count = 2;
    AddLives(3);
    auto controller = MakeEntry();
    Shown().AcceptPressRegistered();
    // One frame leaves the three-frame flight still under way, so the second press falls in the
    // middle of the animation.
    Step();
    Shown().AcceptPressRegistered();
    EXPECT_EQ(profileInbox->consumed, (Strings{"l1", "l2", "l3"}));
    EXPECT_EQ(lives->count, 5);
    EXPECT_EQ(flights->flown.size(), 1u);
    controller->TearDown();
    Step(6);
    EXPECT_EQ(lives->count, 5) << "torn down mid-flight, the lives stay given";
    ASSERT_EQ(lives->given.size(), 1u);
    // One gift of three lives, not three gifts of one. The fake joins the analytics tag and the
    // source category with a slash.
    EXPECT_EQ(lives->given[0], std::make_pair(3, std::string("inboxReceivedLife/Lives")));
}

TEST_F(LivesInbox, TheLivesScreenClaimsOneLifePerItemAndCountsOnlyLives) {
    AddLives(2);
    profileInbox->Add("coins", "c1", "Somebody");
    Teams::LifeInboxItemRetriever screenRetriever(profileInbox);
    auto events = std::make_shared<Teams::TeamLifeEvents>();
    int received = 0;
    auto s = events->LifeReceived().Subscribe([&] { ++received; });
    Teams::LifeInboxItemConsumer consumer(profileInbox, lives, helper, events, itemsForTeams);
    ASSERT_EQ(screenRetriever.GetUnclaimedItemCount(), 2);
    // These items are a snapshot taken before the claim, so items[0] stays usable after its id has
    // been consumed.
    const auto items = screenRetriever.GetInboxItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->ItemId, "l2");
    EXPECT_EQ(items[1]->Sender->Name, "Sender 2");
    // One place is free, so a single claim fills the lives: the second item can't be claimed and
    // stays counted as unclaimed.
    lives->count = 4;
    EXPECT_TRUE(consumer.CanConsumeLife());
    consumer.ConsumeLife(*items[0]);
    EXPECT_FALSE(consumer.CanConsumeLife());
    EXPECT_EQ(lives->count, 5);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(screenRetriever.GetUnclaimedItemCount(), 1);
}

// What the entry's picture was last told to show.
class Picture final : public Engine::ScriptBehaviour, public KorvaneModules::UserImages::IUserImageWidget {
public:
    void ShowSprite(std::shared_ptr<const KorvaneModules::UserImages::IUserImagesAvatarSprite>) override {
        shown = "sprite";
    }
    void ShowTexture(std::shared_ptr<Engine::Texture2D>) override { shown = "texture"; }
    // A frame leaves `shown` alone, so the field keeps telling which picture was set last.
    void ShowFrame(const std::string&) override {}
    void ShowLoading() override { shown = "loading"; }
    void ShowDefault() override { shown = "default"; }
    std::string shown;
};

// Puts the sender's animal on the widget, as the game's updater does.
class AnimalUpdater final : public KorvaneModules::UserImages::IUserImagesUpdater {
public:
    void UpdateUserImageWidget(KorvaneModules::UserImages::UserImageUpdateParameters parameters,
                               KorvaneModules::UserImages::IUserImageWidget* widget) override {
        asked.push_back(parameters.ImageId.value_or(""));
        // A null sprite is enough, because Picture notes only that a sprite was shown and never
        // reads it.
        if (widget) widget->ShowSprite(nullptr);
    }
    void NotifyUserImageWidgetRemoved(KorvaneModules::UserImages::IUserImageWidget*) override {}
    Strings asked;
};

// As played: the list draws the entry after setting it up, and the sender's animal must survive it.
TEST_F(LivesInbox, TheEntryKeepsTheSendersPictureThroughTheListsRedraws) {
    profileInbox->Add("life", "l1", "Bruno");
    auto updater = std::make_shared<AnimalUpdater>();
    auto controller = std::make_shared<Teams::LivesInboxListEntryController>(
        entries, updater, animator, helper, livesConsumer, std::make_shared<Teams::SenderInfoTextProvider>());
    // The picture the template hangs under the entry.
    entries->addPicture = [](Engine::GameObject& object) { object.AddComponent<Picture>(); };
    // Setup comes after addPicture is set, because the provider looks at it while making an entry.
    // An entry made earlier would have no userImage.
    controller->Setup(retriever->GetInboxItem());
    auto* picture = Shown().userImage->GetComponent<Picture>();
    ASSERT_NE(picture, nullptr);
    for (int redraw = 0; redraw < 2; ++redraw) {
        // A redraw that put the default or loading picture back would change `shown`, and the
        // second round catches one that only survives the first.
        controller->Refresh();
        EXPECT_EQ(picture->shown, "sprite") << "redraw " << redraw;
    }
    EXPECT_FALSE(updater->asked.empty());
    controller->TearDown();
}

TEST(LivesHelper, FillUpIsTheSmallerOfWhatIsMissingAndWhatWasGiven) {
    struct Case {
        int lives, max, given, fill;
    };
    // The third row is capped by the free places, 5 of the 9 given. The fifth starts above the
    // maximum and must yield 0, not 5 - 7 = -2.
    const std::vector<Case> cases{{4, 5, 3, 1}, {0, 5, 3, 3}, {0, 5, 9, 5},
                                  {5, 5, 2, 0}, {7, 5, 2, 0}, {2, 5, 0, 0}};
    auto lives = std::make_shared<LivesAndItems>();
    Teams::LivesHelper helper(lives);
    for (const Case& c : cases) {
        lives->count = c.lives;
        lives->max = c.max;
        EXPECT_EQ(helper.GetLivesToFillUp(c.given), c.fill)
            << c.lives << "/" << c.max << " given " << c.given;
        // This depends on the free places alone: at 2 of 5 with nothing given the fill is 0, yet
        // lives can still be received.
        EXPECT_EQ(helper.CanReceiveLives(), c.lives < c.max);
    }
}

} // namespace LivesInboxTest
