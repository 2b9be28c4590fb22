/*
 * Declares windows that span several cells, the system that groups them and the goal that counts
 * them. Each window piece carries a WindowState with its group id, and WindowSystem builds a
 * WindowGroup from the states sharing an id. Groups hold plain pointers to pieces and states they
 * do not own. The goal logic keeps a reference to the system and listens to its signals, so the
 * system has to outlive it.
 */
#pragma once

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/GoalLogics.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class IBoardClock;
class IGameBoard;
class IPiece;
class IPieces;

// A window piece's group. Level data stores it as "WindowState": "g" group, "m" middle piece
// (recomputed when the board starts).
class WindowState final : public RuntimeState, public TargetValueEvaluation::Elements::IWindowState {
public:
    std::int32_t GroupId = 0;

    bool IsMiddlePiece() const override { return isMiddlePiece_; }
    // Set by WindowSystem::Start for each grouped piece, which overrides whatever value the state
    // held before.
    void SetIsMiddlePiece(bool value) { isMiddlePiece_ = value; }

    // Carries the state itself, so one handler can serve the pieces of all groups.
    Engine::Signal<WindowState*>& WindowDying() { return windowDying_; }
    void FireWindowDying() { windowDying_.Raise(this); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    bool isMiddlePiece_ = false;
    Engine::Signal<WindowState*> windowDying_;
};

// One cell of a window; a piece whose eight neighbours all belong to its window takes no hit.
class Window final : public PieceComponentOf<WindowState>, public TargetValueEvaluation::Elements::IWindow {
public:
    static constexpr const char* Description =
        "A window over several cells: it holds the pieces under it until it breaks.";
    void PieceInitialized(IPiece& piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<WindowState>::AppendKeyTypes(keys);
        // Adds the interface to the component's keys beside those of the base, so it is listed
        // under IWindow as well.
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IWindow));
    }

protected:
    // Left empty because the piece settings hold nothing for the state: the group id belongs to
    // level data and the middle flag is computed at the start.
    void SetInitialState(WindowState&) const override {}
};

// What belongs to one window: its pieces, their states, the cells covered and the pieces locked
// beneath. It is filled during WindowSystem::Start.
class WindowGroup final {
public:
    explicit WindowGroup(std::int32_t groupId) : GroupId(groupId) {}
    const std::int32_t GroupId;

    // Parallel to WindowStates(): Add appends to both, so equal indexes belong together. An entry
    // is null if the state had no piece.
    const std::vector<IPiece*>& Pieces() const { return pieces_; }
    const std::vector<WindowState*>& WindowStates() const { return states_; }
    const std::unordered_set<Coord>& Coords() const { return coords_; }
    const std::vector<IPiece*>& LockedPieces() const { return locked_; }

    void Add(WindowState* state);
    void AddLockedPiece(IPiece* piece) { locked_.push_back(piece); }

private:
    std::vector<IPiece*> pieces_;
    std::vector<WindowState*> states_;
    // A set, because neighbour checks ask up to eight times per piece whether a coordinate is
    // covered.
    std::unordered_set<Coord> coords_;
    std::vector<IPiece*> locked_;
};

class WindowSystem final : public ISystem {
public:
    // How long locked pieces stay locked after their window breaks, in the time unit of
    // BoardTime::Wait.
    static constexpr float PIECE_LOCK_TIME = 0.5f;

    // Held by the pieces under a window: they take no damage meanwhile.
    class BusyState final : public IBusyStateOverrideAllowDamageWhileBusy {
    public:
        bool IsBusyDamageAllowed(const HitInfo&, std::int32_t& allowedDamage) const override {
            // Zero is written as well as returning false, so a caller that reads only the amount
            // also gets no damage.
            allowedDamage = 0;
            return false;
        }
    };

    WindowSystem(IPieces& pieces, IGameBoard& gameBoard, IGoalLogicFactoryRegistry& goalLogicFactoryRegistry);
    ~WindowSystem() override;

    void Start() override;

    // Live groups only, in the order in which Start first met them; a broken group is gone from
    // here.
    const std::vector<WindowGroup*>& WindowGroups() const { return windowGroupList_; }
    WindowGroup* GetWindowGroup(std::int32_t groupId) const;
    // The offsets, from the state's cell, of the neighbouring cells its own window covers: sides
    // first (up, down, left, right), then the diagonals when asked.
    std::vector<Coord> GetNeighbors(const WindowState& windowState, bool includeDiagonals) const;
    // The state of the same group whose piece is in the cell at that offset, or null if there is
    // none.
    WindowState* GetNeighbor(const WindowState& windowState, Coord offset) const;

    // Raised once per broken window with the piece that died first and the group id.
    Engine::Signal<IPiece*, std::int32_t>& GroupRemoved() { return groupRemoved_; }
    // Raised at the end of Start; the goal logic has to be subscribed before then to begin its
    // tracking.
    Engine::Signal<>& Initialized() { return initialized_; }

private:
    WindowGroup& GetOrCreateWindowGroup(std::int32_t id);
    bool IsMiddlePiece(const WindowState& state) const;
    void OnWindowDying(WindowState* state);
    static Fibers::Routine ReleasePieces(std::shared_ptr<const IBoardClock> clock,
                                         std::vector<IPiece*> locked);

    IPieces& pieces_;
    IGameBoard& gameBoard_;
    // Owns the groups, including broken ones, for the system's whole life.
    std::map<std::int32_t, std::unique_ptr<WindowGroup>> windowGroupDictionary_;
    std::vector<WindowGroup*> windowGroupList_;
    // Holding the subscription keeps the handler active, and erasing the entry ends it.
    std::map<WindowState*, Engine::Subscription> dyingSubscriptions_;
    Engine::Signal<IPiece*, std::int32_t> groupRemoved_;
    Engine::Signal<> initialized_;
};

// A goal on windows: each broken window counts once.
class WindowGoalLogic final : public IGoalData, public IGoalConsumer {
public:
    WindowGoalLogic(WindowSystem& windowSystem, std::shared_ptr<const LevelGoal> levelGoal);

    Engine::Signal<IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    Engine::Signal<>& GoalStateChanged() override { return goalStateChanged_; }
    const std::string& PieceId() const override { return pieceId_; }
    MatchColors Colors() const override { return levelGoal_->Colors; }
    std::int32_t GoalAmountLeft() const override;
    // A stored result, recalculated when the system is initialized and when a window piece's hit
    // points change.
    std::int32_t GoalDistanceLeft() const override { return goalDistanceLeft_; }
    bool IsCollectItemGoal() const override { return false; }
    // Looks at the live groups whatever the goal's amount is, so it turns true when the last
    // window has gone.
    bool IsGoalComplete() const override { return windowSystem_.WindowGroups().empty(); }
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell* cell) const override;
    // Windows count through their groups' breaking.
    void ConsumePieceToGoal(IPiece*) override {}

    // Recognises a window piece by its state rather than by its id; a null piece is not one.
    static bool PieceTrackingPredicate(const IPiece* piece);

private:
    void OnInitialized();
    void OnGroupRemoved(IPiece* piece, std::int32_t groupId);
    void CalculateGoalDistanceForGroup(std::int32_t groupId);
    void CalculateTotalGoalDistance();

    WindowSystem& windowSystem_;
    // Has to stay declared before pieceId_ and amountLeft_, which the constructor initializes by
    // reading through this pointer.
    std::shared_ptr<const LevelGoal> levelGoal_;
    std::string pieceId_;
    std::int32_t amountLeft_;
    // Fewest hit points per group, by group id; the entry is erased when the group breaks.
    std::map<std::int32_t, std::int32_t> amountLeftPerGroup_;
    std::int32_t goalDistanceLeft_ = 0;
    Engine::Signal<IPiece*> pieceCollected_;
    Engine::Signal<IPiece*> pieceAdded_;
    Engine::Signal<> goalStateChanged_;
    // Keeps the handlers on the system and on the pieces' health alive as long as this goal logic,
    // whose pointer they capture.
    std::vector<Engine::Subscription> subscriptions_;
};

// Creates the window goal logic under the id "Window"; WindowSystem registers it in its
// constructor and passes itself in.
class WindowGoalLogicFactory final : public IGoalLogicFactory {
public:
    explicit WindowGoalLogicFactory(WindowSystem& windowSystem) : windowSystem_(windowSystem) {}
    const std::string& ID() const override { return id_; }
    std::shared_ptr<IGoalData> CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                            const SpawningConfiguration*) override;

private:
    WindowSystem& windowSystem_;
    std::string id_ = "Window";
};

} // namespace BoardEngine
