/*
 * Builds the placeholder views of the supply crate and the big block in code. For each hit point
 * from 1 to the maximum, both builders make animation tracks whose names end in that number, then
 * fill the view's lists with the same names in the same order. Track names, list order and the
 * maximum therefore have to change together. BuilderFor picks the builder for a piece id, and
 * Register names the two view types.
 */
#include "board/visuals/mega_blocker/MegaBlockerPlaceholderTemplate.h"

#include "board/visuals/board/VisualCellFootprint.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/mega_blocker/VisualMegaBlocker.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BoardEngine::MegaBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::HoldScale;
using TemplateParts::ReportLayout;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

void BuildMegaBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("Crate");
    GameObject& graphics = Child(root, "graphics");
    // One idle and one hit track per count, starting at 1, so there is no track for an empty
    // crate.
    std::vector<PowerPieceTemplates::AnimationTrack> counts;
    for (std::int32_t hp = 1; hp <= CrateMaxHitPoints; ++hp) {
        counts.push_back({"Idle" + std::to_string(hp), 0.7f, {}});
        counts.push_back({"Hit" + std::to_string(hp), 0.4f, {}});
    }
    static const auto baseData = PowerPieceTemplates::MakeSkeleton("CrateBase", Art::LookOf("CrateBase"),
                                                                   {{"Idle", 0.7f, {}}, {"Hit", 0.4f, {}}});
    // The lambda runs once, on the first build, and the result is shared by all crates. Later
    // calls still fill `counts`, but only the first call's list is read.
    static const auto countData = [&] {
        auto data = PowerPieceTemplates::MakeSkeleton("CrateCount", Art::LookOf("CrateCount"), counts);
        // The crate's mark shrinks with each item taken.
        for (std::int32_t hp = 1; hp <= CrateMaxHitPoints; ++hp) {
            // Gives 0.5, 0.65 and 0.8 for 1, 2 and 3 hit points, a step of 0.15 per item.
            const float size = 0.35f + 0.15f * static_cast<float>(hp);
            HoldScale(*data, "Idle" + std::to_string(hp), size, size);
            // The first value, size + 0.15, is the idle size of one hit point more, and the second
            // is this count's own idle size. For 2 hit points that is 0.8 and 0.65, so the hit
            // joins the look before it to the look after it.
            HoldScale(*data, "Hit" + std::to_string(hp), size + 0.15f, size);
        }
        return data;
    }();
    auto* view = root.AddComponent<VisualMegaBlocker>();
    view->spine = Skeleton(Child(graphics, "Base"), baseData);
    GameObject& mark = Child(graphics, "Count", {0.0f, 0.0f, -0.02f});
    // Multiplies the sizes above: a full crate of three shows its mark at 0.8 * 0.6 = 0.48, the
    // same scale CratePicture uses, so change both together.
    mark.transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    view->healthPointsSpine = Skeleton(mark, countData);
    view->baseIdleAnimation = "Idle";
    view->baseHitAnimation = "Hit";
    for (std::int32_t hp = 1; hp <= CrateMaxHitPoints; ++hp) {
        // Entry hp - 1 belongs to hp hit points, and the names must match the tracks made above.
        view->healthPointsIdleAnimations.push_back("Idle" + std::to_string(hp));
        view->healthPointsHitAnimations.push_back("Hit" + std::to_string(hp));
        // A corner of the crate per count: the slat that gives way.
        const float side = hp % 2 == 0 ? 0.25f : -0.25f;
        // Odd counts go left and even ones right, each 0.2 lower than the one before: (-0.25,
        // 0.1), (0.25, -0.1), (-0.25, -0.3).
        view->hitLocations.emplace_back(Child(graphics, "HitLocation" + std::to_string(hp),
                                              {side, 0.3f - 0.2f * static_cast<float>(hp), 0.0f})
                                            .transform());
    }
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    // Comes after the lists, hit locations and effects are filled, as a check made earlier would
    // look at a half-built view.
    ReportLayout(view->LayoutErrors(CrateMaxHitPoints), "Crate");
    // Its mark only shrinks with the goods taken: the badge counts the goods left.
    TemplateParts::AddHitsLeftBadge(root, graphics, "Crate");
}

void BuildMegaHardBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("BigBlock");
    // The look covers the cells of the size the level gave the block.
    GameObject& graphics = Child(root, "graphics");
    root.AddComponent<VisualCellFootprint>()->drawn = graphics.transform();
    std::vector<PowerPieceTemplates::AnimationTrack> stages;
    for (std::int32_t hp = 1; hp <= BigBlockMaxHitPoints; ++hp)
        stages.push_back({"Stage" + std::to_string(hp), 0.45f, {}});
    static const auto data = [&] {
        auto made = PowerPieceTemplates::MakeSkeleton("BigBlock", Art::LookOf("BigBlock"), stages);
        for (std::int32_t hp = 1; hp <= BigBlockMaxHitPoints; ++hp) {
            // Gives 0.7, 0.85 and 1.0 for 1, 2 and 3 hit points, so an untouched block of three
            // has its full size.
            const float size = 0.55f + 0.15f * static_cast<float>(hp);
            // Each stage gets the size of the stage above it first and its own second: stage 2 has
            // 1.0 and 0.85. The top stage has none above it and gets 1.15 and 1.0.
            HoldScale(*made, "Stage" + std::to_string(hp), size + 0.15f, size);
        }
        return made;
    }();
    auto* view = root.AddComponent<VisualMegaHardBlocker>();
    view->spine = Skeleton(Child(graphics, "Skeleton"), data);
    for (std::int32_t hp = 1; hp <= BigBlockMaxHitPoints; ++hp)
        view->healthStageAnimations.push_back("Stage" + std::to_string(hp));
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->lidBreakEffect = Effect(BoardEffectTemplates::BlowApart);
    view->destroyEffect = Effect(BoardEffectTemplates::Shockwave);
    // One id per hit point. The loop below indexes this table up to BigBlockMaxHitPoints, so
    // raising that constant needs more entries here.
    static const char* const guids[] = {"6a0e2c4b8d1f47a3b5c7d9e1f3a5b7c9",
                                        "b1d3f5a7c9e04b2d86f8a0c2e4b6d8f0",
                                        "0f2b4d6e8a1c43e5a7c9e1b3d5f7a9c1"};
    // Counts from 0, unlike the loops above, so the sounds are named BigBlock_Hit0 onwards and
    // their number equals their place in the list.
    for (std::int32_t hp = 0; hp < BigBlockMaxHitPoints; ++hp)
        view->hpHitSounds.push_back(Tone("BigBlock_Hit" + std::to_string(hp), guids[hp]));
    if (view->lidBreakEffect == nullptr) ReportLayout({"No lid-break effect."}, "BigBlock");
    // Its stages only shrink it: the badge counts the hits it has left.
    TemplateParts::AddHitsLeftBadge(root, graphics, "BigBlock");
}

// Other ids give an empty function, to be tested before it is called.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Crate") return &BuildMegaBlocker;
    if (pieceId == "BigBlock") return &BuildMegaHardBlocker;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualMegaBlocker>("VisualMegaBlocker");
    Engine::ComponentTypes::Register<VisualMegaHardBlocker>("VisualMegaHardBlocker");
}

} // namespace BoardEngine::MegaBlockerPlaceholderTemplate
