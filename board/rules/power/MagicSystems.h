#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicConsoleCommands.h"
#include "platform/engine/core/Signal.h"

#include <optional>
#include <vector>

namespace BoardEngine {

class AttackScope;
class AttackSystem;
class ICell;
class ICells;
class IPiece;
class IPieces;

// A combo logic that runs a magic: other magic logic waits while one is listed.
class IMagicComboLogic {
public:
    virtual ~IMagicComboLogic() = default;
};

// Which magics are going off and which magic combos run, so other magic logic can wait.
class MagicBlockingSystem final : public SystemNoStart {
public:
    bool IsMagicActive() const { return !activeMagicComponents_.empty(); }
    bool IsMagicComboActive() const { return !activeMagicCombos_.empty(); }
    void AddActiveMagic(const Magic* activeMagic) { activeMagicComponents_.push_back(activeMagic); }
    void RemoveActiveMagic(const Magic* activeMagic);
    // Only magic combos are listed; a null or any other logic is ignored.
    template <class Logic> void AddMagicCombo(Logic* combo) {
        if (auto* magicCombo = dynamic_cast<const IMagicComboLogic*>(combo))
            activeMagicCombos_.push_back(magicCombo);
    }
    template <class Logic> void RemoveMagicCombo(Logic* combo) {
        RemoveCombo(dynamic_cast<const IMagicComboLogic*>(combo));
    }

private:
    void RemoveCombo(const IMagicComboLogic* combo);

    std::vector<const Magic*> activeMagicComponents_; // one entry per magic going off
    std::vector<const IMagicComboLogic*> activeMagicCombos_;
};

class ISuperMagicEventSystem {
public:
    virtual ~ISuperMagicEventSystem() = default;
    virtual bool IsSuperMagicEventActive() const = 0;
};

// Whether the super magic live event is on for this level; fixed for the attempt.
class SuperMagicEventSystem final : public SystemNoStart, public ISuperMagicEventSystem {
public:
    explicit SuperMagicEventSystem(bool isSuperMagicEventActive)
        : isSuperMagicEventActive_(isSuperMagicEventActive) {}
    // Asks the event once: the answer holds for the whole attempt. A developer's forced flask
    // wins over the event's.
    explicit SuperMagicEventSystem(const ISuperMagicEvent& superMagicEvent,
                                   std::optional<bool> forcedSuperMagicFlask = std::nullopt)
        : SuperMagicEventSystem(forcedSuperMagicFlask.value_or(superMagicEvent.IsActive())) {}
    bool IsSuperMagicEventActive() const override { return isSuperMagicEventActive_; }

private:
    bool isSuperMagicEventActive_;
};

// Hits magic targets and marks super magics; owns the board's shared colour handler.
class MagicAttackingSystem final : public SystemNoStart {
public:
    MagicAttackingSystem(AttackSystem& attackSystem, const ICells& cells, IPieces& pieces,
                         const ISuperMagicEventSystem* superMagicEventSystem);

    // A magic of this board that went off and found nothing to hit, once its failure wait is over.
    Engine::Signal<IPiece*>& AttackFailed() { return attackFailed_; }
    void RaiseAttackFailed(IPiece* magicPiece) { attackFailed_.Raise(magicPiece); }

    MagicColorHandler& GetMagicColorHandler() { return magicColorHandler_; }
    void OnPieceAdded(IPiece* piece);
    void AttackPieceAndNeighborsIfNotCaged(IPiece* pieceToAttack, IPiece* attackerPiece,
                                           AttackScope& attackScope);
    static void AttackNeighbors(const ICell& cell, AttackScope& attackScope);
    AttackScope& CreateAttackScope();

private:
    AttackSystem& attackSystem_;
    const ICells& cells_;
    const ISuperMagicEventSystem* superMagicEventSystem_;
    MagicColorHandler magicColorHandler_;
    Engine::Signal<IPiece*> attackFailed_;
    Engine::Subscription pieceAdded_;
};

} // namespace BoardEngine
