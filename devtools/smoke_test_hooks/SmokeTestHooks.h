#pragma once

#include "base/reflection/Forward.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "game/smoke_test/SmokeTest.h"
#include "story/tutorial_blockers/TutorialBlockers.h"

#include <memory>

namespace KorvaneModules::DI {
class IDIConfiguration;
}

namespace KorvaneModules::SmokeTest {

// Refuses every placement while a run that skips placements is going; otherwise the game decides.
class SmokeTestPlacementBlocker final : public Placements::IPlacementContextValidator {
public:
    SmokeTestPlacementBlocker(std::shared_ptr<ISmokeTest> smokeTest,
                              std::shared_ptr<Placements::IPlacementContextValidator> innerValidator)
        : smokeTest_(std::move(smokeTest)), innerValidator_(std::move(innerValidator)) {}
    bool CanRunPlacement(std::shared_ptr<Placements::IPlacementRunnable> nextPlacement) override;

private:
    std::shared_ptr<ISmokeTest> smokeTest_;
    std::shared_ptr<Placements::IPlacementContextValidator> innerValidator_;
};

// View tutorials would stop the automated run, so none runs while it goes.
class SmokeTestTutorialBlocker final : public Tutorials::ITutorialBlocker {
public:
    explicit SmokeTestTutorialBlocker(std::shared_ptr<ISmokeTest> smokeTest)
        : smokeTest_(std::move(smokeTest)) {}
    bool ShouldBlockTutorials() override { return smokeTest_->IsRunning(); }

private:
    std::shared_ptr<ISmokeTest> smokeTest_;
};

// The smoke test's settings, at their defaults.
class SmokeTestClientConfigurationComposer final : public SystemComposition::ISystemComposer {
public:
    SmokeTestClientConfigurationComposer()
        : smokeTestConfiguration(std::make_shared<SmokeTestConfiguration>()) {}

    std::shared_ptr<ISmokeTestConfiguration> smokeTestConfiguration;
};

class SmokeTestSystemComposer final : public SystemComposition::ISystemComposer {
public:
    SmokeTestSystemComposer(std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter,
                            std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                            std::shared_ptr<Tutorials::ITutorialBlockerRegistry> tutorialBlockerRegistry,
                            std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
                            std::shared_ptr<Placements::IPlacementContextValidator> placementContextValidator,
                            std::shared_ptr<ISmokeTestConfiguration> smokeTestConfiguration);
    std::shared_ptr<ISmokeTest> smokeTest;
    std::shared_ptr<Placements::IPlacementContextValidator> placementContextValidator;
};

struct SmokeTestDIConfiguration {
    // Everyone receives the blocker; the smoke test's composer alone receives the game's own
    // validator from `gameValidatorComposer`, so the blocker wraps it. Without a producer of the
    // game's validator there is nothing to wrap and no rule is added.
    static void ConfigureDI(DI::IDIConfiguration& diConfiguration,
                            const ReflectionUtilities::TypeInfo* gameValidatorComposer);
};

void RegisterSmokeTestTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::SmokeTest
