/*
 * Declares the moves counter of a level and the narrow interfaces through which others see it.
 * IMovesTracker reads the counts and offers the change signal, IMovesModifier can only empty them,
 * and setters such as AddMoves are on MovesTracker itself. The starting count combines the level's
 * own moves, an adjustment result, an offset and a minimum, so the first three should be in place
 * when the count is set up.
 */
#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/tutorials/DynamicTutorialBoardParts.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IBoardInput;
class DetectedInput;

struct MovesAdjustedById {
    std::string Id;
    std::int32_t Moves = 0;
};

// The moves adjustments decided before a level.
class MovesAdjustmentResult {
public:
    // Stored separately and not computed from Adjustments. The starting count uses this total
    // alone, while lookups by id use the list, so whoever fills the result must keep the two in
    // step.
    std::int32_t TotalMovesAdjustment = 0;
    std::vector<MovesAdjustedById> Adjustments;
    const std::vector<MovesAdjustedById>& IterateAllAdjustments() const { return Adjustments; }
    std::int32_t AdjustersCount() const { return static_cast<std::int32_t>(Adjustments.size()); }
};

class IMinimumMovesProvider {
public:
    static constexpr std::int32_t DefaultMinimumMoveCount = 12;
    virtual ~IMinimumMovesProvider() = default;
    virtual std::int32_t GetMinimumMoves() const = 0;
};

class IMovesTracker {
public:
    virtual ~IMovesTracker() = default;
    virtual Engine::Signal<std::int32_t>& MovesAmountChanged() = 0;
    virtual std::int32_t CurrentMoves() const = 0;
    virtual std::int32_t MaxMoves() const = 0;
    virtual std::int32_t MovesUsed() const = 0;
    virtual std::int32_t GetExtraMovesAddedBySource(const std::string& source) const = 0;
    virtual std::int32_t GetAllExtraMovesAdded() const = 0;
    virtual bool HasMovesAdjustmentById(const std::string& id) const = 0;
};

class IMovesModifier {
public:
    // Lets a caller set the moves left to zero without seeing the rest of the tracker; the moves
    // used and the extra moves stay as they were.
    virtual ~IMovesModifier() = default;
    virtual void DepleteMoves() = 0;
};

// Defined with the dynamic tutorials, which read it.
using KorvaneModules::DynamicLevelTutorials::IDynamicTutorialMovesTracker;

// Counts moves left, used and added by source. A move counts when its routine starts, not when it settles.
class MovesTracker final : public SystemNoStart,
                           public ILevelDataLoadingSystem,
                           public IDynamicTutorialMovesTracker,
                           public IMovesTracker,
                           public IMovesModifier {
public:
    // Without a provider the minimum is the default of 12.
    MovesTracker(IBoardInput& boardInput, std::shared_ptr<const IMinimumMovesProvider> minimumMovesProvider);

    Engine::Signal<std::int32_t>& MovesAmountChanged() override { return movesAmountChanged_; }
    std::int32_t CurrentMoves() const override { return currentMoves_; }
    std::int32_t MaxMoves() const override { return maxMoves_; }
    // Changes the stored maximum only: the moves left stay the same and no signal is raised.
    // Loading a level overwrites it.
    void SetMaxMoves(std::int32_t value) { maxMoves_ = value; }
    std::int32_t MovesUsed() const override { return movesUsed_; }
    void SetMovesUsed(std::int32_t value) { movesUsed_ = value; }
    std::int32_t GetExtraMovesAddedBySource(const std::string& source) const override;
    std::int32_t GetAllExtraMovesAdded() const override;
    bool HasMovesAdjustmentById(const std::string& id) const override;
    void DepleteMoves() override;

    // Takes effect at the next setup of the count, so hand it over before LoadLevelData. A null
    // result means no adjustment.
    void AddMovesAdjustmentResult(std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult) {
        adjustmentResult_ = std::move(movesAdjustmentResult);
    }
    void SetSmfMovesOffset(std::int32_t offset);
    void LoadLevelData(const LevelData& levelData) override;
    void AddMoves(std::int32_t addedMoves, const std::string& continueType);
    // Only keeps the books by source; AddMoves is the call that also raises the moves left.
    void RecordExtraMovesAdded(std::int32_t amount, const std::string& source);

private:
    void UseMove(const DetectedInput& detectedInput);
    void SetupLevelMoves(std::int32_t maxMoves);
    std::int32_t MinimumMoves() const;

    std::shared_ptr<const IMinimumMovesProvider> minimumMovesProvider_;
    Engine::Signal<std::int32_t> movesAmountChanged_;
    std::shared_ptr<const MovesAdjustmentResult> adjustmentResult_;
    std::int32_t smfMovesOffset_ = 0;
    // Tells SetSmfMovesOffset whether maxMoves_ already comes from a level and the count can be
    // rebuilt.
    bool levelDataLoaded_ = false;
    std::int32_t currentMoves_ = 0;
    std::int32_t movesUsed_ = 0;
    System::OrderedMap<std::string, std::int32_t> extraMovesAdded_;
    std::int32_t maxMoves_ = 0;
    // Declared last and so destroyed first, while the signal and counters that its handler uses
    // still exist.
    Engine::Subscription madeMoveSubscription_;
};

} // namespace BoardEngine
