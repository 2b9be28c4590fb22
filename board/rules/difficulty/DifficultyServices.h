#pragma once

#include "base/reflection/Forward.h"
#include "board/engine/board/GameboardSessionServices.h"
#include "board/engine/play/MovesTracker.h"
#include "core/di/SystemComposition.h"

#include <memory>
#include <vector>

// The registries through which difficulty, minimum moves and piece skins reach the board: each
// game core registers its own providers; without one the board plays with the defaults.
namespace BoardEngine {

class IDDAEnabledToggleRegistry;
class IDynamicDifficultyAdjustmentFactory;

class IDDASpawnRatioConfigProviderRegistry {
public:
    virtual ~IDDASpawnRatioConfigProviderRegistry() = default;
    // The registry holds one provider; each call replaces it.
    virtual void Register(std::shared_ptr<const IDDASpawnRatioConfigProvider> provider) = 0;
};

// Answers from the registered provider, or with both data sets disabled and empty.
class DDASpawnRatioConfigProviderRegistry final : public IDDASpawnRatioConfigProviderRegistry,
                                                  public IDDASpawnRatioConfigProvider {
public:
    void Register(std::shared_ptr<const IDDASpawnRatioConfigProvider> provider) override {
        provider_ = std::move(provider);
    }
    const DDAAttemptsSpawnDataSet& AttemptsSpawnDataSet() const override {
        return provider_ ? provider_->AttemptsSpawnDataSet() : noAttempts_;
    }
    const DDAProximitySpawnDataSet& ProximitySpawnDataSet() const override {
        return provider_ ? provider_->ProximitySpawnDataSet() : noProximity_;
    }

private:
    std::shared_ptr<const IDDASpawnRatioConfigProvider> provider_;
    DDAAttemptsSpawnDataSet noAttempts_;
    DDAProximitySpawnDataSet noProximity_;
};

class IDDALevelAttemptsReaderRegistry {
public:
    virtual ~IDDALevelAttemptsReaderRegistry() = default;
    virtual void Register(std::shared_ptr<const IDDALevelAttemptsReader> reader) = 0;
};

// The registered reader's count; 0 attempts while none is registered.
class DDALevelAttemptsReaderRegistry final : public IDDALevelAttemptsReaderRegistry,
                                             public IDDALevelAttemptsReader {
public:
    void Register(std::shared_ptr<const IDDALevelAttemptsReader> reader) override {
        reader_ = std::move(reader);
    }
    std::int32_t Attempts() const override { return reader_ ? reader_->Attempts() : 0; }

private:
    std::shared_ptr<const IDDALevelAttemptsReader> reader_;
};

class DynamicDifficultyAdjustmentSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    DynamicDifficultyAdjustmentSystemComposer();

    std::shared_ptr<IDDALevelAttemptsReaderRegistry> levelAttemptsReaderRegistry;
    std::shared_ptr<IDDALevelAttemptsReader> levelAttemptsReader;
    std::shared_ptr<IDDASpawnRatioConfigProvider> ddaSpawnRatioConfigProvider;
    std::shared_ptr<IDDASpawnRatioConfigProviderRegistry> ddaSpawnRatioConfigProviderRegistry;
    std::shared_ptr<IDDAEnabledToggleRegistry> ddaEnabledToggleRegistry;
    // Makes one difficulty system per board.
    std::shared_ptr<IDynamicDifficultyAdjustmentFactory> dynamicDifficultyAdjustmentFactory;
};

class IMinimumMovesProviderRegistry {
public:
    virtual ~IMinimumMovesProviderRegistry() = default;
    virtual void Register(std::shared_ptr<const IMinimumMovesProvider> provider) = 0;
};

// The registered provider's minimum, or the default of 12 moves.
class MinimumMovesProviderRegistry final : public IMinimumMovesProviderRegistry,
                                           public IMinimumMovesProvider {
public:
    void Register(std::shared_ptr<const IMinimumMovesProvider> provider) override {
        provider_ = std::move(provider);
    }
    std::int32_t GetMinimumMoves() const override {
        return provider_ ? provider_->GetMinimumMoves() : DefaultMinimumMoveCount;
    }

private:
    std::shared_ptr<const IMinimumMovesProvider> provider_;
};

// Despite its name a composer: it offers one registry under both of its interfaces.
class MinimumMovesSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MinimumMovesSystem();

    std::shared_ptr<IMinimumMovesProvider> minimumMovesProvider;
    std::shared_ptr<IMinimumMovesProviderRegistry> minimumMovesProviderRegistry;
};

class IVisualPieceOverriderProviderRegistry {
public:
    virtual ~IVisualPieceOverriderProviderRegistry() = default;
    virtual void Register(std::shared_ptr<const IVisualPieceOverrideProvider> provider) = 0;
};

// Every registered provider's overrides, in registration order.
class VisualPieceOverriderProviderRegistry final : public IVisualPieceOverriderProviderRegistry,
                                                   public IVisualPieceOverrideProvider {
public:
    void Register(std::shared_ptr<const IVisualPieceOverrideProvider> provider) override;
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override;

private:
    std::vector<std::shared_ptr<const IVisualPieceOverrideProvider>> providers_;
};

// Registers the console's and the testing list's providers, so that both reach the boards built
// after a change; each empty until a developer sets an override.
class VisualPieceOverridingSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    VisualPieceOverridingSystemComposer();

    std::shared_ptr<IVisualPieceOverrideProvider> visualPieceOverrideProvider;
    std::shared_ptr<IVisualPieceOverriderProviderRegistry> visualPieceOverriderProviderRegistry;
};

void RegisterDifficultyServicesTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
