/*
 * Declares the screen components that stand between widgets and controllers: public references
 * point at the widgets, setters write to them, and signals report presses. The views build on
 * TeamsGenericView for showing and closing and add the interface their controller talks to. The
 * about screens grow by inheritance from one shared base, through own-team and other-team views,
 * to versions with score lines and a member list. Views with a banner get their banner source
 * through Inject, which has to come before the first banner update.
 */
#pragma once

// The team screens' view components: about, edit, leave and search.

#include "platform/engine/core/Forward.h"
#include "platform/engine/ui/Forward.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamLevelSteps.h"
#include "social/team_views/TeamScreenViews.h"

#include <memory>
#include <string>

namespace Code::UI {
class GrayableButton;
}

namespace KorvaneModules::Teams {

// IAboutTeamView is a virtual base so that the overrides here also serve the own-team and
// other-team interfaces that derived classes add. Without it those classes would hold two copies
// of the interface, one of them left abstract.
class AboutTeamViewBase : public TeamsGenericView, public virtual IAboutTeamView, public IInjectTeamBanners {
public:
    Engine::Ref<Engine::GameObject> loadingPivot;
    Engine::Ref<Engine::GameObject> errorPivot;
    Engine::Ref<Engine::GameObject> teamInfoPivot;
    Engine::Ref<TeamBannerWidget> bannerWidget;
    Engine::Ref<Engine::UI::Text> teamMemberCountLabel;
    Engine::Ref<Engine::UI::Text> teamNameLabel;
    Engine::Ref<Engine::UI::Text> teamDescriptionLabel;
    std::string teamTypePrefix = "Type: ";
    Engine::Ref<Engine::UI::Text> teamTypeLabel;
    Engine::Ref<Engine::UI::Text> teamTypeLabelValue;
    std::string teamRequiredLevelPrefix = "Required level: ";
    Engine::Ref<Engine::UI::Text> teamRequiredLevelLabel;
    Engine::Ref<Engine::UI::Text> teamRequiredLevelLabelValue;

    // TeamsGenericView does the work while IAboutTeamView declares Show and Close as pure methods,
    // and neither class knows the other; these forwards tie them together, and without them the
    // class would stay abstract.
    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    Engine::Signal<>& Closed() override { return TeamsGenericView::Closed(); }
    void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) override {
        TeamsGenericView::Initialize(std::move(presenter));
    }
    void Inject(std::shared_ptr<ITeamBanners> teamBanners) override { banners_ = std::move(teamBanners); }
    Engine::Signal<>& ClosePressed() override { return closePressed_; }
    // Only raises the signal. The view stays open until a controller reacts and calls Close.
    void ClosePressRegistered() { closePressed_.Raise(); }
    void ShowLoadingGraphics() override;
    void ShowErrorGettingTeam() override;
    void ShowTeamInfo() override;
    void UpdateLabels(const ITeam& team) override;
    void UpdateBannerSprite(const IBanner& banner) override;
    // Null says that the screen has no member list; AboutTeamMemberList::Build then returns
    // without creating a controller.
    IListWidget* GetUserListWidget() override { return nullptr; }

protected:
    // `label` shows the translated prefix, `valueLabel` the translated value.
    static void SetTextWithColouredValue(const Engine::Ref<Engine::UI::Text>& label,
                                         const Engine::Ref<Engine::UI::Text>& valueLabel,
                                         const std::string& prefix, const std::string& value);

private:
    void ShowOnly(const Engine::Ref<Engine::GameObject>& pivot);
    // Shared, so the source stays alive as long as the view; null until Inject, and passed on to
    // the banner widget as it is.
    std::shared_ptr<ITeamBanners> banners_;
    Engine::Signal<> closePressed_;
};

// The own team's screen. Start connects the three buttons; which of them are visible is decided by
// the controller through ShowOwnerButtons or ShowMemberButtons, after the team is known.
class AboutMyTeamView : public AboutTeamViewBase, public IAboutMyTeamView {
public:
    Engine::Ref<Code::UI::GrayableButton> editButtonForOwner;
    Engine::Ref<Code::UI::GrayableButton> leaveButtonForOwner;
    Engine::Ref<Code::UI::GrayableButton> leaveButtonForAll;

    Engine::Signal<>& EditPressed() override { return editPressed_; }
    Engine::Signal<>& LeavePressed() override { return leavePressed_; }
    void ShowMemberButtons() override;
    void ShowOwnerButtons() override;

protected:
    void Start() override;

private:
    Engine::Signal<> editPressed_, leavePressed_;
    // Declared after the signals, so they are destroyed first and the button connections end
    // before the signals they raise are gone.
    Engine::Subscription edit_, leaveOwner_, leaveAll_;
};

// The score and weekly helps lines beside the base labels.
struct TeamScoreLines {
    // The prefixes are lookup keys that UpdateScoreLines passes to L::Get, so a text changed here
    // also needs a matching translation entry.
    std::string teamScorePrefix = "Score: ";
    Engine::Ref<Engine::UI::Text> teamScore;
    Engine::Ref<Engine::UI::Text> teamScoreValue;
    std::string weeklyHelpsPrefix = "Weekly helps: ";
    Engine::Ref<Engine::UI::Text> weeklyHelps;
    Engine::Ref<Engine::UI::Text> weeklyHelpsValue;
};

class ExtendedAboutMyTeamInfo : public AboutMyTeamView {
public:
    // Held as a member because the own-team and other-team views have different bases but fill the
    // same four labels.
    TeamScoreLines scoreLines;
    void UpdateLabels(const ITeam& team) override;
};

// Adds the list widget that AboutMyTeamViewController builds rows into. Rows show only if the
// controller was also given an AboutTeamMemberList.
class AboutMyTeamWithMemberListView final : public ExtendedAboutMyTeamInfo {
public:
    Engine::Ref<TeamListWidget> teamListWidget;
    IListWidget* GetUserListWidget() override { return teamListWidget.get(); }
};

// Another team's screen. The join button isn't subscribed in a Start here: JoinPressRegistered is
// the entry that raises JoinPressed.
class AboutOtherTeamView : public AboutTeamViewBase, public IAboutOtherTeamView {
public:
    Engine::Ref<Code::UI::GrayableButton> joinButton;
    Engine::Ref<TeamListWidget> teamListWidget;

    Engine::Signal<>& JoinPressed() override { return joinPressed_; }
    void JoinPressRegistered() { joinPressed_.Raise(); }
    void EnableJoinButton() override;
    void DisableJoinButton() override;
    IListWidget* GetUserListWidget() override { return teamListWidget.get(); }

private:
    Engine::Signal<> joinPressed_;
};

class ExtendedAboutOtherTeamView final : public AboutOtherTeamView {
public:
    TeamScoreLines scoreLines;
    void UpdateLabels(const ITeam& team) override;
};

// Reports wishes and shows results without keeping either: an arrow press raises a signal, the
// controller works out the new value and writes it back with a setter. A level press alone
// therefore changes nothing on screen.
class EditView final : public TeamsGenericView, public IEditView, public IInjectTeamBanners {
public:
    Engine::Ref<TeamBannerWidget> bannerWidget;
    Engine::Ref<Engine::UI::Text> teamNameLabel;
    // An input field despite its name: filled by SetTeamDescription and read back by
    // GetTypedDescription when the player saves.
    Engine::Ref<Engine::UI::InputField> teamDescriptionLabel;
    Engine::Ref<ArrowSelectionWidget> teamTypeSelectionWidget;
    Engine::Ref<ArrowSelectionWidget> levelRequirementSelectionWidget;

    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    Engine::Signal<>& Closed() override { return TeamsGenericView::Closed(); }
    void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) override {
        TeamsGenericView::Initialize(std::move(presenter));
    }
    void Inject(std::shared_ptr<ITeamBanners> teamBanners) override { banners_ = std::move(teamBanners); }
    Engine::Signal<>& TeamTypeToggled() override { return typeToggled_; }
    Engine::Signal<>& RequiredLevelIncreased() override { return levelUp_; }
    Engine::Signal<>& RequiredLevelDecreased() override { return levelDown_; }
    Engine::Signal<>& ChangeBannerPressed() override { return changeBanner_; }
    Engine::Signal<>& SavePressed() override { return save_; }
    Engine::Signal<>& ClosePressed() override { return close_; }
    void ChangeBanner() { changeBanner_.Raise(); }
    void Save() { save_.Raise(); }
    void ClosePressRegistered() { close_.Raise(); }
    void ToggleTeamType() { typeToggled_.Raise(); }
    void IncreaseRequiredLevel() { levelUp_.Raise(); }
    void DecreaseRequiredLevel() { levelDown_.Raise(); }
    void SetTeamName(const std::string& teamName) override;
    void SetTeamDescription(const std::string& description) override;
    std::string GetTypedDescription() override;
    void SetTeamType(bool isTeamClosed) override;
    void SetRequiredLevel(std::int32_t requiredLevel) override;
    void SetBanner(const IBanner& banner) override;

protected:
    void Start() override;

private:
    std::shared_ptr<ITeamBanners> banners_;
    Engine::Signal<> typeToggled_, levelUp_, levelDown_, changeBanner_, save_, close_;
    Engine::Subscription typeLeft_, typeRight_, levelLeft_, levelRight_;
};

// The question before leaving a team. Yes and No only raise signals; LeaveViewController keeps the
// answer and closes the view.
class LeaveView final : public TeamsGenericView, public ILeaveView, public IInjectTeamBanners {
public:
    Engine::Ref<Engine::UI::Text> leaveLabel;
    Engine::Ref<Engine::UI::Text> teamNameLabel;
    Engine::Ref<TeamBannerWidget> bannerWidget;

    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    Engine::Signal<>& Closed() override { return TeamsGenericView::Closed(); }
    void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) override {
        TeamsGenericView::Initialize(std::move(presenter));
    }
    void Inject(std::shared_ptr<ITeamBanners> teamBanners) override { banners_ = std::move(teamBanners); }
    Engine::Signal<>& YesPressed() override { return yes_; }
    Engine::Signal<>& NoPressed() override { return no_; }
    void YesClicked() { yes_.Raise(); }
    void NoClicked() { no_.Raise(); }
    void SetMessageText(const std::string& infoText) override;
    void SetTeamName(const std::string& teamName) override;
    void SetTeamBanner(const IBanner& banner) override;

private:
    std::shared_ptr<ITeamBanners> banners_;
    Engine::Signal<> yes_, no_;
};

// The search field, its button (from three characters on) and the found teams.
class SearchView final : public TeamsGenericView, public ISearchView {
public:
    Engine::Ref<Engine::GameObject> searchInfoPivot;
    Engine::Ref<Engine::GameObject> searchListPivot;
    Engine::Ref<Code::UI::GrayableButton> searchButton;
    Engine::Ref<TeamListWidget> listWidget;
    Engine::Ref<Engine::UI::InputField> inputFields;

    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    Engine::Signal<>& Closed() override { return TeamsGenericView::Closed(); }
    void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) override {
        TeamsGenericView::Initialize(std::move(presenter));
    }
    Engine::Signal<const std::string&>& SearchPressed() override { return search_; }
    Engine::Signal<>& ClosePressed() override { return close_; }
    void CloseClicked() { close_.Raise(); }
    IListWidget* GetTeamListWidget() override { return listWidget.get(); }
    void InitializeSearch() override;
    void ShowSearchInfo() override;
    void ShowSearchResults() override;
    // Gets the whole new text, from both the change and the submit event, and only switches the
    // button.
    void OnInputChanged(const std::string& input);
    void SearchClicked();

private:
    Engine::Signal<const std::string&> search_;
    Engine::Signal<> close_;
    // Filled by InitializeSearch and not at start, so typing and presses have no effect here until
    // that call.
    Engine::Subscription clicked_, changed_, submitted_;
};

} // namespace KorvaneModules::Teams
