/*
 * Builds placeholder views for the staged board elements, those whose look changes with their hit
 * points or state, out of generated shapes, one-bone skeletons and tones. Each builder takes an
 * empty root, gives it a piece view where it is a piece, hangs the pictures on children and wires
 * the element's own components to each other by pointer. Skeletons, sprite collections and the
 * animator controller are function-level statics, so they are made on the first build and shared
 * by every later view. BuilderFor picks a builder by piece id, while Register announces the
 * component types and the two effect templates that the mud and raspberry views look up by path.
 */
#include "board/visuals/placeholder_art/StagedElementTemplates.h"

#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/compass/VisualCompass.h"
#include "board/visuals/diamond/DiamondVisual.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/folding_piece/VisualFoldingPiece.h"
#include "board/visuals/furnace/VisualFireball.h"
#include "board/visuals/furnace/VisualFurnace.h"
#include "board/visuals/mud_overlay/VisualMudOverlay.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/popsicles/VisualPopsicles.h"
#include "board/visuals/raspberry/VisualRaspberry.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <map>
#include <memory>
#include <vector>

namespace BoardEngine::StagedElementTemplates {

namespace {

namespace Art = PlaceholderArt;
using namespace Furnace::VisualFireballComponents;
using Engine::Color;
using Engine::GameObject;
using Furnace::FurnaceSoundReactions;
using Furnace::VisualFireball;
using Furnace::VisualFurnace;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

// Fills one animation list per kind while making the matching skeleton tracks in the same loop, so
// that a name in a list has a track behind it. The animations and effects sit on the graphics
// child, while the view and its sounds sit on the root.
void BuildCompass(GameObject& root) {
    root.AddComponent<VisualPiece>("comp");
    GameObject& graphics = Child(root, "graphics");
    auto* animations = graphics.AddComponent<CompassAnimations>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // Counts from 0 up to and including the maximum, so the idle, tap and fall lists hold maximum
    // + 1 names and a list index equals the hit points: index 2 is "idle2", "tap2" and "fall2".
    for (std::int32_t hp = 0; hp <= CompassMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        tracks.push_back({"idle" + n, 0.9f, {}});
        tracks.push_back({"tap" + n, 0.4f, {}});
        tracks.push_back({"fall" + n, 0.35f, {}});
        animations->idleAnimations.push_back("idle" + n);
        animations->tapAnimations.push_back("tap" + n);
        animations->fallAnimations.push_back("fall" + n);
        // A break leaves 0 to max - 1 hit points.
        if (hp < CompassMaxHitPoints) {
            // The break list ends one entry short of the others, but its index still equals the
            // hit points left, as in "break0" at index 0. The track carries a "crack" event at
            // 0.15 of its 0.5 length.
            tracks.push_back({"break" + n, 0.5f, {{"crack", 0.15f}}});
            animations->breakAnimations.push_back("break" + n);
        }
    }
    // Only the first compass built hands its tracks to the skeleton; later ones fill the same
    // tracks again and reuse the first result. The tracks must therefore not come to depend on the
    // root being built.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Compass", {Art::Shape::Circle, Color(0.85f, 0.65f, 0.3f), "N", Color(0.3f, 0.15f, 0.05f)}, tracks);
    animations->spine = Skeleton(graphics, skeleton);
    animations->idleAnimationCooldownMin = 4.0f;
    animations->idleAnimationCooldownMax = 8.0f;
    // Must come after the loop has filled the lists, and is given the same maximum that the loop
    // counted to.
    animations->Validate(CompassMaxHitPoints);
    auto* effects = graphics.AddComponent<CompassEffects>();
    // A negative z lies in front of the piece, so the effects are drawn over the compass rather
    // than behind it.
    effects->effectOffset = {0.0f, 0.1f, -1.0f};
    effects->breakEffect = Effect(BoardEffectTemplates::BlowApart);
    effects->lidEffect = Effect(BoardEffectTemplates::Particles);
    auto* view = root.AddComponent<VisualCompass>();
    view->compassAnimations = animations;
    view->compassEffects = effects;
    auto* sfx = root.AddComponent<CompassSFX>();
    // Stops below the maximum, like the break list: there is one sound for each number of hit
    // points that a hit can leave, 0 included.
    for (std::int32_t hp = 0; hp < CompassMaxHitPoints; ++hp)
        sfx->hitSounds.push_back(
            Tone("Compass_Hit" + std::to_string(hp), "5b1f0c7e9a3d4e28b6c1d2f3a4e5b6c7"));
    sfx->collectSound = Tone("Compass_Collect", "0d4c9b8a7f6e45d3c2b1a09f8e7d6c5b");
}

// Makes one stretched picture for each way the piece can lie, and one visual state that ties the
// picture to its cell count and fold side. The corner pivots that follow mark the outer corners of
// the full two by two square, in the same local space as the pictures.
void BuildFoldingPiece(GameObject& root) {
    root.AddComponent<VisualPiece>("FoldingBlock");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualFoldingPiece>();
    // The view stands on the piece's lowest, leftmost cell; each shape covers its own cells.
    const struct {
        // Names the pivot object and, after the prefix "Folding", its sprite, so it has to differ
        // from shape to shape.
        const char* name;
        // Cells covered, which is also the product of the x and y scale: 4 for two by two, 2 for a
        // half, 1 for the quarter.
        std::int32_t size;
        // Tells apart the halves, which share a size. The full square and the quarter have None,
        // and their size alone sets them apart.
        FoldingDirection side;
        // The middle of the covered cells, measured from the centre of the lowest, leftmost one.
        // Top and bottom halves share {0.5, 0} because the view stands on a covered cell in both
        // cases, not on the corner of the old square; left and right share {0, 0.5} likewise.
        Engine::Vector3 centre;
        // Width and height in cells. With the centre it gives the extent: centre 0.5 and scale 2
        // reach from 0.5 - 1 = -0.5 to 0.5 + 1 = 1.5. The z scale stays 1.
        Engine::Vector3 scale;
    } shapes[] = {{"Unfolded", 4, FoldingDirection::None, {0.5f, 0.5f, 0.0f}, {2.0f, 2.0f, 1.0f}},
                  {"HalfTop", 2, FoldingDirection::Top, {0.5f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}},
                  {"HalfBottom", 2, FoldingDirection::Bottom, {0.5f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}},
                  {"HalfLeft", 2, FoldingDirection::Left, {0.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 1.0f}},
                  {"HalfRight", 2, FoldingDirection::Right, {0.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 1.0f}},
                  {"Quarter", 1, FoldingDirection::None, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}};
    // Made once before the loop, since all the states share the same fold sound.
    const auto fold = Tone("FoldingBlock_Fold", "7c2e5a9d0b4f4e1a8c6d3b2f1e0a9d8c");
    for (const auto& shape : shapes) {
        GameObject& pivot = Child(graphics, shape.name, shape.centre);
        // The sprite goes on this same object, so the scale stretches the picture and its glyph
        // along with it.
        pivot.transform()->SetLocalScale(shape.scale);
        // The glyph counts the cells still covered; a fold's side shows as the shape's stretch.
        const std::string glyph = "F" + std::to_string(shape.size);
        AddSprite(pivot,
                  {Art::Shape::RoundedSquare, Color(0.5f, 0.65f, 0.85f), glyph, Color(0.1f, 0.15f, 0.3f)},
                  "Folding" + std::string(shape.name));
        // The state keeps a pointer to the pivot, which belongs to this view's own hierarchy. The
        // order of the fields here must follow that of the visual state's declaration: object,
        // size, side, effect, sound.
        view->visualStates.push_back(
            {&pivot, shape.size, shape.side, Effect(BoardEffectTemplates::BlowApart), fold});
    }
    // The corners lie half a cell outside the outer cell centres: the cells' centres run from 0 to
    // 1, so the edges are at -0.5 and 1.5. A change to the unfolded shape's centre or scale needs
    // these four changed too.
    view->bottomLeftPivot = Child(graphics, "BottomLeft", {-0.5f, -0.5f, 0.0f}).transform();
    view->bottomRightPivot = Child(graphics, "BottomRight", {1.5f, -0.5f, 0.0f}).transform();
    view->topLeftPivot = Child(graphics, "TopLeft", {-0.5f, 1.5f, 0.0f}).transform();
    view->topRightPivot = Child(graphics, "TopRight", {1.5f, 1.5f, 0.0f}).transform();
    view->midPivotDirectionMultipler = 0.5f;
    // Stands on the root's own cell, not in the middle of the unfolded square, and one unit in
    // front of the pictures.
    view->deathEffectPivot = Child(graphics, "DeathPivot", {0.0f, 0.0f, -1.0f}).transform();
    view->deathEffect = Effect(BoardEffectTemplates::Shockwave);
    view->deathSoundEffect = Tone("FoldingBlock_Death", "3f8a1c6e5d2b4a7f9e0c1d2b3a4f5e6d");
}

// Draws the furnace as a single sprite over two by two cells and drives it through an animator
// with an idle and a break state per hit point. The states are found by the hash of their names,
// so the names are built in the same way in both loops.
void BuildFurnace(GameObject& root) {
    root.AddComponent<VisualPiece>("Furnace");
    // The root stands on the lowest, leftmost cell. Moving the picture by half a cell each way and
    // doubling it makes it cover -0.5 to 1.5 on both axes.
    GameObject& graphics = Child(root, "graphics", {0.5f, 0.5f, 0.0f});
    graphics.transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    AddSprite(graphics,
              {Art::Shape::RoundedSquare, Color(0.55f, 0.25f, 0.15f), "FU", Color(1.0f, 0.8f, 0.3f)},
              "Furnace");
    auto* animator = graphics.AddComponent<Engine::Animator>();
    // The controller holds only states and clips, nothing of a single furnace, so all furnaces
    // share the one made on the first build.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>();
        made->name = "Furnace";
        Engine::AnimatorControllerLayer layer;
        // Starts at 1, not 0: there is no idle or break state for an empty furnace, and its end is
        // shown by the destroy effect and the death sound.
        for (std::int32_t hp = 1; hp <= FurnaceMaxHitPoints; ++hp) {
            const std::string n = std::to_string(hp);
            // The state and its clip carry the same name. The clips are given only a name and a
            // length, so a state has a duration to play for but no motion defined here.
            layer.states.push_back(
                {"Idle" + n, std::make_shared<Engine::AnimationClip>("Idle" + n, 1.0f), 1.0f, {}});
            layer.states.push_back(
                {"Break" + n, std::make_shared<Engine::AnimationClip>("Break" + n, 0.5f), 1.0f, {}});
        }
        made->layers.push_back(std::move(layer));
        return made;
    }();
    animator->SetRuntimeAnimatorController(controller);
    auto* view = root.AddComponent<VisualFurnace>();
    view->animator = animator;
    // Because the loop starts at 1, a list index is the hit points less one: "Idle1" is at index 0
    // and "Idle5" would be at index 4. Another spelling here would give a hash that no state in
    // the controller has.
    for (std::int32_t hp = 1; hp <= FurnaceMaxHitPoints; ++hp) {
        view->hpIdleAnims.push_back(Engine::Animator::StringToHash("Idle" + std::to_string(hp)));
        view->hpBreakAnims.push_back(Engine::Animator::StringToHash("Break" + std::to_string(hp)));
    }
    // Called once both hash lists are full; anything that adds to them belongs above this call.
    view->Validate();
    // The centre of the furnace's two by two cells, in front of it.
    view->destroyEffectOffset = {0.5f, 0.5f, -1.0f};
    view->firstHitEffectOffset = {0.5f, 0.5f, -1.0f};
    view->destroyEffect = Effect(BoardEffectTemplates::Shockwave);
    view->destroyEffectLowTier = Effect(BoardEffectTemplates::Particles);
    view->firstHitEffect = Effect(BoardEffectTemplates::BlowApart);
    auto* sounds = root.AddComponent<FurnaceSoundReactions>();
    sounds->lidBreakSound = Tone("Furnace_LidBreak", "1a2b3c4d5e6f40718293a4b5c6d7e8f9");
    sounds->hp5HitSound = Tone("Furnace_Hit5", "2b3c4d5e6f7041829304b5c6d7e8f90a");
    sounds->hp4HitSound = Tone("Furnace_Hit4", "3c4d5e6f708142930415c6d7e8f90a1b");
    sounds->hp3HitSound = Tone("Furnace_Hit3", "4d5e6f70819243a41526d7e8f90a1b2c");
    sounds->hp2HitSound = Tone("Furnace_Hit2", "5e6f7081929344b52637e8f90a1b2c3d");
    sounds->deathSound = Tone("Furnace_Death", "6f708192a3a445c63748f90a1b2c3d4e");
    sounds->launchSound = Tone("Furnace_Launch", "708192a3b4b546d748590a1b2c3d4e5f");
}

// Splits the fireball over three nested objects so that its movements do not disturb each other:
// the root carries the flight, "graphics" the scale and visibility, and "RotationPivot" the spin
// and the sprite.
void BuildFireball(GameObject& root) {
    root.AddComponent<VisualPiece>("Fireball");
    auto* view = root.AddComponent<VisualFireball>();
    auto* movement = root.AddComponent<VisualFireballMovement>();
    GameObject& body = Child(root, "graphics");
    GameObject& pivot = Child(body, "RotationPivot");
    AddSprite(pivot, {Art::Shape::Circle, Color(1.0f, 0.45f, 0.1f), "*", Color(1.0f, 0.9f, 0.4f)},
              "Fireball");
    auto* rotation = root.AddComponent<VisualFireballRotation>();
    rotation->rotationPivot = pivot.transform();
    auto* scale = body.AddComponent<VisualFireballScale>();
    // Starts small at 0.6, swells to 1.2 halfway and settles at the natural size of 1, so the ball
    // ends its curve undistorted.
    scale->scaleCurve = {{0.0f, 0.6f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    auto* visible = root.AddComponent<VisualFireballVisible>();
    // Points at the body, not the root, so that hiding the picture leaves the root, with the
    // sounds and the explosion on it, out of it.
    visible->visibilityRoot = &body;
    auto* sfx = root.AddComponent<VisualFireballSFX>();
    sfx->launchSFX = Tone("Fireball_Launch", "8192a3b4c5c647e8596a1b2c3d4e5f60");
    sfx->whistleSFX = Tone("Fireball_Whistle", "92a3b4c5d6d748f96a7b2c3d4e5f6071");
    sfx->impactSFX = Tone("Fireball_Impact", "a3b4c5d6e7e8490a7b8c3d4e5f607182");
    auto* explode = root.AddComponent<VisualFireballExplodeEffect>();
    explode->explosionEffect = Effect(BoardEffectTemplates::Shockwave);
    explode->explosionEffectLowTier = Effect(BoardEffectTemplates::Particles);
    // The view gets its parts through this list, so a new component must be added here as well as
    // to an object. Movement is placed first and the explosion last.
    view->components = {movement, rotation, scale, visible, sfx, explode};
}

// Prepares a pivot with an empty sprite for the portal effect. No collection or sprite name is set
// here, so the picture has to be supplied when the effect is used.
void BuildMudPortalEffect(GameObject& root) {
    auto* effect = root.AddComponent<MudOverlayPortalBoardEffect>();
    GameObject& pivot = Child(root, "Pivot");
    pivot.AddComponent<Engine::SpriteRenderer>();
    effect->portalPiece = pivot.AddComponent<VisualSprite>();
    effect->pivot = pivot.transform();
}

// Lays three sprites under a shake pivot, itself under the visuals root, so that a shake and a
// change to the whole overlay act on different transforms. The portal effect is fetched by path,
// which is why Register has to run before this builder.
void BuildMud(GameObject& root) {
    root.AddComponent<VisualPiece>("mud");
    GameObject& visuals = Child(root, "graphics");
    GameObject& shakePivot = Child(visuals, "ShakePivot");
    auto* view = root.AddComponent<VisualMudOverlay>();
    view->visualsRoot = visuals.transform();
    // Three blobs told apart by their glyph, all the same brown.
    static const auto collection = [] {
        auto made = std::make_shared<SpriteCollection>();
        // The fourth character of the name becomes the second letter of the glyph: "MudB"[3] is
        // 'B', giving "MB". A name shorter than four characters would not work here.
        for (const char* name : {"MudA", "MudB", "MudC"})
            made->Add({name, Art::MakeSprite({Art::Shape::Circle, Color(0.45f, 0.3f, 0.15f, 0.85f),
                                              std::string("M") + name[3], Color(0.9f, 0.8f, 0.6f)},
                                             name)});
        return made;
    }();
    // These names must match the entries of the collection above, since each sprite finds its
    // picture by name. The list handed to the view keeps the order A, B, C.
    for (const char* name : {"MudA", "MudB", "MudC"}) {
        GameObject& picture = Child(shakePivot, name);
        picture.AddComponent<Engine::SpriteRenderer>();
        auto* sprite = picture.AddComponent<VisualSprite>();
        sprite->SetCollection(collection);
        sprite->SetSpriteName(name);
        view->uiSprites.push_back(sprite);
    }
    view->fadeInDuration = 0.2f;
    view->destroyParticleEffect = Effect(BoardEffectTemplates::BlowApart);
    view->destroyedSoundEffectAsset = Tone("Mud_Destroyed", "b4c5d6e7f8f9401a8c9d4e5f60718293");
    view->mudOverlayPortalBoardEffect = Effect(MudPortalEffectPath);
    root.AddComponent<VisualMudOverlayMagicShaker>();
    auto* tap = root.AddComponent<MudOverlayInvalidInputVisuals>();
    tap->maxAngle = 12.0f;
    tap->duration = 0.35f;
    // Swings to one side, then fully to the other, then half as far back. It starts and ends at 0,
    // so a tap leaves the overlay with no lasting tilt.
    tap->wobbleCurve = {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, -1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}};
    tap->clickEffect = Effect(BoardEffectTemplates::BlowApart);
    tap->visualMudOverlay = view;
}

// The mud ball thrown by the raspberry: a half-size ball lying two units in front of the root, so
// that it passes over the pieces. The root carries the board effect, while the ball carries the
// flight and the turning along its path.
void BuildRaspberryFlight(GameObject& root) {
    auto* effect = root.AddComponent<RaspberryBoardEffect>();
    GameObject& ball = Child(root, "MudBall", {0.0f, 0.0f, -2.0f});
    ball.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    AddSprite(ball, {Art::Shape::Circle, Color(0.45f, 0.3f, 0.15f), "", Color::white}, "RaspberryMudBall");
    ball.AddComponent<MudBallAlignWithTrajectory>()->rotationSpeed = 10.0f;
    effect->flyingObject = ball.AddComponent<FlyingObjectToObject>();
    // Unlike the skeletons and collections, this configuration is made anew for each build, so
    // changing one effect's flight does not touch another's.
    auto configuration = std::make_shared<FlyingObjectConfiguration>();
    configuration->moveDuration = 0.45f;
    configuration->scaleCurve = {{0.0f, 0.6f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    effect->flyingObjectConfiguration = configuration;
    effect->startPointOffSet = {0.0f, 0.2f, 0.0f};
    effect->flyingStartSoundEffectAsset = Tone("Raspberry_FlightStart", "c5d6e7f8091a4b2c9d0e5f6071829304");
    effect->normalPieceReachedSoundEffectAsset =
        Tone("Raspberry_MudLands", "d6e7f8091a2b4c3d0e1f607182930415");
    effect->flyingStartSoundDelay = 0.1f;
    effect->spawnEndBoardParticleEffect = Effect(BoardEffectTemplates::BlowApart);
}

// Gives the raspberry a hit track for each number of hit points from 0 and a spawn track from 1
// up. The mud ball effect is looked up by path, so its template must be registered first.
void BuildRaspberry(GameObject& root) {
    root.AddComponent<VisualPiece>("mbx");
    GameObject& graphics = Child(root, "graphics");
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    for (std::int32_t hp = 0; hp <= RaspberryMaxHitPoints; ++hp) {
        // The track names come from the view's own naming functions, so the skeleton and the view
        // cannot drift apart when the naming changes.
        tracks.push_back({VisualRaspberry::GetHitAnimation(hp), 0.4f, {}});
        // No spawn track is made for 0 hit points. The "spawn" event falls at 0.3, the middle of
        // the 0.6 long track.
        if (hp >= 1) tracks.push_back({VisualRaspberry::GetSpawnAnimation(hp), 0.6f, {{"spawn", 0.3f}}});
    }
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Raspberry", {Art::Shape::Diamond, Color(0.8f, 0.15f, 0.35f), "R", Color::white}, tracks);
    auto* vfx = graphics.AddComponent<VisualRaspberryVFX>();
    const GameObject* crumbs = Effect(BoardEffectTemplates::Particles);
    const GameObject* burst = Effect(BoardEffectTemplates::BlowApart);
    // Sized to be indexed by hit points with 0 and the maximum both included, hence the + 1. A
    // maximum of 3 gives four entries, all pointing at the same crumbs template.
    vfx->hitBoardParticleEffect.assign(static_cast<std::size_t>(RaspberryMaxHitPoints) + 1, crumbs);
    // One entry fewer than the hit effects: a maximum of 3 gives three. The two lists must not be
    // read with the same upper bound.
    vfx->destroyParticleEffects.assign(static_cast<std::size_t>(RaspberryMaxHitPoints), burst);
    vfx->raspberryBoardEffect = Effect(RaspberryFlightPath);
    vfx->hitBoardParticleOffset = {0.0f, 0.0f, -1.0f};
    vfx->destroyParticlesDelay = 0.3f;
    auto* view = root.AddComponent<VisualRaspberry>();
    view->visualRaspberryVFX = vfx;
    view->spine = Skeleton(graphics, skeleton);
    auto* sfx = root.AddComponent<VisualRaspberrySFX>();
    // Runs up to and including the maximum, so there are as many hit sounds as hit effects.
    for (std::int32_t hp = 0; hp <= RaspberryMaxHitPoints; ++hp)
        sfx->hitSounds.push_back(
            Tone("Raspberry_Hit" + std::to_string(hp), "e7f8091a2b3c4d5e1f20718293041526"));
    sfx->mudSpawnSound = Tone("Raspberry_MudSpawn", "f8091a2b3c4d4e5f2031829304152637");
    sfx->lastHitDelay = 0.2f;
    sfx->mudSpawnSoundDelay = 0.4f;
}

// Puts a hard cover and the gem on sibling objects at the same place, so that the view can show or
// remove either one by itself. The helpers for particles, wobble and shimmer sit on their common
// parent.
void BuildDiamond(GameObject& root) {
    root.AddComponent<VisualPiece>("Diamond");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<DiamondVisual>();
    GameObject& cover = Child(graphics, "HardCover");
    AddSprite(cover, {Art::Shape::Square, Color(0.55f, 0.55f, 0.6f), "D", Color(0.2f, 0.8f, 0.95f)},
              "DiamondCover");
    GameObject& gem = Child(graphics, "Diamond");
    static const auto collection = [] {
        auto made = std::make_shared<SpriteCollection>();
        // The gem goes through a collection, unlike the cover, because the shimmer is handed a
        // VisualSprite as well as its renderer. The entry's name must equal the one passed to
        // SetSpriteName below.
        made->Add(
            {"Diamond", Art::MakeSprite({Art::Shape::Diamond, Color(0.35f, 0.85f, 1.0f), "D", Color::white},
                                        "Diamond")});
        return made;
    }();
    auto* renderer = gem.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = gem.AddComponent<VisualSprite>();
    sprite->SetCollection(collection);
    sprite->SetSpriteName("Diamond");
    view->hardCover = &cover;
    view->diamond = &gem;
    auto* particles = graphics.AddComponent<DiamondVisualParticlesEffects>();
    particles->destroyParticleEffect = Effect(BoardEffectTemplates::BlowApart);
    particles->uncoverParticleEffect = Effect(BoardEffectTemplates::Particles);
    view->diamondVisualParticlesEffects = particles;
    auto* wobble = graphics.AddComponent<DiamondVisualWobbleAnimator>();
    wobble->maxAngle = 10.0f;
    // The keys end at 0.4, not at 1 as in the mud's wobble, and the swings fade from 1 to -0.6 to
    // 0.3 before resting at 0. Stretching the keys to 1 would change the timing.
    wobble->wobbleCurve = {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.2f, -0.6f}, {0.3f, 0.3f}, {0.4f, 0.0f}};
    view->diamondVisualWobbleAnimator = wobble;
    // On the root: the piece view binds its base reactions, which find the board's sound player.
    auto* sounds = root.AddComponent<DiamondSoundReactions>();
    sounds->lockedHitSound = Tone("Diamond_Uncover", "091a2b3c4d5e4f60304192a3b4c5d6e7");
    sounds->destroyHitSound = Tone("Diamond_Destroy", "1a2b3c4d5e6f407141a2b3c4d5e6f708");
    view->diamondSoundReactions = sounds;
    auto* shimmer = graphics.AddComponent<DiamondVisualShimmerFrequency>();
    shimmer->minInterval = 2.0f;
    shimmer->maxInterval = 4.0f;
    shimmer->shimmerRenderer = renderer;
    shimmer->diamondSprite = sprite;
    view->diamondVisualShimmerFrequency = shimmer;
}

// Builds the land and hit lists together with their tracks. The two lists start from different hit
// points, so they are offset from each other by one.
void BuildPopsicles(GameObject& root) {
    root.AddComponent<VisualPiece>("pop");
    GameObject& graphics = Child(root, "graphics");
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualPopsicles>();
    for (std::int32_t hp = 0; hp <= PopsiclesMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        tracks.push_back({"land" + n, 0.3f, {}});
        // Added for 0 as well, so the index is the hit points: "land3" is at index 3.
        view->landAnimations.push_back("land" + n);
        if (hp >= 1) {
            tracks.push_back({"hit" + n, 0.35f, {{"pop", 0.1f}}});
            // Skips 0, so the index is the hit points less one: "hit3" is at index 2, and the list
            // is one shorter than the land list.
            view->hitAnimations.push_back("hit" + n);
        }
    }
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Popsicles", {Art::Shape::Capsule, Color(0.95f, 0.55f, 0.75f), "P", Color::white}, tracks);
    view->spine = Skeleton(graphics, skeleton);
    auto* effects = graphics.AddComponent<VisualPopsiclesEffects>();
    effects->effectOffset = {0.0f, 0.0f, -1.0f};
    effects->maxHpHitEffect = Effect(BoardEffectTemplates::BlowApart);
    effects->destroyEffect = Effect(BoardEffectTemplates::Shockwave);
    // A hair in front of the popsicles, so the half-transparent ring is drawn over them, yet still
    // behind the effects at -1.
    GameObject& mist = Child(graphics, "Mist", {0.0f, 0.0f, -0.05f});
    AddSprite(mist, {Art::Shape::Ring, Color(0.85f, 0.95f, 1.0f, 0.5f), "", Color::white}, "PopsiclesMist");
    effects->mistEffectObject = &mist;
    view->popsiclesEffects = effects;
    auto* sfx = root.AddComponent<PopsiclesSFX>();
    sfx->breakLidSound = Tone("Popsicles_BreakLid", "2b3c4d5e6f70418252b3c4d5e6f70819");
    sfx->collectSound = Tone("Popsicles_Collect", "3c4d5e6f7081429363c4d5e6f708192a");
}

// Matches the id exactly, with upper and lower case distinct; the ids are the same ones the
// builders give to VisualPiece, so both places change together. An unknown id gives an empty
// function, which the caller must test for, since calling it throws std::bad_function_call. The
// two effect builders are not reachable here, as they are no pieces.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "comp") return &BuildCompass;
    if (pieceId == "FoldingBlock") return &BuildFoldingPiece;
    if (pieceId == "Furnace") return &BuildFurnace;
    if (pieceId == "Fireball") return &BuildFireball;
    if (pieceId == "mud") return &BuildMud;
    if (pieceId == "mbx") return &BuildRaspberry;
    if (pieceId == "Diamond") return &BuildDiamond;
    if (pieceId == "pop") return &BuildPopsicles;
    return nullptr;
}

// Makes the component types known by name, then adds the two effect templates. The type
// registrations run again on each call, while the templates are added only once.
void Register() {
    Engine::ComponentTypes::Register<CompassAnimations>("CompassAnimations");
    Engine::ComponentTypes::Register<CompassEffects>("CompassEffects");
    Engine::ComponentTypes::Register<CompassSFX>("CompassSFX");
    Engine::ComponentTypes::Register<VisualCompass>("VisualCompass");
    Engine::ComponentTypes::Register<VisualFoldingPiece>("VisualFoldingPiece");
    Engine::ComponentTypes::Register<VisualFurnace>("VisualFurnace");
    Engine::ComponentTypes::Register<FurnaceSoundReactions>("FurnaceSoundReactions");
    Engine::ComponentTypes::Register<VisualFireball>("VisualFireball");
    Engine::ComponentTypes::Register<VisualFireballMovement>("VisualFireballMovement");
    Engine::ComponentTypes::Register<VisualFireballRotation>("VisualFireballRotation");
    Engine::ComponentTypes::Register<VisualFireballScale>("VisualFireballScale");
    Engine::ComponentTypes::Register<VisualFireballVisible>("VisualFireballVisible");
    Engine::ComponentTypes::Register<VisualFireballSFX>("VisualFireballSFX");
    Engine::ComponentTypes::Register<VisualFireballExplodeEffect>("VisualFireballExplodeEffect");
    Engine::ComponentTypes::Register<VisualMudOverlay>("VisualMudOverlay");
    Engine::ComponentTypes::Register<VisualMudOverlayMagicShaker>("VisualMudOverlayMagicShaker");
    Engine::ComponentTypes::Register<MudOverlayInvalidInputVisuals>("MudOverlayInvalidInputVisuals");
    Engine::ComponentTypes::Register<MudOverlayPortalBoardEffect>("MudOverlayPortalBoardEffect");
    Engine::ComponentTypes::Register<MudBallAlignWithTrajectory>("MudBallAlignWithTrajectory");
    Engine::ComponentTypes::Register<DiamondVisual>("DiamondVisual");
    Engine::ComponentTypes::Register<DiamondVisualParticlesEffects>("DiamondVisualParticlesEffects");
    Engine::ComponentTypes::Register<DiamondVisualWobbleAnimator>("DiamondVisualWobbleAnimator");
    Engine::ComponentTypes::Register<DiamondSoundReactions>("DiamondSoundReactions");
    Engine::ComponentTypes::Register<DiamondVisualShimmerFrequency>("DiamondVisualShimmerFrequency");
    Engine::ComponentTypes::Register<VisualPopsicles>("VisualPopsicles");
    Engine::ComponentTypes::Register<VisualPopsiclesEffects>("VisualPopsiclesEffects");
    Engine::ComponentTypes::Register<PopsiclesSFX>("PopsiclesSFX");
    Engine::ComponentTypes::Register<RaspberryBoardEffect>("RaspberryBoardEffect");
    Engine::ComponentTypes::Register<VisualRaspberryVFX>("VisualRaspberryVFX");
    Engine::ComponentTypes::Register<VisualRaspberry>("VisualRaspberry");
    Engine::ComponentTypes::Register<VisualRaspberrySFX>("VisualRaspberrySFX");
    // Before the piece views that refer to them are built.
    if (Engine::ObjectTemplates::Contains(MudPortalEffectPath)) return;
    Engine::ObjectTemplates::Register(MudPortalEffectPath, &BuildMudPortalEffect);
    // Shares the check above, which looks only at the mud portal's path: the two templates are
    // added together or not at all. A template placed above that check would be registered again
    // on a second call.
    Engine::ObjectTemplates::Register(RaspberryFlightPath, &BuildRaspberryFlight);
}

} // namespace BoardEngine::StagedElementTemplates
