/*
 * Declares the view interfaces, the engine components that implement them, and the controllers and
 * displayers that run a showing. A press travels from a button through a component's signal to the
 * controller, which does the longer work on its own fibers and writes the outcome back through the
 * view interface. Views are raw, borrowed pointers got from IScreenViewProvider, while services
 * are shared and handed in through constructors. The showing routines are member functions that
 * work on the controller's fields, so a controller has to outlive the routine it returned. Edit
 * and leave hand their outcome back through a shared EnumeratorResult, which the caller reads
 * after the routine has ended.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamModel.h"
#include "social/teams/TeamSorters.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
// The engine and game types declared ahead here are named only through Ref, shared_ptr, pointers
// or references, so this header needs no definition of them. Code that calls into one has to
// include its own header.
class GameObject;
}
namespace Engine::UI {
class Button;
class Graphic;
class InputField;
class Text;
} // namespace Engine::UI
namespace Code::UI {
class GrayableButton;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

// The team screens opened over the teams view: about a team, edit, leave and the stand-alone
// search, each shown by its own controller for one showing and closed by it.
namespace KorvaneModules::Teams {

// Held below through shared_ptr, which can be stored, moved and destroyed while the type is
// incomplete. Storing one of these by value or deriving from it here would need the full header.
class ITeamEditDetails;
class ITeamEditOperations;
class ITeamGetOperations;
class ITeamJoinOperations;
class ITeamLeaveOperations;
class ITeamSearchOperations;
class ITeamsAccessState;
class ITeamSynchronizer;
class ITeamBaseViewAssets;
class IDialogDisplayer;
class IProfileViewsForTeams;

// --- Level steps ---

// Zero-based levels, the stored form of a required level.
class ILevelSelector {
public:
    virtual ~ILevelSelector() = default;
    virtual std::int32_t GetNextStep(std::int32_t currentLevel) = 0;
    virtual std::int32_t GetPreviousStep(std::int32_t currentLevel) = 0;
    // Takes no level, because the starting point is the user's own progress, which the selector
    // looks up itself.
    virtual std::int32_t GetClosestStepToUserLevel() = 0;
};

// Steps lie at offset + k·step; a step above the player's progress is taken one step down, and
// nothing goes below the minimum. The details and the progress are read on every call.
class LevelSelector final : public ILevelSelector {
public:
    // Both sources are kept as shared pointers instead of copied numbers, so a selector built once
    // follows later changes of the settings and of the player's progress.
    LevelSelector(std::shared_ptr<ITeamEditDetails> teamEditDetails,
                  std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression)
        : teamEditDetails_(std::move(teamEditDetails)), progression_(std::move(progression)) {}
    std::int32_t GetNextStep(std::int32_t currentLevel) override;
    std::int32_t GetPreviousStep(std::int32_t currentLevel) override;
    std::int32_t GetClosestStepToUserLevel() override;

private:
    // With an offset of 4 and a step of 5 the steps are 4, 9 and 14. For a player whose progress
    // stands at 12, step 14 is taken down to 9.
    std::int32_t GetLevelClampedInRange(std::int32_t level);
    std::shared_ptr<ITeamEditDetails> teamEditDetails_;
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression_;
};

// A label between a left and a right arrow; either arrow may be missing.
class ArrowSelectionWidget final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::UI::Button> leftArrowButton;
    Engine::Ref<Engine::UI::Button> rightArrowButton;

    Engine::Signal<>& LeftArrowButtonPressed() { return left_; }
    Engine::Signal<>& RightArrowButtonPressed() { return right_; }
    void SetLabel(const std::string& text);
    std::string Label() const;
    // Raises the same signal that LeftArrowButtonPressed hands out, so a direct call reaches the
    // same subscribers as a click that is routed here.
    void LeftArrowButtonPressRegistered() { left_.Raise(); }
    void RightArrowButtonPressRegistered() { right_.Raise(); }

protected:
    void Start() override;

private:
    Engine::Signal<> left_, right_;
    // Declared after the two signals and therefore destroyed before them, so the button
    // subscriptions are gone by the time the signals they feed go away.
    Engine::Subscription leftClick_, rightClick_;
};

// A colour given to graphics, optionally keeping each graphic's own alpha.
struct ColorObject {
    Engine::Color color;
    // With keepAlphaValue a half-transparent graphic takes the red, green and blue of `color` and
    // stays half transparent. Without it the alpha of `color` is applied as well, so a faded
    // graphic would change its opacity.
    void ApplyColor(Engine::UI::Graphic* graphic, bool keepAlphaValue) const;
    // The pointers are borrowed for the call. The one flag holds for the whole list, but each
    // graphic keeps its own alpha, not a common one.
    void ApplyColors(const std::vector<Engine::UI::Graphic*>& graphics, bool keepAlphaValues) const;
};

// --- Views the screens show ---

class IAboutTeamView : public virtual ITeamsClosableView {
public:
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    // One of three exclusive states, together with ShowErrorGettingTeam and ShowTeamInfo. The
    // controller starts here and moves on to one of the other two once loading has ended.
    virtual void ShowLoadingGraphics() = 0;
    virtual void ShowErrorGettingTeam() = 0;
    virtual void ShowTeamInfo() = 0;
    virtual void UpdateLabels(const ITeam& team) = 0;
    virtual void UpdateBannerSprite(const IBanner& banner) = 0;
    // May be null: AboutTeamViewBase returns null for a screen without a member list, so a caller
    // has to check before it builds rows.
    virtual IListWidget* GetUserListWidget() = 0;
};

// The base is virtual because AboutMyTeamView inherits IAboutTeamView twice, through
// AboutTeamViewBase and through this interface. Sharing one subobject lets the overrides in
// AboutTeamViewBase implement the functions required here. With a plain base the class would stay
// abstract, and converting it to IAboutTeamView* would be ambiguous.
class IAboutMyTeamView : public virtual IAboutTeamView {
public:
    virtual Engine::Signal<>& EditPressed() = 0;
    virtual Engine::Signal<>& LeavePressed() = 0;
    // Chooses the button layout by role: a member gets a leave button alone, an owner gets edit
    // and leave. The view does not know the role, so the controller has to call one of the two.
    virtual void ShowMemberButtons() = 0;
    virtual void ShowOwnerButtons() = 0;
};

// Virtual inheritance for the same reason as in IAboutMyTeamView: AboutOtherTeamView also reaches
// IAboutTeamView by two paths.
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
    // Carries no value, like the two level signals below. The view reports only that a control was
    // pressed; the controller holds the current setting, works out the new one and pushes it back
    // through SetTeamType or SetRequiredLevel.
    virtual Engine::Signal<>& TeamTypeToggled() = 0;
    virtual Engine::Signal<>& RequiredLevelIncreased() = 0;
    virtual Engine::Signal<>& RequiredLevelDecreased() = 0;
    virtual Engine::Signal<>& ChangeBannerPressed() = 0;
    virtual Engine::Signal<>& SavePressed() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    virtual void SetTeamName(const std::string& teamName) = 0;
    virtual void SetTeamDescription(const std::string& description) = 0;
    // The description is the one edited value without a change signal. It lives in the input field
    // until it is asked for, so it has to be read before the view is gone.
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
    // The term is passed by reference and can be relied on only while the signal is being raised.
    // A handler that needs it later has to copy it.
    virtual Engine::Signal<const std::string&>& SearchPressed() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    virtual IListWidget* GetTeamListWidget() = 0;
    virtual void InitializeSearch() = 0;
    // The explanation and the results are alternatives. Switching to one is separate from filling
    // the list, so the list's contents have to be set through GetTeamListWidget.
    virtual void ShowSearchInfo() = 0;
    virtual void ShowSearchResults() = 0;
};

// Makes a screen from the teams bundle, gives it the presenter and shows it; the caller closes it.
// The intro and not-in-team views, the ways into teams, come from the entry view provider.
class IScreenViewProvider {
public:
    virtual ~IScreenViewProvider() = default;
    // The pointer carries no ownership, here and in the methods below: a screen is ended through
    // Close, not through delete. A view can also be closed from outside, so a caller has to watch
    // Closed and stop using the pointer from then on.
    virtual IAboutOtherTeamView* ShowAboutOtherTeamView() = 0;
    virtual IAboutMyTeamView* ShowAboutMyTeamView() = 0;
    virtual ILeaveView* ShowLeaveView() = 0;
    virtual IEditView* ShowEditView() = 0;
    virtual ISearchView* ShowSearchView() = 0;
};

// Each method takes its view from the shared assets and passes it through Shown, so preparing a
// view with the presenter stays in one place for the different screens.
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
    // A template so that the concrete view type is kept and the pointer that was passed in can be
    // returned as the right interface without a cast. Initialize has to come before Show, because
    // it gives the view the presenter.
    template <class T> T* Shown(T* view);
    std::shared_ptr<ITeamBaseViewAssets> viewAssets_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

// --- View components ---

class AboutTeamViewBase : public TeamsGenericView, public virtual IAboutTeamView, public IInjectTeamBanners {
public:
    Engine::Ref<Engine::GameObject> loadingPivot;
    Engine::Ref<Engine::GameObject> errorPivot;
    Engine::Ref<Engine::GameObject> teamInfoPivot;
    Engine::Ref<TeamBannerWidget> bannerWidget;
    Engine::Ref<Engine::UI::Text> teamMemberCountLabel;
    Engine::Ref<Engine::UI::Text> teamNameLabel;
    Engine::Ref<Engine::UI::Text> teamDescriptionLabel;
    // The prefix goes through translation before it is shown, so its wording is also what a
    // translation is looked up by. Changing the text here can leave it untranslated.
    std::string teamTypePrefix = "Type: ";
    Engine::Ref<Engine::UI::Text> teamTypeLabel;
    // A label of its own beside the prefix label, so that the value can have a different colour.
    // The required level below is split in the same way.
    Engine::Ref<Engine::UI::Text> teamTypeLabelValue;
    std::string teamRequiredLevelPrefix = "Required level: ";
    Engine::Ref<Engine::UI::Text> teamRequiredLevelLabel;
    Engine::Ref<Engine::UI::Text> teamRequiredLevelLabelValue;

    // TeamsGenericView and IAboutTeamView are separate bases, so the inherited Show does not by
    // itself implement the interface's pure Show. These forwarders join the two; without them the
    // class could not be instantiated.
    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    Engine::Signal<>& Closed() override { return TeamsGenericView::Closed(); }
    // Passes the presenter on by move, so this view keeps no copy of its own and the generic base
    // is the one holder.
    void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) override {
        TeamsGenericView::Initialize(std::move(presenter));
    }
    // banners_ is null until this has run, so injection has to come before any banner update that
    // relies on it.
    void Inject(std::shared_ptr<ITeamBanners> teamBanners) override { banners_ = std::move(teamBanners); }
    Engine::Signal<>& ClosePressed() override { return closePressed_; }
    // Only reports the press; the view stays open until the controller reacts and closes it.
    // Closed is the separate signal for a view that has really closed, by whatever way.
    void ClosePressRegistered() { closePressed_.Raise(); }
    void ShowLoadingGraphics() override;
    void ShowErrorGettingTeam() override;
    void ShowTeamInfo() override;
    void UpdateLabels(const ITeam& team) override;
    void UpdateBannerSprite(const IBanner& banner) override;
    // The default for screens without members. The views that have a list override this with their
    // own widget.
    IListWidget* GetUserListWidget() override { return nullptr; }

protected:
    // `label` shows the translated prefix, `valueLabel` the translated value.
    static void SetTextWithColouredValue(const Engine::Ref<Engine::UI::Text>& label,
                                         const Engine::Ref<Engine::UI::Text>& valueLabel,
                                         const std::string& prefix, const std::string& value);

private:
    // Makes the given pivot the visible one of loadingPivot, errorPivot and teamInfoPivot, which
    // is what keeps the three states exclusive. A further state would need its pivot handled here
    // too, or it would stay visible beside the others.
    void ShowOnly(const Engine::Ref<Engine::GameObject>& pivot);
    std::shared_ptr<ITeamBanners> banners_;
    Engine::Signal<> closePressed_;
};

class AboutMyTeamView : public AboutTeamViewBase, public IAboutMyTeamView {
public:
    Engine::Ref<Code::UI::GrayableButton> editButtonForOwner;
    // Leave exists twice because the owner's layout places it beside Edit, while leaveButtonForAll
    // stands alone for other members. Both mean the same to the controller.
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
    // One subscription for each of the three buttons. The two leave buttons feed the single
    // leavePressed_, so a listener need not know which layout was visible.
    Engine::Subscription edit_, leaveOwner_, leaveAll_;
};

// The score and weekly helps lines beside the base labels.
struct TeamScoreLines {
    std::string teamScorePrefix = "Score: ";
    Engine::Ref<Engine::UI::Text> teamScore;
    Engine::Ref<Engine::UI::Text> teamScoreValue;
    std::string weeklyHelpsPrefix = "Weekly helps: ";
    Engine::Ref<Engine::UI::Text> weeklyHelps;
    Engine::Ref<Engine::UI::Text> weeklyHelpsValue;
};

class ExtendedAboutMyTeamInfo : public AboutMyTeamView {
public:
    TeamScoreLines scoreLines;
    // Replaces the base version, so the name, description, type and level labels are filled only
    // if this override also calls AboutMyTeamView::UpdateLabels. The score lines come on top of
    // that.
    void UpdateLabels(const ITeam& team) override;
};

class AboutMyTeamWithMemberListView final : public ExtendedAboutMyTeamInfo {
public:
    Engine::Ref<TeamListWidget> teamListWidget;
    // Returns null while teamListWidget is unset, which a caller sees just like a screen without a
    // list.
    IListWidget* GetUserListWidget() override { return teamListWidget.get(); }
};

class AboutOtherTeamView : public AboutTeamViewBase, public IAboutOtherTeamView {
public:
    Engine::Ref<Code::UI::GrayableButton> joinButton;
    Engine::Ref<TeamListWidget> teamListWidget;

    Engine::Signal<>& JoinPressed() override { return joinPressed_; }
    // Reports the press and does not check whether joining is possible; that decision lies with
    // the controller.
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
    // As in ExtendedAboutMyTeamInfo, the base labels depend on this override calling
    // AboutOtherTeamView::UpdateLabels.
    void UpdateLabels(const ITeam& team) override;
};

// Keeps no settings of its own. The controller pushes each value in through a setter and gets
// presses back as signals; only the description is read out of the view.
class EditView final : public TeamsGenericView, public IEditView, public IInjectTeamBanners {
public:
    Engine::Ref<TeamBannerWidget> bannerWidget;
    Engine::Ref<Engine::UI::Text> teamNameLabel;
    // An input field, unlike the team name above, which is plain text: the player can change the
    // description here but not the name.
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
    // A single signal is enough for both arrows of the type widget: with two possible values, a
    // step to either side gives the same result. The level has an order, so its arrows need
    // separate signals for up and down.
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
    // Four arrow subscriptions, declared after the signals they raise and so destroyed before
    // them.
    Engine::Subscription typeLeft_, typeRight_, levelLeft_, levelRight_;
};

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
    // Raises the answer and nothing more. The view stays open until the controller has noticed the
    // answer and closes it.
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
    // Runs on a change of the text and sets the button by its length: "ab" leaves it disabled,
    // "abc" enables it, and deleting back to two characters disables it again.
    void OnInputChanged(const std::string& input);
    // Raises search_ with the text now in the field, so subscribers receive the term at the moment
    // of the press and need not look at the field themselves.
    void SearchClicked();

private:
    Engine::Signal<const std::string&> search_;
    Engine::Signal<> close_;
    // Separate subscriptions for the button, for changes of the text and for submitting the field.
    // They are declared after search_ and close_, so they are destroyed first.
    Engine::Subscription clicked_, changed_, submitted_;
};

// --- Edit view ---

class IEditViewController {
public:
    virtual ~IEditViewController() = default;
    // The settings come by value because a routine goes on over later frames, when an argument of
    // the caller could be gone. A routine has no return value of its own, so the outcome goes into
    // `result`, which both sides keep alive by sharing it.
    virtual Fibers::Routine ShowView(TeamSettings teamSettings,
                                     std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) = 0;
};

// The result is the saved settings after a successful save, else the settings given; a view that
// is closed by any way (its close control, from outside, a lost connection) ends the showing.
class EditViewController final : public ViewControllerBase, public IEditViewController {
public:
    // teamEvents has no member in this class; it belongs to ViewControllerBase, which the other
    // controllers here also hand it to. The rest is kept for the showing.
    EditViewController(std::shared_ptr<IScreenViewProvider> viewProvider,
                       std::shared_ptr<ITeamEditOperations> teamOperations,
                       std::shared_ptr<ITeamBanners> teamBanners,
                       std::shared_ptr<IBannerSelectionController> bannerSelectionController,
                       std::shared_ptr<ILevelSelector> levelSelector, std::shared_ptr<ITeamEvents> teamEvents,
                       std::shared_ptr<IHumanNumberConverter> humanNumberConverter,
                       std::shared_ptr<IDialogDisplayer> dialogDisplayer);
    Fibers::Routine ShowView(TeamSettings teamSettings,
                             std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) override;

protected:
    // The counterpart of ClearEventHandlers. It needs a shown view, because the subscriptions are
    // made on the signals of editView_.
    void SetEventHandlers() override;
    void CloseView() override;
    void ClearEventHandlers() override;

private:
    // One handler for both arrows: `up` picks between the selector's next and previous step, so
    // the limits on the level stay in ILevelSelector.
    void OnLevelChanged(bool up);
    void OnTypeToggled();
    // A signal handler cannot wait for the player's choice, so it starts ChangeBanner on
    // bannerSelectFiber_. Saving works in the same way with UpdateTeam and saveFiber_.
    void OnBannerPressed();
    void OnSavePressed();
    void OnClosePressed();
    Fibers::Routine ChangeBanner();
    // Works on its own copy of the settings, so edits made while the request is under way do not
    // alter what is being saved.
    Fibers::Routine UpdateTeam(TeamSettings settings);

    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::shared_ptr<ITeamEditOperations> teamOperations_;
    std::shared_ptr<ITeamBanners> teamBanners_;
    std::shared_ptr<IBannerSelectionController> bannerSelectionController_;
    std::shared_ptr<ILevelSelector> levelSelector_;
    // Bridges the two forms of the required level: the settings hold it zero-based, while the view
    // takes the number to show. A stored 9 is thus shown as 10.
    std::shared_ptr<IHumanNumberConverter> humanNumberConverter_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    Fibers::Fiber saveFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber bannerSelectFiber_{Fibers::FiberBucket::Update};
    // Borrowed from the view provider. It can be used only between the showing of the view and its
    // closing, and viewClosed_ tells when the view has already gone.
    IEditView* editView_ = nullptr;
    bool isTeamClosed_ = false;
    // Two copies, so that cancelling is simple: edits go into editedTeamSettings_ while
    // existingTeamSettings_ keeps what was passed in. didSaveChanges_ decides which of them
    // becomes the result, so edits without a successful save are dropped.
    TeamSettings existingTeamSettings_, editedTeamSettings_;
    bool didSaveChanges_ = false;
    // A request to close, made while the view is still there. viewClosed_ instead records that the
    // view has gone already. Either one ends the wait, but only with the first is there still a
    // view to close.
    bool isReadyToCloseView_ = false;
    bool viewClosed_ = false;
    // Kept together so that ClearEventHandlers can drop all the view's subscriptions at once. A
    // handler added outside this list would have to be released separately.
    std::vector<Engine::Subscription> viewHandlers_;
};

class IEditViewDisplayer {
public:
    virtual ~IEditViewDisplayer() = default;
    virtual Fibers::Routine ShowEditView(TeamSettings teamSettings,
                                         std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) = 0;
};

class EditViewDisplayer final : public IEditViewDisplayer {
public:
    // The banner selection controller comes after levelSelector and teamEvents here, but before
    // both in EditViewController's constructor. The pointer types differ, so a wrong order fails
    // to compile instead of mixing up services.
    EditViewDisplayer(std::shared_ptr<IScreenViewProvider> viewProvider,
                      std::shared_ptr<ITeamEditOperations> teamOperations,
                      std::shared_ptr<ITeamBanners> teamBanners,
                      std::shared_ptr<ILevelSelector> levelSelector, std::shared_ptr<ITeamEvents> teamEvents,
                      std::shared_ptr<IBannerSelectionController> bannerSelectionController,
                      std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : viewProvider_(std::move(viewProvider)), teamOperations_(std::move(teamOperations)),
          teamBanners_(std::move(teamBanners)), levelSelector_(std::move(levelSelector)),
          teamEvents_(std::move(teamEvents)),
          bannerSelectionController_(std::move(bannerSelectionController)),
          dialogDisplayer_(std::move(dialogDisplayer)) {}
    // EditViewController also needs a number converter, which is not among the services kept here,
    // so this method has to supply one. Its flags belong to one showing, hence a new controller
    // for each call.
    Fibers::Routine ShowEditView(TeamSettings teamSettings,
                                 std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) override;

private:
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::shared_ptr<ITeamEditOperations> teamOperations_;
    std::shared_ptr<ITeamBanners> teamBanners_;
    std::shared_ptr<ILevelSelector> levelSelector_;
    std::shared_ptr<ITeamEvents> teamEvents_;
    std::shared_ptr<IBannerSelectionController> bannerSelectionController_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
};

// --- Leave view ---

class ILeaveViewDisplayer {
public:
    virtual ~ILeaveViewDisplayer() = default;
    // True when the player confirmed leaving.
    virtual Fibers::Routine ShowLeaveView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// Yes or No, read on the frame after the press; a view closed from outside counts as No.
class LeaveViewController final {
public:
    LeaveViewController(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                        std::shared_ptr<IScreenViewProvider> viewProvider)
        : teamUserAccount_(std::move(teamUserAccount)), viewProvider_(std::move(viewProvider)) {}
    // The press handlers only set flags, and the routine looks at them when it next resumes.
    // Closing the view and writing the result therefore happen in the routine and not inside the
    // view's own signal.
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result);

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    ILeaveView* leaveView_ = nullptr;
    // Has a meaning only together with hasResult_, which tells a pressed No from no answer yet. It
    // starts as false, so a view that closes without a press, seen through viewClosed_, ends as No
    // with no special case.
    bool confirmedLeave_ = false;
    bool hasResult_ = false;
    bool viewClosed_ = false;
};

class LeaveViewDisplayer final : public ILeaveViewDisplayer {
public:
    LeaveViewDisplayer(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                       std::shared_ptr<IScreenViewProvider> viewProvider)
        : teamUserAccount_(std::move(teamUserAccount)), viewProvider_(std::move(viewProvider)) {}
    // A showing gets its own LeaveViewController, so an answer left in the flags by an earlier
    // confirmation cannot be taken for a new one.
    Fibers::Routine ShowLeaveView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IScreenViewProvider> viewProvider_;
};

// --- About-team screens ---

class IAboutTeamViewController {
public:
    virtual ~IAboutTeamViewController() = default;
    // Lasts as long as the screen is open.
    virtual Fibers::Routine ShowView() = 0;
};

// Loading, then the team or the error state, until the screen closes by any way. The view is
// closed by the routine's exit, also when the fiber running it is terminated.
class AboutTeamViewControllerBase : public ViewControllerBase, public IAboutTeamViewController {
public:
    AboutTeamViewControllerBase(std::shared_ptr<IScreenViewProvider> viewProvider,
                                std::shared_ptr<ITeamEvents> teamEvents)
        : ViewControllerBase(std::move(teamEvents)), viewProvider_(std::move(viewProvider)) {}
    // Fixes the common course of an about screen and leaves the differing parts to the virtual
    // functions below. Loading runs beside it on loadFiber_, so the routine can notice a close
    // while the download is still waiting.
    Fibers::Routine ShowView() override;

protected:
    // Only sets a flag. ShowView sees it and does the closing itself, so the teardown stays in one
    // place however the closing was asked for.
    void CloseView() override { viewShouldClose_ = true; }
    // A routine hands back no value, so the download leaves the team where GetTeam can find it.
    // GetTeam is therefore meant to be read after this has ended.
    virtual Fibers::Routine DownloadTeamFromCloud() = 0;
    // The subclass keeps the view under its own type in view_ and returns the same object as the
    // common interface. The base works on aboutTeamView_, so both pointers become unusable at the
    // same moment.
    virtual IAboutTeamView* ShowAndGetView() = 0;
    virtual std::shared_ptr<ITeam> GetTeam() = 0;
    virtual void UpdateViewSpecificData() = 0;
    // Forms a pair with ViewWillBeClosed: the subscriptions made and fibers started for the view
    // on one side have to be ended on the other, or they would act on a view that has gone.
    virtual void OnViewShown() = 0;
    virtual void ViewWillBeClosed() = 0;

    // Fills in what both kinds of team screen share and leaves the rest to UpdateViewSpecificData.
    // It is protected, so a subclass can call it again when the shown team has changed, for
    // example after an edit.
    void UpdateView();
    // The screen is still there and shows a team: presses act only then.
    bool ShowsTeam() const { return !viewGone_ && showsTeam_; }
    // For subclass routines that resume after a wait: the view may have closed meanwhile, so this
    // has to be checked before view_ is used again.
    bool ViewGone() const { return viewGone_; }
    // Dereferences without a check, so the controller must have been built with a provider.
    IScreenViewProvider& Views() const { return *viewProvider_; }

private:
    Fibers::Routine LoadTeam();

    std::shared_ptr<IScreenViewProvider> viewProvider_;
    Fibers::Fiber loadFiber_{Fibers::FiberBucket::Update};
    IAboutTeamView* aboutTeamView_ = nullptr;
    // Three separate facts: viewShouldClose_ asks for the end, viewGone_ says that the view can no
    // longer be used, and showsTeam_ says that loading gave a team. During loading and in the
    // error state showsTeam_ is false, so ShowsTeam stays false even with the view open.
    bool viewShouldClose_ = false;
    bool viewGone_ = false;
    bool showsTeam_ = false;
    Engine::Subscription closePressed_, closed_;
};

// The member rows of an about screen: sorted, tapped to a profile.
class AboutTeamMemberList {
public:
    AboutTeamMemberList(std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
                        std::shared_ptr<ISorter<ITeamUser>> memberSorter,
                        std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams)
        : listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          memberSorter_(std::move(memberSorter)), profileViewsForTeams_(std::move(profileViewsForTeams)) {}
    // The caller's vector is const and keeps its order; sorting affects only what the rows show.
    // The widget is borrowed from the view, so TearDown has to run before that view goes away.
    void Build(IListWidget* listWidget, const std::vector<std::shared_ptr<ITeamUser>>& members);
    void TearDown();
    // Null until Build has made a list, so callers have to check it.
    ListWidgetController<ITeamUser>* Controller() const { return controller_.get(); }

private:
    // Opening a profile takes longer than a signal handler can wait, so it runs on rowTapFiber_,
    // which belongs to this list and can be stopped along with it.
    void OnRowPressed(const PressedEntryData<ITeamUser>& data);
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    // Passed in because the order depends on the screen: the factories below give one list a
    // sorter by level plus helps and another one by score.
    std::shared_ptr<ISorter<ITeamUser>> memberSorter_;
    std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams_;
    Fibers::Fiber rowTapFiber_{Fibers::FiberBucket::Update};
    std::unique_ptr<ListWidgetController<ITeamUser>> controller_;
    // Declared after controller_ and so destroyed first, which ends the subscription while the
    // controller that raises the signal still exists.
    Engine::Subscription rowPressed_;
};

// Bundles what only the own-team screen needs, so the two factories can pass it on in one piece.
struct AboutMyTeamServices {
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<IEditViewDisplayer> editViewDisplayer;
    std::shared_ptr<ITeamLeaveOperations> teamOperations;
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer;
    std::shared_ptr<ILeaveViewDisplayer> leaveViewDisplayer;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer;
};

// The player's own team: Edit for the owner, Leave for everyone; with a list factory, its members.
class AboutMyTeamViewController final : public AboutTeamViewControllerBase {
public:
    // The controller takes over memberList; null, the default, means a screen without members, so
    // uses of memberList_ have to allow for that. unique_ptr needs the complete type here, which
    // is why AboutTeamMemberList is defined above.
    AboutMyTeamViewController(std::shared_ptr<IScreenViewProvider> viewProvider, AboutMyTeamServices services,
                              std::shared_ptr<ITeamEvents> teamEvents,
                              std::unique_ptr<AboutTeamMemberList> memberList = nullptr)
        : AboutTeamViewControllerBase(std::move(viewProvider), std::move(teamEvents)),
          s_(std::move(services)), memberList_(std::move(memberList)) {}

protected:
    Fibers::Routine DownloadTeamFromCloud() override;
    IAboutTeamView* ShowAndGetView() override;
    // There is no team_ field as in AboutOtherTeamViewController. The own team comes from the user
    // account, so a call after an edit or a synchronization sees the current one.
    std::shared_ptr<ITeam> GetTeam() override;
    void UpdateViewSpecificData() override;
    void OnViewShown() override;
    void ViewWillBeClosed() override;

private:
    Fibers::Routine EditTeam();
    // The confirmation comes first: only a true result from leaveViewDisplayer leads on to the
    // leave operation. The player can take any time to answer, so the state of this screen has to
    // be checked again afterwards.
    Fibers::Routine LeaveTeam();
    AboutMyTeamServices s_;
    std::unique_ptr<AboutTeamMemberList> memberList_;
    IAboutMyTeamView* view_ = nullptr;
    // Leaving and editing have a fiber each, so one can be started or stopped without touching the
    // other. Both work on this controller and its view and have to end with the showing.
    Fibers::Fiber leaveFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber editFiber_{Fibers::FiberBucket::Update};
    Engine::Subscription edit_, leave_;
};

class AboutOtherTeamViewController final : public AboutTeamViewControllerBase {
public:
    // What is asked of the server for another team.
    static std::vector<std::string> TeamFields();

    // Takes the id by value and keeps it, because the download and a later join both need it after
    // the caller has moved on. Unlike for the own team, the member list has no default and must be
    // passed explicitly.
    AboutOtherTeamViewController(std::string teamId, std::shared_ptr<IScreenViewProvider> viewProvider,
                                 std::shared_ptr<ITeamsAccessState> teamsAccessState,
                                 std::shared_ptr<ITeamGetOperations> getOperations,
                                 std::shared_ptr<ITeamJoinOperations> joinOperations,
                                 std::shared_ptr<ITeamEvents> teamEvents,
                                 std::unique_ptr<AboutTeamMemberList> memberList);

protected:
    Fibers::Routine DownloadTeamFromCloud() override;
    IAboutTeamView* ShowAndGetView() override;
    // Null until the download has stored a team, and still null if that failed, so the result has
    // to be checked before it is used.
    std::shared_ptr<ITeam> GetTeam() override { return team_; }
    void UpdateViewSpecificData() override;
    void OnViewShown() override;
    void ViewWillBeClosed() override;

private:
    // Runs on joinFiber_ and can outlast the press by many frames. The screen may have closed by
    // the time the answer arrives, so view_ needs a check before the button is touched again.
    Fibers::Routine JoinTeam();
    std::string teamId_;
    std::shared_ptr<ITeamsAccessState> teamsAccessState_;
    std::shared_ptr<ITeamGetOperations> getOperations_;
    std::shared_ptr<ITeamJoinOperations> joinOperations_;
    std::unique_ptr<AboutTeamMemberList> memberList_;
    IAboutOtherTeamView* view_ = nullptr;
    std::shared_ptr<ITeam> team_;
    Fibers::Fiber joinFiber_{Fibers::FiberBucket::Update};
    Engine::Subscription join_;
};

// Returns shared pointers, so the code that runs a controller's routine can hold on to the
// controller until the routine has ended.
class IAboutTeamViewControllerFactory {
public:
    virtual ~IAboutTeamViewControllerFactory() = default;
    virtual std::shared_ptr<IAboutTeamViewController>
    CreateAboutOtherTeamViewController(std::string teamId) = 0;
    virtual std::shared_ptr<IAboutTeamViewController> CreateAboutMyTeamViewController() = 0;
};

// One bundle for both factories below. The plain own-team screen has no member list and so needs
// neither the list factory nor the profile views.
struct AboutTeamServices {
    std::shared_ptr<IScreenViewProvider> viewProvider;
    std::shared_ptr<ITeamsAccessState> teamsAccessState;
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory;
    std::shared_ptr<ITeamGetOperations> getOperations;
    std::shared_ptr<ITeamJoinOperations> joinOperations;
    std::shared_ptr<ITeamEvents> teamEvents;
    std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams;
    AboutMyTeamServices myTeam;
};

class AboutTeamViewControllerFactory final : public IAboutTeamViewControllerFactory {
public:
    explicit AboutTeamViewControllerFactory(AboutTeamServices services) : s_(std::move(services)) {}
    // With a member list sorted by level plus helps.
    std::shared_ptr<IAboutTeamViewController> CreateAboutOtherTeamViewController(std::string teamId) override;
    // Without a member list.
    std::shared_ptr<IAboutTeamViewController> CreateAboutMyTeamViewController() override;

private:
    AboutTeamServices s_;
};

// An interface of its own, not a third method on the factory above, so a user such as the banner
// widget's handler can open the own team without being able to open others.
class IAboutMyTeamWithMemberListViewControllerFactory {
public:
    virtual ~IAboutMyTeamWithMemberListViewControllerFactory() = default;
    virtual std::shared_ptr<IAboutTeamViewController> Create() = 0;
};

// The own team with its members by score.
class AboutMyTeamWithMemberListViewControllerFactory final
    : public IAboutMyTeamWithMemberListViewControllerFactory {
public:
    explicit AboutMyTeamWithMemberListViewControllerFactory(AboutTeamServices services)
        : s_(std::move(services)) {}
    // Builds the same controller class as CreateAboutMyTeamViewController; what differs is that a
    // member list is passed, and with it the sorter.
    std::shared_ptr<IAboutTeamViewController> Create() override;

private:
    AboutTeamServices s_;
};

class IAboutTeamViewDisplayer {
public:
    virtual ~IAboutTeamViewDisplayer() = default;
    // Ends when the screen has closed.
    virtual Fibers::Routine ShowAboutTeamView(std::string teamId) = 0;
};

// The own team's id opens the own-team screen, any other id the other-team screen.
class AboutTeamViewDisplayer final : public IAboutTeamViewDisplayer {
public:
    AboutTeamViewDisplayer(std::shared_ptr<IAboutTeamViewControllerFactory> factory,
                           std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : factory_(std::move(factory)), teamUserAccount_(std::move(teamUserAccount)) {}
    // The id comes by value because the routine lasts as long as the screen. The choice is made by
    // comparing it with the account's team, so a caller can pass any team, such as a search
    // result, without checking whether it is the player's own.
    Fibers::Routine ShowAboutTeamView(std::string teamId) override;

private:
    std::shared_ptr<IAboutTeamViewControllerFactory> factory_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
};

// A small button with the player's team name and banner that other screens place; it opens the
// own team with its members.
class AboutMyTeamBannerWidget final : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    Engine::Ref<Engine::UI::Text> teamName;
    Engine::Ref<TeamBannerWidget> bannerWidget;
    Engine::Signal<>& ButtonPressed() { return pressed_; }
    void InvokeButtonPressed() { pressed_.Raise(); }
    // teamBanners is a plain pointer lent for this call; the widget has no field to keep it in.
    // The lifecycle handler owns the shared pointer and passes it in again at each update.
    void SetTeam(const ITeam& team, ITeamBanners* teamBanners);

private:
    Engine::Signal<> pressed_;
};

// One handler can serve several placed widgets at once. They share viewFiber_ and shown_, so there
// is room for one open team screen however many buttons exist.
class AboutMyTeamBannerWidgetLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<AboutMyTeamBannerWidget> {
public:
    AboutMyTeamBannerWidgetLifecycleHandler(
        std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<ITeamBanners> teamBanners,
        std::shared_ptr<IAboutMyTeamWithMemberListViewControllerFactory> viewControllerFactory);
    void InitializeComponent(AboutMyTeamBannerWidget* widget) override;
    // Has to remove the widget's entry from buttons_. Left there, its raw pointer would dangle,
    // and the next team change would write to a widget that no longer exists.
    void TeardownComponent(AboutMyTeamBannerWidget* widget) override;

private:
    void SetTeam(AboutMyTeamBannerWidget& widget);
    void OnButtonPressed();
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITeamBanners> teamBanners_;
    std::shared_ptr<IAboutMyTeamWithMemberListViewControllerFactory> viewControllerFactory_;
    Fibers::Fiber viewFiber_{Fibers::FiberBucket::Update};
    // Keeps the controller alive while viewFiber_ runs its ShowView, because the routine works on
    // the controller's own fields and does not own it.
    std::shared_ptr<IAboutTeamViewController> shown_;
    // Pairs each live widget with its press subscription. The pointer is the key for removal and
    // also gives the list of widgets to refresh when teamChanged_ fires.
    std::vector<std::pair<AboutMyTeamBannerWidget*, Engine::Subscription>> buttons_;
    Engine::Subscription teamChanged_;
};

// --- Search ---

// The one search of the search tab and the stand-alone view: by name, newest ids first.
class TeamSearch {
public:
    // The upper bound for one search: a term that matches 250 teams gives at most 100 rows, and
    // the player has to type a more exact name to find the rest.
    static constexpr std::int32_t MaxResults = 100;
    static constexpr const char* SortField = "_id";
    TeamSearch(std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
               std::shared_ptr<ITeamSearchOperations> teamOperations,
               std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
               std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          teamOperations_(std::move(teamOperations)),
          aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)),
          teamUserAccount_(std::move(teamUserAccount)) {}
    // Explanation first; the view's presses start searches.
    void Setup(ISearchView* searchView);
    // Stops the search and the about screen and drops the list; the view is left as it is.
    void TearDown();
    // Null before Setup and again after TearDown, so callers have to check it.
    JoinTeamListWidgetController* List() const { return list_.get(); }

private:
    void OnSearchPressed(const std::string& searchTerm);
    // Opens the pressed team through the about displayer on aboutFiber_. The displayer picks the
    // right screen by id, so a result that is the player's own team needs no special case here.
    void OnEntryPressed(const PressedEntryData<ITeam>& data);
    // The term is copied into the routine because OnSearchPressed gets only a reference from the
    // signal, and that may be gone when the server answers.
    Fibers::Routine SearchForTeam(std::string searchTerm);

    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<ITeamSearchOperations> teamOperations_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    Fibers::Fiber searchFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber aboutFiber_{Fibers::FiberBucket::Update};
    // Borrowed from whoever called Setup and used again when a search ends. TearDown therefore has
    // to run before the view is destroyed, or a late answer would write to it.
    ISearchView* searchView_ = nullptr;
    std::unique_ptr<JoinTeamListWidgetController> list_;
    // Declared after list_, so entryPressed_ is released before the list controller it listens to.
    Engine::Subscription searchPressed_, entryPressed_;
};

class ISearchViewDisplayer {
public:
    virtual ~ISearchViewDisplayer() = default;
    virtual Fibers::Routine ShowSearchView() = 0;
};

// The stand-alone view: closes on its close control, when closed from outside, on a lost
// connection and when the player joins a team.
class SearchViewController final : public ViewControllerBase {
public:
    // The controller owns its TeamSearch alone, so the search's fibers and list cannot outlast it.
    // teamEvents goes to the base, which is why it has no member here.
    SearchViewController(std::shared_ptr<IScreenViewProvider> viewProvider,
                         std::unique_ptr<TeamSearch> search, std::shared_ptr<ITeamEvents> teamEvents)
        : ViewControllerBase(std::move(teamEvents)), viewProvider_(std::move(viewProvider)),
          search_(std::move(search)) {}
    // Lasts until one of the closing ways sets a flag. The search has to be set up once the view
    // is shown and torn down before it is let go, since it holds the same view pointer.
    Fibers::Routine ShowView();

protected:
    void SetEventHandlers() override;
    void CloseView() override;
    void ClearEventHandlers() override;

private:
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::unique_ptr<TeamSearch> search_;
    ISearchView* searchView_ = nullptr;
    // As in EditViewController, this one asks for closing while viewClosed_ records that the view
    // closed by itself, in which case there is nothing left to close.
    bool isReadyToCloseView_ = false;
    bool viewClosed_ = false;
    // joined_ listens to the team events and not to the view. It still has to be dropped with the
    // other two, or a later join would reach a controller whose showing is over.
    Engine::Subscription joined_, closePressed_, closed_;
};

class SearchViewDisplayer final : public ISearchViewDisplayer {
public:
    SearchViewDisplayer(std::shared_ptr<IScreenViewProvider> viewProvider,
                        std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
                        std::shared_ptr<ITeamSearchOperations> teamOperations,
                        std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
                        std::shared_ptr<ITeamUserAccount> teamUserAccount,
                        std::shared_ptr<ITeamEvents> teamEvents)
        : viewProvider_(std::move(viewProvider)),
          listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          teamOperations_(std::move(teamOperations)),
          aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)),
          teamUserAccount_(std::move(teamUserAccount)), teamEvents_(std::move(teamEvents)) {}
    // Builds a new TeamSearch and controller for a showing, so results and flags of an earlier one
    // do not carry over. The services are kept as members because the method can be called again.
    Fibers::Routine ShowSearchView() override;

private:
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<ITeamSearchOperations> teamOperations_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITeamEvents> teamEvents_;
};

// The templates of these screens and of the tab contents with controls; false for other rows.
bool BuildTeamScreenRow(Engine::GameObject& root, int row);

} // namespace KorvaneModules::Teams
