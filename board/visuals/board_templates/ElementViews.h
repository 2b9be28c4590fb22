#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace BoardEngine {

// One folder of the board's views under board/visuals, as the board's templates compose it.
struct ElementView {
    std::string_view folder;
    // Its component types and templates; safe to call again.
    void (*registerTypes)();
    // The view of one of its pieces by catalogue id, none for ids it does not claim; null when its
    // pieces have no views of their own (its parts sit on the board only).
    std::function<void(Engine::GameObject&)> (*builderFor)(const std::string& pieceId) = nullptr;
};

// Every folder of piece views, in the order their types are registered. No two claim one id, so
// a piece finds its view whatever the order; a new element's view adds one line.
std::span<const ElementView> ElementViews();

} // namespace BoardEngine
