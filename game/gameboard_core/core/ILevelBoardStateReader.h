#pragma once

#include <cstdint>
#include <string>

namespace BrisevaleGameboardGameCore {

// Live counters of the board session being played, for the attempt record and analytics.
class ILevelBoardStateReader {
public:
    virtual ~ILevelBoardStateReader() = default;
    virtual std::int32_t GetMovesLeft() = 0;
    virtual std::int32_t GetMovesUsed() = 0;
    virtual std::int32_t GetMovesAddedBySource(const std::string& source) = 0;
    virtual std::int32_t GetBoostersLeftOnBoard() = 0;
};

} // namespace BrisevaleGameboardGameCore
