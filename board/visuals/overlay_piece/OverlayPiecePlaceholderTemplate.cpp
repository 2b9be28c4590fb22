/*
 * Builds the overlay's placeholder view from generated art and sets up the board component that
 * hides what lies below overlays. BuildOverlayPiece makes two skeletons of different shade with
 * the same animation names, hands them to a VisualOverlayPiece, and fills that view's lists with
 * names, effects and sounds per hit-point value. The names on the tracks, on the held scales and
 * in the lists must agree, since they are the only link between the art and the view. BuilderFor
 * picks the builder by piece id.
 */
#include "board/visuals/overlay_piece/OverlayPiecePlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/overlay_piece/VisualOverlayPiece.h"
#include "board/visuals/overlay_piece/VisualOverlayPieceSystem.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BoardEngine::OverlayPiecePlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::HoldScale;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

// The overlay's size at each hit-point stage: it shrinks as it wears off.
float OverlayStageScale(std::int32_t hitPoints) {
    // Hit points 3, 2 and 1 give 1.0, 0.85 and 0.7, so an undamaged overlay is drawn at full size.
    return 0.55f + 0.15f * static_cast<float>(hitPoints);
}

} // namespace

void BuildOverlayPiece(GameObject& root) {
    root.AddComponent<VisualPiece>("ovl");
    GameObject& graphics = Child(root, "graphics", {0.0f, 0.0f, -0.02f});
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    for (std::int32_t hp = 1; hp <= OverlayMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        tracks.push_back({"Idle" + n, 0.8f, {}});
        tracks.push_back({"PassThrough" + n, 0.4f, {}});
        // A transition is named after the value it arrives at. No hit arrives at the maximum, so
        // with 3 hit points the tracks are To1 and To2.
        if (hp < OverlayMaxHitPoints) tracks.push_back({"To" + n, 0.35f, {}});
    }
    // Both shades get the same tracks, so the view can use one name whichever skeleton its cell's
    // parity selects.
    const auto make = [&](const char* name, Color fill) {
        auto data = PowerPieceTemplates::MakeSkeleton(
            name, {Art::Shape::RoundedSquare, fill, "OV", Color::white}, tracks);
        for (std::int32_t hp = 1; hp <= OverlayMaxHitPoints; ++hp) {
            const std::string n = std::to_string(hp);
            // Equal start and end scales hold the stage's size for the whole track. The transition
            // differs: To2 goes from 1.0, the size of stage 3, to 0.85.
            HoldScale(*data, "Idle" + n, OverlayStageScale(hp), OverlayStageScale(hp));
            HoldScale(*data, "PassThrough" + n, OverlayStageScale(hp), OverlayStageScale(hp));
            HoldScale(*data, "To" + n, OverlayStageScale(hp + 1), OverlayStageScale(hp));
        }
        return data;
    };
    // Two shades, so neighbouring overlay cells read as a checkerboard.
    static const auto light = make("OverlayLight", Color(0.55f, 0.75f, 0.85f, 0.8f));
    // Being static, both skeleton data sets are made on the first call only and shared by the
    // overlays built after it.
    static const auto dark = make("OverlayDark", Color(0.4f, 0.6f, 0.75f, 0.8f));
    auto* view = root.AddComponent<VisualOverlayPiece>();
    view->skeletonAnimation1 = Skeleton(Child(graphics, "Even"), light);
    view->skeletonAnimation2 = Skeleton(Child(graphics, "Odd"), dark);
    for (std::int32_t hp = 1; hp <= OverlayMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        view->idleAnimations.push_back({"Idle" + n, hp});
        view->passThroughAnimations.push_back({"PassThrough" + n, hp});
        if (hp < OverlayMaxHitPoints) view->transitionAnimations.push_back({"To" + n, hp});
    }
    // The first wait is shorter than the later ones, and both are ranges, so overlays built
    // together drift apart instead of moving in step.
    view->initialIdleAnimationWaitTime = {1.0f, 4.0f};
    view->idleAnimationWaitTime = {5.0f, 10.0f};
    view->hitEffects = {Effect(BoardEffectTemplates::Particles)};
    view->deathEffects = {Effect(BoardEffectTemplates::Particles),
                          Effect(BoardEffectTemplates::ColorableParticles)};
    static const char* const guids[] = {"3f1a7c5e9b2d4068a1c3e5f7092b4d6e",
                                        "8d2b4f6a0c1e43579b8d0f2a4c6e8a1b",
                                        "c5e7a9b1d3f54126b8d0e2f4a6c8e0b2"};
    // Sounds are keyed by the hit points left after the hit: 2 for the first hit, 0 for the one
    // that destroys the overlay. The id table needs an entry for each of these values, so raising
    // the maximum means adding ids.
    for (std::int32_t hp = 0; hp < OverlayMaxHitPoints; ++hp)
        view->soundEffects.push_back({Tone("Overlay_Hit" + std::to_string(hp), guids[hp]), hp});
    TemplateParts::AddHitsLeftBadge(root, graphics, "ovl");
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    // For other ids the null result is an empty std::function, which tests false and must not be
    // called.
    if (pieceId == "ovl") return &BuildOverlayPiece;
    return nullptr;
}

void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* overlays = visualBoardRoot.AddComponent<VisualOverlayPieceSystem>();
    VisualOverlayPieceHidingSettings& hiding = overlays->hidingSettings;
    hiding.scaleDownCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // With these values a covered piece is fully shrunk 0.3 after its hiding starts: 0.1 of
    // waiting and 0.2 of scaling. Growing back has no delay.
    hiding.scaleDownDelay = 0.1f;
    hiding.scaleDownTime = 0.2f;
    hiding.scaleUpCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    hiding.scaleUpTimePieceDestroyed = 0.3f;
    hiding.scaleUpTimeHiddenPieceMoved = 0.2f;
}

void Register() {
    Engine::ComponentTypes::Register<VisualOverlayPiece>("VisualOverlayPiece");
    Engine::ComponentTypes::Register<VisualOverlayPieceSystem>("VisualOverlayPieceSystem");
    Engine::ComponentTypes::Register<OverlayPieceBoardEffect>("OverlayPieceBoardEffect");
    Engine::ComponentTypes::Register<VisualOverlayGoalPiece>("VisualOverlayGoalPiece");
}

} // namespace BoardEngine::OverlayPiecePlaceholderTemplate
