/*
 * Builds the flower bed piece and the flower effect it sends out, both from placeholder art in the
 * normal colours. The bed's skeleton and its view are filled from the same loops, so the animation
 * and skin names the view asks for are those the skeleton has. Register adds the flower template
 * under the path that the bed looks up, so it has to run before a bed is built.
 */
#include "board/visuals/flower_bed/FlowerBedPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/flower_bed/FlowerBedLooks.h"
#include "board/visuals/flower_bed/VisualFlowerBed.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine::FlowerBedPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::CachedSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;

} // namespace

void BuildFlowerBedFlower(GameObject& root) {
    auto* effect = root.AddComponent<FlowerBedFlowerBoardEffect>();
    effect->flyingObject = root.AddComponent<FlyingObjectToObject>();
    // The offset of 0.3 is half the quad's size of 0.6 on both axes, so change the two together.
    GameObject& image = Child(root, "Flower", {-0.3f, 0.3f, -1.0f});
    auto* quad = image.AddComponent<TextureQuad>();
    image.AddComponent<Engine::MeshFilter>();
    image.AddComponent<Engine::MeshRenderer>();
    quad->SetSize({0.6f, 0.6f});
    effect->image = quad;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        // The colour's name is part of the sprite's name, which keeps the cached flowers of
        // different colours apart.
        const auto sprite = CachedSprite({Art::Shape::Flower, colour.fill, "", Color::white},
                                         std::string("FlowerBedFlower") + colour.name);
        effect->colorTextureMapping.push_back({colour.colors, sprite->texture()});
    }
    effect->rotationSpeed = 360.0f;
    effect->sparkleEffect = Effect(BoardEffectTemplates::Particles);
}

void BuildFlowerBed(GameObject& root) {
    root.AddComponent<VisualPiece>("fbd");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualFlowerBed>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // Adds one hit and two idle animations for each count of hits left; for 2 these are Hit2,
    // Idle2a and Idle2b. The lists start at index 0 while the counts start at 1, so the entry for
    // 2 hits left is at index 1.
    for (std::int32_t left = 1; left <= FlowerBedMaxHits; ++left) {
        const std::string n = std::to_string(left);
        tracks.push_back({"Hit" + n, 0.35f, {}});
        tracks.push_back({"Idle" + n + "a", 0.6f, {}});
        tracks.push_back({"Idle" + n + "b", 0.8f, {}});
        view->hitAnimations.push_back("Hit" + n);
        view->idleAnimationsByStage.push_back({{"Idle" + n + "a", "Idle" + n + "b"}});
    }
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    // Every skin name goes both to the skeleton and to the view's colour table; a name in just one
    // of them would leave that colour without its skin.
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        const std::string skin = std::string("Bed") + colour.name;
        skins.push_back({skin, FlowerBedLooks::FlowerBedLook(colour.colors)});
        view->colors.colorSkins.push_back({colour.colors, skin});
    }
    // Made on the first call and shared by all later beds, so the tracks and skins of later calls
    // go unused here. That works because the names come out the same each time; anything that
    // differs between beds must not go into them.
    static const auto skeleton =
        PowerPieceTemplates::MakeSkeleton("FlowerBed", Art::LookOf("fbd"), tracks, skins);
    view->skeleton = Skeleton(graphics, skeleton);
    TemplateParts::AddHitsLeftBadge(root, graphics, "fbd");
    view->flowerBoardEffect = Effect(FlowerBedFlowerPath);
    // Comes last, once the lists are filled, and takes the same count as the loop that filled
    // them.
    view->Validate(FlowerBedMaxHits);
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "fbd") return &BuildFlowerBed;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualFlowerBed>("VisualFlowerBed");
    Engine::ComponentTypes::Register<FlowerBedFlowerBoardEffect>("FlowerBedFlowerBoardEffect");
    // A template already under this path is kept, so calling Register again does not add the
    // flower twice.
    if (!Engine::ObjectTemplates::Contains(FlowerBedFlowerPath))
        Engine::ObjectTemplates::Register(FlowerBedFlowerPath, &BuildFlowerBedFlower);
}

} // namespace BoardEngine::FlowerBedPlaceholderTemplate
