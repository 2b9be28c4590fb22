/*
 * Joins twelve per-topic team interfaces into one and forwards each call to the operation object
 * that owns the topic. Arguments are moved straight through, and the topic's own Fibers::Routine
 * goes back to the caller, while the outcome arrives through the Answer or ResultBox given with
 * the call. Two small adapters narrow that joined interface to a single help action behind
 * Execute. The composer at the end publishes the joined object with the dialog, event and time
 * objects, and privately holds on to the event sources.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "social/teams/operations/Cooldown.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <memory>

namespace KorvaneModules::Purchasing {
// A declaration is enough here, because IShop appears only inside a shared_ptr parameter. Code
// that calls into the shop needs its full definition.
class IShop;
}

namespace KorvaneModules::Teams {

// Every team action, through one object: it hands each call to one per-topic operation and adds
// nothing.
class ITeamOperations : public ITeamCreationOperations,
                        public ITeamEditOperations,
                        public ITeamGetOperations,
                        public ITeamInviteOperations,
                        public ITeamJoinOperations,
                        public ITeamLeaveOperations,
                        public ITeamSearchOperations,
                        public ITeamChatOperations,
                        public ITeamInboxOperations,
                        public ITeamHelpOperations,
                        public ITeamLeaderboardOperations,
                        public ITeamSettingsOperations {};

// Holds no team state of its own, only the twelve topic pointers. Each method is marked override,
// so changing a signature in a topic interface breaks the build here until the forwarding method
// is changed too.
class TeamOperations final : public ITeamOperations {
public:
    // All twelve pointers must be set, since the methods dereference them without a check; a null
    // one would show up only at the first call on its topic. Parameters and members share names:
    // in each initializer the outer name is the member and the one inside std::move is the
    // parameter.
    TeamOperations(std::shared_ptr<ITeamCreationOperations> teamCreationOperations,
                   std::shared_ptr<ITeamEditOperations> teamEditOperations,
                   std::shared_ptr<ITeamGetOperations> teamGetOperations,
                   std::shared_ptr<ITeamInviteOperations> teamInviteOperations,
                   std::shared_ptr<ITeamJoinOperations> teamJoinOperations,
                   std::shared_ptr<ITeamLeaveOperations> teamLeaveOperations,
                   std::shared_ptr<ITeamSearchOperations> teamSearchOperations,
                   std::shared_ptr<ITeamChatOperations> teamChatOperations,
                   std::shared_ptr<ITeamInboxOperations> teamInboxOperations,
                   std::shared_ptr<ITeamHelpOperations> teamHelpOperations,
                   std::shared_ptr<ITeamLeaderboardOperations> teamLeaderboardOperations,
                   std::shared_ptr<ITeamSettingsOperations> teamSettingsOperations)
        : teamCreationOperations(std::move(teamCreationOperations)),
          teamEditOperations(std::move(teamEditOperations)), teamGetOperations(std::move(teamGetOperations)),
          teamInviteOperations(std::move(teamInviteOperations)),
          teamJoinOperations(std::move(teamJoinOperations)),
          teamLeaveOperations(std::move(teamLeaveOperations)),
          teamSearchOperations(std::move(teamSearchOperations)),
          teamChatOperations(std::move(teamChatOperations)),
          teamInboxOperations(std::move(teamInboxOperations)),
          teamHelpOperations(std::move(teamHelpOperations)),
          teamLeaderboardOperations(std::move(teamLeaderboardOperations)),
          teamSettingsOperations(std::move(teamSettingsOperations)) {}

    // The one call that answers at once: it returns a plain bool and borrows the settings by
    // reference, with no routine to run and no Answer to wait for.
    bool CanCreateTeam(const TeamSettings& s) override { return teamCreationOperations->CanCreateTeam(s); }
    // A plain return, not a coroutine: the caller gets the creation operation's own routine, with
    // no extra layer to step through. The settings travel by value, so the operation works on its
    // own TeamSettings object and not on the caller's variable. The other routine methods follow
    // the same pattern.
    Fibers::Routine CreateTeam(TeamSettings s, Answer<bool> r) override {
        return teamCreationOperations->CreateTeam(std::move(s), std::move(r));
    }
    // The validation is handed on unread; whether and when it runs is up to the edit operation.
    Fibers::Routine EditTeam(TeamSettings s, std::shared_ptr<IValidation> v, Answer<bool> r) override {
        return teamEditOperations->EditTeam(std::move(s), std::move(v), std::move(r));
    }
    // Removing somebody counts as an edit and needs the member. A user's own departure is
    // LeaveTeam, which takes no user and goes to a different operation.
    Fibers::Routine RemoveMemberFromTeam(std::shared_ptr<ITeamUser> m, Answer<bool> r) override {
        return teamEditOperations->RemoveMemberFromTeam(std::move(m), std::move(r));
    }
    Fibers::Routine GetTeam(std::string id, std::vector<std::string> f, ResultBox<ITeam> r) override {
        return teamGetOperations->GetTeam(std::move(id), std::move(f), std::move(r));
    }
    // Takes no id, unlike GetTeam, but fills the same kind of ResultBox<ITeam>.
    Fibers::Routine GetUserTeam(std::vector<std::string> f, ResultBox<ITeam> r) override {
        return teamGetOperations->GetUserTeam(std::move(f), std::move(r));
    }
    // Settings are read through the get operation but changed through the settings operation in
    // PatchSettings. Both answer with a Hashtable, so a change to its layout concerns both topics.
    Fibers::Routine GetTeamSettings(ResultBox<Hashtable> r) override {
        return teamGetOperations->GetTeamSettings(std::move(r));
    }
    Fibers::Routine Invite(std::shared_ptr<ITeamUser> f, Answer<bool> r) override {
        return teamInviteOperations->Invite(std::move(f), std::move(r));
    }
    // Accepting needs the TeamData as well as the id, while RejectInvite gets by with the id
    // alone.
    Fibers::Routine AcceptInvite(std::string id, std::shared_ptr<TeamData> d, Answer<bool> r) override {
        return teamInviteOperations->AcceptInvite(std::move(id), std::move(d), std::move(r));
    }
    Fibers::Routine RejectInvite(std::string id, Answer<bool> r) override {
        return teamInviteOperations->RejectInvite(std::move(id), std::move(r));
    }
    Fibers::Routine JoinTeam(std::shared_ptr<ITeam> t, Answer<bool> r) override {
        return teamJoinOperations->JoinTeam(std::move(t), std::move(r));
    }
    // Two neighbouring strings of the same type: the compiler would not notice a swap, so keep the
    // id first and the joiner second here and at the callers.
    Fibers::Routine AcceptJoinRequest(std::string id, std::string joiner, Answer<bool> r) override {
        return teamJoinOperations->AcceptJoinRequest(std::move(id), std::move(joiner), std::move(r));
    }
    Fibers::Routine RejectJoinRequest(std::string id, Answer<bool> r) override {
        return teamJoinOperations->RejectJoinRequest(std::move(id), std::move(r));
    }
    Fibers::Routine LeaveTeam(Answer<bool> r) override {
        return teamLeaveOperations->LeaveTeam(std::move(r));
    }
    // The limit and the sort direction are plain values and are simply copied. No range is checked
    // at this level, so a zero or negative limit reaches the search operation unchanged.
    Fibers::Routine Search(std::shared_ptr<ISearchFilters> f, std::string sort, bool descending,
                           std::int32_t most, ResultBox<SearchResult> r) override {
        return teamSearchOperations->Search(std::move(f), std::move(sort), descending, most, std::move(r));
    }
    Fibers::Routine SendChatMessage(std::string m, Answer<bool> r) override {
        return teamChatOperations->SendChatMessage(std::move(m), std::move(r));
    }
    Fibers::Routine GetFullChat(ResultBox<GetChatMessagesResult> r) override {
        return teamChatOperations->GetFullChat(std::move(r));
    }
    // Both position arguments are strings, so their order matters just as in AcceptJoinRequest:
    // the id comes first, then `at`.
    Fibers::Routine GetChatSinceMessage(std::string id, std::string at,
                                        ResultBox<GetChatMessagesResult> r) override {
        return teamChatOperations->GetChatSinceMessage(std::move(id), std::move(at), std::move(r));
    }
    Fibers::Routine GetNewItemsCount(std::string at, ResultBox<GetNewInboxItemCountResult> r) override {
        return teamInboxOperations->GetNewItemsCount(std::move(at), std::move(r));
    }
    Fibers::Routine GetInvites(ResultBox<GetInvitesResult> r) override {
        return teamInboxOperations->GetInvites(std::move(r));
    }
    Fibers::Routine GetJoinRequests(ResultBox<GetJoinRequestsResult> r) override {
        return teamInboxOperations->GetJoinRequests(std::move(r));
    }
    // The id is that of the help request, not of a user: SendLifeHelpTeamOperation below passes
    // its requestId here.
    Fibers::Routine SendLifeHelp(std::string id, Answer<bool> r) override {
        return teamHelpOperations->SendLifeHelp(std::move(id), std::move(r));
    }
    Fibers::Routine SendBoosterHelp(std::string id, Answer<bool> r) override {
        return teamHelpOperations->SendBoosterHelp(std::move(id), std::move(r));
    }
    // The only one of the three send calls with a success flag; false is forwarded like true and
    // does not stop the call.
    Fibers::Routine SendLevelHelp(std::string id, bool success, Answer<bool> r) override {
        return teamHelpOperations->SendLevelHelp(std::move(id), success, std::move(r));
    }
    Fibers::Routine RequestLives(Answer<bool> r) override {
        return teamHelpOperations->RequestLives(std::move(r));
    }
    Fibers::Routine RequestBoosters(Answer<bool> r) override {
        return teamHelpOperations->RequestBoosters(std::move(r));
    }
    Fibers::Routine RequestLevelHelp(LevelHelpRequestData d,
                                     ResultBox<RequestLevelHelpRequestResult> r) override {
        return teamHelpOperations->RequestLevelHelp(std::move(d), std::move(r));
    }
    Fibers::Routine ClaimBoosters(std::string id, ResultBox<ClaimBoostersRequestResult> r) override {
        return teamHelpOperations->ClaimBoosters(std::move(id), std::move(r));
    }
    // Answers with the general ICloudRequestResult, whereas ClaimBoosters has a result type of its
    // own, so the two result boxes are not interchangeable.
    Fibers::Routine ClaimLevelHelp(std::string id, ResultBox<ICloudRequestResult> r) override {
        return teamHelpOperations->ClaimLevelHelp(std::move(id), std::move(r));
    }
    Fibers::Routine GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> r) override {
        return teamHelpOperations->GetActiveLevelHelpRequest(std::move(r));
    }
    // Both leaderboards pass the country text on as it is, an empty one included. They answer with
    // a whole vector of shared objects through Answer, not through a ResultBox.
    Fibers::Routine GetTeamLeaderboard(std::string country,
                                       Answer<std::vector<std::shared_ptr<ITeam>>> r) override {
        return teamLeaderboardOperations->GetTeamLeaderboard(std::move(country), std::move(r));
    }
    Fibers::Routine GetUserLeaderboard(std::string country,
                                       Answer<std::vector<std::shared_ptr<ITeamUser>>> r) override {
        return teamLeaderboardOperations->GetUserLeaderboard(std::move(country), std::move(r));
    }
    // Either table may be absent. An absent optional and a present but empty Hashtable stay
    // distinct on the way through, so the settings operation can still tell them apart.
    Fibers::Routine PatchSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                  ResultBox<Hashtable> r) override {
        return teamSettingsOperations->PatchSettings(std::move(set), std::move(unset), std::move(r));
    }

private:
    // Shared ownership keeps every topic operation alive as long as this object. The fields are
    // declared in the order of the constructor's initializer list, which is also the order they
    // are initialized in; keep the two aligned when adding a topic.
    std::shared_ptr<ITeamCreationOperations> teamCreationOperations;
    std::shared_ptr<ITeamEditOperations> teamEditOperations;
    std::shared_ptr<ITeamGetOperations> teamGetOperations;
    std::shared_ptr<ITeamInviteOperations> teamInviteOperations;
    std::shared_ptr<ITeamJoinOperations> teamJoinOperations;
    std::shared_ptr<ITeamLeaveOperations> teamLeaveOperations;
    std::shared_ptr<ITeamSearchOperations> teamSearchOperations;
    std::shared_ptr<ITeamChatOperations> teamChatOperations;
    std::shared_ptr<ITeamInboxOperations> teamInboxOperations;
    std::shared_ptr<ITeamHelpOperations> teamHelpOperations;
    std::shared_ptr<ITeamLeaderboardOperations> teamLeaderboardOperations;
    std::shared_ptr<ITeamSettingsOperations> teamSettingsOperations;
};

// Lets code that knows only IRequestHelpTeamOperation ask for lives: Execute takes nothing but the
// Answer and ends in the help operation's RequestLives.
class RequestLivesTeamOperation final : public IRequestHelpTeamOperation {
public:
    explicit RequestLivesTeamOperation(std::shared_ptr<ITeamOperations> teamOperations)
        : teamOperations(std::move(teamOperations)) {}
    Fibers::Routine Execute(Answer<bool> result) override {
        return teamOperations->RequestLives(std::move(result));
    }

private:
    // Typed as the interface, so the adapter works over any ITeamOperations. It must not be null,
    // as Execute calls through it unchecked.
    std::shared_ptr<ITeamOperations> teamOperations;
};

// The sending counterpart of RequestLivesTeamOperation: Execute also needs the id of the request
// being answered.
class SendLifeHelpTeamOperation final : public ISendHelpTeamOperation {
public:
    explicit SendLifeHelpTeamOperation(std::shared_ptr<ITeamOperations> teamOperations)
        : teamOperations(std::move(teamOperations)) {}
    Fibers::Routine Execute(std::string requestId, Answer<bool> result) override {
        return teamOperations->SendLifeHelp(std::move(requestId), std::move(result));
    }

private:
    std::shared_ptr<ITeamOperations> teamOperations;
};

// The team operations, made once per run over the teams core.
class TeamsOperationsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsOperationsSystemComposer(
        std::shared_ptr<ISwitchTeamViewProvider> viewProvider, std::shared_ptr<Purchasing::IShop> shop,
        std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViewControllersFactory,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<ITeamCloud> teamCloud, std::shared_ptr<ITeamUserAccount> teamUserAccount,
        std::shared_ptr<ITeamSynchronizer> teamSynchronizer, std::shared_ptr<ITeamDetails> teamDetails,
        std::shared_ptr<IItemsForTeams> itemsForTeams);

    // These four are public so that other code can take them from the composer; copying a pointer
    // keeps its object alive even after the composer is gone.
    std::shared_ptr<ITeamOperations> teamOperations;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
    std::shared_ptr<ITeamEvents> teamEvents;
    std::shared_ptr<ITime> time;

private:
    // Holding the two event sources here keeps them alive for at least the composer's lifetime.
    std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    // Declared last, so it is released first, before the event sources above it. Keep that order
    // when adding fields.
    std::shared_ptr<ServerTimeSync> serverTimeSync_;
};

void RegisterTeamsOperationsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Teams
