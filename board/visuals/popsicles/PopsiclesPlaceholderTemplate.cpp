/*
 * Assembles the popsicle template: the piece view on the root, and a graphics child that holds the
 * skeleton, the effects and the mist. The animation names are made here and go both into the
 * skeleton's tracks and into the view's lists, where their position carries the hit points.
 * BuilderFor hands out the builder by piece id, and Register covers only the component types.
 */
#include "board/visuals/popsicles/PopsiclesPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/popsicles/VisualPopsicles.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BoardEngine::PopsiclesPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

void BuildPopsicles(GameObject& root) {
    root.AddComponent<VisualPiece>("pop");
    GameObject& graphics = Child(root, "graphics");
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualPopsicles>();
    // With 3 hit points, landAnimations becomes land0 to land3 and hitAnimations becomes hit1 to
    // hit3. The view finds its animations by index, so the order of these pushes matters. For
    // example, land1 ends in open2, and land3 ends in closed.
    for (std::int32_t hp = 0; hp <= PopsiclesMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        // Landing n rests open with n + 1 treats, the last one closed; a hit into n leaves n.
        tracks.push_back(
            {"land" + n, 0.3f, {}, hp == PopsiclesMaxHitPoints ? "closed" : "open" + std::to_string(hp + 1)});
        view->landAnimations.push_back("land" + n);
        // There is no hit0, so hit n sits at index n - 1. A hit that leaves nothing finds no
        // animation in the view.
        if (hp >= 1) {
            tracks.push_back({"hit" + n, 0.35f, {{"pop", 0.1f}}, "open" + n});
            view->hitAnimations.push_back("hit" + n);
        }
    }
    // These names must match the resting looks named in the tracks above: closed, then open1 to
    // open3 with the glyphs P1 to P3.
    std::vector<std::pair<std::string, Art::PieceLook>> looks{{"closed", Art::LookOf("pop")}};
    for (std::int32_t left = 1; left <= PopsiclesMaxHitPoints; ++left) {
        Art::PieceLook open = Art::LookOf("PopsicleOpen");
        open.glyph = "P" + std::to_string(left);
        looks.push_back({"open" + std::to_string(left), open});
    }
    // Made on the first build and shared by later ones, so the tracks and looks of later calls do
    // not change it.
    static const auto skeleton =
        PowerPieceTemplates::MakeSkeleton("Popsicles", Art::LookOf("pop"), tracks, looks);
    view->spine = Skeleton(graphics, skeleton);
    auto* effects = graphics.AddComponent<VisualPopsiclesEffects>();
    // Negative z puts the effects in front of the popsicle, on the other side from the mist.
    effects->effectOffset = {0.0f, 0.0f, -1.0f};
    effects->maxHpHitEffect = Effect(BoardEffectTemplates::BlowApart);
    effects->destroyEffect = Effect(BoardEffectTemplates::Shockwave);
    // Behind the popsicle and a little wider: over it, the ring lay across the treats it counts.
    GameObject& mist = Child(graphics, "Mist", {0.0f, 0.0f, 0.05f});
    mist.transform()->SetLocalScale({1.12f, 1.12f, 1.0f});
    AddSprite(mist, Art::LookOf("PopsicleMist"), "PopsiclesMist");
    effects->mistEffectObject = &mist;
    view->popsiclesEffects = effects;
    auto* sfx = root.AddComponent<PopsiclesSFX>();
    sfx->breakLidSound = Tone("Popsicles_BreakLid", "2b3c4d5e6f70418252b3c4d5e6f70819");
    sfx->collectSound = Tone("Popsicles_Collect", "3c4d5e6f7081429363c4d5e6f708192a");
}

// For other ids the result is an empty std::function, which must be tested before it is called.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "pop") return &BuildPopsicles;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualPopsicles>("VisualPopsicles");
    Engine::ComponentTypes::Register<VisualPopsiclesEffects>("VisualPopsiclesEffects");
    Engine::ComponentTypes::Register<PopsiclesSFX>("PopsiclesSFX");
}

} // namespace BoardEngine::PopsiclesPlaceholderTemplate
