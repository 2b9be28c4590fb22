/*
 * Creates each team screen from the view assets, hands it the presenter and shows it, all through
 * one helper.
 */
#include "social/team_views/TeamScreenViews.h"

#include "social/team_views/TeamsAssets.h"

namespace KorvaneModules::Teams {

// The presenter is set before Show. A null view is returned as null, which the controllers check
// before using it.
template <class T> T* ScreenViewProvider::Shown(T* view) {
    if (view == nullptr) return nullptr;
    view->Initialize(viewPresenter_);
    view->Show();
    return view;
}

IAboutOtherTeamView* ScreenViewProvider::ShowAboutOtherTeamView() {
    return Shown(viewAssets_->CreateAboutOtherTeamView());
}
IAboutMyTeamView* ScreenViewProvider::ShowAboutMyTeamView() {
    return Shown(viewAssets_->CreateAboutMyTeamView());
}
ILeaveView* ScreenViewProvider::ShowLeaveView() {
    return Shown(viewAssets_->CreateLeaveView());
}
IEditView* ScreenViewProvider::ShowEditView() {
    return Shown(viewAssets_->CreateEditView());
}
ISearchView* ScreenViewProvider::ShowSearchView() {
    return Shown(viewAssets_->CreateSearchView());
}

} // namespace KorvaneModules::Teams
