// The level analytics, the stateful parameters and the first-session funnel compose in the game's
// container from the game's own registrations, over the level-end flows' continue services.

#include "app/composition/GameBootPlugins.h"
#include "core/di/DIContainer.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/BoosterSelection.h"
#include "game/first_time_user_experience/FirstTimeUserExperienceClient.h"
#include "game/gameboard_core/boosters/BoardBoosterInterfaces.h"
#include "game/gameboard_core/core/ILevelBoardStateReader.h"
#include "game/level_analytics/LevelAnalyticsLogger.h"
#include "game/level_analytics/LevelEvents.h"
#include "game/level_info/LevelInfo.h"
#include "game/stateful_parameters/StatefulParameters.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "services/analytics/StatefulParameters.h"
#include "tests/app/composition/GameContainer.h"

#include <gtest/gtest.h>

namespace AnalyticsClientCompositionTest {

using namespace KorvaneModules;

// The game core's boosters and board are composed by its plug-in, which is not part of this test.
class Boosters final : public BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters {
public:
    const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& PreLevel() const override {
        return none;
    }
    const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& InGame() const override {
        return none;
    }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> Selector() const override { return selector; }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> Events() const override { return events; }
    std::shared_ptr<BrisevaleGameboardGameCore::ITutorialForcedBoosterUse>
    TutorialForcedBoosterUse() const override {
        return nullptr;
    }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> none;
    std::shared_ptr<KorvaneModules::Boosters::BoosterSelector> selector =
        std::make_shared<KorvaneModules::Boosters::BoosterSelector>();
    std::shared_ptr<KorvaneModules::Boosters::BoosterEvents> events =
        std::make_shared<KorvaneModules::Boosters::BoosterEvents>();
};

class Board final : public BrisevaleGameboardGameCore::ILevelBoardStateReader {
public:
    std::int32_t GetMovesLeft() override { return 0; }
    std::int32_t GetMovesUsed() override { return 25; }
    std::int32_t GetMovesAddedBySource(const std::string&) override { return 0; }
    std::int32_t GetBoostersLeftOnBoard() override { return 0; }
};

// The game core's plug-in is part of these containers.
class AnalyticsClientCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    AnalyticsClientCompositionTest()
        : GameContainerTest("analytics-client-composition-secret",
                            Code::BootStrapping::BootPlugins{Code::BootStrapping::GameBootPlugins{}}) {}
};

TEST_F(AnalyticsClientCompositionTest, TheContainerComposesTheAnalyticsClientsOverTheGamesServices) {
    // The game core's plug-in binds the board services the level flows read.
    DI::DIContainer& container = Compose();
    auto recording = std::make_shared<Analytics::RecordingAnalytics>();
    container.Configuration().ForAll().WhenInjecting<Analytics::IAnalytics>().UseObject(
        std::static_pointer_cast<Analytics::IAnalytics>(recording));
    container.Configuration()
        .ForAll()
        .WhenInjecting<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters>()
        .UseObject(std::static_pointer_cast<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters>(
            std::make_shared<Boosters>()));
    container.Configuration()
        .ForAll()
        .WhenInjecting<BrisevaleGameboardGameCore::ILevelBoardStateReader>()
        .UseObject(std::static_pointer_cast<BrisevaleGameboardGameCore::ILevelBoardStateReader>(
            std::make_shared<Board>()));
    auto& resolver = container.Resolver();

    ASSERT_NE(resolver.Resolve<Client::StatefulParameters::StatefulParametersSystemComposer>(), nullptr);
    ASSERT_NE(
        resolver
            .Resolve<Client::FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceClientSystemComposer>(),
        nullptr);
    ASSERT_NE(resolver.Resolve<Client::LevelAnalytics::LevelAnalyticsSystemComposer>(), nullptr);

    // The analytics service reads the seven parameters the game registered with it, then the
    // feature manager's two: the lives screen's team lives bring the teams' assets, which stand
    // on the feature manager.
    auto statefulRegistry = std::dynamic_pointer_cast<Analytics::StatefulParameterRegistry>(
        resolver.Resolve<Analytics::IStatefulParameterRegistry>());
    ASSERT_NE(statefulRegistry, nullptr);
    const auto values = statefulRegistry->CollectValues();
    std::vector<std::string> parameterNames;
    for (const auto& value : values)
        parameterNames.push_back(value.name);
    ASSERT_EQ(parameterNames,
              (std::vector<std::string>{"ConfigVersion", "Context", "FlowLocation", "UserProgression",
                                        "UserLives", "LevelSessionId", "IsLoopingMainLevels",
                                        "AllActiveFeatureTypes", "AllActiveFeatureInstances"}));
    EXPECT_EQ(values[1].value, JSON::Value(std::string("main")));
    EXPECT_EQ(values[3].name, "UserProgression");
    EXPECT_EQ(values[3].value, JSON::Value(std::int32_t{1}));

    // A level attempt with one continue: the continue count heard the continue before the logger.
    auto invoker = resolver.Resolve<LevelAbstractions::ILevelSessionEventsInvoker>();
    auto session = std::make_shared<LevelSessionRunner::LevelSessionData>(
        "composed-session", LevelAbstractions::LevelPlayingContext("main", "regular", "normal"));
    // The level session client attaches the level's information as the session starts.
    invoker->InvokeSessionStarted(session);
    ASSERT_NE(session->FindCustomData(typeid(Client::LevelSessionClient::LevelInfo)), nullptr);
    EXPECT_EQ(statefulRegistry->CollectValues()[5].value, JSON::Value(std::string("composed-session")));
    invoker->InvokeAttemptStarted(session);
    invoker->InvokeContinue(session);

    // Listeners hear the attempt in the order they were composed: the funnel's steps came first.
    std::vector<std::string> names;
    for (const auto& event : recording->events)
        names.push_back(event->EventName());
    EXPECT_EQ(names, (std::vector<std::string>{"ftueFunnelLevels", "levelStarted", "levelContinued"}));
    const auto* continued =
        dynamic_cast<const Client::LevelAnalytics::LevelContinuedEvent*>(recording->events.back().get());
    ASSERT_NE(continued, nullptr);
    EXPECT_EQ(continued->ContinuesUsed, 1);
    EXPECT_EQ(continued->MovesUsed, 25);
}

} // namespace AnalyticsClientCompositionTest
