/*
 * Separates views that only hold references and raise signals from the handlers that act on them.
 * Each handler serves one component type, subscribing in InitializeComponent and letting go in
 * TeardownComponent. The button handler holds the inbox handler, both to ask how many lives wait
 * and to reuse its way to the teams tab. Rows report claims through IRefillViewInboxItem, so the
 * inbox handler learns which life was pressed and where its row stands.
 */
#pragma once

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
#include "social/teams/LivesInbox.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
// Forward declarations are enough here, since these types are held or passed only through pointers
// and references. The source file includes the definitions it needs.
class IViewPresenter;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}

// The team's lives inside the out-of-lives view: its button, the list of received lives with a
// claim per row and a fill, and the join-a-team view for a player without a profile.
namespace KorvaneModules::Teams {

class ITeamsAssets;
class ITeamsAccessState;
class ITeamsTabSelector;
class IChatContentButton;

// The refill view's request buttons are worked by the chat's controllers, which sit above this
// package: the view's handler hands its buttons over and keeps what comes back until teardown.
class IRefillViewRequestButtons {
public:
    virtual ~IRefillViewRequestButtons() = default;
    // Works the buttons it can; the function returned tears their controllers down.
    virtual std::function<void()> Bind(const std::vector<IChatContentButton*>& buttons) = 0;
};

// Passed to L::Get when shown, so it serves as the lookup text too: changing the wording changes
// what is looked up.
inline constexpr const char* LivesFullText = "Your lives are full";

// Knows nothing of profiles or lives. A press only raises the signal, and the button handler picks
// the view to open.
class RefillViewInboxButtonWidget final : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    Engine::Signal<>& Pressed() { return pressed_; }
    void InvokePressed() { pressed_.Raise(); }

private:
    Engine::Signal<> pressed_;
};

// What the inbox handler needs from a row once a claim arrives, without tying the signal to the
// concrete component.
class IRefillViewInboxItem {
public:
    virtual ~IRefillViewInboxItem() = default;
    // Carries the life together with the row that raised it. The row is needed for its position,
    // from which the reward animation starts.
    virtual Engine::Signal<std::shared_ptr<LifeInboxItem>, IRefillViewInboxItem*>& LifeClaimed() = 0;
    virtual void SetInboxItem(std::shared_ptr<LifeInboxItem> inboxItem) = 0;
    // May be null; the claim then leaves its anchor where parenting put it.
    virtual Engine::UI::RectTransform* RowRect() = 0;
};

class RefillViewInboxItem final : public Engine::ScriptBehaviour, public IRefillViewInboxItem {
public:
    Engine::Ref<Engine::UI::Text> playerName;
    Engine::Signal<std::shared_ptr<LifeInboxItem>, IRefillViewInboxItem*>& LifeClaimed() override {
        return claimed_;
    }
    void SetInboxItem(std::shared_ptr<LifeInboxItem> inboxItem) override;
    Engine::UI::RectTransform* RowRect() override;
    // Raises with whatever item was set last. A row that never got one raises null, which
    // OnLifeClaimed ignores.
    void InvokeAddPressed() { claimed_.Raise(inboxItem_, this); }

private:
    // Shared with the handler's lifeItems_, so the row keeps its life even while that list is
    // being replaced.
    std::shared_ptr<LifeInboxItem> inboxItem_;
    Engine::Signal<std::shared_ptr<LifeInboxItem>, IRefillViewInboxItem*> claimed_;
};

// The references below are filled in by whoever builds the template. Each is checked before use,
// so a template lacking one part loses only that part's display.
class RefillViewInbox final : public ComponentLifecycle::ComponentLifecycleBroadcaster,
                              public ViewFramework::IView {
public:
    // Parent of the item rows. PopulateView destroys all rows found beneath it, at any depth and
    // inactive ones too, before adding new ones.
    Engine::Ref<Engine::UI::RectTransform> content;
    Engine::Ref<Engine::UI::Text> inboxItemCount;
    // Active when at least one life is listed; noItemsPivot is its opposite.
    Engine::Ref<Engine::GameObject> itemsPivot;
    Engine::Ref<Engine::GameObject> noItemsPivot;
    Engine::Ref<Engine::GameObject> chatButtonsPivot;
    // Hidden when the lives view's close request says so through HideGoToTeamsInInbox.
    Engine::Ref<Engine::GameObject> goToTeamsButton;

    Engine::GameObject* ViewGameObject() const override;
    // Every chat content button under the request buttons' pivot, inactive ones too.
    std::vector<IChatContentButton*> GetChatButtons() const;
    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    Engine::Signal<>& GoToTeamsClicked() { return goToTeamsClicked_; }
    Engine::Signal<>& FillClicked() { return fillClicked_; }
    void InvokeCloseClicked() { closeClicked_.Raise(); }
    void InvokeGoToTeamsClicked() { goToTeamsClicked_.Raise(); }
    void InvokeFillClicked() { fillClicked_.Raise(); }
    // Receives the number of listed lives, already limited to 15, not the total that may be
    // waiting.
    void SetItemCount(std::int32_t count);
    void ToggleGoToTeamsButton(bool value);
    void Show();
    void Close();

private:
    Engine::Signal<> closeClicked_, goToTeamsClicked_, fillClicked_;
};

// Same shape as the inbox view but without parts of its own to fill: it offers two signals, and
// its handler closes it on either.
class RefillViewJoinATeam final : public ComponentLifecycle::ComponentLifecycleBroadcaster,
                                  public ViewFramework::IView {
public:
    Engine::GameObject* ViewGameObject() const override;
    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    Engine::Signal<>& JoinClicked() { return joinClicked_; }
    void InvokeCloseClicked() { closeClicked_.Raise(); }
    void InvokeJoinClicked() { joinClicked_.Raise(); }
    void Show();
    void Close();

private:
    Engine::Signal<> closeClicked_, joinClicked_;
};

// Lists at most 15 received lives; a claim asks whether lives can be taken first, a fill takes
// the first listed lives, at most 5, whatever the lives held.
class RefillViewInboxLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<RefillViewInbox> {
public:
    // Signed, while vector sizes are not, so the source file casts it before comparing.
    static constexpr std::int32_t MAXIMUM_NUMBER_OF_ITEMS = 15;
    // Smaller than the list limit on purpose of the cap alone: with 15 lives listed, one fill
    // takes the first 5 and leaves 10.
    static constexpr std::int32_t MAXIMUM_FILL = 5;

    RefillViewInboxLifecycleHandler(std::shared_ptr<ITeamsAssets> assets,
                                    std::shared_ptr<ILifeInboxItemRetriever> lifeRetriever,
                                    std::shared_ptr<ILifeInboxItemConsumer> lifeConsumer,
                                    std::shared_ptr<IRefillViewRequestButtons> requestButtons,
                                    std::shared_ptr<ITeamsTabSelector> teamsTabSelector,
                                    std::shared_ptr<ILivesViewCloseRequest> livesViewCloseRequest,
                                    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                                    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
                                    std::shared_ptr<IItemsForTeams> itemsForTeams);
    ~RefillViewInboxLifecycleHandler();

    void InitializeComponent(RefillViewInbox* view) override;
    void TeardownComponent(RefillViewInbox* view) override;
    // Asks the retriever each time instead of counting lifeItems_, which is empty until a view was
    // first populated and never exceeds 15. The button can therefore call it with no list open.
    std::int32_t GetUnclaimedLives() { return lifeRetriever_->GetUnclaimedItemCount(); }
    void OnCloseClicked();
    // Works with or without an open list, which the button handler relies on.
    void OnGoToTeamsClicked();
    void OnFillClicked();
    // Refers to the live member, whose contents PopulateView replaces after a claim. Copy it
    // before doing anything that may consume a life.
    const std::vector<std::shared_ptr<LifeInboxItem>>& LifeItems() const { return lifeItems_; }

private:
    void PopulateView();
    void CreateChatButtonControllers();
    void OnLifeClaimed(const std::shared_ptr<LifeInboxItem>& item, IRefillViewInboxItem* source);
    void ShowLivesFull();
    Fibers::Routine AnimateRewardAndCleanup(Engine::GameObject* anchor);
    // Go through this rather than view_ directly, as view_ may still name a view that is about to
    // be destroyed.
    RefillViewInbox* LiveView() const;

    std::shared_ptr<ITeamsAssets> assets_;
    std::shared_ptr<ILifeInboxItemRetriever> lifeRetriever_;
    std::shared_ptr<ILifeInboxItemConsumer> lifeConsumer_;
    std::shared_ptr<IRefillViewRequestButtons> requestButtons_;
    std::shared_ptr<ITeamsTabSelector> teamsTabSelector_;
    std::shared_ptr<ILivesViewCloseRequest> livesViewCloseRequest_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory_;
    std::shared_ptr<IItemsForTeams> itemsForTeams_;
    // What the rows on screen show, in the same order. A fill takes from its front, so it must
    // match the last populate; teardown leaves it as it is.
    std::vector<std::shared_ptr<LifeInboxItem>> lifeItems_;
    // Tears the request buttons' controllers down with the view.
    std::function<void()> unbindRequestButtons_;
    // The view initialized last. viewEvents_, rowClaims_ and unbindRequestButtons_ all belong to
    // it and are released together.
    Engine::Ref<RefillViewInbox> view_;
    std::vector<Engine::Subscription> viewEvents_;
    // Kept apart from viewEvents_ because the rows are replaced after each claim while the view's
    // own clicks must stay subscribed.
    std::vector<Engine::Subscription> rowClaims_;
    // Outlives a single view: teardown doesn't stop these, only finishing or the handler's
    // destructor does. The unique_ptr keeps a fiber at a fixed address.
    std::list<std::unique_ptr<Fibers::Fiber>> rewardFibers_;
};

class RefillViewJoinATeamLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<RefillViewJoinATeam> {
public:
    explicit RefillViewJoinATeamLifecycleHandler(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter);
    void InitializeComponent(RefillViewJoinATeam* view) override;
    void TeardownComponent(RefillViewJoinATeam* view) override;

private:
    // Does nothing when the view is gone or already being destroyed, so close and join pressed in
    // quick succession hide it once.
    void Hide();

    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    Engine::Ref<RefillViewJoinATeam> view_;
    std::vector<Engine::Subscription> viewEvents_;
};

// The out-of-lives view's team button: join a team without a profile, the teams tab without a
// life waiting, else the list of received lives.
class RefillViewInboxButtonWidgetLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<RefillViewInboxButtonWidget> {
public:
    RefillViewInboxButtonWidgetLifecycleHandler(
        std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
        std::shared_ptr<ITeamsAccessState> teamsAccessState,
        std::shared_ptr<RefillViewInboxLifecycleHandler> refillViewInboxLifecycleHandler,
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter);
    void InitializeComponent(RefillViewInboxButtonWidget* widget) override;
    void TeardownComponent(RefillViewInboxButtonWidget* widget) override;
    void OnButtonPressed();
    // Called whenever a lives screen with the button is made.
    void SetOnShown(std::function<void()> onShown) { onShown_ = std::move(onShown); }

private:
    std::shared_ptr<ITeamsAssets> assets_;
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account_;
    std::shared_ptr<ITeamsAccessState> teamsAccessState_;
    std::shared_ptr<RefillViewInboxLifecycleHandler> refillViewInboxLifecycleHandler_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // The pointer serves only as a key to find the subscription at teardown and is not
    // dereferenced.
    std::vector<std::pair<RefillViewInboxButtonWidget*, Engine::Subscription>> presses_;
    // Empty until SetOnShown is called, and then run only for buttons initialized while teams are
    // unlocked. Buttons made earlier don't trigger it afterwards.
    std::function<void()> onShown_;
};

// The lives views' rows of the teams catalogue; false for any other row.
bool BuildTeamLivesRow(Engine::GameObject& root, int row);

} // namespace KorvaneModules::Teams
