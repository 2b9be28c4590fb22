/*
 * Implements the feature's two views and wires up its client side. The composer builds the intro
 * controller, the data gatherer and the main view controller, passes them to the shared Compose
 * step, and then listens for final level results. A level completed while an instance runs raises
 * the count in the progression, which the main view and the side button's bounce both read.
 */
#include "liveops/template_features/TemplateFeatureClient.h"

#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "ui/simple_views/DefaultViewController.h"

#include <string>

namespace FSB = KorvaneModules::FeatureSideButtons;

namespace Client::TemplateFeature {

using KorvaneModules::CanvasViewPresentation::CanvasView;

void TemplateFeatureMainView::Refresh(TemplateFeatureMainViewData data) {
    // A template without this text is tolerated and shows no count; otherwise 12 won levels appear
    // as "12".
    if (levelsWonText) levelsWonText->SetText(std::to_string(data.LevelsWon));
}

void TemplateFeatureMainView::Awake() {
    // The listener captures a bare this, so the subscription is kept in close_ and OnDestroy
    // resets it.
    if (closeButton) close_ = closeButton->onClick().AddListener([this] { OnCloseClicked(); });
}

namespace TF = Client::TemplateFeatures;

Fibers::Routine TemplateFeatureIntroViewController::ShowIntroView(
    std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) {
    TemplateFeatureIntroView* created = assets_->CreateIntroView();
    std::shared_ptr<TemplateFeatureIntroView> view = CanvasView::Shared(created);
    co_yield viewPresenter_->Show(view);
    co_yield view->Run();
    co_yield viewPresenter_->Hide(view);
    // Read while the view still exists, before it is destroyed below. Callers that don't need the
    // answer may pass null.
    if (playClicked) playClicked->value = view->IntroButtonClicked();
    // The object may already have been destroyed while the routine was waiting, hence the check.
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
    // Comes last, so an intro whose routine is cut off while it is showing isn't marked as seen.
    persistence_->MarkIntroSeen();
}

TemplateFeatureClientSystemComposer::TemplateFeatureClientSystemComposer(
    std::shared_ptr<TemplateFeatureHandler> handler, std::shared_ptr<ITemplateFeatureActivation> activation,
    std::shared_ptr<TemplateFeatureAssets> assets, std::shared_ptr<ITemplateFeatureProgression> progression,
    std::shared_ptr<ITemplateFeatureRewards> rewards,
    std::shared_ptr<ITemplateFeaturePersistence> persistence,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry,
    std::shared_ptr<FSB::IFeatureSideButtonsRegistry> sideButtonsRegistry,
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animatorRegistry,
    std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry,
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<FSB::IFeatureSideButtonsRefresher> sideButtonsRefresher) {
    auto intro = std::make_shared<TemplateFeatureIntroViewController>(assets, viewPresenter, persistence);
    auto gatherer = std::make_shared<TemplateFeatureMainViewDataGatherer>(progression);
    auto mainView = std::make_shared<TemplateFeatureMainViewController>(assets, viewPresenter, gatherer);
    // The activation and progression are passed without a move because the listener below still
    // captures them. The braced values must follow the field order of Services.
    Compose(std::move(handler), activation, assets, rewards, persistence, progression, intro, mainView,
            {std::move(rewardGiver), std::move(placementRegistry), std::move(sideButtonsRegistry),
             std::move(animatorRegistry), std::move(activatorRegistry), std::move(sideButtonsRefresher)});
    // Without session events the feature is still composed, but no levels are counted.
    if (levelSessionEvents)
        finalResult_ = levelSessionEvents->AddFinalResult(
            [activation, progression](
                const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& session) {
                // A missing session or a level that was not completed adds nothing.
                if (!session || !session->CompletedLevel()) return;
                // An instance can be active and already expired, for example while its end rewards
                // are still owed. A win at that point must not raise the count.
                if (activation->HasActiveFeature() && !activation->HasExpired()) progression->AddProgress();
            });
}

} // namespace Client::TemplateFeature
