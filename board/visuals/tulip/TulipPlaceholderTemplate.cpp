/*
 * Assembles the tulip's view in code. BuildTulip makes matching sets of names on both sides:
 * tracks and skins for the skeleton data, and the mappings through which VisualTulip finds them by
 * hit points and by colour. BuilderFor hands out the build function by piece id, and Register
 * makes the component type known by name.
 */
#include "board/visuals/tulip/TulipPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/tulip/VisualTulip.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine::TulipPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;

} // namespace

void BuildTulip(GameObject& root) {
    root.AddComponent<VisualPiece>(TulipId);
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualTulip>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // A stage per item left: the bloom shrinks as the items go.
    for (std::int32_t hp = 1; hp <= TulipMaxHitPoints; ++hp) {
        // The count is the suffix of the track names: hp 2 gives idle2, hit2 and passThrough2.
        const std::string n = std::to_string(hp);
        tracks.push_back({"idle" + n, 0.8f, {}});
        tracks.push_back({"hit" + n, 0.4f, {}});
        tracks.push_back({"passThrough" + n, 0.52f, {{"bend", 0.2f}}});
        // Uses the very names pushed above, as the view plays them by name. Keys run from 1 to
        // TulipMaxHitPoints, so there is no entry for 0.
        view->animations.mappings.push_back({hp, {"idle" + n, "hit" + n, "passThrough" + n}});
    }
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        skins.emplace_back(colour.name, Art::PieceLook{Art::Shape::Triangle, colour.fill, "Y", Color::white});
        // The colour's name is both the skin's name in the skeleton and the value mapped here, so
        // the two must stay the same for the view to find its skin.
        view->colorCollection.mapping.push_back({colour.colors, colour.name});
    }
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Tulip", {Art::Shape::Triangle, Color(0.85f, 0.35f, 0.55f), "Y", Color::white}, tracks, skins);
    // The static skeleton data comes from the first call and is shared by later tulips. The
    // mappings filled above belong to each view, so they are needed on every build.
    view->skeletonAnimation = Skeleton(graphics, skeleton);
    // Its flowers left, counted in the corner: the bloom's stages alone read as one picture.
    TemplateParts::AddHitsLeftBadge(root, graphics, TulipId);
    view->hitBoardEffect = Effect(BoardEffectTemplates::Particles);
    view->destroyBoardEffect = Effect(BoardEffectTemplates::BlowApart);
    // The view draws a random wait from each range, 1 to 4 before the first idle and 3 to 6
    // between later ones, which keeps tulips from moving in step.
    view->initialIdleAnimationWaitTime = {1.0f, 4.0f};
    view->idleAnimationWaitTime = {3.0f, 6.0f};
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    // Other ids get an empty function, so test the result before calling it.
    if (pieceId == TulipId) return &BuildTulip;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualTulip>("VisualTulip");
}

} // namespace BoardEngine::TulipPlaceholderTemplate
