/*
 * Declares the client side of a ladder of reward tiers: screens, side button, reward flows and the
 * object the progression framework calls. Views hold template references and raise signals, flow
 * controllers present them and handle those signals, and data gatherers turn model state into
 * small structs that the views' Refresh methods take. Level results enter through the feature
 * client, which passes them to the progression model; no view is touched on that path. Work that
 * lasts over several frames runs as a Routine on a fiber, and the owner of the fiber has to end it
 * before it goes away. Objects get their collaborators as shared pointers, with a weak pointer
 * where a strong one would form a cycle.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"
#include "core/flows/IFlow.h"
#include "economy/items/items_service/IItems.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/level_rush/game/LevelRushTrackViews.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "platform/engine/ui/Forward.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/BundleAssetModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::CanvasElements {
// These types are held through Ref in this header, so a forward declaration is enough here. Code
// that calls into them has to include the full headers.
class FeatureButtonBounceAnimator;
class FeatureButtonFlyingTokensAnimator;
class FeatureButtonNotifications;
class RadialProgressBar;
} // namespace Client::CanvasElements
namespace KorvaneModules::CanvasViewPresentation {
// Held here by shared_ptr alone, which accepts an incomplete type, so the presenter's header stays
// out of this one.
class IViewPresenter;
}
namespace KorvaneModules::FeatureSideButtonAnimations {
class IFeatureSideButtonAnimationsInvoker;
}
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRefresher;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}

// The level rush screens: the progress screen with its flow, the intro and info views, the side
// button, the consequence, the reward flows, and the client that the progression framework runs.
namespace Client::LevelRush {

inline constexpr const char* ItemSourceCategory = "LevelRush";
inline constexpr const char* ItemAnalyticsTag = "level-rush";
inline constexpr const char* ClaimAllTitle = "Level Rush Rewards";

// The shipped templates of the "LevelRushDefault" bundle.
inline constexpr const char* FeatureButtonAsset = "LevelRushFeatureSideButton.prefab";
inline constexpr const char* InfoViewAsset = "LevelRushInfoView.prefab";
inline constexpr const char* ConsequenceAsset = "LevelRushConsequence.prefab";
inline constexpr const char* IntroViewAsset = "LevelRushIntroView.prefab";
inline constexpr const char* ProgressConsequenceAsset = "LevelRushProgressConsequence.prefab";
inline constexpr const char* ProgressViewAsset = "LevelRushProgressView.prefab";

// Declared ahead of their definitions because the asset model interface below returns pointers to
// both.
class LevelRushFeatureButton;
class LevelRushProgressView;

// A shared slot through which an asynchronous create hands its object back: the caller passes it
// in and reads it once the routine has finished. Sharing keeps the slot valid if the caller is
// gone before the routine ends. The slot holds a raw pointer, so it says nothing about who owns
// the created object.
template <class T> using ResultOf = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

// ---- assets -------------------------------------------------------------------------------------------

class ILevelRushAssetModel {
public:
    // Virtual so that a model held by this interface is destroyed through its real type.
    virtual ~ILevelRushAssetModel() = default;
    // Every template comes as a pair: this form returns the object at once, while the Async form
    // runs over time and delivers through its result slot. A new template needs both, here and in
    // the base class below.
    virtual LevelRushFeatureButton* CreateLevelRushFeatureButton() = 0;
    virtual Fibers::Routine CreateLevelRushFeatureButtonAsync(ResultOf<LevelRushFeatureButton> result) = 0;
    // The info and intro views come back as framework interfaces and not as the concrete classes
    // of this header, so a template may carry another implementation.
    virtual FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateLevelRushInfoView() = 0;
    virtual Fibers::Routine CreateLevelRushInfoViewAsync(
        ResultOf<FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView> result) = 0;
    virtual LevelRushConsequenceWidget* CreateLevelRushConsequence() = 0;
    virtual Fibers::Routine CreateLevelRushConsequenceAsync(ResultOf<LevelRushConsequenceWidget> result) = 0;
    virtual FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateLevelRushIntroView() = 0;
    virtual Fibers::Routine CreateLevelRushIntroViewAsync(
        ResultOf<FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView> result) = 0;
    // Returned as a plain GameObject, unlike the consequence above it, so the caller gets no
    // widget type on which to set values.
    virtual Engine::GameObject* CreateLevelRushProgressConsequence() = 0;
    virtual Fibers::Routine CreateLevelRushProgressConsequenceAsync(ResultOf<Engine::GameObject> result) = 0;
    virtual LevelRushProgressView* CreateLevelRushProgressView() = 0;
    virtual Fibers::Routine CreateLevelRushProgressViewAsync(ResultOf<LevelRushProgressView> result) = 0;
};

// Knows the templates' names and what each must carry; a missing template raises.
class LevelRushAssetModelBase : public ILevelRushAssetModel,
                                public KorvaneModules::AssetModels::TemplateLookup {
public:
    // The overrides live in this base and not in the final model, because the bundle-backed class
    // below takes the base as a template argument and adds the loading around it.
    LevelRushFeatureButton* CreateLevelRushFeatureButton() override;
    Fibers::Routine CreateLevelRushFeatureButtonAsync(ResultOf<LevelRushFeatureButton> result) override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateLevelRushInfoView() override;
    Fibers::Routine CreateLevelRushInfoViewAsync(
        ResultOf<FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView> result) override;
    LevelRushConsequenceWidget* CreateLevelRushConsequence() override;
    Fibers::Routine CreateLevelRushConsequenceAsync(ResultOf<LevelRushConsequenceWidget> result) override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateLevelRushIntroView() override;
    Fibers::Routine CreateLevelRushIntroViewAsync(
        ResultOf<FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView> result) override;
    Engine::GameObject* CreateLevelRushProgressConsequence() override;
    Fibers::Routine CreateLevelRushProgressConsequenceAsync(ResultOf<Engine::GameObject> result) override;
    LevelRushProgressView* CreateLevelRushProgressView() override;
    Fibers::Routine CreateLevelRushProgressViewAsync(ResultOf<LevelRushProgressView> result) override;
};

// Adds no behaviour of its own. The inherited constructors mean it is built with the same
// arguments as BundleAssetModel.
class LevelRushAssetModel final
    : public KorvaneModules::AssetModels::BundleAssetModel<LevelRushAssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;
};

using LevelRushFeatureAssets = KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelRushAssetModel>;

// ---- reward flows -------------------------------------------------------------------------------------

class ILevelRushRewardFlow {
public:
    virtual ~ILevelRushRewardFlow() = default;
    // The package is taken by value because the routine outlives the call that starts it, so a
    // reference to a caller's temporary would dangle. The anchor is a raw pointer and has to stay
    // alive for as long as the flow uses it.
    virtual Fibers::Routine Run(KorvaneModules::GameItems::GameItemsPackage gameItemsPackage,
                                Engine::Transform* iconsAnchor) = 0;
};

class ILevelRushClaimAllRewardFlow {
public:
    virtual ~ILevelRushClaimAllRewardFlow() = default;
    // There is no anchor here, unlike the single-tier flow: the rewards of several tiers have no
    // one button to float away from.
    virtual Fibers::Routine Run(KorvaneModules::GameItems::GameItemsPackage rewards) = 0;
};

KorvaneModules::Items::ItemContext LevelRushItemContext();

// One tier's rewards float away from its button once the chest has opened.
class LevelRushRewardFlow final : public ILevelRushRewardFlow {
public:
    // The chest opens first and the rewards float afterwards; back to back, the two stages take
    // 0.4 + 1.0 = 1.4 seconds.
    static constexpr float ChestOpenSeconds = 0.4f;
    static constexpr float FloatAwaySeconds = 1.0f;

    LevelRushRewardFlow(std::shared_ptr<KorvaneModules::Items::IItems> items,
                        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory)
        : items_(std::move(items)), rewardFlowFactory_(std::move(rewardFlowFactory)) {}
    Fibers::Routine Run(KorvaneModules::GameItems::GameItemsPackage gameItemsPackage,
                        Engine::Transform* iconsAnchor) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory_;
};

// Every outstanding tier at once: granted before the presentation, which has a title.
class LevelRushClaimAllRewardFlow final : public ILevelRushClaimAllRewardFlow {
public:
    LevelRushClaimAllRewardFlow(
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory)
        : items_(std::move(items)), rewardFlowFactory_(std::move(rewardFlowFactory)) {}
    // As the grant comes first, a run that is cut short loses the presentation and not the
    // rewards. Keep that order when changing the flow, since the progress screen ends its reward
    // flows whenever it is left.
    Fibers::Routine Run(KorvaneModules::GameItems::GameItemsPackage rewards) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory_;
};

// ---- info and intro -----------------------------------------------------------------------------------

class LevelRushInfoViewController final : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    LevelRushInfoViewController(
        std::shared_ptr<LevelRushFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)) {}
    Fibers::Routine Run() override;
    // Nothing to undo: the controller holds just its two collaborators and no state of a run, so
    // the same instance can be run again.
    void OnExit() override {}

private:
    std::shared_ptr<LevelRushFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

// Knows nothing of the info view. It announces its own lifecycle through the broadcaster, and the
// handler below connects its press to the view.
class LevelRushInfoButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    LevelRushInfoButton() = default;
    // Copies the base and leaves pressed_ out, so a button cloned from a template starts with a
    // new signal and doesn't share the listeners of the original.
    LevelRushInfoButton(const LevelRushInfoButton& other) : ComponentLifecycleBroadcaster(other) {}

    Engine::Signal<>& Pressed() { return pressed_; }
    // Bound to the button's tap.
    void InvokePressed() { pressed_.Raise(); }

private:
    Engine::Signal<> pressed_;
};

// One info view at a time, whichever info button asked.
class LevelRushInfoButtonLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<LevelRushInfoButton> {
public:
    // Creation timing asks for a button to be handled when it is created, so that its press is
    // connected early.
    explicit LevelRushInfoButtonLifecycleHandler(
        std::shared_ptr<LevelRushInfoViewController> infoViewController)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          infoViewController_(std::move(infoViewController)) {}
    // Ends a running info view before the members go, so that its routine isn't left running for a
    // handler that no longer exists.
    ~LevelRushInfoButtonLifecycleHandler() override { fiber_.Terminate(); }

    void InitializeComponent(LevelRushInfoButton* button) override;
    void TeardownComponent(LevelRushInfoButton* button) override;
    // Read from the fiber itself, so there is no separate flag that could disagree with it after
    // the routine ends or is terminated.
    bool IsShowing() const { return !fiber_.IsTerminated(); }

private:
    std::shared_ptr<LevelRushInfoViewController> infoViewController_;
    // Keyed by the button's address. An entry has to be removed at teardown, because a later
    // button may be created at the same address and would meet the old entry.
    std::map<const LevelRushInfoButton*, Engine::Subscription> presses_;
    // One fiber shared by all buttons is what limits the handler to a single info view; a fiber
    // per button would allow several at once.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

// The narrow face of the progress screen: a flow that can be run, plus a signal for when it shows.
// The intro, the feature client and the analytics depend on this and so stay free of the concrete
// controller's long list of collaborators.
class ILevelRushProgressViewController : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    virtual Engine::Signal<>& ViewShown() = 0;
};

class LevelRushIntroViewController final : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    LevelRushIntroViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<LevelRushFeatureAssets> assets,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel>
            progressionFeaturesModel,
        std::shared_ptr<ILevelRushProgressViewController> progressViewController,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents)
        : viewPresenter_(std::move(viewPresenter)), assets_(std::move(assets)),
          progressionFeaturesModel_(std::move(progressionFeaturesModel)),
          progressViewController_(std::move(progressViewController)), buttonEvents_(std::move(buttonEvents)) {
    }
    // Seen before it shows: closed any way, it counts.
    Fibers::Routine Run() override;
    // Needs no cleanup. The seen mark is set before the view shows, so a run that is broken off
    // still leaves the intro marked as seen.
    void OnExit() override {}

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<LevelRushFeatureAssets> assets_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> progressionFeaturesModel_;
    std::shared_ptr<ILevelRushProgressViewController> progressViewController_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents_;
};

// The intro and info views of the shipped art: a close control, and on the intro a play control.
class LevelRushIntroView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroViewWithControls {};

// Adds no members; the close handling comes entirely from the shared base.
class LevelRushInfoView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoViewWithClose {};

// ---- progress screen ----------------------------------------------------------------------------------

struct LevelRushProgressViewData {
    // At least two tiers won and unclaimed.
    bool ShowClaimAll = false;
    bool MainViewShown = false;
    // Tiers and ViewState are shared live objects, not copies. The two flags above are fixed when
    // the struct is filled, whereas what is read through these pointers may change later.
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushTiers> Tiers;
    std::shared_ptr<IProgressViewState> ViewState;
};

class ILevelRushProgressViewDataGatherer {
public:
    virtual ~ILevelRushProgressViewDataGatherer() = default;
    virtual LevelRushProgressViewData Get() = 0;
};

class LevelRushProgressViewDataGatherer final : public ILevelRushProgressViewDataGatherer {
public:
    LevelRushProgressViewDataGatherer(std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards,
                                      std::shared_ptr<IProgressViewState> viewState,
                                      std::shared_ptr<KorvaneModules::LevelRush::ILevelRushTiers> tiers)
        : rewards_(std::move(rewards)), viewState_(std::move(viewState)), tiers_(std::move(tiers)) {}
    // The gatherer has no cache, so call it again after a claim to get current flags. For example,
    // with two tiers won and unclaimed ShowClaimAll is true; once one of them is claimed, the next
    // call gives false.
    LevelRushProgressViewData Get() override;

private:
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards_;
    std::shared_ptr<IProgressViewState> viewState_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushTiers> tiers_;
};

class LevelRushProgressView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    LevelRushProgressView() = default;
    // Written by hand because the unique_ptr members below make the default copy unavailable. A
    // new field needs a decision here: template settings must be carried over, while runtime state
    // such as fibers and subscriptions belongs to one instance.
    LevelRushProgressView(const LevelRushProgressView& other);

    // Template settings.
    Engine::Ref<LevelRushCharacterController> characterController;
    Engine::Ref<LevelRushProgressBar> progressBar;
    Engine::Ref<Engine::UI::RectTransform> trunk;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<LevelRushAutoScroll> autoScroll;
    Engine::Ref<Engine::GameObject> claimAllPivot;
    // The controls of the shipped art, bound to the three invoke operations.
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> infoButton;
    Engine::Ref<Engine::UI::Button> claimAllButton;

    // The view only raises these signals and decides nothing itself; the progress controller has a
    // handler for claiming, claiming all and opening the info view.
    Engine::Signal<>& Dismiss() { return dismiss_; }
    Engine::Signal<>& OpenInfoView() { return openInfoView_; }
    // Has an event type of its own where the other three are signals without arguments. The
    // controller's OnClaimReward, which handles a claim, needs the reward and the anchor of its
    // button.
    ClaimPressedEvent& ClaimReward() { return claimReward_; }
    Engine::Signal<>& ClaimOutstandingRewards() { return claimOutstandingRewards_; }

    // The view is created from a template, so it gets its services here and not in a constructor.
    // Call this before the first Refresh, which lays the track out. Analytics may be left out and
    // is then null, so code that uses it has to check.
    void InjectDependencies(std::shared_ptr<ILevelRushRewardIconFactory> rewardIconFactory,
                            std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards,
                            std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics = nullptr);
    // Lays the track out the first time; every time, shows claim-all as the data says.
    void Refresh(const LevelRushProgressViewData& data);
    Fibers::Routine PlayOpenAnimation();
    void UpdateProgress();
    void Shutdown();

    // Bound to the close, info and claim-all controls.
    void InvokeClose() { dismiss_.Raise(); }
    void InvokeOpenInfoView() { openInfoView_.Raise(); }
    void InvokeClaimAllPressed() { claimOutstandingRewards_.Raise(); }

    bool IsInitialized() const { return isInitialized_; }
    const StageMarkers& StageMarkerPositions() const { return stageMarkerPositions_; }
    // Refers to the view's own list, so the reference is good only while the view lives and its
    // contents may change with the layout.
    const std::vector<Engine::Ref<LevelRushTier>>& TierVisuals() const { return tierVisuals_; }
    // The view keeps ownership, and the pointer is null until the view has made the controller.
    LevelRushAnimationController* AnimationController() const { return animationController_.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Layout(const LevelRushProgressViewData& data);

    std::vector<Engine::Subscription> controls_;
    std::shared_ptr<ILevelRushRewardIconFactory> rewardIconFactory_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    // Separates the first Refresh, which lays the track out, from later ones. Without it each
    // refresh would build the track again.
    bool isInitialized_ = false;
    bool mainViewShown_ = false;
    std::vector<Engine::Ref<LevelRushTier>> tierVisuals_;
    // Claim subscriptions belonging to the tier visuals, kept apart from controls_, which serves
    // the fixed buttons of the screen.
    std::vector<Engine::Subscription> tierClaims_;
    StageMarkers stageMarkerPositions_;
    std::unique_ptr<LevelRushAnimationController> animationController_;
    // In the Manual bucket the fiber advances when the view steps it, so the claim animation
    // stands still if the view stops doing so. The initialiser here also applies in a copy
    // constructor that doesn't list the member, which gives a cloned view its own runner.
    std::unique_ptr<Fibers::FiberRunner> claimFiber_ =
        std::make_unique<Fibers::FiberRunner>(Fibers::FiberBucket::Manual);
    Engine::Signal<> dismiss_, openInfoView_, claimOutstandingRewards_;
    ClaimPressedEvent claimReward_;
};

class LevelRushProgressViewController final : public ILevelRushProgressViewController {
public:
    static constexpr float PauseBeforeProgressSeconds = 0.5f;

    // Bundled in a struct so that the code building the controller can name each entry and not
    // rely on the order of a long parameter list. An entry left out is an empty pointer, and the
    // constructor stores it unchecked, so fill in everything the flow uses.
    struct Collaborators {
        std::shared_ptr<LevelRushFeatureAssets> assets;
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<ILevelRushProgressViewDataGatherer> dataGatherer;
        std::shared_ptr<IProgressViewState> viewState;
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards;
        std::shared_ptr<ILevelRushRewardFlow> rewardFlow;
        std::shared_ptr<ILevelRushClaimAllRewardFlow> claimAllRewardFlow;
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator;
        std::shared_ptr<ILevelRushRewardIconFactory> rewardIconFactory;
        // Lock it at each use and expect null once the side buttons are gone. A shared pointer
        // would close a ring of owners, and none of them would be freed.
        std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher; // weak: the side buttons hold this screen through the feature's client
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents;
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel;
        std::shared_ptr<LevelRushInfoViewController> infoViewController;
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics;
    };

    explicit LevelRushProgressViewController(Collaborators c) : c_(std::move(c)) {}

    Fibers::Routine Run() override;
    // However the flow is left: the reward flows and the info view end with it.
    void OnExit() override;
    Engine::Signal<>& ViewShown() override { return viewShown_; }

    bool IsRunning() const { return isRunning_; }
    // Comes from a Ref that starts empty, so check for null when no view has been created.
    LevelRushProgressView* View() const { return view_.get(); }
    // Covers a single claim and a claim-all alike, since the controller has one fiber for rewards.
    bool RewardFlowRunning() const { return !rewardFiber_->IsDone(); }

    // The anchor belongs to the pressed tier and marks where its reward icons start; it plays the
    // part of iconsAnchor in the reward flow.
    void OnClaimReward(const ViewReward& reward, Engine::Transform* anchor);
    void OnClaimOutstandingRewards();

private:
    void RefreshView();
    void OnOpenInfoView();
    void DeactivateIfFinished();

    Collaborators c_;
    Engine::Signal<> viewShown_;
    Engine::Ref<LevelRushProgressView> view_;
    // Runs in the Update bucket, unlike the view's own claim fiber, so it goes on without the view
    // stepping it. That is why leaving the screen has to end it explicitly.
    std::unique_ptr<Fibers::FiberRunner> rewardFiber_ =
        std::make_unique<Fibers::FiberRunner>(Fibers::FiberBucket::Update);
    // Separate from the reward fiber, so that opening the info view doesn't replace a reward flow
    // that is still running.
    std::unique_ptr<Fibers::Fiber> infoFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    bool isRunning_ = false;
};

// Feature interactions: the screen shown, a tier claimed.
class LevelRushProgressViewInteractionAnalytics {
public:
    // The controller and the rewards are needed only during construction, to subscribe to their
    // events, so neither is kept as a member. The notifier and the activator are kept because the
    // handlers run later.
    LevelRushProgressViewInteractionAnalytics(
        ILevelRushProgressViewController& controller,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards);

private:
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator_;
    // Declared last and therefore destroyed first, which drops the subscriptions while the
    // notifier and activator they use still exist.
    Engine::Subscription shown_, claimed_;
};

// ---- side button --------------------------------------------------------------------------------------

struct LevelRushFeatureButtonData {
    ViewProgress Progress;
    // A state of its own because the feature outlives its end: the client reports that it isn't
    // ready to deactivate while a reward is unclaimed, so the button can still be on screen after
    // expiry.
    bool IsExpiredWithUnclaimed = false;
    std::int32_t UnclaimedCount = 0;
    bool HasIntroViewBeenSeen = false;
};

class ILevelRushFeatureButtonDataGatherer {
public:
    virtual ~ILevelRushFeatureButtonDataGatherer() = default;
    virtual LevelRushFeatureButtonData Get() = 0;
};

class LevelRushFeatureButtonDataGatherer final : public ILevelRushFeatureButtonDataGatherer {
public:
    LevelRushFeatureButtonDataGatherer(
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgression> progression,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel>
            progressionFeaturesModel,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards)
        : activator_(std::move(activator)), progression_(std::move(progression)),
          progressionFeaturesModel_(std::move(progressionFeaturesModel)), rewards_(std::move(rewards)) {}
    // Reads the collaborators again on each call and caches nothing, so a struct taken earlier
    // doesn't follow later wins or claims.
    LevelRushFeatureButtonData Get() override;

private:
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgression> progression_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> progressionFeaturesModel_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards_;
};

class LevelRushFeatureButton final : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButton {
public:
    static constexpr int LevelRewardsAmount = 1;

    LevelRushFeatureButton() = default;
    // Needed because the fiber is held by unique_ptr, which rules out the default copy. Template
    // references are to be copied; the fiber, the previous progress and the click subscription
    // belong to one instance.
    LevelRushFeatureButton(const LevelRushFeatureButton& other);

    // Template settings.
    Engine::Ref<Client::CanvasElements::RadialProgressBar> radialProgressBar;
    Engine::Ref<Client::CanvasElements::FeatureButtonNotifications> notification;
    Engine::Ref<Engine::GameObject> lockedPivot;
    Engine::Ref<Client::CanvasElements::FeatureButtonFlyingTokensAnimator> flyingTokensAnimator;
    Engine::Ref<Client::CanvasElements::FeatureButtonBounceAnimator> buttonBounceAnimator;
    // The press control of the shipped art.
    Engine::Ref<Engine::UI::Button> button;

    Engine::Signal<>& AnimationCompleted() { return animationCompleted_; }
    const std::optional<ViewProgress>& PreviousProgress() const { return previousProgress_; }
    bool IsAnimating() const { return !animationFiber_->IsTerminated(); }
    // What the animation played, for tests: "tokens", "bounce", "bar:<from>-><to>", "badge:<n>", "empty".
    const std::vector<std::string>& Played() const { return played_; }

    void Refresh(const LevelRushFeatureButtonData& data);
    void SetPreviewState(bool isPreviewButton, std::int32_t unlockAtLevel) override;
    // Steps the animation as a rendered frame would.
    void StepAnimation() { animationFiber_->Step(); }

protected:
    void Awake() override;
    // This is the one regular step per frame. Code that also calls StepAnimation on a live button
    // makes the animation advance twice in that frame.
    void Update() override { StepAnimation(); }
    void OnDestroy() override;

private:
    void AnimateProgress(ViewProgress next);
    // Both ends are passed by value because the routine runs over several frames, during which
    // previousProgress_ and latestData_ may already have moved on.
    Fibers::Routine Animation(ViewProgress previous, ViewProgress next);
    Fibers::Routine Bar(float to);
    void ShowRewardBadge(std::int32_t count);

    Engine::Signal<> animationCompleted_;
    // Empty is not the same as zero progress: it means there is nothing yet to animate from. With
    // a plain zero, a button first shown halfway up would look as if it had just climbed there.
    std::optional<ViewProgress> previousProgress_;
    // Kept after Refresh returns, so that steps running frames later can read the newest data and
    // not what was current when they started.
    LevelRushFeatureButtonData latestData_;
    // Manual, so the fiber moves only through StepAnimation. Tests can therefore walk through the
    // animation step by step without a running frame loop.
    std::unique_ptr<Fibers::Fiber> animationFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    std::vector<std::string> played_;
    Engine::Subscription click_;
};

class LevelRushFeatureButtonController final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButtonController {
public:
    LevelRushFeatureButtonController(
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents,
        std::shared_ptr<ILevelRushFeatureButtonDataGatherer> dataGatherer);

    // The instance comes and goes through the two protected hooks below, so ask for it each time
    // and don't store the pointer.
    LevelRushFeatureButton* Button() const;
    // Answers by activity alone and doesn't compare progress. PlayAnimations can therefore be
    // called when nothing has changed and has to finish in that case too.
    bool HasAnimationsToPlay() override { return activator_->IsActive(); }
    Fibers::Routine PlayAnimations() override;
    void UpdateStates();

protected:
    void OnButtonInstanceCreated() override;
    void OnButtonInstanceDestroyed() override;

private:
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents_;
    std::shared_ptr<ILevelRushFeatureButtonDataGatherer> dataGatherer_;
    std::vector<Engine::Subscription> subscriptions_;
};

// ---- consequence and cheats ---------------------------------------------------------------------------

class LevelRushConsequence final : public KorvaneModules::Consequences::IConsequence {
public:
    LevelRushConsequence(std::shared_ptr<LevelRushAvailabilityChecker> availabilityChecker,
                         std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgression> progression,
                         std::shared_ptr<LevelRushFeatureAssets> assets)
        : availabilityChecker_(std::move(availabilityChecker)), progression_(std::move(progression)),
          assets_(std::move(assets)) {}

    std::string Identifier() const override { return FeatureId; }
    bool IsRelevant() override;
    // The last attempt warns that the tier's progress goes; otherwise one life of the row goes.
    Engine::GameObject* GetConsequenceWidget() override;

private:
    std::shared_ptr<LevelRushAvailabilityChecker> availabilityChecker_;
    // Tells how many attempts are left, which picks the widget: with one left it is the warning
    // about lost progress, with two or more the row of lives.
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgression> progression_;
    std::shared_ptr<LevelRushFeatureAssets> assets_;
};

class LevelRushClientCheats {
public:
    LevelRushClientCheats(
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>
            animations)
        : progressionModel_(std::move(progressionModel)), animations_(std::move(animations)) {}
    // Stops a running animation routine before the collaborators it uses are released.
    ~LevelRushClientCheats() { fiber_.Terminate(); }
    // The object owns a fiber that may be running, so copying is ruled out; share it through a
    // shared_ptr, as the console commands do.
    LevelRushClientCheats(const LevelRushClientCheats&) = delete;
    LevelRushClientCheats& operator=(const LevelRushClientCheats&) = delete;
    void AddSuccess();
    void AddFailure();
    bool IsAnimating() const { return !fiber_.IsTerminated(); }

private:
    // A cheat plays no level, so the side button animations have to be started from here. They run
    // on the single fiber_, whose state IsAnimating reports.
    void PlayAnimations();

    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel_;
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>
        animations_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

// The console's "LevelRush.AddLevelSuccess" and "LevelRush.AddLevelFailure"; nothing until cheats
// are injected, and the slot does not keep them alive.
class LevelRushClientCommands final {
public:
    LevelRushClientCommands() = delete;
    // Takes a shared pointer but stores a weak one, so the caller has to keep the cheats alive. If
    // the argument was the last owner, the slot is empty again as soon as the call is over.
    static void Inject(std::shared_ptr<LevelRushClientCheats> cheats);
    static void AddLevelSuccess();
    static void AddLevelFailure();

private:
    // One slot for the whole program, shared by every file that includes this header because it is
    // inline. A second Inject replaces the first.
    static inline std::weak_ptr<LevelRushClientCheats> cheats;
};

// ---- client -------------------------------------------------------------------------------------------

class LevelRushProgressionFeatureAssets final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets {
public:
    explicit LevelRushProgressionFeatureAssets(std::shared_ptr<LevelRushFeatureAssets> assets)
        : assets_(std::move(assets)) {}
    // Worth asking before the create methods below, since looking up a missing template raises.
    bool AreAssetsAvailable() override { return assets_->AreAssetsAvailable(); }
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateIntroView() override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateInfoView() override;
    // Hands the button out under the framework's base type; the level rush controller gets back to
    // the concrete type through its own Button method.
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() override;

private:
    std::shared_ptr<LevelRushFeatureAssets> assets_;
};

class LevelRushProgressionFeatureClient final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureClient {
public:
    LevelRushProgressionFeatureClient(
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel,
        std::shared_ptr<ILevelRushProgressViewController> progressViewController,
        std::shared_ptr<LevelRushIntroViewController> introViewController,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel>
            progressionFeaturesModel,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
        std::shared_ptr<IProgressViewState> viewState, std::function<bool()> metaDataReadable = {})
        : progressionModel_(std::move(progressionModel)),
          progressViewController_(std::move(progressViewController)),
          introViewController_(std::move(introViewController)),
          progressionFeaturesModel_(std::move(progressionFeaturesModel)), rewards_(std::move(rewards)),
          activator_(std::move(activator)), viewState_(std::move(viewState)),
          metaDataReadable_(std::move(metaDataReadable)) {}

    void OnFeatureActivated() override {}
    bool ShouldDeactivateFeatureEarly() override { return false; }
    // Not for an instance without a ladder to climb (its meta data did not read).
    bool ShouldShowFeatureButton() override { return rewards_->TierCount() > 0; }
    // The framework is told not to show an intro by itself. The client holds its own intro
    // controller, so the intro belongs to the flows below.
    bool ShouldFeatureButtonShowIntroView() override { return false; }
    Fibers::Routine FeatureButtonFlow() override;
    // The boolean answer leaves through breakFlow, because the routine itself returns no value to
    // the code that waits for it.
    Fibers::Routine
    FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;
    // The level context is ignored, so a loss counts whichever level it came from; any filtering
    // has to happen before this call or in the model.
    void OnLevelLost(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {
        progressionModel_->LevelFailed();
    }
    void OnLevelWon(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {
        progressionModel_->LevelSucceeded();
    }
    // Wins and losses are already counted in the two methods above. Passing the final result on as
    // well would count the same level twice.
    void OnLevelSessionFinalResult(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>&) override {}
    // A single unclaimed tier is enough to hold the feature open past its end. With three tiers
    // won and two claimed this is false, and it turns true once the third is claimed.
    bool ReadyToDeactivate() override { return !rewards_->HasUnclaimed(); }
    // An instance whose meta data does not upgrade or decode never activates.
    bool CanActivate() override { return !metaDataReadable_ || metaDataReadable_(); }
    bool ShouldPlacementRunOnlyIfFeatureDataDistributed() override { return false; }

private:
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel_;
    std::shared_ptr<ILevelRushProgressViewController> progressViewController_;
    std::shared_ptr<LevelRushIntroViewController> introViewController_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> progressionFeaturesModel_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator_;
    std::shared_ptr<IProgressViewState> viewState_;
    // Optional: when it is empty, CanActivate returns true without a check; when it is set, its
    // answer is returned as is.
    std::function<bool()> metaDataReadable_;
};

void RegisterLevelRushTemplates();
void RegisterLevelRushGameTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
// Separate from the game types because registering console commands depends on the kind of build,
// which the caller passes in.
void RegisterLevelRushClientCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry,
                                         bool developmentBuild);

} // namespace Client::LevelRush
