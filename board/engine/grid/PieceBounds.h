#pragma once

#include <cstdint>
#include <string>

namespace BoardEngine {

class IPiece;

// Size is the sum of both extents plus one, not the number of cells.
class PieceBounds {
public:
    PieceBounds(std::int32_t minX, std::int32_t maxX, std::int32_t minY, std::int32_t maxY);
    std::int32_t Size() const { return size_; }
    std::int32_t MinX() const { return minX_; }
    std::int32_t MaxX() const { return maxX_; }
    std::int32_t MinY() const { return minY_; }
    std::int32_t MaxY() const { return maxY_; }
    std::string ToString() const;

private:
    std::int32_t size_, minX_, maxX_, minY_, maxY_;
};

class IPieceBoundsUtility {
public:
    virtual ~IPieceBoundsUtility() = default;
    virtual PieceBounds CalculateBoundsFromDynamicMultiCellPiece(const IPiece* piece) const = 0;
};

class PieceBoundsUtility final : public IPieceBoundsUtility {
public:
    // All zero for a piece without a dynamic multi-cell state; the piece stands on a cell.
    PieceBounds CalculateBoundsFromDynamicMultiCellPiece(const IPiece* piece) const override;
};

} // namespace BoardEngine
