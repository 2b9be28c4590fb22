#pragma once

#include "board/engine/board/ISystem.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

class DetectedInput;
class IBoardInput;
class UnboxingFeatureData;
class UnboxingMoveData;

// Marks something that suspends a level's scripted first moves while it is registered.
class IUnboxingBlocker {
public:
    virtual ~IUnboxingBlocker() = default;
};

// Narrows the tappable cells to each scripted first move's mask in turn, then frees the board.
class LevelUnboxingSystem final : public SystemNoStart, public ILevelDataLoadingSystem {
public:
    explicit LevelUnboxingSystem(IBoardInput& boardInput);

    void LoadLevelData(const LevelData& levelData) override;
    void RegisterUnboxingBlocker(IUnboxingBlocker* blocker);
    void UnregisterUnboxingBlocker(IUnboxingBlocker* blocker);
    bool HasUnboxingBlockers() const { return !unboxingBlockers_.empty(); }

    std::int32_t MaxMoves() const;
    std::int32_t MovesLeft() const { return MaxMoves() - movesMade_; }
    bool IsUnboxingComplete() const { return MovesLeft() < 1; }
    // None without unboxing data or once the scripted moves are done.
    const UnboxingMoveData* CurrentMoveData() const;

private:
    void OnMadeMove(const DetectedInput& input);
    void SetCurrentMask();

    IBoardInput& boardInput_;
    std::shared_ptr<const UnboxingFeatureData> featureData_;
    std::int32_t movesMade_ = 0;
    std::vector<IUnboxingBlocker*> unboxingBlockers_;
    Engine::Subscription madeMove_;
};

} // namespace BoardEngine
