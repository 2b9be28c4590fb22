/*
 * Sets up what the board needs at its spawn points: a mask for the pieces that drop in, and
 * indicators that picture the pieces of a spawn. Register files one builder per indicator under a
 * path made from the piece id, along with the group object that holds them. AddBoardSystems then
 * attaches the mask and the blocked spawn system to the board's root. Register must run first,
 * because AddBoardSystems loads the group's template by its path.
 */
#include "board/visuals/spawn_points/SpawnPointsPlaceholderTemplate.h"

#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/spawn_points/VisualBlockedSpawnSystem.h"
#include "board/visuals/spawn_points/VisualBoardSpawnMask.h"
#include "board/visuals/spawn_points/VisualPieceIndicators.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/surround/BoardSurroundMaskMesh.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshMask.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine::SpawnPointsPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::SpriteChild;

// Appends the id to a common prefix. Anything that loads an indicator must form its path the same
// way, as the id is the only part that differs.
std::string IndicatorPath(const std::string& pieceId) {
    return std::string(PieceIndicatorsPath) + pieceId;
}

// The container is a child of its own, so the indicators put into it share one offset from the
// spawn point.
void BuildSpawnIndicator(GameObject& root) {
    auto* group = root.AddComponent<VisualSpawnIndicator>();
    group->piecesContainer = Child(root, "Pieces", {0.0f, 0.55f, -0.5f}).transform();
}

// Made once and shared by the normal indicators. Each entry joins a match colour to a sprite name
// and a fill, both taken from the same list of colours.
std::shared_ptr<const VisualNormalPieceSettings> IndicatorNormalSettings() {
    static const auto settings = [] {
        auto s = std::make_shared<VisualNormalPieceSettings>();
        s->normalPieceCollection = Art::NormalPieceSprites({});
        for (const Art::NormalColour& colour : Art::NormalColours())
            s->colorableNames.push_back({colour.colors, colour.name, colour.fill});
        return s;
    }();
    return settings;
}

void BuildNormalIndicator(GameObject& root) {
    auto* indicator = root.AddComponent<VisualNormalPieceIndicator>();
    indicator->pieceId = "n";
    GameObject& icon = Child(root, "Icon");
    icon.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = icon.AddComponent<VisualSprite>();
    sprite->SetCollection(IndicatorNormalSettings()->normalPieceCollection);
    // Gives the icon a picture from the start, the first colour of the list, before a colour is
    // chosen through the settings. The list must not be empty.
    sprite->SetSpriteName(Art::NormalColours().front().name);
    indicator->mainSprite = sprite;
    indicator->settings = IndicatorNormalSettings();
}

// Makes one child per direction and gives the indicator a pointer to each. Both children are left
// active here.
void BuildRocketIndicator(GameObject& root) {
    auto* indicator = root.AddComponent<VisualRocketIndicator>();
    indicator->pieceId = "h";
    const Color fill(0.85f, 0.3f, 0.2f);
    indicator->horizontalSprite =
        &SpriteChild(root, "Horizontal", {Art::Shape::Capsule, fill, "-", Color::white});
    indicator->verticalSprite =
        &SpriteChild(root, "Vertical", {Art::Shape::Capsule, fill, "|", Color::white});
}

// A plain icon of the piece's own look.
void BuildPlainIndicator(GameObject& root, const std::string& pieceId) {
    // The id serves twice: as the key the indicator carries and to find the look of its icon.
    root.AddComponent<VisualPieceIndicator>()->pieceId = pieceId;
    SpriteChild(root, "Icon", Art::LookOf(pieceId));
}

// The box: one look per hit-point count, its count as the glyph.
void BuildBoxIndicator(GameObject& root) {
    auto* indicator = root.AddComponent<VisualHealthObjectIndicator>();
    indicator->pieceId = "Box";
    Art::PieceLook look = Art::LookOf("Box");
    // Entries are added in rising order, so the object for a count lies at that count less one:
    // the box with 3 hit points is child Hp3, shows the glyph 3 and sits at index 2.
    for (int hp = 1; hp <= BoxIndicatorHitPoints; ++hp) {
        look.glyph = std::to_string(hp);
        GameObject& stage = SpriteChild(root, "Hp" + std::to_string(hp), look);
        // Every stage starts hidden, so a new indicator shows no count until one is switched on.
        stage.SetActive(false);
        indicator->healthObjects.push_back({{&stage}});
    }
}

// The bubble: a held skeleton, a skin per colour.
void BuildBubbleIndicator(GameObject& root) {
    auto* indicator = root.AddComponent<VisualSpineIndicator>();
    indicator->pieceId = "Bubble";
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    // Each colour is entered twice under one name: as a skin of the skeleton and as the
    // indicator's way from match colour to skin. The names must stay equal for the lookup to find
    // a skin.
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        skins.emplace_back(colour.name, Art::PieceLook{Art::Shape::Ring, colour.fill, "o", Color::white});
        indicator->skinsData.colorSkins.push_back({colour.colors, colour.name});
    }
    // Built from the skins of the first call and then shared by later bubbles, so the list must be
    // complete before this point.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "BubbleIndicator", {Art::Shape::Ring, Color(0.7f, 0.85f, 1.0f), "o", Color::white},
        {{"Idle", 0.8f, {}}}, skins);
    GameObject& body = Child(root, "Skeleton");
    auto* spine = body.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    // The data goes in before Initialize, which builds the skeleton from it.
    spine->SetSkeletonDataAsset(data);
    spine->Initialize();
    indicator->spine = spine;
    // Must name an animation of the skeleton made above; there is just one.
    indicator->healthAnimations = {"Idle"};
}

} // namespace

void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* spawnMask = visualBoardRoot.AddComponent<VisualBoardSpawnMask>();
    // The mask's mesh hides the pieces that drop through it; it draws nothing of its own.
    GameObject& mask = Child(visualBoardRoot, "SpawnMask", {0.0f, 0.0f, -5.0f});
    // The spawn mask component sits on the board's root and keeps a reference to the mesh on this
    // child, so the child can be switched on and off without touching the component.
    spawnMask->boardSurround = mask.AddComponent<BoardSurroundMaskMesh>();
    mask.AddComponent<Engine::MeshMask>();
    // Inactive from the start, so the mask hides nothing until it is switched on.
    mask.SetActive(false);
    auto* blockedSpawns = visualBoardRoot.AddComponent<VisualBlockedSpawnSystem>();
    // Taken once, when the systems are added, and kept as the pattern for the spawn indicators.
    blockedSpawns->spawnIndicatorTemplate = Engine::ObjectTemplates::Load(SpawnIndicatorPath);
}

// Each type is filed under the name of its class. The types are registered on every call, the
// templates only on the first.
void Register() {
    Engine::ComponentTypes::Register<VisualBoardSpawnMask>("VisualBoardSpawnMask");
    Engine::ComponentTypes::Register<VisualBlockedSpawnSystem>("VisualBlockedSpawnSystem");
    Engine::ComponentTypes::Register<VisualSpawnIndicator>("VisualSpawnIndicator");
    Engine::ComponentTypes::Register<VisualPieceIndicator>("VisualPieceIndicator");
    Engine::ComponentTypes::Register<VisualNormalPieceIndicator>("VisualNormalPieceIndicator");
    Engine::ComponentTypes::Register<VisualRocketIndicator>("VisualRocketIndicator");
    Engine::ComponentTypes::Register<VisualHealthObjectIndicator>("VisualHealthObjectIndicator");
    Engine::ComponentTypes::Register<VisualSpineIndicator>("VisualSpineIndicator");
    Engine::ComponentTypes::Register<VisualSpriteIndicator>("VisualSpriteIndicator");
    // This path stands for the whole set: it is the first one registered below, so finding it
    // means the others were handled in that same call. Registering it elsewhere would skip all the
    // piece indicators.
    if (Engine::ObjectTemplates::Contains(SpawnIndicatorPath)) return;
    Engine::ObjectTemplates::Register(SpawnIndicatorPath, &BuildSpawnIndicator);
    Engine::ObjectTemplates::Register(IndicatorPath("n"), &BuildNormalIndicator);
    Engine::ObjectTemplates::Register(IndicatorPath("h"), &BuildRocketIndicator);
    // These three differ only in their id. The function keeps the id as a string of its own, as it
    // runs long after the loop has ended.
    for (const char* id : {"b", "m", "p"})
        Engine::ObjectTemplates::Register(
            IndicatorPath(id), [id = std::string(id)](GameObject& root) { BuildPlainIndicator(root, id); });
    Engine::ObjectTemplates::Register(IndicatorPath("Box"), &BuildBoxIndicator);
    Engine::ObjectTemplates::Register(IndicatorPath("Bubble"), &BuildBubbleIndicator);
}

} // namespace BoardEngine::SpawnPointsPlaceholderTemplate
