/*
 * Pairs a hint's settings with a validator behind one read-only interface, and defines the payload
 * sent when a hint fires. Apart from IsValid, the getters of the concrete hint forward to its
 * scenario, so nothing is cached here and a changed setting shows on the next read. Settings,
 * validator and hint are held by shared ownership, so whoever keeps a payload also keeps the hint
 * and its settings readable.
 */
#pragma once

#include "board/engine/tutorials/DynamicTutorialScenario.h"

#include <memory>
#include <utility>
#include <vector>

namespace BoardEngine {
class ICell;
}

namespace KorvaneModules::DynamicLevelTutorials {

class IDynamicTutorialValidator;

class IDynamicTutorial {
public:
    virtual ~IDynamicTutorial() = default;
    virtual bool IsValid() const = 0;
    virtual const std::string& TutorialId() const = 0;
    virtual const std::string& TutorialText() const = 0;
    virtual float ShowAfterNoInputForDuration() const = 0;
    virtual DynamicTutorialHighlight Highlight() const = 0;
    // Counts different piece ids, while the minimum of pieces below counts cells: three touching
    // cells with ids A, A and B are three pieces but two ids.
    virtual std::int32_t MinimumNeighbouringPieceIdsRequired() const = 0;
    virtual std::int32_t MinimumNeighbouringPiecesRequired() const = 0;
    virtual bool RequiresPlayerInputOnPieces() const = 0;
    virtual const std::vector<std::string>& PieceIds() const = 0;
    // The board searcher accepts groups of up to this value plus one cells, so 2 lets a group of
    // three pass.
    virtual std::int32_t MaximumNeighbouringPieceIdsAllowed() const = 0;
};

// A scenario whose validity is asked anew on every read: it changes as hints are seen and the
// player progresses.
class DynamicTutorial final : public IDynamicTutorial {
public:
    DynamicTutorial(std::shared_ptr<const IDynamicTutorialScenario> scenario,
                    std::shared_ptr<IDynamicTutorialValidator> validator)
        : scenario_(std::move(scenario)), validator_(std::move(validator)) {}

    bool IsValid() const override { return IsTutorialValid(); }
    // The reference points into the scenario, so it must not be kept longer than the hint or
    // another owner of that scenario.
    const std::string& TutorialId() const override { return scenario_->TutorialId(); }
    const std::string& TutorialText() const override { return scenario_->TutorialText(); }
    float ShowAfterNoInputForDuration() const override { return scenario_->ShowAfterNoInputForDuration(); }
    DynamicTutorialHighlight Highlight() const override { return scenario_->Highlight(); }
    std::int32_t MinimumNeighbouringPieceIdsRequired() const override {
        return scenario_->MinimumNeighbouringPieceIdsRequired();
    }
    std::int32_t MinimumNeighbouringPiecesRequired() const override {
        return scenario_->MinimumNeighbouringPiecesRequired();
    }
    bool RequiresPlayerInputOnPieces() const override { return scenario_->RequiresPlayerInputOnPieces(); }
    const std::vector<std::string>& PieceIds() const override { return scenario_->PieceIds(); }
    std::int32_t MaximumNeighbouringPieceIdsAllowed() const override {
        return scenario_->MaximumNeighbouringPieceIdsAllowed();
    }

private:
    bool IsTutorialValid() const;

    // Must not be null: the getters and the validity check dereference it without a test.
    std::shared_ptr<const IDynamicTutorialScenario> scenario_;
    // May be null, in which case the hint reports itself invalid and the system passes over it.
    std::shared_ptr<IDynamicTutorialValidator> validator_;
};

// What a firing hint announces. The cells belong to the board, which outlives the announcement.
class DynamicTutorialData {
public:
    DynamicTutorialData(std::shared_ptr<IDynamicTutorial> tutorial,
                        std::vector<BoardEngine::ICell*> focusedCells)
        : tutorial_(std::move(tutorial)), focusedCells_(std::move(focusedCells)) {}
    const std::shared_ptr<IDynamicTutorial>& Tutorial() const { return tutorial_; }
    const std::vector<BoardEngine::ICell*>& FocusedCells() const { return focusedCells_; }

private:
    std::shared_ptr<IDynamicTutorial> tutorial_;
    std::vector<BoardEngine::ICell*> focusedCells_;
};

} // namespace KorvaneModules::DynamicLevelTutorials
