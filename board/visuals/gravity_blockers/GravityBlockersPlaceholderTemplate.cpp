/*
 * Builds the placeholder view templates of three gravity blockers in code. Each builder gives a
 * root object a VisualPiece, a graphics child, a view component and a generated skeleton whose
 * track and event names are the same ones it hands to the view. BuilderFor picks the builder for a
 * piece id, and Register makes the view and sound component types known by name. Skeleton data
 * sits in function-local statics shared by later builds, while the view's own lists are filled
 * afresh on every build.
 */
#include "board/visuals/gravity_blockers/GravityBlockersPlaceholderTemplate.h"

#include "base/logging/Log.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/gravity_blockers/GravityBlockersLooks.h"
#include "board/visuals/gravity_blockers/VisualGravityBlockers.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine::GravityBlockersPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

// One skin per colour of normal pieces, the shape and glyph of the element in that colour's fill.
std::vector<std::pair<std::string, Art::PieceLook>> SkinsAndNames(Art::Shape shape, const std::string& glyph,
                                                                  ColorableSpineHelper& helper) {
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        skins.emplace_back(colour.name, Art::PieceLook{shape, colour.fill, glyph, Color::white});
        // The same colour name goes into the skeleton's skin list and into the view's helper, so a
        // skin the view finds by MatchColors also exists in its skeleton. Changing the name in one
        // place only would break that lookup.
        helper.colorSkins.push_back({colour.colors, colour.name});
    }
    return skins;
}

// The cocoon: a pale bound disc until the first hit gives it a colour's skin.
void BuildCocoonBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("gbc");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualBlockerWithGravityColorable>();
    const Art::PieceLook look = Art::LookOf("gbc");
    // Has to run on every build, although the skeleton below is made once: the call also fills
    // this view's skinsData, and a second cocoon would otherwise find no skin for its colour.
    const auto skins = SkinsAndNames(look.shape, look.glyph, view->skinsData);
    // Hatch lasts 1.4 and raises LoopStart at 0.8, so the first hit plays 0 to 0.8 as the hatching
    // and later idles replay only 0.8 to 1.4.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "CocoonBlocker", look,
        {{GravityBlockerAnimations::Cocoon, 0.3f, {}},
         {GravityBlockerAnimations::Hatch, 1.4f, {{GravityBlockerAnimations::LoopStart, 0.8f}}}},
        skins);
    view->spine = Skeleton(graphics, data);
    view->animationName = GravityBlockerAnimations::Hatch;
    view->cocoonAnimationName = GravityBlockerAnimations::Cocoon;
    view->loopStartEvent = GravityBlockerAnimations::LoopStart;
    view->clearEffect = Effect(BoardEffectTemplates::ColorableParticles);
}

// The pebble: a small stone that rests posed and wobbles now and then until its one hit.
void BuildPebbleBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("gb1");
    GameObject& graphics = Child(root, "graphics");
    // Static is a track of its own because the view rests on its last frame and goes back to it
    // after each Idle.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "PebbleBlocker", {Art::Shape::Diamond, Color(0.5f, 0.45f, 0.4f), "1", Color::white},
        {{GravityBlockerAnimations::Static, 0.2f, {}}, {GravityBlockerAnimations::Idle, 0.8f, {}}});
    auto* view = root.AddComponent<VisualBlockerWithGravity1Hp>();
    view->spine = Skeleton(graphics, data);
    view->staticAnimation = GravityBlockerAnimations::Static;
    view->idleAnimation = GravityBlockerAnimations::Idle;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

// The coloured block: its colour's skin, a health pose per hit point (its count as the glyph of
// the skeleton's stages) and a landing squash per count.
void BuildColoredBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("cgb");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualColoredBlockerWithGravity>();
    const Art::PieceLook look = Art::LookOf("cgb");
    const auto skins = SkinsAndNames(look.shape, look.glyph, view->skinsData);
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // Names count from 1 and entries from 0: Health1 to Health3 land at entries 0 to 2 and last
    // 0.4, 0.5 and 0.6. The view reads entry hit points - 1, so the push order matters.
    for (int hp = 1; hp <= ColoredBlockerHitPoints; ++hp) {
        view->animations.push_back("Health" + std::to_string(hp));
        tracks.push_back({view->animations.back(), 0.3f + 0.1f * static_cast<float>(hp), {}});
    }
    // The view caps its drop index at the last entry: 3 hit points give min(2, 1) = 1, which is
    // Drop2, and 1 hit point gives Drop1.
    for (int hp = 1; hp <= ColoredBlockerDropStages; ++hp) {
        view->dropAnimations.push_back("Drop" + std::to_string(hp));
        tracks.push_back({view->dropAnimations.back(), 0.25f, {}});
    }
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "ColoredBlocker", {look.shape, Color(0.8f, 0.8f, 0.8f), look.glyph, Color::white}, tracks, skins);
    // A slightly larger z puts the stone just behind the rim, as a smaller z is nearer the front
    // here.
    TemplateParts::AddSprite(Child(graphics, "Stone", {0.0f, 0.0f, 0.01f}), Art::LookOf("ColouredBlockStone"),
                             "ColouredBlockStone");
    GameObject& rim = Child(graphics, "Rim");
    // The scale sits on the child that carries the skeleton, so the stone beside it keeps its own
    // size.
    rim.transform()->SetLocalScale(
        {GravityBlockersLooks::kColouredBlockRimSize, GravityBlockersLooks::kColouredBlockRimSize, 1.0f});
    view->spine = Skeleton(rim, data);
    TemplateParts::AddHitsLeftBadge(root, graphics, "cgb");
    view->hitEffect = Effect(BoardEffectTemplates::ColorableParticles);
    // Checked only now, when both animation lists are filled. An error is logged and the build
    // goes on.
    for (const std::string& error : view->LayoutErrors())
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(),
                                                   [&] { return "The view template of 'cgb': " + error; });
    auto* sfx = root.AddComponent<VisualColoredBlockerWithGravitySFX>();
    sfx->hitSound = Tone("ColoredBlocker_Hit", "3f1c9a7e52d04b68a1e7c90d2b5f4e13");
    sfx->collectSound = Tone("ColoredBlocker_Collect", "c82e5b1d9a3f47e6b0d1a5c7e9f23b84");
}

} // namespace

// An unknown id gives an empty std::function, which throws std::bad_function_call when called, so
// test the result first.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "gbc") return &BuildCocoonBlocker;
    if (pieceId == "gb1") return &BuildPebbleBlocker;
    if (pieceId == "cgb") return &BuildColoredBlocker;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualBlockerWithGravityColorable>("VisualBlockerWithGravityColorable");
    Engine::ComponentTypes::Register<VisualBlockerWithGravity1Hp>("VisualBlockerWithGravity1Hp");
    Engine::ComponentTypes::Register<VisualColoredBlockerWithGravity>("VisualColoredBlockerWithGravity");
    Engine::ComponentTypes::Register<VisualColoredBlockerWithGravitySFX>(
        "VisualColoredBlockerWithGravitySFX");
}

} // namespace BoardEngine::GravityBlockersPlaceholderTemplate
