/*
 * Builds in code the view templates of five blocker pieces, from generated placeholder shapes and
 * tones. BuilderFor picks a builder by piece id; the builder puts a VisualPiece and the blocker's
 * own view components on the given root, hangs the drawn objects under a "graphics" child and then
 * points the view's fields at them. Skeleton data and most sprites are function-local statics,
 * made on the first build and shared by later ones. Register makes the view component types known
 * by name. The names of clips, bones and skins are plain strings, so the data and the view fields
 * must spell them alike.
 */
#include "board/visuals/placeholder_art/BlockerViewTemplates.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/adjacent_switch_collectable/VisualAdjacentSwitchCollectable.h"
#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/endless_collector/VisualEndlessCollector.h"
#include "board/visuals/hidden_compartment/VisualHiddenCompartment.h"
#include "board/visuals/jam_jar/VisualJamJar.h"
#include "board/visuals/multi_color_blocker/VisualMultiColorBlocker.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <cmath>
#include <map>
#include <numbers>

namespace BoardEngine::BlockerViewTemplates {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;

Engine::Skeletal::SkeletonAnimation* AddSkeleton(GameObject& object,
                                                 std::shared_ptr<Engine::Skeletal::SkeletonDataAsset> data) {
    auto* spine = object.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    // The asset has to be in place before Initialize, which sets the skeleton up from it.
    spine->SetSkeletonDataAsset(std::move(data));
    spine->Initialize();
    return spine;
}

// A template that cannot give every part still builds; its view then draws without those parts.
template <class View> void ReportLayout(const View& view, const std::string& pieceId) {
    // Works for a view type that offers LayoutErrors(). Each error gets its own log entry,
    // prefixed with the piece id, and a sound layout logs nothing.
    for (const std::string& error : view.LayoutErrors())
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
            return "The view template of '" + pieceId + "': " + error;
        });
}

// One skin per colour of normal pieces, each in that colour's fill.
std::vector<std::pair<std::string, Art::PieceLook>> ColourSkins(Art::Shape shape, const std::string& glyph) {
    std::vector<std::pair<std::string, Art::PieceLook>> skins;
    // Skins are named after the colours, so a view can choose one by colour name. They differ in
    // fill only: shape and glyph are the same in each, and the glyph is white.
    for (const Art::NormalColour& colour : Art::NormalColours())
        skins.emplace_back(colour.name, Art::PieceLook{shape, colour.fill, glyph, Color::white});
    return skins;
}

// Also the number of colours in petalOrder below; change the two together. The rings hold 1 + 2 +
// ... + 6 = 21 petals in all.
constexpr std::size_t MostColours = 6;

// Generated tones of the clip database.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const char* name, const char* guid) {
    // Makes a new asset at each call, holding a single clip entry. The name labels the asset,
    // while the guid is what picks the clip.
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}

} // namespace

void BuildMultiColorBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("mcb");
    GameObject& graphics = Child(root, "graphics");
    GameObject& flowerObject = Child(graphics, "Flower");
    // The clip names come from the view's own constants, so the flower's data and the view cannot
    // drift apart.
    static const auto flowerData = PowerPieceTemplates::MakeSkeleton(
        "MultiColorFlower", {Art::Shape::Circle, Color(0.3f, 0.55f, 0.25f), "", Color::white},
        {{VisualMultiColorBlocker::IDLE_ANIMATION_NAME, 1.0f, {}},
         {VisualMultiColorBlocker::HIT_ANIMATION_NAME, 0.4f, {}}});
    static const auto seedData = PowerPieceTemplates::MakeSkeleton(
        "MultiColorSeed", {Art::Shape::Circle, Color(0.55f, 0.35f, 0.15f), "", Color::white},
        {{"Idle", 1.0f, {}}});
    // The grey look is the petal's base; the skins add one look for each colour of normal pieces.
    static const auto petalData = PowerPieceTemplates::MakeSkeleton(
        "MultiColorPetal", {Art::Shape::Circle, Color(0.8f, 0.8f, 0.8f), "", Color::white},
        {{"Retract", 0.3f, {}}}, ColourSkins(Art::Shape::Circle, ""));
    auto* view = root.AddComponent<VisualMultiColorBlocker>();
    view->skeletonAnimation = AddSkeleton(flowerObject, flowerData);
    // The seed sits at depth -0.02 and the petal sockets at -0.01, which puts the seed in front of
    // the petals and both in front of the flower.
    GameObject& seed = Child(flowerObject, "Seed", {0.0f, 0.0f, -0.02f});
    seed.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
    auto* seedFollower = seed.AddComponent<Engine::Skeletal::BoneComponent>();
    seedFollower->boneName = "body";
    view->seedBoneFollower = seedFollower;
    // The skeleton goes on a child of the seed, so it takes on the seed's 0.4 scale and whatever
    // the bone follower does to the seed.
    view->seedSpine = AddSkeleton(Child(seed, "SeedSkeleton"), seedData);
    // A ring of petals per number of colours, the first at the top and the rest clockwise.
    for (std::size_t count = 1; count <= MostColours; ++count) {
        // Every ring is built up front under its own object, so the template holds a layout for
        // each count from 1 to 6.
        GameObject& formationObject = Child(flowerObject, "Formation" + std::to_string(count));
        VisualMultiColorBlocker::PetalFormation formation;
        for (std::size_t i = 0; i < count; ++i) {
            // Starts at a quarter turn and goes down by a full turn over count. With four petals
            // the angles are 90, 0, -90 and -180 degrees: top, right, bottom, left. A single petal
            // sits at the top.
            const float angle = static_cast<float>(std::numbers::pi) *
                                (0.5f - 2.0f * static_cast<float>(i) / static_cast<float>(count));
            // The socket carries the ring position and the scale, while the follower sits on the
            // petal object below it. Place and size therefore stay on a separate transform from
            // the one the follower is attached to.
            GameObject& socket = Child(formationObject, "Socket" + std::to_string(i),
                                       {0.3f * std::cos(angle), 0.3f * std::sin(angle), -0.01f});
            socket.transform()->SetLocalScale({0.38f, 0.38f, 1.0f});
            GameObject& petalObject = Child(socket, "Petal");
            auto* follower = petalObject.AddComponent<Engine::Skeletal::BoneComponent>();
            follower->boneName = "body";
            auto* petal = petalObject.AddComponent<VisualMultiColorBlockerPetal>();
            petal->boneFollower = follower;
            petal->skeletonAnimation = AddSkeleton(Child(petalObject, "PetalSkeleton"), petalData);
            petal->retractAnimation = "Retract";
            // Petals are stored clockwise from the top, in the order their sockets were made.
            formation.petals.emplace_back(petal);
        }
        // Pushed in rising count, so the ring for n colours is at index n - 1.
        view->formations.push_back(std::move(formation));
    }
    view->petalOrder = {MatchColors::Yellow, MatchColors::Red,  MatchColors::Blue,
                        MatchColors::Purple, MatchColors::Pink, MatchColors::Orange};
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    // Checked last, once the formations and the petal order are filled; an earlier check would
    // look at a half-built view.
    ReportLayout(*view, "mcb");
}

// The jar has two separate looks: a plain sprite for two hit points and an animated skeleton for
// one. Both are built here, and nothing in this builder hides either.
void BuildJamJar(GameObject& root) {
    root.AddComponent<VisualPiece>("JamJar");
    GameObject& graphics = Child(root, "graphics");
    GameObject& closed = Child(graphics, "Closed");
    static const auto closedSprite = Art::MakeSprite(
        {Art::Shape::RoundedSquare, Color(0.7f, 0.15f, 0.3f), "J", Color::white}, "JamJarClosed");
    closed.AddComponent<Engine::SpriteRenderer>()->SetSprite(closedSprite);
    GameObject& opened = Child(graphics, "Opened");
    static const auto openedData = PowerPieceTemplates::MakeSkeleton(
        "JamJarOpened", {Art::Shape::Ring, Color(0.8f, 0.25f, 0.4f), "j", Color::white},
        {{"Bounce", 0.5f, {}}});
    auto* view = root.AddComponent<VisualJamJar>();
    // The view only refers to these objects; they belong to the template's hierarchy under the
    // root.
    view->twoHpObject = &closed;
    view->oneHpSpine = AddSkeleton(opened, openedData);
    view->bounceAnimation = "Bounce";
    // The first break gives particles and the last one the stronger blow-apart effect.
    view->twoHpToOneHpEffect = Effect(BoardEffectTemplates::Particles);
    view->oneHpToZeroHpEffect = Effect(BoardEffectTemplates::BlowApart);
    // Sounds live in a component of their own beside the view, so each can be changed without
    // touching the other.
    auto* sfx = root.AddComponent<VisualJamJarSFX>();
    sfx->breakSound = Tone("JamJar_Break", "5b7e0c2d8f7a4e61a3c9d04e1f2b6a87");
    sfx->pouredSound = Tone("JamJar_Poured", "a41f6e93c0d25b78e9f13a6c4d0b7e25");
    sfx->explosionSound = Tone("JamJar_Explosion", "0e9d3b7a6c1f48e2b5a7d9c3e1f0a642");
    // Of the three sounds, only the poured one is given a delay here.
    sfx->pouredSoundDelay = 0.3f;
}

void BuildEndlessCollector(GameObject& root) {
    root.AddComponent<VisualPiece>("Bell");
    GameObject& graphics = Child(root, "graphics");
    // "LoopStart" marks the middle of the idle clip, 0.8 into 1.6. The "Off" skin keeps the
    // triangle and its glyph but takes a duller fill.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "EndlessBell", {Art::Shape::Triangle, Color(0.95f, 0.8f, 0.25f), "8", Color(0.4f, 0.25f, 0.05f)},
        {{"Idle", 1.6f, {{"LoopStart", 0.8f}}}, {"Hit", 0.35f, {}}, {"CollectionOff", 0.6f, {}}},
        {{"Off", {Art::Shape::Triangle, Color(0.55f, 0.5f, 0.4f), "8", Color::white}}});
    auto* view = root.AddComponent<VisualEndlessCollector>();
    view->spine = AddSkeleton(graphics, data);
    // These strings repeat the clip and mark names given to the skeleton above. Renaming one on
    // one side only would leave the view asking for a name the data lacks.
    view->idleAnim = "Idle";
    view->idleLoopStart = "LoopStart";
    view->hitAnim = "Hit";
    view->collectionOffAnim = "CollectionOff";
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

void BuildAdjacentSwitchCollectable(GameObject& root) {
    root.AddComponent<VisualPiece>("Bird");
    GameObject& graphics = Child(root, "graphics");
    // Drives both loops below: five clips per stage make 15 tracks, and each effect list gets
    // three entries.
    constexpr std::int32_t Stages = 3;
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualAdjacentSwitchCollectable>();
    for (std::int32_t hp = 1; hp <= Stages; ++hp) {
        // The stage number ends each clip name, so stage 2 uses "show2", "hide2", "idleBird2",
        // "hit2" and "hitBird2".
        const std::string n = std::to_string(hp);
        VisualAdjacentSwitchCollectable::AnimationInfo info;
        info.hitPoints = hp;
        info.showAnimation = "show" + n;
        info.hideAnimation = "hide" + n;
        info.idleWithCollectableAnimation = "idleBird" + n;
        info.hitAnimation = "hit" + n;
        info.hitWithCollectableAnimation = "hitBird" + n;
        // Raises the effect by 0.1 for each stage above the first: 0 at one hit point, 0.1 at two,
        // 0.2 at three.
        info.hitEffectPositionOffset = {0.0f, 0.1f * static_cast<float>(hp - 1)};
        // The tracks copy their names from info, so this must come before info is moved into the
        // view. Taking both from one place keeps the skeleton's clips and the view's names the
        // same.
        for (const auto& [name, length] : {std::pair{info.showAnimation, 0.4f},
                                           {info.hideAnimation, 0.35f},
                                           {info.idleWithCollectableAnimation, 0.8f},
                                           {info.hitAnimation, 0.3f},
                                           {info.hitWithCollectableAnimation, 0.3f}})
            tracks.push_back({name, length, {}});
        view->animations.push_back(std::move(info));
    }
    // Only the first call's tracks go into the static data. Later calls fill the vector again with
    // the same values, and it is then dropped.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "BirdPerch", {Art::Shape::Diamond, Color(0.45f, 0.6f, 0.85f), "v", Color::white}, tracks);
    view->spine = AddSkeleton(graphics, data);
    // One burst and one shadow per stage left standing.
    for (std::int32_t hp = 0; hp < Stages; ++hp) {
        // These lists are indexed from 0 to 2, whereas the animation entries above carry hit
        // points 1 to 3, because here hp counts what remains after a hit.
        view->hitEffects.push_back(Effect(BoardEffectTemplates::Particles));
        view->hitShadowEffects.push_back(Effect(BoardEffectTemplates::ScaledParticles));
    }
}

void BuildHiddenCompartment(GameObject& root) {
    root.AddComponent<VisualPiece>("HiddenChest");
    GameObject& graphics = Child(root, "graphics");
    // The chest is split over two views: this one holds the health sprites and hit effects, and
    // VisualHiddenCompartment further down holds the gold.
    auto* hard = root.AddComponent<VisualHardBlockerNoGravity>();
    // The chest whole at two hit points, cracked open at one.
    const struct {
        const char* name;
        Art::PieceLook look;
    } stages[] = {
        {"HiddenChest1", {Art::Shape::Square, Color(0.5f, 0.33f, 0.18f), "1", Color(1.0f, 0.85f, 0.3f)}},
        {"HiddenChest2", {Art::Shape::RoundedSquare, Color(0.6f, 0.4f, 0.2f), "2", Color::white}}};
    for (const auto& stage : stages) {
        GameObject& object = Child(graphics, stage.name);
        TemplateParts::AddSprite(object, stage.look, stage.name);
        // Filled in rising hit points, so index 0 is the look at one hit point and index 1 the
        // look at two. Swapping the stages would show the chest whole when it is cracked.
        hard->healthSprites.emplace_back(&object);
    }
    hard->hitEffects = {Effect(BoardEffectTemplates::BlowApart), Effect(BoardEffectTemplates::Particles)};
    // Depth -0.05 keeps the nugget in front of the chest sprites, which share the same parent.
    GameObject& nugget = Child(graphics, "GoldNugget", {0.0f, 0.0f, -0.05f});
    nugget.transform()->SetLocalScale({0.45f, 0.45f, 1.0f});
    // The renderer goes on before the VisualSprite of the same object, so it is already there when
    // SetSprite is called.
    nugget.AddComponent<Engine::SpriteRenderer>();
    auto* gold = nugget.AddComponent<VisualSprite>();
    static const auto nuggetSprite =
        Art::MakeSprite({Art::Shape::Diamond, Color(1.0f, 0.8f, 0.2f), "", Color::white}, "GoldNugget");
    gold->SetSprite(nuggetSprite);
    auto* view = root.AddComponent<VisualHiddenCompartment>();
    // Both fields lead to the same nugget, once as the whole object and once as its sprite
    // component.
    view->goldNugget = &nugget;
    view->goldSprite = gold;
    view->goldNuggetCollect = Tone("HiddenChest_GoldCollect", "7c2e9a41d5b03f68e1a4c7d92b6e0f35");
}

// The ids match the ones the builders pass to VisualPiece. Any other id yields an empty function,
// so test the result before calling it: an empty std::function throws when called.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "mcb") return &BuildMultiColorBlocker;
    if (pieceId == "JamJar") return &BuildJamJar;
    if (pieceId == "Bell") return &BuildEndlessCollector;
    if (pieceId == "Bird") return &BuildAdjacentSwitchCollectable;
    if (pieceId == "HiddenChest") return &BuildHiddenCompartment;
    return nullptr;
}

void Register() {
    // Each type is registered under its own class name. The list covers the blocker views and the
    // jam jar's sound component; shared parts the builders also add, such as VisualPiece and
    // VisualSprite, are not registered here. A new blocker view needs a line here as well as one
    // in BuilderFor.
    Engine::ComponentTypes::Register<VisualMultiColorBlocker>("VisualMultiColorBlocker");
    Engine::ComponentTypes::Register<VisualMultiColorBlockerPetal>("VisualMultiColorBlockerPetal");
    Engine::ComponentTypes::Register<VisualJamJar>("VisualJamJar");
    Engine::ComponentTypes::Register<VisualEndlessCollector>("VisualEndlessCollector");
    Engine::ComponentTypes::Register<VisualAdjacentSwitchCollectable>("VisualAdjacentSwitchCollectable");
    Engine::ComponentTypes::Register<VisualHardBlockerNoGravity>("VisualHardBlockerNoGravity");
    Engine::ComponentTypes::Register<VisualHiddenCompartment>("VisualHiddenCompartment");
    Engine::ComponentTypes::Register<VisualJamJarSFX>("VisualJamJarSFX");
}

} // namespace BoardEngine::BlockerViewTemplates
