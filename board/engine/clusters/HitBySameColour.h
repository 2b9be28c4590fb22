#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

// Only matches of this piece's own color can damage it; power hits always go through.
class HitBySameColour final : public PieceComponent, public IAttackHitFilter {
public:
    static constexpr const char* Description =
        "Only matches of this piece's own color can damage it; power hits always go through.";

    class State final : public RuntimeState {
    public:
        std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<State>(); }
        bool CompareValues(const IRuntimeState*) const override { return true; }
    };

    std::optional<std::type_index> RuntimeDataType() const override { return std::type_index(typeid(State)); }
    std::shared_ptr<IRuntimeState> CreateRuntimeState() const override { return std::make_shared<State>(); }
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackHitFilter));
    }
    // Checked once every state of the piece exists: a piece type without a colour is built wrong.
    void PieceInitialized(IPiece& piece) const override;
    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attack) const override;
};

} // namespace BoardEngine
