/*
 * Declares the pieces of the teams screen and how they hold each other. The controllers work
 * through small interfaces and keep views, contents and tab sets as raw pointers, while services
 * come in as shared pointers. Control flows down by direct calls and back up by signals: a button
 * raises a signal on the content, the content controller tears down and raises its own signal for
 * the owner. The state a maintainer has to keep consistent is mostly the pairing of each raw
 * pointer with the fiber, subscriptions or state value that describes it.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <set>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}

// The teams view: one prewarmed full-screen view, the tab content placed into it on every entry,
// and the bases of the teams popups.
namespace KorvaneModules::Teams {

class ITeamsAssets;
class ITeamsAccessState;
class ITeamViewState;
class ITeamUserAccount;
class ITeamEvents;
class ITeamSynchronizer;
class ITabSetWidget;

// The controller needs only these two calls to place and toggle the view. Handing it to the
// presenter also requires the concrete TeamsView; for another implementation the presenter is
// given null.
class ITeamsView {
public:
    virtual ~ITeamsView() = default;
    virtual Engine::UI::RectTransform* ContentParent() const = 0;
    virtual Engine::GameObject* ViewObject() const = 0;
};

class TeamsView final : public CanvasViewPresentation::CanvasView, public ITeamsView {
public:
    // Content is placed under this pivot and not under the view's root. If it is unset,
    // ContentParent returns null.
    Engine::Ref<Engine::GameObject> safeAreaPivot;
    Engine::UI::RectTransform* ContentParent() const override;
    Engine::GameObject* ViewObject() const override { return gameObject(); }
};

// Marks a view's footer in its template.
class TeamsViewBaseFooter final : public Engine::ScriptBehaviour {};

// A type of its own, so a caller can tell a show that came too early from other failures. Checking
// IsPrewarmed first avoids it.
class TeamsViewNotPrewarmedException final : public System::Exception {
public:
    using Exception::Exception;
};

class ITeamsViewController {
public:
    virtual ~ITeamsViewController() = default;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
    virtual Engine::UI::RectTransform* ContentParent() const = 0;
    // The view is made; before, showing it raises.
    virtual bool IsPrewarmed() const = 0;
};

// Loading starts the prewarm and does not wait for it; the view waits for the teams bundle frame
// by frame and is then kept, hidden, for the rest of the run.
class TeamsViewController final : public ITeamsViewController {
public:
    TeamsViewController(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
                        std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader,
                        std::shared_ptr<ITeamsAssets> assets);
    ~TeamsViewController() override;
    // Raises TeamsViewNotPrewarmedException before the prewarm has made the view.
    void ShowViewInstantly() override;
    // Does nothing when the view has not been made or is already inactive, so it may be called at
    // any time and repeatedly.
    void HideViewInstantly() override;
    // Null until the prewarm has made the view, where ShowViewInstantly would throw instead.
    Engine::UI::RectTransform* ContentParent() const override;
    bool IsPrewarmed() const override { return view_ != nullptr; }
    // Null until the prewarm succeeds; the pointer is lent and the caller does not own it.
    ITeamsView* View() const { return view_; }
    // Called by the registered initializer, and open to other callers, for example to try again
    // after a failed prewarm.
    void StartPrewarm();

private:
    Fibers::Routine Prewarm();
    std::shared_ptr<ViewFramework::IView> SharedView() const;

    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<ITeamsAssets> assets_;
    // Its terminated state doubles as the "no prewarm running" flag that StartPrewarm tests.
    Fibers::Fiber prewarmFiber_{Fibers::FiberBucket::Update};
    // Set once by Prewarm and not cleared afterwards. Being non-null is what counts as prewarmed.
    ITeamsView* view_ = nullptr;
};

// What the content controller needs from the tab content. The content takes no decisions: it
// reports presses and its own destruction, and shows or hides what it is told to.
class ITeamsTabContent {
public:
    virtual ~ITeamsTabContent() = default;
    virtual Engine::UI::RectTransform* ContentRect() const = 0;
    virtual Engine::Transform* TabSetsParent() const = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    // Lets the holder of a raw pointer to the content drop it when the engine destroys the object
    // from outside.
    virtual Engine::Signal<>& OnViewDestroyed() = 0;
    virtual void SetCreateProfilePivotVisible(bool isVisible) = 0;
    virtual void CloseLockedTeamScreen() = 0;
    virtual void SetLockedTeamScreenObjectiveLabel(int levelNumber) = 0;
};

class TeamsTabContent final : public Engine::ScriptBehaviour, public ITeamsTabContent {
public:
    // This reference and the three below are tested for null at each use, so one left unset turns
    // its call into a no-op or a null result.
    Engine::Ref<Engine::GameObject> tabSetsParent;
    Engine::Ref<Engine::GameObject> lockedTeamScreen;
    Engine::Ref<Engine::UI::Text> lockedTeamScreenObjectiveLabel;
    Engine::Ref<Engine::GameObject> createProfilePivot;

    Engine::UI::RectTransform* ContentRect() const override;
    Engine::Transform* TabSetsParent() const override;
    Engine::Signal<>& ClosePressed() override { return closePressed_; }
    Engine::Signal<>& OnViewDestroyed() override { return destroyed_; }
    Engine::Signal<>& ShowInfoPressed() { return showInfoPressed_; }
    // Only raises the signal; the subscriber does the closing. With no subscriber a click has no
    // effect.
    void CloseClicked() { closePressed_.Raise(); }
    void ShowInfoClicked() { showInfoPressed_.Raise(); }
    void SetCreateProfilePivotVisible(bool isVisible) override;
    // One way: this class has no call that shows the locked screen again.
    void CloseLockedTeamScreen() override;
    // "Reach Level {0} to join Teams", the number in plain decimals.
    void SetLockedTeamScreenObjectiveLabel(int levelNumber) override;

protected:
    void OnDestroy() override { destroyed_.Raise(); }

private:
    Engine::Signal<> closePressed_, destroyed_, showInfoPressed_;
};

// A widget handed out here is ended by the content controller through Close, not by delete. A
// thrown std::exception and a null return are treated alike: the player gets no tab set, and the
// next choice tries again.
class ITabSetProvider {
public:
    virtual ~ITabSetProvider() = default;
    virtual ITabSetWidget* InstantiatePlayerPartOfTeamTabSet() = 0;
    virtual ITabSetWidget* InstantiatePlayerNotPartOfTeamTabSet() = 0;
    virtual ITabSetWidget* InstantiateTeamsNotUnlockedTabSet() = 0;
};

// Chooses the tab set that fits the player (member, not in a team, none) and keeps it fitting
// through joins, leaves, logins and lost connections.
class TeamsViewContentController {
public:
    // None covers several cases: before the first choice, teams locked, no valid profile, a tab
    // set that could not be made, and after teardown.
    enum class TabSetState { None = 0, PlayerPartOfTeam = 1, PlayerNotPartOfTeam = 2, TeamsNotUnlocked = 3 };

    // account may be null: the player then counts as having no profile, and no profile updates are
    // followed. The other services are used without a null test and have to be given.
    TeamsViewContentController(std::shared_ptr<ITeamsAssets> teamsAssets,
                               std::shared_ptr<ITeamsAccessState> teamsAccessState,
                               std::shared_ptr<ITeamUserAccount> teamUserAccount,
                               std::shared_ptr<ITabSetProvider> tabSetProvider,
                               std::shared_ptr<ITeamEvents> teamEvents,
                               std::shared_ptr<ITeamViewState> teamViewStateSetter,
                               std::shared_ptr<ITeamSynchronizer> teamSynchronizer,
                               std::shared_ptr<ProfileSynchronization::IProfileAccess> account);
    ~TeamsViewContentController();
    // The new content's rectangle; null (an Error logged) when the template cannot be made.
    Engine::UI::RectTransform* ShowContent();
    // Tears down without raising ClosePressed or ClosedForConnection, so an owner that closes the
    // view itself gets no signal back.
    void CloseView();
    TabSetState CurrentTabSetState() const { return state_; }
    // Raised after the content's close button tore the content down.
    Engine::Signal<>& ClosePressed() { return closeRequested_; }
    // Raised after a team call the player chose not to retry for want of a connection tore it down.
    Engine::Signal<>& ClosedForConnection() { return closedForConnection_; }
    // Null while CurrentTabSetState is None.
    ITabSetWidget* CurrentTabSetWidget() const { return tabSet_; }
    ITeamsTabContent* Content() const { return content_; }

private:
    void ChooseTabSet();
    void AlignTabSet();
    void DestroyCurrentTabSet();
    void TrySynchronizeAndSwitch();
    Fibers::Routine SynchronizeAndSwitch();
    void TearDown();

    std::shared_ptr<ITeamsAssets> teamsAssets_;
    std::shared_ptr<ITeamsAccessState> teamsAccessState_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITabSetProvider> tabSetProvider_;
    std::shared_ptr<ITeamEvents> teamEvents_;
    std::shared_ptr<ITeamViewState> teamViewState_;
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer_;
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account_;
    // Assigned by ShowContent; null before that, after a failed creation and once the destroyed
    // handler has run.
    ITeamsTabContent* content_ = nullptr;
    // Set together with state_: outside DestroyCurrentTabSet it is non-null exactly when state_ is
    // not None. Change both or neither.
    ITabSetWidget* tabSet_ = nullptr;
    Fibers::Fiber synchronizeFiber_{Fibers::FiberBucket::Update};
    TabSetState state_ = TabSetState::None;
    Engine::Signal<> closeRequested_;
    Engine::Signal<> closedForConnection_;
    // Filled in ShowContent and reset in TearDown. A new subscription has to be added in both
    // places, or its handler keeps acting after the view is closed.
    Engine::Subscription closePressed_, destroyed_, joined_, left_, connectionLost_, initialized_, loggedIn_;
};

class ITeamsClosableView {
public:
    virtual ~ITeamsClosableView() = default;
    virtual Engine::Signal<>& Closed() = 0;
    // The presenter arrives here and not through a constructor, because the view is made by the
    // engine as a component.
    virtual void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) = 0;
};

// The base of the teams popups; closing acts once: hide, raise Closed, destroy.
class TeamsGenericView : public ComponentLifecycle::ComponentLifecycleBroadcaster,
                         public virtual ViewFramework::IView,
                         public virtual ITeamsClosableView {
public:
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    Engine::Signal<>& Closed() override { return closed_; }
    // A null presenter is accepted: Show then only activates the object, and Close only raises
    // Closed and destroys it.
    void Initialize(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) override {
        presenter_ = std::move(presenter);
    }
    virtual void Show();
    // An override that does not call this version leaves isClosed_ false, Closed unraised and the
    // object alive.
    virtual void Close();
    // Lets go of the presenter but does not close the view or raise Closed.
    void Teardown() { presenter_.reset(); }
    bool IsClosed() const { return isClosed_; }

private:
    std::shared_ptr<ViewFramework::IView> Shared();

    Engine::Signal<> closed_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    // Goes from false to true once and never back; a closed popup cannot be reused.
    bool isClosed_ = false;
};

class ITeamsViewLifecycleHandler {
public:
    virtual ~ITeamsViewLifecycleHandler() = default;
    virtual void CloseAllOpenViews() = 0;
};

// Gives popups their presenter as they are created and remembers them until teardown, so all of
// them can be closed with one call.
class TeamsGenericViewLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<TeamsGenericView>,
      public ITeamsViewLifecycleHandler {
public:
    explicit TeamsGenericViewLifecycleHandler(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          viewPresenter_(std::move(viewPresenter)) {}
    void InitializeComponent(TeamsGenericView* view) override;
    void TeardownComponent(TeamsGenericView* view) override;
    void CloseAllOpenViews() override;
    // Counts views between initialization and teardown. One not yet shown, or closed but not yet
    // torn down, is included.
    std::size_t OpenViewCount() const { return activeViews_.size(); }

private:
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // Raw pointers without ownership, so TeardownComponent has to remove a view before its memory
    // goes. As a set it holds a view once even if it is initialized twice.
    std::set<TeamsGenericView*> activeViews_;
};

// Controllers whose view closes when the team service loses its connection.
class ViewControllerBase {
public:
    explicit ViewControllerBase(std::shared_ptr<ITeamEvents> teamEvents)
        : TeamEvents(std::move(teamEvents)) {}
    virtual ~ViewControllerBase() = default;
    std::shared_ptr<ITeamEvents> TeamEvents;

protected:
    // The base constructor does not call this, since CloseView is still pure at that point; the
    // derived controller decides when to start and stop listening.
    virtual void SetEventHandlers();
    virtual void CloseView() = 0;
    virtual void ClearEventHandlers();

private:
    // Private, so a derived controller can end it only through ClearEventHandlers.
    Engine::Subscription connectionLost_;
};

} // namespace KorvaneModules::Teams
