#pragma once

// The views the team screens show, and the provider that makes them from the teams bundle.

#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamsView.h"

#include <memory>
#include <string>

namespace KorvaneModules::Teams {

class ITeamBaseViewAssets;

class IAboutTeamView : public virtual ITeamsClosableView {
public:
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    virtual void ShowLoadingGraphics() = 0;
    virtual void ShowErrorGettingTeam() = 0;
    virtual void ShowTeamInfo() = 0;
    virtual void UpdateLabels(const ITeam& team) = 0;
    virtual void UpdateBannerSprite(const IBanner& banner) = 0;
    virtual IListWidget* GetUserListWidget() = 0;
};

class IAboutMyTeamView : public virtual IAboutTeamView {
public:
    virtual Engine::Signal<>& EditPressed() = 0;
    virtual Engine::Signal<>& LeavePressed() = 0;
    virtual void ShowMemberButtons() = 0;
    virtual void ShowOwnerButtons() = 0;
};

class IAboutOtherTeamView : public virtual IAboutTeamView {
public:
    virtual Engine::Signal<>& JoinPressed() = 0;
    virtual void EnableJoinButton() = 0;
    virtual void DisableJoinButton() = 0;
};

class IEditView : public virtual ITeamsClosableView {
public:
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Signal<>& TeamTypeToggled() = 0;
    virtual Engine::Signal<>& RequiredLevelIncreased() = 0;
    virtual Engine::Signal<>& RequiredLevelDecreased() = 0;
    virtual Engine::Signal<>& ChangeBannerPressed() = 0;
    virtual Engine::Signal<>& SavePressed() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    virtual void SetTeamName(const std::string& teamName) = 0;
    virtual void SetTeamDescription(const std::string& description) = 0;
    virtual std::string GetTypedDescription() = 0;
    virtual void SetTeamType(bool isTeamClosed) = 0;
    // The number to show.
    virtual void SetRequiredLevel(std::int32_t requiredLevel) = 0;
    virtual void SetBanner(const IBanner& banner) = 0;
};

// Closable like the other team views, so a confirmation closed from outside can end as No.
class ILeaveView : public virtual ITeamsClosableView {
public:
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Signal<>& YesPressed() = 0;
    virtual Engine::Signal<>& NoPressed() = 0;
    virtual void SetMessageText(const std::string& infoText) = 0;
    virtual void SetTeamName(const std::string& teamName) = 0;
    virtual void SetTeamBanner(const IBanner& banner) = 0;
};

class ISearchView : public virtual ITeamsClosableView {
public:
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Signal<const std::string&>& SearchPressed() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    virtual IListWidget* GetTeamListWidget() = 0;
    virtual void InitializeSearch() = 0;
    virtual void ShowSearchInfo() = 0;
    virtual void ShowSearchResults() = 0;
};

// Makes a screen from the teams bundle, gives it the presenter and shows it; the caller closes it.
// The intro and not-in-team views, the ways into teams, come from the entry view provider.
class IScreenViewProvider {
public:
    virtual ~IScreenViewProvider() = default;
    virtual IAboutOtherTeamView* ShowAboutOtherTeamView() = 0;
    virtual IAboutMyTeamView* ShowAboutMyTeamView() = 0;
    virtual ILeaveView* ShowLeaveView() = 0;
    virtual IEditView* ShowEditView() = 0;
    virtual ISearchView* ShowSearchView() = 0;
};

class ScreenViewProvider final : public IScreenViewProvider {
public:
    ScreenViewProvider(std::shared_ptr<ITeamBaseViewAssets> viewAssets,
                       std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
        : viewAssets_(std::move(viewAssets)), viewPresenter_(std::move(viewPresenter)) {}
    IAboutOtherTeamView* ShowAboutOtherTeamView() override;
    IAboutMyTeamView* ShowAboutMyTeamView() override;
    ILeaveView* ShowLeaveView() override;
    IEditView* ShowEditView() override;
    // No template among the teams assets: raises.
    ISearchView* ShowSearchView() override;

private:
    template <class T> T* Shown(T* view);
    std::shared_ptr<ITeamBaseViewAssets> viewAssets_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

} // namespace KorvaneModules::Teams
