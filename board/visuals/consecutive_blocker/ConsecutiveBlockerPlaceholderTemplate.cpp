/*
 * Assembles placeholder game objects for the two hedge pieces and registers their view components.
 * BuilderFor picks a build function by piece id; that function adds the piece and its view to the
 * root, hangs a skeleton and particles under a "graphics" child, and fills the view's public
 * fields. The animation names are the link between the two halves: StageSkeleton creates them in
 * the skeleton data and the builders list the same names in the view, so both must be built from
 * the same prefixes and the same hit-point range.
 */
#include "board/visuals/consecutive_blocker/ConsecutiveBlockerPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/consecutive_blocker/VisualConsecutiveBlocker.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/ParticleSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine::ConsecutiveBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::HoldScale;
using TemplateParts::ReportLayout;
using TemplateParts::Shimmer;
using TemplateParts::Skeleton;

// A stage skeleton: one animation per hit-point count whose last frame shows that count's size.
std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>
StageSkeleton(const char* name, const Art::PieceLook& look, const std::string& prefix, std::int32_t counts,
              const std::vector<std::string>& extras) {
    // The tracks must exist before MakeSkeleton runs, and HoldScale then finds the stage ones by
    // the same prefix and number.
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    for (std::int32_t hp = 1; hp <= counts; ++hp)
        tracks.push_back({prefix + std::to_string(hp), 0.4f, {}});
    for (const std::string& extra : extras)
        tracks.push_back({extra, 0.3f, {}});
    auto data = PowerPieceTemplates::MakeSkeleton(name, look, tracks);
    for (std::int32_t hp = 1; hp <= counts; ++hp) {
        // The size grows with the count: 0.70 at 1 hit point, 0.85 at 2 and 1.00 at 3. Each stage
        // is given a value 0.1 larger as well, so the stage for 1 goes from 0.80 to 0.70.
        const float size = 0.55f + 0.15f * static_cast<float>(hp);
        HoldScale(*data, prefix + std::to_string(hp), size + 0.1f, size);
    }
    return data;
}

} // namespace

void BuildConsecutiveBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("Hedge");
    GameObject& graphics = Child(root, "graphics");
    // Built on the first call and shared by later ones, so a change to this data shows on each
    // hedge made here.
    static const auto data =
        StageSkeleton("Hedge", Art::LookOf("Hedge"), "Health", ConsecutiveBlockerMaxHitPoints, {});
    auto* view = root.AddComponent<VisualConsecutiveBlocker>();
    view->spine = Skeleton(Child(graphics, "Skeleton"), data);
    // Pushed in rising order because the view finds a count's animation by position: "Health1"
    // must land at index 0.
    for (std::int32_t hp = 1; hp <= ConsecutiveBlockerMaxHitPoints; ++hp)
        view->animations.push_back("Health" + std::to_string(hp));
    view->coinTingleParticles =
        Shimmer(Child(graphics, "CoinTingle", {0.0f, 0.0f, -0.05f}), Color(1.0f, 0.9f, 0.4f));
    view->hitParticle = Effect(BoardEffectTemplates::Particles);
    view->deathParticle = Effect(BoardEffectTemplates::BlowApart);
    ReportLayout(view->LayoutErrors(ConsecutiveBlockerMaxHitPoints), "Hedge");
    // Its stages only grow it: the badge counts the hits it has left.
    TemplateParts::AddHitsLeftBadge(root, graphics, "Hedge");
}

void BuildConsecutiveBlockerWithGravity(GameObject& root) {
    root.AddComponent<VisualPiece>("FallingHedge");
    GameObject& graphics = Child(root, "graphics");
    std::vector<std::string> bounces;
    for (std::int32_t hp = 1; hp <= ConsecutiveBlockerMaxHitPoints; ++hp)
        bounces.push_back("Bounce" + std::to_string(hp));
    // The static is set up once, so the bounce names are read on the first call and ignored
    // afterwards.
    static const auto data = StageSkeleton("FallingHedge", Art::LookOf("FallingHedge"), "Health",
                                           ConsecutiveBlockerMaxHitPoints, bounces);
    auto* view = root.AddComponent<VisualConsecutiveBlockerWithGravity>();
    view->spine = Skeleton(Child(graphics, "Skeleton"), data);
    // Here each entry carries its own hit points and is looked up by them, not by position. The
    // bounce's 1.5 is a time scale, so it ends in two thirds of its normal time.
    for (std::int32_t hp = 1; hp <= ConsecutiveBlockerMaxHitPoints; ++hp) {
        view->animations.push_back({hp, "Health" + std::to_string(hp), 1.0f});
        view->bounceAnimations.push_back({hp, "Bounce" + std::to_string(hp), 1.5f});
    }
    view->delayBetweenEffects = 0.1f;
    view->flashEffectTemplate = Effect(BoardEffectTemplates::AnimationPop);
    view->clearEffectTemplate = Effect(BoardEffectTemplates::BlowApart);
    GameObject& idle = Child(graphics, "IdleParticles", {0.0f, 0.0f, -0.05f});
    view->idleParticles = Shimmer(idle, Color(0.8f, 1.0f, 0.6f));
    // Off until a health animation is played for the last hit point, when the view switches it on.
    idle.SetActive(false);
    TemplateParts::AddHitsLeftBadge(root, graphics, "FallingHedge");
}

// An unknown id gives an empty function, which a caller must test for: calling it would throw.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Hedge") return &BuildConsecutiveBlocker;
    if (pieceId == "FallingHedge") return &BuildConsecutiveBlockerWithGravity;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualConsecutiveBlocker>("VisualConsecutiveBlocker");
    Engine::ComponentTypes::Register<VisualConsecutiveBlockerWithGravity>(
        "VisualConsecutiveBlockerWithGravity");
}

} // namespace BoardEngine::ConsecutiveBlockerPlaceholderTemplate
