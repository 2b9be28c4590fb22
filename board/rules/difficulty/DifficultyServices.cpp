#include "board/rules/difficulty/DifficultyServices.h"

#include "board/rules/difficulty/DDASpawnRatio.h"
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"
#include "foundation/reflection/AssemblyFilter.h"
#include "foundation/reflection/TypeRegistry.h"

namespace BoardEngine {

DynamicDifficultyAdjustmentSystemComposer::DynamicDifficultyAdjustmentSystemComposer() {
    auto attempts = std::make_shared<DDALevelAttemptsReaderRegistry>();
    levelAttemptsReaderRegistry = attempts;
    levelAttemptsReader = attempts;
    auto spawnRatio = std::make_shared<DDASpawnRatioConfigProviderRegistry>();
    ddaSpawnRatioConfigProvider = spawnRatio;
    ddaSpawnRatioConfigProviderRegistry = spawnRatio;
    auto attemptsProvider = std::make_shared<DDAAttemptsSpawnRatioProvider>(spawnRatio);
    auto proximityProvider = std::make_shared<DDAProximitySpawnRatioProvider>(spawnRatio);
    auto toggles = std::make_shared<DDAEnabledToggleRegistry>();
    ddaEnabledToggleRegistry = toggles;
    dynamicDifficultyAdjustmentFactory = std::make_shared<DynamicDifficultyAdjustmentFactory>(
        attempts, attemptsProvider, proximityProvider, toggles);
}

void VisualPieceOverrideProviderRegistry::Register(
    std::shared_ptr<const IVisualPieceOverrideProvider> provider) {
    if (provider) providers_.push_back(std::move(provider));
}

std::vector<VisualPieceIdOverride> VisualPieceOverrideProviderRegistry::GetAllOverrides() const {
    std::vector<VisualPieceIdOverride> all;
    for (const auto& provider : providers_) {
        std::vector<VisualPieceIdOverride> overrides = provider->GetAllOverrides();
        all.insert(all.end(), overrides.begin(), overrides.end());
    }
    return all;
}

VisualPieceOverridingSystemComposer::VisualPieceOverridingSystemComposer() {
    auto registry = std::make_shared<VisualPieceOverrideProviderRegistry>();
    visualPieceOverrideProvider = registry;
    visualPieceOverriderProviderRegistry = registry;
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
    game.Interface<IVisualPieceOverrideProvider>("BoardEngine.IVisualPieceOverrideProvider");
    game.Interface<IVisualPieceOverrideProviderRegistry>("BoardEngine.IVisualPieceOverrideProviderRegistry");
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
    game.Class<VisualPieceOverridingSystemComposer>("BoardEngine.VisualPieceOverridingSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<>()
        .Field("visualPieceOverrideProvider",
               &VisualPieceOverridingSystemComposer::visualPieceOverrideProvider)
        .Field("visualPieceOverriderProviderRegistry",
               &VisualPieceOverridingSystemComposer::visualPieceOverriderProviderRegistry);
}

} // namespace BoardEngine
