#pragma once

#include "economy/rewards/view/RewardView.h"
#include "game/home_screen/MainView.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "game/level_session/LevelSessionViews.h"
#include "game/level_session/pre_level/PreLevelView.h"
#include "game/level_won/LevelWonFlow.h"
#include "game/smoke_test/SmokeTest.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "liveops/daily_spin_wheel/DailySpinWheelViews.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "social/rate_us/canvas/RateUsForCanvas.h"

#include <memory>

// Each handler gets the unattended run past one screen of the meta game as a player's tap would.
// None checks the view's state first: a view still there after the action is handled again at
// the next pass.
namespace Client::SmokeTestClient::ViewHandlers {

template <class T> using Handler = KorvaneModules::SmokeTest::SmokeTestViewHandler<T>;

// Home: the next level, as the play button would.
// Once the main levels are all completed the run ends here: past them the back end's live-ops may
// serve end-of-content levels without end, and the no-more-levels screen would never come.
class MainViewSmokeTestHandler final : public Handler<MainFlow::MainView> {
public:
    explicit MainViewSmokeTestHandler(
        std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression =
            {},
        std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest = {})
        : levelSessionStarter_(std::move(levelSessionStarter)),
          mainLevelsProgression_(std::move(mainLevelsProgression)), smokeTest_(std::move(smokeTest)) {}

protected:
    Fibers::Routine HandleView(std::shared_ptr<MainFlow::MainView> view) override;

private:
    std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    // Weak, as the no-more-levels handler's.
    std::weak_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest_;
};

class PreLevelViewSmokeTestHandler final : public Handler<LevelSessionClient::PreLevelView> {
protected:
    Fibers::Routine HandleView(std::shared_ptr<LevelSessionClient::PreLevelView> view) override;
};

class RewardViewSmokeTestHandler final : public Handler<RewardGiver::RewardView> {
protected:
    Fibers::Routine HandleView(std::shared_ptr<RewardGiver::RewardView> view) override;
};

class LevelWonViewSmokeTestHandler final : public Handler<LevelWonFlow::LevelWonView> {
protected:
    Fibers::Routine HandleView(std::shared_ptr<LevelWonFlow::LevelWonView> view) override;
};

// The last level has been played: the run ends here, and only then is the screen closed.
class NoMoreLevelsViewSmokeTestHandler final : public Handler<LevelSessionClient::NoMoreLevelsView> {
public:
    explicit NoMoreLevelsViewSmokeTestHandler(
        std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest)
        : smokeTest_(std::move(smokeTest)) {}

protected:
    Fibers::Routine HandleView(std::shared_ptr<LevelSessionClient::NoMoreLevelsView> view) override;

private:
    // The smoke test holds this handler: a weak reference back keeps the two from holding each
    // other for ever.
    std::weak_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest_;
};

// Spins, waits for the wheel to stop, then closes.
class DailySpinWheelViewSmokeTestHandler final : public Handler<DailySpinWheel::DailySpinWheelView> {
protected:
    Fibers::Routine HandleView(std::shared_ptr<DailySpinWheel::DailySpinWheelView> view) override;
};

// The daily-login screen goes by its own flow; the run only keeps it from being dismissed or
// hidden by force.
class DailyRewardsMainViewSmokeTestHandler final : public Handler<DailyRewards::DailyRewardsMainView> {
protected:
    Fibers::Routine HandleView(std::shared_ptr<DailyRewards::DailyRewardsMainView> view) override;
};

class ProgressionFeatureIntroViewSmokeTestHandler final
    : public Handler<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView> {
protected:
    Fibers::Routine HandleView(
        std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView> view) override;
};

class ProgressionFeatureInfoViewSmokeTestHandler final
    : public Handler<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView> {
protected:
    Fibers::Routine
    HandleView(std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView> view) override;
};

class TemplateProgressionFeatureMainViewSmokeTestHandler final
    : public Handler<TemplateProgressionFeature::TemplateProgressionFeatureMainView> {
protected:
    Fibers::Routine
    HandleView(std::shared_ptr<TemplateProgressionFeature::TemplateProgressionFeatureMainView> view) override;
};

// The rate-us prompt comes after a won level, where the run's skipping of placements does not
// reach; its flow waits for an answer, so hiding it by force would stop the run for good. Closed
// as a player who does not want to rate would.
class RateUsViewSmokeTestHandler final : public Handler<KorvaneModules::RateUsForCanvas::RateUsView> {
protected:
    Fibers::Routine HandleView(std::shared_ptr<KorvaneModules::RateUsForCanvas::RateUsView> view) override;
};

} // namespace Client::SmokeTestClient::ViewHandlers
