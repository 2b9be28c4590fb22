/*
 * Each handler is a coroutine that does to its screen what a tap would and then, in most cases,
 * yields a wait so that the screen can react before it is looked at again. The main view keeps the
 * run going by starting levels, and the rest clear what comes up in between. Only the main view
 * and the no-more-levels handlers stop the run.
 */
#include "devtools/smoke_test_client/SmokeTestViewHandlers.h"

#include "core/fibers/FiberHelper.h"

namespace Client::SmokeTestClient::ViewHandlers {

using Fibers::FiberHelper;

Fibers::Routine MainViewSmokeTestHandler::HandleView(std::shared_ptr<MainFlow::MainView> /*view*/) {
    // Without a progression the check is skipped and a level is asked for.
    if (mainLevelsProgression_ && mainLevelsProgression_->CompletedAllAvailableLevels()) {
        if (auto smokeTest = smokeTest_.lock()) {
            smokeTest->Stop();
            // Leaves before the start below, so that no new level opens once the run has been
            // stopped.
            co_return;
        }
    }
    // The result is not looked at: if no level starts, the home screen is still there and the next
    // pass tries again.
    if (levelSessionStarter_) levelSessionStarter_->TryStartLevelSession();
    co_yield FiberHelper::Wait(0.5f);
}

Fibers::Routine
PreLevelViewSmokeTestHandler::HandleView(std::shared_ptr<LevelSessionClient::PreLevelView> view) {
    view->PlayLevelButtonClicked();
    co_yield FiberHelper::Wait(0.5f);
}

Fibers::Routine RewardViewSmokeTestHandler::HandleView(std::shared_ptr<RewardGiver::RewardView> view) {
    view->OnContinueClicked();
    co_yield FiberHelper::Wait(1.0f);
}

Fibers::Routine LevelWonViewSmokeTestHandler::HandleView(std::shared_ptr<LevelWonFlow::LevelWonView> view) {
    view->OnTapToContinueClicked();
    co_yield FiberHelper::Wait(1.0f);
}

Fibers::Routine
NoMoreLevelsViewSmokeTestHandler::HandleView(std::shared_ptr<LevelSessionClient::NoMoreLevelsView> view) {
    // Stopping ends this very routine's fiber; the close below still runs in this step.
    if (auto smokeTest = smokeTest_.lock()) smokeTest->Stop();
    view->OnCloseClicked();
    // The body yields nothing, so this statement is what makes the function a coroutine.
    co_return;
}

Fibers::Routine
DailySpinWheelViewSmokeTestHandler::HandleView(std::shared_ptr<DailySpinWheel::DailySpinWheelView> view) {
    view->SimulateSpinClick();
    // Gives the spin time to begin: if the wheel did not yet report spinning, the loop below would
    // end at once and the screen would be closed too early.
    co_yield FiberHelper::Wait(0.5f);
    // Yields between checks so that the game goes on and the wheel can turn; a loop without the
    // yield would hold up the very spin it waits for.
    while (view->IsSpinning())
        co_yield nullptr;
    co_yield FiberHelper::Wait(0.25f);
    view->SimulateCloseClick();
    co_yield FiberHelper::Wait(0.5f);
}

Fibers::Routine DailyRewardsMainViewSmokeTestHandler::HandleView(
    std::shared_ptr<DailyRewards::DailyRewardsMainView> /*view*/) {
    // Touches nothing on the screen; the handler's being registered is its whole effect.
    co_return;
}

Fibers::Routine ProgressionFeatureIntroViewSmokeTestHandler::HandleView(
    std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView> view) {
    view->Close();
    co_yield FiberHelper::Wait(0.5f);
}

Fibers::Routine ProgressionFeatureInfoViewSmokeTestHandler::HandleView(
    std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView> view) {
    view->Close();
    co_yield FiberHelper::Wait(0.5f);
}

Fibers::Routine TemplateProgressionFeatureMainViewSmokeTestHandler::HandleView(
    std::shared_ptr<TemplateProgressionFeature::TemplateProgressionFeatureMainView> view) {
    view->OnCloseClicked();
    co_yield FiberHelper::Wait(0.5f);
}

Fibers::Routine
RateUsViewSmokeTestHandler::HandleView(std::shared_ptr<KorvaneModules::RateUsForCanvas::RateUsView> view) {
    // Raises the view's close signal directly, so whoever listens to it gets the same notice as
    // from a real close.
    view->CloseClicked().Raise();
    co_yield FiberHelper::Wait(0.5f);
}

} // namespace Client::SmokeTestClient::ViewHandlers
