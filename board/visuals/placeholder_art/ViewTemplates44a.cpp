/*
 * Builds the object trees of a set of board pieces, and of the flying items and effects some of
 * them use, from generated art. Each piece builder puts a `VisualPiece` with its id on the root,
 * hangs the pictures under a "graphics" child and then fills in the view component's references,
 * animation names, sounds and effects. `BuilderFor` finds a piece builder by id, while `Register`
 * puts the item and effect builders under template paths. The bubble generator, flower bed and
 * mailbox look their templates up by path as they are built, so `Register` has to run before them
 * or those fields stay null. Skeletons are made on the first build and shared by later ones.
 */
#include "board/visuals/placeholder_art/ViewTemplates44a.h"

#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/blockers_with_gravity/VisualBlockersWithGravity.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/bubble_generator/VisualBubbleGenerator.h"
#include "board/visuals/colored_blockers/VisualColoredBlockers.h"
#include "board/visuals/effects/PlaceholderEffectArt.h"
#include "board/visuals/fireworks_box/VisualFireworksBox.h"
#include "board/visuals/flower_bed/VisualFlowerBed.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/mailbox/MailboxGoalPiece.h"
#include "board/visuals/mailbox/VisualMailbox.h"
#include "board/visuals/overlay_piece/VisualOverlayPieceSystem.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <map>
#include <memory>

namespace BoardEngine::ViewTemplates44a {

namespace {

namespace Art = PlaceholderArt;
namespace Tweening = KorvaneModules::Tweening;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

// One pip per hit point in a row over the blocker, each its own object for the health pivots.
HealthPivotsHelper Pips(GameObject& graphics, std::int32_t count, const std::string& kind) {
    // The pivots are listed from left to right, so index 0 is the leftmost pip. A count of zero
    // gives an empty list.
    HealthPivotsHelper pivots;
    for (std::int32_t i = 0; i < count; ++i) {
        // Centres the row on the parent: two pips land at -0.11 and 0.11, four at -0.33, -0.11,
        // 0.11 and 0.33.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * 0.22f;
        GameObject& pip = Child(graphics, "Pip" + std::to_string(i + 1), {x, -0.32f, -0.05f});
        pip.transform()->SetLocalScale({0.2f, 0.2f, 1.0f});
        // All pips of a kind have the same name and look, so they share one cached sprite.
        AddSprite(pip, {Art::Shape::Circle, Color(1.0f, 1.0f, 1.0f), "", Color::white}, kind + "Pip");
        pivots.pivots.emplace_back(&pip);
    }
    return pivots;
}

} // namespace

// The closed box and the opened picture are siblings, each with its own component on the root: the
// view holds the box, the spawner holds the opened picture and its tween.
void BuildFireworksBox(GameObject& root) {
    root.AddComponent<VisualPiece>("fwb");
    GameObject& graphics = Child(root, "graphics");
    GameObject& box = Child(graphics, "Box");
    AddSprite(box, {Art::Shape::Square, Color(0.8f, 0.15f, 0.25f), "FW", Color(1.0f, 0.85f, 0.2f)},
              "FireworksBoxClosed");
    GameObject& opened = Child(graphics, "Opened");
    AddSprite(opened, {Art::Shape::Triangle, Color(1.0f, 0.75f, 0.2f), "*", Color(0.8f, 0.15f, 0.25f)},
              "FireworksBoxOpened");
    auto* view = root.AddComponent<VisualFireworksBox>();
    view->boxObject = &box;
    // Effects that are not registered are left out, so the list holds up to two entries and no
    // null.
    for (const char* path : {BoardEffectTemplates::BlowApart, BoardEffectTemplates::Particles})
        if (const GameObject* effect = Effect(path)) view->hitEffects.push_back(effect);
    // The opened picture pops from 0.6 of its size to full size in 0.25. The track does nothing
    // for the spawner until it is listed in the tweener, which is what the spawner is given.
    auto* pop = opened.AddComponent<Tweening::TransformScaleTweenerTrack>();
    pop->target = opened.transform();
    pop->start = {0.6f, 0.6f, 1.0f};
    pop->end = {1.0f, 1.0f, 1.0f};
    pop->endTime = 0.25f;
    auto* tweener = opened.AddComponent<Tweening::Tweener>();
    tweener->tweenerTracks = {pop};
    auto* spawner = root.AddComponent<VisualFireworksSpawner>();
    spawner->sprite = &opened;
    spawner->tweener = tweener;
}

// Ties three things together by hit points: the sprite collection, the view's look and effect per
// count, and the sound per count. Each is filled by its own loop, so a change to the maximum has
// to suit all of them.
void BuildHardGravityBlock(GameObject& root) {
    root.AddComponent<VisualPiece>("hgb");
    GameObject& graphics = Child(root, "graphics");
    // A crack more per hit point lost, the count on the stone.
    static const auto stages = [] {
        // The collection is made once and shared by every block of this kind.
        auto collection = std::make_shared<SpriteCollection>();
        // Indexed directly by hit points, so the maximum may not go above 3 unless the table grows
        // with it.
        const char* glyphs[] = {"", "1", "2", "3"};
        for (std::int32_t hp = 0; hp <= HardGravityBlockMaxHitPoints; ++hp) {
            // The stone gets lighter with each hit point: 0.35 at zero, 0.47 at one and 0.71 at
            // three. Blue is a tenth stronger, which gives 0.781 at three.
            const float shade = 0.35f + 0.12f * static_cast<float>(hp);
            collection->Add({"HardGravity" + std::to_string(hp),
                             Art::MakeSprite({hp > 0 ? Art::Shape::Square : Art::Shape::Cross,
                                              Color(shade, shade, shade * 1.1f), glyphs[hp], Color::white},
                                             "HardGravity" + std::to_string(hp))});
        }
        return collection;
    }();
    graphics.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = graphics.AddComponent<VisualSprite>();
    sprite->SetCollection(stages);
    auto* view = root.AddComponent<VisualHardBlockerWithGravity>();
    view->sprite = sprite;
    view->instantDestroyEffect = Effect(BoardEffectTemplates::Shockwave);
    // Listed from full health down to zero. The names must equal those added to the collection
    // above, as that is how a count finds its picture. Zero gets the blow-apart effect, the other
    // counts the particles.
    for (std::int32_t hp = HardGravityBlockMaxHitPoints; hp >= 0; --hp)
        view->hpVisuals.push_back(
            {hp, "HardGravity" + std::to_string(hp),
             Effect(hp > 0 ? BoardEffectTemplates::Particles : BoardEffectTemplates::BlowApart)});
    auto* sfx = root.AddComponent<HardBlockerWithGravitySFX>();
    // Entry 0 only fills the place so that hit points index the table directly; the loop below
    // stops at 1 and does not read it.
    const char* guids[] = {"", "6a1f3c2e8b7d4f5a9c0e1d2b3a4f5e61", "6a1f3c2e8b7d4f5a9c0e1d2b3a4f5e62",
                           "6a1f3c2e8b7d4f5a9c0e1d2b3a4f5e63"};
    for (std::int32_t hp = HardGravityBlockMaxHitPoints; hp >= 1; --hp)
        sfx->hitPointsSoundEffects.push_back({hp, Tone("HardGravity_From" + std::to_string(hp), guids[hp])});
}

// The body is a pivot of its own under "graphics", and the pips hang from it, so body and pips
// tilt together when it wobbles.
void BuildGravityBlock2(GameObject& root) {
    root.AddComponent<VisualPiece>("gb2");
    GameObject& graphics = Child(root, "graphics");
    GameObject& body = Child(graphics, "Wobble");
    AddSprite(body, {Art::Shape::RoundedSquare, Color(0.3f, 0.6f, 0.35f), "G2", Color::white}, "gb2");
    auto* view = root.AddComponent<VisualBlockerWithGravity2Hp>();
    // The pip count has to match the two hit points this view stands for.
    view->healthPivots = Pips(body, 2, "gb2");
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    view->hitMaxWobbleAngle = 12.0f;
    view->hitWobbleDuration = 0.4f;
    // The curve starts and ends at 0, so the body comes back to rest. Taken as shares of the 12
    // maximum, its keys give 12 one way, 7.2 the other and 3.6 back.
    view->hitWobbleCurve = {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, -0.6f}, {0.75f, 0.3f}, {1.0f, 0.0f}};
    view->hitWobblePivot = body.transform();
}

// One loop writes both the skeleton's tracks and the view's stage names, so each name the view
// plays exists in the skeleton. Stage names run upwards from one hit point, putting the name for
// `hp` at index `hp - 1`.
void BuildGravityBlock3(GameObject& root) {
    root.AddComponent<VisualPiece>("gb3");
    GameObject& graphics = Child(root, "graphics");
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualBlockerWithGravity3Hp>();
    for (std::int32_t hp = 1; hp <= GravityBlock3MaxHitPoints; ++hp) {
        const std::string name = "Stage" + std::to_string(hp);
        tracks.push_back({name, 0.4f, {}});
        view->healthStageAnimations.push_back(name);
    }
    // Made from the tracks of the first call and reused after that. This works because the tracks
    // depend on a constant alone; anything that differs between blocks must not go in here.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "gb3", {Art::Shape::Triangle, Color(0.6f, 0.4f, 0.75f), "G3", Color::white}, tracks);
    view->spine = Skeleton(graphics, skeleton);
    view->animationScale = 1.2f;
    view->deathEffect = Effect(BoardEffectTemplates::BlowApart);
    // Comes last, once the stage names and the spine are set.
    view->Validate(GravityBlock3MaxHitPoints);
}

// Has no separate body pivot, unlike the two-hit block: the sprite is on "graphics" itself and the
// pips are its direct children.
void BuildGravityBlock4(GameObject& root) {
    root.AddComponent<VisualPiece>("gb4");
    GameObject& graphics = Child(root, "graphics");
    AddSprite(graphics, {Art::Shape::Capsule, Color(0.75f, 0.5f, 0.25f), "G4", Color::white}, "gb4");
    auto* view = root.AddComponent<VisualBlockerWithGravity4Hp>();
    view->healthPivots = Pips(graphics, 4, "gb4");
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

// Colours this block by switching skins on one skeleton. `BuildColouredBlock`, whose name and view
// type differ by a single letter, uses one child object per colour instead.
void BuildColoredBlock(GameObject& root) {
    root.AddComponent<VisualPiece>("clb");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualColoredBlocker>();
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        // The same string names the skin in the skeleton and in the view's colour map. If the two
        // differed, the view would ask for a skin that is not there.
        const std::string skin = std::string("Blocker") + colour.name;
        skins.push_back({skin, {Art::Shape::Diamond, colour.fill, "#", Color::white}});
        view->skinsData.colorSkins.push_back({colour.colors, skin});
    }
    // The skins are baked in on the first build, and later blocks share them. The grey look is the
    // skeleton's own, apart from the coloured skins.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "clb", {Art::Shape::Diamond, Color(0.6f, 0.6f, 0.6f), "#", Color::white},
        {{"Idle1", 0.6f, {}}, {"Idle2", 0.8f, {}}, {"Tap", 0.3f, {}}}, skins);
    view->spine = Skeleton(graphics, skeleton);
    // These names must match the tracks given to the skeleton above, letter for letter.
    view->tapAnimation = "Tap";
    view->idleAnimations = {"Idle1", "Idle2"};
    view->deathEffects = {Effect(BoardEffectTemplates::ColorableParticles),
                          Effect(BoardEffectTemplates::BlowApart)};
    // `Effect` gives null for an unregistered path, so nulls are taken out and the view can go
    // through the list without testing each entry.
    std::erase(view->deathEffects, nullptr);
}

// All colour children lie at the same place, and each is listed with the colours it stands for, so
// the view can pick one by the piece's colour. The sprite name includes the colour, keeping the
// cached looks apart.
void BuildColouredBlock(GameObject& root) {
    root.AddComponent<VisualPiece>("cpb");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualColouredBlocker>();
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        GameObject& pivot = Child(graphics, colour.name);
        AddSprite(pivot, {Art::Shape::Ring, colour.fill, "o", Color::white},
                  std::string("cpb") + colour.name);
        view->colorPivots.push_back({&pivot, colour.colors});
    }
    view->removalEffect = Effect(BoardEffectTemplates::ColorableParticles);
}

// The view refers to its four animations by name, so a track renamed in the skeleton has to be
// renamed in the matching field too.
void BuildDrop(GameObject& root) {
    root.AddComponent<VisualPiece>("Acorn");
    GameObject& graphics = Child(root, "graphics");
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Acorn", {Art::Shape::Circle, Color(0.55f, 0.35f, 0.15f), "A", Color::white},
        {{"Static", 0.1f, {}}, {"Idle", 0.7f, {}}, {"IdleNear", 0.5f, {}}, {"Fall", 0.3f, {}}});
    auto* view = root.AddComponent<VisualDrop>();
    view->spine = Skeleton(graphics, skeleton);
    view->staticAnimation = "Static";
    view->idleAnimation = "Idle";
    view->idleNearCollectionAnimation = "IdleNear";
    view->fallAnimation = "Fall";
}

// The flying component is on the root and the picture on a child, so the child's half size and
// depth offset stay as they are while the root moves.
void BuildGeneratorBubble(GameObject& root) {
    root.AddComponent<FlyingObject>();
    GameObject& graphics = Child(root, "graphics", {0.0f, 0.0f, -1.0f});
    graphics.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    graphics.AddComponent<Engine::SpriteRenderer>();
    // One sprite serves every bubble, however many the generators launch.
    static const auto sprite =
        Art::MakeSprite({Art::Shape::Ring, Color(0.6f, 0.85f, 1.0f), "", Color::white}, "GeneratorBubble");
    graphics.AddComponent<VisualSprite>()->SetSprite(sprite);
}

void BuildBubbleGenerator(GameObject& root) {
    root.AddComponent<VisualPiece>("bgn");
    GameObject& graphics = Child(root, "graphics");
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "BubbleGenerator", {Art::Shape::Capsule, Color(0.2f, 0.55f, 0.85f), "oo", Color::white},
        {{"Idle", 0.8f, {}}, {"Drop", 0.35f, {}}});
    auto* view = root.AddComponent<VisualBubbleGenerator1Hp>();
    view->spine = Skeleton(graphics, skeleton);
    view->idleAnimation = "Idle";
    view->dropAnimation = "Drop";
    // Null unless `Register` has put the bubble under this path before the generator is built.
    view->bubbleTemplate = Effect(GeneratorBubblePath);
    // Shorter than the 0.35 of the "Drop" animation, so a delay counted from its start ends while
    // it is still playing.
    view->bubbleLaunchDelay = 0.2f;
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    view->idleEffect = Effect(BoardEffectTemplates::Particles);
}

// The flower is drawn on a texture quad, so its colour is chosen by texture: each normal colour is
// mapped to the texture of a sprite generated for it.
void BuildFlowerBedFlower(GameObject& root) {
    auto* effect = root.AddComponent<FlowerBedFlowerBoardEffect>();
    effect->flyingObject = root.AddComponent<FlyingObjectToObject>();
    GameObject& image = Child(root, "Flower", {-0.3f, 0.3f, -1.0f});
    auto* quad = image.AddComponent<TextureQuad>();
    image.AddComponent<Engine::MeshFilter>();
    image.AddComponent<Engine::MeshRenderer>();
    quad->SetSize({0.6f, 0.6f});
    effect->image = quad;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        // Being static, the map is one and the same for every pass and every flower. A colour is
        // drawn the first time it comes up, and the map keeps the sprite alive after that.
        static std::map<std::string, std::shared_ptr<Engine::Sprite>> made;
        auto& sprite = made[colour.name];
        if (!sprite)
            sprite = Art::MakeSprite({Art::Shape::Cross, colour.fill, "", Color::white},
                                     std::string("FlowerBedFlower") + colour.name);
        // The mapping is filled anew for each flower, though the textures in it are shared.
        effect->colorTextureMapping.push_back({colour.colors, sprite->texture()});
    }
    effect->rotationSpeed = 360.0f;
    effect->sparkleEffect = Effect(BoardEffectTemplates::Particles);
}

// Each remaining-hit count gets one hit and two idle animations: a count of 1 gives "Hit1",
// "Idle1a" and "Idle1b". The view's two lists grow in the same loop, so the entries for `left` are
// at index `left - 1` in both.
void BuildFlowerBed(GameObject& root) {
    root.AddComponent<VisualPiece>("fbd");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualFlowerBed>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    for (std::int32_t left = 1; left <= FlowerBedMaxHits; ++left) {
        const std::string n = std::to_string(left);
        tracks.push_back({"Hit" + n, 0.35f, {}});
        tracks.push_back({"Idle" + n + "a", 0.6f, {}});
        tracks.push_back({"Idle" + n + "b", 0.8f, {}});
        view->hitAnimations.push_back("Hit" + n);
        view->idleAnimationsByStage.push_back({{"Idle" + n + "a", "Idle" + n + "b"}});
    }
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        // Used for both the skeleton's skin and the view's colour map, which must agree on the
        // name.
        const std::string skin = std::string("Bed") + colour.name;
        skins.push_back({skin, {Art::Shape::RoundedSquare, colour.fill, "*", Color(0.2f, 0.5f, 0.15f)}});
        view->colors.colorSkins.push_back({colour.colors, skin});
    }
    // Tracks and skins are taken from the first build; both come from constants and the fixed
    // colour list, so later beds can share the result.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "FlowerBed", {Art::Shape::RoundedSquare, Color(0.45f, 0.3f, 0.15f), "*", Color(0.2f, 0.5f, 0.15f)},
        tracks, skins);
    view->skeleton = Skeleton(graphics, skeleton);
    view->flowerBoardEffect = Effect(FlowerBedFlowerPath);
    // Runs after the loop and the skeleton, when everything the view was given is in place.
    view->Validate(FlowerBedMaxHits);
}

// The effect component is on the root and the particle system on a child with a depth offset, so
// the effect has to be given the system by reference.
void BuildMailboxParticles(GameObject& root) {
    auto* effect = root.AddComponent<MailboxBoardParticleEffect>();
    GameObject& burst = Child(root, "Particles", {0.0f, 0.0f, -1.0f});
    auto* particles = burst.AddComponent<Engine::ParticleSystem>();
    burst.AddComponent<Engine::ParticleSystemRenderer>();
    PlaceholderEffectArt::ConfigureBurst(*particles, Color(0.95f, 0.95f, 0.85f), 14, 0.6f, 3.0f, 0.2f);
    effect->particles = particles;
}

void BuildMailbox(GameObject& root) {
    root.AddComponent<VisualPiece>("Mailbox");
    // Sound and particle components are separate from the main view and hold their own delays.
    // Keep them ahead of `MailboxVisual` when adding another.
    GameObject& graphics = Child(root, "graphics");
    // The companions come first, so the main view finds them bound.
    auto* sounds = root.AddComponent<MailboxSoundReactions>();
    sounds->collectSoundStart = Tone("Mailbox_CollectStart", "8d1e2f3a4b5c46d7e8f90a1b2c3d4e51");
    sounds->collectSoundEnd = Tone("Mailbox_CollectEnd", "8d1e2f3a4b5c46d7e8f90a1b2c3d4e52");
    sounds->destroySound = Tone("Mailbox_Destroy", "8d1e2f3a4b5c46d7e8f90a1b2c3d4e53");
    sounds->collectSoundStartDelay = 0.05f;
    sounds->collectSoundEndDelay = 0.25f;
    // Slightly longer than the 0.1 delay of the particles set below; when one is tuned, look at
    // the other as well.
    sounds->destroyParticleSoundDelay = 0.15f;
    auto* particles = root.AddComponent<MailboxVisualParticlesEffects>();
    // Null if the mailbox particles are not registered yet when the mailbox is built.
    particles->destroyParticleEffect = Effect(MailboxParticlesPath);
    particles->destroyParticleEffectDelay = 0.1f;
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Mailbox", {Art::Shape::RoundedSquare, Color(0.2f, 0.35f, 0.8f), "@", Color::white},
        {{"Hit", 0.4f, {}}});
    auto* view = root.AddComponent<MailboxVisual>();
    view->spine = Skeleton(graphics, skeleton);
    view->hitAnimation = "Hit";
}

// The mail item that pops out of the box and flies to the goal panel, with its shadow below it.
void BuildMailItem(GameObject& root) {
    // The small positive depth puts the shadow behind the item, whose own sprite is on the root.
    GameObject& shadow = Child(root, "Shadow", {0.0f, 0.0f, 0.01f});
    shadow.AddComponent<Engine::SpriteRenderer>()->SetSprite(Art::MakeSprite(
        {Art::Shape::RoundedSquare, Color(0.0f, 0.0f, 0.0f), "", Color::white}, "MailItemShadow"));
    auto* shadowSprite = shadow.AddComponent<VisualSprite>();
    AddSprite(root, {Art::Shape::Square, Color(0.95f, 0.93f, 0.85f), "@", Color(0.2f, 0.35f, 0.8f)},
              "MailItem");
    auto* item = root.AddComponent<MailboxVisualAnimatingGoalPiece>();
    item->shadow = shadowSprite;
    // A reference, so the settings reach the path the item already holds; a copy would be lost at
    // the end of the function. The component must have created its path by the time it is added.
    FlyingCubicBezierGoal& path = *item->bezierData;
    path.usePerpendicularDirection = true;
    path.fromPercentageWeight = 0.3f;
    path.toPercentageWeight = 0.1f;
    path.animationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// Lid and fruits are both children of "graphics", so the shake turns the whole basket with all
// that is in it. The fruits have a container of their own, which the view gets as a transform
// besides the single elements.
void BuildFruitBasket(GameObject& root) {
    root.AddComponent<VisualPiece>("Cooler");
    GameObject& graphics = Child(root, "graphics");
    AddSprite(graphics, {Art::Shape::RoundedSquare, Color(0.6f, 0.4f, 0.2f), "", Color::white},
              "FruitBasket");
    GameObject& lid = Child(graphics, "Lid", {0.0f, 0.0f, -0.1f});
    lid.AddComponent<Engine::SpriteRenderer>();
    static const auto lidSprite = Art::MakeSprite(
        {Art::Shape::Square, Color(0.75f, 0.55f, 0.3f), "=", Color(0.3f, 0.2f, 0.1f)}, "FruitBasketLid");
    auto* lidView = lid.AddComponent<VisualSprite>();
    lidView->SetSprite(lidSprite);
    GameObject& fruits = Child(graphics, "Fruits", {0.0f, 0.0f, -0.1f});
    auto* view = root.AddComponent<VisualFruitsBasket>();
    view->lidSprite = lidView;
    view->itemsContainer = fruits.transform();
    for (std::int32_t i = 0; i < FruitBasketMaxFruits; ++i) {
        // Centres the row whatever the maximum is: four fruits, for example, would stand at -0.42,
        // -0.14, 0.14 and 0.42.
        const float x = (static_cast<float>(i) - static_cast<float>(FruitBasketMaxFruits - 1) / 2.0f) * 0.28f;
        GameObject& fruit = Child(fruits, "Fruit" + std::to_string(i + 1), {x, 0.05f, -0.01f});
        fruit.transform()->SetLocalScale({0.3f, 0.3f, 1.0f});
        AddSprite(fruit, {Art::Shape::Circle, Color(0.85f, 0.15f, 0.15f), "", Color::white},
                  "FruitBasketFruit");
        // The leaf is inside the fruit's 0.3 scale: its offset of 0.2 and 0.45 comes to 0.06 and
        // 0.135 in the basket, and its 0.4 size to 0.12.
        GameObject& leaf = Child(fruit, "Leaf", {0.2f, 0.45f, -0.01f});
        leaf.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
        AddSprite(leaf, {Art::Shape::Diamond, Color(0.2f, 0.6f, 0.2f), "", Color::white}, "FruitBasketLeaf");
        auto* element = fruit.AddComponent<FruitsBasketElementView>();
        element->leafSprite = leaf.GetComponent<Engine::SpriteRenderer>();
        element->leafDepthValue = -0.02f;
        // Elements are added from left to right, in the order of the fruits' names.
        view->elements.emplace_back(element);
    }
    view->lidBreakEffect = Effect(BoardEffectTemplates::BlowApart);
    view->boxBreakEffect = Effect(BoardEffectTemplates::Shockwave);
    auto* shake = graphics.AddComponent<Tweening::TransformEulerRotationTweenerTrack>();
    shake->target = graphics.transform();
    // Only the end rotation is set here, 8 about z; the start is left as the track has it.
    shake->SetEnd({0.0f, 0.0f, 8.0f});
    shake->endTime = 0.12f;
    auto* tweener = graphics.AddComponent<Tweening::Tweener>();
    tweener->tweenerTracks = {shake};
    view->shakeTweener = tweener;
    auto* sfx = root.AddComponent<VisualFruitsBasketSFX>();
    sfx->lidBreakSoundEffect = Tone("FruitBasket_LidBreak", "4e5f60718293a4b5c6d7e8f90a1b2c31");
    sfx->appleCollectSoundEffect = Tone("FruitBasket_Collect", "4e5f60718293a4b5c6d7e8f90a1b2c32");
    // Read as ranges of fruits left, the rows cover 3 to 0 without a gap or overlap: 2 and 3 share
    // a sound, while 1 and 0 have their own.
    sfx->healthSoundEffects = {{2, 3, Tone("FruitBasket_Full", "4e5f60718293a4b5c6d7e8f90a1b2c33")},
                               {1, 1, Tone("FruitBasket_Last", "4e5f60718293a4b5c6d7e8f90a1b2c34")},
                               {0, 0, Tone("FruitBasket_Empty", "4e5f60718293a4b5c6d7e8f90a1b2c35")}};
}

// Ids are compared exactly, case included, and are the same strings the builders give to
// `VisualPiece`; a new piece needs both. The bubble, flower, mail item and particles are not found
// here, as they go by template path.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "fwb") return &BuildFireworksBox;
    if (pieceId == "hgb") return &BuildHardGravityBlock;
    if (pieceId == "gb2") return &BuildGravityBlock2;
    if (pieceId == "gb3") return &BuildGravityBlock3;
    if (pieceId == "gb4") return &BuildGravityBlock4;
    if (pieceId == "clb") return &BuildColoredBlock;
    if (pieceId == "cpb") return &BuildColouredBlock;
    if (pieceId == "Acorn") return &BuildDrop;
    if (pieceId == "bgn") return &BuildBubbleGenerator;
    if (pieceId == "fbd") return &BuildFlowerBed;
    if (pieceId == "Mailbox") return &BuildMailbox;
    if (pieceId == "Cooler") return &BuildFruitBasket;
    // Becomes an empty function, which throws when called, so the caller has to test the result
    // first.
    return nullptr;
}

// Call it once per board root, as each call adds a system.
void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* overlays = visualBoardRoot.AddComponent<VisualOverlayPieceSystem>();
    // Bound by reference, so the values below are written into the component itself.
    VisualOverlayPieceHidingSettings& hiding = overlays->hidingSettings;
    hiding.scaleDownCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // With the 0.2 scale-down time, hiding takes 0.3 from start to end.
    hiding.scaleDownDelay = 0.1f;
    hiding.scaleDownTime = 0.2f;
    hiding.scaleUpCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    hiding.scaleUpTimePieceDestroyed = 0.3f;
    hiding.scaleUpTimeHiddenPieceMoved = 0.2f;
}

// A view component added to a builder in this namespace should get its line here as well, under
// its own type name.
void Register() {
    Engine::ComponentTypes::Register<VisualFireworksBox>("VisualFireworksBox");
    Engine::ComponentTypes::Register<VisualFireworksSpawner>("VisualFireworksSpawner");
    Engine::ComponentTypes::Register<VisualHardBlockerWithGravity>("VisualHardBlockerWithGravity");
    Engine::ComponentTypes::Register<HardBlockerWithGravitySFX>("HardBlockerWithGravitySFX");
    Engine::ComponentTypes::Register<VisualBlockerWithGravity2Hp>("VisualBlockerWithGravity2Hp");
    Engine::ComponentTypes::Register<VisualBlockerWithGravity3Hp>("VisualBlockerWithGravity3Hp");
    Engine::ComponentTypes::Register<VisualBlockerWithGravity4Hp>("VisualBlockerWithGravity4Hp");
    Engine::ComponentTypes::Register<VisualColoredBlocker>("VisualColoredBlocker");
    Engine::ComponentTypes::Register<VisualColouredBlocker>("VisualColouredBlocker");
    Engine::ComponentTypes::Register<VisualDrop>("VisualDrop");
    Engine::ComponentTypes::Register<VisualMegaDrop>("VisualMegaDrop");
    Engine::ComponentTypes::Register<VisualBubbleGenerator1Hp>("VisualBubbleGenerator1Hp");
    Engine::ComponentTypes::Register<VisualFlowerBed>("VisualFlowerBed");
    Engine::ComponentTypes::Register<FlowerBedFlowerBoardEffect>("FlowerBedFlowerBoardEffect");
    Engine::ComponentTypes::Register<MailboxVisual>("MailboxVisual");
    Engine::ComponentTypes::Register<MailboxSoundReactions>("MailboxSoundReactions");
    Engine::ComponentTypes::Register<MailboxVisualParticlesEffects>("MailboxVisualParticlesEffects");
    Engine::ComponentTypes::Register<MailboxBoardParticleEffect>("MailboxBoardParticleEffect");
    Engine::ComponentTypes::Register<MailboxVisualAnimatingGoalPiece>("MailboxVisualAnimatingGoalPiece");
    Engine::ComponentTypes::Register<VisualFruitsBasket>("VisualFruitsBasket");
    Engine::ComponentTypes::Register<FruitsBasketElementView>("FruitsBasketElementView");
    Engine::ComponentTypes::Register<VisualFruitsBasketSFX>("VisualFruitsBasketSFX");
    Engine::ComponentTypes::Register<VisualOverlayPieceSystem>("VisualOverlayPieceSystem");
    Engine::ComponentTypes::Register<OverlayPieceBoardEffect>("OverlayPieceBoardEffect");
    Engine::ComponentTypes::Register<VisualOverlayGoalPiece>("VisualOverlayGoalPiece");
    // A path that is already taken keeps its builder, so this can be called again, and a template
    // registered earlier under the same path wins. The same holds for the three paths below.
    if (!Engine::ObjectTemplates::Contains(GeneratorBubblePath))
        Engine::ObjectTemplates::Register(GeneratorBubblePath, &BuildGeneratorBubble);
    if (!Engine::ObjectTemplates::Contains(MailItemPath))
        Engine::ObjectTemplates::Register(MailItemPath, &BuildMailItem);
    if (!Engine::ObjectTemplates::Contains(MailboxParticlesPath))
        Engine::ObjectTemplates::Register(MailboxParticlesPath, &BuildMailboxParticles);
    if (!Engine::ObjectTemplates::Contains(FlowerBedFlowerPath))
        Engine::ObjectTemplates::Register(FlowerBedFlowerPath, &BuildFlowerBedFlower);
}

} // namespace BoardEngine::ViewTemplates44a
