/*
 * Wires the services that bring difficulty data, minimum moves and piece overrides to the boards.
 * Each composer's constructor makes a registry and publishes that one object under two interfaces,
 * one to register with and one to read from, so a later registration reaches those who already
 * hold the reading side. The difficulty composer also builds the spawn ratio providers and the
 * board-level factory on top of its registries. The last function describes the interfaces and
 * composers to the type registry by name.
 */
#include "board/rules/difficulty/DifficultyServices.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "board/rules/difficulty/DDASpawnRatio.h"
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"
#include "board/rules/visual_overriding/VisualPieceOverriding.h"

namespace BoardEngine {

// The providers and the factory receive the registries themselves and not their contents, so they
// can be built before anything is registered. Until then they read disabled, empty data sets and 0
// attempts.
DynamicDifficultyAdjustmentSystemComposer::DynamicDifficultyAdjustmentSystemComposer() {
    auto attempts = std::make_shared<DDALevelAttemptsReaderRegistry>();
    levelAttemptsReaderRegistry = attempts;
    levelAttemptsReader = attempts;
    auto spawnRatio = std::make_shared<DDASpawnRatioConfigProviderRegistry>();
    ddaSpawnRatioConfigProvider = spawnRatio;
    ddaSpawnRatioConfigProviderRegistry = spawnRatio;
    // Both providers read through the same registry, so one registration switches the attempts and
    // the proximity data together.
    auto attemptsProvider = std::make_shared<DDAAttemptsSpawnRatioProvider>(spawnRatio);
    auto proximityProvider = std::make_shared<DDAProximitySpawnRatioProvider>(spawnRatio);
    auto toggles = std::make_shared<DDAEnabledToggleRegistry>();
    ddaEnabledToggleRegistry = toggles;
    // The factory is given the same attempts and toggle registries that are published above;
    // separate objects would cut it off from what is registered there.
    dynamicDifficultyAdjustmentFactory = std::make_shared<DynamicDifficultyAdjustmentFactory>(
        attempts, attemptsProvider, proximityProvider, toggles);
}

void VisualPieceOverriderProviderRegistry::Register(
    std::shared_ptr<const IVisualPieceOverrideProvider> provider) {
    // Null is dropped here, which lets GetAllOverrides call each stored provider without a check.
    // Registering the same provider twice is not filtered and repeats its overrides.
    if (provider) providers_.push_back(std::move(provider));
}

// The providers are asked again on each call, so the result reflects their state at that moment.
// Several overrides for the same piece are all kept.
std::vector<VisualPieceIdOverride> VisualPieceOverriderProviderRegistry::GetAllOverrides() const {
    std::vector<VisualPieceIdOverride> all;
    for (const auto& provider : providers_) {
        // Held in a local because both iterators below must come from the same vector; calling the
        // provider twice would give two unrelated ones.
        std::vector<VisualPieceIdOverride> overrides = provider->GetAllOverrides();
        all.insert(all.end(), overrides.begin(), overrides.end());
    }
    return all;
}

VisualPieceOverridingSystemComposer::VisualPieceOverridingSystemComposer() {
    auto registry = std::make_shared<VisualPieceOverriderProviderRegistry>();
    visualPieceOverrideProvider = registry;
    visualPieceOverriderProviderRegistry = registry;
    // The registry and the console commands get the same provider object, so both work on one set
    // of overrides.
    auto console = std::make_shared<VisualPieceOverrideConsoleCommandsProvider>();
    // Registration order is output order: console overrides come before those of the testing
    // provider.
    registry->Register(console);
    registry->Register(std::make_shared<VisualPieceOverrideTestingProvider>());
    // The pointer is moved only here, after the registry has taken its own share of it.
    VisualPieceOverridingConsoleCommands::InjectDependencies(std::move(console), nullptr);
}

MinimumMovesSystem::MinimumMovesSystem() {
    // One object serves both fields, so a provider registered through one is what the other
    // answers from.
    auto registry = std::make_shared<MinimumMovesProviderRegistry>();
    minimumMovesProvider = registry;
    minimumMovesProviderRegistry = registry;
}

void RegisterDifficultyServicesTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using KorvaneModules::SystemComposition::ISystemComposer;
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IDDALevelAttemptsReader>("BoardEngine.IDDALevelAttemptsReader");
    game.Interface<IDDALevelAttemptsReaderRegistry>("BoardEngine.IDDALevelAttemptsReaderRegistry");
    game.Interface<IDDASpawnRatioConfigProvider>("BoardEngine.IDDASpawnRatioConfigProvider");
    game.Interface<IDDASpawnRatioConfigProviderRegistry>("BoardEngine.IDDASpawnRatioConfigProviderRegistry");
    game.Interface<IDDAEnabledToggleRegistry>("BoardEngine.IDDAEnabledToggleRegistry");
    game.Interface<IDynamicDifficultyAdjustmentFactory>("BoardEngine.IDynamicDifficultyAdjustmentFactory");
    game.Interface<IMinimumMovesProvider>("BoardEngine.IMinimumMovesProvider");
    game.Interface<IMinimumMovesProviderRegistry>("BoardEngine.IMinimumMovesProviderRegistry");
    game.Interface<IVisualPieceOverrideProvider>("BoardEngine.IVisualPieceOverrideProvider");
    game.Interface<IVisualPieceOverriderProviderRegistry>(
        "BoardEngine.IVisualPieceOverriderProviderRegistry");
    // The field names are plain strings that the compiler does not compare with the members, so
    // renaming a member leaves its string unchanged.
    game.Class<DynamicDifficultyAdjustmentSystemComposer>(
            "BoardEngine.DynamicDifficultyAdjustmentSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<>()
        .Field("levelAttemptsReaderRegistry",
               &DynamicDifficultyAdjustmentSystemComposer::levelAttemptsReaderRegistry)
        .Field("levelAttemptsReader", &DynamicDifficultyAdjustmentSystemComposer::levelAttemptsReader)
        .Field("ddaSpawnRatioConfigProvider",
               &DynamicDifficultyAdjustmentSystemComposer::ddaSpawnRatioConfigProvider)
        .Field("ddaSpawnRatioConfigProviderRegistry",
               &DynamicDifficultyAdjustmentSystemComposer::ddaSpawnRatioConfigProviderRegistry)
        .Field("ddaEnabledToggleRegistry",
               &DynamicDifficultyAdjustmentSystemComposer::ddaEnabledToggleRegistry)
        .Field("dynamicDifficultyAdjustmentFactory",
               &DynamicDifficultyAdjustmentSystemComposer::dynamicDifficultyAdjustmentFactory);
    game.Class<MinimumMovesSystem>("BoardEngine.MinimumMovesSystem")
        .Implements<ISystemComposer>()
        .Constructor<>()
        .Field("minimumMovesProvider", &MinimumMovesSystem::minimumMovesProvider)
        .Field("minimumMovesProviderRegistry", &MinimumMovesSystem::minimumMovesProviderRegistry);
    game.Class<VisualPieceOverridingSystemComposer>("BoardEngine.VisualPieceOverridingSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<>()
        .Field("visualPieceOverrideProvider",
               &VisualPieceOverridingSystemComposer::visualPieceOverrideProvider)
        .Field("visualPieceOverriderProviderRegistry",
               &VisualPieceOverridingSystemComposer::visualPieceOverriderProviderRegistry);
}

} // namespace BoardEngine
