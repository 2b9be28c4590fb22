// The team operations over a scriptable in-memory team client: local checks, confirmations, the
// retry loop, error texts, events and analytics; the records' merges, the sorters, the cool-down
// and the teams clock.
#include "core/signed_prefs/ILocalStorageString.h"
#include "economy/purchasing/IShop.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "services/cloud/request/CloudResponse.h"
#include "services/cloud/request/ResponseHandling.h"
#include "social/teams/TeamSorters.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace TeamOperationsTest {

using namespace KorvaneModules::Teams;
namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace RM = KorvaneModules::KorvaneCloud::RequestManagement;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Runs a routine to its end and tells whether it got there. Step returns false once the routine
// has finished. A routine that never finishes is given up after 2000 steps, at least 0.4 seconds
// with the sleeps, so a hang fails the caller's ASSERT_TRUE instead of blocking the run. The sleep
// gives real time to anything the routine waits for outside this thread.
bool RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber;
    fiber.Start(std::move(routine));
    for (int i = 0; i < 2000; ++i) {
        if (!fiber.Step()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// An answer of the server with this code and text, decoded as the pipeline decodes one.
template <class T>
std::shared_ptr<RM::CloudResponse<T>> Response(std::int32_t code, const std::string& info = "") {
    // The body is put together as text, so code -18 with "Team is full" becomes
    // {"returnCode":-18,"errorInfo":"Team is full","result":{}}. The text goes in without
    // escaping, so scripted texts must hold no quotes or backslashes.
    auto response = std::make_shared<RM::CloudResponse<T>>();
    EXPECT_TRUE(RunToEnd(response->SetBody(R"({"returnCode":)" + std::to_string(code) + R"(,"errorInfo":")" +
                                           info + R"(","result":{}})")));
    return response;
}

// The default, code 0 with no text, is the successful answer that Next gives when a queue is
// empty.
struct Outcome {
    std::int32_t code = 0;
    std::string info;
};

// Answers each call with the next scripted outcome of its name (success when none is left).
class ScriptedCloud final : public ITeamCloud {
public:
    // Keyed by the name each method passes to Next. A key that matches no method is never read,
    // and the call it was meant for simply succeeds.
    std::map<std::string, std::deque<Outcome>> script;
    // Holds every call that reached Next, in order and with retries, so a test can check both how
    // often and in which sequence the server was asked.
    std::vector<std::string> calls;
    bool didJoin = true;
    std::shared_ptr<ITeam> userTeam = Team::Null();
    // Serves the team leaderboard and the team search alike.
    std::vector<std::shared_ptr<ITeam>> leaderboard;
    std::string boosterType;
    std::int32_t livesAsked = 0;
    bool livesHang = false; // the lives request is never answered

    // Notes the call first and then takes one outcome off the front of its queue. With one
    // scripted failure for "JoinTeam", the first join fails and the second, finding the queue
    // empty, succeeds. That is how the retry tests end.
    Outcome Next(const std::string& name) {
        calls.push_back(name);
        // The index operator creates an empty queue for a name seen for the first time, so names
        // without a script need no special case.
        auto& queue = script[name];
        if (queue.empty()) return {};
        Outcome next = queue.front();
        queue.pop_front();
        return next;
    }
    // Answers a call whose result carries data. T is the payload type of the response and is named
    // by the caller; R follows from the box. The result is built from the extra arguments with the
    // response as the last one. The arguments are taken by value because a coroutine keeps its own
    // copies of them, while references could dangle once the calling method has returned.
    template <class T, class R, class... A>
    Fibers::Routine Fill(const char* name, ResultBox<R> box, A... args) {
        const Outcome o = Next(name);
        box->value = std::make_shared<R>(args..., Response<T>(o.code, o.info));
        co_return;
    }
    // Yields without end and never fills a box, so only terminating the fiber gets rid of it.
    // RunToEnd would give up on it and return false.
    static Fibers::Routine Unanswered() {
        while (true)
            co_yield nullptr;
    }
    // The counterpart of Fill for calls that answer with nothing but success or an error.
    Fibers::Routine Plain(const char* name, ResultBox<ICloudRequestResult> box) {
        const Outcome o = Next(name);
        box->value = std::make_shared<PlainResult>(Response<Api::NullResult>(o.code, o.info));
        co_return;
    }

    Fibers::Routine GetTeam(std::string, std::vector<std::string>, ResultBox<GetTeamResult> r) override {
        return Fill<Api::GetTeamResult>("GetTeam", r, userTeam);
    }
    Fibers::Routine PatchTeamSettings(std::optional<Hashtable>, std::optional<Hashtable>,
                                      ResultBox<PatchTeamSettingsRequestResult> r) override {
        return Fill<Api::PatchTeamSettingsResult>("PatchTeamSettings", r);
    }
    Fibers::Routine GetUserTeam(std::vector<std::string>, ResultBox<GetTeamResult> r) override {
        return Fill<Api::GetTeamResult>("GetUserTeam", r, userTeam);
    }
    // Derived from userTeam, so the id and the team that GetUserTeam returns always agree.
    Fibers::Routine GetUserTeamId(ResultBox<GetTeamIdResult> r) override {
        return Fill<Api::GetTeamResult>("GetUserTeamId", r, std::optional<std::string>(userTeam->Id()),
                                        false);
    }
    Fibers::Routine CreateTeam(TeamSettings, ResultBox<TeamCreationResult> r) override {
        return Fill<Api::CreateTeamResult>("CreateTeam", r, std::optional<std::string>("new-team"));
    }
    Fibers::Routine UpdateTeam(TeamSettings, ResultBox<ICloudRequestResult> r) override {
        return Plain("UpdateTeam", r);
    }
    Fibers::Routine RemoveMemberFromTeam(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("RemoveMemberFromTeam", r);
    }
    Fibers::Routine JoinTeam(std::shared_ptr<const ITeam>, ResultBox<ICloudRequestResult> r) override {
        return Plain("JoinTeam", r);
    }
    Fibers::Routine AskToJoinTeam(std::shared_ptr<const ITeam>, ResultBox<ICloudRequestResult> r) override {
        return Plain("AskToJoinTeam", r);
    }
    Fibers::Routine LeaveTeam(ResultBox<ICloudRequestResult> r) override { return Plain("LeaveTeam", r); }
    Fibers::Routine SearchForTeam(std::shared_ptr<const ISearchFilters>, std::string, bool, std::int32_t,
                                  ResultBox<SearchResult> r) override {
        return Fill<Api::SearchTeamResult>("SearchForTeam", r, leaderboard);
    }
    Fibers::Routine GetFullChat(ResultBox<GetChatMessagesResult> r) override {
        return Fill<Api::GetTeamChatResult>("GetFullChat", r, std::vector<std::shared_ptr<IChatMessage>>(),
                                            std::vector<std::shared_ptr<IRequestChatMessage>>(), false, 0);
    }
    Fibers::Routine GetChatSinceMessage(std::string, std::string,
                                        ResultBox<GetChatMessagesResult> r) override {
        // Forwards, so this call is recorded and scripted under "GetFullChat" and not under its
        // own name.
        return GetFullChat(r);
    }
    Fibers::Routine SendMessage(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("SendMessage", r);
    }
    Fibers::Routine GetNewItemsCount(std::string, ResultBox<GetNewInboxItemCountResult> r) override {
        return Fill<Api::TeamInboxGetNewCountResult>("GetNewItemsCount", r, 0, 0, false);
    }
    Fibers::Routine SendInvite(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("SendInvite", r);
    }
    Fibers::Routine GetInvites(ResultBox<GetInvitesResult> r) override {
        return Fill<Api::GetTeamInvitesResult>("GetInvites", r, std::vector<Invite>());
    }
    Fibers::Routine AcceptInvite(std::string, std::shared_ptr<const TeamData>,
                                 ResultBox<AcceptInviteResult> r) override {
        return Fill<Api::AcceptTeamInviteResult>("AcceptInvite", r, didJoin);
    }
    Fibers::Routine RejectInvite(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("RejectInvite", r);
    }
    Fibers::Routine SendLife(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("SendLife", r);
    }
    // The amount is noted before the hanging branch. A call that hangs does not go through Next,
    // so it neither shows up in calls nor uses up a scripted outcome.
    Fibers::Routine RequestLives(std::int32_t amount, ResultBox<RequestHelpsRequestResult> r) override {
        livesAsked = amount;
        if (livesHang) return Unanswered();
        return Fill<Api::RequestLivesInTeamResult>("RequestLives", r, std::optional<std::string>("lives-1"));
    }
    Fibers::Routine SendBooster(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("SendBooster", r);
    }
    Fibers::Routine RequestBoosters(std::string type, std::vector<BoosterRequestTier>,
                                    ResultBox<RequestHelpsRequestResult> r) override {
        boosterType = type;
        return Fill<Api::RequestBoostersInTeamResult>("RequestBoosters", r,
                                                      std::optional<std::string>("b-1"));
    }
    Fibers::Routine ClaimBoosters(std::string, ResultBox<ClaimBoostersRequestResult> r) override {
        // Four helps lie between the two tiers of three and five, so this claim has reached the
        // lower tier only.
        return Fill<Api::ClaimTierBoostersInTeamResult>("ClaimBoosters", r, std::string("A,B"), 4,
                                                        std::vector<BoosterRequestTier>{{3, 15}, {5, 30}});
    }
    Fibers::Routine SendLevelHelpAttemptFinished(std::string, bool,
                                                 ResultBox<ICloudRequestResult> r) override {
        return Plain("SendLevelHelpAttemptFinished", r);
    }
    Fibers::Routine RequestLevelHelp(std::int32_t, std::int32_t, std::string,
                                     ResultBox<RequestLevelHelpRequestResult> r) override {
        // A typed null pointer: the request succeeds, but there is no message to go with it.
        return Fill<Api::CreateLevelHelpRequestResult>("RequestLevelHelp", r,
                                                       std::shared_ptr<LevelHelpRequestChatMessage>());
    }
    Fibers::Routine ClaimLevelHelp(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("ClaimLevelHelp", r);
    }
    Fibers::Routine GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> r) override {
        return Fill<Api::GetLevelHelpRequestByProfileResult>("GetActiveLevelHelpRequest", r,
                                                             std::shared_ptr<LevelHelpRequestChatMessage>());
    }
    Fibers::Routine RequestTeamGift(std::string, ResultBox<TeamGiftRequestResult> r) override {
        return Fill<Api::NullResult>("RequestTeamGift", r, std::optional<std::string>("g"));
    }
    Fibers::Routine ClaimTeamGift(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("ClaimTeamGift", r);
    }
    Fibers::Routine GetJoinRequests(ResultBox<GetJoinRequestsResult> r) override {
        return Fill<Api::GetJoinTeamRequestsResult>("GetJoinRequests", r, std::vector<JoinRequest>());
    }
    Fibers::Routine AcceptJoinRequest(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("AcceptJoinRequest", r);
    }
    Fibers::Routine RejectJoinRequest(std::string, ResultBox<ICloudRequestResult> r) override {
        return Plain("RejectJoinRequest", r);
    }
    Fibers::Routine GetTeamLeaderboard(std::string, ResultBox<GetLeaderboardTeamsResult> r) override {
        // A failed read carries no teams, as the client's error results do.
        auto& next = script["GetTeamLeaderboard"];
        // Looks at the front outcome without taking it, since Fill takes it through Next right
        // after. Removing it here would shift the script by one answer. Only negative codes count
        // as failures.
        const bool fails = !next.empty() && next.front().code < 0;
        return Fill<Api::GetTeamLeaderboardResult>(
            "GetTeamLeaderboard", r, fails ? std::vector<std::shared_ptr<ITeam>>() : leaderboard);
    }
    Fibers::Routine GetUserLeaderboard(std::string, ResultBox<GetLeaderboardUsersResult> r) override {
        return Fill<Api::GetTeamUserLeaderboardResult>("GetUserLeaderboard", r,
                                                       std::vector<std::shared_ptr<ITeamUser>>());
    }
};

// Records every dialog; answers confirmations and switches from a queue (No when it runs dry).
class RecordingDialogs final : public IDialogDisplayer {
public:
    // One line per dialog, opened by its kind: confirm, info, error or switch. Tests compare whole
    // lines, so a changed wording or header shows up as well.
    std::vector<std::string> shown;
    std::deque<bool> answers;
    // A flag rather than a counter: two openings still need only one close. A value of 0 after an
    // operation says that the wait message did not stay behind.
    int waitOpen = 0;

    // Answers are used up in the order in which the dialogs appear, whichever kind of question
    // they answer.
    bool NextAnswer() {
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    Fibers::Routine ShowConfirmationDialog(std::string header, std::string message,
                                           Answer<bool> result) override {
        shown.push_back("confirm " + header + ": " + message);
        result->value = NextAnswer();
        co_return;
    }
    Fibers::Routine ShowConfirmationDialog(std::string header, std::string message, std::string yes,
                                           std::string no, Answer<bool> result) override {
        // Only the overload with its own button texts adds them in brackets, so the retry dialog
        // can be told from a plain confirmation by its line.
        shown.push_back("confirm " + header + ": " + message + " [" + yes + "/" + no + "]");
        result->value = NextAnswer();
        co_return;
    }
    Fibers::Routine ShowInfoMessage(std::string header, std::string message) override {
        shown.push_back("info " + header + ": " + message);
        co_return;
    }
    Fibers::Routine ShowErrorMessage(std::string error) override {
        shown.push_back("error " + error);
        co_return;
    }
    Fibers::Routine ShowSwitchTeamDialog(SwitchTeamInfo info, Answer<bool> result) override {
        // Records the names alone; the banners of the two teams are checked with the switch view
        // further down.
        shown.push_back("switch " + info.CurrentTeamName + " -> " + info.NewTeamName);
        result->value = NextAnswer();
        co_return;
    }
    void ShowWaitMessage() override { waitOpen = 1; }
    void CloseWaitMessage() override { waitOpen = 0; }
};

// Membership and ownership are derived from team, so a test changes the player's situation by
// assigning that one field. A team without an id is no membership. Teams from MakeTeam belong to
// "owner-" plus their id, so the player is a plain member of them. Nothing here follows what the
// operations do: after a successful leave the account still holds the old team until the test
// replaces it.
class Account final : public ITeamUserAccount {
public:
    Engine::Signal<>& TeamChanged() override { return changed; }
    std::string MyProfileId() const override { return "me"; }
    std::string MyCountry() const override { return "DE"; }
    // Built anew on each call, so a changed level takes effect at once.
    std::shared_ptr<ITeamUser> MyTeamUser() const override { return User("me", level); }
    std::shared_ptr<ITeam> MyTeam() const override { return team; }
    bool IsTeamMember() const override { return !team->Id().empty(); }
    bool IsTeamOwner() const override { return team->OwnerId() == "me"; }
    // Only noted, not merged into team. The optional stays empty until the first edit, which lets
    // a test ask whether the cache was touched at all.
    void UpdateMyTeamSettingsLocally(const TeamSettings& settings) override { edited = settings; }
    // Makes a user through the real factory. The level goes in the way a profile carries it, as
    // "progress" inside the public "userProgression" entry, and comes out again through the
    // progress provider. The score is a plain field of the record and has nothing to do with the
    // level.
    static std::shared_ptr<ITeamUser> User(const std::string& id, std::int32_t level,
                                           std::int32_t score = 0) {
        auto data = std::make_shared<TeamUserData>();
        data->Id = id;
        data->Name = "name " + id;
        data->Score = score;
        // The public data is optional and starts out empty, so it has to be created before an
        // entry can be set in it.
        data->PublicData.emplace();
        data->PublicData->Set("userProgression", Value(Hashtable{{"progress", Value(level)}}));
        return TeamUserFactory(std::make_shared<ProfileProgressProvider>(),
                               std::make_shared<HumanNumberConverter>())
            .CreateTeamUser(data);
    }
    Engine::Signal<> changed;
    std::int32_t level = 10;
    std::shared_ptr<ITeam> team = Team::Null();
    std::optional<TeamSettings> edited;
};

// Makes a team through the real factories, with its texts derived from the id: "mine" gives the
// name "Team mine", the banner "banner-mine" and the owner "owner-mine". requiredLevel counts from
// zero, so 19 asks for level 20.
std::shared_ptr<ITeam> MakeTeam(const std::string& id, const std::string& type, std::int32_t requiredLevel,
                                std::int32_t score = 0, std::int32_t members = 5) {
    auto data = TeamData::Null();
    data->Id = id;
    data->Name = "Team " + id;
    data->Banner = "banner-" + id;
    data->Type = type;
    data->RequiredLevel = requiredLevel;
    data->Score = score;
    data->MemberCount = members;
    data->OwnerId = "owner-" + id;
    return TeamFactory(std::make_shared<TeamUserFactory>(std::make_shared<ProfileProgressProvider>(),
                                                         std::make_shared<HumanNumberConverter>()),
                       std::make_shared<HumanNumberConverter>())
        .CreateTeam(data);
}

// Finishes without yielding, so the operations go on within the same step. A failed outcome
// carries the null team, never the one set by the test, so a caller that used it regardless would
// be seen with an empty team.
class Synchronizer final : public ITeamSynchronizer {
public:
    Engine::Signal<>& TeamSynchronized() override { return synchronized; }
    Fibers::Routine Synchronize(ResultBox<TeamSynchronizationResult> result) override {
        auto outcome = std::make_shared<TeamSynchronizationResult>();
        outcome->WasSuccessful = succeed;
        outcome->Team = succeed ? team : Team::Null();
        result->value = outcome;
        co_return;
    }
    Engine::Signal<> synchronized;
    bool succeed = true;
    std::shared_ptr<ITeam> team = Team::Null();
};

// Only Spend matters to the team operations tested here; the other methods give harmless answers.
class Shop final : public KorvaneModules::Purchasing::IShop {
public:
    Fibers::Routine
    Purchase(std::shared_ptr<const KorvaneModules::Purchasing::Purchase>, KorvaneModules::Purchasing::Context,
             std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Purchasing::CompletedPurchaseResult>>)
        override {
        co_return;
    }
    KorvaneModules::Purchasing::TransactionResult
    Spend(const KorvaneModules::GameItems::GameItemAmount& amount,
          const KorvaneModules::Purchasing::Context& context) override {
        // Noted before the decision, so a refused spend is in the list as well. An entry reads
        // item name, amount and source category, as in "Coin 500 Team".
        spent.push_back(amount.Id.ItemName() + " " + std::to_string(amount.Amount) + " " +
                        context.SourceCategory);
        return refuse ? KorvaneModules::Purchasing::TransactionResult::Failed(
                            KorvaneModules::Purchasing::TransactionCode::NotEnoughItems)
                      : KorvaneModules::Purchasing::TransactionResult::Success("c");
    }
    KorvaneModules::Purchasing::TransactionResult
    Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>&,
         const KorvaneModules::Purchasing::Context&) override {
        return KorvaneModules::Purchasing::TransactionResult::Success("g");
    }
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId&) override { return 0; }
    std::vector<std::string> spent;
    bool refuse = false;
};

// The minimum of 3 characters and the price of 500 come back in the error text and in the shop's
// record of the creation test.
class EditDetails final : public ITeamEditDetails {
public:
    std::int32_t MinTeamNameLength() const override { return 3; }
    std::int32_t CostToCreate() const override { return 500; }
    std::int32_t MinRequiredLevel() const override { return 0; }
    std::int32_t RequiredLevelStepSize() const override { return 5; }
    std::int32_t RequiredLevelIncrementsOffset() const override { return -1; }
};

class TeamOperationsTest : public ::testing::Test {
protected:
    TeamOperationsTest() {
        // No handles are kept: the subscriptions are detached and go on writing into this
        // fixture's members for the whole test. The order in log is the order in which the events
        // were raised.
        events.ConnectionLost().Subscribe([this] { ++connectionLost; }).Detach();
        events.PlayerJoinedTeam().Subscribe([this] { log.push_back("joined"); }).Detach();
        events.PlayerLeftTeam().Subscribe([this] { log.push_back("left"); }).Detach();
    }
    // A new context on every call, but always over the same fakes. Several operation objects in
    // one test therefore share one account, one script and one list of dialogs. The error handler
    // factory gets the same dialogs and events, so a cancelled retry reaches the connectionLost
    // counter above.
    TeamOperationsContext Context() {
        return TeamOperationsContext{
            cloud,   account,   synchronizer,
            dialogs, eventsPtr, std::make_shared<CloudErrorHandlerFactory>(dialogs, eventsPtr)};
    }
    template <class T> std::shared_ptr<Fibers::EnumeratorResult<T>> Box() {
        return std::make_shared<Fibers::EnumeratorResult<T>>();
    }

    std::shared_ptr<ScriptedCloud> cloud = std::make_shared<ScriptedCloud>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<Synchronizer> synchronizer = std::make_shared<Synchronizer>();
    std::shared_ptr<TeamEvents> eventsPtr = std::make_shared<TeamEvents>();
    // Bound to the object behind eventsPtr, so it has to be declared after it.
    TeamEvents& events = *eventsPtr;
    int connectionLost = 0;
    std::vector<std::string> log;
};

// The line that RecordingDialogs writes for the retry question, with the button texts in brackets
// at its end.
const std::string RetryDialog =
    "confirm No internet connection: You need to be connected to the internet to use this "
    "feature. Please check your connection and "
    "try again. [Retry/Cancel]";

// Walks through the factory's handlers with one row for each action, code and server text, then
// through a lost connection. The first part shows that a server error gives a text or silence and
// never a retry; the second shows that only the lost connection does, and that it does so for
// silent actions too.
TEST_F(TeamOperationsTest, TheErrorHandlersShowTheirActionsTextsAndOnlyNoConnectionOffersARetry) {
    CloudErrorHandlerFactory factory(dialogs, eventsPtr);
    struct Case {
        // A pointer to the factory method, so that each row can name the handler it needs and the
        // loop can make a fresh one.
        std::shared_ptr<ICloudErrorHandler> (CloudErrorHandlerFactory::*make)();
        std::int32_t code;
        std::string info;
        std::string shown; // "" when nothing shows
    };
    using F = CloudErrorHandlerFactory;
    // Codes 0 and 1 show nothing, since only negative codes are errors. Where the server's text
    // decides, it has to match exactly: "Life already send to this request" has a message of its
    // own, while the same words with a small l fall back to the general one. The text about a
    // request already made means something to the handler for asking, but the join handler answers
    // it with its general message. The last three rows are actions that fail silently.
    const std::vector<Case> cases{
        {&F::CreateSendChatMessageCloudErrorHandler, 0, "", ""},
        {&F::CreateSendChatMessageCloudErrorHandler, 1, "", ""},
        {&F::CreateSendChatMessageCloudErrorHandler, -9, "",
         "error Failed to send chat message. Please try again later."},
        {&F::CreateSendChatMessageCloudErrorHandler, -18, "",
         "error Failed to send chat message. You're no longer part of this team."},
        {&F::CreateSendLifeCloudErrorHandler, -7, "Invalid lifeRequestId",
         "error All lives for this request has already been sent."},
        {&F::CreateSendLifeCloudErrorHandler, -7, "Life already send to this request",
         "error You already sent a life to this request."},
        {&F::CreateSendLifeCloudErrorHandler, -7, "life already send to this request",
         "error Could not send life. Please try again later."},
        {&F::CreateSendBoosterCloudErrorHandler, -7, "Invalid inventoryItemRequestId",
         "error All boosters for this request has already been sent."},
        {&F::CreateSendBoosterCloudErrorHandler, -7, "Item already send to this request",
         "error You already sent a booster to this request."},
        {&F::CreateClaimBoostersCloudErrorHandler, -7, "Inventory item request already claimed",
         "error You already claimed these items."},
        {&F::CreateClaimBoostersCloudErrorHandler, -7, "other",
         "error Could not claim boosters. Please try again later."},
        {&F::CreateRequestLivesCloudErrorHandler, -3, "x",
         "error Failed to send request for life. Please try again later."},
        {&F::CreateRequestBoostersCloudErrorHandler, -3, "x",
         "error Failed to send request for boosters. Please try again later."},
        {&F::CreateTeamJoinCloudErrorHandler, -18, "Team is full",
         "error The team you tried to join is already full."},
        {&F::CreateTeamJoinCloudErrorHandler, -18, "Profile is already part of a team",
         "error You're already part of a team."},
        {&F::CreateTeamJoinCloudErrorHandler, -18, "Team level requirement not met",
         "error You're not at a high enough level to join this team. Complete more levels, then try again."},
        {&F::CreateTeamJoinCloudErrorHandler, -18, "Profile joined too many teams",
         "error You\u2019ve joined too many teams during the past 24 hours. Please wait a bit before trying "
         "to join "
         "another team."},
        {&F::CreateTeamJoinCloudErrorHandler, -18, "A request to join this team was already made",
         "error Failed to join team. Please try again later."},
        {&F::CreateTeamAskToJoinCloudErrorHandler, -18, "A request to join this team was already made",
         "error You already tried to join this team. Please wait for the owner of the team to respond to "
         "your "
         "request."},
        {&F::CreateTeamCreationCloudErrorHandler, -7, "",
         "error The chosen team name is invalid. Emojis and other special characters are not allowed."},
        {&F::CreateTeamCreationCloudErrorHandler, -18, "", "error You're already part of a team."},
        {&F::CreateTeamCreationCloudErrorHandler, -3, "",
         "error Failed to create team. Please try again later."},
        {&F::CreateTeamUpdateCloudErrorHandler, -7, "",
         "error The chosen team name is invalid. Emojis and other special characters are not allowed."},
        {&F::CreateTeamUpdateCloudErrorHandler, -18, "",
         "error Failed to update team. Please try again later."},
        {&F::CreateTeamRemoveMemberCloudErrorHandler, -3, "",
         "error Failed to leave team. Please try again later."},
        {&F::CreateRejectInviteCloudErrorHandler, -3, "any",
         "error Failed to reject invite. Please try again later."},
        {&F::CreateRejectJoinRequestCloudErrorHandler, -3, "any",
         "error Failed to reject user. Please try again later."},
        {&F::CreateSendLevelHelpCloudErrorHandler, -3, "any", ""},
        {&F::CreateGetTeamLeaderboardCloudErrorHandler, -3, "any", ""},
        {&F::CreateSearchForTeamCloudErrorHandler, -3, "any", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.info);
        // All rows share one recorder, so the lines of the row before have to go first.
        dialogs->shown.clear();
        auto handler = (factory.*c.make)();
        ASSERT_TRUE(RunToEnd(handler->HandleError(c.code, c.info)));
        EXPECT_FALSE(handler->DidAskForRetry());
        if (c.shown.empty())
            EXPECT_TRUE(dialogs->shown.empty());
        else
            EXPECT_EQ(dialogs->shown, std::vector<std::string>{c.shown});
    }
    EXPECT_EQ(connectionLost, 0);

    // No connection: the retry dialog, whatever the action; Retry asks again, Cancel raises once.
    dialogs->shown.clear();
    // The first handler below takes true, which is Retry, and the second takes false, which is
    // Cancel.
    dialogs->answers = {true, false};
    // This action was silent for a server error in the table, yet it asks for a retry when there
    // is no connection.
    auto retried = factory.CreateSendLevelHelpCloudErrorHandler();
    ASSERT_TRUE(RunToEnd(retried->HandleError(ClientConnectionError, "")));
    EXPECT_TRUE(retried->DidAskForRetry());
    auto cancelled = factory.CreateSendLevelHelpCloudErrorHandler();
    EXPECT_FALSE(cancelled->DidAskForRetry()) << "a fresh handler per attempt";
    ASSERT_TRUE(RunToEnd(cancelled->HandleError(ClientConnectionError, "")));
    EXPECT_FALSE(cancelled->DidAskForRetry());
    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{RetryDialog, RetryDialog}));
    // Two dialogs but one event: Retry raises nothing, because the action is about to be tried
    // again. Only Cancel gives up.
    EXPECT_EQ(connectionLost, 1);
    // This handler is made without dialogs or events, so it has no way to ask and never wants a
    // retry, not even for a lost connection.
    TeamDefaultCloudErrorHandler silent;
    ASSERT_TRUE(RunToEnd(silent.HandleError(ClientConnectionError, "")));
    EXPECT_FALSE(silent.DidAskForRetry());
}

// Follows one join operation through its decisions: the level first, then the current membership,
// then the type of the wanted team. The checks on the empty list of calls matter as much as the
// texts, because a refusal made locally must not reach the server.
TEST_F(TeamOperationsTest, JoiningChecksLocallySwitchesWithALeaveFirstAndAsksAClosedTeam) {
    TeamJoinOperations join(Context(), std::make_shared<TeamFundamentalsAnalyticsReporter>(nullptr));
    // Too low a level: the reason only.
    auto result = Box<bool>();
    ASSERT_TRUE(RunToEnd(join.JoinTeam(MakeTeam("high", TeamTypes::OPEN, 50), result)));
    EXPECT_FALSE(result->value);
    EXPECT_TRUE(cloud->calls.empty());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // rfind with position 0 looks at the start only, so this is a test for a prefix. The rest of
    // the text is left open.
    EXPECT_EQ(dialogs->shown[0].rfind("info Too low level", 0), 0u);

    // A member picks a closed team: told to leave first, nothing sent.
    account->team = MakeTeam("mine", TeamTypes::OPEN, 0);
    dialogs->shown.clear();
    ASSERT_TRUE(RunToEnd(join.JoinTeam(MakeTeam("shut", TeamTypes::CLOSED, 0), result)));
    EXPECT_EQ(dialogs->shown,
              std::vector<std::string>{"info Join closed team: Team shut is a closed team. Please "
                                       "leave your current team, before requesting access to a "
                                       "closed team."});
    EXPECT_TRUE(cloud->calls.empty());

    // A member picks an open team: No changes nothing; Yes leaves, then joins.
    dialogs->shown.clear();
    // No answer is queued, so the switch dialog is answered with No and the operation stops before
    // any call.
    ASSERT_TRUE(RunToEnd(join.JoinTeam(MakeTeam("open", TeamTypes::OPEN, 0), result)));
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"switch Team mine -> Team open"});
    EXPECT_TRUE(cloud->calls.empty());
    dialogs->answers = {true};
    ASSERT_TRUE(RunToEnd(join.JoinTeam(MakeTeam("open", TeamTypes::OPEN, 0), result)));
    EXPECT_TRUE(result->value);
    // The leave has to come first, as the server refuses a player who is already part of a team.
    // The account is not updated by these calls and still holds "mine", so the next join starts as
    // a switch again.
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"LeaveTeam", "JoinTeam"}));
    EXPECT_EQ(log, (std::vector<std::string>{"left", "joined"}));
    EXPECT_EQ(dialogs->waitOpen, 0) << "the wait message closed with the routine";

    // Kept as the rules have it: a failed join after the leave leaves the player without a team.
    cloud->calls.clear();
    log.clear();
    dialogs->answers = {true};
    // Only the join is scripted to fail. The leave before it finds no script and succeeds.
    cloud->script["JoinTeam"] = {{-18, "Team is full"}};
    // The box still holds true from the join above. Without this reset a false written by the
    // operation could not be told from a value that was never touched.
    result->value = false;
    ASSERT_TRUE(RunToEnd(join.JoinTeam(MakeTeam("full", TeamTypes::OPEN, 0), result)));
    EXPECT_FALSE(result->value);
    // "left" without "joined": listeners hear of the leave even though the switch as a whole
    // failed, because the player really is out of the old team.
    EXPECT_EQ(log, std::vector<std::string>{"left"});

    // Without a team, a closed team is asked; its result stays false.
    account->team = Team::Null();
    cloud->calls.clear();
    dialogs->shown.clear();
    // Says yes to the question whether to request access. The second dialog is only information
    // and takes no answer.
    dialogs->answers = {true};
    ASSERT_TRUE(RunToEnd(join.JoinTeam(MakeTeam("shut", TeamTypes::CLOSED, 0), result)));
    // False although the request went out: the result tells whether the player is now a member,
    // and that is up to the owner.
    EXPECT_FALSE(result->value);
    EXPECT_EQ(cloud->calls, std::vector<std::string>{"AskToJoinTeam"});
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0],
              "confirm Closed team: Team shut is a closed team. Do you want to request to join?");
    EXPECT_EQ(dialogs->shown[1],
              "info Request sent: Your request to join Team shut was sent. You need to wait for "
              "the owner to accept you.");
}

// Three lost connections meet the answers Retry, Retry, Cancel. That makes three calls, and the
// event is raised once, by the Cancel.
TEST_F(TeamOperationsTest, TheRetryOfAJoinIsALoopThatEndsOnCancelWithOneConnectionLost) {
    TeamJoinOperations join(Context(), std::make_shared<TeamFundamentalsAnalyticsReporter>(nullptr));
    // Many retries do not nest routines: the fiber's depth stays the same on every attempt.
    cloud->script["JoinTeam"] = {
        {ClientConnectionError, ""}, {ClientConnectionError, ""}, {ClientConnectionError, ""}};
    dialogs->answers = {true, true, false};
    auto result = Box<bool>();
    ASSERT_TRUE(RunToEnd(join.JoinTeam(MakeTeam("open", TeamTypes::OPEN, 0), result)));
    EXPECT_FALSE(result->value);
    EXPECT_EQ(cloud->calls.size(), 3u);
    EXPECT_EQ(connectionLost, 1);
    // None of the attempts got through, so no event of joining may have been raised.
    EXPECT_TRUE(log.empty());
    // Retry, then success.
    cloud->calls.clear();
    // One failure and one Retry: the second attempt finds an empty queue and succeeds, which gives
    // two calls and one "joined".
    cloud->script["JoinTeam"] = {{ClientConnectionError, ""}};
    dialogs->answers = {true};
    ASSERT_TRUE(RunToEnd(join.JoinTeam(MakeTeam("open", TeamTypes::OPEN, 0), result)));
    EXPECT_TRUE(result->value);
    EXPECT_EQ(cloud->calls.size(), 2u);
    EXPECT_EQ(log, std::vector<std::string>{"joined"});
}

// Runs the local checks of name and banner, then the confirmation, then the server call and last
// the payment. The price is taken only after the server has made the team, so neither a refusal
// nor a No costs anything.
TEST_F(TeamOperationsTest, CreatingChecksTheNameConfirmsAndSpendsThePriceOnlyAfterTheServerMadeTheTeam) {
    auto shop = std::make_shared<Shop>();
    TeamCreationOperations create(Context(), std::make_shared<EditDetails>(), shop,
                                  std::make_shared<ItemsForTeams>());
    // An empty reason marks settings that are good enough to create a team.
    struct Case {
        std::string name, banner, reason;
    };
    // Names are measured without the blanks around them: three blanks count as no name at all, and
    // " ab " as two characters. The length counts characters and not bytes. The two-character name
    // takes six bytes in UTF-8 and would pass a check for three bytes.
    for (const Case& c :
         std::vector<Case>{{"   ", "b", "error You need to choose a name for your team."},
                           {" ab ", "b", "error Your team's name needs to be at least 3 characters long."},
                           // Counted in characters, as the search counts them: two are too few.
                           {"潮汐", "b", "error Your team's name needs to be at least 3 characters long."},
                           {"潮汐湾", "b", ""},
                           {"abc", "", "error You need to choose a banner for your team."},
                           {"abc", "b", ""}}) {
        SCOPED_TRACE(c.name + "|" + c.banner);
        const TeamSettings settings{c.name, "", TeamTypes::OPEN, c.banner, 0};
        EXPECT_EQ(create.CanCreateTeam(settings), c.reason.empty());
        // Good settings stop here, before CreateTeam. Together with the rows refused locally this
        // is why no call may have been recorded after the loop.
        if (c.reason.empty()) continue;
        dialogs->shown.clear();
        ASSERT_TRUE(RunToEnd(create.CreateTeam(settings, Box<bool>())));
        EXPECT_EQ(dialogs->shown, std::vector<std::string>{c.reason});
    }
    EXPECT_TRUE(cloud->calls.empty());

    // Declined: nothing sent, nothing spent. The name goes in as an argument only.
    const TeamSettings braces{"{0}{1} Larks", "", TeamTypes::OPEN, "b", 0};
    dialogs->shown.clear();
    auto result = Box<bool>();
    ASSERT_TRUE(RunToEnd(create.CreateTeam(braces, result)));
    // The braces appear unchanged. Had the name become part of a pattern with placeholders, they
    // would have been replaced or would have broken the message.
    EXPECT_EQ(dialogs->shown,
              std::vector<std::string>{"confirm Create team?: Do you want to create a team with the "
                                       "name {0}{1} Larks?"});
    EXPECT_TRUE(cloud->calls.empty());
    EXPECT_TRUE(shop->spent.empty());

    // Refused by the server: no coins; accepted: 500 coins from "Team", then joined.
    dialogs->answers = {true, true, true};
    // Three yes answers are queued, one for each creation below, but only one failure. So the
    // server refuses the first and accepts the other two.
    cloud->script["CreateTeam"] = {{-18, ""}};
    ASSERT_TRUE(RunToEnd(create.CreateTeam(braces, result)));
    EXPECT_FALSE(result->value);
    EXPECT_TRUE(shop->spent.empty());
    ASSERT_TRUE(RunToEnd(create.CreateTeam(braces, result)));
    EXPECT_TRUE(result->value);
    // The amount is CostToCreate of the edit details. A single entry after two attempts shows that
    // the refused one did not reach the shop.
    EXPECT_EQ(shop->spent, std::vector<std::string>{"Coin 500 Team"});
    EXPECT_EQ(log, std::vector<std::string>{"joined"});
    // A refused spend (a balance changed meanwhile) is reported; the team stays.
    shop->refuse = true;
    ASSERT_TRUE(RunToEnd(create.CreateTeam(braces, result)));
    // By the time the shop refuses, the team exists on the server. The creation therefore still
    // counts as a success, and the joined event is raised for it.
    EXPECT_TRUE(result->value);
    EXPECT_EQ(log, (std::vector<std::string>{"joined", "joined"}));
}

// Takes invites, join requests, leaving, removing and editing in turn on one fixture. Scripts,
// answers and the log carry over from one part to the next, so each part clears or replaces what
// it checks.
TEST_F(TeamOperationsTest, InvitesJoinRequestsLeavingAndRemoving) {
    TeamInviteOperations invites(Context());
    // A team that asks for level 20 (index 19) takes a friend at level 20, not one at 19.
    account->team = MakeTeam("mine", TeamTypes::OPEN, 19);
    auto result = Box<bool>();
    // The user's level counts from one and the team's requirement from zero. A level of 19 is held
    // against 19 + 1 = 20 and is too low; the next invite, with 20, just reaches it.
    ASSERT_TRUE(RunToEnd(invites.Invite(Account::User("friend", 19), result)));
    EXPECT_EQ(dialogs->shown,
              std::vector<std::string>{"error Your friend is not at a high enough level to join your team."});
    EXPECT_TRUE(cloud->calls.empty());
    ASSERT_TRUE(RunToEnd(invites.Invite(Account::User("friend", 20), result)));
    EXPECT_TRUE(result->value);

    // An accepted invite that did not make a member: true, no event, the owner is notified.
    account->team = Team::Null();
    cloud->didJoin = false;
    dialogs->shown.clear();
    ASSERT_TRUE(
        RunToEnd(invites.AcceptInvite("inv", MakeTeam("other", TeamTypes::CLOSED, 0)->GetData(), result)));
    // For an invite, true means that the server took the acceptance, not that the player is in the
    // team. Membership is told by the joined event, which did not come here.
    EXPECT_TRUE(result->value);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dialogs->shown,
              std::vector<std::string>{"info Request sent: The owner of the team has been notified "
                                       "that you want to join. Please wait for their response."});
    cloud->didJoin = true;
    ASSERT_TRUE(
        RunToEnd(invites.AcceptInvite("inv", MakeTeam("other", TeamTypes::OPEN, 0)->GetData(), result)));
    EXPECT_EQ(log, std::vector<std::string>{"joined"});
    // The reject handler has one text for every server error, so the scripted text does not
    // matter.
    cloud->script["RejectInvite"] = {{-7, "whatever"}};
    dialogs->shown.clear();
    ASSERT_TRUE(RunToEnd(invites.RejectInvite("inv", result)));
    EXPECT_FALSE(result->value);
    EXPECT_EQ(dialogs->shown,
              std::vector<std::string>{"error Failed to reject invite. Please try again later."});

    // An accepted join request logs "teamJoined" with the synchronized team; a failed
    // synchronization falls back to the cached team.
    struct Reporter final : ITeamFundamentalsAnalyticsReporter {
        // Writes down the team's id, its size and who joined. The log used here is the reporter's
        // own member and not the fixture's list of events.
        void JoinRequestAccepted(const std::string& id, std::int32_t size,
                                 const std::string& joiner) override {
            log.push_back(id + " " + std::to_string(size) + " " + joiner);
        }
        std::vector<std::string> log;
    };
    auto reporter = std::make_shared<Reporter>();
    TeamJoinOperations join(Context(), reporter);
    // The last argument is the member count, so the 7 in the reported line can only come from the
    // synchronized team.
    synchronizer->team = MakeTeam("mine", TeamTypes::OPEN, 0, 0, 7);
    ASSERT_TRUE(RunToEnd(join.AcceptJoinRequest("req", "joiner", result)));
    EXPECT_TRUE(result->value);
    // From here on the synchronizer hands out the null team. The line "cached 3 joiner" shows that
    // the account's team was reported instead of an empty one.
    synchronizer->succeed = false;
    account->team = MakeTeam("cached", TeamTypes::OPEN, 0, 0, 3);
    ASSERT_TRUE(RunToEnd(join.AcceptJoinRequest("req", "joiner", result)));
    EXPECT_EQ(reporter->log, (std::vector<std::string>{"mine 7 joiner", "cached 3 joiner"}));
    // The server refuses this time, so neither a synchronization nor a report may follow.
    cloud->script["AcceptJoinRequest"] = {{-18, ""}};
    ASSERT_TRUE(RunToEnd(join.AcceptJoinRequest("req", "joiner", result)));
    EXPECT_FALSE(result->value);
    EXPECT_EQ(reporter->log.size(), 2u) << "nothing logged after a failure";

    // Leaving raises PlayerLeftTeam once; a refused removal shows the leave's text and no event.
    log.clear();
    TeamLeaveOperations leave(Context());
    // The queue of answers is empty, so a confirmation would have been answered with No. The true
    // result shows that this operation leaves without asking; a question has to be put before it
    // is called.
    ASSERT_TRUE(RunToEnd(leave.LeaveTeam(result)));
    EXPECT_TRUE(result->value);
    TeamEditOperations edit(Context());
    dialogs->shown.clear();
    // A new box, because the old one holds true from leaving.
    result = Box<bool>();
    ASSERT_TRUE(RunToEnd(edit.RemoveMemberFromTeam(Account::User("mate", 1), result)));
    EXPECT_FALSE(result->value) << "declined";
    dialogs->answers = {true};
    cloud->script["RemoveMemberFromTeam"] = {{-3, ""}};
    // Set to true on purpose, so that the false below must have been written by the failed
    // removal.
    result->value = true;
    ASSERT_TRUE(RunToEnd(edit.RemoveMemberFromTeam(Account::User("mate", 1), result)));
    EXPECT_FALSE(result->value);
    EXPECT_EQ(dialogs->shown.back(), "error Failed to leave team. Please try again later.");
    // The one entry comes from LeaveTeam. Neither the declined nor the refused removal has added
    // another.
    EXPECT_EQ(log, std::vector<std::string>{"left"});

    // An edit with no banner sends nothing; a good one is applied, then announced.
    TeamSettings edited{"Larks", "", TeamTypes::OPEN, "", 0};
    // The validation fails on the empty banner, so the edit ends there with the message and the
    // settings are neither sent nor announced.
    ASSERT_TRUE(
        RunToEnd(edit.EditTeam(edited, std::make_shared<TeamEditValidation>(edited, dialogs), result)));
    EXPECT_EQ(dialogs->shown.back(), "error You need to choose a banner for your team.");
    edited.Banner = "b";
    std::optional<TeamSettings> announced;
    // The handler itself looks at the account, because the order can only be seen at this moment.
    // After the routine has ended, both the cache and the announcement would be there either way.
    auto sub = events.TeamEdited().Subscribe([&](const TeamSettings& s) {
        EXPECT_TRUE(account->edited) << "the cache first";
        announced = s;
    });
    ASSERT_TRUE(
        RunToEnd(edit.EditTeam(edited, std::make_shared<TeamEditValidation>(edited, dialogs), result)));
    EXPECT_TRUE(result->value);
    // An optional without a value equals no settings, so this also proves that the event was
    // raised at all.
    EXPECT_EQ(announced, edited);
}

// Contrasts actions the player starts, which offer a retry and show errors, with reads, which hand
// the error back silently. After that come the help requests, the calculation of booster claims
// and the order of the leaderboard.
TEST_F(TeamOperationsTest, ChatHelpAndLeaderboards) {
    // A chat send retried after a lost connection is sent again and succeeds.
    TeamChatOperations chat(Context());
    cloud->script["SendMessage"] = {{ClientConnectionError, ""}};
    dialogs->answers = {true};
    auto result = Box<bool>();
    ASSERT_TRUE(RunToEnd(chat.SendChatMessage("hi", result)));
    EXPECT_TRUE(result->value);
    // The same call twice: the first is lost, the Retry sends it again, and the empty script lets
    // it succeed.
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"SendMessage", "SendMessage"}));
    // Reads show nothing, even offline.
    dialogs->shown.clear();
    cloud->script["GetFullChat"] = {{ClientConnectionError, ""}};
    auto read = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetChatMessagesResult>>>();
    ASSERT_TRUE(RunToEnd(chat.GetFullChat(read)));
    // The read is silent but not blind: the caller gets a result and can see the error in it.
    EXPECT_FALSE(read->value->DidCompleteWithoutErrors());
    EXPECT_TRUE(dialogs->shown.empty());

    // Help requests: the configured lives, the boosters' names joined by one comma.
    struct HelpDetails final : ITeamHelpDetails {
        std::int32_t CooldownDuration() const override { return 600; }
        std::int32_t RequestLivesCount() const override { return 5; }
        bool BoostersRequestsEnabled() const override { return true; }
        // Each tier is a number of helps and the minutes it earns, the smaller tier first.
        std::vector<BoosterRequestTier> BoosterTiers() const override { return {{3, 15}, {5, 30}}; }
        std::vector<KorvaneModules::GameItems::GameItemAmount> HelpBoosters() const override {
            // The amounts differ, but a request carries only the names, so they leave no trace in
            // "Rocket,Bomb".
            return {{{"Inventory", "Rocket"}, 3}, {{"Inventory", "Bomb"}, 1}};
        }
        // Throws so that a request which read the reward would fail here instead of going on with
        // an invented value.
        const HelpReward& GetHelpReward() const override { throw std::logic_error("not read"); }
    };
    TeamHelpOperations help(Context(), std::make_shared<HelpDetails>());
    ASSERT_TRUE(RunToEnd(help.RequestLives(result)));
    EXPECT_TRUE(result->value);
    EXPECT_EQ(cloud->livesAsked, 5);
    ASSERT_TRUE(RunToEnd(help.RequestBoosters(result)));
    EXPECT_EQ(cloud->boosterType, "Rocket,Bomb");
    cloud->script["SendLife"] = {{-7, "Invalid lifeRequestId"}};
    dialogs->shown.clear();
    ASSERT_TRUE(RunToEnd(help.SendLifeHelp("r", result)));
    EXPECT_FALSE(result->value);
    EXPECT_EQ(dialogs->shown,
              std::vector<std::string>{"error All lives for this request has already been sent."});
    // A lives request whose fiber is terminated while the server has not answered leaves no wait
    // message behind.
    {
        // From now on the server accepts the lives request but never answers it, which keeps the
        // routine at the point where the wait message is up.
        cloud->livesHang = true;
        Fibers::Fiber fiber;
        fiber.Start(help.RequestLives(Box<bool>()));
        for (int i = 0; i < 3; ++i)
            fiber.Step();
        EXPECT_EQ(dialogs->waitOpen, 1);
        // Terminating ends the routine in the middle, so none of its later statements run. The
        // wait message must be closed by the cleanup of the routine and not by a line after the
        // call.
        fiber.Terminate();
        EXPECT_EQ(dialogs->waitOpen, 0);
        cloud->livesHang = false;
    }

    // The booster claim: the highest tier reached, in seconds, per requested booster.
    for (const auto& [helps, seconds] :
         std::vector<std::pair<int, int>>{{2, 0}, {3, 900}, {4, 900}, {5, 1800}, {9, 1800}}) {
        // The highest tier reached counts alone and tiers are not added up. Two helps reach none
        // and earn 0; three and four earn 15 minutes, which is 900 seconds; from five on it is 30
        // minutes, 1800 seconds, and nine helps earn no more than that.
        ClaimBoostersRequestResult claim("Rocket,Bomb", helps, {{3, 15}, {5, 30}},
                                         Response<Api::NullResult>(0));
        EXPECT_EQ(claim.GetEarnedSeconds(), seconds) << helps;
        // Both boosters are handed out or neither: without a tier there are no seconds and nothing
        // to claim.
        EXPECT_EQ(claim.GetBoostersToClaim().size(), seconds > 0 ? 2u : 0u) << helps;
    }
    // Nine helps reach the tier, but an empty list of names must give no boosters and not one
    // booster without a name.
    EXPECT_TRUE(ClaimBoostersRequestResult("", 9, {{3, 15}}, Response<Api::NullResult>(0))
                    .GetBoostersToClaim()
                    .empty());

    // The team leaderboard always lists the player's team, last when the server left it out.
    TeamLeaderboardOperations boards(Context());
    // Given out of order, with the scores 10, 30 and 20, so the result shows that the teams are
    // sorted from the highest score down.
    cloud->leaderboard = {MakeTeam("a", "open", 0, 10), MakeTeam("b", "open", 0, 30),
                          MakeTeam("c", "open", 0, 20)};
    account->team = MakeTeam("mine", "open", 0, 99);
    auto teams = std::make_shared<Fibers::EnumeratorResult<std::vector<std::shared_ptr<ITeam>>>>();
    ASSERT_TRUE(RunToEnd(boards.GetTeamLeaderboard("DE", teams)));
    std::vector<std::string> order;
    for (const auto& t : teams->value)
        order.push_back(t->Id());
    // The player's team has the highest score, 99, and still comes last. It was put at the end
    // after sorting, since the server's list did not contain it.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "mine"}));
    cloud->leaderboard.push_back(account->team);
    ASSERT_TRUE(RunToEnd(boards.GetTeamLeaderboard("DE", teams)));
    // Now the server's list has the team itself, so it is ranked by its score, comes first and is
    // not added again.
    EXPECT_EQ(teams->value.size(), 4u) << "no second copy";
    EXPECT_EQ(teams->value[0]->Id(), "mine");
    cloud->script["GetTeamLeaderboard"] = {{-3, ""}};
    ASSERT_TRUE(RunToEnd(boards.GetTeamLeaderboard("DE", teams)));
    ASSERT_EQ(teams->value.size(), 1u) << "a failed read lists the player's team alone";
}

// Covers how the saved records are merged from the newest and the last known state. Each record
// has its own rule: the id prefers the newest that is filled in, the help counters move as a pair,
// and the progress never goes down.
TEST(TeamRecordsTest, TheThreeMergesAndTheTimestampComparison) {
    struct IdCase {
        std::optional<std::string> newestId, lastId, merged;
        bool newestFlag, lastFlag;
    };
    // An empty id and an absent one are treated alike, and both give way to the last known id. The
    // migration flag is joined with "or", so once it is set on either side a merge cannot lose it.
    for (const IdCase& c : std::vector<IdCase>{{"", "last", "last", false, true},
                                               {std::nullopt, "last", "last", true, false},
                                               {"newest", "last", "newest", false, false},
                                               {"newest", std::nullopt, "newest", false, false}}) {
        TeamDataPersistableState kept, newest, last;
        newest.Id = c.newestId;
        newest.MigratedIdFromLocalStorageToUserSettings = c.newestFlag;
        last.Id = c.lastId;
        last.MigratedIdFromLocalStorageToUserSettings = c.lastFlag;
        kept.MergeFromOther(&newest, &last);
        EXPECT_EQ(kept.Id, c.merged);
        EXPECT_EQ(kept.MigratedIdFromLocalStorageToUserSettings, c.newestFlag || c.lastFlag);
    }
    TeamDataPersistableState alone;
    alone.Id = "kept";
    // With nothing to merge from, the record keeps what it has.
    alone.MergeFromOther(nullptr, nullptr);
    EXPECT_EQ(alone.Id, "kept");

    struct HelpCase {
        std::pair<int, int> newest;
        std::optional<std::pair<int, int>> last;
        std::pair<int, int> merged;
    };
    // The pairs are helps received and helps given. The record with more helps received is taken
    // whole: {2, 9} against {5, 1} gives {5, 1} and not a mix of the two maxima, {5, 9}. When both
    // received the same, the newest wins. Without a last state the newest is taken as it is.
    for (const HelpCase& c : std::vector<HelpCase>{{{2, 9}, std::pair{5, 1}, {5, 1}},
                                                   {{5, 9}, std::pair{5, 1}, {5, 9}},
                                                   {{2, 9}, std::nullopt, {2, 9}}}) {
        TeamHelpPersistableState kept, newest, last;
        newest.HelpsReceived = c.newest.first;
        newest.HelpsGiven = c.newest.second;
        if (c.last) {
            last.HelpsReceived = c.last->first;
            last.HelpsGiven = c.last->second;
        }
        // A state that does not exist is passed as null and not as an empty record, which would
        // take part in the comparison with zeros.
        kept.MergeFromOther(&newest, c.last ? &last : nullptr);
        EXPECT_EQ(std::pair(kept.HelpsReceived, kept.HelpsGiven), c.merged);
    }
    // Both directions end at 63, so the higher progress wins whether it is the record's own or the
    // newest one.
    for (const auto& [mine, newest] : std::vector<std::pair<int, int>>{{57, 63}, {63, 57}}) {
        ProgressionModelForTeams::PersistableState kept, other;
        kept.Progress = mine;
        other.Progress = newest;
        kept.MergeFromOther(&other, nullptr);
        EXPECT_EQ(kept.Progress, 63);
    }

    TimestampComparer compare;
    struct Case {
        const char *a, *b;
        int result;
    };
    // A text that cannot be read as a date counts as earlier than any date. Two such texts are
    // equal, which keeps the comparison consistent when it is used for sorting.
    for (const Case& c : std::vector<Case>{{"2024-01-02T10:00:00", "2024-01-01T10:00:00", 1},
                                           {"2024-01-01T10:00:00", "2024-01-02T10:00:00", -1},
                                           {"2024-01-01T10:00:00", "2024-01-01T10:00:00", 0},
                                           {"2024-01-01T10:00:00", "not a date", 1},
                                           {"\x01\xff 99999-99", "2024-01-01", -1},
                                           {"", "garbage", 0}}) {
        EXPECT_EQ(compare.Compare(c.a, c.b), c.result) << c.a << " vs " << c.b;
        // Later means strictly later, so equal times give false in either order.
        EXPECT_EQ(compare.IsTimeALaterThanTimeB(c.a, c.b), c.result > 0);
    }
}

// Each sorter returns a new list. The inputs are mixed on purpose, so that a sorter which returned
// them unchanged would fail.
TEST(TeamRecordsTest, TheFourSorters) {
    // A message of which only the id and the creation time matter; everything else has a fixed
    // answer.
    struct Message final : ChatMessageBase {
        Message(std::string id, std::string at) : id_(std::move(id)), at_(std::move(at)) {}
        std::string Id() const override { return id_; }
        ChatMessageType Type() const override { return ChatMessageType::Plain; }
        std::string CreatedAt() const override { return at_; }
        std::string MessageText() const override { return ""; }
        std::shared_ptr<ITeamUser> Sender() const override { return nullptr; }
        std::string id_, at_;
    };
    const std::vector<std::shared_ptr<IChatMessage>> messages{
        std::make_shared<Message>("late", "2024-03-01T00:00:00"),
        std::make_shared<Message>("undated", "soon"),
        std::make_shared<Message>("early", "2024-01-01T00:00:00")};
    auto sorted = ChatMessageSorter().Sort(messages);
    ASSERT_EQ(sorted.size(), 3u);
    // "soon" is not a date. By the rule of the timestamp comparison it counts as earliest and
    // comes to the front, before the oldest dated message.
    EXPECT_EQ(sorted[0]->Id(), "undated");
    EXPECT_EQ(sorted[1]->Id(), "early");
    EXPECT_EQ(sorted[2]->Id(), "late");
    EXPECT_EQ(messages[0]->Id(), "late") << "the given list is left alone";
    EXPECT_TRUE(ChatMessageSorter().Sort({}).empty());

    // The arguments are id, level and score. The highest level, 40, belongs to the lowest score,
    // 1, so sorting by the wrong value would turn the order around.
    const std::vector<std::shared_ptr<ITeamUser>> users{Account::User("a", 10, 5), Account::User("b", 40, 1),
                                                        Account::User("c", 1, 9)};
    auto byScore = ScoreUserSorter().Sort(users);
    EXPECT_EQ(byScore[0]->Id(), "c");
    EXPECT_EQ(byScore[2]->Id(), "b");
    // No help counts are set for these users, so what shows here is the order by level, the
    // highest first.
    auto byLevel = HelpAndLevelUserSorter().Sort(users);
    EXPECT_EQ(byLevel[0]->Id(), "b");
    auto teams = ScoreTeamSorter().Sort({MakeTeam("x", "open", 0, 1), MakeTeam("y", "open", 0, 7)});
    EXPECT_EQ(teams[0]->Id(), "y");
}

// The device clock of these tests. It stands still until a test changes now, so differences can be
// compared exactly.
class Clock final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return now; }
    System::DateTime now{2025, 6, 1, 12, 0, 0, System::DateTimeKind::Utc};
};

// Keeps the saved text in memory. Empty text counts as nothing stored, so Delete and saving an
// empty text look the same from outside.
class Stored final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text; }
    bool Exists() override { return !text.empty(); }
    void Delete() override { text.clear(); }
    std::string text;
};

// Shows how the current time is made up of the device clock and an offset from the latest server
// time, how it is frozen on a return to the foreground, and that extreme inputs stay within range.
TEST(TeamsClockTest, TheOffsetThePauseAndTheClamp) {
    auto wall = std::make_shared<Clock>();
    Time time(wall);
    EXPECT_EQ(time.GetCurrentTime().Ticks(), wall->now.Ticks()) << "before any server time";
    struct Events final : KorvaneModules::KorvaneCloud::RequestManagement::ICloudResponseEvents {
        Engine::Signal<const Hashtable&, const std::string&>& MetaDataReceived() override { return meta; }
        Engine::Signal<std::int32_t>& ServerTimeUpdated() override { return serverTime; }
        Engine::Signal<std::int32_t>& TimeShiftedUpdated() override { return shifted; }
        Engine::Signal<const Hashtable&, const std::string&> meta;
        Engine::Signal<std::int32_t> serverTime, shifted;
    } cloudEvents;
    struct Life final : KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
        Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
        Engine::Signal<>& BootCompleted() override { return boot; }
        void BootWasCompleted() override {}
        bool DidCompleteBootstrappingPreviousSession() override { return true; }
        Engine::Signal<> foreground, boot;
    } life;
    // The time object lives on the stack while the synchronization wants shared ownership, so the
    // deleter does nothing; a real delete would free a local variable. The object is declared
    // before sync and therefore outlives it.
    auto shared = std::shared_ptr<Time>(&time, [](Time*) {});
    ServerTimeSync sync(cloudEvents, life, wall, shared);
    const std::int64_t device = wall->now.ToUnixTimeSeconds();
    // The signal carries whole seconds in 32 bits. A server 90 seconds behind the device gives an
    // offset of -90, and the current time follows the server.
    cloudEvents.serverTime.Raise(static_cast<std::int32_t>(device - 90));
    EXPECT_EQ(time.GetCurrentTime().ToUnixTimeSeconds(), device - 90) << "device 90 s ahead";
    cloudEvents.serverTime.Raise(static_cast<std::int32_t>(device + 30));
    // The new offset of 30 replaces the old one. Had it been added to the -90, the time would be
    // 60 seconds behind the device.
    EXPECT_EQ(time.GetCurrentTime().ToUnixTimeSeconds(), device + 30);
    // Paused on return to the foreground, whatever the device clock does, until a server time.
    life.foreground.Raise();
    const auto frozen = time.GetCurrentTime();
    // The device clock jumps an hour ahead. The frozen time must not follow, since the offset
    // known so far says nothing about a clock that was changed in the meantime.
    wall->now = wall->now.AddSeconds(3600);
    EXPECT_EQ(time.GetCurrentTime().Ticks(), frozen.Ticks());
    // The device variable still holds the old reading, so this server time equals the moved clock.
    // It ends the pause and the time runs with an offset of 0 again.
    cloudEvents.serverTime.Raise(static_cast<std::int32_t>(device + 3600));
    EXPECT_EQ(time.GetCurrentTime().ToUnixTimeSeconds(), device + 3600);
    // A hostile server time is clamped into 32 bits of offset, never overflows.
    sync.OnServerTimeUpdated(std::numeric_limits<std::int64_t>::min());
    // Called directly, because the signal's 32 bits could not carry such values.
    sync.OnServerTimeUpdated(std::numeric_limits<std::int64_t>::max());
    EXPECT_GE(time.GetCurrentTime().Ticks(), 0);
    EXPECT_EQ(time.GetTimeByTicks(0).Ticks(), 0);
    // There is no time before tick zero, so negative ticks are raised to 0.
    EXPECT_EQ(time.GetTimeByTicks(-5).Ticks(), 0);
}

// Runs one cool-down through a begin, a restart, a change of its configured length and its end,
// and then reads damaged stored texts. Only the storage, the clock and the events outlive the
// restart, so whatever the second object knows must come from the stored text.
TEST(TeamsCooldownTest, ACooldownSurvivesARestartIsPulledInToALowerDurationAndReadsHostilePrefsAsNone) {
    struct Duration final : ICooldownDurationGetter {
        // Read again on each TeamsInitialized, which is how a changed configuration reaches a
        // running cool-down.
        double GetCooldownDuration() const override { return seconds; }
        double seconds = 3600;
    };
    auto wall = std::make_shared<Clock>();
    auto time = std::make_shared<Time>(wall);
    auto stored = std::make_shared<Stored>();
    auto duration = std::make_shared<Duration>();
    TeamEvents events;
    {
        // Destroyed at the end of this block, which plays the part of closing the app while the
        // cool-down is running.
        Cooldown cooldown(duration, std::make_shared<CooldownStorage>(stored, time), time, events);
        EXPECT_FALSE(cooldown.IsActive());
        events.OnTeamsInitialized();
        EXPECT_FALSE(cooldown.IsActive()) << "nothing stored";
        // With nothing stored, the end lies at tick zero. Measured from a clock in 2025, that is
        // more than sixty billion seconds in the past.
        EXPECT_LT(cooldown.GetRemainingSeconds(), -1e9);
        cooldown.Begin();
        EXPECT_DOUBLE_EQ(cooldown.GetRemainingSeconds(), 3600);
        // 3599.5 seconds are labelled as 3600, so a player does not see the first second vanish at
        // once.
        EXPECT_EQ(Cooldown::RemainingLabel(cooldown.GetRemainingSeconds() - 0.5), 3600);
    }
    // A restart: inactive until TeamsInitialized, then the stored end to the tick.
    wall->now = wall->now.AddSeconds(600);
    // Built over the same stored text ten minutes later. The stored end is not loaded by the
    // constructor, so the cool-down stays inactive until TeamsInitialized.
    Cooldown restarted(duration, std::make_shared<CooldownStorage>(stored, time), time, events);
    EXPECT_FALSE(restarted.IsActive());
    events.OnTeamsInitialized();
    // 3600 seconds less the 600 that have passed. The end point is stored and not the remaining
    // time, so the time spent closed counts too.
    EXPECT_DOUBLE_EQ(restarted.GetRemainingSeconds(), 3000);
    // The configuration lowered to 600: pulled in to 600 from now; raised again: unchanged.
    duration->seconds = 600;
    events.OnTeamsInitialized();
    // 3000 seconds remain, more than the new length allows, so the end is moved to 600 seconds
    // from now.
    EXPECT_DOUBLE_EQ(restarted.GetRemainingSeconds(), 600);
    duration->seconds = 7200;
    events.OnTeamsInitialized();
    // A longer duration does not extend a cool-down that is already running: the 600 seconds are
    // below 7200 and stay. The clock has not moved in between.
    EXPECT_DOUBLE_EQ(restarted.GetRemainingSeconds(), 600);
    wall->now = wall->now.AddSeconds(600);
    // Nothing remains at this moment, and the end itself no longer belongs to the cool-down.
    EXPECT_FALSE(restarted.IsActive()) << "exactly at the end";

    // Stored text is outside data: anything but a whole tick count in range is no cool-down.
    for (const char* text :
         {"", "abc", "12x", "-5", "99999999999999999999999", "3155378975999999999999", " 42"}) {
        // The whole text has to be a plain number: letters after the digits, a sign or a blank in
        // front make it unusable, and so does a number too large for the range. Each of them loads
        // as tick 0, which is a cool-down long over, and none raises an error.
        stored->text = text;
        EXPECT_EQ(CooldownStorage(stored, time).LoadCooldownEndTime().Ticks(), 0) << text;
    }
    stored->text = "638000000000000000";
    // A valid count comes back to the last digit, so it does not pass through a floating-point
    // number on the way.
    EXPECT_EQ(CooldownStorage(stored, time).LoadCooldownEndTime().Ticks(), 638000000000000000);
}

// Writes down what the controller does with it, in order. The test raises the yes and no signals
// as the presses of a player and sets alive to false to play a view that was destroyed.
class SwitchView final : public ISwitchTeamView {
public:
    Engine::Signal<>& YesPressed() override { return yes; }
    Engine::Signal<>& NoPressed() override { return no; }
    void Show() override { log.push_back("show"); }
    void Close() override { log.push_back("close"); }
    bool IsAlive() const override { return alive; }
    void SetCurrentTeamName(const std::string& t) override { log.push_back("current " + t); }
    void SetCurrentTeamBanner(const IBanner& b) override { log.push_back("current banner " + b.Id()); }
    void SetNewTeamName(const std::string& t) override { log.push_back("new " + t); }
    void SetNewTeamBanner(const IBanner& b) override { log.push_back("new banner " + b.Id()); }
    Engine::Signal<> yes, no;
    std::vector<std::string> log;
    bool alive = true;
};

TEST(TeamDialogsTest, TheSwitchViewIsPolledPerFrameAndAGoneOrMissingViewIsNo) {
    // Hands out the same view each time, so its log, its handlers and the alive flag carry over
    // from one controller to the next. This is why the loop below empties the log.
    struct Provider final : ISwitchTeamViewProvider {
        std::shared_ptr<ISwitchTeamView> CreateSwitchTeamView() override { return view; }
        std::shared_ptr<SwitchView> view = std::make_shared<SwitchView>();
    };
    auto provider = std::make_shared<Provider>();
    const SwitchTeamInfo info{"Otters", "b1", "Herons", "b2"};
    for (const bool pressYes : {true, false}) {
        SwitchTeamViewController controller(provider, info);
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber(controller.ShowAndWaitForSwitchResult(result));
        // The first step shows the view and returns while still waiting. The handlers are attached
        // by then, so a press raised before this step would be lost.
        EXPECT_TRUE(fiber.Step()) << "waits for a press";
        // Of two presses before a poll the last counts.
        (pressYes ? provider->view->no : provider->view->yes).Raise();
        (pressYes ? provider->view->yes : provider->view->no).Raise();
        // A press only sets the answer; the routine notices it when it is stepped again, closes
        // the view and ends.
        EXPECT_FALSE(fiber.Step());
        EXPECT_EQ(result->value, pressYes);
        EXPECT_EQ(provider->view->log.back(), "close");
        // The view is shared by the controllers of this test, so a handler left behind would react
        // to presses meant for the next one.
        EXPECT_EQ(provider->view->yes.Count(), 0u) << "no handler stays attached";
        provider->view->log.clear();
    }
    SwitchTeamViewController filled(provider, info);
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // Set to true first, so that the false after the view is gone must have been written by the
    // routine.
    result->value = true;
    Fibers::Fiber destroyed(filled.ShowAndWaitForSwitchResult(result));
    EXPECT_TRUE(destroyed.Step());
    // The view is shown first and filled afterwards, the current team before the new one.
    EXPECT_EQ(provider->view->log, (std::vector<std::string>{"show", "current Otters", "current banner b1",
                                                             "new Herons", "new banner b2"}));
    provider->view->alive = false;
    // Nobody has pressed anything. Without the check on the view being alive the routine would
    // wait forever for a press that can no longer come.
    EXPECT_FALSE(destroyed.Step()) << "a view destroyed under the wait ends it";
    EXPECT_FALSE(result->value);
    // This provider has no view to give, so the routine has to end by itself, with No, instead of
    // waiting.
    SwitchTeamViewController none(std::make_shared<NoSwitchTeamViewProvider>(), info);
    result->value = true;
    EXPECT_TRUE(RunToEnd(none.ShowAndWaitForSwitchResult(result)));
    EXPECT_FALSE(result->value) << "no view is No";
}

// The shared dialog controllers, counted: which dialog each close went to.
class CountingDialogs final : public KorvaneModules::SharedViewControllers::ISharedViewControllersFactory {
public:
    // Each dialog carries the number it was made with and writes it in front of its log lines, so
    // that a close can be matched to the dialog it went to. It refers to its factory, which has to
    // outlive it.
    struct Dialog final : KorvaneModules::SharedViewControllers::IBasicDialogViewController {
        Dialog(CountingDialogs& owner, int id) : owner(owner), id(id) {}
        void ShowView(const std::string& h, const std::string& m, const std::optional<std::string>& a,
                      const std::optional<std::string>& b) override {
            // The number, then header, message and the two button texts, divided by bars. A button
            // that is not there appears as "-".
            owner.log.push_back(std::to_string(id) + " " + h + "|" + m + "|" + a.value_or("-") + "|" +
                                b.value_or("-"));
        }
        void ShowView(const std::string& h, const std::string& m, const std::string& a) override {
            ShowView(h, m, a, std::nullopt);
        }
        void ShowView(const std::string& h, const std::string& m) override {
            // Without button texts there is a single button, "Okay".
            ShowView(h, m, "Okay", std::nullopt);
        }
        Fibers::Routine WaitForResultAndClose(
            std::shared_ptr<
                Fibers::EnumeratorResult<KorvaneModules::SharedViewControllers::BasicDialogResult>>
                r) override {
            // Answers at once with the press the test has set, read at this moment and not when
            // the dialog was made.
            r->value = owner.press;
            owner.log.push_back(std::to_string(id) + " closed");
            co_return;
        }
        CountingDialogs& owner;
        int id;
    };
    // Has no number, so a second spinner would show up as a second "spinner" line.
    struct Spinner final : KorvaneModules::SharedViewControllers::ISpinnerViewController {
        explicit Spinner(CountingDialogs& owner) : owner(owner) {}
        void ShowView(const std::string& m) override { owner.log.push_back("spinner " + m); }
        void UpdateMessage(const std::string&) override {}
        void CloseView() override { owner.log.push_back("spinner closed"); }
        CountingDialogs& owner;
    };
    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
    CreateBasicDialogViewController() override {
        // Counts up before use, so the first dialog is number 1.
        return std::make_shared<Dialog>(*this, ++made);
    }
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController>
    CreateSpinnerViewController() override {
        return std::make_shared<Spinner>(*this);
    }
    std::vector<std::string> log;
    int made = 0;
    // The first button is Yes in a confirmation, so confirmations are accepted unless a test sets
    // something else.
    KorvaneModules::SharedViewControllers::BasicDialogResult press =
        KorvaneModules::SharedViewControllers::BasicDialogResult::FirstButtonClicked;
};

// Checks that the displayer closes the very dialog it opened, whatever else is on the screen, and
// that the wait message is one spinner however often it is asked for.
TEST(TeamDialogsTest, EachDialogClosesOnlyItselfAndTheWaitMessageIsOneUncountedSpinner) {
    auto shared = std::make_shared<CountingDialogs>();
    DialogDisplayer displayer(std::make_shared<MessageViewControllersFactory>(
        std::make_shared<NoSwitchTeamViewProvider>(), shared));
    // Another feature's dialog is open (number 1); the confirmation is number 2 and closes alone.
    auto other = shared->CreateBasicDialogViewController();
    other->ShowView("Other", "still here", "Okay", std::nullopt);
    auto yes = std::make_shared<Fibers::EnumeratorResult<bool>>();
    ASSERT_TRUE(RunToEnd(displayer.ShowConfirmationDialog("Create team?", "sure?", yes)));
    EXPECT_TRUE(yes->value);
    // Dialog 1 has no "closed" line. The confirmation without button texts of its own gets Yes and
    // No.
    EXPECT_EQ(shared->log, (std::vector<std::string>{"1 Other|still here|Okay|-",
                                                     "2 Create team?|sure?|Yes|No", "2 closed"}));
    // Only the first button is a yes. The second button is a no, and so is Undefined, a dialog
    // that ended without a press.
    for (const auto& [press, expected] :
         std::vector<std::pair<KorvaneModules::SharedViewControllers::BasicDialogResult, bool>>{
             {KorvaneModules::SharedViewControllers::BasicDialogResult::SecondButtonClicked, false},
             {KorvaneModules::SharedViewControllers::BasicDialogResult::Undefined, false}}) {
        shared->press = press;
        // Set to true, so that each false below comes from the dialog's answer and not from the
        // round before.
        yes->value = true;
        ASSERT_TRUE(RunToEnd(displayer.ShowConfirmationDialog("H", "M", "Go", "Stay", yes)));
        EXPECT_EQ(yes->value, expected);
    }
    shared->log.clear();
    ASSERT_TRUE(RunToEnd(displayer.ShowErrorMessage("Broken")));
    // Number 5, after the other feature's dialog, the first confirmation and the two from the
    // loop: every message gets a dialog of its own.
    EXPECT_EQ(shared->log.front(), "5 Error|Broken|Okay|-") << "one button, the header Error";
    shared->log.clear();
    displayer.ShowWaitMessage();
    displayer.ShowWaitMessage();
    displayer.CloseWaitMessage();
    displayer.CloseWaitMessage();
    // The second opening finds the spinner already there and the first close takes it away, so the
    // second close has nothing left to do. Openings are not counted, and one close is enough after
    // any number of them.
    EXPECT_EQ(shared->log, (std::vector<std::string>{"spinner Please wait", "spinner closed"}));
}

} // namespace TeamOperationsTest
