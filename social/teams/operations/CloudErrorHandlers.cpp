/*
 * Turns the return code of a server call into what the player sees. A handler lets codes from zero
 * up pass, offers a retry when the connection failed, and otherwise asks its message rule for a
 * text to show. The factory's methods differ mainly in the rule they supply: some choose the text
 * by return code, others by the server's exact error info, and both kinds fall back to a default
 * text. Rules own their texts, so they stay valid after the factory method has returned.
 */
#include "social/teams/operations/CloudErrorHandlers.h"

#include "core/localization/L.h"

#include <map>

namespace KorvaneModules::Teams {

// Both arguments are taken by value, so the coroutine keeps its own copies while a dialog is open.
// For example, 0 ends at once, -10000 opens the retry dialog, and -18 goes to the message rule.
Fibers::Routine CloudErrorHandlerWithRetryDialog::HandleError(std::int32_t returnCode,
                                                              std::string errorInfo) {
    // 0 and 1 (already the latest) are answers, not errors.
    if (returnCode >= 0) co_return;
    if (returnCode == ClientConnectionError) {
        // The dialog writes the player's choice into this shared box, which is read once the yield
        // resumes.
        auto retry = std::make_shared<Fibers::EnumeratorResult<bool>>();
        co_yield ShowRetryDialog(retry);
        // Stored in the member because the caller asks DidAskForRetry only after this routine has
        // ended.
        didAskForRetry = retry->value;
        if (!didAskForRetry) teamEvents->OnConnectionLost();
        co_return;
    }
    // A virtual call, so a derived handler can change how server errors are shown while keeping
    // the retry branch above.
    co_yield ShowErrorDialog(returnCode, std::move(errorInfo));
}

Fibers::Routine CloudErrorHandlerWithRetryDialog::ShowErrorDialog(std::int32_t returnCode,
                                                                  std::string errorInfo) {
    // An empty rule is how a silent handler is expressed. Calling an empty std::function would
    // throw, so this test has to come first.
    if (!messages) co_return;
    // A rule may also return no text, and then no dialog opens. The text is localized here, so
    // rules return the untranslated English.
    if (auto text = messages(returnCode, errorInfo))
        co_yield dialogDisplayer->ShowErrorMessage(L::Get(*text));
}

Fibers::Routine CloudErrorHandlerWithRetryDialog::ShowRetryDialog(Answer<bool> result) {
    // Titled as every other screen that cannot reach the back end titles it.
    co_yield dialogDisplayer->ShowConfirmationDialog(
        L::Get("No internet connection"),
        L::Get("You need to be connected to the internet to use this feature. Please check your connection "
               "and try "
               "again."),
        L::Get("Retry"), L::Get("Cancel"), result);
}

namespace {

// A default text, replaced by the text of the server's exact error info when it is listed.
ErrorMessageRule ByErrorInfo(std::string fallback, std::map<std::string, std::string> byInfo = {}) {
    // Both captures are owned by the lambda; capturing by reference would leave it pointing at
    // parameters that end with this function.
    return
        [fallback = std::move(fallback), byInfo = std::move(byInfo)](std::int32_t, const std::string& info) {
            // The match is exact, including case and punctuation. "Team is full" finds its own
            // text under the join rule, while "team is full" gets the fallback.
            const auto found = byInfo.find(info);
            return std::optional<std::string>(found != byInfo.end() ? found->second : fallback);
        };
}

// Selects by return code and ignores the error info, the reverse of ByErrorInfo. An unlisted code
// gets the fallback.
ErrorMessageRule ByCode(std::string fallback, std::map<std::int32_t, std::string> byCode) {
    return
        [fallback = std::move(fallback), byCode = std::move(byCode)](std::int32_t code, const std::string&) {
            const auto found = byCode.find(code);
            return std::optional<std::string>(found != byCode.end() ? found->second : fallback);
        };
}

// Shared by the join texts and by team creation, where one rule finds it by error info and the
// other by code.
const char* const AlreadyInATeam = "You're already part of a team.";
const char* const InvalidTeamName =
    "The chosen team name is invalid. Emojis and other special characters are not allowed.";
const char* const AlreadySentBooster = "You already sent a booster to this request.";

// Returns a new map on each call, so the ask-to-join handler can add an entry without changing the
// plain join.
std::map<std::string, std::string> JoinTexts() {
    return {{"Profile is already part of a team", AlreadyInATeam},
            {"Team is full", "The team you tried to join is already full."},
            {"Team level requirement not met",
             "You're not at a high enough level to join this team. Complete more levels, then try again."},
            {"Profile joined too many teams",
             "You\u2019ve joined too many teams during the past 24 hours. Please "
             "wait a bit before trying to join another team."}};
}

} // namespace

// The empty braces make an empty rule. A lost connection still opens the retry dialog.
std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::Silent() {
    return With({});
}

// Every handler except the team default one is made here, so they all get the factory's own dialog
// displayer and events.
std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::With(ErrorMessageRule rule) {
    return std::make_shared<CloudErrorHandlerWithRetryDialog>(dialogDisplayer, teamEvents, std::move(rule));
}

// Unlike Silent, this handler ignores even a lost connection: no dialog, no ConnectionLost event
// and no second attempt.
std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateTeamDefaultCloudErrorHandler() {
    return std::make_shared<TeamDefaultCloudErrorHandler>();
}

// Code -7 shows the invalid name text, -18 the already-in-a-team text, and another negative code
// such as -1 the fallback. Code -10000 never reaches the rule.
std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateTeamCreationCloudErrorHandler() {
    return With(
        ByCode("Failed to create team. Please try again later.",
               {{InvalidOrMissingDataInBody, InvalidTeamName}, {NotAllowedOperation, AlreadyInATeam}}));
}

// Only -7 has its own text here, so -18 shows the general update failure.
std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateTeamUpdateCloudErrorHandler() {
    return With(ByCode("Failed to update team. Please try again later.",
                       {{InvalidOrMissingDataInBody, InvalidTeamName}}));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateTeamJoinCloudErrorHandler() {
    return With(ByErrorInfo("Failed to join team. Please try again later.", JoinTexts()));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateTeamAskToJoinCloudErrorHandler() {
    auto texts = JoinTexts();
    // emplace leaves an existing key untouched; this key is not among the four join texts, so the
    // map grows to five.
    texts.emplace(
        "A request to join this team was already made",
        "You already tried to join this team. Please wait for the owner of the team to respond to your "
        "request.");
    return With(ByErrorInfo("Failed to join team. Please try again later.", std::move(texts)));
}

// With no listed texts, whatever error info arrives gives this one message.
std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateTeamLeaveCloudErrorHandler() {
    return With(ByErrorInfo("Failed to leave team. Please try again later."));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateTeamRemoveMemberCloudErrorHandler() {
    // The removal shares the leave's text.
    return With(ByErrorInfo("Failed to leave team. Please try again later."));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateAcceptJoinRequestCloudErrorHandler() {
    return With(ByErrorInfo("Failed to accept user. Please try again later."));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateRejectJoinRequestCloudErrorHandler() {
    return With(ByErrorInfo("Failed to reject user. Please try again later."));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateSendInviteCloudErrorHandler() {
    return With(ByErrorInfo("Failed to invite friend. Please try again later."));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateAcceptInviteCloudErrorHandler() {
    return With(ByErrorInfo("Failed to accept invite. Please try again later."));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateRejectInviteCloudErrorHandler() {
    return With(ByErrorInfo("Failed to reject invite. Please try again later."));
}

// The keys are compared with the server's wording as it stands, "already send" included. Tidying
// the grammar of a key would stop it matching and show the fallback instead.
std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateSendLifeCloudErrorHandler() {
    return With(
        ByErrorInfo("Could not send life. Please try again later.",
                    {{"Invalid lifeRequestId", "All lives for this request has already been sent."},
                     {"Life already send to this request", "You already sent a life to this request."}}));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateRequestLivesCloudErrorHandler() {
    return With(ByErrorInfo("Failed to send request for life. Please try again later."));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateSendBoosterCloudErrorHandler() {
    return With(ByErrorInfo(
        "Could not send booster. Please try again later.",
        {{"Invalid inventoryItemRequestId", "All boosters for this request has already been sent."},
         {"Item already send to this request", AlreadySentBooster}}));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateRequestBoostersCloudErrorHandler() {
    return With(ByErrorInfo("Failed to send request for boosters. Please try again later."));
}

std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateClaimBoostersCloudErrorHandler() {
    return With(ByErrorInfo("Could not claim boosters. Please try again later.",
                            {{"Inventory item request already claimed", "You already claimed these items."},
                             {"Item already send to this request", AlreadySentBooster}}));
}

// Code -18 means something different to the player here than in team creation, which is why each
// action carries its own code table.
std::shared_ptr<ICloudErrorHandler> CloudErrorHandlerFactory::CreateSendChatMessageCloudErrorHandler() {
    return With(
        ByCode("Failed to send chat message. Please try again later.",
               {{NotAllowedOperation, "Failed to send chat message. You're no longer part of this team."}}));
}

} // namespace KorvaneModules::Teams
