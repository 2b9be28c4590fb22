#pragma once

// The logics of a level's scripted tutorial steps: what each step shows through the tutorial view,
// which taps the board takes meanwhile, and the one action that ends it. A board played without a
// view (bots, replays) runs the same steps with nothing shown.

#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "board/engine/tutorials/TutorialStepLogic.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace BoardEngine {

class GameBoard;
class ITutorialVisuals;
class TutorialBoosterHandlerSlot;

class TutorialWaitBoardInputHelper {
public:
    // Ends once the board has reported a move.
    static Fibers::Routine WaitForMove(GameBoard* board);
    // Ends after one full press and release of the primary pointer; a press already held when
    // the wait starts counts once it is released.
    static Fibers::Routine WaitForTapInput();
};

// The flow every step with an overlay shares: the board closed while the focused cells and the
// dialog are shown, then open on the input mask (unless the step keeps it closed) while the typed
// step runs, then closed again while everything is hidden.
template <class T> class TutorialStepWithOverlayLogic : public TutorialStepLogic<T> {
public:
    static constexpr float MANDATORY_DELAY_BETWEEN_STEPS = 0.1f;

    Fibers::Routine Run(std::shared_ptr<TutorialStepData> data, GameBoard* board,
                        std::shared_ptr<ITutorialVisuals> visuals) override;
    virtual Fibers::Routine RunStep(std::shared_ptr<T> step, GameBoard* board,
                                    std::shared_ptr<ITutorialVisuals> visuals) = 0;
    virtual std::vector<Coord> GetFocusedCells(const T& step, GameBoard& board) const;
    virtual std::vector<Coord> GetInputMask(const T& step, GameBoard& board) const;
};

class TutorialStepDialogLogic final : public TutorialStepWithOverlayLogic<TutorialStepDialog> {
public:
    Fibers::Routine RunStep(std::shared_ptr<TutorialStepDialog> step, GameBoard* board,
                            std::shared_ptr<ITutorialVisuals> visuals) override;
};

class TutorialStepHighlightUILogic final : public TutorialStepWithOverlayLogic<TutorialStepHighlightUI> {
public:
    static constexpr float MANDATORY_DELAY_BETWEEN_HIGHLIGHT_UI_STEPS = 0.1f;
    Fibers::Routine RunStep(std::shared_ptr<TutorialStepHighlightUI> step, GameBoard* board,
                            std::shared_ptr<ITutorialVisuals> visuals) override;
};

class TutorialStepTapClusterLogic final : public TutorialStepWithOverlayLogic<TutorialStepTapCluster> {
public:
    Fibers::Routine RunStep(std::shared_ptr<TutorialStepTapCluster> step, GameBoard* board,
                            std::shared_ptr<ITutorialVisuals> visuals) override;
};

// Focuses and opens every power piece on the board, whatever the record lists.
class TutorialStepTapPowerPieceLogic final : public TutorialStepWithOverlayLogic<TutorialStepTapPowerPiece> {
public:
    Fibers::Routine RunStep(std::shared_ptr<TutorialStepTapPowerPiece> step, GameBoard* board,
                            std::shared_ptr<ITutorialVisuals> visuals) override;
    std::vector<Coord> GetFocusedCells(const TutorialStepTapPowerPiece& step,
                                       GameBoard& board) const override;
    std::vector<Coord> GetInputMask(const TutorialStepTapPowerPiece& step, GameBoard& board) const override;
};

class TutorialStepTriggerExternalTutorialLogic final
    : public TutorialStepLogic<TutorialStepTriggerExternalTutorial> {
public:
    static constexpr float DELAY_AFTER_REQUEST = 0.1f;
    Fibers::Routine Run(std::shared_ptr<TutorialStepData> data, GameBoard* board,
                        std::shared_ptr<ITutorialVisuals> visuals) override;
};

// Teaches one in-level booster: the screen's booster handler makes only that booster usable and
// ends the wait once it has been used on the board.
class TutorialStepUseBoosterLogic final : public TutorialStepWithOverlayLogic<TutorialStepUseBooster> {
public:
    // The game side that restricts and watches the booster buttons.
    class IBoosterHandler {
    public:
        virtual ~IBoosterHandler() = default;
        virtual std::function<void()>& BoosterActivated() = 0;
        virtual std::function<void()>& BoosterSelected() = 0;
        virtual void Initialize(const TutorialStepUseBooster& step) = 0;
        virtual void DisableBoosterInput() = 0;
        virtual void EnableBoosterInput() = 0;
        // The in-between routine runs once the player has picked the booster.
        virtual Fibers::Routine WaitForBooster(const TutorialStepUseBooster& step,
                                               std::function<Fibers::Routine()> customInbetweenLogic) = 0;
    };

    // None: the steps of this logic use a stand-by handler of their own.
    explicit TutorialStepUseBoosterLogic(
        std::shared_ptr<const TutorialBoosterHandlerSlot> handlers = nullptr);

    Fibers::Routine Run(std::shared_ptr<TutorialStepData> data, GameBoard* board,
                        std::shared_ptr<ITutorialVisuals> visuals) override;
    Fibers::Routine RunStep(std::shared_ptr<TutorialStepUseBooster> step, GameBoard* board,
                            std::shared_ptr<ITutorialVisuals> visuals) override;

private:
    static Fibers::Routine UseBooster(std::shared_ptr<TutorialStepUseBooster> step,
                                      std::shared_ptr<IBoosterHandler> handler, GameBoard* board,
                                      std::shared_ptr<ITutorialVisuals> visuals,
                                      std::shared_ptr<Fibers::Fiber> hideOverlayFiber);
    static Fibers::Routine InbetweenLogic(std::shared_ptr<ITutorialVisuals> visuals,
                                          std::vector<Coord> focusedCells, std::vector<Coord> inputMask,
                                          GameBoard* board);

    std::shared_ptr<const TutorialBoosterHandlerSlot> handlers_;
    std::shared_ptr<Fibers::Fiber> hideOverlayFiber_;
};

// Stands in when the game set no handler: waits 2 s, then reports the booster used.
class WaitBoosterHandler final : public TutorialStepUseBoosterLogic::IBoosterHandler {
public:
    std::function<void()>& BoosterActivated() override { return boosterActivated_; }
    std::function<void()>& BoosterSelected() override { return boosterSelected_; }
    void Initialize(const TutorialStepUseBooster&) override {}
    void DisableBoosterInput() override {}
    void EnableBoosterInput() override {}
    Fibers::Routine WaitForBooster(const TutorialStepUseBooster& step,
                                   std::function<Fibers::Routine()> customInbetweenLogic) override;

private:
    std::function<void()> boosterActivated_;
    std::function<void()> boosterSelected_;
};

// The booster handler of one board's use-booster steps: the screen that plays the board sets it,
// and it goes with the board, so no other board's step reaches that screen. Until one is set, or
// once it is taken away, the board's own stand-by handler serves.
class TutorialBoosterHandlerSlot {
public:
    TutorialBoosterHandlerSlot();
    void Set(std::shared_ptr<TutorialStepUseBoosterLogic::IBoosterHandler> handler);
    // Takes this handler away; another one set meanwhile is left in place.
    void Reset(const TutorialStepUseBoosterLogic::IBoosterHandler* handler);
    const std::shared_ptr<TutorialStepUseBoosterLogic::IBoosterHandler>& Handler() const { return handler_; }

private:
    std::shared_ptr<TutorialStepUseBoosterLogic::IBoosterHandler> handler_;
};

// The six logics, in the order the runner registers them; the use-booster step takes its handler
// from the board's slot (none: a stand-by one).
std::vector<std::shared_ptr<ITutorialStepLogic>>
MakeBoardTutorialStepLogics(std::shared_ptr<const TutorialBoosterHandlerSlot> boosterHandlers = nullptr);

} // namespace BoardEngine
