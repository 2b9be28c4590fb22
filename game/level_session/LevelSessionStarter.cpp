/*
 * Runs level sessions and turns taps on Play buttons into session starts. A tap either starts a
 * session at once, interrupts the running home-screen action first, or is remembered until that
 * action completes. The starter then picks a level, runs it on its own fiber and loops while the
 * shared retry state asks for a repeat. Each session is stepped by a second, manually driven
 * fiber, so an exception inside it is caught here and ends that session alone.
 */
#include "game/level_session/LevelSessionStarter.h"

#include "base/logging/Log.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "game/level_session/LogCategory.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "ui/simple_views/SimpleViews.h"

#include <exception>

namespace Client::LevelSessionClient {

using Fibers::Routine;
using KorvaneModules::KorvaneLogging::Log;
using namespace KorvaneModules;

// A source that returns null is passed over, and sources after the first hit are not asked. With
// no sources, or none that has a level, the result is null and RunLevelSession falls back to the
// end-of-content loop check.
std::shared_ptr<LevelAbstractions::ILevelProxy> NextLevelSources::TryGet() {
    for (const auto& source : sources_)
        if (auto level = source->TryGet()) return level;
    return nullptr;
}

LevelSessionStarter::LevelSessionStarter(
    std::shared_ptr<LevelSessionRunner::ILevelSessionRunnerFactory> levelSessionRunnerFactory,
    std::shared_ptr<EocTournament::INextLevelProxyGetter> nextLevelProxyGetter,
    std::shared_ptr<IRetryLevel> retryLevel,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<SimpleViews::ISimpleViewController> noMoreLevelsViewController,
    std::shared_ptr<GamesHub::IEocLoopConfiguration> eocLoopConfiguration,
    std::shared_ptr<NextLevelSources> endOfContentSources)
    : levelSessionRunnerFactory_(std::move(levelSessionRunnerFactory)),
      nextLevelProxyGetter_(std::move(nextLevelProxyGetter)), retryLevel_(std::move(retryLevel)),
      mainLevelsProgression_(std::move(mainLevelsProgression)),
      noMoreLevelsViewController_(std::move(noMoreLevelsViewController)),
      eocLoopConfiguration_(std::move(eocLoopConfiguration)),
      endOfContentSources_(std::move(endOfContentSources)) {}

// The fiber counts as running while the no-more-levels view is up as well, so a second start
// during that view is refused too.
void LevelSessionStarter::TryStartLevelSession() {
    if (IsLevelSessionRunning()) {
        Engine::Debug::LogError(AlreadyRunningError);
        return;
    }
    levelSessionFiber_.Start(RunLevelSession());
}

Routine LevelSessionStarter::RunLevelSession() {
    for (;;) {
        std::shared_ptr<LevelAbstractions::ILevelProxy> level;
        // Checked on every pass, so a retry chooses its level afresh. For example, with all levels
        // completed, a source that gave a level the first time is asked again for the repeat.
        if (mainLevelsProgression_->CompletedAllAvailableLevels()) {
            if (endOfContentSources_) level = endOfContentSources_->TryGet();
            if (!level && !eocLoopConfiguration_->HasEocLoop()) {
                co_yield noMoreLevelsViewController_->ShowView();
                co_return;
            }
        }
        // On a first pass with no request the attempt stays unmarked. If the session then calls
        // SetToRetry, the check at the bottom loops and this line marks the second pass as a
        // retry. The loop itself does not reset the request; a session that leaves it set is
        // played again.
        if (retryLevel_->ShouldRetry()) retryLevel_->SetAsRetryAttempt();
        // A new runner for each pass. As a local of this coroutine it stays alive while the
        // session it runs is suspended.
        auto runner = levelSessionRunnerFactory_->Create();
        auto result = std::make_shared<Fibers::EnumeratorResult<LevelSessionRunner::LevelSessionResult>>();
        // A null level means that main levels remain or the loop is on; the next-level getter then
        // supplies the level.
        co_yield RunGuarded(runner->Run(level ? level : nextLevelProxyGetter_->Get(), result));
        if (!retryLevel_->ShouldRetry()) co_return;
    }
}

// A play flow that fails (none registered for the level, a fault in a flow) ends its session with
// a logged error; the player stays on the screen the session left, and nothing is retried.
Routine LevelSessionStarter::RunGuarded(Routine session) {
    // Ties the inner fiber to this routine: when the routine ends, a session still in progress is
    // terminated with it.
    co_yield Fibers::Fiber::OnExit{[this] { sessionStepper_.Terminate(); }};
    sessionStepper_.Start(std::move(session));
    for (;;) {
        bool running = false;
        std::string failure;
        // Only the step is guarded. The message is kept in a string and dealt with after the
        // handlers, where an empty string means that nothing was caught.
        try {
            running = sessionStepper_.Step();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown error";
        }
        if (!failure.empty()) {
            sessionStepper_.Terminate();
            hasFailedSession_ = true;
            // Without this, a retry requested before the failure would make RunLevelSession start
            // the level again.
            retryLevel_->Clear();
            Log::Error(Logging::LogCategory::Instance(),
                       [failure] { return "The level session ended early: " + failure; });
            co_return;
        }
        if (!running) co_return;
        // Hands control back after each step, so the session advances one step each time this
        // routine is resumed.
        co_yield nullptr;
    }
}

// One group is shown and the other hidden: with IsInfiniteMode true, infiniteVisuals become active
// and normalVisuals inactive. References that resolve to null are skipped.
void PlayButton::Refresh(PlayButtonVisualData data) {
    for (auto& visual : infiniteVisuals)
        if (Engine::GameObject* object = visual.get()) object->SetActive(data.IsInfiniteMode);
    for (auto& visual : normalVisuals)
        if (Engine::GameObject* object = visual.get()) object->SetActive(!data.IsInfiniteMode);
}

PlayButtonHandler::PlayButtonHandler(
    std::shared_ptr<ILevelSessionStarter> levelSessionStarter,
    std::shared_ptr<IPlayButtonClickStateWriter> playButtonClickStateWriter,
    std::shared_ptr<IPlayButtonClickStateReader> playButtonClickStateReader,
    std::shared_ptr<HomeScreenActions::IHomeScreenActionsRunnerHandler> homeScreenActionsRunnerHandler)
    : ComponentLifecycleHandler(InitializationTiming::Creation),
      levelSessionStarter_(std::move(levelSessionStarter)), writer_(std::move(playButtonClickStateWriter)),
      reader_(std::move(playButtonClickStateReader)),
      homeScreenActionsRunnerHandler_(std::move(homeScreenActionsRunnerHandler)) {
    // Uses the member, because the constructor parameter of nearly the same name has already been
    // moved from.
    actionCompleted_ =
        homeScreenActionsRunnerHandler_->OnActionCompleted().Subscribe([this] { CheckPlayButtonClicked(); });
}

// The subscription is stored beside its button, so that TeardownComponent can find it by pointer
// and drop it.
void PlayButtonHandler::InitializeComponent(PlayButton* component) {
    buttons_.emplace_back(component,
                          component->OnPlayButtonClicked().Subscribe([this] { OnPlayButtonClicked(); }));
}

void PlayButtonHandler::TeardownComponent(PlayButton* component) {
    std::erase_if(buttons_, [component](const auto& entry) { return entry.first == component; });
}

// With no action running, the session starts directly. An action that can be interrupted is
// interrupted first. Otherwise the tap is only recorded, and several taps during one action still
// leave a single pending click.
void PlayButtonHandler::OnPlayButtonClicked() {
    if (homeScreenActionsRunnerHandler_->IsAnyActionRunning()) {
        if (!homeScreenActionsRunnerHandler_->CanInterrupt()) {
            writer_->SetHasPendingClick(true);
            return;
        }
        homeScreenActionsRunnerHandler_->Interrupt();
    }
    levelSessionStarter_->TryStartLevelSession();
}

void PlayButtonHandler::CheckPlayButtonClicked() {
    if (!reader_->HasPendingClick()) return;
    // Cleared before the calls below, so a completion raised while they run finds no pending click
    // and cannot start a second session.
    writer_->SetHasPendingClick(false);
    homeScreenActionsRunnerHandler_->Kill();
    levelSessionStarter_->TryStartLevelSession();
}

} // namespace Client::LevelSessionClient
