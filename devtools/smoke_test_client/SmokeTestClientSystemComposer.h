#pragma once

#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}
namespace KorvaneModules::SmokeTest {
class ISmokeTest;
}
namespace Client::LevelSessionClient {
class ILevelSessionStarter;
class IRetryLevel;
} // namespace Client::LevelSessionClient

namespace Client::SmokeTestClient {

// Registers the game's screen handlers with the smoke test and keeps every level of a run a first
// attempt: a session that ends while the test runs clears the retry state.
class SmokeTestClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SmokeTestClientSystemComposer(std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest,
                                  std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
                                  std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
                                  std::shared_ptr<LevelSessionClient::IRetryLevel> retryLevel);
};

void RegisterSmokeTestClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::SmokeTestClient
