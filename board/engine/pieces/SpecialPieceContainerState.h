#pragma once

#include "board/engine/pieces/RuntimeState.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

// The weighted list a special piece container picks its piece from. Level data stores it as
// "SpecialPieceContainerState" with entries "ptsi"; an empty list means the defaults.
class SpecialPieceContainerState final : public RuntimeState {
public:
    struct PieceToSpawnInfo {
        std::string PieceId;
        // Installed on the released piece in place of its states of the same types.
        std::vector<std::shared_ptr<IRuntimeState>> PieceStates;
        float Weight = 0.0f;
    };

    std::vector<PieceToSpawnInfo> PiecesToSpawn;

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<SpecialPieceContainerState>();
        for (const auto& info : PiecesToSpawn) {
            PieceToSpawnInfo entry{info.PieceId, {}, info.Weight};
            for (const auto& state : info.PieceStates)
                if (state) entry.PieceStates.push_back(state->CreateCopy());
            copy->PiecesToSpawn.push_back(std::move(entry));
        }
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const SpecialPieceContainerState*>(other);
        if (o == nullptr || o->PiecesToSpawn.size() != PiecesToSpawn.size()) return false;
        for (std::size_t i = 0; i < PiecesToSpawn.size(); ++i) {
            const auto& a = PiecesToSpawn[i];
            const auto& b = o->PiecesToSpawn[i];
            if (a.PieceId != b.PieceId || a.Weight != b.Weight ||
                a.PieceStates.size() != b.PieceStates.size())
                return false;
            for (std::size_t j = 0; j < a.PieceStates.size(); ++j)
                if (!a.PieceStates[j] || !b.PieceStates[j] ||
                    !a.PieceStates[j]->CompareValues(b.PieceStates[j].get()))
                    return false;
        }
        return true;
    }
};

} // namespace BoardEngine
