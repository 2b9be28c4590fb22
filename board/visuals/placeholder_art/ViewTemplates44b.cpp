/*
 * Assembles the object trees of several board pieces and their helpers in code, with placeholder
 * shapes, glyphs and tones for art and sound. BuilderFor turns a piece id into a build function
 * that fills an empty root, adding components and child objects and linking them through the
 * view's fields. Flying pieces, portals and the unlockable area are instead registered by Register
 * under paths, and the other builders fetch them back with Effect. Register therefore has to run
 * before a piece view or AddBoardSystems needs those templates. Animation names tie each view to
 * its skeleton, so a name has to be changed in both places.
 */
#include "board/visuals/placeholder_art/ViewTemplates44b.h"

#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/background/BoardBackgroundArt.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/cage/VisualCage.h"
#include "board/visuals/dandelion_dispenser/VisualDandelionDispenser.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/level_regions/VisualLevelRegionSystem.h"
#include "board/visuals/owl_nest/VisualOwlNest.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/portals/VisualPortalSystem.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/rendering/TileMesh.h"
#include "board/visuals/retractable_blocker/VisualRetractableBlocker.h"
#include "board/visuals/sound_reactions/DandelionDispenserSoundReactions.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/unlockable_area/VisualUnlockableArea.h"
#include "board/visuals/unlockable_area/VisualUnlockableAreaGoal.h"
#include "board/visuals/watering_can/VisualWateringCan.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Text.h"

#include <memory>
#include <tuple>
#include <vector>

namespace BoardEngine::ViewTemplates44b {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;
using Track = PowerPieceTemplates::AnimationTrack;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

// Fills a 2 by 2 texture with one colour, so a mesh shows that flat colour wherever its
// coordinates sample. The tint lives in the texture rather than in a material colour, and each
// call makes a new texture.
std::shared_ptr<Engine::Texture2D> Plain(Color colour) {
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            texture->SetPixel(x, y, colour);
    // Comes after the last SetPixel, since pixel writes count for drawing only once they are
    // applied.
    texture->Apply();
    return texture;
}

} // namespace

// Splits the nest over two objects: the view and its sounds sit on the root, while the skeleton,
// the hit effects and the owl dispenser sit on the graphics child. The lists are filled from
// OwlNestMaxHitPoints, so raising that limit also adds tracks, effects and sounds.
void BuildOwlNest(GameObject& root) {
    root.AddComponent<VisualPiece>("on");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualOwlNest>();
    auto* sfx = root.AddComponent<OwlNestSFX>();
    auto* effects = graphics.AddComponent<VisualOwlNestEffects>();
    // A track is a name, a length and its named moments: "settle" falls at 0.5 of a track that is
    // 0.8 long. A moment has to lie within its track's length.
    std::vector<Track> tracks{{"maxHp", 0.8f, {{"settle", 0.5f}}}};
    // Starts at 1, so list positions are one below the hit points: "hit1" is at index 0 and "hit2"
    // at index 1. The track and the view's entry are added in the same pass from the same text,
    // which keeps the skeleton and the view agreed on names. The effects list grows at the same
    // pace, one entry per hit point.
    for (std::int32_t hp = 1; hp <= OwlNestMaxHitPoints; ++hp) {
        const std::string n = std::to_string(hp);
        tracks.push_back({"hit" + n, 0.4f, {{"shake", 0.1f}}});
        tracks.push_back({"idle" + n, 0.9f, {}});
        view->hitAnimations.push_back("hit" + n);
        view->idleAnimations.push_back("idle" + n);
        effects->hitEffects.push_back(Effect(BoardEffectTemplates::Particles));
    }
    // Starts at 0, unlike the loop above, so here the index equals the hit points: "OwlNest_Hit2"
    // is at index 2. This list is one longer than the animation lists, and the extra entry is the
    // sound for no hit points left.
    for (std::int32_t hp = 0; hp <= OwlNestMaxHitPoints; ++hp)
        sfx->hitSounds.push_back(
            Tone("OwlNest_Hit" + std::to_string(hp), "7e1c2a3b4d5e46f7a8b9c0d1e2f3a4b5"));
    view->maxHpAnimation = "maxHp";
    // Made on the first call and reused by later nests. The local tracks are still rebuilt on each
    // call but are read only the first time, so nothing that differs between nests may go into
    // them.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "OwlNest", {Art::Shape::Ring, Color(0.55f, 0.4f, 0.25f), "N", Color(0.95f, 0.9f, 0.7f)}, tracks);
    view->spine = Skeleton(graphics, skeleton);
    view->idleAnimationCooldownMin = 3.0f;
    view->idleAnimationCooldownMax = 6.0f;
    effects->effectOffset = {0.0f, 0.1f, -1.0f};
    effects->destroyEffect = Effect(BoardEffectTemplates::BlowApart);
    view->owlNestEffects = effects;
    auto* dispenser = graphics.AddComponent<OwlNestFlyingObjectDispenser>();
    // The dispenser is given the component found on the registered template, not an owl of its
    // own. If the lookup yields nothing, the field keeps its default and the rest of the nest is
    // still built.
    if (const GameObject* owl = Effect(OwlFlightPath))
        dispenser->flyingObjectTemplate = owl->GetComponent<OwlNestFlyingObject>();
    auto configuration = std::make_shared<FlyingObjectConfiguration>();
    configuration->moveDuration = 0.5f;
    // The owl starts at 0.7 of its size, swells to 1.2 at the 0.5 key and ends at its full size of
    // 1.
    configuration->scaleCurve = {{0.0f, 0.7f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    dispenser->configuration = configuration;
    dispenser->flyingObjectsPositionZ = -5.0f;
    view->owlNestFlyingObjectDispenser = dispenser;
    // Both checks come last because they take the filled lists. They use the same limit as the
    // loops, so a change to one loop's bounds has to be matched by what is checked here.
    view->Validate(OwlNestMaxHitPoints);
    sfx->Validate(OwlNestMaxHitPoints);
}

// The collectable owl rests on the board with its own view and skeleton. The owl in flight is a
// separate object made by BuildOwlFlight with the same shape, colours and glyph, so a change to
// the look belongs in both.
void BuildOwl(GameObject& root) {
    root.AddComponent<VisualPiece>("o");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualOwl>();
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Owl", {Art::Shape::Circle, Color(0.8f, 0.7f, 0.55f), "o", Color::black},
        {{"initial", 0.2f, {}}, {"idle", 0.8f, {{"blink", 0.4f}}}, {"land", 0.3f, {{"thud", 0.05f}}}});
    view->spine = Skeleton(graphics, skeleton);
    view->initialAnimation = "initial";
    view->idleAnimation = "idle";
    view->landAnimation = "land";
    view->idleAnimationCooldownMin = 3.0f;
    view->idleAnimationCooldownMax = 7.0f;
    root.AddComponent<OwlSFX>()->collectionSound = Tone("Owl_Collect", "8f2d3b4c5e6f4708b9c0d1e2f3a4b5c6");
}

// Puts the skeleton straight on the root, with no graphics child and no VisualPiece, as this is a
// template for a flying object and not a piece on the board. BuildOwlNest looks for the
// OwlNestFlyingObject component here.
void BuildOwlFlight(GameObject& root) {
    auto* owl = root.AddComponent<OwlNestFlyingObject>();
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "OwlFlight", {Art::Shape::Circle, Color(0.8f, 0.7f, 0.55f), "o", Color::black},
        {{"fly", 0.3f, {{"flap", 0.15f}}}});
    owl->spine = Skeleton(root, skeleton);
    owl->collectAnimation = "fly";
}

// The skeleton needs a track for each name that the view lists below, and Validate runs only after
// the lists and effects are set.
void BuildWateringCan(GameObject& root) {
    root.AddComponent<VisualPiece>("wc");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualWateringCan>();
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "WateringCan", {Art::Shape::Triangle, Color(0.35f, 0.65f, 0.85f), "W"},
        {{"stageFull", 1.2f, {}},
         {"stageLast", 0.6f, {}},
         {"hit", 0.35f, {{"splash", 0.1f}}},
         {"idleFull", 0.9f, {}},
         {"idleLast", 0.7f, {{"drip", 0.3f}}}});
    view->spine = Skeleton(graphics, skeleton);
    // The stage and idle lists run in parallel: index 0 is the full can and index 1 the last
    // stage, so "stageLast" goes with "idleLast". The hit list has a single entry that serves both
    // stages. A further stage needs an entry in both parallel lists and two more tracks.
    view->healthStageAnimations = {"stageFull", "stageLast"};
    view->hitAnimations = {"hit"};
    view->idleAnimations = {"idleFull", "idleLast"};
    view->minIdleTime = 3.0f;
    view->maxIdleTime = 6.0f;
    view->firstHitParticleEffect = Effect(BoardEffectTemplates::BlowApart);
    view->hp1IdleParticleEffect = Effect(BoardEffectTemplates::Shockwave);
    view->landParticleEffect = Effect(BoardEffectTemplates::Particles);
    view->Validate();
}

// The cage has one still sprite and no skeleton, so its only effect besides the sprite is the one
// given for clearing.
void BuildCage(GameObject& root) {
    root.AddComponent<VisualPiece>("cg");
    GameObject& graphics = Child(root, "graphics");
    graphics.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        Art::MakeSprite({Art::Shape::Cross, Color(0.35f, 0.35f, 0.4f), "#"}, "Cage"));
    root.AddComponent<VisualCage>()->clearEffect = Effect(BoardEffectTemplates::BlowApart);
}

// Sets up the curve settings shared by hoses and vines, and a table that tells how the curve
// leaves its first tile. It returns a fresh calculator by value, so each view has its own copy to
// change.
Sollery::BoardEngine::GardenHoseCurveCalculator HoseCalculator() {
    using D = Sollery::BoardEngine::GardenHoseCurveCalculator::Direction;
    Sollery::BoardEngine::GardenHoseCurveCalculator calculator;
    calculator.tileSize = 1.0f;
    calculator.bezierCurveIntervals = 5;
    calculator.controlPointVectorLength = 0.3f;
    calculator.adjustTurningWeight = 0.2f;
    // Leave the first tile through the corner that faces the second.
    const std::tuple<D, D, int> starts[] = {{D::Same, D::Positive, 0},     {D::Same, D::Negative, 3},
                                            {D::Positive, D::Same, 1},     {D::Negative, D::Same, 0},
                                            {D::Positive, D::Positive, 1}, {D::Negative, D::Positive, 0},
                                            {D::Positive, D::Negative, 2}, {D::Negative, D::Negative, 3}};
    // The diagonal rows show the corner numbering: 0 is negative x and positive y, 1 is positive
    // on both, 2 is positive x and negative y, 3 is negative on both. A straight row picks one of
    // the two corners on its side, so a second tile at the same x and positive y gives corner 0.
    // There is no row for Same on both axes, as the second tile has to differ from the first.
    // Control directions and lengths are equal in all rows; only the corner varies.
    for (const auto& [x, y, corner] : starts) {
        Sollery::BoardEngine::GardenHoseCurveCalculator::PredefinedStartTile tile;
        tile.xDirection = x;
        tile.yDirection = y;
        tile.startControlPointDirection = {0.0f, 1.0f};
        tile.endControlPointDirection = {0.0f, -1.0f};
        tile.endPointCornerIndex = corner;
        tile.startControlPointLength = 0.25f;
        tile.endControlPointLength = 0.25f;
        calculator.predefinedStartTiles.push_back(tile);
    }
    return calculator;
}

// A hose (or a vine) of `tint`: its strip, the tap's nozzle, its joiner and four decorations.
void BuildRetractable(GameObject& root, const char* id, Color tint, const char* glyph) {
    // The id names the piece and also prefixes the material, skeleton and sprite names, so "Hose"
    // yields "HoseTap" and "HoseNozzle" while "Vine" yields its own set. The tint colours the
    // strip, tap, nozzle and joiner, but not the decorations.
    root.AddComponent<VisualPiece>(id);
    auto* view = root.AddComponent<VisualRetractableBlocker>();
    GameObject& hose = Child(root, "Hose", {0.0f, 0.0f, 0.1f});
    auto* filter = hose.AddComponent<Engine::MeshFilter>();
    auto* renderer = hose.AddComponent<Engine::MeshRenderer>();
    // Copies the default sprite material before renaming and texturing it. Changing the shared
    // default instead would tint whatever else draws with it.
    auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    material->SetName(std::string(id) + "Hose");
    material->SetMainTexture(Plain(tint));
    renderer->SetSharedMaterial(std::move(material));
    auto* mesh = hose.AddComponent<Sollery::BoardEngine::CurvedMesh>();
    mesh->meshFilter = filter;
    mesh->thickness = 0.18f;
    view->curvedMesh = mesh;
    view->curveCalculator = HoseCalculator();
    GameObject& tap = Child(root, "Tap", {0.0f, 0.0f, -0.1f});
    // Not static, unlike the skeletons of the single-look pieces: name, tint and glyph come from
    // the caller, and a static would give vines the tap of whichever hose was built first.
    const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        std::string(id) + "Tap", {Art::Shape::Circle, tint, glyph}, {{"retract", 0.5f, {{"pull", 0.2f}}}});
    view->spine = Skeleton(tap, skeleton);
    view->retractAnimation = "retract";
    // Set apart from the track length of 0.5 above; neither value follows the other, so a new
    // retract speed may mean changing both.
    view->retractDuration = 0.4f;
    GameObject& nozzle = Child(root, "Nozzle", {0.0f, 0.0f, 0.05f});
    nozzle.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
    nozzle.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        Art::MakeSprite({Art::Shape::Triangle, tint, ""}, std::string(id) + "Nozzle"));
    view->nozzle = nozzle.transform();
    GameObject& joiner = Child(root, "Joiner", {0.0f, 0.0f, 0.05f});
    joiner.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    joiner.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        Art::MakeSprite({Art::Shape::Ring, tint, ""}, std::string(id) + "Joiner"));
    view->hoseJoiner = &joiner;
    // The four decorations are made up front as children of the root and handed to the view as
    // transforms. They get no position here, because the view's spacing settings below govern
    // where they go along the hose.
    for (int i = 0; i < 4; ++i) {
        GameObject& leaf = Child(root, "Decoration" + std::to_string(i));
        leaf.transform()->SetLocalScale({0.25f, 0.25f, 1.0f});
        leaf.AddComponent<Engine::SpriteRenderer>()->SetSprite(
            Art::MakeSprite({Art::Shape::Diamond, Color(0.9f, 0.95f, 0.6f), ""}, std::string(id) + "Leaf"));
        view->objectsAlongTheHose.emplace_back(leaf.transform());
    }
    view->minimumDistanceBetweenHoseObjects = 4;
    view->disallowHoseObjectAtDistanceFromNozzle = 4;
    view->disableHoseObjectsAtIndex = 2;
    view->objectPlacementRandomWeight = 0.2f;
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
}

void BuildHose(GameObject& root) {
    BuildRetractable(root, "Hose", Color(0.2f, 0.6f, 0.3f), "~");
}
void BuildVine(GameObject& root) {
    BuildRetractable(root, "Vine", Color(0.35f, 0.5f, 0.15f), "v");
}

// Serves two piece ids that differ in glyph and skeleton name only. The skeleton is built per
// call, since a static one would keep the first id's glyph for both.
void BuildDandelionDispenser(GameObject& root, const char* id) {
    root.AddComponent<VisualPiece>(id);
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualDandelionDispenser>();
    // The conversion to a string makes this compare the text; comparing the two character pointers
    // would test addresses instead.
    const bool top = std::string(id) == "TopLauncher";
    const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        std::string("DandelionDispenser") + id,
        {Art::Shape::Circle, Color(0.95f, 0.9f, 0.55f), top ? "T*" : "*", Color(0.4f, 0.5f, 0.1f)},
        {{"idle", 0.9f, {}},
         {"idleOff", 0.9f, {}},
         {"hit", 0.35f, {{"puff", 0.1f}}},
         {"hitOff", 0.35f, {}},
         {"collectionOff", 0.6f, {{"wilt", 0.3f}}}});
    view->spine = Skeleton(graphics, skeleton);
    // Idle and hit come in pairs, one for normal play and one for when collection is off, with
    // "collectionOff" as the track between the two states.
    view->idleAnimationName = "idle";
    view->idleCollectionOffAnimationName = "idleOff";
    view->hitAnimationName = "hit";
    view->hitCollectionOffAnimationName = "hitOff";
    view->collectionOffAnimationName = "collectionOff";
    view->collectionOffEffect = Effect(BoardEffectTemplates::BlowApart);
    // One seed template supplies both kinds of flight, to an object and to an empty place, as two
    // components on the same object. Without the template both fields keep their defaults.
    if (const GameObject* seed = Effect(DandelionSeedPath)) {
        view->flyingObjectTemplate = seed->GetComponent<FlyingObjectToObject>();
        view->flyingObjectToEmptyTemplate = seed->GetComponent<FlyingObject>();
    }
    auto configuration = std::make_shared<FlyingObjectConfiguration>();
    configuration->moveDuration = 0.5f;
    configuration->scaleCurve = {{0.0f, 0.5f}, {0.5f, 1.1f}, {1.0f, 1.0f}};
    view->flyingObjectConfig = configuration;
    auto* sounds = root.AddComponent<DandelionDispenserSoundReactions>();
    sounds->hit = Tone("DandelionDispenser_Hit", "bc5a6e7f8092431405c6d7e8f90a1b23");
    sounds->disabledHit = Tone("DandelionDispenser_DisabledHit", "cd6b7f8091a3442516d7e8f90a1b2c34");
    sounds->disabled = Tone("DandelionDispenser_Disabled", "de7c8091a2b4453627e8f90a1b2c3d45");
}

// Carries both flight components because BuildDandelionDispenser asks this one template for each
// of them; removing either leaves the dispenser without that kind of flight. The root itself is
// scaled to 0.4, so the seed is drawn well below tile size.
void BuildDandelionSeed(GameObject& root) {
    root.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
    root.AddComponent<Engine::SpriteRenderer>()->SetSprite(Art::MakeSprite(
        {Art::Shape::Ring, Color(0.98f, 0.98f, 0.9f), "*", Color(0.4f, 0.5f, 0.1f)}, "DandelionSeed"));
    root.AddComponent<FlyingObjectToObject>();
    root.AddComponent<FlyingObject>();
}

// Entry and exit share this build and differ by name, tint and glyph. The name also names the
// skeleton, which is made per call so that the two ends keep their own look. The animator sits on
// the root and drives the skeleton on the flash child.
void BuildPortal(GameObject& root, const char* name, Color tint, const char* glyph) {
    GameObject& flash = Child(root, "flash", {0.0f, 0.0f, 0.5f});
    auto* animator = root.AddComponent<VisualPortalAnimator>();
    const auto skeleton = PowerPieceTemplates::MakeSkeleton(name, {Art::Shape::Ring, tint, glyph, tint},
                                                            {{"through", 0.35f, {{"flash", 0.1f}}}});
    animator->flashSpine = Skeleton(flash, skeleton);
    animator->throughAnimationName = "through";
}

void BuildPortalEntry(GameObject& root) {
    BuildPortal(root, "PortalEntry", Color(0.55f, 0.3f, 0.9f), "v");
}

void BuildPortalExit(GameObject& root) {
    BuildPortal(root, "PortalExit", Color(0.3f, 0.8f, 0.9f), "^");
}

// Makes an object into a sliced, single-colour quad. The filter and renderer are added first so
// that they are already there when TextureQuad arrives. The returned reference points at the
// component on the object, so it is valid only while that object lives.
TextureQuad& Quad(GameObject& object, Color colour) {
    object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<Engine::MeshRenderer>();
    auto* quad = object.AddComponent<TextureQuad>();
    quad->SetTexture(Plain(colour));
    quad->SetSliced(true);
    return *quad;
}

// Builds two branches under the root: the background, where Tiles sits in Frame and Frame in
// Background, and the goal display with its piece pivot, ribbon and count. Nesting the tiles in
// the frame makes them move with it, and their small z offset keeps the two quads from sharing one
// depth.
void BuildUnlockableArea(GameObject& root) {
    auto* area = root.AddComponent<VisualUnlockableArea>();
    area->tileSize = 1.0f;
    area->addedBackgroundSize = {0.2f, 0.3f};
    GameObject& back = Child(root, "Background");
    area->background = back.transform();
    GameObject& frame = Child(back, "Frame");
    area->backgroundSprite = &Quad(frame, Color(0.3f, 0.22f, 0.15f));
    GameObject& inner = Child(frame, "Tiles", {0.0f, 0.0f, -0.01f});
    TextureQuad& tiles = Quad(inner, Color(0.45f, 0.34f, 0.22f));
    // A private copy of the default material, so that animating the shine value on this template
    // leaves the shared default alone. The value starts at 0, which is also the first key of the
    // shine curve.
    auto shine = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    shine->SetName("UnlockableAreaShine");
    shine->SetFloat(VisualUnlockableArea::ShineProperty, 0.0f);
    tiles.materialOverride = shine;
    area->backgroundTiledSprite = &tiles;
    area->initialDepth = 0.0f;
    area->effectDepth = -1.0f;
    // The shine rises to 1 at 0.25 and is back at 0 at 0.5, the same moment at which the alpha
    // curve reaches 0, so neither outlasts the other.
    area->shineCurve = {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 0.0f}};
    area->alphaCurve = {{0.0f, 1.0f}, {0.5f, 0.0f}};
    area->vanishEffect = Effect(BoardEffectTemplates::BoxShapeParticles);
    area->vanishEffectScale = 0.8f;
    area->areaRemovedSound = Tone("UnlockableArea_Opened", "9a3e4c5d6f70418293a4b5c6d7e8f901");
    area->areaRemovedSounddDelay = 0.1f;
    area->goalCollectedSound = Tone("UnlockableArea_GoalCollected", "ab4f5d6e7f81429304b5c6d7e8f90a12");
    area->goalCollectedSoundDelay = 0.0f;
    area->unlockedHapticFeedbackDelay = 0.1f;

    GameObject& display = Child(root, "Goal", {0.0f, 0.0f, -0.5f});
    auto* goal = display.AddComponent<VisualUnlockableAreaGoal>();
    // The goal pivot hangs under Squeeze, while the ribbon and the count are siblings of Squeeze.
    // Scaling Squeeze therefore deforms the goal piece and leaves the ribbon and the number
    // undistorted.
    GameObject& squeeze = Child(display, "Squeeze");
    goal->squeezeAnimationPivot = squeeze.transform();
    GameObject& pivot = Child(squeeze, "GoalPivot", {0.0f, 0.1f, -0.1f});
    goal->goalPivot = pivot.transform();
    goal->goalPieceLocalPosition = {0.0f, 0.0f, 0.0f};
    goal->pivotForGoalSpawning = pivot.transform();
    GameObject& ribbon = Child(display, "Ribbon", {0.0f, -0.35f, -0.05f});
    // Goes on before VisualSprite so that the object already has a renderer. No sprite is set
    // here; the sprites come from the collection assigned below.
    ribbon.AddComponent<Engine::SpriteRenderer>();
    auto* ribbonSprite = ribbon.AddComponent<VisualSprite>();
    // Built once by the lambda on the first call and then shared by later areas, so the collection
    // must not be altered for a single area.
    static const auto ribbons = [] {
        auto collection = std::make_shared<SpriteCollection>();
        const std::pair<MatchColors, Color> colours[] = {
            {MatchColors::Red, Color(0.9f, 0.2f, 0.2f)},    {MatchColors::Purple, Color(0.6f, 0.3f, 0.8f)},
            {MatchColors::Blue, Color(0.2f, 0.45f, 0.9f)},  {MatchColors::Yellow, Color(0.95f, 0.85f, 0.2f)},
            {MatchColors::Pink, Color(0.95f, 0.5f, 0.75f)}, {MatchColors::Orange, Color(0.95f, 0.55f, 0.15f)},
            {MatchColors::None, Color(0.3f, 0.75f, 0.35f)}};
        for (const auto& [colours_, fill] : colours) {
            // Asks the goal class for the name instead of spelling it here, so the collection's
            // keys follow any change to its naming. The None row gives a goal without a colour a
            // green ribbon.
            const std::string name = VisualUnlockableAreaGoal::GetRibbonSpriteName(colours_);
            collection->Add({name, Art::MakeSprite({Art::Shape::Capsule, fill, "", Color::white}, name)});
        }
        return collection;
    }();
    ribbonSprite->SetCollection(ribbons);
    goal->ribbon = ribbonSprite;
    goal->spritesToAlphaOut = {ribbonSprite};
    // Placed at the ribbon's x and y but with a different z, so the number lies over the ribbon
    // without sharing its depth.
    GameObject& label = Child(display, "Count", {0.0f, -0.35f, -0.1f});
    auto* text = label.AddComponent<Engine::UI::Text>();
    text->SetFontSize(24);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    goal->goalText = text;
    goal->squeezeDuration = 0.2f;
    // Widens as it flattens: at the 0.5 key the scale is 1.25 by 0.8, whose product is 1, so the
    // piece keeps its area. Both curves start and end at 1, which returns it to its normal shape.
    goal->squeezeScaleEffectX = {{0.0f, 1.0f}, {0.5f, 1.25f}, {1.0f, 1.0f}};
    goal->squeezeScaleEffectY = {{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}};
    goal->goalAlphaCurve = {{0.0f, 1.0f}, {0.3f, 0.0f}};
    goal->ribbonAnimateOnY = 0.5f;
    goal->ribbonAnimateDuration = 0.3f;
    goal->destroyGoalPieceDelay = 0.2f;
    goal->perPieceDelay = 0.1f;
    area->visualGoal = goal;
}

// Adds three systems to the board's root: unlockable areas, level regions and portals. Their
// templates are fetched by path, so Register has to come first. Each call adds the components and
// a RegionMask child again, so call it once per root.
void AddBoardSystems(GameObject& visualBoardRoot) {
    // The area system is added only when its template is found; the region and portal systems
    // below are added either way.
    if (const GameObject* area = Effect(UnlockableAreaPath))
        visualBoardRoot.AddComponent<VisualUnlockableAreaSystem>()->unlockableAreaTemplate =
            area->GetComponent<VisualUnlockableArea>();
    auto* regions = visualBoardRoot.AddComponent<VisualLevelRegionSystem>();
    GameObject& mask = Child(visualBoardRoot, "RegionMask", {0.0f, 0.0f, -9.0f});
    mask.AddComponent<Engine::MeshFilter>();
    auto* renderer = mask.AddComponent<Engine::MeshRenderer>();
    auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    material->SetName("RegionMask");
    material->SetMainTexture(
        BoardBackgroundArt::CornerAtlas(BoardBackgroundArt::AtlasKind::Cover, Color(0.05f, 0.05f, 0.1f)));
    renderer->SetSharedMaterial(std::move(material));
    // Places the mask above renderers with a lower sorting order, as it has to cover the board. A
    // board element given an order over 100 would show through it.
    renderer->SetSortingOrder(100);
    auto* tiles = mask.AddComponent<TileMesh>();
    tiles->cellWorldSize = Point(1, 1);
    regions->tileMesh = tiles;
    auto* portals = visualBoardRoot.AddComponent<VisualPortalSystem>();
    portals->PortalSourceTemplate = Effect(PortalEntryPath);
    portals->PortalDestinationTemplate = Effect(PortalExitPath);
    portals->disableAtNormalizedMovement = 0.6f;
}

// Ids are matched exactly, including case, and equal the ones the builders pass to VisualPiece, so
// a renamed id has to change in both places. An unknown id gives an empty function; test the
// result before calling it, since calling an empty std::function throws.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "on") return &BuildOwlNest;
    if (pieceId == "o") return &BuildOwl;
    if (pieceId == "wc") return &BuildWateringCan;
    if (pieceId == "cg") return &BuildCage;
    if (pieceId == "Hose") return &BuildHose;
    if (pieceId == "Vine") return &BuildVine;
    // A lambda fixes the id, because the returned function takes only the root while
    // BuildDandelionDispenser needs both arguments.
    if (pieceId == "Launcher") return [](GameObject& root) { BuildDandelionDispenser(root, "Launcher"); };
    if (pieceId == "TopLauncher")
        return [](GameObject& root) { BuildDandelionDispenser(root, "TopLauncher"); };
    return nullptr;
}

// The component types are registered on each call, but the templates only while OwlFlightPath is
// absent. That one path stands for all five, so a new template belongs after the check, and
// OwlFlightPath should not be registered from elsewhere beforehand or the other four would be
// skipped.
void Register() {
    Engine::ComponentTypes::Register<VisualOwlNest>("VisualOwlNest");
    Engine::ComponentTypes::Register<VisualOwlNestEffects>("VisualOwlNestEffects");
    Engine::ComponentTypes::Register<OwlNestFlyingObjectDispenser>("OwlNestFlyingObjectDispenser");
    Engine::ComponentTypes::Register<OwlNestFlyingObject>("OwlNestFlyingObject");
    Engine::ComponentTypes::Register<OwlNestSFX>("OwlNestSFX");
    Engine::ComponentTypes::Register<VisualOwl>("VisualOwl");
    Engine::ComponentTypes::Register<OwlSFX>("OwlSFX");
    Engine::ComponentTypes::Register<VisualWateringCan>("VisualWateringCan");
    Engine::ComponentTypes::Register<VisualCage>("VisualCage");
    Engine::ComponentTypes::Register<VisualDandelionDispenser>("VisualDandelionDispenser");
    Engine::ComponentTypes::Register<VisualRetractableBlocker>("VisualRetractableBlocker");
    Engine::ComponentTypes::Register<VisualLevelRegionSystem>("VisualLevelRegionSystem");
    Engine::ComponentTypes::Register<VisualPortalSystem>("VisualPortalSystem");
    Engine::ComponentTypes::Register<VisualPortalAnimator>("VisualPortalAnimator");
    Engine::ComponentTypes::Register<VisualUnlockableArea>("VisualUnlockableArea");
    Engine::ComponentTypes::Register<VisualUnlockableAreaGoal>("VisualUnlockableAreaGoal");
    Engine::ComponentTypes::Register<VisualUnlockableAreaSystem>("VisualUnlockableAreaSystem");
    // Before the piece views that refer to them are built.
    if (Engine::ObjectTemplates::Contains(OwlFlightPath)) return;
    // Stores functions, not finished objects. The owl and seed serve the nest and the dispensers,
    // while the portals and the area serve AddBoardSystems.
    Engine::ObjectTemplates::Register(OwlFlightPath, &BuildOwlFlight);
    Engine::ObjectTemplates::Register(DandelionSeedPath, &BuildDandelionSeed);
    Engine::ObjectTemplates::Register(PortalEntryPath, &BuildPortalEntry);
    Engine::ObjectTemplates::Register(PortalExitPath, &BuildPortalExit);
    Engine::ObjectTemplates::Register(UnlockableAreaPath, &BuildUnlockableArea);
}

} // namespace BoardEngine::ViewTemplates44b
