// Asking for help from the chat and answering a member's request: the request button with its
// cool-down and refusals, the selector, the help helper, the bar of helps and the helper's reward.
#include "social/team_chat/ChatHelp.h"

#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "social/team_views/TeamChatViews.h"
#include "social/teams/LivesInbox.h"
#include "tests/social/team_chat/ChatFakes.h"
#include "tests/support/board/StepClocks.h"

#include <gtest/gtest.h>

namespace ChatHelpTest {

namespace Teams = KorvaneModules::Teams;

using namespace ChatFakes;
namespace Items = KorvaneModules::Items;
using Teams::ChatMessageType;

// Time does not pass here by itself: Begin sets 30 seconds, and the rest stays there until a test
// changes it.
class Cooldown final : public Teams::ICooldown {
public:
    double remaining = 0;
    int begun = 0;
    void Begin() override {
        ++begun;
        remaining = 30;
    }
    void Clear() override { remaining = 0; }
    bool IsActive() override { return remaining > 0; }
    double GetRemainingSeconds() override { return remaining; }
};

class Validation final : public Teams::IValidation {
public:
    bool valid = true;
    int shown = 0;
    bool IsValid() const override { return valid; }
    Fibers::Routine ShowInvalidReason() override {
        ++shown;
        // Showing the reason lasts a frame, which leaves time for a second press to arrive while
        // it is still up.
        co_yield nullptr;
    }
};

// Answers after a frame with its outcome.
class Requester final : public Teams::IHelpRequester, public Teams::IHelpRequesterFactory {
public:
    bool outcome = true;
    int requests = 0;
    std::unique_ptr<Teams::IHelpRequester> CreateHelpRequester() override {
        // The factory must give away ownership, but the test needs the requester to remain its
        // own. A small forwarder is handed out instead, and the counts and the outcome stay in one
        // place.
        return std::make_unique<Forward>(*this);
    }
    Fibers::Routine RequestHelp(Teams::Answer<bool> result) override {
        ++requests;
        // The frame in between keeps the request open, so a test can press again while it runs.
        // The outcome is read after it.
        co_yield nullptr;
        result->value = outcome;
    }

private:
    struct Forward final : Teams::IHelpRequester {
        explicit Forward(Requester& r) : r_(r) {}
        Fibers::Routine RequestHelp(Teams::Answer<bool> result) override { return r_.RequestHelp(result); }
        // A plain reference: the requester has to outlive the forwarders it hands out.
        Requester& r_;
    };
};

// Writes each change of look to a log in order, so a test can check the whole sequence and not
// just the final state.
class Button final : public Teams::IRequestButton {
public:
    std::vector<std::string> log;
    Engine::Signal<> pressed;
    Engine::Transform* Element() override { return nullptr; }
    Engine::Signal<>& RequestPressed() override { return pressed; }
    void SwitchedToGrayedOut() override { log.push_back("grey"); }
    void SwitchToDefault() override { log.push_back("default"); }
    void SetCooldownRemaining(std::int64_t s) override { log.push_back("cooldown " + std::to_string(s)); }
    void ClearCooldown() override { log.push_back("cleared"); }
    void ShowProcessingGraphics() override { log.push_back("processing"); }
    void HideProcessingGraphics() override { log.push_back("done"); }
};

// A request button with its controller and the parts it leans on. Members are destroyed in reverse
// order, so the subscription goes first, then the controller, and the button that the controller
// points to goes last.
struct ButtonRig {
    Button button;
    std::shared_ptr<Cooldown> cooldown = std::make_shared<Cooldown>();
    std::shared_ptr<Requester> requester = std::make_shared<Requester>();
    std::shared_ptr<Teams::ViewChatState> state = std::make_shared<Teams::ViewChatState>();
    // The controller owns the validation; this pointer is for changing it from a test and is good
    // only while the controller lives.
    Validation* validation = nullptr;
    std::unique_ptr<Teams::RequestButtonController> controller;
    int sent = 0;
    Engine::Subscription s;
    ButtonRig() {
        auto owned = std::make_unique<Validation>();
        validation = owned.get();
        controller = std::make_unique<Teams::RequestButtonController>(&button, cooldown, requester, state,
                                                                      std::move(owned));
        // The callback holds the rig's address, so the rig has to stay where it was built.
        s = controller->Sent().Subscribe([this] { ++sent; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Fibers::FiberCtrl::ForceUpdate();
    }
};

TEST(RequestButton, ASecondPressWhileBusyIsIgnoredAndASentRequestStartsTheCooldown) {
    ButtonRig rig;
    rig.controller->Setup();
    EXPECT_EQ(rig.button.log, std::vector<std::string>{"default"});
    // The press takes effect at once: the refresh is already blocked in the next line, before any
    // frame has run.
    rig.button.pressed.Raise();
    EXPECT_FALSE(rig.state->DoesAllowRefresh()) << "busy: the list holds still";
    rig.button.pressed.Raise();
    rig.Frames(3);
    // Two presses, one request: the second came before the frames in which the first could finish.
    EXPECT_EQ(rig.requester->requests, 1);
    EXPECT_EQ(rig.cooldown->begun, 1);
    EXPECT_EQ(rig.sent, 1);
    // The count starts inside the request; the processing look goes when the request ends.
    EXPECT_EQ(rig.button.log, (std::vector<std::string>{"default", "processing", "cooldown 31", "done"}))
        << "30 s left: whole seconds plus one";
    // The frame's fibers are shared by the whole run, so the controller is torn down while the
    // rig's button still exists.
    rig.controller->TearDown();
}

TEST(RequestButton, AFailedOrClosedRequestBeginsNothingAndARefusalShowsItsReasonInstead) {
    ButtonRig rig;
    // The requester reports false both for a failure and for a prompt closed without a request, so
    // one case covers the two.
    rig.requester->outcome = false;
    rig.controller->Setup();
    rig.button.pressed.Raise();
    rig.Frames(3);
    EXPECT_EQ(rig.cooldown->begun, 0);
    EXPECT_EQ(rig.sent, 0);
    // The processing look has to go on failure too, or the button would seem busy for good.
    EXPECT_EQ(rig.button.log.back(), "done");

    rig.validation->valid = false;
    // A changed validation is not picked up by itself in this test; the update call makes the
    // controller ask again and turn grey.
    rig.controller->UpdateButtonState();
    EXPECT_EQ(rig.button.log.back(), "grey");
    // The grey button still takes presses, but they lead to the reason. The second arrives while
    // the first reason is showing and is dropped, so shown ends at 1 and requests stays at 1 from
    // before.
    rig.button.pressed.Raise();
    rig.button.pressed.Raise();
    rig.Frames(2);
    EXPECT_EQ(rig.validation->shown, 1);
    EXPECT_EQ(rig.requester->requests, 1);
    rig.controller->TearDown();
}

TEST(RequestButton, ACooldownRunningAtSetupCountsAtOnceAndEndsInTheDefaultLook) {
    // Half a second per clock step lets the countdown move on within the few frames run below.
    BoardTest::StepClocks halfSeconds([] { return 0.5f; });
    ButtonRig rig;
    // 12.4 seconds shows as 13, the whole 12 plus one.
    rig.cooldown->remaining = 12.4;
    rig.validation->valid = false;
    rig.controller->Setup();
    EXPECT_EQ(rig.button.log, (std::vector<std::string>{"grey", "cooldown 13"}));
    // An exact 12.0 also shows as 13, where plain rounding up would give 12. This is the value
    // that tells the two rules apart.
    rig.cooldown->remaining = 12.0;
    rig.Frames(2);
    EXPECT_EQ(rig.button.log.back(), "cooldown 13");
    rig.cooldown->remaining = 0;
    // Both are changed before the next frames, so that when the countdown ends the controller
    // finds a valid request and picks the default look over grey.
    rig.validation->valid = true;
    rig.Frames(3);
    // The countdown must be cleared before the look changes, hence the check of the last two
    // entries in order.
    EXPECT_EQ(rig.button.log[rig.button.log.size() - 2], "cleared");
    EXPECT_EQ(rig.button.log.back(), "default");
    rig.controller->TearDown();
}

// A selector view whose controls are signals the test raises itself.
class SelectorView final : public Teams::IRequestSelectorView {
public:
    bool requestEnabled = true, shown = false, closedView = false;
    Engine::Signal<> request, info, close, closed;
    Engine::Signal<>& RequestPressed() override { return request; }
    Engine::Signal<>& InfoPressed() override { return info; }
    Engine::Signal<>& ClosePressed() override { return close; }
    Engine::Signal<>& Closed() override { return closed; }
    void Initialize(std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>) override {}
    void Show() override { shown = true; }
    void Close() override {
        closedView = true;
        // Closed is raised inside Close, as if the closing took no time, so a selector that waits
        // for it can finish without further frames.
        closed.Raise();
    }
    void SetupButtons(const std::vector<Teams::IRequestSelectButtonController*>&) override {}
    void DisableRequestButton() override { requestEnabled = false; }
    void EnableRequestButton() override { requestEnabled = true; }
};

// A choice that stands for life requests. It has no button to show, since the selector test
// presses the view's own controls.
class Choice final : public Teams::RequestSelectButtonControllerBase {
public:
    ChatMessageType RequestType() const override { return ChatMessageType::LifeRequest; }

protected:
    Teams::IRequestSelectButton* CreateButton() override { return nullptr; }
};

// Offers the life request as a choice. The operation is null because the selector test stops at
// the chosen type and sends nothing.
class LivesProvider final : public Teams::IHelpRequestProvider {
public:
    bool DoesSupportMessageOfType(ChatMessageType t) const override {
        return t == ChatMessageType::LifeRequest;
    }
    std::unique_ptr<Teams::IRequestSelectButtonController> CreateRequestSelectButtonController() override {
        return std::make_unique<Choice>();
    }
    std::shared_ptr<Teams::IRequestHelpTeamOperation> GetRequestHelpTeamOperation() override {
        return nullptr;
    }
};

TEST(RequestSelector, WithoutProvidersOnlyClosingEndsItAndWithOneItsChoiceIsReadyAtOnce) {
    struct Case {
        bool withProvider;
        const char* press;
        ChatMessageType result;
        bool requestEnabled;
    } cases[] = {
        {false, "close", ChatMessageType::Undefined, false},
        {true, "request", ChatMessageType::LifeRequest, true},
        {true, "info", ChatMessageType::LifeRequest, true}, // info confirms like the request control
        {true, "close", ChatMessageType::Undefined, true},  // closing after a choice asks for nothing
    };
    // The view, registry and selector are made anew for each case, so a choice or a disabled
    // button cannot carry over.
    for (const auto& c : cases) {
        SelectorView view;
        auto registry = std::make_shared<Teams::GeneralHelpRequestProviderRegistry>();
        if (c.withProvider) registry->RegisterProvider(std::make_shared<LivesProvider>());
        // The selector asks for its view through a function, which here returns the local one; the
        // view is declared first and so outlives the selector.
        Teams::RequestSelectorViewController selector([&view] { return &view; }, registry);
        auto result = std::make_shared<Fibers::EnumeratorResult<ChatMessageType>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(selector.ShowView(result));
        // Two steps bring the routine to the point where the view is up and its signals are heard.
        // A press raised earlier would go unnoticed.
        fiber.Step();
        fiber.Step();
        EXPECT_TRUE(view.shown);
        // The view starts out enabled, so false proves that the selector turned the request
        // control off when there was nothing to choose.
        EXPECT_EQ(view.requestEnabled, c.requestEnabled) << c.press;
        // Made a string so that the comparisons below look at the text and not at pointers.
        const std::string press = c.press;
        (press == "close" ? view.close : press == "info" ? view.info : view.request).Raise();
        // The loop stops when the routine ends or after three steps; a selector that fails to
        // close then shows up in the IsTerminated check instead of hanging the test.
        for (int i = 0; i < 3 && fiber.Step(); ++i) {
        }
        EXPECT_TRUE(fiber.IsTerminated()) << c.press;
        EXPECT_EQ(result->value, c.result) << c.press;
        EXPECT_TRUE(view.closedView);
    }
}

// Notes the request's id before the outcome is known, so failed sends appear in the list as well.
class SendLife final : public Teams::ISendHelpTeamOperation {
public:
    bool outcome = true;
    std::vector<std::string> sent;
    Fibers::Routine Execute(std::string requestId, Teams::Answer<bool> result) override {
        sent.push_back(requestId);
        co_yield nullptr;
        result->value = outcome;
    }
};

// The player is "me" here, the id the helper looks for among a request's contributors.
class Account final : public Teams::ITeamUserAccount {
public:
    Engine::Signal<>& TeamChanged() override { return changed; }
    std::string MyProfileId() const override { return "me"; }
    std::string MyCountry() const override { return ""; }
    std::shared_ptr<Teams::ITeamUser> MyTeamUser() const override { return Member("me"); }
    std::shared_ptr<Teams::ITeam> MyTeam() const override { return Teams::Team::Null(); }
    bool IsTeamMember() const override { return true; }
    bool IsTeamOwner() const override { return false; }
    void UpdateMyTeamSettingsLocally(const Teams::TeamSettings&) override {}
    Engine::Signal<> changed;
};

TEST(RequestHelper, HelpsOnceAndNeverARequestThePlayerContributedTo) {
    auto account = std::make_shared<Account>();
    auto events = std::make_shared<Teams::TeamLifeEvents>();
    int lifeSent = 0;
    auto counted = events->LifeSent().Subscribe([&] { ++lifeSent; });
    auto operation = std::make_shared<SendLife>();

    // The request already lists "me", so help is refused from the start.
    Teams::InventoryRequestHelper contributed(Lives("r1", Stamp(1), "ben", {"me"}), account, operation,
                                              events);
    EXPECT_FALSE(contributed.CanHelp());
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // SendHelp checks for itself and does not count on the caller having asked CanHelp: it ends
    // with false and the operation is not reached.
    ASSERT_TRUE(RunToEnd(contributed.SendHelp(result)));
    EXPECT_FALSE(result->value);
    EXPECT_TRUE(operation->sent.empty());

    // Help from another member, ana, must not stand in the player's way.
    Teams::InventoryRequestHelper helper(Lives("r2", Stamp(2), "ben", {"ana"}), account, operation, events);
    operation->outcome = false;
    ASSERT_TRUE(RunToEnd(helper.SendHelp(result)));
    EXPECT_TRUE(helper.CanHelp()) << "a failed send may be tried again";
    // The same helper is used again: the failed send must leave nothing behind that blocks the
    // second try.
    operation->outcome = true;
    ASSERT_TRUE(RunToEnd(helper.SendHelp(result)));
    EXPECT_TRUE(result->value);
    EXPECT_FALSE(helper.CanHelp()) << "before any synchronization lists the player";
    // The operation ran twice, for the failed try and the good one, but the event that a life was
    // sent is raised for the good one alone.
    EXPECT_EQ(operation->sent, (std::vector<std::string>{"r2", "r2"}));
    EXPECT_EQ(lifeSent, 1);
}

// Logs instant changes as "2/5" and animated ones as "2->3/5", so a test can tell which way the
// bar was moved.
class Bar final : public Teams::IProgressBarWidget {
public:
    std::vector<std::string> log;
    void SetProgress(std::int32_t v, std::int32_t t) override {
        log.push_back(std::to_string(v) + "/" + std::to_string(t));
    }
    Fibers::Routine AnimateProgressBarValue(std::int32_t from, std::int32_t to, std::int32_t total) override {
        log.push_back(std::to_string(from) + "->" + std::to_string(to) + "/" + std::to_string(total));
        co_return;
    }
};

TEST(ProgressBar, AZeroTotalShowsEmptyOrFullAndFillsAreClamped) {
    struct Case {
        float value;
        std::int32_t total;
        float fill;
    } cases[] = {{2, 5, 0.4f}, {3, 5, 0.6f}, {0, 0, 0.0f}, {1, 0, 1.0f}, {7, 5, 1.0f}, {-1, 5, 0.0f}};
    // A zero total cannot be divided by: 0/0 would be NaN and 1/0 infinite. So the value decides,
    // 0 giving an empty bar and 1 a full one. Otherwise the share is clamped: 7/5 is 1.4 and
    // becomes 1, -1/5 becomes 0.
    for (const auto& c : cases) {
        const float fill = Teams::ProgressBarWidget::Fill(c.value, c.total);
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_FLOAT_EQ(fill, c.fill) << c.value << "/" << c.total;
    }
}

TEST(ProgressBar, TheControllerMovesItsValueAtOnceAndAnimatesTheBar) {
    Bar bar;
    Teams::ProgressBarWidgetController controller(&bar);
    controller.Setup(2, 5);
    // Setup starts at 2 of 5, so adding 1 animates from 2 to 3 and the total stays 5.
    ASSERT_TRUE(RunToEnd(controller.Increment(1)));
    EXPECT_EQ(controller.CurrentValue(), 3);
    // The refresh sets the bar straight to 4 with no animation, and it takes the total from Setup
    // since it is given none.
    controller.RefreshInstantly(4);
    EXPECT_EQ(bar.log, (std::vector<std::string>{"2/5", "2->3/5", "4/5"}));
}

// Keeps what was given together with its context. The other calls do nothing, and the amount owned
// reads as 0.
class RecordingItems final : public Items::IItems {
public:
    std::vector<std::pair<std::vector<KorvaneModules::GameItems::GameItemAmount>, Items::ItemContext>> given;
    void Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
              const Items::ItemContext& context) override {
        given.emplace_back(items, context);
    }
    void Spend(const KorvaneModules::GameItems::GameItemAmount&, const Items::ItemContext&) override {}
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
};

// Counts the increment on its first step and then stays busy for some frames, like a bar that is
// still moving while the rest of the command goes on.
class Incrementable final : public Teams::IIncrementable {
public:
    int frames = 3, increments = 0;
    Fibers::Routine Increment(std::int32_t by) override {
        increments += by;
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
    }
};

TEST(HelpSentCommand, TheBarMovesWithAValidRewardGivenAsTeamsAndAnInvalidOneGivesNothing) {
    // The bar moves in both rounds, because the help was sent either way; just the reward depends
    // on the flag.
    for (bool valid : {true, false}) {
        Incrementable bar;
        auto items = std::make_shared<RecordingItems>();
        const std::vector<KorvaneModules::GameItems::GameItemAmount> coins{
            KorvaneModules::GameItems::GameItemAmount({"Inventory", "Coin"}, 10)};
        Teams::HelpSentCommand command(&bar, nullptr, valid, coins, items);
        ASSERT_TRUE(RunToEnd(command.Execute()));
        EXPECT_EQ(bar.increments, 1);
        // An ASSERT, because the lines below read the first entry, which does not exist if nothing
        // was given.
        ASSERT_EQ(items->given.size(), valid ? 1u : 0u);
        if (valid) {
            // The context says where the items came from, so the category and the tag are checked
            // along with the items themselves.
            EXPECT_EQ(items->given[0].second.SourceCategory, "Teams");
            EXPECT_EQ(items->given[0].second.AnalyticsTag, "TeamSendItem");
            EXPECT_EQ(items->given[0].first.size(), 1u);
        }
    }
}

} // namespace ChatHelpTest

namespace ChatHelpTest {

// Records each float-away flow it is asked for and counts the runs separately, so a flow that is
// made but not run can be noticed. The ordinary flow is null because the widget test has no use
// for it.
class FloatAways final : public KorvaneModules::RewardGiver::IRewardFlowFactory {
public:
    struct Call {
        std::vector<KorvaneModules::GameItems::GameItemAmount> rewards;
        Engine::Transform* anchor;
        float duration;
    };
    std::vector<Call> calls;
    int runs = 0;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>) override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards,
                        Engine::Transform* anchor, float duration, std::optional<float>,
                        std::optional<float>) override {
        calls.push_back({std::move(rewards), anchor, duration});
        return std::make_shared<Flow>(*this);
    }

private:
    struct Flow final : KorvaneModules::RewardGiver::IFloatAwayRewardFlow {
        explicit Flow(FloatAways& f) : f_(f) {}
        Fibers::Routine Run() override {
            ++f_.runs;
            co_return;
        }
        // The flow counts its runs on the factory through a plain reference, so the factory has to
        // outlive its flows.
        FloatAways& f_;
    };
};

TEST(ChatRewardWidget, TheRewardFloatsFromTheAnchorForASecondAndNothingWithoutAFactory) {
    Engine::GameObject* object = Engine::GameObject::Create("reward");
    auto* widget = object->AddComponent<Teams::ChatRewardWidget>();
    const std::vector<KorvaneModules::GameItems::GameItemAmount> coins{
        KorvaneModules::GameItems::GameItemAmount({"Inventory", "Coin"}, 10)};
    // Without a factory the widget must end cleanly, as it does here before anything has been
    // injected.
    ASSERT_TRUE(RunToEnd(widget->ShowRewardGiven(coins))) << "no factory: ends at once";

    auto floats = std::make_shared<FloatAways>();
    Teams::ChatRewardWidgetLifecycleHandler injection(floats);
    // The handler passes the factory on to the widget; from here on rewards can be shown.
    injection.InitializeComponent(widget);
    // An empty list has to stop before the factory is asked, so no flow is made for it.
    ASSERT_TRUE(RunToEnd(widget->ShowRewardGiven({})));
    EXPECT_TRUE(floats->calls.empty()) << "nothing to show";
    ASSERT_TRUE(RunToEnd(widget->ShowRewardGiven(coins)));
    ASSERT_EQ(floats->calls.size(), 1u);
    // The anchor slot was left unset, so the widget falls back to the transform of its own object.
    EXPECT_EQ(floats->calls[0].anchor, object->transform()) << "no anchor set: the widget itself";
    EXPECT_FLOAT_EQ(floats->calls[0].duration, 1.0f);
    ASSERT_EQ(floats->calls[0].rewards.size(), 1u);
    EXPECT_EQ(floats->calls[0].rewards[0].Amount, 10);
    // Making the flow is not enough: the widget must also run it, and do so once.
    EXPECT_EQ(floats->runs, 1);
    Engine::Object::DestroyImmediate(object);
}

} // namespace ChatHelpTest
