/*
 * Asks the player whether to leave the team and turns the answer into one bool. The displayer
 * makes a new controller per question; the controller fills the view, then yields each frame until
 * a signal handler sets hasResult_. The answer goes back through the shared result object.
 */
#include "social/team_views/TeamLeaveScreen.h"

#include "core/localization/L.h"
#include "social/teams/operations/TeamActionOperations.h"

namespace KorvaneModules::Teams {

std::string LeaveWarnings::Text() const {
    std::string text;
    for (const auto& source : sources) {
        // Empty sources count as silent ones, and silence adds no space: "A.", "" and "B." give
        // "A. B.".
        const std::string sentence = source ? source() : std::string();
        if (sentence.empty()) continue;
        text += (text.empty() ? "" : " ") + sentence;
    }
    return text;
}

Fibers::Routine LeaveViewController::ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    hasResult_ = false;
    viewClosed_ = false;
    // Set before the view is requested, so a view that can't be shown counts as not leaving.
    result->value = false;
    leaveView_ = viewProvider_->ShowLeaveView();
    if (leaveView_ == nullptr) co_return;
    std::string message =
        teamUserAccount_->IsTeamOwner()
            ? L::Get("Are you sure you want to leave your team? You will lose your owner rights.")
            : L::Get("Are you sure you want to leave your team?");
    if (const std::string costs = warnings_ ? warnings_->Text() : std::string(); !costs.empty())
        message += " " + costs;
    leaveView_->SetMessageText(message);
    const std::shared_ptr<ITeam> team = teamUserAccount_->MyTeam();
    leaveView_->SetTeamName(team ? team->Name() : std::string());
    leaveView_->SetTeamBanner(Banner(team ? team->Banner() : std::string()));
    Engine::Subscription yes = leaveView_->YesPressed().Subscribe([this] {
        confirmedLeave_ = true;
        hasResult_ = true;
    });
    Engine::Subscription no = leaveView_->NoPressed().Subscribe([this] {
        confirmedLeave_ = false;
        hasResult_ = true;
    });
    // Closed with every other teams view, the question is answered No.
    Engine::Subscription closed = leaveView_->Closed().Subscribe([this] {
        viewClosed_ = true;
        confirmedLeave_ = false;
        hasResult_ = true;
    });
    while (!hasResult_)
        co_yield nullptr;
    // Read only once the wait resumes, so a close arriving after Yes but before that still makes
    // the answer No.
    result->value = confirmedLeave_;
    // The handlers are dropped before Close, so closing the view here isn't taken for a close from
    // outside.
    yes.Reset();
    no.Reset();
    closed.Reset();
    if (!viewClosed_) leaveView_->Close();
    leaveView_ = nullptr;
}

Fibers::Routine LeaveViewDisplayer::ShowLeaveView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    // Held by this routine while it waits, since the controller's signal handlers capture its raw
    // this.
    auto controller = std::make_shared<LeaveViewController>(teamUserAccount_, viewProvider_, warnings_);
    co_yield controller->ShowView(result);
}

} // namespace KorvaneModules::Teams
