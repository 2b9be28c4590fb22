/*
 * Builds placeholder game objects in code: icons for spawn points, marks for drop collectors, and
 * the views of the bubble, cocoon, pebble and coloured block. Register() stores the icon and mark
 * builders under template paths, and AddBoardSystems() loads two of those paths, so it has to run
 * after Register(). The element views have their own way in: BuilderFor() hands back the function
 * that fills a root object for a piece id. Skeleton data sits in function-level statics, built on
 * the first call and shared by later objects, while components and their lists are filled anew for
 * each object.
 */
#include "board/visuals/placeholder_art/ViewTemplates45b.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/bubbles/VisualBubble.h"
#include "board/visuals/drop_collector/VisualDropCollectorSystem.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/gravity_blockers/VisualGravityBlockers.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/spawn_points/VisualBlockedSpawnSystem.h"
#include "board/visuals/spawn_points/VisualBoardSpawnMask.h"
#include "board/visuals/spawn_points/VisualPieceIndicators.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/surround/BoardSurroundMaskMesh.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace BoardEngine::ViewTemplates45b {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;

// A child drawing one generated look.
GameObject& SpriteChild(GameObject& parent, const std::string& name, const Art::PieceLook& look,
                        Engine::Vector3 at = {}) {
    GameObject& child = Child(parent, name, at);
    // The name serves twice, for the child object and for the sprite generated from the look.
    child.AddComponent<Engine::SpriteRenderer>()->SetSprite(Art::MakeSprite(look, name));
    return child;
}

// Puts a skeleton component on the object and readies it. The data goes in before Initialize(), so
// the skeleton has its animations and skins to set up from. The returned pointer belongs to a
// component of the object and is what the views keep in their spine field.
Engine::Skeletal::SkeletonAnimation* AddSkeleton(GameObject& object,
                                                 std::shared_ptr<Engine::Skeletal::SkeletonDataAsset> data) {
    auto* spine = object.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(std::move(data));
    spine->Initialize();
    return spine;
}

std::string IndicatorPath(const std::string& pieceId) {
    // The prefix is a plain character pointer, so it becomes a string before the id is appended:
    // "Box" gives "PieceIndicators/Box".
    return std::string(PieceIndicatorsPath) + pieceId;
}

// ---- Spawn indicators ----

void BuildSpawnIndicator(GameObject& root) {
    auto* group = root.AddComponent<VisualSpawnIndicator>();
    // The icons' parent sits 0.55 above the indicator's origin and 0.5 along negative z; the group
    // keeps its transform, not the object.
    group->piecesContainer = Child(root, "Pieces", {0.0f, 0.55f, -0.5f}).transform();
}

// Settings shared by the normal-piece icons. The static is filled once by the lambda and handed
// out as const, so one icon cannot alter the colours of another.
std::shared_ptr<const VisualNormalPieceSettings> IndicatorNormalSettings() {
    static const auto settings = [] {
        auto s = std::make_shared<VisualNormalPieceSettings>();
        s->normalPieceCollection = Art::NormalPieceSprites({});
        // Each entry ties a set of match colours to a sprite name and a fill, all taken from the
        // same table that the skins below use.
        for (const Art::NormalColour& colour : Art::NormalColours())
            s->colorableNames.push_back({colour.colors, colour.name, colour.fill});
        return s;
    }();
    return settings;
}

void BuildNormalIndicator(GameObject& root) {
    auto* indicator = root.AddComponent<VisualNormalPieceIndicator>();
    indicator->pieceId = "n";
    GameObject& icon = Child(root, "Icon");
    icon.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = icon.AddComponent<VisualSprite>();
    sprite->SetCollection(IndicatorNormalSettings()->normalPieceCollection);
    // The icon starts on the first colour of the table, so the table must not be empty.
    sprite->SetSpriteName(Art::NormalColours().front().name);
    indicator->mainSprite = sprite;
    indicator->settings = IndicatorNormalSettings();
}

// Builds both directions as separate children and gives the indicator a pointer to each. Neither
// is switched off here, so both are active until the indicator picks one.
void BuildRocketIndicator(GameObject& root) {
    auto* indicator = root.AddComponent<VisualRocketIndicator>();
    indicator->pieceId = "h";
    const Color fill(0.85f, 0.3f, 0.2f);
    indicator->horizontalSprite =
        &SpriteChild(root, "Horizontal", {Art::Shape::Capsule, fill, "-", Color::white});
    indicator->verticalSprite =
        &SpriteChild(root, "Vertical", {Art::Shape::Capsule, fill, "|", Color::white});
}

// A plain icon of the piece's own look.
void BuildPlainIndicator(GameObject& root, const std::string& pieceId) {
    // The id is stored on the indicator and also picks the look, so one function serves several
    // pieces; Register() binds it to "b", "m" and "p".
    root.AddComponent<VisualPieceIndicator>()->pieceId = pieceId;
    SpriteChild(root, "Icon", Art::LookOf(pieceId));
}

// The box: one look per hit-point count, its count as the glyph.
void BuildBoxIndicator(GameObject& root) {
    auto* indicator = root.AddComponent<VisualHealthObjectIndicator>();
    indicator->pieceId = "Box";
    // One copy of the look is reused for all stages, with just the glyph overwritten on each pass.
    Art::PieceLook look = Art::LookOf("Box");
    for (int hp = 1; hp <= BoxIndicatorHitPoints; ++hp) {
        look.glyph = std::to_string(hp);
        GameObject& stage = SpriteChild(root, "Hp" + std::to_string(hp), look);
        // Stages start hidden, so a fresh icon shows no count until one is switched on.
        stage.SetActive(false);
        // Each count gets a group holding one object, pushed in rising order: count 1 lands at
        // index 0 and count 3 at index 2. Changing the loop's order would shift which look belongs
        // to which count.
        indicator->healthObjects.push_back({{&stage}});
    }
}

// The bubble: a held skeleton, a skin per colour.
void BuildBubbleIndicator(GameObject& root) {
    auto* indicator = root.AddComponent<VisualSpineIndicator>();
    indicator->pieceId = "Bubble";
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    // The skin name goes both into the skeleton's skins and into this indicator's colour table;
    // the two must match for a colour to find its skin.
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        skins.emplace_back(colour.name, Art::PieceLook{Art::Shape::Ring, colour.fill, "o", Color::white});
        indicator->skinsData.colorSkins.push_back({colour.colors, colour.name});
    }
    // Only the first call's skins reach this shared data. The loop above still has to run on every
    // call, because it also fills the new indicator's own colour table.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "BubbleIndicator", {Art::Shape::Ring, Color(0.7f, 0.85f, 1.0f), "o", Color::white},
        {{"Idle", 0.8f, {}}}, skins);
    GameObject& body = Child(root, "Skeleton");
    auto* spine = body.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(data);
    spine->Initialize();
    indicator->spine = spine;
    // A single entry, naming the one track that the skeleton above was made with.
    indicator->healthAnimations = {"Idle"};
}

// ---- Drop collector marks ----

constexpr const char* DropMarkAnimation = "Pulse";

// Builds the looping mark. The same name constant labels the skeleton's track and selects the
// animation to play, so the two cannot drift apart.
void BuildDropCollectIndicator(GameObject& root) {
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "DropCollectMark", {Art::Shape::Triangle, Color(0.95f, 0.8f, 0.25f, 0.8f), "v", Color::white},
        {{DropMarkAnimation, 1.2f, {}}});
    auto* mark = root.AddComponent<VisualDropCollectIndicator>();
    GameObject& body = Child(root, "Skeleton", {0.0f, -0.35f, -0.6f});
    // Half size in x and y; z keeps its scale.
    body.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* spine = body.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    // Animation name and looping are set before Initialize(), so they are already in place when
    // the skeleton is set up.
    spine->AnimationName = DropMarkAnimation;
    spine->loop = true;
    spine->SetSkeletonDataAsset(data);
    spine->Initialize();
    mark->spine = spine;
}

// ---- Element views ----

// The bubble: a ring that rests posed, wobbles now and then and bursts on its hit.
void BuildBubble(GameObject& root, const std::string& pieceId) {
    // The piece carries the id it was asked for, "c" or "Bubble", while the look below is looked
    // up under "Bubble" for both. That is why the shared skeleton data can ignore the id.
    root.AddComponent<VisualPiece>(pieceId);
    GameObject& graphics = Child(root, "graphics");
    static const auto data =
        PowerPieceTemplates::MakeSkeleton("Bubble", Art::LookOf("Bubble"),
                                          {{VisualBubbleAnimations::Static, 0.2f, {}},
                                           {VisualBubbleAnimations::Idle, 1.0f, {}},
                                           {VisualBubbleAnimations::MoveThrough, 0.4f, {}}});
    auto* view = root.AddComponent<VisualBubble>();
    view->spine = AddSkeleton(graphics, data);
    // These are the constants the tracks were named with; a view naming a track the skeleton lacks
    // would have nothing to play.
    view->staticAnimation = VisualBubbleAnimations::Static;
    view->idleAnimation = VisualBubbleAnimations::Idle;
    view->moveThroughAnimation = VisualBubbleAnimations::MoveThrough;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->pieceHider = root.AddComponent<VisualPieceHider>();
}

// Makes a new sound asset with one clip entry, named by its guid, and a cooldown of 0.05. Nothing
// is cached, so each call yields a separate asset.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const char* name, const char* guid) {
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}

// One skin per colour of normal pieces, the shape and glyph of the element in that colour's fill.
std::vector<std::pair<std::string, Art::PieceLook>> ColourSkins(Art::Shape shape, const std::string& glyph,
                                                                ColorableSpineHelper& helper) {
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    for (const Art::NormalColour& colour : Art::NormalColours()) {
        skins.emplace_back(colour.name, Art::PieceLook{shape, colour.fill, glyph, Color::white});
        helper.colorSkins.push_back({colour.colors, colour.name});
    }
    return skins;
}

// The cocoon: a grey oval until the first hit gives it a colour's skin.
void BuildCocoonBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("gbc");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualBlockerWithGravityColorable>();
    // Runs for every cocoon, although the static data below takes the skins of the first call
    // only: the call also fills this view's colour table.
    const auto skins = ColourSkins(Art::Shape::Capsule, "@", view->skinsData);
    // The base look is the grey one, used apart from the colour skins. The LoopStart event sits at
    // 0.8 in the hatch track of 1.4, which leaves 0.6 of it after the event.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "CocoonBlocker", {Art::Shape::Capsule, Color(0.6f, 0.6f, 0.55f), "@", Color::white},
        {{GravityBlockerAnimations::Cocoon, 0.3f, {}},
         {GravityBlockerAnimations::Hatch, 1.4f, {{GravityBlockerAnimations::LoopStart, 0.8f}}}},
        skins);
    view->spine = AddSkeleton(graphics, data);
    view->animationName = GravityBlockerAnimations::Hatch;
    view->cocoonAnimationName = GravityBlockerAnimations::Cocoon;
    view->loopStartEvent = GravityBlockerAnimations::LoopStart;
    view->clearEffect = Effect(BoardEffectTemplates::ColorableParticles);
}

// The pebble: a small stone that rests posed and wobbles now and then until its one hit.
void BuildPebbleBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("gb1");
    GameObject& graphics = Child(root, "graphics");
    // Two short tracks and no skins or events, since this piece has neither colours nor stages.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "PebbleBlocker", {Art::Shape::Diamond, Color(0.5f, 0.45f, 0.4f), "1", Color::white},
        {{GravityBlockerAnimations::Static, 0.2f, {}}, {GravityBlockerAnimations::Idle, 0.8f, {}}});
    auto* view = root.AddComponent<VisualBlockerWithGravity1Hp>();
    view->spine = AddSkeleton(graphics, data);
    view->staticAnimation = GravityBlockerAnimations::Static;
    view->idleAnimation = GravityBlockerAnimations::Idle;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

// The coloured block: its colour's skin, a health pose per hit point (its count as the glyph of
// the skeleton's stages) and a landing squash per count.
void BuildColoredBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("cgb");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualColoredBlockerWithGravity>();
    const auto skins = ColourSkins(Art::Shape::Square, "#", view->skinsData);
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // Names and tracks are made together, and the track reads its name back from the view's list,
    // so both always agree. Lengths grow with the count: 0.4 for one hit point, 0.5 for two, 0.6
    // for three. Index 0 holds count 1.
    for (int hp = 1; hp <= ColoredBlockerHitPoints; ++hp) {
        view->animations.push_back("Health" + std::to_string(hp));
        tracks.push_back({view->animations.back(), 0.3f + 0.1f * static_cast<float>(hp), {}});
    }
    // Runs to its own, smaller limit and yields "Drop1" and "Drop2", each 0.25 long.
    for (int hp = 1; hp <= ColoredBlockerDropStages; ++hp) {
        view->dropAnimations.push_back("Drop" + std::to_string(hp));
        tracks.push_back({view->dropAnimations.back(), 0.25f, {}});
    }
    // Built from the first call's tracks and skins. Later calls make equal lists from the same
    // constants, so sharing the data is sound as long as the lists do not come to depend on the
    // object.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "ColoredBlocker", {Art::Shape::Square, Color(0.8f, 0.8f, 0.8f), "#", Color::white}, tracks, skins);
    view->spine = AddSkeleton(graphics, data);
    view->hitEffect = Effect(BoardEffectTemplates::ColorableParticles);
    // Checked once the animation lists, skeleton and hit effect are in place. A problem is logged
    // and the build carries on, so the object still gets its sounds.
    for (const std::string& error : view->LayoutErrors())
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(),
                                                   [&] { return "The view template of 'cgb': " + error; });
    auto* sfx = root.AddComponent<VisualColoredBlockerWithGravitySFX>();
    sfx->hitSound = Tone("ColoredBlocker_Hit", "3f1c9a7e52d04b68a1e7c90d2b5f4e13");
    sfx->collectSound = Tone("ColoredBlocker_Collect", "c82e5b1d9a3f47e6b0d1a5c7e9f23b84");
}

} // namespace

// Unknown ids give an empty function, so test the result before calling it; calling an empty
// std::function throws.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "gbc") return &BuildCocoonBlocker;
    if (pieceId == "gb1") return &BuildPebbleBlocker;
    if (pieceId == "cgb") return &BuildColoredBlocker;
    // The spawned bubble and the placed one share one look.
    if (pieceId == "c" || pieceId == "Bubble")
        return [pieceId](GameObject& root) { BuildBubble(root, pieceId); };
    return nullptr;
}

// Adds three systems to the board root and hands each what it needs. Both templates loaded here
// are stored by Register(), which therefore has to come first.
void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* spawnMask = visualBoardRoot.AddComponent<VisualBoardSpawnMask>();
    // The mask's mesh clips what enters there; it draws nothing of its own.
    GameObject& mask = Child(visualBoardRoot, "SpawnMask", {0.0f, 0.0f, -5.0f});
    // The system keeps a pointer to the mesh component, so it can still reach the mask after its
    // object is switched off.
    spawnMask->boardSurround = mask.AddComponent<BoardSurroundMaskMesh>();
    mask.SetActive(false);
    auto* blockedSpawns = visualBoardRoot.AddComponent<VisualBlockedSpawnSystem>();
    blockedSpawns->spawnIndicatorTemplate = Engine::ObjectTemplates::Load(SpawnIndicatorPath);
    visualBoardRoot.AddComponent<VisualDropCollectorSystem>()->dropIndicatorTemplate =
        Engine::ObjectTemplates::Load(DropCollectIndicatorPath);
}

// Component types are registered again on every call, while the templates go in once.
void Register() {
    Engine::ComponentTypes::Register<VisualBoardSpawnMask>("VisualBoardSpawnMask");
    Engine::ComponentTypes::Register<VisualBlockedSpawnSystem>("VisualBlockedSpawnSystem");
    Engine::ComponentTypes::Register<VisualSpawnIndicator>("VisualSpawnIndicator");
    Engine::ComponentTypes::Register<VisualPieceIndicator>("VisualPieceIndicator");
    Engine::ComponentTypes::Register<VisualNormalPieceIndicator>("VisualNormalPieceIndicator");
    Engine::ComponentTypes::Register<VisualRocketIndicator>("VisualRocketIndicator");
    Engine::ComponentTypes::Register<VisualHealthObjectIndicator>("VisualHealthObjectIndicator");
    Engine::ComponentTypes::Register<VisualSpineIndicator>("VisualSpineIndicator");
    Engine::ComponentTypes::Register<VisualSpriteIndicator>("VisualSpriteIndicator");
    Engine::ComponentTypes::Register<VisualBubble>("VisualBubble");
    Engine::ComponentTypes::Register<VisualBlockerWithGravityColorable>("VisualBlockerWithGravityColorable");
    Engine::ComponentTypes::Register<VisualBlockerWithGravity1Hp>("VisualBlockerWithGravity1Hp");
    Engine::ComponentTypes::Register<VisualColoredBlockerWithGravity>("VisualColoredBlockerWithGravity");
    Engine::ComponentTypes::Register<VisualColoredBlockerWithGravitySFX>(
        "VisualColoredBlockerWithGravitySFX");
    Engine::ComponentTypes::Register<VisualDropCollectorSystem>("VisualDropCollectorSystem");
    Engine::ComponentTypes::Register<VisualDropCollectIndicator>("VisualDropCollectIndicator");
    // One path stands for the whole group: if the spawn indicator is there, the templates below
    // are taken to be there too. A new template belongs after this line, and a new component type
    // before it.
    if (Engine::ObjectTemplates::Contains(SpawnIndicatorPath)) return;
    Engine::ObjectTemplates::Register(DropCollectIndicatorPath, &BuildDropCollectIndicator);
    Engine::ObjectTemplates::Register(SpawnIndicatorPath, &BuildSpawnIndicator);
    Engine::ObjectTemplates::Register(IndicatorPath("n"), &BuildNormalIndicator);
    Engine::ObjectTemplates::Register(IndicatorPath("h"), &BuildRocketIndicator);
    // The lambda owns its id as a string, so each template keeps its own one after the loop has
    // moved on.
    for (const char* id : {"b", "m", "p"})
        Engine::ObjectTemplates::Register(
            IndicatorPath(id), [id = std::string(id)](GameObject& root) { BuildPlainIndicator(root, id); });
    Engine::ObjectTemplates::Register(IndicatorPath("Box"), &BuildBoxIndicator);
    Engine::ObjectTemplates::Register(IndicatorPath("Bubble"), &BuildBubbleIndicator);
}

} // namespace BoardEngine::ViewTemplates45b
