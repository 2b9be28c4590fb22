/*
 * Runs scripted tutorial steps as routines that close the board's input, show the step, wait for
 * the action that ends it and hide it again. Most steps share OverlayFlow, which calls the step's
 * own RunStep in the middle; the booster step has a longer flow of its own, and the external one
 * just raises a request and waits. Input and its white list belong to the board and outlast a
 * step, so both overlay flows clear the list and leave reopening the input to an exit hook.
 * Without a view the showing is skipped but the waiting is not.
 */
#include "board/rules/tutorials/BoardTutorialSteps.h"

#include "board/engine/board/BoardTime.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/loop/Input.h"

namespace BoardEngine {

namespace {

// Null means there is nothing to control: the two setters below then do nothing and WaitForMove
// ends at once.
IBoardInput* InputOf(GameBoard* board) {
    return board != nullptr ? board->GetSystem<IBoardInput>() : nullptr;
}

void SetBoardInput(GameBoard* board, bool enabled) {
    if (IBoardInput* input = InputOf(board)) enabled ? input->EnableInput() : input->DisableInput();
}

void SetWhiteList(GameBoard* board, std::vector<Coord> cells) {
    if (IBoardInput* input = InputOf(board))
        input->SetInputWhiteList(std::make_shared<const std::vector<Coord>>(std::move(cells)));
}

Fibers::Routine Wait(GameBoard* board, float seconds) {
    return BoardTime::Wait(board->Clock(), seconds);
}

// With nothing to run it still returns a valid routine, so a step with neither focused cells nor
// text can be yielded like the others.
Fibers::Routine Together(std::vector<Fibers::Routine> routines) {
    if (routines.empty()) return Fibers::FiberHelper::WaitForFrames(0);
    return Fibers::FiberHelper::RunParallel(std::move(routines));
}

// The flag decides what an empty cell list means: OverlayFlow passes false and gets no overlay,
// while the booster step passes true and gets an overlay with no cell focused.
Fibers::Routine ShowStep(std::shared_ptr<ITutorialVisuals> visuals, const TutorialStepWithOverlay& step,
                         std::vector<Coord> focusedCells, bool overlayWhenNothingFocused) {
    std::vector<Fibers::Routine> shown;
    if (!focusedCells.empty() || overlayWhenNothingFocused)
        shown.push_back(visuals->ShowHighlightOverlay(std::move(focusedCells)));
    if (step.Text && !step.Text->empty())
        shown.push_back(visuals->ShowDialog(*step.Text, step.DialogPosition, step.TextAlignment));
    return Together(std::move(shown));
}

// Both parts are hidden whatever ShowStep showed, so the view can get a hide call for a part that
// this step never used.
Fibers::Routine HideStep(std::shared_ptr<ITutorialVisuals> visuals) {
    return Together(Fibers::FiberHelper::Collect(visuals->HideDialog(), visuals->HideHighlightOverlay()));
}

// The step and the view are kept alive by the shared pointers in the coroutine frame. The logic
// and the board are raw pointers and must outlive the routine.
template <class T>
Fibers::Routine OverlayFlow(TutorialStepWithOverlayLogic<T>* logic, std::shared_ptr<T> step, GameBoard* board,
                            std::shared_ptr<ITutorialVisuals> visuals) {
    SetBoardInput(board, false);
    // Registered before the first wait, so that leaving the flow reopens the board. The normal
    // path needs it too: the body ends with input closed.
    co_yield Fibers::Fiber::OnExit{[board] { SetBoardInput(board, true); }};

    // Both lists are taken once, at the start. For power pieces this means that one appearing
    // during the step is neither focused nor allowed.
    std::vector<Coord> inputMask = logic->GetInputMask(*step, *board);
    std::vector<Coord> focusedCells = logic->GetFocusedCells(*step, *board);
    if (visuals) {
        // Before anything shows, so the dialog finds the finger the view placed for this step.
        visuals->Initialize(TutorialVisualsData(step, focusedCells, inputMask));
        co_yield ShowStep(visuals, *step, focusedCells, false);
    }
    co_yield Wait(board, TutorialStepWithOverlayLogic<T>::MANDATORY_DELAY_BETWEEN_STEPS);
    if (!step->DisableBoard) {
        SetBoardInput(board, true);
        SetWhiteList(board, inputMask);
    }
    co_yield logic->RunStep(step, board, visuals);

    SetBoardInput(board, false);
    if (visuals) co_yield HideStep(visuals);
    // Cleared while input is still closed, so this step's mask is gone before the exit hook opens
    // the board.
    SetWhiteList(board, {});
}

// A dialog and a UI highlight end on a tap anywhere once their text is fully shown; the board
// takes none of it.
Fibers::Routine ReadAndTap(GameBoard* board, std::shared_ptr<ITutorialVisuals> visuals, float delay) {
    // OverlayFlow may have opened the board just before. Closing it does not block the tap, which
    // WaitForTapInput reads from the pointer and not from the board.
    SetBoardInput(board, false);
    if (delay > 0) co_yield Wait(board, delay);
    // This wait comes before the tap wait, so a press released while the text is still appearing
    // does not end the step.
    if (visuals) co_yield visuals->WaitForMessageCompletion();
    co_yield TutorialWaitBoardInputHelper::WaitForTapInput();
    SetBoardInput(board, true);
}

} // namespace

Fibers::Routine TutorialWaitBoardInputHelper::WaitForMove(GameBoard* board) {
    IBoardInput* input = InputOf(board);
    if (input == nullptr) co_return;
    // The flag is shared with the callback, and the subscription stays in the coroutine frame for
    // as long as the wait lasts.
    auto waiting = std::make_shared<bool>(true);
    Engine::Subscription moved =
        input->Events().MadeMove().Subscribe([waiting](const DetectedInput&) { *waiting = false; });
    while (*waiting)
        co_yield nullptr;
}

Fibers::Routine TutorialWaitBoardInputHelper::WaitForTapInput() {
    // Waiting for the press and then for its release means that the tap ending one step cannot
    // also end the next.
    while (!Engine::Input::GetMouseButton(0))
        co_yield nullptr;
    while (Engine::Input::GetMouseButton(0))
        co_yield nullptr;
}

// A record of another type or a missing board gives a routine that ends without touching input or
// view. The flow is handed this logic as a raw pointer, so the logic must live until the routine
// is done.
template <class T>
Fibers::Routine TutorialStepWithOverlayLogic<T>::Run(std::shared_ptr<TutorialStepData> data, GameBoard* board,
                                                     std::shared_ptr<ITutorialVisuals> visuals) {
    auto step = std::dynamic_pointer_cast<T>(std::move(data));
    if (!step || board == nullptr) return Fibers::FiberHelper::WaitForFrames(0);
    return OverlayFlow<T>(this, std::move(step), board, std::move(visuals));
}

template <class T>
std::vector<Coord> TutorialStepWithOverlayLogic<T>::GetFocusedCells(const T& step, GameBoard&) const {
    return step.FocusedCells;
}

template <class T>
std::vector<Coord> TutorialStepWithOverlayLogic<T>::GetInputMask(const T& step, GameBoard&) const {
    return step.InputMask;
}

// The template's members are defined in this source file, so each step type used with it needs a
// line here or the program will not link. The booster step is listed too: it overrides Run but
// inherits the two cell getters.
template class TutorialStepWithOverlayLogic<TutorialStepDialog>;
template class TutorialStepWithOverlayLogic<TutorialStepHighlightUI>;
template class TutorialStepWithOverlayLogic<TutorialStepTapCluster>;
template class TutorialStepWithOverlayLogic<TutorialStepTapPowerPiece>;
template class TutorialStepWithOverlayLogic<TutorialStepUseBooster>;

Fibers::Routine TutorialStepDialogLogic::RunStep(std::shared_ptr<TutorialStepDialog>, GameBoard* board,
                                                 std::shared_ptr<ITutorialVisuals> visuals) {
    return ReadAndTap(board, std::move(visuals), 0);
}

Fibers::Routine TutorialStepHighlightUILogic::RunStep(std::shared_ptr<TutorialStepHighlightUI>,
                                                      GameBoard* board,
                                                      std::shared_ptr<ITutorialVisuals> visuals) {
    // Comes on top of the 0.1 s that OverlayFlow has already waited, so at least 0.2 s pass
    // between showing the highlight and looking for the tap.
    return ReadAndTap(board, std::move(visuals), MANDATORY_DELAY_BETWEEN_HIGHLIGHT_UI_STEPS);
}

Fibers::Routine TutorialStepTapClusterLogic::RunStep(std::shared_ptr<TutorialStepTapCluster>,
                                                     GameBoard* board, std::shared_ptr<ITutorialVisuals>) {
    // Any reported move ends the step; narrowing it to the intended cells is left to the white
    // list that OverlayFlow sets.
    return TutorialWaitBoardInputHelper::WaitForMove(board);
}

Fibers::Routine TutorialStepTapPowerPieceLogic::RunStep(std::shared_ptr<TutorialStepTapPowerPiece>,
                                                        GameBoard* board, std::shared_ptr<ITutorialVisuals>) {
    return TutorialWaitBoardInputHelper::WaitForMove(board);
}

std::vector<Coord> TutorialStepTapPowerPieceLogic::GetFocusedCells(const TutorialStepTapPowerPiece&,
                                                                   GameBoard& board) const {
    std::vector<Coord> cells;
    for (IPiece* piece : board.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells)) {
        // A piece without a cell has no coordinate to focus and is left out.
        if (piece->Definition().FindComponentImplementing<IPowerPieceComponent>() != nullptr && piece->Cell())
            cells.push_back(piece->Cell()->coord());
    }
    return cells;
}

std::vector<Coord> TutorialStepTapPowerPieceLogic::GetInputMask(const TutorialStepTapPowerPiece& step,
                                                                GameBoard& board) const {
    // OverlayFlow calls both getters back to back without yielding, so the mask and the focus
    // describe the same board.
    return GetFocusedCells(step, board);
}

Fibers::Routine TutorialStepTriggerExternalTutorialLogic::Run(std::shared_ptr<TutorialStepData> data,
                                                              GameBoard* board,
                                                              std::shared_ptr<ITutorialVisuals> visuals) {
    auto step = std::dynamic_pointer_cast<TutorialStepTriggerExternalTutorial>(data);
    if (!step || board == nullptr) co_return;
    // The request callback is optional, and a record without an Id sends an empty string.
    if (visuals && visuals->ExternalTutorialRequested())
        visuals->ExternalTutorialRequested()(step->Id.value_or(""));
    // A fixed wait ends the step; it does not wait for the external tutorial to finish.
    co_yield Wait(board, DELAY_AFTER_REQUEST);
}

TutorialBoosterHandlerSlot::TutorialBoosterHandlerSlot() : handler_(std::make_shared<WaitBoosterHandler>()) {}

// Null is stored as given, which is why UseBooster checks its handler before each use.
void TutorialBoosterHandlerSlot::Set(std::shared_ptr<TutorialStepUseBoosterLogic::IBoosterHandler> handler) {
    handler_ = std::move(handler);
}

void TutorialBoosterHandlerSlot::Reset(const TutorialStepUseBoosterLogic::IBoosterHandler* handler) {
    if (handler_.get() == handler) handler_ = std::make_shared<WaitBoosterHandler>();
}

TutorialStepUseBoosterLogic::TutorialStepUseBoosterLogic(
    std::shared_ptr<const TutorialBoosterHandlerSlot> handlers)
    : handlers_(handlers ? std::move(handlers) : std::make_shared<TutorialBoosterHandlerSlot>()),
      hideOverlayFiber_(std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update)) {}

Fibers::Routine TutorialStepUseBoosterLogic::Run(std::shared_ptr<TutorialStepData> data, GameBoard* board,
                                                 std::shared_ptr<ITutorialVisuals> visuals) {
    auto step = std::dynamic_pointer_cast<TutorialStepUseBooster>(std::move(data));
    if (!step || board == nullptr) return Fibers::FiberHelper::WaitForFrames(0);
    // UseBooster is static and receives all it needs, so unlike OverlayFlow its routine does not
    // depend on this logic staying alive.
    return UseBooster(std::move(step), handlers_->Handler(), board, std::move(visuals), hideOverlayFiber_);
}

Fibers::Routine TutorialStepUseBoosterLogic::RunStep(std::shared_ptr<TutorialStepUseBooster>, GameBoard*,
                                                     std::shared_ptr<ITutorialVisuals>) {
    // Run above bypasses OverlayFlow, the caller of RunStep, so this only fills in the base's pure
    // virtual.
    return Fibers::FiberHelper::WaitForFrames(0);
}

Fibers::Routine TutorialStepUseBoosterLogic::UseBooster(std::shared_ptr<TutorialStepUseBooster> step,
                                                        std::shared_ptr<IBoosterHandler> handler,
                                                        GameBoard* board,
                                                        std::shared_ptr<ITutorialVisuals> visuals,
                                                        std::shared_ptr<Fibers::Fiber> hideOverlayFiber) {
    // Held for the whole step: a handler set meanwhile serves the next step, not this one.
    SetBoardInput(board, false);
    if (handler) {
        handler->DisableBoosterInput();
        handler->Initialize(*step);
    }
    co_yield Fibers::Fiber::OnExit{[board, handler] {
        SetBoardInput(board, true);
        if (!handler) return;
        handler->EnableBoosterInput();
        // The handler outlives the step (the stand-by one lives as long as the board): it must not keep
        // this step's view alive or call into it later.
        handler->BoosterSelected() = [] {};
    }};

    std::vector<Coord> inputMask = step->InputMask;
    std::vector<Coord> focusedCells = step->FocusedCells;
    if (visuals) {
        visuals->Initialize(TutorialVisualsData(step, focusedCells, inputMask));
        // The step's own cells are held back: the overlay starts with none focused, and
        // InbetweenLogic shows them later.
        co_yield ShowStep(visuals, *step, {}, true);
    }
    if (handler) {
        // A plain callback cannot yield, so the hiding routine is started on a separate fiber.
        handler->BoosterSelected() = [visuals, hideOverlayFiber] {
            if (!visuals) return;
            hideOverlayFiber->Start(visuals->HideHighlightOverlay());
            visuals->HideFinger();
        };
        // The lists are captured by value and passed on by value, so the routine stays valid
        // whenever the handler chooses to build and run it.
        co_yield handler->WaitForBooster(*step, [visuals, focusedCells, inputMask, board] {
            return InbetweenLogic(visuals, focusedCells, inputMask, board);
        });
    }

    SetBoardInput(board, false);
    if (visuals) {
        visuals->HideFinger();
        co_yield HideStep(visuals);
    }
    SetWhiteList(board, {});
}

Fibers::Routine TutorialStepUseBoosterLogic::InbetweenLogic(std::shared_ptr<ITutorialVisuals> visuals,
                                                            std::vector<Coord> focusedCells,
                                                            std::vector<Coord> inputMask, GameBoard* board) {
    if (visuals) {
        visuals->HideMessage();
        // The finger goes to the first cell of the mask: for (2, 3), (4, 3) it points at (2, 3).
        if (!inputMask.empty()) visuals->ShowFinger(inputMask.front());
        if (!focusedCells.empty()) co_yield visuals->ShowHighlightOverlay(focusedCells);
    }
    // Opened only after the overlay routine has finished, so the board takes no tap before the
    // focused cells are shown.
    SetBoardInput(board, true);
    SetWhiteList(board, std::move(inputMask));
}

// The in-between routine is ignored, so with this handler the board stays closed until the step's
// exit hook opens it.
Fibers::Routine WaitBoosterHandler::WaitForBooster(const TutorialStepUseBooster&,
                                                   std::function<Fibers::Routine()>) {
    co_yield Fibers::FiberHelper::Wait(2.0f);
    if (boosterActivated_) boosterActivated_();
}

std::vector<std::shared_ptr<ITutorialStepLogic>>
MakeBoardTutorialStepLogics(std::shared_ptr<const TutorialBoosterHandlerSlot> boosterHandlers) {
    return {std::make_shared<TutorialStepDialogLogic>(),
            std::make_shared<TutorialStepTapClusterLogic>(),
            std::make_shared<TutorialStepUseBoosterLogic>(std::move(boosterHandlers)),
            std::make_shared<TutorialStepHighlightUILogic>(),
            std::make_shared<TutorialStepTapPowerPieceLogic>(),
            std::make_shared<TutorialStepTriggerExternalTutorialLogic>()};
}

} // namespace BoardEngine
