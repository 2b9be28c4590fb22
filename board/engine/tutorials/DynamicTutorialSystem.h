/*
 * Declares the ticking system that turns board changes into hint requests. Its cached facts,
 * namely whether a valid hint exists, which ids matter and how long to wait, are rebuilt together
 * at Start and after each fired hint. Added pieces set a dirty flag and Tick consumes it. Until
 * Start has run, Tick does nothing, because both flags begin as false.
 */
#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/tutorials/DynamicTutorial.h"
#include "board/engine/tutorials/DynamicTutorialBoardSearcher.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace BoardEngine {
class GameBoardBase;
class IPiece;
class IPieces;
} // namespace BoardEngine

namespace KorvaneModules::DynamicLevelTutorials {

class IDynamicTutorialBoardInput;
class IDynamicTutorialBoardStability;
class IDynamicTutorialMovesTracker;
class IDynamicTutorials;
class IPersistedDynamicTutorialData;

// Watches the board for a situation a hint not yet shown is about, and asks for that hint once.
// It searches only when the board is idle, stable and has changed in a way that matters.
class DynamicTutorialSystem final : public BoardEngine::ITickableSystem {
public:
    DynamicTutorialSystem(std::shared_ptr<IDynamicTutorialBoardSearcher> boardSearcher,
                          std::shared_ptr<IDynamicTutorials> tutorials,
                          IDynamicTutorialBoardStability* stability,
                          IDynamicTutorialBoardInput* tutorialBoardInput,
                          IDynamicTutorialMovesTracker* movesTracker,
                          std::shared_ptr<IPersistedDynamicTutorialData> persistence,
                          BoardEngine::GameBoardBase& gameboard);

    void Start() override;
    void Tick() override;
    // Gives access to the system's own signal, so the reference must not be used after the system
    // is gone.
    Engine::Signal<const DynamicTutorialData&>& DynamicTutorialShouldBeShown() {
        return dynamicTutorialShouldBeShown_;
    }

private:
    void ReiterateValidTutorials();
    // The three helpers that take a list are given the same one by ReiterateValidTutorials, which
    // keeps the cached facts in step with each other.
    bool HasAnyValidTutotrials(const std::vector<std::shared_ptr<IDynamicTutorial>>& list) const;
    void ExtractAllValidIds(const std::vector<std::shared_ptr<IDynamicTutorial>>& list);
    float
    GetMinRequiredWaitForNoInputDuration(const std::vector<std::shared_ptr<IDynamicTutorial>>& list) const;
    void OnPieceAdded(BoardEngine::IPiece* piece);
    void SearchForSuitableTutorialConditions();
    // Both TryInvoke methods return true only after raising the signal and recording the hint, so
    // the caller must then stop its search.
    bool TryInvokeSinglePieceTutorial(const std::shared_ptr<IDynamicTutorial>& tutorial,
                                      const PieceCellsById& pieceCellsById);
    bool TryInvokeFullPieceCombinationTutorial(const std::shared_ptr<IDynamicTutorial>& tutorial,
                                               const PieceCellsById& pieceCellsById);
    void PersistAndReiterateSetup(const std::shared_ptr<IDynamicTutorial>& dynamicTutorial);

    std::shared_ptr<IDynamicTutorialBoardSearcher> boardSearcher_;
    std::shared_ptr<IDynamicTutorials> tutorials_;
    // These three parts are borrowed and must outlive the system. If one is null, Tick returns
    // before searching.
    IDynamicTutorialBoardStability* stability_;
    IDynamicTutorialBoardInput* tutorialBoardInput_;
    IDynamicTutorialMovesTracker* movesTracker_;
    std::shared_ptr<IPersistedDynamicTutorialData> persistence_;
    // Refers to the board's own pieces, so the board must outlive the system.
    BoardEngine::IPieces& pieces_;
    // Set by Start and by added pieces with a relevant id; cleared after a search.
    bool isDirty_ = false;
    bool hasValidTutorials_ = false;
    float minWaitForNoInputDuration_ = 0;
    // The ids of all valid hints taken together, used both to filter added pieces and to sort the
    // board's cells.
    std::unordered_set<std::string> validIds_;
    // Listeners get a reference to a temporary payload, so one that needs the data after the call
    // must copy it.
    Engine::Signal<const DynamicTutorialData&> dynamicTutorialShouldBeShown_;
    // Declared last and therefore destroyed first, while the members its callback uses still
    // exist.
    Engine::Subscription pieceAdded_;
};

} // namespace KorvaneModules::DynamicLevelTutorials
