/*
 * Runs the player's team actions as fiber routines. The usual path is to check the input, ask for
 * confirmation, show a wait message, send the request through CallWithRetry and write the outcome
 * into a box shared with the caller. A parent goes on once the child routine it yielded has ended,
 * so a box is read after the yield that fills it. Team events go out after the server has accepted
 * the change. A routine that stops at a failed check or a declined dialog leaves the result box as
 * the caller made it, so the caller's starting value is the answer then.
 */
#include "social/teams/operations/TeamActionOperations.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "economy/purchasing/IShop.h"
#include "platform/system/Format.h"
#include "platform/system/Utf16.h"
#include "social/teams/TeamSorters.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::Teams {

namespace {

// The box is made here and handed to a cloud call, which puts a result object into it. The call
// may end without one, so code that reads box->value itself tests the pointer first.
template <class R> ResultBox<R> Box() {
    return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<R>>>();
}

// Player text goes into a translated text only as an argument, never as the format.
std::string Filled(const char* source, const std::string& argument) {
    return System::Format(L::Get(source), argument);
}

// Shows the wait message now and closes it when the routine that yields this marker ends, also
// when its fiber is terminated.
Fibers::FiberOnExit WaitMessageFor(IDialogDisplayer& displayer) {
    displayer.ShowWaitMessage();
    // The closing action keeps a reference, so the displayer has to outlive the fiber. The marker
    // has to be yielded by the routine whose end should close the message; calling this function
    // alone shows the message and ties the closing to nothing.
    return Fibers::FiberOnExit{[&displayer] { displayer.CloseWaitMessage(); }};
}

// The order is current name, current banner, new name, new banner. All four are strings, so
// swapped arguments would still compile and the dialog would show the teams the wrong way round.
SwitchTeamInfo SwitchTo(const ITeam& current, const std::string& newName, const std::string& newBanner) {
    return SwitchTeamInfo{current.Name(), current.Banner(), newName, newBanner};
}

// Cuts white space from both ends and keeps it inside: "  Red Fox " becomes "Red Fox". The
// validations use it, so a name made of spaces counts as no name.
std::string Trimmed(const std::string& text) {
    // The parameter is an unsigned char because std::isspace is undefined for negative values, and
    // the bytes of a UTF-8 name can be negative as plain char.
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), space);
    auto end = std::find_if_not(text.rbegin(), text.rend(), space).base();
    // For a text of spaces alone, the forward search stops at the end and the backward one at the
    // start, so begin lies behind end. The comparison turns that reversed range into an empty
    // string instead of building a string from it.
    return begin < end ? std::string(begin, end) : std::string();
}

} // namespace

// The event is about the joiner, not about the player whose game sends it: this runs on the side
// of the one who accepts the request, which is why the joiner's id is passed along.
void TeamFundamentalsAnalyticsReporter::JoinRequestAccepted(const std::string& teamId, std::int32_t teamSize,
                                                            const std::string& joinerId) {
    analytics->LogEvent(std::make_shared<TeamJoinedEvent>(
        teamId, TeamActivityAnalyticsTypes::REQUEST_TYPE_ACCEPT, teamSize, joinerId));
}

// ---- creating and editing ----------------------------------------------------------------------

bool TeamCreationValidation::IsNameInvalid() const {
    // Looks at the trimmed name, so "   " is refused in the same way as "".
    return Trimmed(teamSettings.Name).empty();
}

// The comparison is strict, so a name of exactly the minimum length passes. "潮汐" is 6 bytes in
// UTF-8 but 2 UTF-16 code units: with a minimum of 3 it is too short. A character outside the
// basic plane, such as most emoji, counts as 2.
bool TeamCreationValidation::IsNameTooShort() const {
    // Characters as the search counts them: a name counted in bytes let "潮汐" through, and then no
    // search could find it.
    return static_cast<std::int64_t>(System::Utf16::CodeUnitCount(Trimmed(teamSettings.Name))) <
           teamEditDetails->MinTeamNameLength();
}

// Shows one message, for the first check that fails. The empty name comes before the short one
// because an empty name is also shorter than any positive minimum and would otherwise get the
// message about length. With nothing wrong the routine ends without a dialog.
Fibers::Routine TeamCreationValidation::ShowInvalidReason() {
    if (IsNameInvalid())
        co_yield dialogDisplayer->ShowErrorMessage(L::Get("You need to choose a name for your team."));
    else if (IsNameTooShort())
        co_yield dialogDisplayer->ShowErrorMessage(
            System::Format(L::Get("Your team's name needs to be at least {0} characters long."),
                           teamEditDetails->MinTeamNameLength()));
    else if (IsBannerInvalid())
        co_yield dialogDisplayer->ShowErrorMessage(L::Get("You need to choose a banner for your team."));
}

Fibers::Routine TeamEditValidation::ShowInvalidReason() {
    // Any failed check gets the banner message, so a further rule in IsValid would need its own
    // branch and text here.
    if (!IsValid())
        co_yield dialogDisplayer->ShowErrorMessage(L::Get("You need to choose a banner for your team."));
}

// Called once the server has confirmed the new team. The price is taken first and the event
// follows, so listeners of the event run after the attempt to pay. The event goes out even when
// the payment was refused, because the player is in the team by then.
void TeamCreationFinalizer::OnTeamCreated() {
    Purchasing::Context context;
    context.SourceCategory = ANALYTICS_SOURCE_CATEGORY;
    const GameItems::GameItemAmount price{itemsForTeams->CoinsGameItemId(), teamEditDetails->CostToCreate()};
    const Purchasing::TransactionResult spent = shop->Spend(price, context);
    // The team exists on the server whatever the wallet says: the refusal is reported, not undone.
    if (!spent.Succeeded())
        KorvaneLogging::Log::Error(TeamsLogCategory::Instance(), [&] {
            return "The price of a created team could not be spent: code " +
                   std::to_string(static_cast<int>(spent.Code));
        });
    teamEvents->OnPlayerJoinedTeam();
}

// Answers without showing a dialog, so it can serve to enable or disable a button. CreateTeam runs
// the same validation again, as the settings it gets need not be the ones tested here.
bool TeamCreationOperations::CanCreateTeam(const TeamSettings& teamSettings) {
    return TeamCreationValidation(teamSettings, teamEditDetails, c.dialogDisplayer).IsValid();
}

// The settings and the result box are taken by value because a coroutine can run on after its
// caller's arguments are gone; by-value parameters are kept in its frame.
Fibers::Routine TeamCreationOperations::CreateTeam(TeamSettings teamSettings, Answer<bool> result) {
    // Both objects live in the coroutine frame and so survive its suspensions. The routine from
    // ShowInvalidReason works on validation while this one waits, which a temporary inside a
    // finished function could not offer.
    TeamCreationValidation validation(teamSettings, teamEditDetails, c.dialogDisplayer);
    TeamCreationFinalizer finalizer(shop, teamEditDetails, c.teamEvents, itemsForTeams);
    if (!validation.IsValid()) {
        co_yield validation.ShowInvalidReason();
        co_return;
    }
    auto confirmed = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield c.dialogDisplayer->ShowConfirmationDialog(
        L::Get("Create team?"), Filled("Do you want to create a team with the name {0}?", teamSettings.Name),
        confirmed);
    // Only the confirmation closes, which its own wait did: another feature's dialog stays.
    if (!confirmed->value) co_return;
    // Comes after the confirmation, so the wait message does not cover the question, and before
    // the request, so it stays up until this routine ends.
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<TeamCreationResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    // The first lambda starts one request into the box it is given, the second makes an error
    // handler. Both may be needed again for a retry, so they hold their own copies of what they
    // use, and a repeated request sends the same settings.
    co_yield CallWithRetry<TeamCreationResult>(
        [cloud, teamSettings](auto b) { return cloud->CreateTeam(teamSettings, b); },
        [factory] { return factory->CreateTeamCreationCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
    // The price is charged after the server has made the team, so a failed creation costs the
    // player nothing.
    if (result->value) finalizer.OnTeamCreated();
}

// The validation is optional: with a null pointer the settings go to the server without a check
// here.
Fibers::Routine TeamEditOperations::EditTeam(TeamSettings teamSettings,
                                             std::shared_ptr<IValidation> validation, Answer<bool> result) {
    if (validation && !validation->IsValid()) {
        co_yield validation->ShowInvalidReason();
        co_return;
    }
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, teamSettings](auto b) { return cloud->UpdateTeam(teamSettings, b); },
        [factory] { return factory->CreateTeamUpdateCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
    if (!result->value) co_return;
    // The account takes over the new settings before the event goes out, so that a listener that
    // reads the account finds the edited values and not the old ones. A failed update has returned
    // above and changes neither.
    c.teamUserAccount->UpdateMyTeamSettingsLocally(teamSettings);
    c.teamEvents->OnTeamEdited(teamSettings);
}

// ---- leaving and removing ----------------------------------------------------------------------

Fibers::Routine TeamEditOperations::RemoveMemberFromTeam(std::shared_ptr<ITeamUser> member,
                                                         Answer<bool> result) {
    // A null member ends the routine before any dialog, with the result left as it was.
    if (!member) co_return;
    auto confirmed = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield c.dialogDisplayer->ShowConfirmationDialog(
        L::Get("Remove member?"), Filled("Do you want to remove {0} from your team?", member->Name()),
        confirmed);
    if (!confirmed->value) co_return;
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    // The lambda keeps the id and not the member, so the request names the same person even if the
    // member object changes while the fiber waits.
    const std::string memberId = member->Id();
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, memberId](auto b) { return cloud->RemoveMemberFromTeam(memberId, b); },
        [factory] { return factory->CreateTeamRemoveMemberCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

// Asks nothing and shows no wait message of its own; JoinTeam calls it under the wait message it
// has already put up. A caller that wants a confirmation has to get it before this runs. The event
// goes out on success, also when the leave is the first half of a switch.
Fibers::Routine TeamLeaveOperations::LeaveTeam(Answer<bool> result) {
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud](auto b) { return cloud->LeaveTeam(b); },
        [factory] { return factory->CreateTeamLeaveCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
    if (result->value) c.teamEvents->OnPlayerLeftTeam();
}

// ---- joining -----------------------------------------------------------------------------------

bool TeamJoinValidation::IsLevelTooLow() const {
    // Without a team user the level counts as 0, so such a player passes only when the team
    // requires 0 or less. A level equal to the requirement is enough: 20 joins a team that
    // requires 20, 19 does not.
    auto me = teamUserAccount->MyTeamUser();
    return (me ? me->Level() : 0) < teamToJoin->RequiredLevel();
}

// JoinTeam leaves the old team before it turns to the new one, and a closed team gets a request
// instead of a join. A member let through here would be without a team until the owner answers.
bool TeamJoinValidation::IsSwitchingToClosedTeam() const {
    return teamUserAccount->IsTeamMember() && teamToJoin->IsClosed();
}

// The level is tested first, so a player who fails both checks reads about the level. That order
// spares them leaving their team for one they could not enter anyway.
Fibers::Routine TeamJoinValidation::ShowInvalidReason() {
    if (IsLevelTooLow())
        co_yield dialogDisplayer->ShowInfoMessage(L::Get("Too low level"),
                                                  L::Get("You're not at a high enough level to join this "
                                                         "team. Complete more levels, then try again."));
    else if (IsSwitchingToClosedTeam())
        co_yield dialogDisplayer->ShowInfoMessage(L::Get("Join closed team"),
                                                  Filled("{0} is a closed team. Please leave your current "
                                                         "team, before requesting access to a closed team.",
                                                         teamToJoin->Name()));
}

// Covers three cases: joining an open team without having one, switching from a team to an open
// one, and asking a closed team for access. Null, a failed validation and a declined switch end it
// before anything is sent to the server.
Fibers::Routine TeamJoinOperations::JoinTeam(std::shared_ptr<ITeam> team, Answer<bool> result) {
    if (!team) co_return;
    TeamJoinValidation validation(team, c.teamUserAccount, c.dialogDisplayer);
    if (!validation.IsValid()) {
        co_yield validation.ShowInvalidReason();
        co_return;
    }
    bool leaveFirst = false;
    if (c.teamUserAccount->IsTeamMember()) {
        auto switching = std::make_shared<Fibers::EnumeratorResult<bool>>();
        co_yield c.dialogDisplayer->ShowSwitchTeamDialog(
            SwitchTo(*c.teamUserAccount->MyTeam(), team->Name(), team->Banner()), switching);
        if (!switching->value) co_return;
        // The agreement is only noted here. The leave itself waits until the wait message is up,
        // so that both requests of a switch run under the same message.
        leaveFirst = true;
    }
    co_yield WaitMessageFor(*c.dialogDisplayer);
    if (leaveFirst) {
        auto left = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // The object is a local of this frame because the LeaveTeam routine reads its members
        // while this one is suspended; it has to exist until that routine has ended.
        TeamLeaveOperations leave(c);
        co_yield leave.LeaveTeam(left);
        // A failed leave stops the switch: the player is still in the old team, and a join must
        // not be sent from there.
        if (!left->value) co_return;
    }
    if (team->IsClosed()) {
        // The request gets a throwaway box. Sending it does not make the player a member, so its
        // outcome is not passed on as the answer to the join, and no joined event is raised.
        co_yield AskToJoinTeam(team, std::make_shared<Fibers::EnumeratorResult<bool>>());
        co_return;
    }
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, team](auto b) { return cloud->JoinTeam(team, b); },
        [factory] { return factory->CreateTeamJoinCloudErrorHandler(); }, box);
    // A failed join after a leave leaves the player without a team, as the server has it.
    result->value = Succeeded(box);
    if (result->value) c.teamEvents->OnPlayerJoinedTeam();
}

// Needs a team that is not null, which JoinTeam has tested before it comes here. True in the
// result means that the request was sent, not that the player is in the team; the owner decides
// later, so no team event follows.
Fibers::Routine TeamJoinOperations::AskToJoinTeam(std::shared_ptr<ITeam> team, Answer<bool> result) {
    auto confirmed = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield c.dialogDisplayer->ShowConfirmationDialog(
        L::Get("Closed team"), Filled("{0} is a closed team. Do you want to request to join?", team->Name()),
        confirmed);
    if (!confirmed->value) co_return;
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, team](auto b) { return cloud->AskToJoinTeam(team, b); },
        [factory] { return factory->CreateTeamAskToJoinCloudErrorHandler(); }, box);
    if (Succeeded(box))
        co_yield c.dialogDisplayer->ShowInfoMessage(
            L::Get("Request sent"),
            Filled("Your request to join {0} was sent. You need to wait for the owner to accept you.",
                   team->Name()));
    // Set after the message has been closed, so the caller learns of the success once the player
    // has read it.
    result->value = Succeeded(box);
}

// Works in three steps: accept on the server, synchronize the team, report the joiner with the
// team's size. The outcome hangs on the first step alone; trouble in the later ones is logged or
// bridged and the result is still true.
Fibers::Routine TeamJoinOperations::AcceptJoinRequest(std::string requestId, std::string joinerId,
                                                      Answer<bool> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, requestId](auto b) { return cloud->AcceptJoinRequest(requestId, b); },
        [factory] { return factory->CreateAcceptJoinRequestCloudErrorHandler(); }, box);
    // False is written before the early return, so a failed accept gives a definite answer
    // whatever the box held before.
    result->value = false;
    if (!Succeeded(box)) co_return;
    auto synchronized =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TeamSynchronizationResult>>>();
    // Runs before the report so that the member count can come from a team fetched after the
    // accept. If the cached team were used first, a team growing from 9 to 10 could be reported
    // with 9.
    co_yield c.teamSynchronizer->Synchronize(synchronized);
    // A failed synchronization still reports the joiner, with the team the cache holds.
    std::shared_ptr<ITeam> team =
        synchronized->value && synchronized->value->WasSuccessful && synchronized->value->Team
            ? synchronized->value->Team
            : c.teamUserAccount->MyTeam();
    // Both sources can come up empty: the synchronization may bring no team and the account may
    // hold none. The report needs an id, so a team with an empty one is logged as well instead of
    // sent.
    if (team && !team->Id().empty())
        analyticsReporter->JoinRequestAccepted(team->Id(), team->MemberCount(), joinerId);
    else
        KorvaneLogging::Log::Error(TeamsLogCategory::Instance(), [&] {
            return "An accepted join request has no team to report: " + joinerId;
        });
    result->value = true;
}

Fibers::Routine TeamJoinOperations::RejectJoinRequest(std::string requestId, Answer<bool> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, requestId](auto b) { return cloud->RejectJoinRequest(requestId, b); },
        [factory] { return factory->CreateRejectJoinRequestCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

// ---- invites -----------------------------------------------------------------------------------

Fibers::Routine TeamInviteOperations::Invite(std::shared_ptr<ITeamUser> friendUser, Answer<bool> result) {
    if (!friendUser) co_return;
    // The player has to be in a team here, as the team is read without a test. The friend's level
    // may equal the requirement; the check comes before the wait message so that a refusal shows
    // just the error.
    if (friendUser->Level() < c.teamUserAccount->MyTeam()->RequiredLevel()) {
        co_yield c.dialogDisplayer->ShowErrorMessage(
            L::Get("Your friend is not at a high enough level to join your team."));
        co_return;
    }
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    const std::string friendId = friendUser->Id();
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, friendId](auto b) { return cloud->SendInvite(friendId, b); },
        [factory] { return factory->CreateSendInviteCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

// Handles a missing team description, a switch from another team, and the two ways a successful
// accept can end. In a switch it sends no separate leave, unlike JoinTeam: the accept is the one
// request made.
Fibers::Routine TeamInviteOperations::AcceptInvite(std::string inviteId, std::shared_ptr<TeamData> teamData,
                                                   Answer<bool> result) {
    // From here on teamData can be dereferenced. Missing fields become empty strings in the switch
    // dialog through value_or.
    if (!teamData) teamData = TeamData::Null();
    if (c.teamUserAccount->IsTeamMember()) {
        auto switching = std::make_shared<Fibers::EnumeratorResult<bool>>();
        co_yield c.dialogDisplayer->ShowSwitchTeamDialog(SwitchTo(*c.teamUserAccount->MyTeam(),
                                                                  teamData->Name.value_or(""),
                                                                  teamData->Banner.value_or("")),
                                                         switching);
        if (!switching->value) co_return;
    }
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<AcceptInviteResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    std::shared_ptr<const TeamData> sent = teamData;
    co_yield CallWithRetry<AcceptInviteResult>(
        [cloud, inviteId, sent](auto b) { return cloud->AcceptInvite(inviteId, sent, b); },
        [factory] { return factory->CreateAcceptInviteCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
    if (!result->value) co_return;
    // An accepted invite can still end in a request the owner has to approve. The result is true
    // in both cases, so a caller that needs to know whether the player is now a member has to go
    // by the joined event.
    if (box->value->DidJoin) {
        c.teamEvents->OnPlayerJoinedTeam();
    } else {
        co_yield c.dialogDisplayer->ShowInfoMessage(L::Get("Request sent"),
                                                    L::Get("The owner of the team has been notified that you "
                                                           "want to join. Please wait for their response."));
    }
}

Fibers::Routine TeamInviteOperations::RejectInvite(std::string inviteId, Answer<bool> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, inviteId](auto b) { return cloud->RejectInvite(inviteId, b); },
        [factory] { return factory->CreateRejectInviteCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

// ---- chat and inbox ----------------------------------------------------------------------------

Fibers::Routine TeamChatOperations::SendChatMessage(std::string message, Answer<bool> result) {
    // Each Retry is a whole new send with a new box; the result is the last one's.
    while (true) {
        // The box is new for each send so that an answer from an earlier attempt cannot be taken
        // for this one's.
        auto box = Box<ICloudRequestResult>();
        co_yield c.teamCloud->SendMessage(message, box);
        result->value = Succeeded(box);
        auto handler = c.cloudErrorHandlerFactory->CreateSendChatMessageCloudErrorHandler();
        // The handler sees the outcome of every send, successful ones too, so it has to cope with
        // the success code. Without a response it gets -1 and "no response". The loop ends as soon
        // as it does not ask for a retry.
        co_yield handler->HandleError(box->value ? box->value->ReturnCode() : -1,
                                      box->value ? box->value->ErrorInfo() : std::string("no response"));
        if (!handler->DidAskForRetry()) co_return;
    }
}

// Goes to the cloud without retry, error handler or wait message, and so do the look-ups down to
// GetJoinRequests. They fill the caller's box directly, so the caller has to test it for a missing
// or failed result.
Fibers::Routine TeamChatOperations::GetFullChat(ResultBox<GetChatMessagesResult> result) {
    co_yield c.teamCloud->GetFullChat(result);
}

Fibers::Routine TeamChatOperations::GetChatSinceMessage(std::string messageId, std::string messageTimestamp,
                                                        ResultBox<GetChatMessagesResult> result) {
    co_yield c.teamCloud->GetChatSinceMessage(std::move(messageId), std::move(messageTimestamp), result);
}

Fibers::Routine TeamInboxOperations::GetNewItemsCount(std::string latestReceivedTimestamp,
                                                      ResultBox<GetNewInboxItemCountResult> result) {
    co_yield teamCloud->GetNewItemsCount(std::move(latestReceivedTimestamp), result);
}

Fibers::Routine TeamInboxOperations::GetInvites(ResultBox<GetInvitesResult> result) {
    co_yield teamCloud->GetInvites(result);
}

Fibers::Routine TeamInboxOperations::GetJoinRequests(ResultBox<GetJoinRequestsResult> result) {
    co_yield teamCloud->GetJoinRequests(result);
}

// ---- help --------------------------------------------------------------------------------------

Fibers::Routine TeamHelpOperations::SendLifeHelp(std::string requestId, Answer<bool> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, requestId](auto b) { return cloud->SendLife(requestId, b); },
        [factory] { return factory->CreateSendLifeCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

Fibers::Routine TeamHelpOperations::SendBoosterHelp(std::string requestId, Answer<bool> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, requestId](auto b) { return cloud->SendBooster(requestId, b); },
        [factory] { return factory->CreateSendBoosterCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

// The flag success tells how the helper's attempt at the level ended and is sent along as data.
// The result tells whether that report reached the server, so a lost attempt reported properly
// gives true. No wait message is shown.
Fibers::Routine TeamHelpOperations::SendLevelHelp(std::string requestId, bool success, Answer<bool> result) {
    auto box = Box<ICloudRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, requestId, success](auto b) {
            return cloud->SendLevelHelpAttemptFinished(requestId, success, b);
        },
        [factory] { return factory->CreateSendLevelHelpCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

Fibers::Routine TeamHelpOperations::RequestLives(Answer<bool> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<RequestHelpsRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    // Read once before the call, so a retry asks for the same number of lives even if the
    // configuration changes in between. RequestBoosters fixes its boosters and tiers in the same
    // way.
    const std::int32_t lives = teamHelpDetails->RequestLivesCount();
    co_yield CallWithRetry<RequestHelpsRequestResult>(
        [cloud, lives](auto b) { return cloud->RequestLives(lives, b); },
        [factory] { return factory->CreateRequestLivesCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

Fibers::Routine TeamHelpOperations::RequestBoosters(Answer<bool> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto box = Box<RequestHelpsRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    const std::string boosterType =
        ItemListConverter::GameItemAmountsToString(teamHelpDetails->HelpBoosters());
    const std::vector<BoosterRequestTier> tiers = teamHelpDetails->BoosterTiers();
    co_yield CallWithRetry<RequestHelpsRequestResult>(
        [cloud, boosterType, tiers](auto b) { return cloud->RequestBoosters(boosterType, tiers, b); },
        [factory] { return factory->CreateRequestBoostersCloudErrorHandler(); }, box);
    result->value = Succeeded(box);
}

Fibers::Routine TeamHelpOperations::RequestLevelHelp(LevelHelpRequestData data,
                                                     ResultBox<RequestLevelHelpRequestResult> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    // The caller's own box goes into the call, so the caller reads the full reply and not just a
    // yes or no. ClaimBoosters and ClaimLevelHelp do the same.
    co_yield CallWithRetry<RequestLevelHelpRequestResult>(
        [cloud, data](auto b) {
            return cloud->RequestLevelHelp(data.AttemptCount, data.LevelIndex, data.LevelDatabaseId, b);
        },
        [factory] { return factory->CreateRequestLevelHelpCloudErrorHandler(); }, result);
}

Fibers::Routine TeamHelpOperations::ClaimBoosters(std::string requestId,
                                                  ResultBox<ClaimBoostersRequestResult> result) {
    co_yield WaitMessageFor(*c.dialogDisplayer);
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ClaimBoostersRequestResult>(
        [cloud, requestId](auto b) { return cloud->ClaimBoosters(requestId, b); },
        [factory] { return factory->CreateClaimBoostersCloudErrorHandler(); }, result);
}

// Unlike ClaimBoosters it shows no wait message; a caller that wants the screen covered has to do
// that itself.
Fibers::Routine TeamHelpOperations::ClaimLevelHelp(std::string requestId,
                                                   ResultBox<ICloudRequestResult> result) {
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<ICloudRequestResult>(
        [cloud, requestId](auto b) { return cloud->ClaimLevelHelp(requestId, b); },
        [factory] { return factory->CreateClaimLevelHelpCloudErrorHandler(); }, result);
}

Fibers::Routine
TeamHelpOperations::GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> result) {
    co_yield c.teamCloud->GetActiveLevelHelpRequest(result);
}

// ---- leaderboards, search, settings and look-ups -----------------------------------------------

Fibers::Routine
TeamLeaderboardOperations::GetTeamLeaderboard(std::string country,
                                              Answer<std::vector<std::shared_ptr<ITeam>>> result) {
    auto box = Box<GetLeaderboardTeamsResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<GetLeaderboardTeamsResult>(
        [cloud, country](auto b) { return cloud->GetTeamLeaderboard(country, b); },
        [factory] { return factory->CreateGetTeamLeaderboardCloudErrorHandler(); }, box);
    auto teams =
        ScoreTeamSorter().Sort(box->value ? box->value->Teams : std::vector<std::shared_ptr<ITeam>>());
    // The player's own team is always listed, last when the server's list does not hold it.
    if (c.teamUserAccount->IsTeamMember()) {
        auto mine = c.teamUserAccount->MyTeam();
        const bool listed = std::any_of(teams.begin(), teams.end(),
                                        [&](const auto& team) { return team && team->Id() == mine->Id(); });
        // Added after the sorting, so it stands last whatever its score: behind 50 listed teams it
        // is entry 51. Sorting afterwards would give it a place the server did not.
        if (!listed) teams.push_back(mine);
    }
    result->value = std::move(teams);
}

// Sorts what the server sent and adds nobody: a player who is not in the list stays out of it,
// unlike their team in GetTeamLeaderboard.
Fibers::Routine
TeamLeaderboardOperations::GetUserLeaderboard(std::string country,
                                              Answer<std::vector<std::shared_ptr<ITeamUser>>> result) {
    auto box = Box<GetLeaderboardUsersResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<GetLeaderboardUsersResult>(
        [cloud, country](auto b) { return cloud->GetUserLeaderboard(country, b); },
        [factory] { return factory->CreateGetUserLeaderboardCloudErrorHandler(); }, box);
    result->value =
        ScoreUserSorter().Sort(box->value ? box->value->Users : std::vector<std::shared_ptr<ITeamUser>>());
}

// Filters, order and limit are passed on and nothing is sorted or cut here. The filter object is
// shared and not copied, so it should stay unchanged until the search has ended; a retry would
// read the changed one.
Fibers::Routine TeamSearchOperations::Search(std::shared_ptr<ISearchFilters> searchFilters,
                                             std::string sortFieldName, bool descending,
                                             std::int32_t maxResults, ResultBox<SearchResult> searchResult) {
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<SearchResult>(
        [cloud, searchFilters, sortFieldName, descending, maxResults](auto b) {
            return cloud->SearchForTeam(searchFilters, sortFieldName, descending, maxResults, b);
        },
        [factory] { return factory->CreateSearchForTeamCloudErrorHandler(); }, searchResult);
}

Fibers::Routine TeamGetOperations::GetTeam(std::string teamId, std::vector<std::string> fields,
                                           ResultBox<ITeam> result) {
    auto box = Box<GetTeamResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<GetTeamResult>(
        [cloud, teamId, fields](auto b) { return cloud->GetTeam(teamId, fields, b); },
        [factory] { return factory->CreateGetTeamCloudErrorHandler(); }, box);
    // A failed call and a reply without a team both give Team::Null(), so the caller cannot tell
    // them apart from the result.
    result->value = Succeeded(box) && box->value->Team ? box->value->Team : Team::Null();
}

Fibers::Routine TeamGetOperations::GetUserTeam(std::vector<std::string> fields, ResultBox<ITeam> result) {
    auto box = Box<GetTeamResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<GetTeamResult>([cloud, fields](auto b) { return cloud->GetUserTeam(fields, b); },
                                          [factory] { return factory->CreateGetTeamCloudErrorHandler(); },
                                          box);
    result->value = Succeeded(box) && box->value->Team ? box->value->Team : Team::Null();
}

Fibers::Routine TeamGetOperations::GetTeamSettings(ResultBox<Hashtable> result) {
    auto team = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITeam>>>();
    // Asks for the settings field alone, which keeps the reply small; the other fields of this
    // team are not to be relied on.
    co_yield GetUserTeam({"settings"}, team);
    // The player's team settings as the server keeps them; an empty table without a team.
    result->value = std::make_shared<Hashtable>(
        team->value && team->value->Settings() ? *team->value->Settings() : Hashtable());
}

Fibers::Routine TeamSettingsOperations::PatchSettings(std::optional<Hashtable> set,
                                                      std::optional<Hashtable> unset,
                                                      ResultBox<Hashtable> result) {
    auto box = Box<PatchTeamSettingsRequestResult>();
    auto cloud = c.teamCloud;
    auto factory = c.cloudErrorHandlerFactory;
    co_yield CallWithRetry<PatchTeamSettingsRequestResult>(
        [cloud, set, unset](auto b) { return cloud->PatchTeamSettings(set, unset, b); },
        [factory] { return factory->CreateGetTeamCloudErrorHandler(); }, box);
    // Null means that the call failed, an empty table that it succeeded without settings in the
    // reply. GetTeamSettings differs: it gives an empty table after a failure too.
    result->value =
        Succeeded(box) ? std::make_shared<Hashtable>(box->value->Settings.value_or(Hashtable())) : nullptr;
}

} // namespace KorvaneModules::Teams
