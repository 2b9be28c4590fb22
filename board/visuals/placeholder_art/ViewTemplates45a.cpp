/*
 * Assembles board piece views in code: each piece builder adds child objects, artwork and effects
 * to a given root and wires them into the view component. BuilderFor picks a builder by piece id,
 * while Register stores two helper objects, the multi-colour item and the rocket's flying piece,
 * as templates that other builders load by path, so it has to run before them. Skeleton data sits
 * in function-local statics: the first build makes it, later views share it, and HoldScale edits
 * it only during that making. Tracks and views are joined by animation name alone, so both
 * spellings must change together.
 */
#include "board/visuals/placeholder_art/ViewTemplates45a.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/consecutive_blocker/VisualConsecutiveBlocker.h"
#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"
#include "board/visuals/contiguous_blocker/VisualContiguousBlocker.h"
#include "board/visuals/effects/HealthParticleEffect.h"
#include "board/visuals/effects/PlaceholderEffectArt.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/explosive_blocker/VisualExplosiveBlocker.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/mega_blocker/VisualMegaBlocker.h"
#include "board/visuals/mega_multi_color_blocker/VisualMegaMultiColorBlocker.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/overlay_piece/VisualOverlayPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/space_rocket/VisualSpaceRocket.h"
#include "board/visuals/spreadable_blocker/VisualSpreadableBlocker.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

#include <map>
#include <memory>
#include <vector>

namespace BoardEngine::ViewTemplates45a {

namespace {

namespace Art = PlaceholderArt;
namespace Haptics = KorvaneModules::HapticFeedback;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

// Adds a skeleton component to the object and hands it the data before Initialize, so the
// component starts with its asset in place. The asset is shared between views, whereas the
// component is made anew for each object. The returned pointer is for wiring up the view; the
// object holds the component.
Engine::Skeletal::SkeletonAnimation* AddSkeleton(GameObject& object,
                                                 std::shared_ptr<Engine::Skeletal::SkeletonDataAsset> data) {
    auto* spine = object.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(std::move(data));
    spine->Initialize();
    return spine;
}

// A template that cannot give every part still builds; its view then draws without those parts.
void ReportLayout(const std::vector<std::string>& errors, const std::string& pieceId) {
    // One log entry is written per error, and an empty list writes nothing, so builders can pass
    // their layout check's result straight in without testing it first.
    for (const std::string& error : errors)
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
            return "The view template of '" + pieceId + "': " + error;
        });
}

// One skin per colour of normal pieces, each in that colour's fill.
std::vector<std::pair<std::string, Art::PieceLook>> ColourSkins(Art::Shape shape, const std::string& glyph) {
    // The skin takes the colour's name, and ColourSkinNames hands out the same name for the same
    // colour. Shape, glyph and the white glyph colour stay equal across skins; the fill alone
    // differs.
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    for (const Art::NormalColour& colour : Art::NormalColours())
        skins.emplace_back(colour.name, Art::PieceLook{shape, colour.fill, glyph, Color::white});
    return skins;
}

// Maps a piece's colours to the skin names made by ColourSkins. Both walk Art::NormalColours, so a
// colour added there gains a skin and its mapping together; a skeleton that uses this helper has
// to be built with ColourSkins.
ColorableSpineHelper ColourSkinNames() {
    ColorableSpineHelper helper;
    for (const Art::NormalColour& colour : Art::NormalColours())
        helper.colorSkins.push_back({colour.colors, colour.name});
    return helper;
}

// Makes `animation` end at `to` times its size from `from`, so its last frame tells a stage.
void HoldScale(const Engine::Skeletal::SkeletonDataAsset& asset, const std::string& animation, float from,
               float to) {
    // The animation is looked up by exact name, and a name that is not found changes nothing and
    // reports nothing. BuildOverlayPiece relies on this for its top stage.
    for (const auto& made : asset.GetSkeletonData()->Animations)
        if (made->Name() == animation) {
            // The timeline scales bone 1, so the skeleton needs that bone. Equal `from` and `to`
            // hold one size for the whole animation; different values run from the first frame to
            // the last, as with 0.85 to 0.7 for the overlay's "To1".
            Engine::Skeletal::BoneTimeline stage;
            stage.Type = Engine::Skeletal::BoneTimeline::Kind::Scale;
            stage.BoneIndex = 1;
            stage.Keys = {{0.0f, from, from}, {made->Duration(), to, to}};
            // This edits the skeleton data behind the asset, although the asset is passed as
            // const. Callers do it while making their static data; doing it on each build would
            // pile further timelines onto data that other views share.
            made->AddTimeline(std::move(stage));
        }
}

// The overlay's size at each hit-point stage: it shrinks as it wears off.
float OverlayStageScale(std::int32_t hitPoints) {
    // Gives 0.7 for one hit point, 0.85 for two and 1.0 for three. Each further point adds 0.15,
    // so a higher maximum would draw the overlay larger than its base size.
    return 0.55f + 0.15f * static_cast<float>(hitPoints);
}

// The normal pieces' sprites, for views that show a normal piece of their own.
std::shared_ptr<VisualNormalPieceSettings> NormalLooks() {
    // Made on the first call and then shared by the spreadable blocker, the rocket and its flying
    // piece. Changing the returned settings for one view would therefore change them for the
    // others.
    static const auto settings = [] {
        auto made = std::make_shared<VisualNormalPieceSettings>();
        // The collection's sprites and the names listed below come from the same colour table,
        // which is what lets a view go from a piece's colours to a name and from there to a
        // sprite.
        made->normalPieceCollection = Art::NormalPieceSprites({"Night"});
        for (const Art::NormalColour& colour : Art::NormalColours())
            made->colorableNames.push_back({colour.colors, colour.name, colour.fill});
        return made;
    }();
    return settings;
}

// Wraps a single feedback type in a one-step sequence, the form in which the views take their
// haptics. The sequence is returned as const, so a view can hold it but not alter it.
std::shared_ptr<const Haptics::HapticFeedbackSequence> Pattern(const char* id,
                                                               Haptics::HapticFeedbackType type) {
    return std::make_shared<Haptics::HapticFeedbackSequence>(
        id, std::vector<Haptics::HapticFeedbackSequenceStep>{
                Haptics::HapticFeedbackSequenceStep::SetHapticFeedback(type)});
}

} // namespace

// Builds one item of the multi-colour box. It is registered as a template under
// MegaMultiColorItemPath, and BuildMegaMultiColorBlocker loads it from there, so it has no id in
// BuilderFor.
void BuildMegaMultiColorItem(GameObject& root) {
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "MegaMultiColorItem", {Art::Shape::Diamond, Color(0.8f, 0.8f, 0.8f), "", Color::white},
        {{"Static", 0.2f, {}},
         {"Hit", 0.5f, {}},
         {"IdleFront0", 0.8f, {}},
         {"IdleFront1", 0.6f, {}},
         {"IdleBack0", 0.7f, {}},
         {"IdleBack1", 0.5f, {}},
         {"IdleFew0", 1.0f, {}},
         {"IdleFew1", 0.9f, {}}},
        ColourSkins(Art::Shape::Diamond, ""));
    // The box's "Items" node is itself scaled by 1.6, so an item placed under it comes out at 0.42
    // × 1.6 = 0.672 of its drawn size. Change the two numbers together.
    root.transform()->SetLocalScale({0.42f, 0.42f, 1.0f});
    auto* item = root.AddComponent<VisualMegaMultiColorItem>();
    item->spine = AddSkeleton(Child(root, "ItemSkeleton"), data);
    item->skinsData = ColourSkinNames();
    item->staticAnimation = "Static";
    item->hitAnimation = "Hit";
    // Lists of one length, so the shared cursor never outruns any of them.
    item->frontRowIdleAnimations = {"IdleFront0", "IdleFront1"};
    // These names have to match the tracks listed in the skeleton data above. An idle added to one
    // list needs a track there and a partner in the other two lists to keep their lengths equal.
    item->behindRowIdleAnimations = {"IdleBack0", "IdleBack1"};
    item->fewLeftIdleAnimations = {"IdleFew0", "IdleFew1"};
}

// Builds the two by two box: its picture and hit animation, the slots its items stand in, and the
// view that ties them together. The placer must have its parent and formations before LayoutErrors
// is asked, so the check comes last.
void BuildMegaMultiColorBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("mmcb");
    // The view stands on the lowest, leftmost of its two by two cells.
    GameObject& graphics = Child(root, "graphics", {0.5f, 0.5f, 0.0f});
    GameObject& box = Child(graphics, "Box");
    // Scaling the box alone, not "graphics", keeps the items free of the factor of two. Around the
    // centre at 0.5 the box reaches from -0.5 to 1.5, which is the width of two cells whose first
    // is centred on 0.
    box.transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    AddSprite(box, {Art::Shape::Square, Color(0.45f, 0.3f, 0.55f), "MM", Color(1.0f, 0.9f, 0.5f)},
              "MegaMultiColorBox");
    // The hit clip is both the default clip and reachable by the name "BoxHit". Automatic play is
    // off so that a newly built box does not start by playing its hit.
    auto* boxAnimation = graphics.AddComponent<Engine::Animation>();
    boxAnimation->clip = std::make_shared<Engine::AnimationClip>("BoxHit", 0.3f);
    boxAnimation->AddClip(boxAnimation->clip, "BoxHit");
    boxAnimation->playAutomatically = false;

    GameObject& items = Child(graphics, "Items", {0.0f, 0.1f, -0.05f});
    items.transform()->SetLocalScale({1.6f, 1.6f, 1.0f});
    auto* placer = root.AddComponent<VisualMegaMultiColorBlockerItemPlacer>();
    // Rows computed by the placer go under the same node as the hand-made formations, so both
    // share its offset and its scale of 1.6.
    placer->parametricFormationParent = items.transform();
    // Hand-made layouts for the boxes a grid of rows cannot give: one, two and three items.
    const std::vector<std::vector<Engine::Vector3>> slots{
        {{0.0f, -0.25f, -0.1f}},
        {{-0.3f, -0.3f, -0.1f}, {0.3f, -0.3f, -0.1f}},
        {{-0.35f, -0.45f, -0.1f}, {0.35f, -0.45f, -0.1f}, {0.0f, 0.0f, -0.05f}}};
    // Formation k holds k + 1 slots: "Formation1" has one and "Formation3" has three. The loop
    // stops at the shorter of the table and MegaMultiColorCustomFormations, so a larger constant
    // needs more rows in the table. In the three-item layout the upper slot has z -0.05 against
    // -0.1 for the lower pair, which puts it behind them.
    for (std::size_t k = 0; k < slots.size() && k < MegaMultiColorCustomFormations; ++k) {
        GameObject& formation = Child(items, "Formation" + std::to_string(k + 1));
        MegaMultiColorItemFormation made;
        for (std::size_t i = 0; i < slots[k].size(); ++i)
            made.slots.emplace_back(Child(formation, "Slot" + std::to_string(i), slots[k][i])
                                        .AddComponent<MegaMultiColorItemSlot>());
        // The order of pushing matters: the list position is the item count less one.
        placer->customFormations.push_back(std::move(made));
    }
    auto* view = root.AddComponent<VisualMegaMultiColorBlocker>();
    view->itemPlacer = placer;
    view->boxAnimation = boxAnimation;
    // The template is loaded only if it is registered. Otherwise the pointer stays null, the box
    // is still built, and the missing template is added to the errors below.
    view->colorItemTemplate = Engine::ObjectTemplates::Contains(MegaMultiColorItemPath)
                                  ? Engine::ObjectTemplates::Load(MegaMultiColorItemPath)
                                  : nullptr;
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    view->itemClearEffect = Effect(BoardEffectTemplates::ColorableParticles);
    std::vector<std::string> errors = placer->LayoutErrors();
    if (view->colorItemTemplate == nullptr) errors.emplace_back("No item template.");
    ReportLayout(errors, "mmcb");
}

// Builds the overlay with two skeletons, one per shade, that carry the same animation names. The
// view can thus use one set of name lists for whichever shade a cell shows.
void BuildOverlayPiece(GameObject& root) {
    root.AddComponent<VisualPiece>("ovl");
    GameObject& graphics = Child(root, "graphics", {0.0f, 0.0f, -0.02f});
    // The tracks are named by hit points. "To2" is the change that arrives at two points from
    // three, so the top stage has no "To" track: there is no stage above it to come from.
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    for (std::int32_t hp = 1; hp <= OverlayMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        tracks.push_back({"Idle" + n, 0.8f, {}});
        tracks.push_back({"PassThrough" + n, 0.4f, {}});
        if (hp < OverlayMaxHitPoints) tracks.push_back({"To" + n, 0.35f, {}});
    }
    // Called just for the two statics below, so the track list is read on the first build alone
    // and the scale timelines are added once per shade.
    const auto make = [&](const char* name, Color fill) {
        auto data = PowerPieceTemplates::MakeSkeleton(
            name, {Art::Shape::RoundedSquare, fill, "OV", Color::white}, tracks);
        for (std::int32_t hp = 1; hp <= OverlayMaxHitPoints; ++hp) {
            const std::string n = std::to_string(hp);
            HoldScale(*data, "Idle" + n, OverlayStageScale(hp), OverlayStageScale(hp));
            HoldScale(*data, "PassThrough" + n, OverlayStageScale(hp), OverlayStageScale(hp));
            // Runs from the size of the stage above to this stage's own size: "To2" goes from 1.0
            // to 0.85. For the top stage no such track exists, and HoldScale then leaves the data
            // as it is.
            HoldScale(*data, "To" + n, OverlayStageScale(hp + 1), OverlayStageScale(hp));
        }
        return data;
    };
    // Two shades, so neighbouring overlay cells read as a checkerboard.
    static const auto light = make("OverlayLight", Color(0.55f, 0.75f, 0.85f, 0.8f));
    static const auto dark = make("OverlayDark", Color(0.4f, 0.6f, 0.75f, 0.8f));
    auto* view = root.AddComponent<VisualOverlayPiece>();
    view->skeletonAnimation1 = AddSkeleton(Child(graphics, "Even"), light);
    view->skeletonAnimation2 = AddSkeleton(Child(graphics, "Odd"), dark);
    // Each entry pairs an animation name with the hit points it belongs to. The limits are those
    // of the track loop above; without the same test on "To", the list would name a track that was
    // never made.
    for (std::int32_t hp = 1; hp <= OverlayMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        view->idleAnimations.push_back({"Idle" + n, hp});
        view->passThroughAnimations.push_back({"PassThrough" + n, hp});
        if (hp < OverlayMaxHitPoints) view->transitionAnimations.push_back({"To" + n, hp});
    }
    view->initialIdleAnimationWaitTime = {1.0f, 4.0f};
    view->idleAnimationWaitTime = {5.0f, 10.0f};
    view->hitEffects = {Effect(BoardEffectTemplates::Particles)};
    view->deathEffects = {Effect(BoardEffectTemplates::Particles),
                          Effect(BoardEffectTemplates::ColorableParticles)};
    // One fixed identifier per hit sound, taken by position. The table has three, so
    // OverlayMaxHitPoints must not go above 3 without new entries here.
    static const char* const guids[] = {"3f1a7c5e9b2d4068a1c3e5f7092b4d6e",
                                        "8d2b4f6a0c1e43579b8d0f2a4c6e8a1b",
                                        "c5e7a9b1d3f54126b8d0e2f4a6c8e0b2"};
    // The sound keys run from 0 to the maximum less one, unlike the animation keys, which start at
    // 1. With a maximum of three they are 0, 1 and 2, so there is a sound for zero points but no
    // idle.
    for (std::int32_t hp = 0; hp < OverlayMaxHitPoints; ++hp)
        view->soundEffects.push_back({Tone("Overlay_Hit" + std::to_string(hp), guids[hp]), hp});
}

// Builds the spreading blocker and, under it, a normal piece of its own that shows what is being
// covered. That inner piece is a child in this view, not the board's real piece.
void BuildSpreadableBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("sbl");
    GameObject& graphics = Child(root, "graphics");
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "SpreadableBlocker", {Art::Shape::Cross, Color(0.35f, 0.6f, 0.2f), "S", Color(0.95f, 1.0f, 0.8f)},
        {{"Static", 0.1f, {}}, {"Spread", 1.0f, {}}, {"Idle", 0.8f, {}}, {"Tap", 0.3f, {}}});
    auto* view = root.AddComponent<VisualSpreadableBlocker>();
    view->spine = AddSkeleton(Child(graphics, "Skeleton"), data);
    view->staticAnimationName = "Static";
    view->spreadAnimationName = "Spread";
    view->idleAnimationName = "Idle";
    view->tapAnimationName = "Tap";
    // The piece taken over, drawn behind the growing blocker until it covers it.
    GameObject& below = Child(graphics, "PieceBelow", {0.0f, 0.0f, 0.01f});
    below.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = below.AddComponent<VisualSprite>();
    // The sprite and the piece's settings both come from NormalLooks, so the names the settings
    // give for a colour can be found in this collection. No colour is chosen here.
    sprite->SetCollection(NormalLooks()->normalPieceCollection);
    auto* fake = below.AddComponent<VisualNormalPiece>();
    fake->SetSettings(NormalLooks());
    fake->SetMainSprite(sprite);
    view->fakeNormalPiece = fake;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

// Builds the explosive blocker around one skeleton with four animations, and gives it two haptic
// strengths: medium for a regular explosion and heavy for a chained one.
void BuildExplosiveBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("exb");
    GameObject& graphics = Child(root, "graphics");
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "ExplosiveBlocker", {Art::Shape::Circle, Color(0.2f, 0.2f, 0.22f), "!", Color(1.0f, 0.45f, 0.1f)},
        {{"Idle", 0.6f, {}}, {"MatchHit", 0.5f, {}}, {"Hit", 0.5f, {}}, {"ExplosionLoop", 0.25f, {}}});
    auto* view = root.AddComponent<VisualExplosiveBlocker>();
    view->spine = AddSkeleton(Child(graphics, "Skeleton"), data);
    view->idleAnimation = "Idle";
    view->matchHitAnimation = "MatchHit";
    view->hitAnimation = "Hit";
    view->explosionLoopAnimation = "ExplosionLoop";
    view->hitEffect = Effect(BoardEffectTemplates::Shockwave);
    view->regularExplosionFeedback =
        Pattern("ExplosiveBlockerExplosion", Haptics::HapticFeedbackType::Medium);
    view->chainedExplosionFeedback =
        Pattern("ExplosiveBlockerChainExplosion", Haptics::HapticFeedbackType::Heavy);
    // The effect lookup can come back empty. The view is finished all the same, and the gap is
    // logged under the piece's id.
    if (view->hitEffect == nullptr) ReportLayout({"No explosion effect."}, "exb");
}

// Builds the crate from two skeletons: a base with one idle and one hit, and a mark in front of it
// whose animations differ per hit-point count. The base therefore looks the same at every count,
// and the mark alone tells how many are left.
void BuildMegaBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("Crate");
    GameObject& graphics = Child(root, "graphics");
    // Needed for making countData, which happens in the first build; later crates share that data.
    std::vector<PowerPieceTemplates::AnimationTrack> counts;
    for (std::int32_t hp = 1; hp <= CrateMaxHitPoints; ++hp) {
        counts.push_back({"Idle" + std::to_string(hp), 0.7f, {}});
        counts.push_back({"Hit" + std::to_string(hp), 0.4f, {}});
    }
    static const auto baseData = PowerPieceTemplates::MakeSkeleton(
        "CrateBase", {Art::Shape::Square, Color(0.6f, 0.42f, 0.22f), "", Color::white},
        {{"Idle", 0.7f, {}}, {"Hit", 0.4f, {}}});
    static const auto countData = [&] {
        auto data = PowerPieceTemplates::MakeSkeleton(
            "CrateCount", {Art::Shape::Diamond, Color(0.95f, 0.8f, 0.35f), "C", Color(0.35f, 0.2f, 0.05f)},
            counts);
        // The crate's mark shrinks with each item taken.
        for (std::int32_t hp = 1; hp <= CrateMaxHitPoints; ++hp) {
            // Sizes are 0.5, 0.65 and 0.8 for one, two and three points. The idle holds its size,
            // while the hit starts 0.15 larger, which is the size of the stage above: "Hit2"
            // shrinks from 0.8 to 0.65 and so leads into "Idle2" without a jump.
            const float size = 0.35f + 0.15f * static_cast<float>(hp);
            HoldScale(*data, "Idle" + std::to_string(hp), size, size);
            HoldScale(*data, "Hit" + std::to_string(hp), size + 0.15f, size);
        }
        return data;
    }();
    auto* view = root.AddComponent<VisualMegaBlocker>();
    view->spine = AddSkeleton(Child(graphics, "Base"), baseData);
    GameObject& mark = Child(graphics, "Count", {0.0f, 0.0f, -0.02f});
    mark.transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    view->healthPointsSpine = AddSkeleton(mark, countData);
    view->baseIdleAnimation = "Idle";
    view->baseHitAnimation = "Hit";
    // The three lists are filled in step, with the entry for a count at position hp - 1. Starting
    // from another count or skipping one would shift the later entries.
    for (std::int32_t hp = 1; hp <= CrateMaxHitPoints; ++hp) {
        view->healthPointsIdleAnimations.push_back("Idle" + std::to_string(hp));
        view->healthPointsHitAnimations.push_back("Hit" + std::to_string(hp));
        // A corner of the crate per count: the slat that gives way.
        const float side = hp % 2 == 0 ? 0.25f : -0.25f;
        // Odd counts sit on the left and even ones on the right, each 0.2 lower than the last:
        // count 1 gives (-0.25, 0.1), count 2 gives (0.25, -0.1) and count 3 gives (-0.25, -0.3).
        view->hitLocations.emplace_back(Child(graphics, "HitLocation" + std::to_string(hp),
                                              {side, 0.3f - 0.2f * static_cast<float>(hp), 0.0f})
                                            .transform());
    }
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    // The check compares the view with the crate's maximum, so it has to follow the loop that
    // fills the lists.
    ReportLayout(view->LayoutErrors(CrateMaxHitPoints), "Crate");
}

// Builds the large hard block from a single skeleton with one animation per hit-point stage. It
// has no separate idle: the last frame of a stage's animation is the look the block keeps.
void BuildMegaHardBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("BigBlock");
    // The view stands on the lowest, leftmost of its cells; the look covers two by two of them.
    GameObject& graphics = Child(root, "graphics", {0.5f, 0.5f, 0.0f});
    // Here the scale is on "graphics" itself, so anything added under it is doubled too, its
    // offsets included.
    graphics.transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    std::vector<PowerPieceTemplates::AnimationTrack> stages;
    for (std::int32_t hp = 1; hp <= BigBlockMaxHitPoints; ++hp)
        stages.push_back({"Stage" + std::to_string(hp), 0.45f, {}});
    static const auto data = [&] {
        auto made = PowerPieceTemplates::MakeSkeleton(
            "BigBlock", {Art::Shape::RoundedSquare, Color(0.45f, 0.45f, 0.5f), "BB", Color(0.9f, 0.9f, 1.0f)},
            stages);
        for (std::int32_t hp = 1; hp <= BigBlockMaxHitPoints; ++hp) {
            // Stage sizes are 0.7, 0.85 and 1.0 for one to three points, and each animation starts
            // 0.15 larger. "Stage2" thus begins at 1.0, where "Stage3" ended, and settles at 0.85.
            const float size = 0.55f + 0.15f * static_cast<float>(hp);
            HoldScale(*made, "Stage" + std::to_string(hp), size + 0.15f, size);
        }
        return made;
    }();
    auto* view = root.AddComponent<VisualMegaHardBlocker>();
    view->spine = AddSkeleton(Child(graphics, "Skeleton"), data);
    // Position hp - 1 holds the stage for hp points; the view gets no count beside the name, so
    // the order carries the meaning.
    for (std::int32_t hp = 1; hp <= BigBlockMaxHitPoints; ++hp)
        view->healthStageAnimations.push_back("Stage" + std::to_string(hp));
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->lidBreakEffect = Effect(BoardEffectTemplates::BlowApart);
    view->destroyEffect = Effect(BoardEffectTemplates::Shockwave);
    // Three identifiers, one per hit sound, so BigBlockMaxHitPoints must stay at 3 or below unless
    // entries are added. The sounds are stored by position, starting with "BigBlock_Hit0".
    static const char* const guids[] = {"6a0e2c4b8d1f47a3b5c7d9e1f3a5b7c9",
                                        "b1d3f5a7c9e04b2d86f8a0c2e4b6d8f0",
                                        "0f2b4d6e8a1c43e5a7c9e1b3d5f7a9c1"};
    for (std::int32_t hp = 0; hp < BigBlockMaxHitPoints; ++hp)
        view->hpHitSounds.push_back(Tone("BigBlock_Hit" + std::to_string(hp), guids[hp]));
    if (view->lidBreakEffect == nullptr) ReportLayout({"No lid-break effect."}, "BigBlock");
}

namespace {

// A stage skeleton: one animation per hit-point count whose last frame shows that count's size.
std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>
StageSkeleton(const char* name, const Art::PieceLook& look, const std::string& prefix, std::int32_t counts,
              const std::vector<std::string>& extras) {
    // Tracks for the counted stages come first, named by prefix and count from 1, then the extras
    // under their own names. The prefix must be the one the calling builder uses when it fills its
    // view's lists.
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    for (std::int32_t hp = 1; hp <= counts; ++hp)
        tracks.push_back({prefix + std::to_string(hp), 0.4f, {}});
    for (const std::string& extra : extras)
        tracks.push_back({extra, 0.3f, {}});
    auto data = PowerPieceTemplates::MakeSkeleton(name, look, tracks);
    // The stages alone get a scale timeline. For two points it runs from 0.95 down to 0.85; the
    // extras keep whatever MakeSkeleton gives them.
    for (std::int32_t hp = 1; hp <= counts; ++hp) {
        const float size = 0.55f + 0.15f * static_cast<float>(hp);
        HoldScale(*data, prefix + std::to_string(hp), size + 0.1f, size);
    }
    return data;
}

// Adds a particle system with its renderer and sets it up as a trail. The hedges and the rocket
// share these trail numbers and differ in tint, so a change here shows in all of them.
Engine::ParticleSystem* Shimmer(GameObject& object, Color tint) {
    auto* system = object.AddComponent<Engine::ParticleSystem>();
    object.AddComponent<Engine::ParticleSystemRenderer>();
    PlaceholderEffectArt::ConfigureTrail(*system, tint, 0.35f, 0.25f, 8.0f);
    return system;
}

} // namespace

// Builds the hedge with one "Health" animation per hit point, the list position being the count
// less one. The layout check runs at the end, once the animations and effects are in place.
void BuildConsecutiveBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("Hedge");
    GameObject& graphics = Child(root, "graphics");
    static const auto data = StageSkeleton(
        "Hedge", {Art::Shape::RoundedSquare, Color(0.2f, 0.5f, 0.25f), "H", Color(0.85f, 1.0f, 0.8f)},
        "Health", ConsecutiveBlockerMaxHitPoints, {});
    auto* view = root.AddComponent<VisualConsecutiveBlocker>();
    view->spine = AddSkeleton(Child(graphics, "Skeleton"), data);
    for (std::int32_t hp = 1; hp <= ConsecutiveBlockerMaxHitPoints; ++hp)
        view->animations.push_back("Health" + std::to_string(hp));
    view->coinTingleParticles =
        Shimmer(Child(graphics, "CoinTingle", {0.0f, 0.0f, -0.05f}), Color(1.0f, 0.9f, 0.4f));
    view->hitParticle = Effect(BoardEffectTemplates::Particles);
    view->deathParticle = Effect(BoardEffectTemplates::BlowApart);
    ReportLayout(view->LayoutErrors(ConsecutiveBlockerMaxHitPoints), "Hedge");
}

void BuildConsecutiveBlockerWithGravity(GameObject& root) {
    root.AddComponent<VisualPiece>("FallingHedge");
    GameObject& graphics = Child(root, "graphics");
    // The bounce names are passed to StageSkeleton as extras, so there is a bounce track for each
    // count beside its "Health" track.
    std::vector<std::string> bounces;
    for (std::int32_t hp = 1; hp <= ConsecutiveBlockerMaxHitPoints; ++hp)
        bounces.push_back("Bounce" + std::to_string(hp));
    static const auto data = StageSkeleton(
        "FallingHedge", {Art::Shape::Capsule, Color(0.3f, 0.55f, 0.2f), "H", Color(1.0f, 0.95f, 0.6f)},
        "Health", ConsecutiveBlockerMaxHitPoints, bounces);
    auto* view = root.AddComponent<VisualConsecutiveBlockerWithGravity>();
    view->spine = AddSkeleton(Child(graphics, "Skeleton"), data);
    for (std::int32_t hp = 1; hp <= ConsecutiveBlockerMaxHitPoints; ++hp) {
        // Unlike the plain hedge's list, these entries carry their hit-point count, so a lookup
        // need not depend on the order. The count and the number in the name have to agree.
        view->animations.push_back({hp, "Health" + std::to_string(hp), 1.0f});
        view->bounceAnimations.push_back({hp, "Bounce" + std::to_string(hp), 1.5f});
    }
    view->delayBetweenEffects = 0.1f;
    view->flashEffectTemplate = Effect(BoardEffectTemplates::AnimationPop);
    view->clearEffectTemplate = Effect(BoardEffectTemplates::BlowApart);
    GameObject& idle = Child(graphics, "IdleParticles", {0.0f, 0.0f, -0.05f});
    view->idleParticles = Shimmer(idle, Color(0.8f, 1.0f, 0.6f));
    // Switched off after being wired, so a new piece shows no idle particles until this object is
    // made active. The view's reference to the system stays valid meanwhile.
    idle.SetActive(false);
}

// Builds the chain link from plain sprites, not a skeleton: a whole and a broken look, a pivot,
// the spring chain to a neighbour and a flickering light.
void BuildContiguousBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("cb");
    GameObject& graphics = Child(root, "graphics");
    const auto look = [&](const char* name, const Art::PieceLook& piece) {
        GameObject& object = Child(graphics, name);
        // A collection of its own, so the sprite survives the look's every refresh.
        static std::map<std::string, std::shared_ptr<SpriteCollection>> made;
        // The map outlives the build and is keyed by name, so later links reuse the first one's
        // collection. Two looks must not share a name: the second would be given the first one's
        // picture.
        auto& collection = made[name];
        if (!collection)
            collection = std::make_shared<SpriteCollection>(
                std::vector<SpriteCollection::Entry>{{name, Art::MakeSprite(piece, name)}});
        object.AddComponent<Engine::SpriteRenderer>();
        auto* sprite = object.AddComponent<VisualSprite>();
        // The collection has one entry, stored under the same name that is then selected, so the
        // name set here must stay equal to the entry's.
        sprite->SetCollection(collection);
        sprite->SetSpriteName(name);
        return sprite;
    };
    auto* view = root.AddComponent<VisualContiguousBlocker>();
    view->normalSprite =
        look("ChainLink", {Art::Shape::Ring, Color(0.6f, 0.62f, 0.68f), "CL", Color(0.15f, 0.15f, 0.2f)});
    view->brokenSprite = look("ChainLinkBroken",
                              {Art::Shape::Cross, Color(0.45f, 0.4f, 0.38f), "cl", Color(0.9f, 0.85f, 0.8f)});
    GameObject& pivot = Child(graphics, "ChainPivot", {0.0f, 0.0f, -0.01f});
    view->chainPivot = pivot.transform();
    // The chain to the linked neighbour: a spring path drawn as a fading strip.
    GameObject& chain = Child(graphics, "SpringChain", {0.0f, 0.0f, -0.02f});
    // The mesh parts, the spring path and the strip share one object: the path gives the chain its
    // shape and the strip its width, while the view itself is handed the path.
    chain.AddComponent<Engine::MeshFilter>();
    chain.AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::DefaultSprite());
    // Without gravity a rattled chain comes back to rest straight, and is then left alone.
    chain.AddComponent<SpringSegmentPath>();
    auto* path = chain.GetComponent<SpringSegmentPath>();
    auto* strip = chain.AddComponent<SegmentedMesh>();
    strip->width = 0.05f;
    strip->length = 1.0f;
    strip->endU = 1.0f;
    view->springChain = path;
    GameObject& glow = Child(graphics, "Light", {0.0f, 0.0f, -0.03f});
    glow.transform()->SetLocalScale({0.35f, 0.35f, 1.0f});
    auto* light = glow.AddComponent<FlickeringLight>();
    light->widgets = std::vector<Engine::Ref<VisualSprite>>{
        look("ChainLight", {Art::Shape::Circle, Color(1.0f, 0.95f, 0.7f, 0.6f), "", Color::white})};
    view->flickeringLight = light;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    view->chainBreakEffect = Effect(BoardEffectTemplates::Shockwave);
}

// Builds the small piece that flies for the rocket. Everything sits on the root, so the scale of
// 0.45 covers the whole piece, and the rocket-specific component is linked to the general
// FlyingObject beside it. No sprite name is set here; the settings supply the names by colour.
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
    // The id goes to the piece component and nowhere else, so both rockets share the static
    // skeleton data and every setting below.
    root.AddComponent<VisualPiece>(pieceId);
    GameObject& pivot = Child(root, "OffsetPivot");
    static const auto rocketData = PowerPieceTemplates::MakeSkeleton(
        "SpaceRocket", {Art::Shape::Triangle, Color(0.85f, 0.85f, 0.92f), "SR", Color(0.2f, 0.25f, 0.5f)},
        {{"Idle", 1.0f, {}}, {"Fill", 0.3f, {}}, {"Launch", 0.5f, {}}, {"Fly", 0.4f, {}}},
        ColourSkins(Art::Shape::Triangle, "SR"));
    static const auto weaveData = PowerPieceTemplates::MakeSkeleton(
        "SpaceRocketWeave", {Art::Shape::Ring, Color(0.6f, 0.7f, 1.0f, 0.7f), "", Color::white},
        {{"Idle", 1.0f, {}}}, ColourSkins(Art::Shape::Ring, ""));
    auto* view = root.AddComponent<VisualSpaceRocket>();
    GameObject& body = Child(pivot, "Rocket");
    // Stretches the body over two cells. The scale is on this child and not on the pivot, so the
    // weave, gauge and particles keep their proportions.
    body.transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
    view->skeletonAnimation = AddSkeleton(body, rocketData);
    view->weaveAnimation = AddSkeleton(Child(pivot, "Weave", {0.0f, 0.0f, 0.01f}), weaveData);
    view->idleAnimation = "Idle";
    view->fillAnimation = "Fill";
    view->launchAnimation = "Launch";
    view->flyAnimation = "Fly";
    view->spineColorSkinCollection = ColourSkinNames();
    view->offsetPivot = pivot.transform();
    // The rocket covers its own cell and the next one it faces: its centre is half a cell that way.
    view->positionMapping.mappings = {{Rotation::Up, {0.0f, 0.5f, 0.0f}},
                                      {Rotation::Down, {0.0f, -0.5f, 0.0f}},
                                      {Rotation::Left, {-0.5f, 0.0f, 0.0f}},
                                      {Rotation::Right, {0.5f, 0.0f, 0.0f}}};
    // Rotations are in degrees, with the art drawn pointing up. Facing left, a turn of 90 aims the
    // nose at negative x, and the centre at -0.5 lets the body of length two reach from -1.5 to
    // 0.5: its own cell and the next. A direction's offset and angle must be changed as a pair.
    view->rotationMapping.mappings = {{Rotation::Up, {0.0f, 0.0f, 0.0f}},
                                      {Rotation::Down, {0.0f, 0.0f, 180.0f}},
                                      {Rotation::Left, {0.0f, 0.0f, 90.0f}},
                                      {Rotation::Right, {0.0f, 0.0f, -90.0f}}};
    for (Rotation o : {Rotation::Up, Rotation::Down, Rotation::Left, Rotation::Right})
        view->scaleMapping.mappings.push_back({o, {1.0f, 1.0f, 1.0f}});
    // The template comes from Register. If it is absent, the field keeps its default and the rest
    // of the rocket is still built.
    if (Engine::ObjectTemplates::Contains(SpaceRocketFlyingPiecePath))
        view->flyingObjectTemplate = Engine::ObjectTemplates::Load(SpaceRocketFlyingPiecePath)
                                         ->GetComponent<SpaceRocketFlyingObject>();
    auto flight = std::make_shared<FlyingObjectConfiguration>();
    flight->moveDuration = 0.4f;
    view->flyingObjectConfiguration = flight;
    // The gauge: a bar on the rocket's side whose height is its fill.
    GameObject& gauge = Child(pivot, "Gauge", {0.3f, -0.6f, -0.02f});
    gauge.AddComponent<Engine::SpriteRenderer>();
    auto* fill = gauge.AddComponent<VisualSprite>();
    // The gauge borrows the normal pieces' sprites, so the mapping below can use a colour's own
    // name as the sprite name.
    fill->SetCollection(NormalLooks()->normalPieceCollection);
    view->fillSprite = fill;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        view->fillSpriteMapping.mappings.push_back({colour.colors, colour.name});
        view->exhaustColors.mappings.push_back({colour.colors, colour.fill});
    }
    auto* layout = gauge.AddComponent<VisualLayoutElement>();
    // Starts as a sliver, not at zero height. The pivot at the bottom edge makes the bar grow
    // upwards only: from y -0.6 a full height of 1.2 reaches 0.6, so the bar stays centred along
    // the rocket.
    layout->SetSize({0.15f, 0.001f});
    layout->SetPivot({0.5f, 0.0f});
    view->fillUIElement = layout;
    view->maxFill = 1.2f;
    view->fillSpeed = 2.0f;
    // Both particle systems sit at y -1, the tail end of a body two units long centred on the
    // pivot. As children of the pivot they follow the rocket's offset and turn.
    view->exhaustParticleSystem =
        Shimmer(Child(pivot, "Exhaust", {0.0f, -1.0f, 0.02f}), Color(1.0f, 0.6f, 0.2f));
    view->sparksColoredParticleSystem = Shimmer(Child(pivot, "Sparks", {0.0f, -1.0f, 0.01f}), Color::white);
    view->completedGoalHapticFeedback = Pattern("SpaceRocketLaunch", Haptics::HapticFeedbackType::Heavy);
    view->goalProgressHapticFeedback = Pattern("SpaceRocketFill", Haptics::HapticFeedbackType::Light);
}

// Ids are matched exactly, case included, and each equals the id its builder gives to VisualPiece.
// An unknown id yields an empty function, which the caller has to test for, as calling it would
// throw.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "mmcb") return &BuildMegaMultiColorBlocker;
    if (pieceId == "ovl") return &BuildOverlayPiece;
    if (pieceId == "sbl") return &BuildSpreadableBlocker;
    if (pieceId == "exb") return &BuildExplosiveBlocker;
    if (pieceId == "Crate") return &BuildMegaBlocker;
    if (pieceId == "cb") return &BuildContiguousBlocker;
    // The two rockets share a builder that needs to know the id. The lambda copies the string
    // because it can outlive the reference passed in.
    if (pieceId == "srk" || pieceId == "srg")
        return [pieceId](GameObject& root) { BuildSpaceRocket(root, pieceId); };
    if (pieceId == "Hedge") return &BuildConsecutiveBlocker;
    if (pieceId == "FallingHedge") return &BuildConsecutiveBlockerWithGravity;
    if (pieceId == "BigBlock") return &BuildMegaHardBlocker;
    return nullptr;
}

// Registers the component types on each call, then the two templates if they are not there yet.
void Register() {
    Engine::ComponentTypes::Register<VisualMegaMultiColorBlocker>("VisualMegaMultiColorBlocker");
    Engine::ComponentTypes::Register<VisualMegaMultiColorBlockerItemPlacer>(
        "VisualMegaMultiColorBlockerItemPlacer");
    Engine::ComponentTypes::Register<VisualMegaMultiColorItem>("VisualMegaMultiColorItem");
    Engine::ComponentTypes::Register<MegaMultiColorItemSlot>("MegaMultiColorItemSlot");
    Engine::ComponentTypes::Register<VisualOverlayPiece>("VisualOverlayPiece");
    Engine::ComponentTypes::Register<VisualSpreadableBlocker>("VisualSpreadableBlocker");
    Engine::ComponentTypes::Register<VisualExplosiveBlocker>("VisualExplosiveBlocker");
    Engine::ComponentTypes::Register<VisualMegaBlocker>("VisualMegaBlocker");
    Engine::ComponentTypes::Register<VisualContiguousBlocker>("VisualContiguousBlocker");
    Engine::ComponentTypes::Register<SpringSegmentPath>("SpringSegmentPath");
    Engine::ComponentTypes::Register<SegmentedMesh>("SegmentedMesh");
    Engine::ComponentTypes::Register<VisualSpaceRocket>("VisualSpaceRocket");
    Engine::ComponentTypes::Register<SpaceRocketFlyingObject>("SpaceRocketFlyingObject");
    Engine::ComponentTypes::Register<VisualConsecutiveBlocker>("VisualConsecutiveBlocker");
    Engine::ComponentTypes::Register<VisualConsecutiveBlockerWithGravity>(
        "VisualConsecutiveBlockerWithGravity");
    Engine::ComponentTypes::Register<VisualMegaHardBlocker>("VisualMegaHardBlocker");
    // The item's path answers for both templates, as they are registered together. A template
    // added after this line is skipped whenever the item is already registered.
    if (Engine::ObjectTemplates::Contains(MegaMultiColorItemPath)) return;
    Engine::ObjectTemplates::Register(MegaMultiColorItemPath, &BuildMegaMultiColorItem);
    Engine::ObjectTemplates::Register(SpaceRocketFlyingPiecePath, &BuildSpaceRocketFlyingPiece);
}

} // namespace BoardEngine::ViewTemplates45a
