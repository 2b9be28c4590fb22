#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/targets/IAvailableTargetsCache.h"
#include "core/fibers/Routine.h"

#include <functional>

namespace BoardEngine {

class AttackScope;
class IPiece;

// What a seeker does on arrival: (target coordinate, seeker piece, the seeker's attack scope).
using SeekerAttackCallback = std::function<Fibers::Routine(Coord, IPiece*, AttackScope*)>;

// A searcher that hands out one target chosen by someone else (the propeller carry): a seeker
// waits for the choice before it locks, and searches again as soon as the choice changes.
class IFixedTargetSearcher : public TargetValueEvaluation::ITargetSearcher {
public:
    virtual bool IsTargetSelected() const = 0;
    virtual bool HasPendingTargetUpdate() const = 0;
};

} // namespace BoardEngine
