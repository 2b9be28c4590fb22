/*
 * Runs the team dialogs as coroutines that show a view, wait for the player and write the answer
 * into a result object held by the caller. DialogDisplayer takes basic dialogs and the spinner
 * from the shared factory, and hands the switch question to a SwitchTeamViewController that polls
 * its own view. The short forms delegate to the fuller ones with co_yield, so the outer routine
 * continues only after the inner one has finished. The spinner is the only state kept between
 * calls.
 */
#include "social/teams/operations/TeamDialogs.h"

#include "core/localization/L.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"

namespace KorvaneModules::Teams {

using SharedViewControllers::BasicDialogResult;

// Both flags are cleared first, so a second run on the same controller can't end at once on an old
// press.
Fibers::Routine SwitchTeamViewController::ShowAndWaitForSwitchResult(Answer<bool> result) {
    inputReceived = false;
    confirmedSwitch = false;
    // A missing provider and a provider that returns no view are handled alike: the answer is No
    // and nothing is shown.
    switchTeamView = viewProvider ? viewProvider->CreateSwitchTeamView() : nullptr;
    if (!switchTeamView) {
        result->value = false;
        co_return;
    }
    switchTeamView->Show();
    switchTeamView->SetCurrentTeamName(switchTeamInfo.CurrentTeamName);
    switchTeamView->SetCurrentTeamBanner(Banner(switchTeamInfo.CurrentTeamBanner));
    switchTeamView->SetNewTeamName(switchTeamInfo.NewTeamName);
    switchTeamView->SetNewTeamBanner(Banner(switchTeamInfo.NewTeamBanner));
    // The handler captures this, so the controller must outlive the wait. It only sets flags; the
    // loop below does the rest.
    Engine::Subscription yes = switchTeamView->YesPressed().Subscribe([this] {
        confirmedSwitch = true;
        inputReceived = true;
    });
    // Sets confirmedSwitch back to false, so Yes followed by No before the next poll gives No.
    Engine::Subscription no = switchTeamView->NoPressed().Subscribe([this] {
        confirmedSwitch = false;
        inputReceived = true;
    });
    while (!inputReceived) {
        // A view destroyed under the wait would keep it forever.
        if (!switchTeamView->IsAlive()) {
            result->value = false;
            switchTeamView.reset();
            co_return;
        }
        // Gives the frame back. Without it the loop would block the thread on which the press has
        // to arrive.
        co_yield nullptr;
    }
    // The answer is taken before the handlers are dropped and the view is closed, so nothing that
    // happens during closing can change it.
    result->value = confirmedSwitch;
    yes.Reset();
    no.Reset();
    switchTeamView->Close();
    switchTeamView.reset();
}

Fibers::Routine DialogDisplayer::ShowConfirmationDialog(std::string header, std::string message,
                                                        Answer<bool> result) {
    // The same result object is passed on, so the inner routine writes the caller's answer
    // directly.
    co_yield ShowConfirmationDialog(std::move(header), std::move(message), L::Get("Yes"), L::Get("No"),
                                    result);
}

Fibers::Routine DialogDisplayer::ShowConfirmationDialog(std::string header, std::string message,
                                                        std::string positiveButton,
                                                        std::string negativeButton, Answer<bool> result) {
    auto dialog = messageViewControllersFactory->Shared()->CreateBasicDialogViewController();
    dialog->ShowView(header, message, positiveButton, negativeButton);
    auto pressed = std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>();
    // Starting from Undefined makes a dialog that ends without a press count as No: only
    // FirstButtonClicked gives true.
    pressed->value = BasicDialogResult::Undefined;
    // Closes this dialog only, whatever else is open.
    co_yield dialog->WaitForResultAndClose(pressed);
    result->value = pressed->value == BasicDialogResult::FirstButtonClicked;
}

Fibers::Routine DialogDisplayer::ShowInfoMessage(std::string header, std::string message) {
    auto dialog = messageViewControllersFactory->Shared()->CreateBasicDialogViewController();
    // With nullopt there is no second button to offer. The result object passed below is a
    // throwaway, since nobody needs to know how a message was dismissed.
    dialog->ShowView(header, message, L::Get("Okay"), std::nullopt);
    co_yield dialog->WaitForResultAndClose(std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>());
}

Fibers::Routine DialogDisplayer::ShowErrorMessage(std::string error) {
    co_yield ShowInfoMessage(L::Get("Error"), std::move(error));
}

Fibers::Routine DialogDisplayer::ShowSwitchTeamDialog(SwitchTeamInfo switchTeamInfo, Answer<bool> result) {
    // The local pointer lives in the coroutine frame and keeps the controller, which the button
    // handlers point to, alive until the wait is over.
    auto controller =
        messageViewControllersFactory->CreateSwitchTeamViewController(std::move(switchTeamInfo));
    co_yield controller->ShowAndWaitForSwitchResult(result);
}

void DialogDisplayer::ShowWaitMessage() {
    // Showing twice opens one spinner, so show, show, close leaves none on screen.
    if (spinnerViewController) return;
    spinnerViewController = messageViewControllersFactory->Shared()->CreateSpinnerViewController();
    // If no spinner could be made, the pointer stays null: a later show tries again and a close
    // does nothing.
    if (spinnerViewController) spinnerViewController->ShowView(L::Get("Please wait"));
}

void DialogDisplayer::CloseWaitMessage() {
    if (!spinnerViewController) return;
    spinnerViewController->CloseView();
    // Clearing the pointer is what lets the next ShowWaitMessage create a new spinner.
    spinnerViewController.reset();
}

} // namespace KorvaneModules::Teams
