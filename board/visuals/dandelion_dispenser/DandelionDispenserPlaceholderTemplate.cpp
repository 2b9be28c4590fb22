/*
 * Builds the placeholder objects for both launchers and for the seed they throw, entirely in code.
 * Register has to run before a launcher is built, because the launcher looks the seed up by its
 * path and takes its flight templates from it. BuilderFor turns a catalogue id into a builder, and
 * that id then picks the look, the skeleton name and the badge.
 */
#include "board/visuals/dandelion_dispenser/DandelionDispenserPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/dandelion_dispenser/VisualDandelionDispenser.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sounds/DandelionDispenserSoundReactions.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <string>

namespace BoardEngine::DandelionDispenserPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

void BuildDandelionDispenser(GameObject& root, const char* id) {
    root.AddComponent<VisualPiece>(id);
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualDandelionDispenser>();
    // The launcher of its card and goal.
    const auto skeleton =
        PowerPieceTemplates::MakeSkeleton(std::string("DandelionDispenser") + id, Art::LookOf(id),
                                          {{"idle", 0.9f, {}},
                                           {"idleOff", 0.9f, {}},
                                           {"hit", 0.35f, {{"puff", 0.1f}}},
                                           {"hitOff", 0.35f, {}},
                                           {"collectionOff", 0.6f, {{"wilt", 0.3f}}}});
    // The id is part of the skeleton name, which keeps the two launchers apart:
    // DandelionDispenserLauncher and DandelionDispenserTopLauncher.
    view->spine = Skeleton(graphics, skeleton);
    // One hit is not enough: the badge counts the hits it still needs.
    TemplateParts::AddHitsLeftBadge(root, graphics, id);
    // These names must match the ones given to MakeSkeleton above, since the view finds its
    // animations by string.
    view->idleAnimationName = "idle";
    view->idleCollectionOffAnimationName = "idleOff";
    view->hitAnimationName = "hit";
    view->hitCollectionOffAnimationName = "hitOff";
    view->collectionOffAnimationName = "collectionOff";
    view->collectionOffEffect = Effect(BoardEffectTemplates::BlowApart);
    // If no seed is found both templates stay null; the dispenser then makes no pools and still
    // animates, but no seed flies.
    if (const GameObject* seed = Effect(DandelionSeedPath)) {
        view->flyingObjectTemplate = seed->GetComponent<FlyingObjectToObject>();
        view->flyingObjectToEmptyTemplate = seed->GetComponent<FlyingObject>();
    }
    // One configuration is shared by all flights of this dispenser and by copies of its view. The
    // scale starts at half, swells to 1.1 at key 0.5 and ends at 1.
    auto configuration = std::make_shared<FlyingObjectConfiguration>();
    configuration->moveDuration = 0.5f;
    configuration->scaleCurve = {{0.0f, 0.5f}, {0.5f, 1.1f}, {1.0f, 1.0f}};
    view->flyingObjectConfig = configuration;
    auto* sounds = root.AddComponent<DandelionDispenserSoundReactions>();
    sounds->hit = Tone("DandelionDispenser_Hit", "bc5a6e7f8092431405c6d7e8f90a1b23");
    sounds->disabledHit = Tone("DandelionDispenser_DisabledHit", "cd6b7f8091a3442516d7e8f90a1b2c34");
    sounds->disabled = Tone("DandelionDispenser_Disabled", "de7c8091a2b4453627e8f90a1b2c3d45");
}

void BuildDandelionSeed(GameObject& root) {
    root.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
    root.AddComponent<Engine::SpriteRenderer>()->SetSprite(Art::MakeSprite(
        {Art::Shape::Ring, Color(0.98f, 0.98f, 0.9f), "*", Color(0.4f, 0.5f, 0.1f)}, "DandelionSeed"));
    // One seed object carries both kinds of flight, to a piece's view and to a fixed point on a
    // cell, so a single template can fill both pools of the dispenser.
    root.AddComponent<FlyingObjectToObject>();
    root.AddComponent<FlyingObject>();
}

// Matches ids exactly, case included. Other ids give an empty function, which throws
// std::bad_function_call when called, so test the result first.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Launcher") return [](GameObject& root) { BuildDandelionDispenser(root, "Launcher"); };
    if (pieceId == "TopLauncher")
        return [](GameObject& root) { BuildDandelionDispenser(root, "TopLauncher"); };
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualDandelionDispenser>("VisualDandelionDispenser");
    // The path check keeps a second call from registering the seed twice.
    if (!Engine::ObjectTemplates::Contains(DandelionSeedPath))
        Engine::ObjectTemplates::Register(DandelionSeedPath, &BuildDandelionSeed);
}

} // namespace BoardEngine::DandelionDispenserPlaceholderTemplate
