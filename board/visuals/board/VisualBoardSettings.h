#pragma once

#include "board/visuals/catalogue/VisualPieceCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

// The visual board's settings asset: the view catalogue and the depth steps.
class VisualBoardSettings {
public:
    // Shown, with a logged error, for a piece id the catalogue does not list.
    static constexpr const char* MissingPieceTemplate = "VisualPieces/Missing";

    std::shared_ptr<VisualPieceCollection> visualPieceCollection = std::make_shared<VisualPieceCollection>();
    float zOffsetPerTile = 0.1f;
    float zOffsetPerLayer = -0.01f;
    float xOffsetPerTile = 0.1f;
    bool disablePieceIdleAnimationsInLowTieredDevices = false;

    const Engine::GameObject* GetVisualPrefab(const std::string& id) const;
    const Engine::GameObject* GetVisualPrefab(const std::string& id, const std::string& overrideId) const;
    std::vector<const Engine::GameObject*> VisualPieces() const {
        return visualPieceCollection->GetVisualPieces();
    }
};

} // namespace BoardEngine
