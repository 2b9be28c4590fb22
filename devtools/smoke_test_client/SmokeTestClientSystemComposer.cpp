/*
 * Wires the automated run into the game while the composer is being constructed. The
 * board-tutorial blocker and the session-ended hook both ask the smoke test whether it is running
 * each time they are called, so ordinary play is left alone between runs. Both refer to the smoke
 * test weakly, and the view handlers are handed to it for the screens it meets. The composer keeps
 * no members: what it sets up lives on in the blocker registry, the session events and the smoke
 * test. The type registration at the end describes the constructor, so the two must change
 * together.
 */
#include "devtools/smoke_test_client/SmokeTestClientSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "devtools/smoke_test_client/SmokeTestViewHandlers.h"
#include "game/level_session/IRetryLevel.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorials.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"

namespace Client::SmokeTestClient {

using namespace KorvaneModules;
using namespace ViewHandlers;

namespace {

// Answers for the whole board at once: the level content it is asked about plays no part, only
// whether a run is going.
class SmokeTestBoardTutorialBlocker final
    : public SimplifiedGameboardTutorials::ISimplifiedGameboardTutorialsBlocker {
public:
    explicit SmokeTestBoardTutorialBlocker(std::weak_ptr<SmokeTest::ISmokeTest> smokeTest)
        : smokeTest_(std::move(smokeTest)) {}
    bool ShouldBlockTutorials(
        const SimplifiedGameboardTutorials::SimplifiedGameboardTutorialLevelContent&) override {
        // The lock keeps the smoke test alive for the length of the check. Once the smoke test is
        // gone the lock gives null and the answer is false, so tutorials show as usual.
        const auto running = smokeTest_.lock();
        return running && running->IsRunning();
    }

private:
    // Weak, so that a blocker left in the registry does not keep the smoke test alive.
    std::weak_ptr<SmokeTest::ISmokeTest> smokeTest_;
};

} // namespace

SmokeTestClientSystemComposer::SmokeTestClientSystemComposer(
    std::shared_ptr<SmokeTest::ISmokeTest> smokeTest,
    std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<LevelSessionClient::IRetryLevel> retryLevel,
    std::shared_ptr<SimplifiedGameboardTutorials::ISimplifiedGameboardTutorialsBlockerRegistry>
        boardTutorialBlockers,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression) {
    // Without a smoke test nothing at all is set up: no blocker, no hook, no handlers. Past this
    // line `smokeTest` is not null, which the registrations below rely on.
    if (!smokeTest) return;
    // The registry is optional, as are the events and the retry state below: a missing one drops
    // its own hook and the handlers are still registered.
    if (boardTutorialBlockers)
        boardTutorialBlockers->Register(std::make_shared<SmokeTestBoardTutorialBlocker>(smokeTest));
    // Lives as long as the session events: the whole process. The smoke test holds the events, so
    // the hook holds it weakly.
    if (levelSessionEvents && retryLevel)
        levelSessionEvents
            ->AddSessionEnded([weakSmokeTest = std::weak_ptr<SmokeTest::ISmokeTest>(smokeTest),
                               retryLevel](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) {
                // Asked at each session end, not once at set-up: a session that ends outside a run
                // keeps its retry state. `retryLevel` is captured strongly, so it stays valid for
                // as long as the hook does.
                const auto running = weakSmokeTest.lock();
                if (running && running->IsRunning()) retryLevel->Clear();
            })
            .Detach();
    // The starter and the progression are moved because this is their last use; `smokeTest` is
    // copied because the registrations below still need it. With a null progression the handler
    // skips its completion check and goes on asking for levels.
    smokeTest->RegisterHandler(std::make_shared<MainViewSmokeTestHandler>(
        std::move(levelSessionStarter), std::move(mainLevelsProgression), smokeTest));
    smokeTest->RegisterHandler(std::make_shared<PreLevelViewSmokeTestHandler>());
    smokeTest->RegisterHandler(std::make_shared<RewardViewSmokeTestHandler>());
    smokeTest->RegisterHandler(std::make_shared<LevelWonViewSmokeTestHandler>());
    // Takes the smoke test because this handler, like the main view's, ends the run itself; the
    // other handlers need only the view they are given.
    smokeTest->RegisterHandler(std::make_shared<NoMoreLevelsViewSmokeTestHandler>(smokeTest));
    smokeTest->RegisterHandler(std::make_shared<DailySpinWheelViewSmokeTestHandler>());
    smokeTest->RegisterHandler(std::make_shared<DailyRewardsMainViewSmokeTestHandler>());
    smokeTest->RegisterHandler(std::make_shared<ProgressionFeatureIntroViewSmokeTestHandler>());
    smokeTest->RegisterHandler(std::make_shared<ProgressionFeatureInfoViewSmokeTestHandler>());
    smokeTest->RegisterHandler(std::make_shared<TemplateProgressionFeatureMainViewSmokeTestHandler>());
    smokeTest->RegisterHandler(std::make_shared<RateUsViewSmokeTestHandler>());
}

// The constructor's six types and the six parameter names stand in the same order as in its
// declaration. The progression is listed too, although the declaration gives it a default.
void RegisterSmokeTestClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.smoketestclient");
    package.Interface<SmokeTest::ISmokeTest>("KorvaneModules.SmokeTest.ISmokeTest");
    package.Interface<LevelSessionClient::ILevelSessionStarter>(
        "Client.LevelSessionClient.ILevelSessionStarter");
    package.Interface<LevelAbstractions::ILevelSessionEvents>(
        "KorvaneModules.LevelAbstractions.ILevelSessionEvents");
    package.Interface<LevelSessionClient::IRetryLevel>("Client.LevelSessionClient.IRetryLevel");
    package.Interface<MainLevelsProgression::IMainLevelsProgression>(
        "KorvaneModules.MainLevelsProgression.IMainLevelsProgression");
    package.Interface<SimplifiedGameboardTutorials::ISimplifiedGameboardTutorialsBlockerRegistry>(
        "Client.SimplifiedGameboardTutorials.ISimplifiedGameboardTutorialsBlockerRegistry");
    package.Class<SmokeTestClientSystemComposer>("Client.SmokeTestClient.SmokeTestClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<SmokeTest::ISmokeTest>, std::shared_ptr<LevelSessionClient::ILevelSessionStarter>,
            std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
            std::shared_ptr<LevelSessionClient::IRetryLevel>,
            std::shared_ptr<SimplifiedGameboardTutorials::ISimplifiedGameboardTutorialsBlockerRegistry>,
            std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"smokeTest", "levelSessionStarter", "levelSessionEvents", "retryLevel",
                            "boardTutorialBlockers", "mainLevelsProgression"}});
}

} // namespace Client::SmokeTestClient
