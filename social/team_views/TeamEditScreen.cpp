/*
 * Runs one showing of the team edit screen as a fiber routine. ShowView opens the view, fills it
 * and then polls two flags; the handlers of the view's events change editedTeamSettings_ and set
 * those flags, leaving the closing to ShowView. A save compares the edits with
 * existingTeamSettings_, sends them from a second fiber and ends the showing only when it
 * succeeds. The outcome goes into a shared result holder, to be read after the routine has ended.
 */
#include "social/team_views/TeamEditScreen.h"

#include "social/team_views/TeamScreenHelpers.h"
#include "social/teams/operations/TeamActionOperations.h"

namespace KorvaneModules::Teams {

using Detail::Box;

EditViewController::EditViewController(std::shared_ptr<IScreenViewProvider> viewProvider,
                                       std::shared_ptr<ITeamEditOperations> teamOperations,
                                       std::shared_ptr<ITeamBanners> teamBanners,
                                       std::shared_ptr<IBannerSelectionController> bannerSelectionController,
                                       std::shared_ptr<ILevelSelector> levelSelector,
                                       std::shared_ptr<ITeamEvents> teamEvents,
                                       std::shared_ptr<IHumanNumberConverter> humanNumberConverter,
                                       std::shared_ptr<IDialogDisplayer> dialogDisplayer)
    : ViewControllerBase(std::move(teamEvents)), viewProvider_(std::move(viewProvider)),
      teamOperations_(std::move(teamOperations)), teamBanners_(std::move(teamBanners)),
      bannerSelectionController_(std::move(bannerSelectionController)),
      levelSelector_(std::move(levelSelector)), humanNumberConverter_(std::move(humanNumberConverter)),
      dialogDisplayer_(std::move(dialogDisplayer)) {}

Fibers::Routine EditViewController::ShowView(TeamSettings teamSettings,
                                             std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) {
    // The flags are reset first, since a controller shown a second time would otherwise leave the
    // wait loop at once with the old outcome.
    isReadyToCloseView_ = false;
    didSaveChanges_ = false;
    viewClosed_ = false;
    existingTeamSettings_ = teamSettings;
    editedTeamSettings_ = TeamSettings::Clone(teamSettings);
    isTeamClosed_ = teamSettings.IsTeamClosed();
    editView_ = viewProvider_->ShowEditView();
    // Without a view nothing can be edited, so the given settings come straight back and no
    // handler is set on a null view.
    if (editView_ == nullptr) {
        result->value = existingTeamSettings_;
        co_return;
    }
    editView_->SetTeamName(teamSettings.Name);
    editView_->SetTeamDescription(teamSettings.Description);
    editView_->SetBanner(Banner(teamSettings.Banner));
    editView_->SetRequiredLevel(humanNumberConverter_->GetHumanNumber(teamSettings.RequiredLevel));
    editView_->SetTeamType(isTeamClosed_);
    SetEventHandlers();
    // A caller that stops waiting takes the screen with it.
    co_yield Fibers::Fiber::OnExit{[this] { CloseView(); }};
    // Closed by a lost connection the handlers are gone: the closed view itself ends the showing.
    while (!isReadyToCloseView_ && !viewClosed_)
        co_yield nullptr;
    result->value = didSaveChanges_ ? editedTeamSettings_ : existingTeamSettings_;
    // Should the exit hook call it too, nothing more is closed, since viewClosed_ is already set
    // by then.
    CloseView();
}

void EditViewController::SetEventHandlers() {
    ViewControllerBase::SetEventHandlers();
    viewHandlers_.push_back(editView_->RequiredLevelDecreased().Subscribe([this] { OnLevelChanged(false); }));
    viewHandlers_.push_back(editView_->RequiredLevelIncreased().Subscribe([this] { OnLevelChanged(true); }));
    viewHandlers_.push_back(editView_->TeamTypeToggled().Subscribe([this] { OnTypeToggled(); }));
    viewHandlers_.push_back(editView_->ChangeBannerPressed().Subscribe([this] { OnBannerPressed(); }));
    viewHandlers_.push_back(editView_->SavePressed().Subscribe([this] { OnSavePressed(); }));
    viewHandlers_.push_back(editView_->ClosePressed().Subscribe([this] { OnClosePressed(); }));
    viewHandlers_.push_back(editView_->Closed().Subscribe([this] {
        // Set so that CloseView does not call Close() on a view that has already closed.
        viewClosed_ = true;
        OnClosePressed();
    }));
}

void EditViewController::ClearEventHandlers() {
    ViewControllerBase::ClearEventHandlers();
    viewHandlers_.clear();
}

// Drops the handlers and stops a running save before it closes the view. viewClosed_ is set ahead
// of Close(), so a repeated call leaves the view alone.
void EditViewController::CloseView() {
    ClearEventHandlers();
    saveFiber_.Terminate();
    if (!viewClosed_ && editView_ != nullptr) {
        viewClosed_ = true;
        editView_->Close();
    }
}

void EditViewController::OnLevelChanged(bool up) {
    editedTeamSettings_.RequiredLevel =
        up ? levelSelector_->GetNextStep(editedTeamSettings_.RequiredLevel)
           : levelSelector_->GetPreviousStep(editedTeamSettings_.RequiredLevel);
    editView_->SetRequiredLevel(humanNumberConverter_->GetHumanNumber(editedTeamSettings_.RequiredLevel));
}

void EditViewController::OnTypeToggled() {
    isTeamClosed_ = !isTeamClosed_;
    editedTeamSettings_.Type = isTeamClosed_ ? TeamTypes::CLOSED : TeamTypes::OPEN;
    editView_->SetTeamType(isTeamClosed_);
}

void EditViewController::OnBannerPressed() {
    bannerSelectFiber_.Start(ChangeBanner());
}

Fibers::Routine EditViewController::ChangeBanner() {
    auto chosen = Box<std::shared_ptr<IBanner>>();
    co_yield bannerSelectionController_->ShowBannerSelectView(editedTeamSettings_.Banner,
                                                              existingTeamSettings_.Banner, chosen);
    // The view may have closed during the wait, so this is checked after it; no choice or an empty
    // id also leaves the edited banner as it was.
    if (!chosen->value || chosen->value->Id().empty() || viewClosed_) co_return;
    editView_->SetBanner(*chosen->value);
    editedTeamSettings_.Banner = chosen->value->Id();
}

void EditViewController::OnSavePressed() {
    // The description is read only now, while level, type and banner were copied at each change.
    // It must precede the comparison, or a change of text alone would count as no change.
    editedTeamSettings_.Description = editView_->GetTypedDescription();
    if (editedTeamSettings_ == existingTeamSettings_) {
        didSaveChanges_ = false;
        isReadyToCloseView_ = true;
        return;
    }
    saveFiber_.Start(UpdateTeam(editedTeamSettings_));
}

Fibers::Routine EditViewController::UpdateTeam(TeamSettings settings) {
    auto saved = Box<bool>();
    co_yield teamOperations_->EditTeam(
        settings, std::make_shared<TeamEditValidation>(settings, dialogDisplayer_), saved);
    // A failed save sets no flag, so the screen stays open with the edits and can be saved again.
    if (!saved->value) co_return;
    // The baseline moves to the saved settings, so a close press after the save, which clears
    // didSaveChanges_, still makes ShowView return them.
    existingTeamSettings_ = settings;
    didSaveChanges_ = true;
    isReadyToCloseView_ = true;
}

void EditViewController::OnClosePressed() {
    didSaveChanges_ = false;
    isReadyToCloseView_ = true;
}

Fibers::Routine
EditViewDisplayer::ShowEditView(TeamSettings teamSettings,
                                std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) {
    // Held by this routine's frame until ShowView ends, as the handlers and the exit hook keep a
    // bare pointer to the controller.
    auto controller = std::make_shared<EditViewController>(
        viewProvider_, teamOperations_, teamBanners_, bannerSelectionController_, levelSelector_, teamEvents_,
        std::make_shared<HumanNumberConverter>(), dialogDisplayer_);
    co_yield controller->ShowView(std::move(teamSettings), result);
}

} // namespace KorvaneModules::Teams
