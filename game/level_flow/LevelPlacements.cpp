#include "game/level_flow/LevelPlacements.h"

#include "base/logging/Log.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/LogCategory.h"
#include "game/level_session/LevelSessionStarter.h"
#include "game/main_flow/IMainFlow.h"

namespace Client::Placements {

using namespace KorvaneModules::Placements;
using KorvaneModules::KorvaneLogging::Log;

Fibers::Routine PostLevelPlacementRunner::Run() {
    const RunnableList runnables = registry_->GetAllRunnables(PLACEMENT_LOCATION);
    for (const std::shared_ptr<IPlacementRunnable>& runnable : runnables) {
        if (!runnable || !runnable->WillRun()) continue;
        if (auto noBreak = std::dynamic_pointer_cast<IPlacementRunnableNoBreak>(runnable)) {
            co_yield noBreak->Run();
        } else if (auto canBreak = std::dynamic_pointer_cast<IPlacementRunnableCanBreak>(runnable)) {
            auto broken = std::make_shared<Fibers::EnumeratorResult<bool>>();
            co_yield canBreak->Run(broken);
            if (broken->value) co_return;
        }
    }
}

Fibers::Routine HomeScreenPlacementAction::Run() {
    // What the actions before opened over home (the story's panel, opened by the tap that ends the
    // story button's tutorial) is no context to run in: the runner would refuse the first runnable
    // and this return's pop-ups were lost. They wait for home to stand alone again; when the main
    // flow loses the screen meanwhile (a level), its next return home runs the actions again.
    if (homeAlone_) {
        while (homeAlone_->MainFlowOwnsScreen() && !homeAlone_->CanRunPlacement(nullptr))
            co_yield nullptr;
        if (!homeAlone_->CanRunPlacement(nullptr)) {
            Log::Info(LevelFlow::LogCategory::Instance(), [] {
                return std::string("The home screen's placements wait for the next return home: it lost the "
                                   "screen before they could run");
            });
            co_return;
        }
    }
    auto wasFlowBroken = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto shownViewCount = std::make_shared<Fibers::EnumeratorResult<std::int32_t>>();
    if (auto runner = placementRunner_.lock())
        co_yield runner->RunAll(PLACEMENT_LOCATION, wasFlowBroken, shownViewCount);
    // A player who was just shown a view is not sent into a level by an earlier Play tap.
    if (auto invalidator = pendingClickInvalidator_.lock(); invalidator && shownViewCount->value > 0)
        invalidator->InvalidatePendingClick();
}

bool PlacementContextValidator::MainFlowOwnsScreen() const {
    return std::dynamic_pointer_cast<MainFlow::IMainFlow>(fullScreenManager_->Top()) != nullptr;
}

bool PlacementContextValidator::CanRunPlacement(std::shared_ptr<IPlacementRunnable> /*next*/) {
    if (!MainFlowOwnsScreen()) return false;
    std::shared_ptr<KorvaneModules::ViewFramework::IView> top = topViewGetter_->Get();
    return top != nullptr && mainViewIdentifier_->IsMainView(*top);
}

PlacementEvents::PlacementEvents(KorvaneModules::CanvasViewPresentation::IViewPresenter& viewPresenter)
    : viewShown_(viewPresenter.ViewShown().Subscribe(
          [this](KorvaneModules::ViewFramework::IView*) { viewDidShow_.Raise(); })) {}

PlacementClientSystemComposer::PlacementClientSystemComposer(
    const std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>& viewPresenter,
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter,
    std::shared_ptr<IMainViewIdentifier> mainViewIdentifier)
    : placementContextValidator_(std::make_shared<PlacementContextValidator>(
          std::move(fullScreenManager), std::move(topViewGetter), std::move(mainViewIdentifier))),
      placementEvents_(std::make_shared<PlacementEvents>(*viewPresenter)),
      placementContextValidator(placementContextValidator_), placementEvents(placementEvents_) {}

} // namespace Client::Placements
