#include "board/visuals/placeholder_art/ElementViewTemplates.h"

#include "board/engine/grid/Coord.h"
#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/boosters/VisualBoosterHitLine.h"
#include "board/visuals/boosters/VisualBoosterShuffle.h"
#include "board/visuals/drop_through_blocker/VisualDropThroughBlocker.h"
#include "board/visuals/effects/NormalMagicParticleEffect.h"
#include "board/visuals/element_support/FallThroughVisualSystem.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/shuffle/VisualShuffleSystem.h"
#include "board/visuals/soil_blocker/VisualSoilBlocker.h"
#include "board/visuals/sound_reactions/DandelionDispenserSoundReactions.h"
#include "board/visuals/sound_reactions/ElementSoundReactions.h"
#include "board/visuals/sprites/AnimateableColorUIWidget.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/switch_collectables/VisualSwitchCollectable.h"
#include "board/visuals/window/VisualWindow.h"
#include "board/visuals/window/VisualWindowSystem.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

#include <array>
#include <map>
#include <memory>

namespace BoardEngine::ElementViewTemplates {

namespace {

namespace Art = PlaceholderArt;
namespace Haptics = KorvaneModules::HapticFeedback;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;

// Generated tones of the clip database.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const char* name, const char* guid) {
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}

HapticSequence Pattern(const char* id, Haptics::HapticFeedbackType type) {
    return std::make_shared<Haptics::HapticFeedbackSequence>(
        id, std::vector<Haptics::HapticFeedbackSequenceStep>{
                Haptics::HapticFeedbackSequenceStep::SetHapticFeedback(type)});
}

// The drawn part of a view sits on a child, so that landing and shakes move it alone.
GameObject& Graphics(GameObject& root) {
    return Child(root, "graphics");
}

const std::array<Coord, 4> Sides{Coord(0, 1), Coord(0, -1), Coord(-1, 0), Coord(1, 0)};

constexpr std::int32_t WindowHitPoints = 2;

} // namespace

void BuildWindow(GameObject& root) {
    root.AddComponent<VisualPiece>("Window");
    GameObject& graphics = Graphics(root);
    auto* window = root.AddComponent<VisualWindow>();
    // One look per set of sides that continue in the window; its frame is open towards them.
    for (int mask = 0; mask < 16; ++mask) {
        GameObject& groupObject = Child(graphics, "Group" + std::to_string(mask));
        auto* group = groupObject.AddComponent<VisualWindowGroup>();
        std::string shape;
        for (std::size_t side = 0; side < Sides.size(); ++side)
            if ((mask & (1 << side)) != 0) {
                group->neighbors.coords.push_back(Sides[side]);
                shape += "UDLR"[side];
            }
        for (std::int32_t hp = 1; hp <= WindowHitPoints; ++hp) {
            GameObject& elementObject = Child(groupObject, "HP" + std::to_string(hp));
            auto* element = elementObject.AddComponent<VisualWindowGroupElement>();
            element->hp = hp;
            const float tint = hp == WindowHitPoints ? 0.95f : 0.7f;
            AddSprite(elementObject,
                      {mask == 15 ? Art::Shape::Square : Art::Shape::RoundedSquare,
                       Color(0.55f, 0.75f, tint, 0.55f), hp == 1 ? "x" : "", Color(0.2f, 0.3f, 0.4f)},
                      "WindowFrame" + shape + std::to_string(hp));
            group->elements.push_back(element);
        }
        window->windowGroups.push_back(group);
    }
    const GameObject* blow = Effect(BoardEffectTemplates::BlowApart);
    for (std::int32_t hp = WindowHitPoints; hp >= 1; --hp)
        window->hpBreakEffects.push_back({hp, {blow}});
    window->middleDestroyEffect = Effect(BoardEffectTemplates::Shockwave);
    auto* sfx = root.AddComponent<VisualWindowSFX>();
    sfx->hitPointsSFX = {{1, Tone("Window_Crack", "c8dcf2ce4589f45d032f05b17e4c932c")},
                         {0, Tone("Window_Break", "e476dbc005b1582c0e1bf62fc3d5621e")}};
}

void BuildSoil(GameObject& root) {
    root.AddComponent<VisualPiece>("csb");
    GameObject& graphics = Graphics(root);
    auto* tiles = graphics.AddComponent<TileSet>();
    auto collection = std::make_shared<SpriteCollection>();
    for (TileSetImage& image : tiles->images) {
        image.imageName = "Soil" + std::to_string(image.requiredNeighbours);
        // Drawn as a square that reaches towards each neighbour it continues into.
        collection->Add({image.imageName, Art::MakeSprite({image.imageTypeId == 1 ? Art::Shape::Square
                                                                                  : Art::Shape::RoundedSquare,
                                                           Color(0.45f, 0.3f, 0.2f), "", Color::white},
                                                          image.imageName)});
    }
    for (const char* overlay : {"SoilPatternA", "SoilPatternB"})
        collection->Add(
            {overlay, Art::MakeSprite({Art::Shape::Ring, Color(0.35f, 0.22f, 0.14f, 0.6f), "", Color::white},
                                      overlay)});
    auto* view = root.AddComponent<VisualSoilBlocker>();
    view->tileSet = tiles;
    const auto sprite = [&](const char* name, float z) {
        GameObject& object = Child(graphics, name, {0.0f, 0.0f, z});
        object.AddComponent<Engine::SpriteRenderer>();
        auto* visual = object.AddComponent<VisualSprite>();
        visual->SetCollection(collection);
        return visual;
    };
    view->spriteSquare = sprite("Square", 0.0f);
    view->spriteLong = sprite("Long", 0.0f);
    view->pattern = sprite("Pattern", -0.01f);
    view->patternTextureNames = {"SoilPatternA", "SoilPatternB"};
    // Inner corners: both sides continue but the diagonal between them does not.
    const struct {
        std::int32_t sides;
        Coord diagonal;
        Engine::Vector3 at;
    } corners[] = {{TileSet::Left | TileSet::Top, Coord(-1, 1), {-0.4f, 0.4f, -0.02f}},
                   {TileSet::Right | TileSet::Top, Coord(1, 1), {0.4f, 0.4f, -0.02f}},
                   {TileSet::Left | TileSet::Bottom, Coord(-1, -1), {-0.4f, -0.4f, -0.02f}},
                   {TileSet::Right | TileSet::Bottom, Coord(1, -1), {0.4f, -0.4f, -0.02f}}};
    for (const auto& c : corners) {
        GameObject& corner = Child(graphics, "Corner" + std::to_string(c.sides), c.at);
        corner.transform()->SetLocalScale({0.2f, 0.2f, 1.0f});
        AddSprite(corner, {Art::Shape::Circle, Color(0.3f, 0.2f, 0.12f), "", Color::white}, "SoilCorner");
        view->corners.push_back({c.sides, &corner, c.diagonal});
    }
    for (int hp = 1; hp <= 3; ++hp) {
        GameObject& mark = Child(graphics, "HP" + std::to_string(hp), {0.3f, -0.3f, -0.03f});
        mark.transform()->SetLocalScale({0.35f, 0.35f, 1.0f});
        AddSprite(mark, {Art::Shape::Circle, Color(0.9f, 0.8f, 0.6f), std::to_string(hp), Color::black},
                  "SoilHP" + std::to_string(hp));
        view->healthSprites.push_back(&mark);
    }
    view->effectPivot = graphics.transform();
    view->smallCrackEffect = Effect(BoardEffectTemplates::Particles);
    view->crackEffect = Effect(BoardEffectTemplates::BlowApart);
    view->explosionEffect = Effect(BoardEffectTemplates::Shockwave);
    view->explosionCrackEffect = Effect(BoardEffectTemplates::BlowApart);
    view->explosionSound = Tone("Soil_Explosion", "d9d8b1538291ca818ea791df6bed1048");
    const auto crack = Tone("Soil_Crack", "d9723eb6c4ff324df8eae521e905f78e");
    view->breakSoundEffects = {crack, crack, crack};
}

void BuildSwitchCollectable(GameObject& root) {
    root.AddComponent<VisualPiece>("Lantern");
    GameObject& graphics = Graphics(root);
    AddSprite(graphics, {Art::Shape::Circle, Color(0.3f, 0.55f, 0.3f), "", Color::white},
              "SwitchCollectableBase");
    GameObject& flower = Child(graphics, "Flower", {0.0f, 0.0f, -0.05f});
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Lantern", {Art::Shape::Diamond, Color(0.95f, 0.75f, 0.3f), "*", Color::white},
        {{"foldOut", 0.4f, {{"open", 0.3f}}},
         {"foldIn", 0.35f, {{"closed", 0.3f}}},
         {"oneTurnLeft", 0.6f, {}}});
    auto* spine = flower.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    auto* view = root.AddComponent<VisualSwitchCollectable>();
    view->spine = spine;
    view->foldOutAnimation = "foldOut";
    view->foldInAnimation = "foldIn";
    view->oneTurnLeftAnimation = "oneTurnLeft";
    view->activeZValue = -0.1f;
    view->nonActiveZValue = -0.05f;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

void BuildWheat(GameObject& root) {
    root.AddComponent<VisualPiece>("Wheat");
    GameObject& graphics = Graphics(root);
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualDropThroughBlocker>();
    for (int hp = 0; hp <= 3; ++hp) {
        const std::string n = std::to_string(hp);
        tracks.push_back({"idle" + n, 0.8f, {}});
        tracks.push_back({"hit" + n, 0.3f, {}});
        tracks.push_back({"drop" + n, 0.65f, {{"bend", 0.2f}}});
        view->hitAnimations.push_back("hit" + n);
        if (hp >= 1) view->idleAnimations.push_back("idle" + n);
        if (hp >= 1) view->dropAnimations.push_back("drop" + n);
    }
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Wheat", {Art::Shape::Triangle, Color(0.9f, 0.8f, 0.35f), "w", Color(0.4f, 0.3f, 0.1f)}, tracks);
    auto* spine = graphics.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    view->spine = spine;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->destroyEffect = Effect(BoardEffectTemplates::BlowApart);
    auto* sfx = root.AddComponent<WheatSFX>();
    sfx->hitSound = Tone("Wheat_Hit", "8c60ff50bc49c97bdf9d5ba99550d06f");
    sfx->collectionSound = Tone("Wheat_Collect", "cad2ca0f84d03c6687dea1cab4125e27");
}

namespace {

Engine::ParticleSystem* Trail(GameObject& parent, Color color) {
    GameObject& object = Child(parent, "Trail");
    auto* particles = object.AddComponent<Engine::ParticleSystem>();
    particles->main().loop = true;
    particles->main().playOnAwake = false;
    particles->main().startLifetime = 0.4f;
    particles->main().startSpeed = 0.5f;
    particles->main().startSize = 0.25f;
    particles->main().startColor = color;
    return particles;
}

template <class View> void BuildToolCommon(View& view, GameObject& root, Color trailColor) {
    GameObject& trail = Child(root, "Particles");
    view.particlesObject = &trail;
    view.particles = {Trail(trail, trailColor)};
    trail.SetActive(false);
}

} // namespace

void BuildRakeView(GameObject& root) {
    auto* view = root.AddComponent<VisualBoosterHitColumn>();
    GameObject& pivot = Child(root, "RotationPivot", {0.0f, 0.0f, -5.0f});
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Rake", {Art::Shape::Cross, Color(0.65f, 0.5f, 0.3f), "", Color::white},
        {{"comeIn", 0.5f, {}}, {"rake", 0.4f, {}}});
    auto* spine = pivot.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    view->rotationPivot = pivot.transform();
    view->spine = spine;
    view->initialAnimationName = "comeIn";
    view->idleAnimationName = "rake";
    view->waitForInitialAnimationDuration = 0.3f;
    view->offset = {0.0f, 0.5f};
    view->hapticFeedbackSequence = Pattern("BoosterRakeStart", Haptics::HapticFeedbackType::Medium);
    BuildToolCommon(*view, root, Color(0.55f, 0.4f, 0.25f));
}

void BuildMowerView(GameObject& root) {
    auto* view = root.AddComponent<VisualBoosterHitRow>();
    GameObject& pivot = Child(root, "RotationPivot", {0.0f, 0.0f, -5.0f});
    GameObject& body = Child(pivot, "Mower");
    AddSprite(body, {Art::Shape::Capsule, Color(0.85f, 0.2f, 0.2f), "M", Color::white}, "LawnMower");
    auto* animator = body.AddComponent<Engine::Animator>();
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>();
        made->name = "LawnMower";
        Engine::AnimatorControllerLayer layer;
        layer.states.push_back({"Idle", nullptr, 1.0f, {}});
        made->layers.push_back(std::move(layer));
        made->parameters.push_back(
            {VisualBoosterHitRow::IsDrivingParameter, Engine::AnimatorControllerParameterType::Bool});
        return made;
    }();
    animator->SetRuntimeAnimatorController(controller);
    view->rotationPivot = pivot.transform();
    view->lawnMowerAnimator = animator;
    view->offset = {-0.5f, 0.0f};
    view->hapticFeedbackSequence = Pattern("BoosterMowerStart", Haptics::HapticFeedbackType::Medium);
    BuildToolCommon(*view, root, Color(0.35f, 0.7f, 0.3f));
}

void BuildShuffleView(GameObject& root) {
    auto* view = root.AddComponent<VisualBoosterShuffle>();
    GameObject& wheel = Child(root, "Wheel", {0.0f, 0.0f, -6.0f});
    wheel.transform()->SetLocalScale({4.0f, 4.0f, 1.0f});
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "ShuffleWheel", {Art::Shape::Ring, Color(0.95f, 0.85f, 0.4f), "", Color::white},
        {{"spin", 1.6f, {{"shuffle", 0.7f}}}});
    auto* spine = wheel.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    view->spine = spine;
    view->animationName = "spin";
    GameObject& sparkle = Child(root, "Particles", {0.0f, 0.0f, -6.5f});
    view->particles = Trail(sparkle, Color(1.0f, 0.95f, 0.6f));
    // The quad grows right and down from its corner, so the corner goes up and left by half its
    // size to centre the darkening on the wheel; it is far larger than any screen around a board.
    constexpr float FadeSize = 100.0f;
    GameObject& fade = Child(root, "Background", {-FadeSize / 2.0f, FadeSize / 2.0f, -5.5f});
    auto* quad = fade.AddComponent<TextureQuad>();
    fade.AddComponent<Engine::MeshFilter>();
    fade.AddComponent<Engine::MeshRenderer>();
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            texture->SetPixel(x, y, Color(0.0f, 0.0f, 0.0f, 1.0f));
    texture->Apply();
    quad->SetTexture(texture);
    quad->SetSize({FadeSize, FadeSize});
    quad->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    view->fadeBackground = quad;
    view->useBackgroundFading = true;
    view->fadeBackgroundDuration = 1.6f;
    view->alphaCurve = {{0.0f, 0.0f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {1.0f, 0.0f}};
    view->openWheelAudio = Tone("Shuffle_OpenWheel", "2c9ba9d6b3f47508f0848d5f07637465");
    view->spinWheelAudio = Tone("Shuffle_SpinWheel", "950e64f0ffc04937b97f093af54a9fc2");
    view->playSpinWheelAudioAtAnimationTime = 0.3f;
    view->shufflePiecesAudio = Tone("Shuffle_Pieces", "94fa39dc02f5d4acfe801ec9c2944b06");
    view->playShufflePiecesAudioAtAnimationTime = 0.7f;
    view->closeWheelAudio = Tone("Shuffle_CloseWheel", "19e8089f1f7aa40b03b6c0edbcb20a7c");
    view->playCloseWheelAudioAtAnimationTime = 1.3f;
    view->hapticFeedbackSequence = Pattern("BoosterShuffle", Haptics::HapticFeedbackType::Medium);
}

void BuildMagicParticles(GameObject& root) {
    auto* effect = root.AddComponent<NormalMagicParticleEffect>();
    GameObject& sparkle = Child(root, "Sparkles", {0.0f, 0.0f, -1.0f});
    effect->particles = std::vector<Engine::Ref<Engine::ParticleSystem>>{Trail(sparkle, Color::white)};
    for (const Art::NormalColour& colour : Art::NormalColours())
        effect->particleColors.push_back({colour.colors, colour.fill});
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Window") return &BuildWindow;
    if (pieceId == "csb") return &BuildSoil;
    if (pieceId == "Lantern") return &BuildSwitchCollectable;
    if (pieceId == "Wheat") return &BuildWheat;
    return nullptr;
}

void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* windows = visualBoardRoot.AddComponent<VisualWindowSystem>();
    auto glass = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    glass->SetName("VisualWindowGlass");
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            texture->SetPixel(x, y, Color::white);
    texture->Apply();
    glass->SetMainTexture(texture);
    glass->SetColor(Color(0.75f, 0.9f, 1.0f, 0.3f));
    windows->material = glass;
    visualBoardRoot.AddComponent<FallThroughVisualSystem>();
    auto* shuffle = visualBoardRoot.AddComponent<VisualShuffleSystem>();
    shuffle->shufflePieces = {"n", "h", "b", "m", "p"};
    shuffle->bezierWeight = 0.6f;
    shuffle->bezierProgressCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    shuffle->scaleCurve = {{0.0f, 1.0f}, {0.5f, 1.3f}, {1.0f, 1.0f}};
    shuffle->shuffleIconChangeDelay = 0.0f;
}

void Register() {
    Engine::ComponentTypes::Register<VisualWindow>("VisualWindow");
    Engine::ComponentTypes::Register<VisualWindowSFX>("VisualWindowSFX");
    Engine::ComponentTypes::Register<VisualWindowGroup>("VisualWindowGroup");
    Engine::ComponentTypes::Register<VisualWindowGroupElement>("VisualWindowGroupElement");
    Engine::ComponentTypes::Register<ExtraElementsVisualWindowGroupElement>(
        "ExtraElementsVisualWindowGroupElement");
    Engine::ComponentTypes::Register<BlacklistVisualWindowGroupElementExtension>(
        "BlacklistVisualWindowGroupElementExtension");
    Engine::ComponentTypes::Register<NeighborHPVisualWindowGroupElementExtension>(
        "NeighborHPVisualWindowGroupElementExtension");
    Engine::ComponentTypes::Register<SpineVisualWindowGroupElementExtension>(
        "SpineVisualWindowGroupElementExtension");
    Engine::ComponentTypes::Register<VisualWindowSystem>("VisualWindowSystem");
    Engine::ComponentTypes::Register<VisualSwitchCollectable>("VisualSwitchCollectable");
    Engine::ComponentTypes::Register<VisualDropThroughBlocker>("VisualDropThroughBlocker");
    Engine::ComponentTypes::Register<WheatSFX>("WheatSFX");
    Engine::ComponentTypes::Register<FallThroughVisualSystem>("FallThroughVisualSystem");
    Engine::ComponentTypes::Register<TileSet>("TileSet");
    Engine::ComponentTypes::Register<VisualSoilBlocker>("VisualSoilBlocker");
    Engine::ComponentTypes::Register<VisualShuffleSystem>("VisualShuffleSystem");
    Engine::ComponentTypes::Register<VisualBoosterHitColumn>("VisualBoosterHitColumn");
    Engine::ComponentTypes::Register<VisualBoosterHitRow>("VisualBoosterHitRow");
    Engine::ComponentTypes::Register<VisualBoosterShuffle>("VisualBoosterShuffle");
    Engine::ComponentTypes::Register<NormalMagicParticleEffect>("NormalMagicParticleEffect");
    Engine::ComponentTypes::Register<DandelionDispenserSoundReactions>("DandelionDispenserSoundReactions");
    RegisterSoundReactionTypes();
    Engine::ComponentTypes::Register<AnimateableColorUIWidget>("AnimateableColorUIWidget");
    if (Engine::ObjectTemplates::Contains(HitColumnViewPath)) return;
    Engine::ObjectTemplates::Register(HitColumnViewPath, &BuildRakeView);
    Engine::ObjectTemplates::Register(HitRowViewPath, &BuildMowerView);
    Engine::ObjectTemplates::Register(ShuffleViewPath, &BuildShuffleView);
    Engine::ObjectTemplates::Register(MagicParticlesPath, &BuildMagicParticles);
}

} // namespace BoardEngine::ElementViewTemplates
