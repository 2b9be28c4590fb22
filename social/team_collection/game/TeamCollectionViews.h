/*
 * Declares the components that show a team event on screen, together with the lifecycle handlers
 * and the button controller that feed them. Data goes down from the main view to its overview,
 * milestone and leaderboard parts through InitializeVisuals, and later changes go through
 * UpdateComponents. Claim requests and finished claims have matching signals on the chest, the
 * milestones component and the main view, so a listener at the top need not know the chests.
 * Animations are fiber routines which the owning component steps from its own Update. Services
 * that a copied component does not inherit are handed to it by a handler or an Inject call.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/Fiber.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "social/team_collection/game/TeamCollectionFlows.h"
#include "social/team_views/TeamBanners.h"
#include "ui/scroll_views/StickyVerticalList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::CanvasElements {
// Forward declarations are enough for these three because the button holds them through
// Engine::Ref and calls nothing on them in this header. Code that uses their members needs the
// full definitions.
class FeatureButtonNotifications;
class FeatureButtonFlyingTokensAnimator;
class FeatureButtonBounceAnimator;
} // namespace Client::CanvasElements
namespace Client::Rewards {
// The factory is held by shared_ptr, which may be copied, moved and destroyed while the type is
// incomplete, because the deleter is fixed where the pointer is first made.
class IRewardWidgetFactory;
}

// The event's views: the side button, the intro texts, the consequence token and the main view
// with its overview, milestone chests along a bar, and the members' leaderboard.
namespace Client::TeamCollectionClient {

inline constexpr const char* ConsequenceTokenAsset = "TeamCollectionConsequenceToken.prefab";
inline constexpr const char* FeatureButtonAsset = "TeamCollectionFeatureButton.prefab";
inline constexpr const char* InfoViewAsset = "TeamCollectionInfoView.prefab";
inline constexpr const char* IntroViewAsset = "TeamCollectionIntroView.prefab";
inline constexpr const char* MainViewAsset = "TeamCollectionMainView.prefab";
inline constexpr const char* GameItemAsset = "TeamCollectionGameItem.prefab";

// Registers the component types and the placeholder templates the shipped bundle names.
void RegisterTeamCollectionTemplates();

std::string ProgressLabel(std::int32_t value, std::int32_t total);

class TeamCollectionConsequenceToken final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::Text> amountLabel;
    void SetScore(std::int32_t score);
};

// The defaults describe a player who has not joined and has nothing to claim, so a caller can fill
// in just what differs before passing it to Refresh.
struct TeamCollectionFeatureButtonViewData {
    bool TournamentJoined = false;
    std::int32_t UnclaimedMilestonesCount = 0;
};

class TeamCollectionFeatureButton final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButton {
public:
    TeamCollectionFeatureButton() = default;
    // Written by hand because the unique_ptr fiber rules out an implicit copy. Members left out of
    // the list take their in-class initialisers, so a copy gets its own new fiber and an empty
    // click subscription. A new reference or text must be added to this list, or copies will
    // silently fall back to its default.
    TeamCollectionFeatureButton(const TeamCollectionFeatureButton& other)
        : ProgressionFeatureButton(other), flyingTokensAnimator(other.flyingTokensAnimator),
          buttonBounceAnimator(other.buttonBounceAnimator), notifications(other.notifications),
          button(other.button), openText(other.openText), startText(other.startText) {}

    Engine::Ref<Client::CanvasElements::FeatureButtonFlyingTokensAnimator> flyingTokensAnimator;
    Engine::Ref<Client::CanvasElements::FeatureButtonBounceAnimator> buttonBounceAnimator;
    Engine::Ref<Client::CanvasElements::FeatureButtonNotifications> notifications;
    Engine::Ref<Engine::UI::Button> button;
    std::string openText = "OPEN";
    std::string startText = "Start";

    void Refresh(const TeamCollectionFeatureButtonViewData& data);
    // Before the event opens the button says when; it invites to nothing, so no badge, no "Start".
    void SetPreviewState(bool isPreviewButton, std::int32_t unlockAtLevel) override;
    Fibers::Routine AnimateTokens(std::int32_t points);
    // Depends on the fiber alone: it turns false once the fiber has terminated, whether the
    // routine ran to its end or OnDestroy stopped it.
    bool IsAnimating() const { return !animationFiber_->IsTerminated(); }
    // Advances the animation by one step. Update calls it, and since it is public other code can
    // drive the animation too; each extra call moves the routine on by one more step.
    void StepAnimation() { animationFiber_->Step(); }

protected:
    void Awake() override;
    void Update() override { StepAnimation(); }
    // The routine is a member function working through this object, so it must not be stepped
    // after the component is gone. Terminating the fiber here ties its life to the component's.
    void OnDestroy() override { animationFiber_->Terminate(); }

private:
    Fibers::Routine Inner(std::int32_t points);
    // Created with the object and never checked for null, so StepAnimation, IsAnimating and
    // OnDestroy all rely on it staying set. The Manual bucket goes with the explicit Step call in
    // Update.
    std::unique_ptr<Fibers::Fiber> animationFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Subscription click_;
};

class TeamCollectionIntroViewInfoHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    Engine::Ref<Engine::UI::Text> buttonText;
    Engine::Ref<Engine::UI::Text> descriptionText;
    std::string joinButtonText = "Join";
    std::string joinDescriptionText = "Join a team to participate in the feature!";
    // Called by TeamCollectionIntroViewInfoLifecycleHandler, which passes false both for a player
    // without a team and when there is no account object at all.
    void Initialize(bool isTeamMember);
};

// Adds no members, so all behaviour comes from the base. Being a type of its own lets this event's
// intro be told apart from another feature's.
class TeamCollectionIntroView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroViewWithControls {};

class TeamCollectionInfoView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoViewWithClose {};

// ---- the main view -----------------------------------------------------------------------------

class MilestoneProgressBarWidget final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::Image> progressBar;
    Engine::Ref<Engine::UI::Text> progressLabel;
    float duration = 0.6f;

    void Initialize(std::vector<std::int32_t> milestoneValues);
    void SetProgress(std::int32_t value, std::int32_t total);
    Fibers::Routine AnimateProgressBarValue(std::int32_t fromValue, std::int32_t toValue, std::int32_t total);
    float Fill() const;

private:
    void Show(float fill, std::int32_t value, std::int32_t total);
    std::vector<std::int32_t> milestoneValues_;
};

// Separates the chest from the way rewards are presented: the chest holds this interface and needs
// to know nothing of the reward flow factory behind the implementation.
class ITeamCollectionRewardClaimAnimationFlow {
public:
    virtual ~ITeamCollectionRewardClaimAnimationFlow() = default;
    // The rewards come as a shared_ptr by value, so the routine has its own reference while it is
    // suspended between steps. The pivot is a raw pointer with no such hold, so its Transform has
    // to live until the routine ends.
    virtual Fibers::Routine AnimateClaim(std::shared_ptr<Client::Rewards::PresentsRewardPackage> rewards,
                                         Engine::Transform* pivot, float delay) = 0;
};

class TeamCollectionRewardClaimAnimationFlow final : public ITeamCollectionRewardClaimAnimationFlow {
public:
    explicit TeamCollectionRewardClaimAnimationFlow(
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> f)
        : flows_(std::move(f)) {}
    Fibers::Routine AnimateClaim(std::shared_ptr<Client::Rewards::PresentsRewardPackage> rewards,
                                 Engine::Transform* pivot, float delay) override;

private:
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> flows_;
};

// The chest's rewards, one reward widget per item under the layout group, below an optional header.
class TeamCollectionMilestoneRewardTooltip final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    TeamCollectionMilestoneRewardTooltip() = default;
    // The widget factory is handed to each tooltip as it is made.
    TeamCollectionMilestoneRewardTooltip(const TeamCollectionMilestoneRewardTooltip& other)
        : ComponentLifecycleBroadcaster(other), headerText(other.headerText), layoutGroup(other.layoutGroup),
          tooltipText(other.tooltipText) {}

    Engine::Ref<Engine::UI::Text> headerText;
    Engine::Ref<Engine::Transform> layoutGroup;
    std::string tooltipText;

    // Called by the tooltip's lifecycle controller at creation. It stores the factory and builds
    // nothing; the widgets belong to UpdateVisuals, so injection has to come first.
    void InjectDependencies(std::shared_ptr<Client::Rewards::IRewardWidgetFactory> factory) {
        rewardWidgetFactory_ = std::move(factory);
    }
    void UpdateVisuals(const std::shared_ptr<KorvaneModules::GameItems::GameItemsPackage>& package);

private:
    // Empty until InjectDependencies runs. The copy constructor leaves it out, so a tooltip copied
    // from one that has a factory still needs its own injection.
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
};

class TeamCollectionMilestoneChest final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    TeamCollectionMilestoneChest() = default;
    // Copies the references and settings but none of the running state. The copy has no cached
    // data, is not collected, is in state "locked", has its own fiber and signals, and has no
    // claim flow until one is assigned. Listeners and clicks attached to the source therefore do
    // not fire for the copy. A new setting must be listed here to reach copies.
    TeamCollectionMilestoneChest(const TeamCollectionMilestoneChest& other)
        : ComponentLifecycleBroadcaster(other), requiredPoints(other.requiredPoints),
          requiredPointsContainer(other.requiredPointsContainer), rewardPivot(other.rewardPivot),
          checkmark(other.checkmark), openButton(other.openButton), openControl(other.openControl),
          chestControl(other.chestControl), face(other.face), focusChest(other.focusChest),
          floatAwayText(other.floatAwayText), milestoneRewardTooltip(other.milestoneRewardTooltip),
          noContributionText(other.noContributionText), rewardDelay(other.rewardDelay) {}

    Engine::Ref<Engine::UI::Text> requiredPoints;
    Engine::Ref<Engine::GameObject> requiredPointsContainer;
    Engine::Ref<Engine::Transform> rewardPivot;
    Engine::Ref<Engine::GameObject> checkmark;
    // This is the button's game object, which can be shown or hidden, while openControl is the
    // clickable component. They are separate references and both have to be set on the template.
    Engine::Ref<Engine::GameObject> openButton;
    Engine::Ref<Engine::UI::Button> openControl;
    // The chest itself: tapped without the open button, it still answers (a non-contributor is told why).
    Engine::Ref<Engine::UI::Button> chestControl;
    // Stands for the chest's animator: its colour tells the state.
    Engine::Ref<Engine::UI::Image> face;
    Engine::Ref<Engine::GameObject> focusChest;
    Engine::Ref<Engine::UI::Text> floatAwayText;
    Engine::Ref<TeamCollectionMilestoneRewardTooltip> milestoneRewardTooltip;
    std::string noContributionText = "Collect points to open the chests!";
    float rewardDelay = 0.2f;

    // Public because TeamCollectionRewardClaimerLifecycleHandler assigns it from outside. It is
    // null on a new or copied chest until that happens, and chests set up by the same handler
    // share one flow.
    std::shared_ptr<ITeamCollectionRewardClaimAnimationFlow> RewardClaimAnimationFlow;
    Engine::Signal<>& OnClaimAnimationFinished() { return claimFinished_; }
    Engine::Signal<std::int32_t>& OnClaimRequested() { return claimRequested_; }

    void Initialize(const TeamCollectionMilestoneData& data, std::int32_t points);
    // Replaces the cached data and nothing else. The played state, the collected flag and the
    // visuals stay as they were, so a change that must be seen needs MarkAsClaimable,
    // MarkAsCollected or Initialize as well.
    void UpdateData(const TeamCollectionMilestoneData& data) { cachedData_ = data; }
    void MarkAsCollected();
    void MarkAsClaimable();
    void SetFocusChestVisible(bool visible);
    // False while no data is cached, so it can be asked before Initialize. With Id 3 cached,
    // ContainsID(3) is true and ContainsID(-1) is false, which lets the "no chest" id of
    // UpdateTarget pass through without matching.
    bool ContainsID(std::int32_t chestId) const { return cachedData_ && cachedData_->Id == chestId; }
    void OpenChest();
    // "locked", "Reached", "open" or "End": the state the chest animator last played.
    const std::string& State() const { return state_; }
    bool IsCollected() const { return collected_; }
    // Tells whether the claim fiber is still alive, which is separate from collected_: one follows
    // the animation, the other the chest's lasting state.
    bool IsClaiming() const { return !claimFiber_->IsTerminated(); }

protected:
    void Awake() override;
    void Update() override { claimFiber_->Step(); }
    void OnDestroy() override;

private:
    Fibers::Routine Claim();
    void Play(const std::string& state);
    // Optional so that a chest without data differs from one whose id is 0. Check it before
    // reading, as ContainsID does.
    std::optional<TeamCollectionMilestoneData> cachedData_;
    bool collected_ = false;
    std::string state_ = "locked";
    std::unique_ptr<Fibers::Fiber> claimFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Signal<> claimFinished_;
    Engine::Signal<std::int32_t> claimRequested_;
    Engine::Subscription click_;
    Engine::Subscription chestClick_;
};

class TeamCollectionMilestonesComponent final : public Engine::ScriptBehaviour {
public:
    TeamCollectionMilestonesComponent() = default;
    // Leaves out the progress, the signals and the chest subscriptions, so a copy starts at
    // progress 0 with nobody listening and has to go through InitializeVisuals itself.
    TeamCollectionMilestonesComponent(const TeamCollectionMilestonesComponent& other)
        : ScriptBehaviour(other), chests(other.chests), progressBar(other.progressBar) {}

    std::vector<Engine::Ref<TeamCollectionMilestoneChest>> chests;
    Engine::Ref<MilestoneProgressBarWidget> progressBar;

    Engine::Signal<>& OnClaimAnimationFinished() { return claimFinished_; }
    Engine::Signal<std::int32_t>& OnClaimRequested() { return claimRequested_; }
    // The second argument is passed by reference and is sure to be valid just during the call. A
    // listener that needs the data later has to copy it.
    Engine::Signal<std::int32_t, const TeamCollectionMilestoneComponentData&>& OnProgressMade() {
        return progressMade_;
    }
    void InitializeVisuals(const TeamCollectionMilestoneComponentData& data);
    // Takes the data by value, so the routine keeps its own copy while it runs over several steps.
    // The other two arguments correspond to the fields of UpdateTarget, where a chestId of -1
    // means that the bar stops at no chest.
    Fibers::Routine UpdateVisuals(TeamCollectionMilestoneComponentData data, std::int32_t endProgress,
                                  std::int32_t chestId);
    std::int32_t CurrentProgress() const { return currentProgress_; }

private:
    void UpdateFocus(const TeamCollectionMilestoneComponentData& data);
    std::int32_t currentProgress_ = 0;
    Engine::Signal<> claimFinished_;
    Engine::Signal<std::int32_t> claimRequested_;
    Engine::Signal<std::int32_t, const TeamCollectionMilestoneComponentData&> progressMade_;
    std::vector<Engine::Subscription> chestEvents_;
};

class TeamCollectionOverviewComponent final : public Engine::ScriptBehaviour,
                                              public KorvaneModules::Teams::IInjectTeamBanners {
public:
    TeamCollectionOverviewComponent() = default;
    // The banners are handed to each view as it is made.
    TeamCollectionOverviewComponent(const TeamCollectionOverviewComponent& other)
        : ScriptBehaviour(other), teamNameText(other.teamNameText), progressText(other.progressText),
          teamPointsText(other.teamPointsText), bannerText(other.bannerText), bannerImage(other.bannerImage),
          progressAnimationDuration(other.progressAnimationDuration) {}

    Engine::Ref<Engine::UI::Text> teamNameText;
    Engine::Ref<Engine::UI::Text> progressText;
    // The chests' label waits at the first unopened chest, so on its own it reads as the team's
    // points: the team's own total stands beside it (optional).
    Engine::Ref<Engine::UI::Text> teamPointsText;
    // The banner's id stands in while its icon is not known (no banners, or an unknown id).
    Engine::Ref<Engine::UI::Text> bannerText;
    Engine::Ref<Engine::UI::Image> bannerImage;
    float progressAnimationDuration = 1.0f;

    // Stores the banners and redraws nothing, so it should come before InitializeVisuals for the
    // icon to be found on first display.
    void Inject(std::shared_ptr<KorvaneModules::Teams::ITeamBanners> banners) override {
        teamBanners_ = std::move(banners);
    }

    void InitializeVisuals(const TeamCollectionOverviewComponentData& overview,
                           const TeamCollectionMilestoneComponentData& milestones);
    Fibers::Routine UpdateVisuals(std::int32_t endProgress);

private:
    std::shared_ptr<KorvaneModules::Teams::ITeamBanners> teamBanners_;
    // Kept between calls because UpdateVisuals is given the end value but no total.
    // InitializeVisuals therefore has to run before the first update.
    std::int32_t totalProgress_ = 0;
    std::int32_t currentProgress_ = 0;
};

class TeamCollectionLeaderboardEntryComponent final : public Engine::ScriptBehaviour,
                                                      public KorvaneModules::KorvaneUI::IStickyListEntry {
public:
    TeamCollectionLeaderboardEntryComponent() = default;
    // The shown entry belongs to the row it was filled on.
    TeamCollectionLeaderboardEntryComponent(const TeamCollectionLeaderboardEntryComponent& other)
        : ScriptBehaviour(other), profileNameText(other.profileNameText), rankText(other.rankText),
          pointsText(other.pointsText), rewardText(other.rewardText), rankBadges(other.rankBadges) {}

    static constexpr const char* LeftTheEventText = "Left the team";

    Engine::Ref<Engine::UI::Text> profileNameText;
    Engine::Ref<Engine::UI::Text> rankText;
    Engine::Ref<Engine::UI::Text> pointsText;
    Engine::Ref<Engine::UI::Text> rewardText;
    std::vector<Engine::Ref<Engine::GameObject>> rankBadges;
    void UpdateVisuals(const TeamCollectionLeaderboardEntryComponentData& entry);

    // Hands the sticky list the row's own object, so the list can place and pin the row without
    // knowing this component's type.
    Engine::GameObject* EntryGameObject() const override { return gameObject(); }
    // The pinned copy is built blank from the row's template: it is filled with this row's entry.
    void ShowOnCopy(Engine::GameObject& copy) const override;

private:
    // Remembered so that ShowOnCopy can fill another row later, after the data passed to
    // UpdateVisuals may be gone. It is empty on a row that has not been filled yet.
    std::optional<TeamCollectionLeaderboardEntryComponentData> shown_;
};

class TeamCollectionLeaderboardComponent final : public KorvaneModules::KorvaneUI::StickyVerticalList {
public:
    TeamCollectionLeaderboardComponent() = default;
    // The built rows, the player's row and the list height are left out because they describe
    // objects made for one particular list. A copy starts with no rows and a height of 0 until its
    // own InitializeVisuals.
    TeamCollectionLeaderboardComponent(const TeamCollectionLeaderboardComponent& other)
        : StickyVerticalList(other), entriesContainer(other.entriesContainer),
          contributorLine(other.contributorLine), scrollImage(other.scrollImage),
          memberRowTemplate(other.memberRowTemplate), ownRowTemplate(other.ownRowTemplate),
          memberRowHeight(other.memberRowHeight), ownRowHeight(other.ownRowHeight) {}

    Engine::Ref<Engine::Transform> entriesContainer;
    Engine::Ref<Engine::GameObject> contributorLine;
    Engine::Ref<Engine::GameObject> scrollImage;
    // The object templates of a member's row and of the player's own.
    std::string memberRowTemplate;
    std::string ownRowTemplate;
    // The two kinds of row differ in height, 110 against 120 by default, so the height of a list
    // is not simply its row count times one value.
    float memberRowHeight = 110;
    float ownRowHeight = 120;

    // Taken by value, so the entries can be reordered, as MoveOwnRowAmongNonContributors does in
    // place, without disturbing the caller's standings.
    void InitializeVisuals(TeamCollectionLeaderboardComponentData data);
    const std::vector<Engine::Ref<TeamCollectionLeaderboardEntryComponent>>& Rows() const { return rows_; }
    // A non-owning pointer to one of the list's rows. Check it for null, since a list that has not
    // been filled has no player's row.
    TeamCollectionLeaderboardEntryComponent* PlayerEntry() const { return playerEntry_.get(); }
    float ListHeight() const { return listHeight_; }

private:
    std::vector<Engine::Ref<TeamCollectionLeaderboardEntryComponent>> rows_;
    Engine::Ref<TeamCollectionLeaderboardEntryComponent> playerEntry_;
    float listHeight_ = 0;
};

// The player's own row with no points moves to the first member without points; ranks stay.
void MoveOwnRowAmongNonContributors(std::vector<TeamCollectionLeaderboardEntryComponentData>& entries);

class TeamCollectionMainView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                     public ITeamCollectionMainView {
public:
    TeamCollectionMainView() = default;
    // Copies the part references and the labels. The update fiber, the signals, the relays and the
    // close subscription are new for each view, so dismissing or claiming on one view does not
    // reach the listeners of another.
    TeamCollectionMainView(const TeamCollectionMainView& other)
        : CanvasView(other), leaderboardComponent(other.leaderboardComponent),
          overviewComponent(other.overviewComponent), milestonesComponent(other.milestonesComponent),
          closeButton(other.closeButton), titleLabel(other.titleLabel) {}

    static constexpr const char* EndedTitle = "The event has ended";

    Engine::Ref<TeamCollectionLeaderboardComponent> leaderboardComponent;
    Engine::Ref<TeamCollectionOverviewComponent> overviewComponent;
    Engine::Ref<TeamCollectionMilestonesComponent> milestonesComponent;
    Engine::Ref<Engine::UI::Button> closeButton;
    // The event's name over a running board; over the final standings, that the event has ended.
    Engine::Ref<Engine::UI::Text> titleLabel;

    // The explicit CanvasView:: is needed: an unqualified call would go back to this override and
    // recurse without end. The override also satisfies the interface, so both bases answer with
    // the same object.
    Engine::GameObject* ViewGameObject() const override { return CanvasView::ViewGameObject(); }
    Engine::Signal<>& Dismiss() override { return dismiss_; }
    Engine::Signal<>& OnClaimAnimationFinished() override { return claimFinished_; }
    Engine::Signal<std::int32_t>& OnClaimRequested() override { return claimRequested_; }
    Engine::Signal<std::int32_t, const TeamCollectionMilestoneComponentData&>& OnProgressMade() override {
        return progressMade_;
    }
    void InitializeVisuals(const TeamCollectionMainViewData& data) override;
    void UpdateComponents(const TeamCollectionMilestoneComponentData& data) override;
    void InvokeDismiss();
    // True while the update fiber is alive. It does not cover a chest's claim animation, which
    // runs on the chest's own fiber.
    bool IsUpdating() const { return !updateFiber_->IsTerminated(); }
    void StepUpdate() { updateFiber_->Step(); }

protected:
    void Awake() override;
    void Update() override { StepUpdate(); }
    void OnDestroy() override;

private:
    // Takes the data by value while UpdateComponents receives a reference: the caller's object may
    // be gone by the next step, so the routine works on its own copy.
    Fibers::Routine Updating(TeamCollectionMilestoneComponentData data);
    std::unique_ptr<Fibers::Fiber> updateFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Signal<> dismiss_;
    Engine::Signal<> claimFinished_;
    Engine::Signal<std::int32_t> claimRequested_;
    Engine::Signal<std::int32_t, const TeamCollectionMilestoneComponentData&> progressMade_;
    // Subscriptions to the signals of the parts, held for as long as this view passes them on
    // through its own signals.
    std::vector<Engine::Subscription> relays_;
    Engine::Subscription close_;
};

// Where the bar stops: the first reached milestone not yet claimed (its id), or the team's total.
struct UpdateTarget {
    std::int32_t EndProgress = 0;
    // The default -1 stands for no chest and relies on real milestone ids never being -1.
    std::int32_t ChestId = -1;
};
// Say milestones stand at 100, 250 and 500, the first is claimed and the team has 300. The bar
// stops at 250 with the second chest's id. Once that chest is claimed too, no reached milestone is
// left unclaimed, so the target becomes 300 with ChestId -1.
UpdateTarget FindUpdateTarget(const TeamCollectionMilestoneComponentData& data);

// ---- lifecycle handlers ------------------------------------------------------------------------

class TeamCollectionIntroViewInfoLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<
          TeamCollectionIntroViewInfoHandler> {
public:
    explicit TeamCollectionIntroViewInfoLifecycleHandler(
        std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> a)
        : ComponentLifecycleHandler(InitializationTiming::Creation), account_(std::move(a)) {}
    // Membership is read at the moment of the call and passed on as a plain bool. The handler
    // keeps no subscription, so joining a team later does not change the texts through it.
    void InitializeComponent(TeamCollectionIntroViewInfoHandler* handler) override {
        handler->Initialize(account_ && account_->IsTeamMember());
    }

private:
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account_;
};

class TeamCollectionMilestoneRewardTooltipLifecycleController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<
          TeamCollectionMilestoneRewardTooltip> {
public:
    explicit TeamCollectionMilestoneRewardTooltipLifecycleController(
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> f)
        : ComponentLifecycleHandler(InitializationTiming::Creation), factory_(std::move(f)) {}
    // Passes a copy of the shared_ptr, so the handler keeps its factory for the next tooltip and
    // they all share the same one.
    void InitializeComponent(TeamCollectionMilestoneRewardTooltip* tooltip) override {
        tooltip->InjectDependencies(factory_);
    }

private:
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> factory_;
};

class TeamCollectionRewardClaimerLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<TeamCollectionMilestoneChest> {
public:
    // Creation timing matters here because a chest has no claim flow of its own; the flow has to
    // be in place before the player can open the chest.
    explicit TeamCollectionRewardClaimerLifecycleHandler(
        std::shared_ptr<ITeamCollectionRewardClaimAnimationFlow> f)
        : ComponentLifecycleHandler(InitializationTiming::Creation), flow_(std::move(f)) {}
    void InitializeComponent(TeamCollectionMilestoneChest* chest) override {
        chest->RewardClaimAnimationFlow = flow_;
    }

private:
    std::shared_ptr<ITeamCollectionRewardClaimAnimationFlow> flow_;
};

// ---- the button's controller -------------------------------------------------------------------

class TeamCollectionFeatureButtonController final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButtonController {
public:
    // Stores the services and does nothing else: it subscribes to nothing and touches no button,
    // so a controller can be constructed before any button instance exists.
    TeamCollectionFeatureButtonController(
        std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account,
        std::shared_ptr<ITeamCollectionPointsRetriever> points,
        std::shared_ptr<ITeamCollectionPendingRewardClaimer> pending,
        std::shared_ptr<ITeamCollectionMilestoneClaimer> claimer,
        std::shared_ptr<ITeamCollectionRequirements> requirements,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentJoiner> joiner,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> sessions,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents)
        : account_(std::move(account)), points_(std::move(points)), pending_(std::move(pending)),
          claimer_(std::move(claimer)), requirements_(std::move(requirements)), joiner_(std::move(joiner)),
          sessions_(std::move(sessions)), buttonEvents_(std::move(buttonEvents)) {}

    // A button instance exists between OnButtonInstanceCreated and OnButtonInstanceDestroyed, so
    // callers such as a late event should be ready for null outside that span.
    TeamCollectionFeatureButton* Button() const;
    // Reads the flag without clearing it, so asking twice gives the same answer.
    bool HasAnimationsToPlay() override { return animationsPending_; }
    Fibers::Routine PlayAnimations() override;
    void RefreshView();

protected:
    void OnButtonInstanceCreated() override;
    void OnButtonInstanceDestroyed() override;

private:
    // The qualified name calls the base version directly. A plain PlayAnimations() would dispatch
    // to the override in this class, which could then end up calling itself.
    Fibers::Routine BasePlayAnimations() { return ProgressionFeatureButtonController::PlayAnimations(); }
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account_;
    std::shared_ptr<ITeamCollectionPointsRetriever> points_;
    std::shared_ptr<ITeamCollectionPendingRewardClaimer> pending_;
    std::shared_ptr<ITeamCollectionMilestoneClaimer> claimer_;
    std::shared_ptr<ITeamCollectionRequirements> requirements_;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentJoiner> joiner_;
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> sessions_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents_;
    // Starts false, so a new controller reports no animations until something sets it.
    bool animationsPending_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Client::TeamCollectionClient
