#pragma once

#include <cstdint>
#include <string>

namespace BoardEngine::TargetValueEvaluation {

// A piece type (by its definition id: definitions are shared by every board) and a value.
class PieceValue {
public:
    std::string pieceDefinition;
    std::int32_t value = 0;
};

} // namespace BoardEngine::TargetValueEvaluation
