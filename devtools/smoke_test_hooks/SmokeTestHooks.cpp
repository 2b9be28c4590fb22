/*
 * Builds the smoke test and puts it between the game and whatever would interrupt a run. The
 * composer creates the smoke test first, then wraps the game's placement validator and registers a
 * tutorial blocker, both of which ask it for its state at each call. The injection rules hand the
 * wrapped validator to the rest of the game and the game's own validator to the composer.
 */
#include "devtools/smoke_test_hooks/SmokeTestHooks.h"

#include "base/reflection/TypeRegistry.h"
#include "core/di/Configuration.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"

namespace KorvaneModules::SmokeTest {

bool SmokeTestPlacementBlocker::CanRunPlacement(
    std::shared_ptr<Placements::IPlacementRunnable> nextPlacement) {
    // Both must hold to refuse: a run that does not skip placements still leaves the decision to
    // the game's validator, and so does a skip setting while no run is going.
    if (smokeTest_->IsRunning() && smokeTest_->ShouldSkipPlacements()) return false;
    return innerValidator_->CanRunPlacement(std::move(nextPlacement));
}

// The smoke test is made in the initializer list because both blockers in the body take it.
// `gameValidator` is the game's own validator, while the member `placementContextValidator` is the
// wrapper given out in its place.
SmokeTestSystemComposer::SmokeTestSystemComposer(
    std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Tutorials::ITutorialBlockerRegistry> tutorialBlockerRegistry,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Placements::IPlacementContextValidator> gameValidator,
    std::shared_ptr<ISmokeTestConfiguration> smokeTestConfiguration)
    : smokeTest(std::make_shared<SmokeTest>(std::move(topViewGetter), std::move(viewPresenter),
                                            std::move(levelSessionEvents),
                                            std::move(smokeTestConfiguration))) {
    placementContextValidator =
        std::make_shared<SmokeTestPlacementBlocker>(smokeTest, std::move(gameValidator));
    // The blocker holds the smoke test strongly, so the smoke test lives at least as long as the
    // blocker. The registry is required here and must not be null.
    tutorialBlockerRegistry->RegisterTutorialBlocker(std::make_shared<SmokeTestTutorialBlocker>(smokeTest));
}

void SmokeTestDIConfiguration::ConfigureDI(DI::IDIConfiguration& diConfiguration,
                                           const ReflectionUtilities::TypeInfo* gameValidatorComposer) {
    if (gameValidatorComposer == nullptr) return;
    // The two rules belong together. A class that asks for a validator gets the composer's
    // wrapper; the composer, asking for the same interface, gets the one from
    // `gameValidatorComposer`. With the first rule alone the composer would need its own product
    // in order to be built.
    diConfiguration.ForAll()
        .WhenInjecting<Placements::IPlacementContextValidator>()
        .Use<SmokeTestSystemComposer>();
    diConfiguration.For<SmokeTestSystemComposer>()
        .WhenInjecting<Placements::IPlacementContextValidator>()
        .Use(gameValidatorComposer);
}

// The two `Field` entries publish what the composer makes. The validator's name appears twice, as
// a constructor parameter for the one coming in and as a field for the wrapper going out.
void RegisterSmokeTestTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.smoketest");
    package.Interface<ISmokeTest>("KorvaneModules.SmokeTest.ISmokeTest");
    package.Interface<ISmokeTestConfiguration>("KorvaneModules.SmokeTest.ISmokeTestConfiguration");
    package
        .Class<SmokeTestClientConfigurationComposer>("Client.SmokeTest.SmokeTestClientConfigurationComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("smokeTestConfiguration", &SmokeTestClientConfigurationComposer::smokeTestConfiguration);
    package.Class<SmokeTestSystemComposer>("KorvaneModules.SmokeTest.SmokeTestSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::ITopViewGetter>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Tutorials::ITutorialBlockerRegistry>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<Placements::IPlacementContextValidator>,
                     std::shared_ptr<ISmokeTestConfiguration>>(
            {.Parameters = {"topViewGetter", "viewPresenter", "tutorialBlockerRegistry", "levelSessionEvents",
                            "placementContextValidator", "smokeTestConfiguration"}})
        .Field("smokeTest", &SmokeTestSystemComposer::smokeTest)
        .Field("placementContextValidator", &SmokeTestSystemComposer::placementContextValidator);
}

} // namespace KorvaneModules::SmokeTest
