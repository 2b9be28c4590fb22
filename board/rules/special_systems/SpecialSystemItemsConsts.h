#pragma once

#include <string>
#include <string_view>

namespace BoardEngine {

// The special systems that pieces with more than one hit point bring into a level.
struct SpecialSystemItemsConsts {
    static constexpr const char* SnailShellMoreHP = "SnailShellMoreHP";
    static constexpr const char* TreeStumpMoreHP = "TreeStumpMoreHP";

    // Empty for a piece that brings none.
    static std::string GetSpecialSystemIdForPiece(std::string_view pieceId) {
        if (pieceId == "hbwg") return SnailShellMoreHP;
        if (pieceId == "hbng") return TreeStumpMoreHP;
        return {};
    }
};

} // namespace BoardEngine
