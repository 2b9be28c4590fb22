#pragma once

#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/combos/ComboTypes.h"
#include "platform/engine/core/Signal.h"

#include <any>
#include <memory>

namespace BoardEngine {

class PowerComboSystem;

// The session's window on power combos.
class IPowerComboUtility {
public:
    virtual ~IPowerComboUtility() = default;
    virtual Engine::Signal<const std::shared_ptr<ComboLogicInput>&>& PowerComboStarted() = 0;
};

class IPowerComboUtilityFactory {
public:
    virtual ~IPowerComboUtilityFactory() = default;
    virtual std::shared_ptr<IPowerComboUtility> Create() = 0;
};

// Re-raises every combo start with only its input. Lives no longer than its board's system.
class PowerComboUtility final : public IPowerComboUtility {
public:
    explicit PowerComboUtility(PowerComboSystem& powerComboSystem);
    Engine::Signal<const std::shared_ptr<ComboLogicInput>&>& PowerComboStarted() override {
        return powerComboStarted_;
    }
    void ProcessComboStarted(const ComboEventInfo& info) { powerComboStarted_.Raise(info.Input); }

private:
    Engine::Signal<const std::shared_ptr<ComboLogicInput>&> powerComboStarted_;
    Engine::Subscription subscription_;
};

class PowerComboUtilityFactory final : public IPowerComboUtilityFactory {
public:
    explicit PowerComboUtilityFactory(PowerComboSystem& powerComboSystem)
        : powerComboSystem_(powerComboSystem) {}
    std::shared_ptr<IPowerComboUtility> Create() override {
        return std::make_shared<PowerComboUtility>(powerComboSystem_);
    }

private:
    PowerComboSystem& powerComboSystem_;
};

// The busy state of a piece that appears through its own spawn animation.
class CustomSpawnBusyState final : public IBusyState {
public:
    std::any CustomData;
    float Progress = 0.0f;
    bool MustSkip = false;
};

// Marker: the power pieces' views start this piece idle, without their spawn animation.
class BlockBoosterSpawnAnimation final : public IRuntimeState {
public:
    bool IsStateWithoutComponent() const override { return true; }
    void Initialized(IPiece*) override {}
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<BlockBoosterSpawnAnimation>();
    }
    bool CompareValues(const IRuntimeState*) const override { return true; }
};

} // namespace BoardEngine
