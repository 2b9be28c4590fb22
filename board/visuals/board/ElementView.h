#pragma once

#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine {

// What one folder of the board's views adds to the board's templates. Each folder declares its own
// as `View` in its <Name>PlaceholderTemplate.h, where the build finds it: the board's list of views
// is made from those headers (board_templates/ElementViews.h).
struct ElementViewEntry {
    // Its component types and templates; safe to call again.
    void (*registerTypes)();
    // The view of one of its pieces by catalogue id, none for ids it does not claim; null when its
    // pieces have no views of their own (its parts sit on the board only).
    std::function<void(Engine::GameObject&)> (*builderFor)(const std::string& pieceId) = nullptr;
    // Its parts on the visual board itself, null when it has none. They are added right after the
    // part named `boardPartsAfter`: one of the board's own (`VisualBoardPartOrder`) or another
    // view's folder, as a board system names the row it ticks after.
    void (*addBoardParts)(Engine::GameObject& visualBoardRoot) = nullptr;
    const char* boardPartsAfter = nullptr;
};

} // namespace BoardEngine
