#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::SmokeTest {
class ISmokeTest;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace Client::SimplifiedGameboardTutorials {
class ISimplifiedGameboardTutorialsBlockerRegistry;
}
namespace Client::LevelSessionClient {
class ILevelSessionStarter;
class IRetryLevel;
} // namespace Client::LevelSessionClient

namespace Client::SmokeTestClient {

// Registers the game's screen handlers with the smoke test (the run ends on the home screen once
// the main levels are all completed) and keeps every level of a run a first attempt: a session that ends
// while the test runs clears the retry state. The board's tutorial cards wait for a tap no handler gives, so
// none shows while the test runs.
class SmokeTestClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SmokeTestClientSystemComposer(
        std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest,
        std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<LevelSessionClient::IRetryLevel> retryLevel,
        std::shared_ptr<SimplifiedGameboardTutorials::ISimplifiedGameboardTutorialsBlockerRegistry>
            boardTutorialBlockers,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression =
            {});
};

void RegisterSmokeTestClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::SmokeTestClient
