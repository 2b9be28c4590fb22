/*
 * Declares the player's side of the Level Climb tournament: joining, the side button, the views,
 * rewards, analytics, a timer and developer commands. A tap on the side button passes from the
 * feature client to the button flow, which holds the leaderboard update and the progression view
 * controller; that controller holds the reward flow and the completed view's controller. These
 * classes share the tournament, activation and events objects through shared pointers, with weak
 * links where ownership would form a loop. Work that waits is written as fiber routines. The
 * button flow needs Initialize before its first run, because the feature is built around a client
 * that already holds the flow.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "core/flows/IFlow.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/level_climb/game/LevelClimbClientContracts.h"
#include "liveops/level_climb/game/LevelClimbViewState.h"
#include "liveops/level_climb/game/LevelClimbViews.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "liveops/tournaments/operations/TournamentOperations.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/FeatureAssets.h"

#include <map>
#include <memory>
#include <string>

namespace Korvane {
// The declarations up to the feature's own namespace stand in for full headers. That is enough
// here because these types appear only behind smart pointers and references; a source file that
// calls them, or converts a derived pointer to one of them, needs the real definition.
class IUserSettings;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::FeatureManager {
class IFeatureActivation;
class IFeatureManager;
namespace Analytics {
class IFeatureInteractionNotifier;
}
} // namespace KorvaneModules::FeatureManager
namespace KorvaneModules::FeatureSideButtonAnimations {
class IFeatureSideButtonAnimationsInvoker;
}
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRefresher;
}
namespace KorvaneModules::LevelClimb {
class ILevelClimbActivation;
class ILevelClimbFeatureHandler;
class ILevelClimbTournamentEvents;
class LevelClimbTournamentEvents;
struct LevelClimbMetaData;
} // namespace KorvaneModules::LevelClimb
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace FeaturesCommon::ProgressionFeature {
class IManagedProgressionFeatureFactory;
}

namespace Client::LevelClimbClient {

// The one theme this client names: LevelClimbThemeNameRetriever returns it whatever meta data it
// is given.
inline constexpr const char* ThemeName = "LevelClimbDefault";
// These five names carry the .prefab extension, the form that GetAsset's subPathWithExtension
// parameter asks for. The template paths further down have a folder and no extension, so the two
// sets cannot stand in for each other.
inline constexpr const char* FeatureButtonAsset = "LevelClimbFeatureButton.prefab";
// The info view has an asset name but no template path among the constants below.
// CreateLevelClimbInfoView may answer null, so code that shows this view must cope with having
// none.
inline constexpr const char* InfoViewAsset = "LevelClimbInfoView.prefab";
inline constexpr const char* IntroViewAsset = "LevelClimbIntroView.prefab";
inline constexpr const char* ProgressViewAsset = "LevelClimbProgressView.prefab";
inline constexpr const char* CompletedViewAsset = "LevelClimbCompletedView.prefab";
// Where the shipped bundle's templates are built (the bundle names these paths).
inline constexpr const char* FeatureButtonTemplate = "LevelClimb/LevelClimbFeatureButton";
inline constexpr const char* IntroViewTemplate = "LevelClimb/LevelClimbIntroView";
inline constexpr const char* ProgressViewTemplate = "LevelClimb/LevelClimbProgressView";
inline constexpr const char* CompletedViewTemplate = "LevelClimb/LevelClimbCompletedView";
inline constexpr const char* RewardsTitle = "Level Climb";
inline constexpr const char* RewardsAnalyticsTag = "level-climb";

// ---- Joining and the leaderboard update.

class LevelClimbJoinOperation final : public Client::TournamentOperations::ITournamentOperation {
public:
    // The operation keeps the factory rather than a finished cloud controller, so a controller has
    // to be obtained through it when one is needed. The pointers are taken by value and moved in,
    // which spares a second reference count change.
    LevelClimbJoinOperation(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbCloudControllerFactory> cloudControllerFactory,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament,
        std::shared_ptr<IProfileCreator> profileCreator)
        : cloudControllerFactory_(std::move(cloudControllerFactory)), tournament_(std::move(tournament)),
          profileCreator_(std::move(profileCreator)) {}
    std::string Title() override;
    std::string SuccessMessage() override;
    // Hands out a copy of the stored text, which is empty until something is written to it. The
    // join button handler keeps one operation object for its joins, so text from an earlier
    // attempt stays readable until a later one replaces or clears it.
    std::string ErrorMessage() override { return errorMessage_; }
    std::string ErrorDetails() override { return errorDetails_; }
    bool HadError() override;
    // Returns a routine for a fiber to step through, so the outcome is not known when the call
    // returns. Read HadError and the two error texts after the routine has ended.
    Fibers::Routine Run() override;

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbCloudControllerFactory> cloudControllerFactory_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
    std::shared_ptr<IProfileCreator> profileCreator_;
    // The only state of this class that changes after construction. Because it belongs to the
    // operation and not to a single run, two overlapping runs would write over each other's
    // result; the join button handler's single fiber keeps them apart.
    std::string errorMessage_, errorDetails_;
};

// Refreshes the standings behind the same operation interface as the join, so one operation view
// controller can present either. Its sole collaborator is the leaderboard updater; it has no
// access to the tournament or the profile.
class LevelClimbUpdateOperation final : public Client::TournamentOperations::ITournamentOperation {
public:
    explicit LevelClimbUpdateOperation(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboardUpdater> leaderboardUpdater)
        : leaderboardUpdater_(std::move(leaderboardUpdater)) {}
    std::string Title() override;
    std::string SuccessMessage() override;
    std::string ErrorMessage() override { return errorMessage_; }
    std::string ErrorDetails() override { return errorDetails_; }
    bool HadError() override;
    Fibers::Routine Run() override;

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboardUpdater> leaderboardUpdater_;
    // Kept per object like the join operation's texts, and empty at the start. Reusing the
    // operation means an old message survives unless the new run overwrites it.
    std::string errorMessage_, errorDetails_;
};

// Runs one join at a time, whatever join button asks; a join that reports no error tells the view
// and the game.
class LevelClimbJoinButtonLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<LevelClimbJoinButton> {
public:
    // Asks the base class for the Creation timing, so that a button gets its handler when it is
    // created. The operation and its view controller come from outside, which leaves this class
    // with the order of the steps and the one-at-a-time rule.
    LevelClimbJoinButtonLifecycleHandler(
        std::shared_ptr<Client::TournamentOperations::ITournamentOperationViewController>
            operationViewController,
        std::shared_ptr<LevelClimbJoinOperation> joinOperation,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentEvents> joinEvents)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          operationViewController_(std::move(operationViewController)),
          joinOperation_(std::move(joinOperation)), joinEvents_(std::move(joinEvents)) {}
    // The component arrives as a plain pointer and stays owned by the engine. What the handler
    // keeps for it goes into buttonActions_, one entry per button, so initializing the same button
    // again concerns the same entry and does not add a second.
    void InitializeComponent(LevelClimbJoinButton* component) override;
    // Counterpart of InitializeComponent. The map is keyed by the button's address, so an entry
    // must not outlive its button: a new button placed at the same address would otherwise meet
    // the old one's subscription.
    void TeardownComponent(LevelClimbJoinButton* component) override;
    void JoinTournament(LevelClimbJoinButton* component);
    // True from the start of a join until its fiber ends, whichever button began it. The fiber
    // belongs to the handler, so with two join buttons on screen a join from the first makes this
    // true for the second as well.
    bool IsJoining() const { return !fiberRunner_.IsTerminated(); }

private:
    // Takes an engine reference by value, not the plain pointer JoinTournament receives. The
    // routine goes on after that call has returned, and the button may be destroyed while the
    // server is still answering, which would leave a plain pointer dangling.
    Fibers::Routine HandleJoin(Engine::Ref<LevelClimbJoinButton> component);

    std::shared_ptr<Client::TournamentOperations::ITournamentOperationViewController>
        operationViewController_;
    std::shared_ptr<LevelClimbJoinOperation> joinOperation_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentEvents> joinEvents_;
    // One fiber for the whole handler, which is what limits it to a single join. A fiber per
    // button would let two buttons drive the same joinOperation_ at once and mix up its error
    // texts.
    Fibers::Fiber fiberRunner_{Fibers::FiberBucket::Update};
    // One subscription per live button. As the last member it is destroyed first, so the
    // subscriptions go while the operation and the fiber their callbacks would use still exist.
    std::map<LevelClimbJoinButton*, Engine::Subscription> buttonActions_;
};

// Fills in the intro view's stages from the player's tier and the rewards, with icons from the
// shared icon factory. It overrides only the initializing hook: nothing is stored per component,
// so there is nothing to undo at teardown.
class LevelClimbIntroStagesLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<LevelClimbIntroStages> {
public:
    LevelClimbIntroStagesLifecycleHandler(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTier> tier,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards,
        std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory)
        : ComponentLifecycleHandler(InitializationTiming::Creation), tier_(std::move(tier)),
          rewards_(std::move(rewards)), rewardIconFactory_(std::move(rewardIconFactory)) {}
    void InitializeComponent(LevelClimbIntroStages* component) override;

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTier> tier_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards_;
    std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory_;
};

// ---- The side button's controller.

// How much progression the player has seen animated; in memory only.
class LevelClimbFeatureButtonAnimationState {
public:
    // The progression and the tournament are held, not copied, so the points still to animate can
    // be worked out from their present values at each call.
    LevelClimbFeatureButtonAnimationState(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbProgression> levelClimbProgression,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournament)
        : progression_(std::move(levelClimbProgression)), tournament_(std::move(tournament)) {}
    // The amount of progress the button has yet to show, measured against previouslySeenPoints_.
    // With 3 points recorded as seen and 5 earned, for instance, 2 are left to animate.
    std::int32_t PointsToAnimate();
    // Records the present progress as shown. Call it once the button really displays that
    // progress: too early and the animation is lost, not at all and the same points stay due.
    void MarkAsSeen();
    // One point waits to be animated.
    void SetDebugState();

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbProgression> progression_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournament_;
    // Starts at -1, so that "nothing recorded yet" differs from having seen 0 points. It is an
    // ordinary member, so a new object, as after a restart, begins at -1 again.
    std::int32_t previouslySeenPoints_ = -1;
};

class LevelClimbProgressionFeatureButtonController final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButtonController {
public:
    // The events object comes by reference and has no member of its own; what stays behind are the
    // joined_ and ended_ subscriptions. The other collaborators are stored, because they are
    // consulted long after construction.
    LevelClimbProgressionFeatureButtonController(
        std::shared_ptr<LevelClimbFeatureButtonAnimationState> animationState,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> levelClimbRewards,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbProgression> progression,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTier> tier,
        KorvaneModules::LevelClimb::ILevelClimbTournamentEvents& events,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboard> leaderboard,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation);

    bool HasAnimationsToPlay() override;
    // Plays the pending progress over several frames, in contrast to SnapToCurrentState, which is
    // an ordinary call and is finished when it returns.
    Fibers::Routine PlayAnimations() override;
    // The button as this feature's own type. No button is stored in this class, so the instance
    // comes from the base class, and the plain pointer gives the caller no ownership.
    LevelClimbFeatureButton* Button() const;
    float GetProgressPercentage();
    bool HasUnclaimedRewards();

protected:
    // A hook for the base class to call, hence protected. Until it has run there is no button
    // instance to update, so work that touches the button belongs here or later, not in the
    // constructor.
    void OnButtonInstanceCreated() override;

private:
    // Receives no details of the change, so it has to read the tournament, tier and progression
    // anew instead of relying on what an event carried.
    void OnTournamentStateChanged();
    void SnapToCurrentState();
    void SetState();

    std::shared_ptr<LevelClimbFeatureButtonAnimationState> animationState_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbProgression> progression_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTier> tier_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboard> leaderboard_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation_;
    // Declared last and therefore destroyed first, so the callbacks are gone before the
    // collaborators they would use are released.
    Engine::Subscription joined_, ended_;
};

// ---- Assets.

class ILevelClimbAssetModel {
public:
    virtual ~ILevelClimbAssetModel() = default;
    // The factory methods return plain pointers, so the type tells nothing about ownership; do not
    // wrap one in a smart pointer without checking who destroys the view.
    virtual LevelClimbFeatureButton* CreateLevelClimbFeatureButton() = 0;
    // Null when the template carries no such view.
    virtual FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateLevelClimbInfoView() = 0;
    // The intro and info views come back as framework interfaces, the same ones
    // IProgressionFeatureAssets passes on. The progress and completed views keep their concrete
    // types, because this feature's own controllers show them and need more than the framework
    // knows about.
    virtual FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateLevelClimbIntroView() = 0;
    virtual LevelClimbProgressionView* CreateLevelClimbProgressView() = 0;
    virtual LevelClimbCompletedView* CreateLevelClimbCompletedView() = 0;
};

// Implements the five creators on top of a single lookup, GetAsset, the one method left open. A
// subclass decides only where templates come from; how a view is made from one stays the same for
// each source.
class LevelClimbAssetModelBase : public ILevelClimbAssetModel {
public:
    LevelClimbFeatureButton* CreateLevelClimbFeatureButton() override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateLevelClimbInfoView() override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateLevelClimbIntroView() override;
    LevelClimbProgressionView* CreateLevelClimbProgressView() override;
    LevelClimbCompletedView* CreateLevelClimbCompletedView() override;

protected:
    // The template of that sub-path; raises the loader's message when the bundle lacks it.
    virtual Engine::GameObject* GetAsset(const std::string& subPathWithExtension) = 0;
};

class LevelClimbAssetModel final : public LevelClimbAssetModelBase {
public:
    // The modifier callback is stored with the bundle, so it has to stay valid as long as the
    // model does: anything it captures by reference must outlive this object.
    LevelClimbAssetModel(std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle,
                         KorvaneModules::AssetModels::PrefabModifierCallback callback)
        : bundle_(std::move(bundle)), callback_(std::move(callback)) {}

protected:
    Engine::GameObject* GetAsset(const std::string& subPathWithExtension) override;

private:
    // Shared ownership keeps the bundle loaded in memory while this model exists, even if the
    // loader lets go of its own pointer.
    std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle_;
    KorvaneModules::AssetModels::PrefabModifierCallback callback_;
};

// Ties the asset set to the feature by using the module's own FEATURE_NAME as the id. Take the
// name from that constant instead of repeating the text, or a renamed feature would look for its
// assets under the old id.
class LevelClimbFeatureAssetIdentification final
    : public KorvaneModules::ViewAssetBundles::IFeatureIdentification {
public:
    std::string FeatureId() const override {
        return KorvaneModules::LevelClimb::LevelClimbConstants::FEATURE_NAME;
    }
};

class LevelClimbThemeNameRetriever final : public FeaturesCommon::ProgressionFeature::IThemeNameRetriever<
                                               KorvaneModules::LevelClimb::LevelClimbMetaData> {
public:
    // Accepts any meta data without reading it, in step with GetThemeName below. Two instances
    // with different meta data therefore both get "LevelClimbDefault"; if themes are ever to
    // differ, both methods must change together.
    bool CanUseTheme(const KorvaneModules::LevelClimb::LevelClimbMetaData&) override { return true; }
    std::string GetThemeName(const KorvaneModules::LevelClimb::LevelClimbMetaData&) override {
        return ThemeName;
    }
};

// A missing bundle keeps the button hidden; said once per run.
class LevelClimbProgressionFeatureAssets final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets {
public:
    // Wraps the typed asset set for the framework, which knows only intro view, info view and
    // button. The progress and completed views are not offered here; their controllers take the
    // asset set directly.
    explicit LevelClimbProgressionFeatureAssets(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>>
            featureAssets)
        : featureAssets_(std::move(featureAssets)) {}
    // Not const, because a negative answer can also set missingLogged_. The check may be repeated
    // often while a bundle is absent, and the flag keeps the log from filling up.
    bool AreAssetsAvailable() override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateIntroView() override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateInfoView() override;
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() override;

private:
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>> featureAssets_;
    // Lives as long as this object, so "once per run" depends on one object serving the run; a
    // second instance would report the missing bundle again.
    bool missingLogged_ = false;
};

// ---- Rewards, the completed view and the progression view's sequence.

class LevelClimbRewardFlow {
public:
    // The flow stores collaborators only. The rank comes with each call and no half-done claim is
    // remembered here, so what has been claimed can be learned only from the saved tournament and
    // rewards state.
    LevelClimbRewardFlow(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentCloud> tournamentCloud,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentEvents> events)
        : rewards_(std::move(rewards)), rewardGiver_(std::move(rewardGiver)),
          tournament_(std::move(tournament)), tournamentCloud_(std::move(tournamentCloud)),
          events_(std::move(events)) {}
    // The claim and the end are saved before the grant: a run cut off while the rewards are shown
    // has paid once and never pays again.
    Fibers::Routine GiveRewardsForRank(std::int32_t rank);

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentCloud> tournamentCloud_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentEvents> events_;
};

// Tells the server the result was shown. The answer is not read: a failure, which the cloud has
// reported, lets the flow go on (the server keeps the result among the unclaimed ones).
Fibers::Routine PresentResult(std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentCloud> cloud);

// Shows the result of a finished tournament and lets the calling routine wait until the view is
// closed. It sits behind an interface, so the progression controller can run its sequence against
// another implementation.
class LevelClimbCompletedViewController final : public ILevelClimbCompletedViewController {
public:
    LevelClimbCompletedViewController(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>> assetModel,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : assetModel_(std::move(assetModel)), viewPresenter_(std::move(viewPresenter)) {}
    // The view state is taken by value so the routine has its own copy. A reference could be left
    // dangling, since the view stays open long after the expression that started the routine has
    // ended.
    Fibers::Routine ShowAndWait(LevelClimbCompletedViewState viewState) override;
    bool IsViewOpen() const { return viewOpen_; }

private:
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // True only while a showing is under way. Each way out of ShowAndWait, including one without a
    // view, has to leave it false, or IsViewOpen would go on reporting a view that is gone.
    bool viewOpen_ = false;
};

// Runs one showing of the progression view from opening to closing, including the claim and the
// completed view when a tournament has ended. The sequence keeps its place in members, so one
// controller handles one showing at a time.
class LevelClimbProgressionViewController {
public:
    static constexpr float WaitBeforeAnimation = 0.25f;

    // Bundles sixteen collaborators so that the caller sets them by name instead of by position. A
    // forgotten field compiles and is simply a null pointer, so check the place that fills this
    // struct when adding one. The side button refresher is the sole weak link: lock it at each use
    // and accept null, which means it has already been destroyed.
    struct Collaborators {
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>> assetModel;
        std::shared_ptr<ILevelClimbProgressionViewState> viewState;
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournament;
        std::shared_ptr<LevelClimbRewardFlow> rewardFlow;
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards;
        std::shared_ptr<ILevelClimbCompletedViewController> completedViewController;
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentEvents> events;
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater;
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation;
        std::shared_ptr<ILevelClimbJoinQuery> joinQuery;
        // Weak: the refresher's priority holds the side-button registry, which holds this feature's
        // button factory, its client and so this controller; a strong link would keep the whole run
        // (the feature manager with it) alive past a restart.
        std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtonsRefresher;
        std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbUnclaimedRewards> unclaimedRewards;
        std::shared_ptr<ILevelClimbRewardIconFactory> rewardIconFactory;
        std::shared_ptr<ILevelClimbProgressionViewDataGatherer> viewDataGatherer;
        std::shared_ptr<ILevelClimbCompletedViewDataGatherer> completedViewDataGatherer;
    };

    explicit LevelClimbProgressionViewController(Collaborators collaborators)
        : c_(std::move(collaborators)) {}
    // Uses the members below as its working state, so a second call must wait until the first
    // routine has ended. Two overlapping showings would overwrite each other's view and pending
    // rank.
    Fibers::Routine ShowAndWait();
    // The view of the showing that runs; null between showings.
    LevelClimbProgressionView* OpenView() const { return openView_.get(); }
    // Tells the stage in which the player may close the view from the earlier stages of loading
    // and animation. OpenView alone cannot show this, as the view already exists during both.
    bool IsWaitingForClose() const { return waitingForClose_; }

private:
    Fibers::Routine HandleLostTournament();

    Collaborators c_;
    bool waitingForClose_ = false;
    // Starts at -1, so that no rank yet cannot be mistaken for rank 0. It carries the rank from
    // the point where the result is known to the point where the reward flow is called with it.
    std::int32_t pendingRewardsRank_ = -1;
    // Separate from the rank, because a player can have a final rank that earns nothing. Testing
    // the rank alone would start a claim with no reward behind it.
    bool hasRewardToClaim_ = false;
    // An engine reference instead of a plain pointer, as the view may be destroyed from outside
    // while the routine still waits. OpenView reads it afresh on each call, so do not keep its
    // result across a wait.
    Engine::Ref<LevelClimbProgressionView> openView_;
};

// ---- What a tap on the side button does, and the feature's answers to the framework.

class LevelClimbFeatureButtonFlow final : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    // The constructor leaves out the feature itself, which does not exist yet: the feature needs
    // the client, and the client needs this flow. Initialize supplies it afterwards.
    LevelClimbFeatureButtonFlow(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboard> leaderboard,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbMode> mode,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboardUpdater> leaderboardUpdater,
        std::shared_ptr<Client::TournamentOperations::ITournamentOperationViewController>
            operationViewController,
        std::shared_ptr<LevelClimbUpdateOperation> updateOperation,
        std::shared_ptr<LevelClimbProgressionViewController> progressionViewController)
        : activation_(std::move(activation)), tournament_(std::move(tournament)),
          leaderboard_(std::move(leaderboard)), mode_(std::move(mode)),
          leaderboardUpdater_(std::move(leaderboardUpdater)),
          operationViewController_(std::move(operationViewController)),
          updateOperation_(std::move(updateOperation)),
          progressionViewController_(std::move(progressionViewController)) {}
    // Held weakly: the feature holds the client that holds this flow.
    void Initialize(const std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature>&
                        progressionFeature) {
        // Assigning to a weak pointer adds no owner. Before this line has run, and again once the
        // feature is destroyed, locking progressionFeature_ gives null.
        progressionFeature_ = progressionFeature;
    }
    // Handles one tap. Calling it before Initialize leaves it without a feature to work on, so the
    // wiring has to be complete before the button can be tapped.
    Fibers::Routine Run() override;
    void OnExit() override {}

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboard> leaderboard_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbMode> mode_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboardUpdater> leaderboardUpdater_;
    std::shared_ptr<Client::TournamentOperations::ITournamentOperationViewController>
        operationViewController_;
    std::shared_ptr<LevelClimbUpdateOperation> updateOperation_;
    std::shared_ptr<LevelClimbProgressionViewController> progressionViewController_;
    // Points to a const feature, so the flow can query it and call its const methods but cannot
    // change it.
    std::weak_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> progressionFeature_;
};

// Answers the progression framework's questions for this feature. Several answers are fixed
// because the decision lies elsewhere; the tournament and the unclaimed rewards supply the ones
// that vary.
class LevelClimbProgressionFeatureClient final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureClient {
public:
    LevelClimbProgressionFeatureClient(
        std::shared_ptr<LevelClimbFeatureButtonFlow> featureButtonFlow,
        std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbUnclaimedRewards> unclaimedRewards,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament)
        : featureButtonFlow_(std::move(featureButtonFlow)), unclaimedRewards_(std::move(unclaimedRewards)),
          tournament_(std::move(tournament)) {}
    void OnFeatureActivated() override {}
    // The client never asks for an early end, so the activation's normal course decides when the
    // feature closes.
    bool ShouldDeactivateFeatureEarly() override { return false; }
    // The client itself never hides the button. Absent assets still do, through
    // LevelClimbProgressionFeatureAssets, so a true here does not promise that the button is
    // visible.
    bool ShouldShowFeatureButton() override { return true; }
    // Asks the tournament anew each time. Before a join IsInTournament is false and a tap leads to
    // the intro; once a join is recorded it is true, and the tap goes to the button flow instead.
    // A cached answer would show the intro again to a player who had just joined.
    bool ShouldFeatureButtonShowIntroView() override { return !tournament_->IsInTournament(); }
    Fibers::Routine FeatureButtonFlow() override;
    // A routine cannot hand back a value directly, so the yes or no for breaking off the
    // surrounding flow travels in breakFlow. The caller reads it after the routine has ended, and
    // shared ownership keeps it alive for both sides until then.
    Fibers::Routine
    FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;
    // The level callbacks are deliberately empty: this client does not count points from them, and
    // the climb's progress is read through ILevelClimbProgression. Adding points here would create
    // a second source for the same number.
    void OnLevelLost(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {}
    void OnLevelWon(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {}
    void OnLevelSessionFinalResult(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>&) override {}
    // Lets the feature hold back its own shutdown, unlike the fixed answers around it. A wrong yes
    // could remove the feature while the player still has something to collect; a lasting no would
    // keep it active for good.
    bool ReadyToDeactivate() override;
    // Adds no condition of the client's own; whether the feature may start is left to the
    // activation and the framework.
    bool CanActivate() override { return true; }
    bool ShouldPlacementRunOnlyIfFeatureDataDistributed() override { return true; }

private:
    std::shared_ptr<LevelClimbFeatureButtonFlow> featureButtonFlow_;
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbUnclaimedRewards> unclaimedRewards_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
};

// ---- Analytics of the feature's interactions.

class LevelClimbInteractionAnalytics final : public ILevelClimbInteractionAnalytics {
public:
    // The activator is passed as a shared pointer but stored weakly, and the constructor's own
    // reference ends when it returns. Someone else must keep the activator alive: if the caller
    // passed the only owner, the stored link would be empty at once.
    LevelClimbInteractionAnalytics(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator)
        : notifier_(std::move(notifier)), activator_(std::move(activator)) {}
    void LogInteraction() override;
    // The caller decides what counts as complete. The tier logger passes the tier as the milestone
    // and sets completed only for the last one.
    void LogMilestoneReached(std::int32_t milestone, bool completed) override;

private:
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier_;
    // Lock this before use. A null result means the activator is gone, and there is then no
    // feature activity left to attach the event to.
    std::weak_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator_;
};

class LevelClimbIntroInteractionLogger {
public:
    // The whole job is the subscription made here, as the class has no other public method. The
    // object must be kept by its owner, which Parts does, for the logging to go on; the view
    // controller is used only during construction.
    LevelClimbIntroInteractionLogger(
        FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroViewController& introViewController,
        std::shared_ptr<ILevelClimbInteractionAnalytics> analytics);

private:
    std::shared_ptr<ILevelClimbInteractionAnalytics> analytics_;
    // Declared after analytics_ so that it is destroyed before it, and a late event cannot reach
    // an analytics pointer that has been released.
    Engine::Subscription shown_;
};

// A promotion at a tournament's end is a "tier" milestone; reaching the last tier completes it.
class LevelClimbTierMilestoneLogger {
public:
    // Works like the intro logger, through a subscription alone. The tier is stored as well,
    // because the callback needs it when a tournament ends, long after construction.
    LevelClimbTierMilestoneLogger(KorvaneModules::LevelClimb::ILevelClimbTournamentEvents& events,
                                  std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTier> tier,
                                  std::shared_ptr<ILevelClimbInteractionAnalytics> analytics);

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTier> tier_;
    std::shared_ptr<ILevelClimbInteractionAnalytics> analytics_;
    Engine::Subscription ended_;
};

// ---- Developer commands.

class LevelClimbClientCheats {
public:
    LevelClimbClientCheats(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboardUpdater> leaderboardUpdater,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboard> leaderboard,
        std::shared_ptr<LevelClimbFeatureButtonAnimationState> animationState,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournamentAggregate,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>
            sideButtonAnimationsInvoker)
        : activation_(std::move(activation)), leaderboardUpdater_(std::move(leaderboardUpdater)),
          leaderboard_(std::move(leaderboard)), animationState_(std::move(animationState)),
          tournamentAggregate_(std::move(tournamentAggregate)),
          sideButtonAnimationsInvoker_(std::move(sideButtonAnimationsInvoker)) {}
    void ActivateFeature();
    // An ordinary call that a command can make, while Update is the routine behind it. Since
    // updateFiber_ belongs to this object, the update can go on after the command has returned.
    void UpdateLeaderboard();
    void PrintLeaderboard();
    void PrintTournamentInfo();
    void AnimateFeatureButton();

private:
    Fibers::Routine Update();

    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboardUpdater> leaderboardUpdater_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboard> leaderboard_;
    std::shared_ptr<LevelClimbFeatureButtonAnimationState> animationState_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournamentAggregate_;
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>
        sideButtonAnimationsInvoker_;
    // Two separate fibers, so a leaderboard update that is waiting for the server neither blocks
    // nor replaces a button animation. As members they end with this object.
    Fibers::Fiber updateFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Update};
};

// A set of static entry points, because a command is called without an object; the deleted
// constructor rules out making one. Each command reaches the working object through the static
// pointer that Inject sets.
class LevelClimbClientCommands final {
public:
    LevelClimbClientCommands() = delete;
    // Keeps no ownership: once the argument is gone, the pointer is valid only as long as someone
    // else holds the cheats, as Parts does. A further call replaces the earlier object, so after a
    // restart the commands act on the new run.
    static void Inject(std::shared_ptr<LevelClimbClientCheats> injected) { cheats = std::move(injected); }
    // Like its neighbours, depends on a successful lock of cheats. Before Inject, or after the
    // client system has been destroyed, the lock gives null and there is nothing to act on.
    static void TryActivate();
    static void UpdateLeaderboard();
    static void PrintLeaderboard();
    static void AnimateFeatureButton();
    static void PrintTournamentInfo();

private:
    // Weak on purpose: a static strong pointer would keep the cheats, and through them the
    // tournament and activation objects, alive until the program exits. Being inline, it needs no
    // definition in a source file.
    static inline std::weak_ptr<LevelClimbClientCheats> cheats;
};

// ---- Login action and feature timer.

// An account change while online forgets the joined tournament.
class LevelClimbLoginAction {
public:
    LevelClimbLoginAction(
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbActivation> activation,
        std::shared_ptr<Korvane::IUserSettings> userSettings)
        : connectionStatus_(std::move(connectionStatus)), tournament_(std::move(tournament)),
          activation_(std::move(activation)), userSettings_(std::move(userSettings)) {}
    // Receives no account from its caller, so it has to find out about a change from its
    // collaborators. Run it after the login has settled; earlier, the settings may still describe
    // the previous account.
    void Execute();

private:
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbActivation> activation_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

// Counts to the activation window's close before a join and to the instance's end after.
class LevelClimbFeatureTimer final : public Client::FeatureTimer::IFeatureTimer {
public:
    LevelClimbFeatureTimer(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> featureActivation,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbActivation> activation,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament,
        std::string featureType)
        : featureActivation_(std::move(featureActivation)), activation_(std::move(activation)),
          tournament_(std::move(tournament)), featureType_(std::move(featureType)) {}
    // The same text at any time, even with seconds remaining, so the caller must decide when to
    // show it in place of the countdown.
    std::string CustomLabel() override { return "Ended"; }
    std::string FeatureType() override { return featureType_; }
    // The target changes at the join, so the value may jump upward. If the window closes in 600
    // seconds and the instance ends in 86400, it reads 600 before the join and 86400 right after,
    // and callers must not assume that it only falls.
    std::int32_t GetSecondsLeft() override;

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> featureActivation_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbActivation> activation_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
    std::string featureType_;
};

// ---- The client system.

class LevelClimbClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Builds the parts in the order their constructors demand. The button flow must exist before
    // the client that takes it, and the client before the feature; only then can the flow receive
    // the feature through Initialize. The events object must likewise come before the button
    // controller and the tier logger, which subscribe while they are constructed.
    LevelClimbClientSystem(
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
            applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbActivation> activation,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbFeatureHandler> featureHandler,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournament,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbProgression> progression,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IManagedProgressionFeatureFactory>
            progressionFeatureFactory,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssetsFactory>
            progressionFeatureAssetsFactory,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Client::TournamentOperations::ITournamentOperationViewController>
            tournamentOperationViewController,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<IProfileCreator> profileCreator,
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>
            sideButtonAnimationsInvoker,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbAnalytics> levelClimbAnalytics,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<ILevelClimbProgressionViewState> progressionViewState,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbFeatureDataRetriever> dataRetriever,
        std::shared_ptr<IMainFlowOwnerQuery> mainFlowQuery);

    // The login action the game's login registry runs (the registry sits above this package).
    std::shared_ptr<LevelClimbLoginAction> loginAction;
    // The climb's asset set, offered to the loader that fetches its bundle ahead of the unlock.
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>> featureAssets;

    // Not offered: for tests and the developer commands.
    struct Parts {
        // The struct owns the parts for the life of the client system, so objects that work only
        // through a subscription, or are otherwise reached only weakly, stay alive.
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>>
            featureAssets;
        std::shared_ptr<LevelClimbProgressionFeatureAssets> progressionFeatureAssets;
        // Held as the concrete class, while the parts that use it take the
        // ILevelClimbTournamentEvents interface.
        std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbTournamentEvents> events;
        std::shared_ptr<LevelClimbRewardIconFactory> rewardIconFactory;
        std::shared_ptr<LevelClimbJoinQuery> joinQuery;
        std::shared_ptr<LevelClimbJoinOperation> joinOperation;
        std::shared_ptr<LevelClimbUpdateOperation> updateOperation;
        std::shared_ptr<LevelClimbJoinButtonLifecycleHandler> joinButtonHandler;
        std::shared_ptr<LevelClimbIntroStagesLifecycleHandler> introStagesHandler;
        std::shared_ptr<LevelClimbRewardFlow> rewardFlow;
        std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbUnclaimedRewards> unclaimedRewards;
        std::shared_ptr<LevelClimbCompletedViewController> completedViewController;
        std::shared_ptr<LevelClimbProgressionViewStateUpdater> viewStateUpdater;
        std::shared_ptr<LevelClimbProgressionViewController> progressionViewController;
        std::shared_ptr<LevelClimbFeatureButtonAnimationState> animationState;
        std::shared_ptr<LevelClimbFeatureButtonFlow> featureButtonFlow;
        std::shared_ptr<LevelClimbProgressionFeatureClient> client;
        std::shared_ptr<LevelClimbProgressionFeatureButtonController> buttonController;
        std::shared_ptr<LevelClimbFeatureTimer> featureTimer;
        std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> progressionFeature;
        std::shared_ptr<LevelClimbInteractionAnalytics> interactionAnalytics;
        // Kept here although no other class in this header takes them: releasing this logger or
        // the next would silently stop its events.
        std::shared_ptr<LevelClimbIntroInteractionLogger> introLogger;
        std::shared_ptr<LevelClimbTierMilestoneLogger> milestoneLogger;
        // The strong owner behind the weak static pointer in LevelClimbClientCommands. Without it
        // the commands would lose their object as soon as construction ended.
        std::shared_ptr<LevelClimbClientCheats> cheats;
        // Last in the struct and so destroyed first, before the events and analytics parts that
        // its callback may rely on.
        Engine::Subscription endingAnalytics;
    };
    // The const covers the pointers, not the objects they point to, so a test or command can still
    // call methods that change a part. The reference is valid only while this system exists.
    const Parts& GetParts() const { return parts_; }

private:
    Parts parts_;
};

// Takes no build flag, unlike the command registration below. There the flag is a run-time
// argument and not a macro, so the command code is compiled in either case and only its
// registration depends on the build.
void RegisterLevelClimbClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
// The developer commands, only in a development build.
void RegisterLevelClimbClientCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry,
                                          bool developmentBuild);

} // namespace Client::LevelClimbClient
