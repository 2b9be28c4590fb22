/*
 * Builds the views of two coloured blockers and two drops, each from a VisualPiece on the root, a
 * "graphics" child and a view component. The builders fill in what that component later works
 * from: skeleton, animation names, skins or pivots per colour, and effects. Animation and skin
 * names are plain strings that must agree between the skeleton made here and the component's
 * settings. BuilderFor picks the builder by id, and Register makes the component types known by
 * name.
 */
#include "board/visuals/colored_blockers/ColoredBlockersPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/colored_blockers/VisualColoredBlockers.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine::ColoredBlockersPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;

} // namespace

// One skeleton serves all colours: the loop gives it a skin per normal colour and records the same
// skin in the view, which then changes colour by changing skin.
void BuildColoredBlock(GameObject& root) {
    root.AddComponent<VisualPiece>("clb");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualColoredBlocker>();
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        // A colour named "Red" gives "BlockerRed". The same string goes to the skeleton and to
        // skinsData, so the name the view looks up is one the skeleton has.
        const std::string skin = std::string("Blocker") + colour.name;
        skins.push_back({skin, {Art::Shape::Diamond, colour.fill, "#", Color::white}});
        view->skinsData.colorSkins.push_back({colour.colors, skin});
    }
    // Static, so it is made on the first call and shared by later ones; skins collected on those
    // later calls are not used. The grey look is the body outside the colour skins.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "clb", {Art::Shape::Diamond, Color(0.6f, 0.6f, 0.6f), "#", Color::white},
        {{"Idle1", 0.6f, {}}, {"Idle2", 0.8f, {}}, {"Tap", 0.3f, {}}}, skins);
    view->spine = Skeleton(graphics, skeleton);
    TemplateParts::AddHitsLeftBadge(root, graphics, "clb");
    view->tapAnimation = "Tap";
    // These must match the names given to MakeSkeleton above. The order matters too: the first
    // idle supplies the resting pose, and playback steps through the list in turn.
    view->idleAnimations = {"Idle1", "Idle2"};
    view->deathEffects = {Effect(BoardEffectTemplates::ColorableParticles),
                          Effect(BoardEffectTemplates::BlowApart)};
    // Drops effects that came back null, so the list holds only ones that can be spawned.
    std::erase(view->deathEffects, nullptr);
}

// Unlike the skinned blocker, this one holds a ready sprite for each colour under its own pivot,
// and the view switches between the pivots by activating them.
void BuildColouredBlock(GameObject& root) {
    root.AddComponent<VisualPiece>("cpb");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualColouredBlocker>();
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        GameObject& pivot = Child(graphics, colour.name);
        AddSprite(pivot, {Art::Shape::Ring, colour.fill, "o", Color::white},
                  std::string("cpb") + colour.name);
        // The pivot is stored with its exact colour value, which ReflectState compares with the
        // piece's.
        view->colorPivots.push_back({&pivot, colour.colors});
    }
    view->removalEffect = Effect(BoardEffectTemplates::ColorableParticles);
}

void BuildDrop(GameObject& root) {
    root.AddComponent<VisualPiece>("Acorn");
    GameObject& graphics = Child(root, "graphics");
    // Shared by all drops built here. "IdleNear" takes 0.5 against 0.7 for "Idle", so a drop close
    // to its collector moves more briskly.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Acorn", {Art::Shape::Circle, Color(0.55f, 0.35f, 0.15f), "A", Color::white},
        {{"Static", 0.1f, {}}, {"Idle", 0.7f, {}}, {"IdleNear", 0.5f, {}}, {"Fall", 0.3f, {}}});
    auto* view = root.AddComponent<VisualDrop>();
    view->spine = Skeleton(graphics, skeleton);
    view->staticAnimation = "Static";
    view->idleAnimation = "Idle";
    view->idleNearCollectionAnimation = "IdleNear";
    view->fallAnimation = "Fall";
}

// The larger drop: the acorn's animations on a bigger, darker body over its 2x2 cells.
void BuildMegaDrop(GameObject& root) {
    root.AddComponent<VisualPiece>("MegaAcorn");
    // The offset and the doubled scale belong together: a one-unit body centred on (0.5, 0.5) and
    // scaled by 2 spans -0.5 to 1.5 on both axes, which is the root's cell and the next one along
    // each axis. Changing one without the other would shift the body off its cells.
    GameObject& graphics = Child(root, "graphics", {0.5f, 0.5f, 0.0f});
    graphics.transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "MegaAcorn", {Art::Shape::Circle, Color(0.42f, 0.25f, 0.1f), "AA", Color::white},
        {{"Static", 0.1f, {}}, {"Idle", 0.9f, {}}, {"IdleNear", 0.6f, {}}, {"Fall", 0.35f, {}}});
    auto* view = root.AddComponent<VisualMegaDrop>();
    view->spine = Skeleton(graphics, skeleton);
    view->staticAnimation = "Static";
    view->idleAnimation = "Idle";
    view->idleNearCollectionAnimation = "IdleNear";
    view->fallAnimation = "Fall";
}

// Ids are compared exactly, case included. An unknown id yields an empty function, which must be
// tested before it is called.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "clb") return &BuildColoredBlock;
    if (pieceId == "cpb") return &BuildColouredBlock;
    if (pieceId == "Acorn") return &BuildDrop;
    if (pieceId == "MegaAcorn") return &BuildMegaDrop;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualColoredBlocker>("VisualColoredBlocker");
    Engine::ComponentTypes::Register<VisualColouredBlocker>("VisualColouredBlocker");
    Engine::ComponentTypes::Register<VisualDrop>("VisualDrop");
    Engine::ComponentTypes::Register<VisualMegaDrop>("VisualMegaDrop");
}

} // namespace BoardEngine::ColoredBlockersPlaceholderTemplate
