/*
 * Provides board systems whose answers come from plain fields, so a test decides when input is on
 * and when the board is stable. Moves are raised through MakeMove and reach subscribers directly,
 * without passing a runner.
 */
#pragma once

#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"

#include <memory>
#include <vector>

// Board input and stability as the tutorial and unboxing systems see them: switches a test sets
// and reads, with the real events object.
namespace TutorialTestSupport {

class NoRunner final : public BoardEngine::IBoardInputRunner {
public:
    void Run(BoardEngine::IBoardInputEntry&) override {}
    void RegisterCellBlockerSystem(BoardEngine::ICellBlockerSystem*) override {}
};

// Keeps only the last state of the input switch and the white list, plus a count of how often the
// list was set.
class RecordingInput final : public BoardEngine::SystemNoStart, public BoardEngine::IBoardInput {
public:
    bool disabled = false;
    std::shared_ptr<const std::vector<BoardEngine::Coord>> whiteList;
    int whiteListSets = 0;

    BoardEngine::IBoardInputEvents& Events() override { return events; }
    BoardEngine::IBoardInputRunner& Runner() override { return runner; }
    bool IsBoardInteractable() const override { return !disabled; }
    void DisableInput() override { disabled = true; }
    void EnableInput() override { disabled = false; }
    void RegisterInputBlockingSystem(BoardEngine::IInputBlockingSystem*) override {}
    void SetInputWhiteList(std::shared_ptr<const std::vector<BoardEngine::Coord>> list) override {
        // Shares the caller's list; passing null clears it and still counts as a set.
        whiteList = std::move(list);
        ++whiteListSets;
    }
    bool IsWhiteListed(BoardEngine::Coord c) const override {
        // A missing or empty list means no restriction. With a list of just (1,1), (1,1) passes
        // and (2,2) is refused.
        if (!whiteList || whiteList->empty()) return true;
        for (BoardEngine::Coord w : *whiteList)
            if (w == c) return true;
        return false;
    }
    // Raises the event whatever the switch and the white list say, so a test that cares about them
    // has to check them itself.
    void MakeMove(BoardEngine::Coord at) { events.TriggerMadeMove(BoardEngine::DetectedInput(at)); }

    BoardEngine::BoardInputEvents events;
    NoRunner runner;
};

class SwitchStability final : public BoardEngine::SystemNoStart, public BoardEngine::IBoardStability {
public:
    bool stable = true;
    bool IsBoardStable() const override { return stable; }
};

} // namespace TutorialTestSupport
