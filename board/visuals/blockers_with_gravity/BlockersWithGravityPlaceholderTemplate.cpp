/*
 * Builds the template objects of four falling blockers from placeholder sprites, pips, effects and
 * sounds. BuilderFor turns a piece id into the function that fills a root: the root gets a
 * VisualPiece, a graphics child and a view component whose fields the builder then sets. The views
 * read those fields when hit points change, so the names and list orders built here have to match
 * their lookups. The count is shown either through pivots handed to the view or through pips that
 * each carry their own look component.
 */
#include "board/visuals/blockers_with_gravity/BlockersWithGravityPlaceholderTemplate.h"

#include "board/visuals/blockers_with_gravity/BlockersWithGravityLooks.h"
#include "board/visuals/blockers_with_gravity/VisualBlockersWithGravity.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "board/visuals/hit_reactions/VisualHitPointsLook.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine::BlockersWithGravityPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

using BlockersWithGravityLooks::kPipSize;
using BlockersWithGravityLooks::kPipY;
using BlockersWithGravityLooks::PipLook;
using BlockersWithGravityLooks::PipX;

// One pip per hit point in a row over the blocker, each its own object for the health pivots.
HealthPivotsHelper Pips(GameObject& graphics, std::int32_t count, const std::string& kind) {
    HealthPivotsHelper pivots;
    // Pivots are appended from left to right, in the order of the hit points. PipX centres the
    // row: two pips stand at x -0.11 and 0.11, four at -0.33, -0.11, 0.11 and 0.33.
    for (std::int32_t i = 0; i < count; ++i) {
        const float x = PipX(i, count);
        GameObject& pip = Child(graphics, "Pip" + std::to_string(i + 1), {x, kPipY, -0.05f});
        pip.transform()->SetLocalScale({kPipSize, kPipSize, 1.0f});
        AddSprite(pip, PipLook(), kind + "Pip");
        pivots.pivots.emplace_back(&pip);
    }
    return pivots;
}

// One pip per hit point in a row over the blocker, for the blockers whose body shows a picture per
// count of its own: each pip is drawn while the blocker has its hit point, the same pip as the
// other falling blockers' and their cards'.
void PipRow(GameObject& root, GameObject& graphics, std::int32_t max, const std::string& kind) {
    GameObject& row = Child(graphics, "Pips", {0.0f, 0.0f, -0.05f});
    // One sprite serves the whole row; the pips differ only in position and in the counts at which
    // they show.
    const auto pip = TemplateParts::CachedSprite(PipLook(), kind + "Pip");
    for (std::int32_t i = 1; i <= max; ++i) {
        GameObject& object = Child(row, "Pip" + std::to_string(i), {PipX(i - 1, max), kPipY, 0.0f});
        object.transform()->SetLocalScale({kPipSize, kPipSize, 1.0f});
        // The look components sit together on the root, one per pip, while each draws through the
        // renderer of its own pip object.
        auto* look = root.AddComponent<VisualHitPointsLook>();
        look->spriteRenderer = object.AddComponent<Engine::SpriteRenderer>();
        // The list starts at one hit point, not zero, and an empty entry hides the pip. With max
        // 3, pip 2 gets nothing, pip, pip, so it shows at two and three hit points and is gone at
        // one.
        for (std::int32_t hp = 1; hp <= max; ++hp)
            look->spritesByHitPoints.push_back(hp >= i ? pip : nullptr);
        // The template itself stands at full health, with the whole row drawn.
        look->spriteRenderer->SetSprite(pip);
    }
}

} // namespace

// The body swaps a named sprite per hit point count, so its pips are a PipRow rather than pivots
// on the view.
void BuildHardGravityBlock(GameObject& root) {
    root.AddComponent<VisualPiece>("hgb");
    GameObject& graphics = Child(root, "graphics");
    // Darker per hit point lost, its hits left in pips.
    static const auto stages = [] {
        // Made on the first call and shared by every later template, since the pictures depend on
        // nothing in the root.
        auto collection = std::make_shared<SpriteCollection>();
        for (std::int32_t hp = 0; hp <= HardGravityBlockMaxHitPoints; ++hp) {
            // At 3 hit points the shade is 0.35 + 0.36 = 0.71, with blue at 0.78, which matches
            // the colour of hgb in kLooks; at 0 it falls to 0.35 and the shape becomes a cross.
            const float shade = 0.35f + 0.12f * static_cast<float>(hp);
            collection->Add({"HardGravity" + std::to_string(hp),
                             Art::MakeSprite({hp > 0 ? Art::Shape::Square : Art::Shape::Cross,
                                              Color(shade, shade, shade * 1.1f), "", Color::white},
                                             "HardGravity" + std::to_string(hp))});
        }
        return collection;
    }();
    graphics.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = graphics.AddComponent<VisualSprite>();
    sprite->SetCollection(stages);
    auto* view = root.AddComponent<VisualHardBlockerWithGravity>();
    view->sprite = sprite;
    PipRow(root, graphics, HardGravityBlockMaxHitPoints, "hgb");
    view->instantDestroyEffect = Effect(BoardEffectTemplates::Shockwave);
    // The sprite names must equal those put in the collection above. The entry for 0 is needed
    // too: the view does nothing for a count it has no entry for, so without it the last hit would
    // show neither the cross nor an effect.
    for (std::int32_t hp = HardGravityBlockMaxHitPoints; hp >= 0; --hp)
        view->hpVisuals.push_back(
            {hp, "HardGravity" + std::to_string(hp),
             Effect(hp > 0 ? BoardEffectTemplates::Particles : BoardEffectTemplates::BlowApart)});
    auto* sfx = root.AddComponent<HardBlockerWithGravitySFX>();
    // Indexed by the hit points before the hit. The loop below ends at 1, so entry 0 only keeps
    // index and count equal; a higher HardGravityBlockMaxHitPoints needs another entry here.
    const char* guids[] = {"", "6a1f3c2e8b7d4f5a9c0e1d2b3a4f5e61", "6a1f3c2e8b7d4f5a9c0e1d2b3a4f5e62",
                           "6a1f3c2e8b7d4f5a9c0e1d2b3a4f5e63"};
    for (std::int32_t hp = HardGravityBlockMaxHitPoints; hp >= 1; --hp)
        sfx->hitPointsSoundEffects.push_back({hp, Tone("HardGravity_From" + std::to_string(hp), guids[hp])});
}

// Sprite and pips both hang under the Wobble child, which is also the pivot the view rotates, so
// they swing as one while the root and graphics stay still.
void BuildGravityBlock2(GameObject& root) {
    root.AddComponent<VisualPiece>("gb2");
    GameObject& graphics = Child(root, "graphics");
    GameObject& body = Child(graphics, "Wobble");
    AddSprite(body, Art::LookOf("gb2"), "gb2");
    auto* view = root.AddComponent<VisualBlockerWithGravity2Hp>();
    view->healthPivots = Pips(body, 2, "gb2");
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    view->hitMaxWobbleAngle = 12.0f;
    view->hitWobbleDuration = 0.4f;
    // The swings alternate sides and shrink, 1 then -0.6 then 0.3, and the curve starts and ends
    // at 0 so that the body leaves and returns to its upright pose without a jump.
    view->hitWobbleCurve = {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, -0.6f}, {0.75f, 0.3f}, {1.0f, 0.0f}};
    view->hitWobblePivot = body.transform();
}

void BuildGravityBlock3(GameObject& root) {
    root.AddComponent<VisualPiece>("gb3");
    GameObject& graphics = Child(root, "graphics");
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualBlockerWithGravity3Hp>();
    // Names are added in rising order because the view takes the animation for a count from index
    // count - 1: three hit points play the third entry, Stage3. Each track refers to the look of
    // the same number, hp1 to hp3, added below.
    for (std::int32_t hp = 1; hp <= GravityBlock3MaxHitPoints; ++hp) {
        const std::string name = "Stage" + std::to_string(hp);
        tracks.push_back({name, 0.4f, {}, "hp" + std::to_string(hp)});
        view->healthStageAnimations.push_back(name);
    }
    std::vector<std::pair<std::string, Art::PieceLook>> stages;
    for (std::int32_t hp = 1; hp <= GravityBlock3MaxHitPoints; ++hp)
        stages.push_back({"hp" + std::to_string(hp), Art::LookOf("gb3")});
    // The skeleton is kept from the first call and shared. All its stages use the same gb3
    // picture, so it is the pip row that tells the counts apart.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton("gb3", Art::LookOf("gb3"), tracks, stages);
    view->spine = Skeleton(graphics, skeleton);
    // Its hits in pips, as the other falling blockers count theirs.
    PipRow(root, graphics, GravityBlock3MaxHitPoints, "gb3");
    view->animationScale = 1.2f;
    view->deathEffect = Effect(BoardEffectTemplates::BlowApart);
    // Comes last because it checks the stage names and the death effect set above. It only logs
    // what is lacking; the template is built either way.
    view->Validate(GravityBlock3MaxHitPoints);
}

// The pips hang directly under graphics, as this view has no wobble. Only a hit effect is set,
// which the view spawns while hit points remain.
void BuildGravityBlock4(GameObject& root) {
    root.AddComponent<VisualPiece>("gb4");
    GameObject& graphics = Child(root, "graphics");
    AddSprite(graphics, Art::LookOf("gb4"), "gb4");
    auto* view = root.AddComponent<VisualBlockerWithGravity4Hp>();
    view->healthPivots = Pips(graphics, 4, "gb4");
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "hgb") return &BuildHardGravityBlock;
    if (pieceId == "gb2") return &BuildGravityBlock2;
    if (pieceId == "gb3") return &BuildGravityBlock3;
    if (pieceId == "gb4") return &BuildGravityBlock4;
    // An unknown id gives an empty std::function; callers must test it, since calling an empty one
    // throws.
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualHardBlockerWithGravity>("VisualHardBlockerWithGravity");
    Engine::ComponentTypes::Register<HardBlockerWithGravitySFX>("HardBlockerWithGravitySFX");
    Engine::ComponentTypes::Register<VisualBlockerWithGravity2Hp>("VisualBlockerWithGravity2Hp");
    Engine::ComponentTypes::Register<VisualBlockerWithGravity3Hp>("VisualBlockerWithGravity3Hp");
    Engine::ComponentTypes::Register<VisualBlockerWithGravity4Hp>("VisualBlockerWithGravity4Hp");
}

} // namespace BoardEngine::BlockersWithGravityPlaceholderTemplate
