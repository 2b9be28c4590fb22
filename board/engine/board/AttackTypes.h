/*
 * An attack starts as a CellAttackInfo aimed at a cell; resolving it picks a piece and completes a
 * HitInfo, which the hit events then carry. The interfaces are looked up as components of a
 * piece's definition.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {

class IPiece;
class AttackScope;

// Bit flags: Click | Power is 3, and a piece whose definition lacks either bit is passed over.
// None passes every mask.
enum class HitType : std::int32_t { None = 0, Click = 1, Power = 2, Neighbor = 4 };
constexpr HitType operator|(HitType a, HitType b) {
    return static_cast<HitType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

class ICustomAttackDamage {
public:
    virtual ~ICustomAttackDamage() = default;
    virtual std::int32_t GetDamage(IPiece* piece) const = 0;
};

// Small value records, copied wherever they go.
struct CellAttackInfo {
    HitType hitType = HitType::None;
    Coord at;
    std::int32_t matchColours = 0;
    AttackScope* attackScope = nullptr;
    IPiece* attacker = nullptr;
    // Null counts as 1 damage when the cell resolver picks the piece.
    const ICustomAttackDamage* attackDamage = nullptr;
    std::shared_ptr<void> customAttackData;
};

struct HitInfo {
    IPiece* piece = nullptr;
    std::int32_t damage = 0;
    CellAttackInfo attackInfo;
};

class IAllowDamageWhileBusy {
public:
    virtual ~IAllowDamageWhileBusy() = default;
    // If the hit goes ahead, allowedDamage replaces its damage.
    virtual bool IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const = 0;
};

class IAttackHitFilter {
public:
    virtual ~IAttackHitFilter() = default;
    virtual bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const = 0;
};

} // namespace BoardEngine
