/*
 * Assembles a folding block's view out of simple sprites: one child object per shape the block can
 * take, plus bare transforms that mark its outer corners and the place of its death effect.
 * BuilderFor hands out the build function by piece id, and the VisualFoldingPiece filled in here
 * later shows the shape that matches the piece's size and fold side. Register makes that component
 * type known by name.
 */
#include "board/visuals/folding_piece/FoldingPiecePlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/folding_piece/VisualFoldingPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::FoldingPiecePlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

void BuildFoldingPiece(GameObject& root) {
    root.AddComponent<VisualPiece>("FoldingBlock");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualFoldingPiece>();
    // The view stands on the piece's lowest, leftmost cell; each shape covers its own cells.
    const struct {
        const char* name;
        std::int32_t size;
        // Compared exactly with the fold's side, so a half needs one entry per side even where two
        // look alike, as HalfTop and HalfBottom do.
        FoldingDirection side;
        // The mean of the covered cells, whose centres lie on whole numbers: the unfolded block
        // spans 0 and 1 on both axes, hence (0.5, 0.5), and HalfTop spans two cells of the bottom
        // row, hence (0.5, 0).
        Engine::Vector3 centre;
        Engine::Vector3 scale;
    } shapes[] = {{"Unfolded", 4, FoldingDirection::None, {0.5f, 0.5f, 0.0f}, {2.0f, 2.0f, 1.0f}},
                  {"HalfTop", 2, FoldingDirection::Top, {0.5f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}},
                  {"HalfBottom", 2, FoldingDirection::Bottom, {0.5f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}},
                  {"HalfLeft", 2, FoldingDirection::Left, {0.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 1.0f}},
                  {"HalfRight", 2, FoldingDirection::Right, {0.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 1.0f}},
                  {"Quarter", 1, FoldingDirection::None, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}};
    const auto fold = Tone("FoldingBlock_Fold", "7c2e5a9d0b4f4e1a8c6d3b2f1e0a9d8c");
    for (const auto& shape : shapes) {
        GameObject& pivot = Child(graphics, shape.name, shape.centre);
        pivot.transform()->SetLocalScale(shape.scale);
        // The glyph counts the hits left, as every count on a piece does (four cells take three
        // folds); a fold's side shows as the shape's stretch.
        Art::PieceLook look = Art::LookOf("FoldingBlock");
        // Four cells show F3, two show F2 and one shows F1.
        look.glyph = "F" + std::to_string(shape.size == 4 ? 3 : shape.size);
        AddSprite(pivot, look, "Folding" + std::string(shape.name));
        view->visualStates.push_back(
            {&pivot, shape.size, shape.side, Effect(BoardEffectTemplates::BlowApart), fold});
    }
    // The corners hang from graphics, not from a shape, so hiding or stretching a shape leaves
    // them in place. They lie half a cell outside the cell centres 0 and 1, hence -0.5 and 1.5.
    view->bottomLeftPivot = Child(graphics, "BottomLeft", {-0.5f, -0.5f, 0.0f}).transform();
    view->bottomRightPivot = Child(graphics, "BottomRight", {1.5f, -0.5f, 0.0f}).transform();
    view->topLeftPivot = Child(graphics, "TopLeft", {-0.5f, 1.5f, 0.0f}).transform();
    view->topRightPivot = Child(graphics, "TopRight", {1.5f, 1.5f, 0.0f}).transform();
    view->midPivotDirectionMultipler = 0.5f;
    view->deathEffectPivot = Child(graphics, "DeathPivot", {0.0f, 0.0f, -1.0f}).transform();
    view->deathEffect = Effect(BoardEffectTemplates::Shockwave);
    view->deathSoundEffect = Tone("FoldingBlock_Death", "3f8a1c6e5d2b4a7f9e0c1d2b3a4f5e6d");
}

// Another id gives an empty function, which has to be tested before it is called.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "FoldingBlock") return &BuildFoldingPiece;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualFoldingPiece>("VisualFoldingPiece");
}

} // namespace BoardEngine::FoldingPiecePlaceholderTemplate
