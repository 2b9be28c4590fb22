/*
 * Builds the game objects of the space rocket view and of the small pieces that fly into it, out
 * of placeholder art. Register makes the component types and the flying piece's template known,
 * and BuilderFor hands out the builder for an id. BuildSpaceRocket hangs the picture, weave, gauge
 * and particles on one pivot and fills the tables that VisualSpaceRocket reads when it is
 * initialized. Register has to run before BuildSpaceRocket: if the flying piece's path is unknown,
 * the view gets no template and its gathered pieces do not fly.
 */
#include "board/visuals/space_rocket/SpaceRocketPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sounds/ElementSoundReactions.h"
#include "board/visuals/space_rocket/VisualSpaceRocket.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

#include <functional>
#include <memory>
#include <string>

namespace BoardEngine::SpaceRocketPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
namespace Haptics = KorvaneModules::HapticFeedback;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::ColourSkinNames;
using TemplateParts::ColourSkins;
using TemplateParts::HapticPattern;
using TemplateParts::NormalLooks;
using TemplateParts::Shimmer;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

// Names the bar sprite of a rocket without colour. GaugeSprites files the sprite under this name
// and fillSpriteMapping looks it up by the same one, so both must use the constant.
constexpr const char* kFuel = "Fuel";
const Color kFuelColour(1.0f, 0.72f, 0.12f);

// Plain bars, one per piece colour and the fuel's, for the gauge to stretch to its height.
std::shared_ptr<SpriteCollection> GaugeSprites() {
    // Made on the first call and shared by every rocket's gauge afterwards, so the collection must
    // not be changed for one view.
    static const auto made = [] {
        auto collection = std::make_shared<SpriteCollection>();
        for (const Art::NormalColour& colour : Art::NormalColours())
            collection->Add(
                {colour.name, TemplateParts::CachedSprite({Art::Shape::Square, colour.fill, "", Color::white},
                                                          std::string("Gauge") + colour.name)});
        collection->Add({kFuel, TemplateParts::CachedSprite(
                                    {Art::Shape::Square, kFuelColour, "", Color::white}, "GaugeFuel")});
        return collection;
    }();
    return made;
}

} // namespace

// Puts the sprite and the flight on one object. No sprite name is chosen here:
// SpaceRocketFlyingObject::Initialize picks it for each gathered piece, which is why the component
// needs both the sprite and the settings.
void BuildSpaceRocketFlyingPiece(GameObject& root) {
    root.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = root.AddComponent<VisualSprite>();
    sprite->SetCollection(NormalLooks()->normalPieceCollection);
    root.transform()->SetLocalScale({0.45f, 0.45f, 1.0f});
    auto* piece = root.AddComponent<SpaceRocketFlyingObject>();
    piece->flyingObject = root.AddComponent<FlyingObject>();
    piece->mainSprite = sprite;
    piece->settings = NormalLooks();
}

// Both rockets: the one hit to launch and the one that gathers its goal first.
void BuildSpaceRocket(GameObject& root, const std::string& pieceId) {
    using Rotation = VisualSpaceRocket::Rotation;
    root.AddComponent<VisualPiece>(pieceId);
    GameObject& pivot = Child(root, "OffsetPivot");
    // The animation names given here are the ones assigned to the view below; a name changed in
    // one place must change in the other.
    const auto rocket = [](const std::string& id, const std::string& name) {
        const Art::PieceLook look = Art::LookOf(id);
        return PowerPieceTemplates::MakeSkeleton(
            name, look, {{"Idle", 1.0f, {}}, {"Fill", 0.3f, {}}, {"Launch", 0.5f, {}}, {"Fly", 0.4f, {}}},
            ColourSkins(look.shape, look.glyph));
    };
    // Both skeletons are made on the first call, whichever id it asks for, and then shared by
    // later rockets.
    static const auto hitRocketData = rocket("srk", "SpaceRocket");
    static const auto gatheringRocketData = rocket("srg", "GatheringSpaceRocket");
    const auto& rocketData = pieceId == "srg" ? gatheringRocketData : hitRocketData;
    static const auto weaveData = PowerPieceTemplates::MakeSkeleton(
        "SpaceRocketWeave", {Art::Shape::Ring, Color(0.6f, 0.7f, 1.0f, 0.7f), "", Color::white},
        {{"Idle", 1.0f, {}}}, ColourSkins(Art::Shape::Ring, ""));
    auto* view = root.AddComponent<VisualSpaceRocket>();
    // Its picture lies nose to the right, as on its card; on the pivot it stands up, and the pivot
    // turns it the way it faces.
    GameObject& body = Child(pivot, "Rocket");
    // The scale works along the picture's own axes before the turn, so the doubled x becomes the
    // height: after 90 degrees the rocket is two units tall and one wide.
    body.transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    body.transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    view->skeletonAnimation = Skeleton(body, rocketData);
    view->weaveAnimation = Skeleton(Child(pivot, "Weave", {0.0f, 0.0f, 0.01f}), weaveData);
    view->idleAnimation = "Idle";
    view->fillAnimation = "Fill";
    view->launchAnimation = "Launch";
    view->flyAnimation = "Fly";
    for (const ColorableSkinData& entry : ColourSkinNames().colorSkins)
        view->spineColorSkinCollection.mapping.push_back({entry.colors, entry.skinName});
    // The rocket hit to launch has no colour: it keeps its own look.
    view->spineColorSkinCollection.mapping.push_back({MatchColors::None, "default"});
    // PlacePivot and the flight move this child and not the root, so the root keeps its place on
    // the board while the rocket turns or leaves.
    view->offsetPivot = pivot.transform();
    // The view stands on the lowest, leftmost of the rocket's two cells, whichever way it faces:
    // its centre is half a cell up from there standing, half a cell right lying.
    view->positionMapping.mappings = {{Rotation::Up, {0.0f, 0.5f, 0.0f}},
                                      {Rotation::Down, {0.0f, 0.5f, 0.0f}},
                                      {Rotation::Left, {0.5f, 0.0f, 0.0f}},
                                      {Rotation::Right, {0.5f, 0.0f, 0.0f}}};
    // These turns must agree with VisualSpaceRocket::GetDirection. The body points up on an
    // unturned pivot, so 90 degrees about z points it left, matching the direction (-1, 0) used
    // for the flight.
    view->rotationMapping.mappings = {{Rotation::Up, {0.0f, 0.0f, 0.0f}},
                                      {Rotation::Down, {0.0f, 0.0f, 180.0f}},
                                      {Rotation::Left, {0.0f, 0.0f, 90.0f}},
                                      {Rotation::Right, {0.0f, 0.0f, -90.0f}}};
    // Every orientation keeps the same size, but PlacePivot reads a scale for whichever one it
    // meets, so each has an entry.
    for (Rotation o : {Rotation::Up, Rotation::Down, Rotation::Left, Rotation::Right})
        view->scaleMapping.mappings.push_back({o, {1.0f, 1.0f, 1.0f}});
    if (Engine::ObjectTemplates::Contains(SpaceRocketFlyingPiecePath))
        view->flyingObjectTemplate = Engine::ObjectTemplates::Load(SpaceRocketFlyingPiecePath)
                                         ->GetComponent<SpaceRocketFlyingObject>();
    auto flight = std::make_shared<FlyingObjectConfiguration>();
    flight->moveDuration = 0.4f;
    view->flyingObjectConfiguration = flight;
    // The gauge: a bar along the rocket's middle whose height is its fill, in the gathering
    // rocket's tube, which is drawn empty from the start. The rocket hit to launch wears no colour,
    // so its bar has a fuel colour of its own.
    if (pieceId == "srg") {
        GameObject& tube = Child(pivot, "GaugeTube", {0.0f, 0.0f, -0.01f});
        // As with the body, the turn makes x the height, so 1.2 here corresponds to the bar's
        // maxFill of 1.2.
        tube.transform()->SetLocalScale({1.2f, 0.6f, 1.0f});
        tube.transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        TemplateParts::AddSprite(tube, Art::LookOf("SpaceRocketGaugeTube"), "SpaceRocketGaugeTube");
    }
    // The bar's foot is at -0.6 and it grows by up to 1.2, so a full bar ends at 0.6 and is
    // centred on the pivot.
    GameObject& gauge = Child(pivot, "Gauge", {0.0f, -0.6f, -0.02f});
    auto* bar = gauge.AddComponent<Engine::SpriteRenderer>();
    auto* fill = gauge.AddComponent<VisualSprite>();
    fill->SetCollection(GaugeSprites());
    view->fillSprite = fill;
    // One pass fills both tables, so a colour that has a bar also has an exhaust colour.
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        view->fillSpriteMapping.mappings.push_back({colour.colors, colour.name});
        view->exhaustColors.mappings.push_back({colour.colors, colour.fill});
    }
    view->fillSpriteMapping.mappings.push_back({MatchColors::None, kFuel});
    view->exhaustColors.mappings.push_back({MatchColors::None, kFuelColour});
    auto* layout = gauge.AddComponent<VisualLayoutElement>();
    // The bar starts almost flat, at the height OnInitialized also resets it to. The pivot lies in
    // the middle of the bottom edge, so growth goes upward and the foot stays put.
    layout->SetSize({0.15f, 0.001f});
    layout->SetPivot({0.5f, 0.0f});
    view->fillUIElement = layout;
    // The layout element holds the size and the renderer draws it; this component carries the size
    // from one to the other.
    auto* drawn = gauge.AddComponent<SpaceRocketGaugeBar>();
    drawn->gauge = layout;
    drawn->bar = bar;
    // With these values an empty gauge takes about 0.6 seconds to fill: 1.2 units at 2 units per
    // second.
    view->maxFill = 1.2f;
    view->fillSpeed = 2.0f;
    // The colours given to both particle systems are replaced in OnInitialized by the exhaust
    // colour of the piece.
    view->exhaustParticleSystem =
        Shimmer(Child(pivot, "Exhaust", {0.0f, -1.0f, 0.02f}), Color(1.0f, 0.6f, 0.2f));
    view->sparksColoredParticleSystem = Shimmer(Child(pivot, "Sparks", {0.0f, -1.0f, 0.01f}), Color::white);
    view->completedGoalHapticFeedback =
        HapticPattern("SpaceRocketLaunch", Haptics::HapticFeedbackType::Heavy);
    view->goalProgressHapticFeedback = HapticPattern("SpaceRocketFill", Haptics::HapticFeedbackType::Light);
    root.AddComponent<GathererSoundReactions>()->goalReached =
        Tone("SpaceRocket_GoalReached", "6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d07");
}

// The returned function keeps its own copy of the id, because it may be called after the caller's
// string is gone.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "srk" || pieceId == "srg")
        return [pieceId](GameObject& root) { BuildSpaceRocket(root, pieceId); };
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualSpaceRocket>("VisualSpaceRocket");
    Engine::ComponentTypes::Register<SpaceRocketFlyingObject>("SpaceRocketFlyingObject");
    Engine::ComponentTypes::Register<SpaceRocketGaugeBar>("SpaceRocketGaugeBar");
    // The check keeps a second call from registering the path twice.
    if (!Engine::ObjectTemplates::Contains(SpaceRocketFlyingPiecePath))
        Engine::ObjectTemplates::Register(SpaceRocketFlyingPiecePath, &BuildSpaceRocketFlyingPiece);
}

} // namespace BoardEngine::SpaceRocketPlaceholderTemplate
