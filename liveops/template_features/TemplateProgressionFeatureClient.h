/*
 * Declares the player-facing half of the progression feature: views and button, asset access,
 * flows, the client the framework calls back, and the composers that build them. Assets come from
 * a bundle through an asset model, and the view controller and the framework create objects from
 * it on demand. The framework reports won levels to the client, which counts them through the
 * progression object; the main view and the button controller read the same count. Expiry turns
 * the button's flow from the main view to the reward payout, which ends in deactivation and a
 * milestone event. The client holds the activator weakly, and its flows lock it for as long as
 * they run.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "liveops/template_features/TemplateFeatureClientKit.h"
#include "liveops/template_features/TemplateProgressionFeature.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/FeatureAssets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace FeaturesCommon::ProgressionFeature {
class IProgressionFeatureFactory;
class IProgressionFeatureAssetsFactory;
} // namespace FeaturesCommon::ProgressionFeature

namespace Client::TemplateProgressionFeature {

// Every instance uses this theme, whose name is the id of the feature's one bundle.
inline constexpr const char* ThemeName = "Default";
// The three asset names are sub-paths inside the bundle, extension included, and are passed to
// GetAsset as they stand. A name that differs from the bundle's makes that lookup raise.
inline constexpr const char* MainViewAsset = "TemplateProgressionFeatureMainView.prefab";
inline constexpr const char* ButtonAsset = "TemplateProgressionFeatureButton.prefab";
inline constexpr const char* IntroViewAsset = "TemplateProgressionFeatureIntroView.prefab";
// Where the shipped bundle's templates are built (the bundle names these paths).
inline constexpr const char* MainViewTemplate =
    "TemplateProgressionFeature/TemplateProgressionFeatureMainView";
inline constexpr const char* ButtonTemplate = "TemplateProgressionFeature/TemplateProgressionFeatureButton";
inline constexpr const char* IntroViewTemplate =
    "TemplateProgressionFeature/TemplateProgressionFeatureIntroView";
// The reward flow takes the address of this constant as a template argument. That works because an
// inline constexpr variable at namespace scope has a single address across the program; a local or
// a string literal could not be used.
inline constexpr const char* RewardsTitle = "Template Progression Rewards";

// What Refresh needs to draw the main view, taken as a snapshot when the view is opened.
struct TemplateProgressionFeatureMainViewData {
    std::int32_t levelsWon = 0;
};

// A plain view: the presenter shows its object as it is.
class TemplateProgressionFeatureMainView final : public Engine::ScriptBehaviour,
                                                 public virtual KorvaneModules::ViewFramework::IView {
public:
    TemplateProgressionFeatureMainView() = default;
    // Copies the template settings only. The signal and the subscription start empty, so a copy
    // does not inherit the listeners of the object it came from; its own Awake connects the
    // button. A new template setting has to be added here too, or copies will lack it.
    TemplateProgressionFeatureMainView(const TemplateProgressionFeatureMainView& other)
        : ScriptBehaviour(other), levelsWonText(other.levelsWonText), closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> levelsWonText;
    // May be unset, in which case Awake adds no listener and the view has no way to raise
    // CloseClicked from a button.
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    // Returned by reference so that the view controller can subscribe; a copy would never be
    // raised by this view.
    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    // Writes the count as plain decimal text, so 12 wins read "12". Does nothing when the text is
    // unset.
    void Refresh(const TemplateProgressionFeatureMainViewData& viewData);
    // Bound to the close control.
    void OnCloseClicked() { closeClicked_.Raise(); }

protected:
    void Awake() override;
    // Drops the click listener, which captures this and must not be called after the view is gone.
    void OnDestroy() override { close_.Reset(); }

private:
    // Raised by OnCloseClicked. The view does not hide itself; the controller waiting on this
    // signal does that.
    Engine::Signal<> closeClicked_;
    // The hold on the close button's listener, set in Awake if there is a button.
    Engine::Subscription close_;
};

// Adds nothing to the base view; it gives the feature's intro template a type of its own.
class TemplateProgressionFeatureIntroView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroViewWithControls {};

// The side button's press control, bound to the progression button's press.
class TemplateProgressionFeatureButton final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButton {
public:
    TemplateProgressionFeatureButton() = default;
    // Copies the button setting but not click_, so each copy subscribes for itself in Awake. As
    // with the main view, a new setting must be listed here.
    TemplateProgressionFeatureButton(const TemplateProgressionFeatureButton& other)
        : ProgressionFeatureButton(other), button(other.button) {}

    // Template setting.
    Engine::Ref<Engine::UI::Button> button;

protected:
    void Awake() override;
    // The click listener captures this, so it has to go before the object does.
    void OnDestroy() override { click_.Reset(); }

private:
    Engine::Subscription click_;
};

// Registers the three view templates with the app's template table (once).
void RegisterTemplateProgressionFeatureTemplates();

// What the feature can make from its bundle. The assets class below works against this interface
// and so does not depend on how the bundle is read.
class ITemplateProgressionFeatureAssetModel {
public:
    virtual ~ITemplateProgressionFeatureAssetModel() = default;
    virtual TemplateProgressionFeatureMainView* CreateMainView() = 0;
    virtual FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() = 0;
    virtual FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView* CreateIntroView() = 0;
};

// Turns each request into a sub-path and a new instance, and leaves the lookup of the template to
// GetAsset. A subclass with another source of templates has to supply only that one method.
class TemplateProgressionFeatureAssetModelBase : public ITemplateProgressionFeatureAssetModel {
public:
    TemplateProgressionFeatureMainView* CreateMainView() override;
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() override;
    FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView* CreateIntroView() override;

protected:
    // The template of that sub-path; raises when the bundle lacks it.
    virtual Engine::GameObject* GetAsset(const std::string& subPathWithExtension) = 0;
};

// Adds just the inherited constructors; the template lookup comes from BundleAssetModel.
class TemplateProgressionFeatureAssetModel final
    : public Client::TemplateFeatures::BundleAssetModel<TemplateProgressionFeatureAssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;
};

// The asset model is asked anew for each view or button. The feature has no info view.
class TemplateProgressionFeatureAssets final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets {
public:
    explicit TemplateProgressionFeatureAssets(
        std::shared_ptr<
            KorvaneModules::ViewAssetBundles::IFeatureAssets<ITemplateProgressionFeatureAssetModel>>
            assets)
        : assets_(std::move(assets)) {}
    // Asks the wrapped assets on each call, so the answer can change as the bundle arrives. The
    // create methods do not check it; they return null when there is no model.
    bool AreAssetsAvailable() override { return assets_->AreAssetsAvailable(); }
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateIntroView() override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateInfoView() override {
        return nullptr;
    }
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() override;
    // Not part of the framework's assets interface: the feature's own view controller calls it,
    // which is why that controller takes this concrete class. Null without an asset model.
    TemplateProgressionFeatureMainView* CreateMainView();

private:
    // Typed on the asset model interface, matching the first type argument the assets composer
    // passes when it creates these assets.
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ITemplateProgressionFeatureAssetModel>>
        assets_;
};

// Fixes the feature's id to Name by address, in the same way as the reward flow below.
class TemplateProgressionFeatureIdentification final
    : public Client::TemplateFeatures::FixedFeatureIdentification<&Name> {};

// Ignores the meta data altogether: whatever an instance carries, its theme is accepted and
// resolves to ThemeName. Theming by instance would start here and would need a bundle for each
// theme name.
class TemplateProgressionFeatureThemeNameRetriever final
    : public FeaturesCommon::ProgressionFeature::IThemeNameRetriever<TemplateProgressionFeatureMetaData> {
public:
    bool CanUseTheme(const TemplateProgressionFeatureMetaData&) override { return true; }
    std::string GetThemeName(const TemplateProgressionFeatureMetaData&) override { return ThemeName; }
};

class ITemplateProgressionMainViewController {
public:
    virtual ~ITemplateProgressionMainViewController() = default;
    // Shows the main view with the levels won until the player closes it.
    virtual Fibers::Routine ShowView() = 0;
};

// Drives one view from creation to destruction in a single routine. Nothing is shown, and the
// routine ends at once, when the main view cannot be created.
class TemplateProgressionMainViewController final : public ITemplateProgressionMainViewController {
public:
    TemplateProgressionMainViewController(
        std::shared_ptr<TemplateProgressionFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ITemplateProgressionFeatureProgression> progression)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          progression_(std::move(progression)) {}
    Fibers::Routine ShowView() override;
    // True from just before the presenter starts to show the view until it has been hidden and its
    // object destroyed.
    bool IsViewOpen() const { return viewOpen_; }

private:
    std::shared_ptr<TemplateProgressionFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<ITemplateProgressionFeatureProgression> progression_;
    // Written by the ShowView routine alone, which captures this; the controller therefore has to
    // outlive a running view.
    bool viewOpen_ = false;
};

// Binds the generic reward flow to this feature's rewards, title and id; the behaviour itself is
// in EndRewardFlow.
class TemplateProgressionFeatureRewardFlow final
    : public Client::TemplateFeatures::EndRewardFlow<ITemplateProgressionFeatureRewards, &RewardsTitle,
                                                     &Name> {
public:
    using EndRewardFlow::EndRewardFlow;
};

// The seam that lets the milestone logger wrap the real end flow: the main flow holds this
// interface and does not know which of the two it runs.
class ITemplateProgressionFeatureEndFlow {
public:
    virtual ~ITemplateProgressionFeatureEndFlow() = default;
    virtual Fibers::Routine Run() = 0;
};

// The generic end flow with this feature's types filled in. What is specific here is the last
// constructor argument, which says how the instance is ended.
class TemplateProgressionFeatureEndFlow final
    : public Client::TemplateFeatures::EndFlowOf<ITemplateProgressionFeatureEndFlow,
                                                 ITemplateProgressionFeatureRewards,
                                                 TemplateProgressionFeatureRewardFlow> {
public:
    // The callback holds the activator strongly, so it can still be called late in the flow. No
    // cycle arises from that as long as the flow is not stored in the client; the factory makes
    // one per run and the client keeps it as a local.
    TemplateProgressionFeatureEndFlow(
        std::shared_ptr<ITemplateProgressionFeatureRewards> rewards,
        std::shared_ptr<TemplateProgressionFeatureRewardFlow> rewardFlow,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator)
        : EndFlowOf(std::move(rewards), std::move(rewardFlow), [activator] { activator->Deactivate(); }) {}
};

// Adds the milestone event around another end flow without changing it. The order matters:
// analytics run after the wrapped flow, when the activator may no longer have an instance id, and
// rely on the id they remembered.
class TemplateProgressionFeatureEndFlowMilestoneLoggerDecorator final
    : public ITemplateProgressionFeatureEndFlow {
public:
    TemplateProgressionFeatureEndFlowMilestoneLoggerDecorator(
        std::shared_ptr<ITemplateProgressionFeatureEndFlow> endFlow,
        std::shared_ptr<ITemplateProgressionFeatureAnalytics> analytics)
        : endFlow_(std::move(endFlow)), analytics_(std::move(analytics)) {}
    Fibers::Routine Run() override;

private:
    std::shared_ptr<ITemplateProgressionFeatureEndFlow> endFlow_;
    std::shared_ptr<ITemplateProgressionFeatureAnalytics> analytics_;
};

// The main view while the instance runs; the end flow once it is over.
class TemplateProgressionFeatureMainFlow {
public:
    TemplateProgressionFeatureMainFlow(
        std::shared_ptr<ITemplateProgressionMainViewController> mainViewController,
        std::shared_ptr<ITemplateProgressionFeatureEndFlow> endFlow,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator)
        : mainViewController_(std::move(mainViewController)), endFlow_(std::move(endFlow)),
          activator_(std::move(activator)) {}
    // Picks one of the two branches per run. An instance that expires while the main view is open
    // keeps that view; the end flow comes with the next run.
    Fibers::Routine Run();

private:
    std::shared_ptr<ITemplateProgressionMainViewController> mainViewController_;
    // In flows made by the factory this is the milestone logger with the real end flow inside.
    std::shared_ptr<ITemplateProgressionFeatureEndFlow> endFlow_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator_;
};

// Keeps the parts that every run shares and makes the rest anew. The activator is a parameter of
// Create, not a member, because this factory is built before the framework has created the
// feature.
class TemplateProgressionFeatureMainFlowFactory {
public:
    TemplateProgressionFeatureMainFlowFactory(
        std::shared_ptr<ITemplateProgressionFeatureRewards> rewards,
        std::shared_ptr<ITemplateProgressionMainViewController> mainViewController,
        std::shared_ptr<TemplateProgressionFeatureRewardFlow> rewardFlow,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier)
        : rewards_(std::move(rewards)), mainViewController_(std::move(mainViewController)),
          rewardFlow_(std::move(rewardFlow)), notifier_(std::move(notifier)) {}
    // Analytics, end flow and decorator are new for each call and belong to the returned flow, so
    // nothing carries over from one instance to the next except the shared view controller and
    // rewards.
    std::shared_ptr<TemplateProgressionFeatureMainFlow>
    Create(std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator);

private:
    std::shared_ptr<ITemplateProgressionFeatureRewards> rewards_;
    std::shared_ptr<ITemplateProgressionMainViewController> mainViewController_;
    std::shared_ptr<TemplateProgressionFeatureRewardFlow> rewardFlow_;
    // The client composer passes the feature's handler here; the milestone events of each flow go
    // to it.
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier_;
};

// The framework's callbacks for this feature. Wins feed the counter, the two flows react to the
// button and to placements, and the remaining answers are mostly constants. Deactivation waits for
// the rewards: with a listed reward still unclaimed ReadyToDeactivate is false, and with an empty
// list or after the claim it is true.
class TemplateProgressionFeatureClient final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureClient {
public:
    // canActivate, when given, vetoes an instance the module cannot run (its meta data unread).
    TemplateProgressionFeatureClient(
        std::shared_ptr<ITemplateProgressionFeatureProgression> progression,
        std::shared_ptr<ITemplateProgressionFeatureRewards> rewards,
        std::shared_ptr<TemplateProgressionFeatureMainFlowFactory> mainFlowFactory,
        std::function<bool()> canActivate = {})
        : progression_(std::move(progression)), rewards_(std::move(rewards)),
          mainFlowFactory_(std::move(mainFlowFactory)), canActivate_(std::move(canActivate)) {}

    // The feature's activator, once the framework has created the feature. Held weakly: the
    // activator holds this client.
    void
    Init(const std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator>& activator) {
        // Stores a weak reference, so someone else has to keep the activator alive; the composer
        // does so through feature_. Once it is gone, both flows simply end.
        activator_ = activator;
    }

    void OnFeatureActivated() override {}
    // The feature has no reason of its own to stop before its time, however many levels are won.
    bool ShouldDeactivateFeatureEarly() override { return false; }
    bool ShouldShowFeatureButton() override { return true; }
    bool ShouldFeatureButtonShowIntroView() override { return true; }
    Fibers::Routine FeatureButtonFlow() override;
    // Only an expired instance's end; never breaks the placement.
    Fibers::Routine
    FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;
    // Counts one per call and ignores the context, so which level was won, or how, makes no
    // difference. Two calls for the same level count twice.
    void OnLevelWon(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {
        progression_->AddProgress();
    }
    void OnLevelLost(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {}
    void OnLevelSessionFinalResult(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>&) override {}
    // Not while listed end rewards are unclaimed.
    bool ReadyToDeactivate() override { return !rewards_->HasEndRewards(); }
    // An empty function means there is nothing to check and the answer is true. Calling it without
    // this test would throw std::bad_function_call.
    bool CanActivate() override { return !canActivate_ || canActivate_(); }
    bool ShouldPlacementRunOnlyIfFeatureDataDistributed() override { return false; }

private:
    std::shared_ptr<ITemplateProgressionFeatureProgression> progression_;
    std::shared_ptr<ITemplateProgressionFeatureRewards> rewards_;
    std::shared_ptr<TemplateProgressionFeatureMainFlowFactory> mainFlowFactory_;
    // May be empty; the default argument of the constructor leaves it so.
    std::function<bool()> canActivate_;
    // Empty until Init, and expired once the activator is destroyed. Lock it and test the result
    // before use. A strong pointer here would form a cycle in which neither object is ever freed.
    std::weak_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator_;
};

// Pulses the button once per change of the levels won that the home screen's animations see.
class TemplateProgressionFeatureButtonController final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButtonController {
public:
    // Length of the whole pulse, growing and shrinking together, so each half takes 0.15 seconds.
    static constexpr float PunchSeconds = 0.3f;
    // The peak size relative to the button's own scale: a button at scale 2 peaks at 2.6 and
    // returns to 2.
    static constexpr float PunchScale = 1.3f;

    explicit TemplateProgressionFeatureButtonController(
        std::shared_ptr<ITemplateProgressionFeatureProgression> progression)
        : progression_(std::move(progression)) {}
    // True also when the base class has something to play, so a true answer does not by itself
    // mean that the count has changed.
    bool HasAnimationsToPlay() override;
    // Plays the base animations first and the punch after them, and marks the current count as
    // seen even if the button is gone and no punch follows.
    Fibers::Routine PlayAnimations() override;
    std::int32_t LastKnownLevelsWon() const { return lastKnownLevelsWon_; }
    // The punch's scale factor at progress t of its run.
    static float PunchFactor(float t);

protected:
    // Calls the base version and then resets the baseline count. An override that skips either
    // would lose the base setup or punch a fresh button.
    void OnButtonInstanceCreated() override;

private:
    // Needs a live button instance on entry, which PlayAnimations checks; later steps cope with
    // the button going away.
    Fibers::Routine Punch();

    std::shared_ptr<ITemplateProgressionFeatureProgression> progression_;
    // The count last seen by the animations. The value -1 cannot match a count that goes up from
    // 0, so until a button is created the two differ; creation then sets the real baseline.
    std::int32_t lastKnownLevelsWon_ = -1;
};

// Counts an interaction each time the feature's intro is shown.
class TemplateProgressionFeatureIntroInteractionLogger {
public:
    // Uses the view controller just to subscribe and keeps no reference to it.
    TemplateProgressionFeatureIntroInteractionLogger(
        FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroViewController& introViewController,
        std::shared_ptr<ITemplateProgressionFeatureAnalytics> analytics);

private:
    std::shared_ptr<ITemplateProgressionFeatureAnalytics> analytics_;
    // Declared after analytics_, so it is destroyed first, while the object its callback uses
    // still exists.
    Engine::Subscription shown_;
};

// Separate from the client composer, which takes the assets as a finished input.
class TemplateProgressionFeatureAssetsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateProgressionFeatureAssetsSystemComposer(
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssetsFactory>
            featureAssetsFactory,
        std::shared_ptr<TemplateProgressionFeatureHandler> handler);
    // The composer's product, set in the constructor; it is the concrete class because the main
    // view is not part of the framework's interface.
    std::shared_ptr<TemplateProgressionFeatureAssets> assets;
};

// Builds the whole client side in its constructor and then keeps the results alive. The intro
// logger in particular has no other owner here: dropping it would end the logging of interactions.
class TemplateProgressionFeatureClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // featureManager may be null, which leaves out the meta data check before activation.
    // progressionFeatureFactory must not be, as it is used at once to create the feature.
    TemplateProgressionFeatureClientSystemComposer(
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureFactory>
            progressionFeatureFactory,
        std::shared_ptr<TemplateProgressionFeatureHandler> handler,
        std::shared_ptr<TemplateProgressionFeatureAssets> assets,
        std::shared_ptr<ITemplateProgressionFeatureProgression> progression,
        std::shared_ptr<ITemplateProgressionFeatureRewards> rewards,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager);

    // What the tests drive; the composer has no products.
    const std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature>& Feature() const {
        return feature_;
    }
    const std::shared_ptr<TemplateProgressionFeatureClient>& Client() const { return client_; }
    const std::shared_ptr<TemplateProgressionFeatureButtonController>& ButtonController() const {
        return buttonController_;
    }

private:
    std::shared_ptr<TemplateProgressionFeatureClient> client_;
    std::shared_ptr<TemplateProgressionFeatureButtonController> buttonController_;
    // Owns the created feature, and with it the activator that the client refers to weakly.
    std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> feature_;
    std::shared_ptr<ITemplateProgressionFeatureAnalytics> analytics_;
    // Not read after construction; it is held for its subscription to the intro view.
    std::shared_ptr<TemplateProgressionFeatureIntroInteractionLogger> introLogger_;
};

// Describes this feature's types to the reflection registry.
void RegisterTemplateProgressionFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TemplateProgressionFeature
