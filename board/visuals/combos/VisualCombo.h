#pragma once

#include "board/engine/board/GameBoard.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace BoardEngine {

// Shows the start of every combo whose logic is a T: its sounds, then a routine on the system's
// own runner, stepped once a frame.
template <class T> class VisualCombo : public VisualSystem {
public:
    SoundActivationHelper soundActivationHelper;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override {
        visualBoard_ = &visualBoard;
        gameBoard_ = &gameBoard;
        comboStarted_ = {};
        if (auto* combos = gameBoard.GetSystem<PowerComboSystem>())
            comboStarted_ =
                combos->ComboStarted().Subscribe([this](const ComboEventInfo& info) { ComboStarted(info); });
    }
    // A visual board bound again hears only its new board.
    void CleanUp() override { comboStarted_ = {}; }
    // One frame of the running combo routines and the delayed sounds.
    virtual void StepFrame() {
        fiberRunner_.Step();
        soundActivationHelper.Update();
    }
    bool IsShowingAnyCombo() const { return !fiberRunner_.IsDone(); }

protected:
    VisualCombo() = default;
    VisualCombo(const VisualCombo& other)
        : VisualSystem(other), soundActivationHelper(other.soundActivationHelper) {}

    VisualBoard* GetVisualBoard() const { return visualBoard_; }
    GameBoard* Board() const { return gameBoard_; }
    Fibers::FiberRunner& Runner() { return fiberRunner_; }

    virtual void ComboStarted(const ComboEventInfo& info) {
        auto logic = std::dynamic_pointer_cast<T>(info.Logic);
        if (logic == nullptr) return;
        PlaySounds(soundActivationHelper);
        fiberRunner_.Run(RunVisualCombo(logic), false);
    }
    virtual Fibers::Routine RunVisualCombo(std::shared_ptr<T> combo) = 0;
    void PlaySounds(SoundActivationHelper& helper) {
        if (visualBoard_ != nullptr) helper.Play(visualBoard_->SoundPlayer());
    }
    void Update() override { StepFrame(); }

private:
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    VisualBoard* visualBoard_ = nullptr;
    GameBoard* gameBoard_ = nullptr;
    Engine::Subscription comboStarted_;
};

} // namespace BoardEngine
