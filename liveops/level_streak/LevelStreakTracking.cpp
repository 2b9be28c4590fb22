#include "liveops/level_streak/LevelStreakTracking.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::LevelStreak {

SessionLevelStreakTracking::SessionLevelStreakTracking(LevelAbstractions::ILevelSessionEvents& events) {
    finalResult_ =
        events.AddFinalResult([this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
            if (data != nullptr && data->CompletedLevel()) {
                attempts_ = 0;
                ++winStreak_;
            } else {
                ++attempts_;
                winStreak_ = 0;
            }
        });
}

LevelStreakTrackingSystemComposer::LevelStreakTrackingSystemComposer(
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
    : levelStreakTracking(std::make_shared<SessionLevelStreakTracking>(*levelSessionEvents)) {}

void RegisterLevelStreakTrackingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.levelstreak");
    package.Interface<ILevelStreakTracking>("KorvaneModules.LevelStreak.ILevelStreakTracking");
    package
        .Class<LevelStreakTrackingSystemComposer>(
            "KorvaneModules.LevelStreak.LevelStreakTrackingSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"levelSessionEvents"}})
        .Field("levelStreakTracking", &LevelStreakTrackingSystemComposer::levelStreakTracking);
}

} // namespace KorvaneModules::LevelStreak
