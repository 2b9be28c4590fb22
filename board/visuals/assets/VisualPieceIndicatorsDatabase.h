#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BoardEngine {

// The small icons that stand for a piece type, as templates by piece id.
struct VisualPieceIndicatorEntry {
    std::string pieceId;
    std::string templatePath;
};

struct VisualPieceIndicatorsDatabase {
    std::vector<VisualPieceIndicatorEntry> pieceIndicators;

    // The first indicator of the piece id, or none.
    const VisualPieceIndicatorEntry* GetPieceIndicator(std::string_view pieceId) const;
    const std::vector<VisualPieceIndicatorEntry>& IterateIndicators() const { return pieceIndicators; }

    // Entries without a piece id or template are logged and skipped; none for text that is not a
    // database.
    static std::shared_ptr<VisualPieceIndicatorsDatabase> FromJson(std::string_view json);
};

} // namespace BoardEngine
