/*
 * Binds the shared client kit to this feature by naming its views, assets, flows, side button and
 * composers. TemplateFeatureKit is the hub: the shared templates take it as a parameter and look
 * up in it the concrete classes to create. The assets composer registers the templates and
 * produces the asset access object, which the client composer needs, so it has to be built first.
 * The client composer then connects the flows, the activator, the placement and the side button,
 * with the progression's count feeding both the main view and the button's bounce.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "liveops/template_features/TemplateFeature.h"
#include "liveops/template_features/TemplateFeatureClientKit.h"
#include "liveops/template_features/TemplateSelfShownFlows.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/FeatureAssets.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>
#include <string>

namespace Client::CanvasElements {
class FeatureButtonBounceAnimator;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace Client::TemplateFeature {

// Serves as the bundle's name, the side button's id, the source category of the end rewards and
// the stem of the activator's name, which becomes "TemplateFeatureActivator". Its address is also
// used as a template argument, which is why it is a namespace-scope variable and not a macro or a
// local.
inline constexpr const char* FeatureId = "TemplateFeature";
// The container the side button factory reports for its button.
inline constexpr const char* ContainerId = "FeaturesLeft";
// These three are sub-paths within the feature's bundle, extension included, and are passed to
// GetAsset as they stand.
inline constexpr const char* IntroViewAsset = "TemplateFeatureIntroView.prefab";
inline constexpr const char* MainViewAsset = "TemplateFeatureMainView.prefab";
inline constexpr const char* SideButtonAsset = "TemplateFeatureSideButton.prefab";
// Where the shipped bundle's templates are built (the bundle names these paths).
inline constexpr const char* IntroViewTemplate = "TemplateFeature/TemplateFeatureIntroView";
inline constexpr const char* MainViewTemplate = "TemplateFeature/TemplateFeatureMainView";
inline constexpr const char* SideButtonTemplate = "TemplateFeature/TemplateFeatureSideButton";

// The intro ends only through Close; the play button records the choice first.
class TemplateFeatureIntroView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroViewWithControls {};

// CountDataGatherer builds this as a braced list holding just the count, so LevelsWon must stay
// the first field. A count of 5 arrives as {5}.
struct TemplateFeatureMainViewData {
    std::int32_t LevelsWon = 0;
};

class TemplateFeatureMainView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                      public Client::SimpleViews::ISimpleView<TemplateFeatureMainViewData> {
public:
    // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
    // default one.
    TemplateFeatureMainView() = default;
    // Copies the base parts and the two widget references only. The signal and the subscription
    // start out empty, so a copy doesn't share listeners with its source. A new template setting
    // must be added to this list, or copies will lose it.
    TemplateFeatureMainView(const TemplateFeatureMainView& other)
        : CanvasView(other), ISimpleView(other), levelsWonText(other.levelsWonText),
          closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> levelsWonText;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    void Refresh(TemplateFeatureMainViewData data) override;
    // Only raises the signal; hiding the view is left to whoever listens to CloseViewTriggered.
    void OnCloseClicked() { closeViewTriggered_.Raise(); }

protected:
    void Awake() override;
    // Ends the click subscription made in Awake, whose listener points at this view.
    void OnDestroy() override { close_.Reset(); }

private:
    Engine::Signal<> closeViewTriggered_;
    Engine::Subscription close_;
};

// The factory casts to this exact type when it destroys a button, and tears down the click
// subscription only if the cast succeeds.
class TemplateFeatureSideButton final : public Client::TemplateFeatures::BouncingSideButton {};

// Registers the three templates with the app's template table (once).
void RegisterTemplateFeatureTemplates();

// The kit below names these classes before they are defined, while several of them take the kit as
// a template argument. Forward declarations break that circle, since an alias needs only a
// declared name.
class ITemplateFeatureIntroViewController;
class ITemplateFeatureEndFlow;
class ITemplateFeatureAssetModel;
class TemplateFeatureAssetModel;
class TemplateFeatureIdentification;
class TemplateFeatureAssets;
class TemplateFeatureMainViewController;
class TemplateFeatureRewardFlow;
class TemplateFeatureEndFlow;
class TemplateFeatureMainFlow;
class TemplateFeaturePlacement;
class TemplateFeatureSideButtonAnimator;
class TemplateFeatureSideButtonFactory;

// What the kit builds this template from.
struct TemplateFeatureKit : TemplateFeatureModelKit {
    // The qualified name is required: inside the struct, a plain FeatureId would refer to the
    // member being declared. The same goes for the four constants that follow.
    static constexpr const char* FeatureId = Client::TemplateFeature::FeatureId;
    static constexpr const char* ContainerId = Client::TemplateFeature::ContainerId;
    static constexpr const char* IntroViewAsset = Client::TemplateFeature::IntroViewAsset;
    static constexpr const char* MainViewAsset = Client::TemplateFeature::MainViewAsset;
    static constexpr const char* SideButtonAsset = Client::TemplateFeature::SideButtonAsset;
    using IntroView = TemplateFeatureIntroView;
    using MainView = TemplateFeatureMainView;
    using SideButton = TemplateFeatureSideButton;
    // The number the main view shows and the side button bounces for.
    using CountSource = ITemplateFeatureProgression;
    using Assets = TemplateFeatureAssets;
    using IAssetModel = ITemplateFeatureAssetModel;
    using AssetModel = TemplateFeatureAssetModel;
    using Identification = TemplateFeatureIdentification;
    // Called by the assets composer before it creates the asset access object.
    static void RegisterTemplates() { RegisterTemplateFeatureTemplates(); }
    using IIntroViewController = ITemplateFeatureIntroViewController;
    using IEndFlow = ITemplateFeatureEndFlow;
    using MainViewController = TemplateFeatureMainViewController;
    using RewardFlow = TemplateFeatureRewardFlow;
    using EndFlow = TemplateFeatureEndFlow;
    using MainFlow = TemplateFeatureMainFlow;
    using Placement = TemplateFeaturePlacement;
    using Activator = Client::TemplateFeatures::SelfActivator<ITemplateFeatureActivation,
                                                              TemplateFeatureAssets, ITemplateFeatureRewards>;
    using SideButtonAnimator = TemplateFeatureSideButtonAnimator;
    using SideButtonFactory = TemplateFeatureSideButtonFactory;
};

// The return types of the three create methods come from the kit, so callers get this feature's
// own view classes without casting.
class ITemplateFeatureAssetModel : public Client::TemplateFeatures::ISelfShownAssetModel<TemplateFeatureKit> {
};

// Still abstract. It implements the create methods through GetAsset, which BundleAssetModel
// supplies in the class below.
class TemplateFeatureAssetModelBase
    : public Client::TemplateFeatures::SelfShownAssetModelBase<ITemplateFeatureAssetModel,
                                                               TemplateFeatureKit> {};

// CreateMainView, for example, asks GetAsset for "TemplateFeatureMainView.prefab", which loads it
// from the bundle through the modifier callback, and then returns a new instance of it.
class TemplateFeatureAssetModel final
    : public Client::TemplateFeatures::BundleAssetModel<TemplateFeatureAssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;
};

// Callers should check AreAssetsAvailable before creating a view, as the side button factory does;
// it returns null while the bundle is missing.
class TemplateFeatureAssets final
    : public Client::TemplateFeatures::SelfShownAssets<ITemplateFeatureAssetModel> {
public:
    using SelfShownAssets::SelfShownAssets;
};

class ITemplateFeatureIntroViewController : public Client::TemplateFeatures::IIntroViewController {};

class TemplateFeatureIntroViewController final
    : public Client::TemplateFeatures::IntroViewControllerOf<
          ITemplateFeatureIntroViewController, TemplateFeatureAssets, ITemplateFeaturePersistence> {
public:
    using IntroViewControllerOf::IntroViewControllerOf;
    // Shows the intro, waits for it to finish and then marks it as seen. If playClicked is given,
    // it receives whether the play button was pressed.
    Fibers::Routine ShowIntroView(std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) override;
};

// Calls LevelsWon on each request for data, so a refresh picks up the current count.
class TemplateFeatureMainViewDataGatherer final
    : public Client::TemplateFeatures::CountDataGatherer<
          TemplateFeatureMainViewData, ITemplateFeatureProgression, &ITemplateFeatureProgression::LevelsWon> {
public:
    using CountDataGatherer::CountDataGatherer;
};

// The view's end is reached both on normal completion and through the exit hook of the routine.
// Whichever comes second finds the controller already cleared and does nothing, so closing work
// runs once per view.
class TemplateFeatureMainViewController final
    : public Client::TemplateFeatures::SelfShownMainViewController<
          TemplateFeatureAssets, TemplateFeatureMainView, TemplateFeatureMainViewData> {
public:
    using SelfShownMainViewController::SelfShownMainViewController;
};

// Passed by address as a template argument to the reward flow, so it needs static storage like
// FeatureId.
inline constexpr const char* RewardsTitle = "Template Feature Rewards";

// Run does nothing when there are no end rewards. Otherwise the claim is handed to the giving
// routine as a callback and isn't made up front.
class TemplateFeatureRewardFlow final
    : public Client::TemplateFeatures::EndRewardFlow<ITemplateFeatureRewards, &RewardsTitle, &FeatureId> {
public:
    using EndRewardFlow::EndRewardFlow;
};

class ITemplateFeatureEndFlow : public Client::TemplateFeatures::IEndFlow {};

// Receives the activation so that it can deactivate the instance once the reward step is over.
class TemplateFeatureEndFlow final : public Client::TemplateFeatures::SelfShownEndFlow<TemplateFeatureKit> {
public:
    using SelfShownEndFlow::SelfShownEndFlow;
};

// Started by a press on the side button, on a fiber the factory owns. A press while that fiber is
// running is ignored.
class TemplateFeatureMainFlow final : public Client::TemplateFeatures::SelfShownMainFlow<TemplateFeatureKit> {
public:
    using SelfShownMainFlow::SelfShownMainFlow;
};

// Shares its end flow, intro controller and main view controller with the main flow; Compose
// passes the same objects to both.
class TemplateFeaturePlacement final
    : public Client::TemplateFeatures::SelfShownPlacement<TemplateFeatureKit> {
public:
    using SelfShownPlacement::SelfShownPlacement;
};

// Bounces the button once on the first return home after the won levels changed.
class TemplateFeatureSideButtonAnimator final
    : public Client::TemplateFeatures::BouncingSideButtonAnimator<
          TemplateFeatureSideButton, ITemplateFeatureProgression, &ITemplateFeatureProgression::LevelsWon> {
public:
    using BouncingSideButtonAnimator::BouncingSideButtonAnimator;
};

// The button may be shown only while an instance is active and not expired, the same condition
// under which won levels are counted. Destroying the button also unregisters and drops its
// animator, so the next button starts with a newly read count.
class TemplateFeatureSideButtonFactory final
    : public Client::TemplateFeatures::SelfShownSideButtonFactory<TemplateFeatureKit> {
public:
    using SelfShownSideButtonFactory::SelfShownSideButtonFactory;
};

class TemplateFeatureIdentification final
    : public Client::TemplateFeatures::FixedFeatureIdentification<&FeatureId> {};

// Starts an available instance; ends an expired one unless its end rewards are still owed.
using TemplateFeatureActivator = TemplateFeatureKit::Activator;

// Its public assets member is the product that the client composer takes. Without a prerequisites
// service the download prerequisites are skipped and the assets are still created.
class TemplateFeatureAssetsSystemComposer final
    : public Client::TemplateFeatures::SelfShownAssetsSystemComposer<TemplateFeatureKit> {
public:
    using SelfShownAssetsSystemComposer::SelfShownAssetsSystemComposer;
};

class TemplateFeatureClientSystemComposer final
    : public Client::TemplateFeatures::SelfShownClientSystemComposer<TemplateFeatureKit> {
public:
    // The placement, side button, animator and activator registries and the level session events
    // may be null; the step that depends on a null one is skipped. The activation and progression
    // are used without a check and must be set.
    TemplateFeatureClientSystemComposer(
        std::shared_ptr<TemplateFeatureHandler> handler,
        std::shared_ptr<ITemplateFeatureActivation> activation, std::shared_ptr<TemplateFeatureAssets> assets,
        std::shared_ptr<ITemplateFeatureProgression> progression,
        std::shared_ptr<ITemplateFeatureRewards> rewards,
        std::shared_ptr<ITemplateFeaturePersistence> persistence,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry,
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher);

private:
    // Holds the listener that counts won levels; stays empty when no level session events were
    // passed.
    Engine::Subscription finalResult_;
};

void RegisterTemplateFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TemplateFeature
