#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/PieceComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class Health;
class IPiece;
class IPieceDefinition;

// One cap of an all-health attacker: the most damage it deals to pieces of one definition.
struct AllHealthAttackDamageCap {
    // The id the designer named; the cap matches the definition of that id by identity.
    std::string pieceDefinition;
    std::int32_t damageCap = 0;

    std::int32_t DamageCap() const { return damageCap; }
    bool MeetsCapRequirement(const IPiece* piece) const;
};

// An attacker whose every hit takes all of the target's hit points, unless a cap for the
// target's definition limits it.
class AllHealthAttackDamage final : public PieceComponent, public ICustomAttackDamage {
public:
    static constexpr const char* Description = "Attacker: each hit takes all of the target's hit points.";
    // The first matching cap decides; later ones are never consulted.
    std::vector<AllHealthAttackDamageCap> damageCaps;

    std::int32_t GetDamage(IPiece* piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(ICustomAttackDamage));
    }
};

// A busy piece of this definition still loses exactly one hit point per hit.
class AlwaysAllowNonDeadlyDamage final : public PieceComponent, public IAllowDamageWhileBusy {
public:
    static constexpr const char* Description = "Takes one point of damage per hit even while busy.";
    bool IsBusyDamageAllowed(const HitInfo& hit, std::int32_t& allowedDamage) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAllowDamageWhileBusy));
    }
};

// A rule offered a hit on a busy piece by the definition's Health, in install order.
class BaseBusyDamageRule : public IAllowDamageWhileBusy {};

// A falling piece that may not fall while busy is stopped where it is and takes the whole hit.
class GravityBusyDamageRule final : public BaseBusyDamageRule {
public:
    bool IsBusyDamageAllowed(const HitInfo& hit, std::int32_t& allowedDamage) const override;
};

// The definition's busy-damage rules, which its Health asks before its own.
class BusyDamageRulesContainer final : public PieceComponent, public IBusyDamageRuleSource {
public:
    static constexpr const char* Description = "Lets chosen rules damage this piece while it is busy.";
    std::vector<std::shared_ptr<const BaseBusyDamageRule>> rules;

    bool IsBusyDamageAllowedByRules(const HitInfo& info, std::int32_t& ruleDamage) const override;
};

// Gives a hittable spawner as many hits to spawn as the piece has hit points.
class HittableSpawnerInitialHealthSynchronizer final : public PieceComponent {
public:
    static constexpr const char* Description = "Spawns when its health runs out.";
    void PieceInitialized(IPiece& piece) const override;
};

} // namespace BoardEngine
