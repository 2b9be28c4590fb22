/*
 * Defines how a team call reports failure and when it is tried again. CallWithRetry makes the
 * call, takes a new handler from the supplied function, lets it handle the code, and repeats only
 * if that handler says the player asked for it. The handler holds the answer for one attempt,
 * while the shared result box carries the outcome out to the caller. The factory decides per
 * action which message rule a handler gets.
 */
#pragma once

#include "social/teams/TeamEvents.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamDialogs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::Teams {

// The code the client gives a request that did not reach the server or got no answer.
inline constexpr std::int32_t ClientConnectionError = -10000;
// Team creation and team update both turn this code into the invalid name message.
inline constexpr std::int32_t InvalidOrMissingDataInBody = -7;
// Given a text of its own by team creation and by chat sending; other rules chosen by code use
// their fallback for it.
inline constexpr std::int32_t NotAllowedOperation = -18;

// One attempt of one server call: asked once, then dropped.
class ICloudErrorHandler {
public:
    virtual ~ICloudErrorHandler() = default;
    // Meaningful only after HandleError has run to its end; before that the retrying handler still
    // answers false.
    virtual bool DidAskForRetry() const = 0;
    // Called for successful outcomes too, so an implementation must accept codes of zero and
    // above. The string is passed by value because a coroutine may resume after the caller's own
    // string is gone.
    virtual Fibers::Routine HandleError(std::int32_t returnCode, std::string errorInfo) = 0;
};

// The message an action shows for a server error, from the code and the server's exact text;
// none shows nothing.
using ErrorMessageRule =
    std::function<std::optional<std::string>(std::int32_t returnCode, const std::string& errorInfo)>;

// No connection offers Retry and Cancel; Cancel (or no answer) raises ConnectionLost. Any other
// failure shows the action's message and never retries.
class CloudErrorHandlerWithRetryDialog : public ICloudErrorHandler {
public:
    // Leaving out the rule gives a handler that stays quiet on server errors but still offers a
    // retry on a lost connection.
    CloudErrorHandlerWithRetryDialog(std::shared_ptr<IDialogDisplayer> dialogDisplayer,
                                     std::shared_ptr<ITeamEvents> teamEvents, ErrorMessageRule messages = {})
        : dialogDisplayer(std::move(dialogDisplayer)), teamEvents(std::move(teamEvents)),
          messages(std::move(messages)) {}
    bool DidAskForRetry() const override { return didAskForRetry; }
    Fibers::Routine HandleError(std::int32_t returnCode, std::string errorInfo) override;

protected:
    // Overriding this replaces the display of server errors only; HandleError does not come here
    // for success or for a lost connection.
    virtual Fibers::Routine ShowErrorDialog(std::int32_t returnCode, std::string errorInfo);

private:
    // Private and not virtual, so the connection dialog is the same for derived handlers.
    Fibers::Routine ShowRetryDialog(Answer<bool> result);
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
    std::shared_ptr<ITeamEvents> teamEvents;
    // May be empty, which ShowErrorDialog checks before calling it.
    ErrorMessageRule messages;
    // Written only in the lost-connection branch, so after success or a server error a new handler
    // still answers false and the retry loop stops.
    bool didAskForRetry = false;
};

// Swallows each outcome and never asks for another attempt, so CallWithRetry makes exactly one
// call with it. The caller has to look into the result box to learn of a failure.
class TeamDefaultCloudErrorHandler final : public ICloudErrorHandler {
public:
    bool DidAskForRetry() const override { return false; }
    // The co_return is needed even with nothing to do: it makes the body a coroutine, so that a
    // routine is returned for the caller to yield on.
    Fibers::Routine HandleError(std::int32_t, std::string) override { co_return; }
};

// A fresh handler per attempt, so a Retry never carries over.
class ICloudErrorHandlerFactory {
public:
    virtual ~ICloudErrorHandlerFactory() = default;
    // The variant that shows nothing at all, not even the connection dialog.
    virtual std::shared_ptr<ICloudErrorHandler> CreateTeamDefaultCloudErrorHandler() = 0;
    // One method per team action, so an action's messages can change without touching the others.
    // A new action needs a method here and an override in the factory below.
    virtual std::shared_ptr<ICloudErrorHandler> CreateGetTeamCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateTeamCreationCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateTeamUpdateCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateTeamJoinCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateTeamAskToJoinCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateTeamLeaveCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateTeamRemoveMemberCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateAcceptJoinRequestCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateRejectJoinRequestCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateSendInviteCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateAcceptInviteCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateRejectInviteCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateSendLifeCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateRequestLivesCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateSendBoosterCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateRequestBoostersCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateClaimBoostersCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateSendLevelHelpCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateRequestLevelHelpCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateClaimLevelHelpCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateSendChatMessageCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateGetFriendsCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateGetTeamLeaderboardCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateGetUserLeaderboardCloudErrorHandler() = 0;
    virtual std::shared_ptr<ICloudErrorHandler> CreateSearchForTeamCloudErrorHandler() = 0;
};

// Holds only the two services that the dialogs and the ConnectionLost event need, and keeps no
// handler it has made. Actions without texts of their own are answered inline with Silent.
class CloudErrorHandlerFactory final : public ICloudErrorHandlerFactory {
public:
    CloudErrorHandlerFactory(std::shared_ptr<IDialogDisplayer> dialogDisplayer,
                             std::shared_ptr<ITeamEvents> teamEvents)
        : dialogDisplayer(std::move(dialogDisplayer)), teamEvents(std::move(teamEvents)) {}
    std::shared_ptr<ICloudErrorHandler> CreateTeamDefaultCloudErrorHandler() override;
    // A failed fetch shows no message, but without a connection the player still gets Retry and
    // Cancel.
    std::shared_ptr<ICloudErrorHandler> CreateGetTeamCloudErrorHandler() override { return Silent(); }
    std::shared_ptr<ICloudErrorHandler> CreateTeamCreationCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateTeamUpdateCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateTeamJoinCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateTeamAskToJoinCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateTeamLeaveCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateTeamRemoveMemberCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateAcceptJoinRequestCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateRejectJoinRequestCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateSendInviteCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateAcceptInviteCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateRejectInviteCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateSendLifeCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateRequestLivesCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateSendBoosterCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateRequestBoostersCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateClaimBoostersCloudErrorHandler() override;
    // The three level help actions, sending, requesting and claiming, are all silent on server
    // errors, unlike their life and booster counterparts.
    std::shared_ptr<ICloudErrorHandler> CreateSendLevelHelpCloudErrorHandler() override { return Silent(); }
    std::shared_ptr<ICloudErrorHandler> CreateRequestLevelHelpCloudErrorHandler() override {
        return Silent();
    }
    std::shared_ptr<ICloudErrorHandler> CreateClaimLevelHelpCloudErrorHandler() override { return Silent(); }
    std::shared_ptr<ICloudErrorHandler> CreateSendChatMessageCloudErrorHandler() override;
    std::shared_ptr<ICloudErrorHandler> CreateGetFriendsCloudErrorHandler() override { return Silent(); }
    std::shared_ptr<ICloudErrorHandler> CreateGetTeamLeaderboardCloudErrorHandler() override {
        return Silent();
    }
    std::shared_ptr<ICloudErrorHandler> CreateGetUserLeaderboardCloudErrorHandler() override {
        return Silent();
    }
    std::shared_ptr<ICloudErrorHandler> CreateSearchForTeamCloudErrorHandler() override { return Silent(); }

private:
    // The retry dialog only: server errors show nothing.
    std::shared_ptr<ICloudErrorHandler> Silent();
    // The common end of Silent and the actions with texts. Each call makes a new handler, which
    // the retry loop relies on.
    std::shared_ptr<ICloudErrorHandler> With(ErrorMessageRule rule);
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
    std::shared_ptr<ITeamEvents> teamEvents;
};

// The retry pattern of every team call, as a loop: make the call into the same box, ask a fresh
// handler, and call again while the player taps Retry. The box holds the last attempt's outcome.
template <class R>
Fibers::Routine CallWithRetry(std::function<Fibers::Routine(ResultBox<R>)> call,
                              std::function<std::shared_ptr<ICloudErrorHandler>()> newHandler,
                              ResultBox<R> box) {
    // There is no limit on attempts and no wait between them; the player's answer is the only
    // brake. The box pointer itself must not be null, as it is read without a check.
    while (true) {
        // The same box goes into each attempt and is not emptied in between, so the call has to
        // write its outcome each time.
        co_yield call(box);
        // Made inside the loop, so each attempt starts with a handler that has not been asked to
        // retry.
        auto handler = newHandler();
        // An empty box becomes -1, which is negative but not -10000. It therefore shows the
        // action's fallback text and is not offered for retry.
        const std::int32_t code = box->value ? box->value->ReturnCode() : -1;
        const std::string info = box->value ? box->value->ErrorInfo() : std::string("no response");
        // Runs for success as well: a code of 0 makes the retrying handler return at once, its
        // flag still false, and the next line ends the loop.
        co_yield handler->HandleError(code, info);
        if (!handler->DidAskForRetry()) co_return;
    }
}

// True when the box holds an outcome that completed without errors.
template <class R> bool Succeeded(const ResultBox<R>& box) {
    // The first test guards the second, so a call that left no outcome counts as a failure.
    return box->value && box->value->DidCompleteWithoutErrors();
}

} // namespace KorvaneModules::Teams
