/*
 * Declares the team actions open to a player, such as creating, joining, chatting and asking for
 * help, together with the final classes that carry them out. Callers work through the interfaces;
 * a method that returns a Routine takes its parameters by value and reports through a result
 * object shared with the caller, who reads it once the routine has ended. The operations classes,
 * apart from the inbox one, keep their own copy of TeamOperationsContext, whose pointers lead to
 * the same services. Validations run before a request is sent, and the creation finalizer runs
 * after the server has made the team.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamOperations.h"
#include "social/teams/operations/CloudErrorHandlers.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Purchasing {
// A forward declaration is enough because this header only holds shared pointers to the shop. Code
// that calls the shop needs the full header.
class IShop;
}

namespace KorvaneModules::Teams {

// A local check of an action: the first failing reason is shown and nothing is sent.
class IValidation {
public:
    virtual ~IValidation() = default;
    // A plain const query: it opens no dialog and waits for nothing, so it can be asked before any
    // routine is started.
    virtual bool IsValid() const = 0;
    // A routine and not a plain call, because a dialog has to wait for the player over several
    // frames. It makes sense only after IsValid has returned false.
    virtual Fibers::Routine ShowInvalidReason() = 0;
};

// Splits creation into a question that is answered at once and an action that runs over time.
class ITeamCreationOperations {
public:
    virtual ~ITeamCreationOperations() = default;
    // Takes the settings by reference because it returns before the caller's object can go away.
    // CreateTeam below can't do that.
    virtual bool CanCreateTeam(const TeamSettings& teamSettings) = 0;
    // The settings are a copy on purpose: a routine can be suspended for many frames, and a
    // reference could outlive the object it names.
    virtual Fibers::Routine CreateTeam(TeamSettings teamSettings, Answer<bool> result) = 0;
};

class ITeamEditOperations {
public:
    virtual ~ITeamEditOperations() = default;
    // The caller brings the validation, so the rules can change without touching the operation.
    // TeamEditValidation keeps its own copy of the settings, so it must be built from the same
    // settings that are passed here, or the check covers other values than the ones sent.
    virtual Fibers::Routine EditTeam(TeamSettings teamSettings, std::shared_ptr<IValidation> validation,
                                     Answer<bool> result) = 0;
    virtual Fibers::Routine RemoveMemberFromTeam(std::shared_ptr<ITeamUser> member, Answer<bool> result) = 0;
};

class ITeamInviteOperations {
public:
    virtual ~ITeamInviteOperations() = default;
    virtual Fibers::Routine Invite(std::shared_ptr<ITeamUser> friendUser, Answer<bool> result) = 0;
    // Accepting needs the team's data as well as the invite id, while rejecting gets by with the
    // id alone.
    virtual Fibers::Routine AcceptInvite(std::string inviteId, std::shared_ptr<TeamData> teamData,
                                         Answer<bool> result) = 0;
    virtual Fibers::Routine RejectInvite(std::string inviteId, Answer<bool> result) = 0;
};

class ITeamJoinOperations {
public:
    virtual ~ITeamJoinOperations() = default;
    virtual Fibers::Routine JoinTeam(std::shared_ptr<ITeam> team, Answer<bool> result) = 0;
    // Both ids are strings, so swapping them still compiles. The joiner's id is asked for
    // separately because JoinRequestAccepted reports the joiner, whom the request id does not
    // name.
    virtual Fibers::Routine AcceptJoinRequest(std::string requestId, std::string joinerId,
                                              Answer<bool> result) = 0;
    virtual Fibers::Routine RejectJoinRequest(std::string requestId, Answer<bool> result) = 0;
};

class ITeamLeaveOperations {
public:
    virtual ~ITeamLeaveOperations() = default;
    // There is no team parameter: the implementation has to find the player's current team through
    // its own context.
    virtual Fibers::Routine LeaveTeam(Answer<bool> result) = 0;
};

class ITeamSearchOperations {
public:
    virtual ~ITeamSearchOperations() = default;
    // The sort field is given by name as text, so the compiler can't catch a misspelt one.
    virtual Fibers::Routine Search(std::shared_ptr<ISearchFilters> searchFilters, std::string sortFieldName,
                                   bool descending, std::int32_t maxResults,
                                   ResultBox<SearchResult> searchResult) = 0;
};

// The interface remembers no position in the chat. A caller that wants only newer messages has to
// pass the last one it knows each time.
class ITeamChatOperations {
public:
    virtual ~ITeamChatOperations() = default;
    virtual Fibers::Routine SendChatMessage(std::string message, Answer<bool> result) = 0;
    virtual Fibers::Routine GetFullChat(ResultBox<GetChatMessagesResult> result) = 0;
    // The starting message is given by both id and timestamp. The two are strings next to each
    // other, so a swapped pair compiles without a warning.
    virtual Fibers::Routine GetChatSinceMessage(std::string messageId, std::string messageTimestamp,
                                                ResultBox<GetChatMessagesResult> result) = 0;
};

class ITeamInboxOperations {
public:
    virtual ~ITeamInboxOperations() = default;
    // The caller keeps the latest timestamp it has received and passes it in; TeamInboxOperations
    // has no field to store it.
    virtual Fibers::Routine GetNewItemsCount(std::string latestReceivedTimestamp,
                                             ResultBox<GetNewInboxItemCountResult> result) = 0;
    virtual Fibers::Routine GetInvites(ResultBox<GetInvitesResult> result) = 0;
    virtual Fibers::Routine GetJoinRequests(ResultBox<GetJoinRequestsResult> result) = 0;
};

// Sending and requesting help mostly answer with a plain bool. Claims, the level help request and
// the active request lookup return a typed result, because the caller needs more than yes or no.
class ITeamHelpOperations {
public:
    virtual ~ITeamHelpOperations() = default;
    virtual Fibers::Routine SendLifeHelp(std::string requestId, Answer<bool> result) = 0;
    virtual Fibers::Routine SendBoosterHelp(std::string requestId, Answer<bool> result) = 0;
    // Here success is an input from the caller. Whether the call itself worked comes back
    // separately through result.
    virtual Fibers::Routine SendLevelHelp(std::string requestId, bool success, Answer<bool> result) = 0;
    virtual Fibers::Routine RequestLives(Answer<bool> result) = 0;
    virtual Fibers::Routine RequestBoosters(Answer<bool> result) = 0;
    virtual Fibers::Routine RequestLevelHelp(LevelHelpRequestData levelHelpRequestData,
                                             ResultBox<RequestLevelHelpRequestResult> result) = 0;
    virtual Fibers::Routine ClaimBoosters(std::string requestId,
                                          ResultBox<ClaimBoostersRequestResult> result) = 0;
    // The result is typed as the general request result, unlike ClaimBoosters, which has a result
    // type of its own.
    virtual Fibers::Routine ClaimLevelHelp(std::string requestId, ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> result) = 0;
};

// Both boards come back as plain lists in an Answer. The entries are shared pointers, so they stay
// valid for the caller after the routine has ended.
class ITeamLeaderboardOperations {
public:
    virtual ~ITeamLeaderboardOperations() = default;
    virtual Fibers::Routine GetTeamLeaderboard(std::string country,
                                               Answer<std::vector<std::shared_ptr<ITeam>>> result) = 0;
    virtual Fibers::Routine GetUserLeaderboard(std::string country,
                                               Answer<std::vector<std::shared_ptr<ITeamUser>>> result) = 0;
};

// The owner's acceptance of a join request: the "teamJoined" event of type "ACCEPT".
class ITeamFundamentalsAnalyticsReporter {
public:
    virtual ~ITeamFundamentalsAnalyticsReporter() = default;
    // A plain call and not a routine: it reads the strings before it returns, so references are
    // enough here.
    virtual void JoinRequestAccepted(const std::string& teamId, std::int32_t teamSize,
                                     const std::string& joinerId) = 0;
};

class TeamFundamentalsAnalyticsReporter final : public ITeamFundamentalsAnalyticsReporter {
public:
    // The analytics service is shared with its other users; the reporter only keeps it alive.
    explicit TeamFundamentalsAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics(std::move(analytics)) {}
    void JoinRequestAccepted(const std::string& teamId, std::int32_t teamSize,
                             const std::string& joinerId) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

// The services every team operation shares, built once per run.
struct TeamOperationsContext {
    // The composer fills this struct by position, so adding, removing or moving a field needs the
    // same change in the braces there. Copying the struct copies pointers only: every copy still
    // reaches the same services.
    std::shared_ptr<ITeamCloud> teamCloud;
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer;
    // One displayer for all operations also means one spinner: a CloseWaitMessage from one
    // operation closes the spinner another one has opened.
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
    // The same object that the composer exposes, so outside subscribers and the operations meet on
    // one set of events.
    std::shared_ptr<ITeamEvents> teamEvents;
    std::shared_ptr<ICloudErrorHandlerFactory> cloudErrorHandlerFactory;
};

// Works on its own copy of the settings. Changes the caller makes afterwards are not seen, so a
// new check needs a new validation object.
class TeamCreationValidation final : public IValidation {
public:
    TeamCreationValidation(TeamSettings teamSettings, std::shared_ptr<ITeamEditDetails> teamEditDetails,
                           std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : teamSettings(std::move(teamSettings)), teamEditDetails(std::move(teamEditDetails)),
          dialogDisplayer(std::move(dialogDisplayer)) {}
    // The checks run from left to right and stop at the first failure. With a name that is too
    // short and an empty banner, IsNameTooShort returns true and the banner is not looked at. A
    // new rule belongs both here and in ShowInvalidReason, or settings could be refused without a
    // reason being shown.
    bool IsValid() const override { return !IsNameInvalid() && !IsNameTooShort() && !IsBannerInvalid(); }
    Fibers::Routine ShowInvalidReason() override;
    bool IsNameInvalid() const;
    bool IsNameTooShort() const;
    // The banner is an id, and an empty string means that none is set. It needs no limits from
    // teamEditDetails, unlike a rule that depends on configuration.
    bool IsBannerInvalid() const { return teamSettings.Banner.empty(); }

private:
    TeamSettings teamSettings;
    std::shared_ptr<ITeamEditDetails> teamEditDetails;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
};

// Narrower than the creation check: only the banner is tested, so an edit is not stopped here
// because of its name.
class TeamEditValidation final : public IValidation {
public:
    TeamEditValidation(TeamSettings teamSettings, std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : teamSettings(std::move(teamSettings)), dialogDisplayer(std::move(dialogDisplayer)) {}
    // Example: a Banner of "" makes this false whatever the name is, and any other text makes it
    // true. Whether such an id exists is not tested.
    bool IsValid() const override { return !teamSettings.Banner.empty(); }
    Fibers::Routine ShowInvalidReason() override;

private:
    TeamSettings teamSettings;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
};

// Holds the team and the account themselves and not values copied from them, so the answer can
// change between two calls if either object is updated.
class TeamJoinValidation final : public IValidation {
public:
    TeamJoinValidation(std::shared_ptr<ITeam> teamToJoin, std::shared_ptr<ITeamUserAccount> teamUserAccount,
                       std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : teamToJoin(std::move(teamToJoin)), teamUserAccount(std::move(teamUserAccount)),
          dialogDisplayer(std::move(dialogDisplayer)) {}
    // The level is tested first. If it is too low, IsSwitchingToClosedTeam is not evaluated, so a
    // player who fails both rules is stopped by the level.
    bool IsValid() const override { return !IsLevelTooLow() && !IsSwitchingToClosedTeam(); }
    Fibers::Routine ShowInvalidReason() override;
    bool IsLevelTooLow() const;
    // Kept apart from the level test so that ShowInvalidReason can tell the two causes from each
    // other.
    bool IsSwitchingToClosedTeam() const;

private:
    std::shared_ptr<ITeam> teamToJoin;
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
};

// Spends the price after the server made the team; a refused spend is logged and the team stays.
class ITeamCreationFinalizer {
public:
    virtual ~ITeamCreationFinalizer() = default;
    // Returns nothing, so the caller can't learn from it whether the price was paid. Call it only
    // once the server has confirmed the team.
    virtual void OnTeamCreated() = 0;
};

class TeamCreationFinalizer final : public ITeamCreationFinalizer {
public:
    // Public and static, so it can be read without a finalizer object.
    static constexpr const char* ANALYTICS_SOURCE_CATEGORY = "Team";
    TeamCreationFinalizer(std::shared_ptr<Purchasing::IShop> shop,
                          std::shared_ptr<ITeamEditDetails> teamEditDetails,
                          std::shared_ptr<ITeamEvents> teamEvents,
                          std::shared_ptr<IItemsForTeams> itemsForTeams)
        : shop(std::move(shop)), teamEditDetails(std::move(teamEditDetails)),
          teamEvents(std::move(teamEvents)), itemsForTeams(std::move(itemsForTeams)) {}
    void OnTeamCreated() override;

private:
    std::shared_ptr<Purchasing::IShop> shop;
    std::shared_ptr<ITeamEditDetails> teamEditDetails;
    std::shared_ptr<ITeamEvents> teamEvents;
    std::shared_ptr<IItemsForTeams> itemsForTeams;
};

// Next to the shared context it keeps the edit details, the shop and the items. Together with the
// context's dialogs and events, these are what the constructors of TeamCreationValidation and
// TeamCreationFinalizer ask for.
class TeamCreationOperations final : public ITeamCreationOperations {
public:
    TeamCreationOperations(TeamOperationsContext context, std::shared_ptr<ITeamEditDetails> teamEditDetails,
                           std::shared_ptr<Purchasing::IShop> shop,
                           std::shared_ptr<IItemsForTeams> itemsForTeams)
        : c(std::move(context)), teamEditDetails(std::move(teamEditDetails)), shop(std::move(shop)),
          itemsForTeams(std::move(itemsForTeams)) {}
    bool CanCreateTeam(const TeamSettings& teamSettings) override;
    Fibers::Routine CreateTeam(TeamSettings teamSettings, Answer<bool> result) override;

private:
    // Held by value: the operation keeps the shared services alive and doesn't depend on the
    // lifetime of the composer's local context.
    TeamOperationsContext c;
    std::shared_ptr<ITeamEditDetails> teamEditDetails;
    std::shared_ptr<Purchasing::IShop> shop;
    std::shared_ptr<IItemsForTeams> itemsForTeams;
};

// Needs nothing beyond the context, because the rules for an edit arrive with each EditTeam call.
class TeamEditOperations final : public ITeamEditOperations {
public:
    explicit TeamEditOperations(TeamOperationsContext context) : c(std::move(context)) {}
    Fibers::Routine EditTeam(TeamSettings teamSettings, std::shared_ptr<IValidation> validation,
                             Answer<bool> result) override;
    Fibers::Routine RemoveMemberFromTeam(std::shared_ptr<ITeamUser> member, Answer<bool> result) override;

private:
    TeamOperationsContext c;
};

class TeamLeaveOperations final : public ITeamLeaveOperations {
public:
    explicit TeamLeaveOperations(TeamOperationsContext context) : c(std::move(context)) {}
    Fibers::Routine LeaveTeam(Answer<bool> result) override;

private:
    TeamOperationsContext c;
};

// The only operations class here that takes the analytics reporter, which is why the reporter is a
// separate argument and not a field of the shared context.
class TeamJoinOperations final : public ITeamJoinOperations {
public:
    TeamJoinOperations(TeamOperationsContext context,
                       std::shared_ptr<ITeamFundamentalsAnalyticsReporter> analyticsReporter)
        : c(std::move(context)), analyticsReporter(std::move(analyticsReporter)) {}
    Fibers::Routine JoinTeam(std::shared_ptr<ITeam> team, Answer<bool> result) override;
    Fibers::Routine AcceptJoinRequest(std::string requestId, std::string joinerId,
                                      Answer<bool> result) override;
    Fibers::Routine RejectJoinRequest(std::string requestId, Answer<bool> result) override;

private:
    // Has the same parameters as JoinTeam, so the caller's own result object can be passed
    // straight on and no second answer has to be copied back.
    Fibers::Routine AskToJoinTeam(std::shared_ptr<ITeam> team, Answer<bool> result);
    TeamOperationsContext c;
    std::shared_ptr<ITeamFundamentalsAnalyticsReporter> analyticsReporter;
};

class TeamInviteOperations final : public ITeamInviteOperations {
public:
    explicit TeamInviteOperations(TeamOperationsContext context) : c(std::move(context)) {}
    Fibers::Routine Invite(std::shared_ptr<ITeamUser> friendUser, Answer<bool> result) override;
    Fibers::Routine AcceptInvite(std::string inviteId, std::shared_ptr<TeamData> teamData,
                                 Answer<bool> result) override;
    Fibers::Routine RejectInvite(std::string inviteId, Answer<bool> result) override;

private:
    TeamOperationsContext c;
};

// Keeps no messages of its own. Its only field is the context, so the chat history has to live
// with the caller.
class TeamChatOperations final : public ITeamChatOperations {
public:
    explicit TeamChatOperations(TeamOperationsContext context) : c(std::move(context)) {}
    Fibers::Routine SendChatMessage(std::string message, Answer<bool> result) override;
    Fibers::Routine GetFullChat(ResultBox<GetChatMessagesResult> result) override;
    Fibers::Routine GetChatSinceMessage(std::string messageId, std::string messageTimestamp,
                                        ResultBox<GetChatMessagesResult> result) override;

private:
    TeamOperationsContext c;
};

// Straight to the server client: the inbox judges the results itself.
class TeamInboxOperations final : public ITeamInboxOperations {
public:
    // Takes the server client alone. Without a displayer or an error handler factory, this class
    // can't show a failure itself, so callers must look at the results.
    explicit TeamInboxOperations(std::shared_ptr<ITeamCloud> teamCloud) : teamCloud(std::move(teamCloud)) {}
    Fibers::Routine GetNewItemsCount(std::string latestReceivedTimestamp,
                                     ResultBox<GetNewInboxItemCountResult> result) override;
    Fibers::Routine GetInvites(ResultBox<GetInvitesResult> result) override;
    Fibers::Routine GetJoinRequests(ResultBox<GetJoinRequestsResult> result) override;

private:
    std::shared_ptr<ITeamCloud> teamCloud;
};

// The help details come separately because the other operations have no use for them.
class TeamHelpOperations final : public ITeamHelpOperations {
public:
    TeamHelpOperations(TeamOperationsContext context, std::shared_ptr<ITeamHelpDetails> teamHelpDetails)
        : c(std::move(context)), teamHelpDetails(std::move(teamHelpDetails)) {}
    Fibers::Routine SendLifeHelp(std::string requestId, Answer<bool> result) override;
    Fibers::Routine SendBoosterHelp(std::string requestId, Answer<bool> result) override;
    Fibers::Routine SendLevelHelp(std::string requestId, bool success, Answer<bool> result) override;
    Fibers::Routine RequestLives(Answer<bool> result) override;
    Fibers::Routine RequestBoosters(Answer<bool> result) override;
    Fibers::Routine RequestLevelHelp(LevelHelpRequestData levelHelpRequestData,
                                     ResultBox<RequestLevelHelpRequestResult> result) override;
    Fibers::Routine ClaimBoosters(std::string requestId,
                                  ResultBox<ClaimBoostersRequestResult> result) override;
    Fibers::Routine ClaimLevelHelp(std::string requestId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> result) override;

private:
    TeamOperationsContext c;
    std::shared_ptr<ITeamHelpDetails> teamHelpDetails;
};

class TeamLeaderboardOperations final : public ITeamLeaderboardOperations {
public:
    explicit TeamLeaderboardOperations(TeamOperationsContext context) : c(std::move(context)) {}
    Fibers::Routine GetTeamLeaderboard(std::string country,
                                       Answer<std::vector<std::shared_ptr<ITeam>>> result) override;
    Fibers::Routine GetUserLeaderboard(std::string country,
                                       Answer<std::vector<std::shared_ptr<ITeamUser>>> result) override;

private:
    TeamOperationsContext c;
};

class TeamSearchOperations final : public ITeamSearchOperations {
public:
    explicit TeamSearchOperations(TeamOperationsContext context) : c(std::move(context)) {}
    Fibers::Routine Search(std::shared_ptr<ISearchFilters> searchFilters, std::string sortFieldName,
                           bool descending, std::int32_t maxResults,
                           ResultBox<SearchResult> searchResult) override;

private:
    TeamOperationsContext c;
};

// The interface comes from an included header and not from this one, so a change to its signatures
// has to start there.
class TeamGetOperations final : public ITeamGetOperations {
public:
    explicit TeamGetOperations(TeamOperationsContext context) : c(std::move(context)) {}
    // The wanted fields are listed by name, and the vector is a copy so that it survives while the
    // routine is suspended.
    Fibers::Routine GetTeam(std::string teamId, std::vector<std::string> fields,
                            ResultBox<ITeam> result) override;
    // Takes no team id, in contrast to GetTeam: the team is the one the current user belongs to.
    Fibers::Routine GetUserTeam(std::vector<std::string> fields, ResultBox<ITeam> result) override;
    Fibers::Routine GetTeamSettings(ResultBox<Hashtable> result) override;

private:
    TeamOperationsContext c;
};

class TeamSettingsOperations final : public ITeamSettingsOperations {
public:
    explicit TeamSettingsOperations(TeamOperationsContext context) : c(std::move(context)) {}
    // Keys to write and keys to remove travel separately, so one call can do both. Either side can
    // be absent, and nullopt is a different value from an empty table.
    Fibers::Routine PatchSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                  ResultBox<Hashtable> result) override;

private:
    TeamOperationsContext c;
};

// The shapes in which the chat's help machinery asks for and sends lives.
class IRequestHelpTeamOperation {
public:
    virtual ~IRequestHelpTeamOperation() = default;
    // Has the same shape as RequestLives and RequestBoosters, so a thin adapter can forward the
    // same result object to either.
    virtual Fibers::Routine Execute(Answer<bool> result) = 0;
};

class ISendHelpTeamOperation {
public:
    virtual ~ISendHelpTeamOperation() = default;
    // Matches SendLifeHelp and SendBoosterHelp. SendLevelHelp does not fit this shape because of
    // its extra success flag.
    virtual Fibers::Routine Execute(std::string requestId, Answer<bool> result) = 0;
};

} // namespace KorvaneModules::Teams
