#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

namespace BoardEngine {

// Starts colorless and permanently takes the color of the first hit that lands on it;
// afterwards only matches of that color (or power hits) can damage it.
class HittableColorable final : public PieceComponent, public IAttackHitFilter {
public:
    static constexpr const char* Description =
        "Starts colorless and permanently takes the color of the first hit that lands on it; afterwards only "
        "matches of that color "
        "(or power hits) can damage it.";

    class State final : public RuntimeState {
    public:
        Engine::Signal<MatchColors> ColoredByHit;
        bool HasReceivedColor = false;
        bool HasPlayedFirstHitAnimationOnce = false;

        std::shared_ptr<IRuntimeState> CreateCopy() const override;
        bool CompareValues(const IRuntimeState* other) const override;

        void OnWasHit(const HitInfo& hit);
    };

    std::optional<std::type_index> RuntimeDataType() const override { return std::type_index(typeid(State)); }
    std::shared_ptr<IRuntimeState> CreateRuntimeState() const override { return std::make_shared<State>(); }
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackHitFilter));
    }
    // Checks the piece's colour and health, then follows its hits for the piece's life.
    void PieceInitialized(IPiece& piece) const override;
    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attack) const override;
};

} // namespace BoardEngine
