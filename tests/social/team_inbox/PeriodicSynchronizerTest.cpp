/*
 * Checks when two background refreshes run: a repeating inbox-then-chat cycle tied to an open team
 * screen, and a one-at-a-time fetch of sent lives. The fakes write each request into one shared
 * log, so the tests compare order and number of calls by comparing lists of strings. Their waits
 * last two frames, which leaves room to close the screen or ask again while work is under way. The
 * first group also moves a clock by hand, and the second counts frames only.
 */
#include "social/team_inbox/PeriodicSynchronizer.h"

#include "TeamInboxFakes.h"
#include "services/profile/ProfileInbox.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_inbox/LivesInbox.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamsAccess.h"
#include "social/teams/TeamEvents.h"

#include <gtest/gtest.h>

namespace PeriodicSynchronizerTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamInboxFakes;

// The real time the synchronizer reads, moved by the test.
class Clock final : public Teams::ITime {
public:
    // The tests may set this backwards as well as forwards, which is how they place an earlier
    // synchronization in the past.
    float now = 0;
    float GetSecondsSinceSessionStart() const override { return now; }
    System::DateTime GetCurrentTime() override { return System::DateTime::UtcNow(); }
    System::DateTime GetTimeByTicks(std::int64_t ticks) const override { return System::DateTime(ticks); }
};

// Each synchronization takes two frames; every call is logged.
class Chat final : public Teams::IChat {
public:
    explicit Chat(Strings& log) : log_(log) {}
    Engine::Signal<>& SynchronizationStarted() override { return started; }
    Engine::Signal<>& SynchronizationEnded() override { return ended; }
    void Synchronize() override {
        log_.push_back("chat");
        // Raised inside the call, while the clock still shows the start time. This is the signal
        // that tells listeners when a chat synchronization began, including one the test starts
        // itself.
        started.Raise();
        busy = 2;
    }
    Fibers::Routine WaitForSynchronization() override {
        // With busy at 2 this yields twice and then ends. With nothing under way it ends at once;
        // the counter slips below zero, which does no harm because Synchronize sets it again.
        while (busy-- > 0)
            co_yield nullptr;
    }
    Fibers::Routine SendMessage(std::string, Teams::Answer<bool>) override { co_return; }
    bool HasMessages() const override { return false; }
    std::vector<std::shared_ptr<Teams::IChatMessage>> GetAllMessages() const override { return {}; }
    std::vector<std::shared_ptr<Teams::IChatMessage>> GetUnreportedMessages() const override { return {}; }
    void DeleteMessages() override {}
    void ReportMessage(const Teams::IChatMessage&) override {}
    std::shared_ptr<Teams::IChatMessage> GetLatestMessage() const override { return nullptr; }
    std::int32_t GetOnlineMembersCount() const override { return 0; }
    Engine::Signal<> started, ended;
    int busy = 0;

private:
    Strings& log_;
};

class Inbox final : public Teams::IInbox {
public:
    explicit Inbox(Strings& log) : log_(log) {}
    Engine::Signal<>& ItemsUpdated() override { return updated; }
    Engine::Signal<>& StateChanged() override { return changed; }
    void Synchronize() override {
        log_.push_back("inbox");
        busy = 2;
    }
    Fibers::Routine WaitForSynchronization() override {
        // Works like the chat's wait: two yields after a Synchronize. The chat call of a cycle is
        // therefore logged some frames after the inbox call.
        while (busy-- > 0)
            co_yield nullptr;
    }
    Fibers::Routine UpdateUnreadItemsCount(std::string) override { co_return; }
    bool IsEmpty() const override { return true; }
    std::vector<std::shared_ptr<Teams::InboxItem>> GetItems() const override { return {}; }
    bool HasUnreadItems() const override { return false; }
    void SetItemsRead() override {}
    // Hands out the null object instead of a null pointer, so a caller can use the result without
    // a check.
    std::shared_ptr<Teams::InboxItem> GetLatestReceivedItem() const override {
        return Teams::InboxItem::Null();
    }
    Engine::Signal<> updated, changed;
    int busy = 0;

private:
    Strings& log_;
};

class PeriodicSync : public Frames {
protected:
    // Advances the clock by `seconds` over frames of a sixtieth of a second.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. 0.2 s gives 12 frames even if the float
        // product lands just under 12, where plain truncation would give 11.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so code in that frame reads the new time.
            clock->now += 1.0f / 60;
            Step();
        }
    }
    // Declared before the fakes because they keep a reference to it: it has to exist when they are
    // built and to outlive them.
    Strings log;
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<Chat> chat = std::make_shared<Chat>(log);
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>(log);
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<Teams::TeamViewState> view = std::make_shared<Teams::TeamViewState>();
    // Comes last because it is built from the members above.
    Teams::PeriodicChatAndInboxSynchronizer synchronizer{chat, inbox, account, view, clock};
};

// The wait counts from the last chat start, not from opening the screen. With the clock at 30 and
// a chat start at 27, the cycle is due once the clock passes 37.
TEST_F(PeriodicSync, RunsInboxThenChatOnceMoreThanTenSecondsPassedSinceTheLastChatSynchronization) {
    struct Case {
        const char* name;
        float startAt;      // the clock when the screen opens
        float tabSyncedAgo; // a chat synchronization started this long before; < 0 for none
        float firstCycleBy; // no cycle before, one by then
    };
    const std::vector<Case> cases{
        {"first open after the app ran 30 s: at once", 30, -1, 0.1f},
        {"chat tab synchronized 3 s ago: 7 s later", 30, 3, 7.1f},
        {"synchronized exactly 10 s ago: one frame more", 30, 10, 0.05f},
    };
    account->Join(false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Closing ends the cycle that the case before left running, since all cases share one
        // synchronizer.
        view->SetClosed();
        clock->now = c.startAt;
        if (c.tabSyncedAgo >= 0) {
            // The clock goes back for the length of one call, so the chat start is noted at the
            // earlier time. The log is cleared afterwards because that call wrote "chat" into it.
            clock->now = c.startAt - c.tabSyncedAgo;
            chat->Synchronize();
            clock->now = c.startAt;
            log.clear();
        }
        view->SetOpen();
        // Only the 7.1 s case has a quiet stretch long enough to check: 6.9 s without a call, then
        // 0.2 s in which the cycle must run.
        if (c.firstCycleBy > 0.2f) {
            Run(c.firstCycleBy - 0.2f);
            EXPECT_TRUE(log.empty());
        }
        Run(0.2f);
        EXPECT_EQ(log, (Strings{"inbox", "chat"}));
        // In the second case the chat starts just after 37 and this ends at 46.9, still under ten
        // seconds later. The 0.3 s that follow reach 47.2, enough for the next inbox call, its
        // two-frame wait and the chat call.
        Run(9.8f);
        EXPECT_EQ(log.size(), 2u) << "the next cycle waits ten seconds from this chat start";
        Run(0.3f);
        EXPECT_EQ(log, (Strings{"inbox", "chat", "inbox", "chat"}));
    }
}

TEST_F(PeriodicSync, OnlyAMembersOpenScreenRunsItAndEveryNoticeRestartsIt) {
    clock->now = 30;
    view->SetOpen();
    Run(1);
    EXPECT_FALSE(synchronizer.IsRunning()) << "no team";
    // Join changes the membership without raising the signal, so the synchronizer has not been
    // told yet.
    account->Join(false, false);
    Run(1);
    EXPECT_TRUE(log.empty()) << "membership is asked when the team changes, not every frame";
    account->changed.Raise();
    Run(0.2f);
    EXPECT_EQ(log, (Strings{"inbox", "chat"})) << "the team changing under the open screen starts it";
    log.clear();
    view->SetOpen();
    view->SetOpen();
    Run(0.2f);
    EXPECT_TRUE(log.empty()) << "two more opens, one rhythm: ten seconds from the last chat start";
    Run(10);
    EXPECT_EQ(log, (Strings{"inbox", "chat"}));

    log.clear();
    // Goes frame by frame and stops at the first call, which leaves the cycle inside its inbox
    // wait. The limit of 700 frames, about 11.7 s, is longer than the ten-second pause and keeps a
    // failure from looping forever.
    for (int frame = 0; frame < 700 && log.empty(); ++frame)
        Run(1.0f / 60);
    ASSERT_EQ(log, (Strings{"inbox"}));
    view->SetClosed(); // mid-cycle: the inbox wait ends with the screen
    // Twice the usual pause: neither the chat half of the broken-off cycle nor a new cycle may
    // show up.
    Run(20);
    EXPECT_EQ(log, (Strings{"inbox"}));
    EXPECT_FALSE(synchronizer.IsRunning());

    // Leaving the team with the screen open stops it.
    view->SetOpen();
    // Checked with no frame in between, so opening has to start the run within the call itself.
    EXPECT_TRUE(synchronizer.IsRunning());
    account->Leave();
    account->changed.Raise();
    EXPECT_FALSE(synchronizer.IsRunning());
}

TEST_F(PeriodicSync, ExactlyTenSecondsIsNotYetMoreThanTen) {
    account->Join(false, false);
    clock->now = 20;
    // 20 and 30 are exact as floats, so the difference is exactly ten and the test does not hang
    // on rounding.
    chat->Synchronize();
    log.clear();
    clock->now = 30;
    view->SetOpen();
    Step(5); // the clock stands still at exactly ten seconds
    EXPECT_TRUE(log.empty());
    clock->now += 0.001f;
    // A single frame gets as far as the inbox call. The chat has to wait for the inbox, so it is
    // not in the log yet.
    Step();
    EXPECT_EQ(log, (Strings{"inbox"}));
}

} // namespace PeriodicSynchronizerTest

namespace ProfileInboxRefresherTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamInboxFakes;

// Each fetch of the lives team mates sent takes two frames; every fetch is logged.
class LivesFetch final : public KorvaneModules::ProfileInbox::IProfileInboxSynchronizer {
public:
    explicit LivesFetch(Strings& log) : log_(log) {}
    KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }
    KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency
    GetSynchronizationFrequency() override {
        return KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency::Resume;
    }
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>>) override {
        co_return;
    }
    void OnNewData(std::shared_ptr<void>) override {}
    Fibers::Routine SynchronizeAndApply() override {
        // Logged before the first yield, so the log shows fetches that began, whether or not they
        // finished.
        log_.push_back("lives fetched");
        co_yield nullptr;
        co_yield nullptr;
    }

private:
    Strings& log_;
};

class Refresher : public Frames {
protected:
    Strings log;
    std::shared_ptr<PeriodicSynchronizerTest::Inbox> teamInbox =
        std::make_shared<PeriodicSynchronizerTest::Inbox>(log);
    std::shared_ptr<Teams::TeamViewState> view = std::make_shared<Teams::TeamViewState>();
    std::shared_ptr<Teams::TeamTabEvents> tabs = std::make_shared<Teams::TeamTabEvents>();
    // The fetch and the team inbox write to the same log, which lets the tests check that the
    // fetch comes first.
    Teams::ProfileInboxRefresher refresher{std::make_shared<LivesFetch>(log), view, teamInbox, tabs};
};

TEST_F(Refresher, TheInboxTabFetchesTheSentLivesWhileTheTeamsViewStaysOpen) {
    view->SetOpen();
    // Five frames cover the two-frame fetch and the inbox call after it, so nothing from the
    // opening is left to reach the cleared log.
    Step(5);
    log.clear();
    // The chat shown again, then the inbox: a life sent meanwhile is looked for there.
    tabs->OnTabContentShown(Teams::TabContentConstants::CHAT_IDENTIFIER);
    Step(5);
    EXPECT_TRUE(log.empty()) << "the chat tab fetches no lives";
    tabs->OnTabContentShown(Teams::TabContentConstants::INBOX_IDENTIFIER);
    Step(5);
    EXPECT_EQ(log, (Strings{"lives fetched", "inbox"}));
}

TEST_F(Refresher, OpeningTheTeamsViewFetchesTheSentLivesAndThenReadsTheTeamInbox) {
    view->SetOpen();
    Step(5);
    EXPECT_EQ(log, (Strings{"lives fetched", "inbox"}));
    view->SetClosed();
    Step(5);
    EXPECT_EQ(log.size(), 2u) << "closing fetches nothing";
}

// The second Refresh comes while the first is under way and is dropped, not queued: one entry is
// logged. Once the fetch has ended, a new call fetches again.
TEST_F(Refresher, TheLivesScreenFetchesWithoutTheTeamInboxAndOneFetchRunsAtATime) {
    refresher.Refresh();
    refresher.Refresh();
    EXPECT_TRUE(refresher.IsRefreshing());
    Step(5);
    EXPECT_EQ(log, (Strings{"lives fetched"})) << "the teams view is closed: its inbox is not read";
    EXPECT_FALSE(refresher.IsRefreshing());
    refresher.Refresh();
    Step(5);
    EXPECT_EQ(log, (Strings{"lives fetched", "lives fetched"}));
}

} // namespace ProfileInboxRefresherTest
