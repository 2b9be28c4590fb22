#pragma once

#include <array>
#include <string>
#include <string_view>

namespace BoardEngine {

// The special systems that pieces with more than one hit point bring into a level.
struct SpecialSystemItemsConsts {
    static constexpr const char* SNAIL_SHELL_PIECE_ID = "hbwg";
    static constexpr const char* TREE_STUMP_PIECE_ID = "hbng";
    static constexpr const char* SNAIL_SHELL_MORE_HP_ID = "SnailShellMoreHP";
    static constexpr const char* TREE_STUMP_MORE_HP_ID = "TreeStumpMoreHP";

    // Parallel tables: the piece at an index of the first brings the system at that index of the second.
    static constexpr std::array<const char*, 2> PieceIds = {SNAIL_SHELL_PIECE_ID, TREE_STUMP_PIECE_ID};
    static constexpr std::array<const char*, 2> ContantsValues = {SNAIL_SHELL_MORE_HP_ID,
                                                                  TREE_STUMP_MORE_HP_ID};

    // Empty for a piece that brings none.
    static std::string GetSpecialSystemIdForPiece(std::string_view pieceId) {
        for (std::size_t i = 0; i < PieceIds.size(); ++i)
            if (pieceId == PieceIds[i]) return ContantsValues[i];
        return {};
    }
};

} // namespace BoardEngine
