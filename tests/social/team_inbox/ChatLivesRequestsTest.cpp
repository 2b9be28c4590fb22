// Lives requests in the chat: only the lives kind is claimed, the bar shows the lives received,
// and a life sent from another member's entry runs the help-sent command before the list may
// refresh again.
#include "social/team_inbox/ChatLivesRequests.h"

#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_views/TeamChatViews.h"
#include "social/teams/TeamDetails.h"
#include "tests/social/team_chat/ChatFakes.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace ChatLivesRequestsTest {

namespace Teams = KorvaneModules::Teams;

using namespace ChatFakes;
using KorvaneModules::Teams::ChatMessageType;

// Stands in for the real factory: each method notes its name and returns null, so the test sees
// which one a provider called without building a controller.
class Factory final : public Teams::IWidgetControllersFactory {
public:
    std::vector<std::string> log;
    std::unique_ptr<Teams::IRequestSelectButtonController> CreateRequestSelectButtonController() override {
        log.push_back("select");
        return nullptr;
    }
    std::shared_ptr<Teams::ChatEntryController> CreateMyLivesRequestChatListEntryController() override {
        log.push_back("mine");
        return nullptr;
    }
    std::shared_ptr<Teams::ChatEntryController> CreateOtherLivesRequestChatListEntryController() override {
        log.push_back("other");
        return nullptr;
    }
};

TEST(LivesRequestsInChat, OnlyLifeRequestsAreClaimedAndEachSideAsksItsFactory) {
    auto factory = std::make_shared<Factory>();
    Teams::LivesChatMessageProvider entries(factory);
    Teams::LivesHelpRequestProvider requests(factory, nullptr);
    // The kinds are walked by number and both providers face the same question, so a kind wrongly
    // claimed or refused is reported by its number.
    for (int type = 0; type <= 8; ++type) {
        const auto t = static_cast<ChatMessageType>(type);
        const bool lives = t == ChatMessageType::LifeRequest;
        EXPECT_EQ(entries.DoesSupportMessageOfType(t), lives) << type;
        EXPECT_EQ(requests.DoesSupportMessageOfType(t), lives) << type;
    }
    // The returned pointers are dropped on purpose, since only the log counts. The first two calls
    // go through the entry provider and the third through the request provider, which gives
    // "mine", "other", "select" in that order.
    entries.CreateMyRequestListEntryController();
    entries.CreateOtherRequestListEntryController();
    requests.CreateRequestSelectButtonController();
    EXPECT_EQ(factory->log, (std::vector<std::string>{"mine", "other", "select"}));
    // The provider was built with null as its second argument and is still expected to hand back
    // an operation.
    EXPECT_NE(requests.GetRequestHelpTeamOperation(), nullptr);
    EXPECT_EQ(Teams::RequestLivesSelectButtonController(nullptr).RequestType(), ChatMessageType::LifeRequest);
}

// Hands out one entry made on a game object, with its bar.
class OneEntry final : public Teams::IListEntryProvider<Teams::IChatMessage> {
public:
    OneEntry() {
        object = Engine::GameObject::Create("lives request");
        entry = object->AddComponent<Teams::OtherRequestChatListEntry>();
        bar = object->AddComponent<Teams::ProgressBarWidget>();
        entry->progressBarWidget = bar;
    }
    // The provider owns the game object. The entry and the bar are components on it, so neither
    // pointer may be used once the provider is gone.
    ~OneEntry() override { Engine::Object::DestroyImmediate(object); }
    Teams::IListEntryWidget<Teams::IChatMessage>*
    InstantiateListEntry(const std::shared_ptr<Teams::IChatMessage>&) override {
        // The message is ignored and the same entry comes back on each call, so one provider suits
        // one controller at a time.
        return entry;
    }
    Engine::GameObject* object;
    Teams::OtherRequestChatListEntry* entry;
    Teams::ProgressBarWidget* bar;
};

TEST(LivesRequestsInChat, TheBarShowsTheLivesReceivedAndARefreshMovesItAtOnce) {
    auto provider = std::make_shared<OneEntry>();
    Teams::MyLivesRequestChatListEntryController mine(provider, nullptr);
    // The bar follows the names of those who helped: "ana" and "ben" give 2, whatever the last
    // argument of 5 says.
    mine.Setup(Lives("r1", Stamp(1), "me", {"ana", "ben"}, 5));
    ASSERT_NE(mine.ProgressBar(), nullptr);
    EXPECT_EQ(mine.ProgressBar()->CurrentValue(), 2);

    // The same request id comes back with a third name. No frame is run between Refresh and the
    // check, so the bar has to go from 2 to 3 inside these two calls; a bar that glides there over
    // several frames would fail.
    mine.UpdateData(Lives("r1", Stamp(1), "me", {"ana", "ben", "cai"}, 5));
    mine.Refresh();
    EXPECT_EQ(mine.ProgressBar()->CurrentValue(), 3) << "without a frame in between";
    mine.TearDown();
}

// Any entry view made on a game object.
template <class Entry> class EntryOf final : public Teams::IListEntryProvider<Teams::IChatMessage> {
public:
    EntryOf() : object(Engine::GameObject::Create("entry")), entry(object->AddComponent<Entry>()) {}
    ~EntryOf() override { Engine::Object::DestroyImmediate(object); }
    Teams::IListEntryWidget<Teams::IChatMessage>*
    InstantiateListEntry(const std::shared_ptr<Teams::IChatMessage>&) override {
        return entry;
    }
    // Must stay above entry. Members are initialised in the order they are declared, and the
    // initialiser of entry calls AddComponent through this pointer.
    Engine::GameObject* object;
    Entry* entry;
};

TEST(LivesRequestsInChat, TheInfoControlOpensAndClosesTheBoxAndAViewThatIsNoRequestSaysSo) {
    auto own = std::make_shared<EntryOf<Teams::MyLivesRequestChatListEntry>>();
    // The box has to be in place before Setup, because the check straight after Setup expects it
    // to be hidden already.
    own->entry->infoBoxPivot = Engine::GameObject::Create("info");
    own->entry->infoBoxPivot->transform()->SetParent(own->object->transform(), false);
    Teams::MyLivesRequestChatListEntryController mine(own, nullptr);
    mine.Setup(Lives("r1", Stamp(1), "me", {}, 5));
    EXPECT_FALSE(own->entry->infoBoxPivot->activeSelf());
    // One control does both jobs: the first press opens the box and the second closes it. The
    // controller's flag and the box object are both checked after each press, so the two cannot
    // drift apart unnoticed.
    own->entry->InfoPressRegistered();
    EXPECT_TRUE(mine.IsShowingInfoBox());
    EXPECT_TRUE(own->entry->infoBoxPivot->activeSelf());
    own->entry->InfoPressRegistered();
    EXPECT_FALSE(mine.IsShowingInfoBox());
    EXPECT_FALSE(own->entry->infoBoxPivot->activeSelf());
    mine.TearDown();

    // The capture starts before Setup so that it catches what Setup logs. Comparing the whole list
    // means one message, no more and no fewer, for a view of the wrong type.
    TestSupport::LogCapture logs;
    auto plain = std::make_shared<EntryOf<Teams::PlainChatListEntry>>();
    Teams::MyLivesRequestChatListEntryController misplaced(plain, nullptr);
    misplaced.Setup(Lives("r2", Stamp(1), "me", {}, 5));
    EXPECT_EQ(logs.ConsoleMessages(), std::vector<std::string>{"Null: RequestChatListEntry"});
    misplaced.TearDown();
}

class Helper final : public Teams::IRequestHelper {
public:
    explicit Helper(std::vector<std::string>* log) : log_(log) {}
    Fibers::Routine SendHelp(Teams::Answer<bool> result) override {
        log_->push_back("send");
        sent_ = true;
        result->value = true;
        co_return;
    }
    // Turns false as soon as SendHelp has run, so a caller that asks first can drop a second
    // press.
    bool CanHelp() const override { return !sent_; }

private:
    std::vector<std::string>* log_;
    bool sent_ = false;
};

class Helpers final : public Teams::IRequestHelperFactory {
public:
    // Must be set before a helper is asked for, since each helper takes its own copy of the
    // pointer.
    std::vector<std::string>* log;
    std::unique_ptr<Teams::IRequestHelper>
    CreateRequestHelper(std::shared_ptr<Teams::IRequestChatMessage>) override {
        return std::make_unique<Helper>(log);
    }
};

class Commands final : public Teams::IHelpSentCommandFactory {
public:
    struct Command final : Teams::IHelpSentCommand {
        std::vector<std::string>* log;
        // The frame between the two log lines is what makes the order worth testing: a controller
        // that did not wait for the command would log "finished" before "animated".
        Fibers::Routine Execute() override {
            log->push_back("animate");
            co_yield nullptr;
            log->push_back("animated");
        }
    };
    std::vector<std::string>* log;
    Teams::IIncrementable* incrementable = nullptr;
    // Starts true, so the false expected at the end can only have been written by a call to
    // CreateHelpSentCommand.
    bool rewardValid = true;
    std::unique_ptr<Teams::IHelpSentCommand> CreateHelpSentCommand(Teams::IIncrementable* bar,
                                                                   Teams::IChatRewardWidget*,
                                                                   const Teams::HelpReward& reward) override {
        incrementable = bar;
        rewardValid = reward.IsValid();
        auto command = std::make_unique<Command>();
        command->log = log;
        return command;
    }
};

class NoItems final : public Teams::IItemsForTeams {
public:
    KorvaneModules::GameItems::GameItemId CoinsGameItemId() const override { return {}; }
    KorvaneModules::GameItems::GameItemId Lives() const override { return {}; }
    std::string InventoryDomain() const override { return ""; }
};

class HelpDetails final : public Teams::ITeamHelpDetails {
public:
    HelpDetails() : reward(nullptr, NoItems()) {}
    std::int32_t CooldownDuration() const override { return 0; }
    std::int32_t RequestLivesCount() const override { return 5; }
    bool BoostersRequestsEnabled() const override { return false; }
    std::vector<Teams::BoosterRequestTier> BoosterTiers() const override { return {}; }
    std::vector<KorvaneModules::GameItems::GameItemAmount> HelpBoosters() const override { return {}; }
    const Teams::HelpReward& GetHelpReward() const override { return reward; }
    // Kept as a member because GetHelpReward returns a reference. It is built from a null first
    // argument and NoItems, and the test expects such a reward not to be valid.
    Teams::HelpReward reward;
};

TEST(LivesRequestsInChat, ALifeSentFromAnotherMembersEntryAnimatesItsBarThenFinishesTheInteraction) {
    std::vector<std::string> log;
    auto provider = std::make_shared<OneEntry>();
    auto helpers = std::make_shared<Helpers>();
    helpers->log = &log;
    auto commands = std::make_shared<Commands>();
    commands->log = &log;
    auto viewChat = std::make_shared<Teams::ViewChatState>();
    Teams::OtherLivesRequestChatListEntryController other(provider, nullptr, viewChat, helpers, commands,
                                                          std::make_shared<HelpDetails>());
    // Writes to the same log as the helper and the command, so one comparison covers the order
    // across all three.
    auto finished = other.InteractionFinished().Subscribe([&] { log.push_back("finished"); });
    other.Setup(Lives("r2", Stamp(2), "ben", {"ana"}, 5));
    other.Refresh();
    ASSERT_NE(other.ProgressBar(), nullptr);
    EXPECT_EQ(other.ProgressBar()->CurrentValue(), 1);

    // Two presses with no frame between them, as from a quick double tap. The log must still hold
    // a single "send".
    provider->entry->DonatePressRegistered();
    provider->entry->DonatePressRegistered();
    // Checked before any frame is run here, so the press itself has to block the refresh.
    EXPECT_FALSE(other.DoesAllowChatRefresh()) << "the list holds still while the life is on its way";
    // The command waits for one frame only; five updates leave room, so the test does not hang on
    // the exact number of frames the controller takes.
    for (int i = 0; i < 5; ++i)
        Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"send", "animate", "animated", "finished"}))
        << "one send for two presses";
    EXPECT_EQ(commands->incrementable, other.ProgressBar()) << "the bar is what moves";
    EXPECT_FALSE(commands->rewardValid) << "no configuration, no reward for helping";
    EXPECT_TRUE(other.DoesAllowChatRefresh());
    other.TearDown();
}

} // namespace ChatLivesRequestsTest
