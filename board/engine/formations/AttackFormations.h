/*
 * Turns a piece's attack into a list of offsets through one interface, whichever shape the piece
 * carries. Each shape is a piece component that adds the interface to its lookup keys. The custom,
 * neighbour and square shapes ignore the piece passed in, while the line reads its direction from
 * the piece's runtime state, which signals when that direction is set.
 */
#pragma once

#include "board/engine/formations/BaseCoordFormation.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

class IPiece;

// The offsets a power attack covers; the caller owns the list it gets.
class IAttackFormation {
public:
    virtual ~IAttackFormation() = default;
    virtual std::vector<Coord> GetFormation(IPiece* thisPiece) const = 0;
};

class CustomAttackFormation final : public PieceComponent, public IAttackFormation {
public:
    CoordFormation4x4 formation;
    const CoordFormation4x4& Formation() const { return formation; }
    // Returns a copy of the authored list, so a caller may change what it gets without touching
    // the component.
    std::vector<Coord> GetFormation(IPiece*) const override { return formation.coords; }
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        // The interface key goes in beside the base class's keys, so the component is also listed
        // as an IAttackFormation.
        keys.emplace_back(typeid(IAttackFormation));
    }
};

class LineAttackFormation;

namespace LineAttackFormationTypes {
// Horizontal runs along x and Vertical along y.
enum class Direction : std::int32_t { Horizontal = 0, Vertical = 1 };

// The line a rocket-like piece attacks along.
class State final : public RuntimeState {
public:
    State();
    Engine::Signal<> Changed;
    // Copied and compared with the direction, but setting it raises no signal.
    bool WasRotated = false;

    Direction GetDirection() const { return direction_; }
    // Announces every assignment, also of the value it already holds.
    void SetDirection(Direction value) {
        // Stored before the signal is raised, so a listener calling GetDirection sees the new
        // value.
        direction_ = value;
        Changed.Raise();
    }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    Direction direction_ = Direction::Horizontal;
    // Declared after Changed, so it is destroyed first and the subscription ends while its signal
    // still exists.
    Engine::Subscription noOp_;
};
} // namespace LineAttackFormationTypes

class LineAttackFormation final : public PieceComponentOf<LineAttackFormationTypes::State>,
                                  public IAttackFormation {
public:
    using Direction = LineAttackFormationTypes::Direction;
    using State = LineAttackFormationTypes::State;
    // An exclusive bound: the farthest offset is 19 cells from the origin.
    static constexpr std::int32_t MAX_DISTANCE = 20;

    std::vector<Coord> GetFormation(IPiece* thisPiece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<State>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackFormation));
    }

protected:
    // New pieces start horizontal; whoever spawns one sets its direction.
    void SetInitialState(State&) const override {}
};

class NeighbourAttackFormation final : public PieceComponent, public IAttackFormation {
public:
    std::vector<Coord> GetFormation(IPiece*) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackFormation));
    }
};

class SquareAttackFormation final : public PieceComponent, public IAttackFormation {
public:
    // The reach from the origin to each side: 1 gives the corners (-1,-1) and (1,1), and 0 puts
    // both on the origin.
    std::int32_t size = 1;
    std::vector<Coord> GetFormation(IPiece*) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackFormation));
    }
};

} // namespace BoardEngine
