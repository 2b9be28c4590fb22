#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/PieceComponent.h"
#include "platform/engine/core/Signal.h"

#include <string>
#include <vector>

namespace BoardEngine {

class IGameBoard;
class IGoalsTracker;
class IPiece;

// A goal piece that counts toward the goal as soon as it is hit, then lingers for a delay before
// disappearing.
class Mailbox final : public PieceComponent, public ICustomGoalCollectable {
public:
    float deathDelay = 0.0f;

    void PieceInitialized(IPiece& piece) const override;
    // Every hit was counted as it landed: the death adds nothing more.
    bool CanCollect(IPiece*) const override { return false; }
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(Mailbox));
        keys.emplace_back(typeid(ICustomGoalCollectable));
    }
};

// Destroys every mailbox still on the board once the mailbox goal is reached.
class MailboxSystem final : public ITickableSystem {
public:
    explicit MailboxSystem(IGameBoard& gameBoard);

    void Start() override {}
    void Tick() override;
    const std::string& MailboxId() const { return mailboxId_; }

private:
    void OnPieceAdded(IPiece* piece);
    void KillPieces();

    std::vector<IPiece*> mailboxes_;
    IGoalsTracker* goalsTracker_;
    // Mixed mailbox kinds are all tracked under the last one added, as the shipped game does.
    std::string mailboxId_;
    Engine::Subscription pieceAdded_;
};

} // namespace BoardEngine
