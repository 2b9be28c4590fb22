/*
 * Builds placeholder objects for the pendant, its gem, the pouch and the rock, plus the small gem
 * that flies between them. BuilderFor() picks the function that fills a root object for a piece
 * id, while Register() stores the flying gem as a template. BuildPendant() and AddBoardSystems()
 * look that template up and cope with its absence, but they get a flying object only if Register()
 * ran before. Animation names link the parts: the same constants name the states or tracks and
 * tell the views what to play. Flight settings and skeleton data are built once and shared.
 */
#include "board/visuals/placeholder_art/ViewTemplatesPendant.h"

#include "base/logging/Log.h"
#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/hidden_compartment/VisualHiddenCompartment.h"
#include "board/visuals/pendant/VisualPendant.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/pouch/VisualPouch.h"
#include "board/visuals/rock/VisualRock.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace BoardEngine::ViewTemplatesPendant {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

const Color Gold(0.85f, 0.7f, 0.2f);
// Used for the pendant's slots, the gem piece and the flying part alike, so a gem keeps its colour
// from one to the next.
const Color Gem(0.3f, 0.85f, 0.5f);
const Color Dirt(0.45f, 0.32f, 0.18f);
const Color Pouch(0.6f, 0.4f, 0.75f);
const Color Rock(0.55f, 0.55f, 0.58f);

// Scales the three colour channels and leaves alpha alone. Nothing is clamped, so a factor above 1
// brightens and could push a channel past 1. Pouch at 0.8 takes its blue from 0.75 to 0.6.
Color Shade(Color colour, float by) {
    return {colour.r * by, colour.g * by, colour.b * by, colour.a};
}

GameObject& SpriteChild(GameObject& parent, const std::string& name, const Art::PieceLook& look,
                        Engine::Vector3 at = {}) {
    GameObject& child = Child(parent, name, at);
    child.AddComponent<Engine::SpriteRenderer>()->SetSprite(Art::MakeSprite(look, name));
    return child;
}

// Makes a controller with a single layer holding the states in the order given. Each state gets a
// clip of the same name and the given length, so one string names both.
std::shared_ptr<Engine::AnimatorController>
Controller(const char* name, std::initializer_list<std::pair<const char*, float>> states) {
    auto made = std::make_shared<Engine::AnimatorController>();
    made->name = name;
    Engine::AnimatorControllerLayer layer;
    for (const auto& [state, length] : states)
        layer.states.push_back(
            {state,
             std::make_shared<Engine::AnimationClip>(state, length, Engine::WrapMode::Default),
             1.0f,
             {}});
    // The layer is moved in last, once its states are complete; it is empty afterwards and must
    // not be used again.
    made->layers.push_back(std::move(layer));
    return made;
}

// Adds an animator and hands it the controller; the caller keeps the returned pointer in its view,
// which plays the states by hash.
Engine::Animator* AddAnimator(GameObject& object, std::shared_ptr<Engine::AnimatorController> controller) {
    auto* animator = object.AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(std::move(controller));
    return animator;
}

// One flight setup for the pendant and the board's collect system, built on first use and const
// from then on, so a change here affects both.
std::shared_ptr<const FlyingObjectConfiguration> FlightConfiguration() {
    static const auto configuration = [] {
        auto made = std::make_shared<FlyingObjectConfiguration>();
        made->moveDuration = 0.45f;
        // The scale starts at 0.6, swells to 1.2 halfway and settles at 1.0 on arrival.
        made->scaleCurve = {{0.0f, 0.6f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
        return made;
    }();
    return configuration;
}

// The gold pendant: two gem slots, each under a clod of dirt until the first hit throws them out.
void BuildPendant(GameObject& root) {
    root.AddComponent<VisualPiece>("Pendant");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualPendant>();
    SpriteChild(graphics, "Body", {Art::Shape::Ring, Gold, "P", Color::black});
    // The animator sits on the graphics child, not the root, so the piece's own transform stays
    // apart from what the states animate.
    view->animator = AddAnimator(graphics, Controller("Pendant", {{PendantAnimations::Reset, 0.2f},
                                                                  {PendantAnimations::Hit, 0.4f},
                                                                  {PendantAnimations::Collected, 0.35f}}));
    for (int slot = 0; slot < 2; ++slot) {
        // Slot 0 goes left and slot 1 right, at equal distance from the middle.
        const float x = slot == 0 ? -0.22f : 0.22f;
        GameObject& part = SpriteChild(graphics, "Part" + std::to_string(slot),
                                       {Art::Shape::Diamond, Gem, "g", Color::black}, {x, -0.15f, -0.1f});
        part.transform()->SetLocalScale({0.35f, 0.35f, 1.0f});
        // The dirt shares the gem's x and y but lies at z -0.2 against -0.1, which puts it in
        // front. At scale 0.3 against 0.35 it is a little smaller than the gem.
        GameObject& dirt = SpriteChild(graphics, "Dirt" + std::to_string(slot),
                                       {Art::Shape::Circle, Dirt, "~", Color::white}, {x, -0.15f, -0.2f});
        dirt.transform()->SetLocalScale({0.3f, 0.3f, 1.0f});
        // Both lists grow in the same pass, so one index means the same slot in each: entry 1 is
        // the right-hand gem and its dirt.
        view->partSprites.emplace_back(&part);
        view->dirtSprites.emplace_back(&dirt);
    }
    // The hashes come from the very constants that named the controller's states above; renaming
    // one side alone would leave the view asking for a state that does not exist.
    view->resetAnim = Engine::Animator::StringToHash(PendantAnimations::Reset);
    view->hitAnim = Engine::Animator::StringToHash(PendantAnimations::Hit);
    view->collectedAnim = Engine::Animator::StringToHash(PendantAnimations::Collected);
    view->onHitParticleEffect = Effect(BoardEffectTemplates::Particles);
    view->onCollectParticleEffect = Effect(BoardEffectTemplates::Particles);
    // Both fields point into the same template object, which carries both components. If the
    // lookup gives null, the two fields keep their defaults and the rest of the pendant is still
    // built.
    if (const GameObject* flying = Effect(FlyingPartPath)) {
        view->flyingObjectTemplate = flying->GetComponent<FlyingObjectToObject>();
        view->flyingObjectToEmptyTemplate = flying->GetComponent<FlyingObject>();
    }
    view->flyingObjectConfig = FlightConfiguration();
    auto* sfx = root.AddComponent<VisualPendantSFX>();
    sfx->pendantHitSound = Tone("Pendant_Hit", "5b0e2c7a91d34f68b2a4c6e8f0a1b3d5");
    sfx->pendantCollectSound = Tone("Pendant_Collect", "6c1f3d8ba2e4407913b5d7f9a1b2c4e6");
}

// The gem: plain and dirty while it has hit points to spare, shiny and clean at its last.
void BuildPendantGem(GameObject& root) {
    root.AddComponent<VisualPiece>("PendantGem");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualPendantPart>();
    view->animator = AddAnimator(graphics, Controller("PendantGem", {{PendantAnimations::Reset, 0.2f},
                                                                     {PendantAnimations::Hit, 0.3f}}));
    view->baseSprite = &SpriteChild(graphics, "Base", {Art::Shape::Circle, Gold, "", Color::black});
    GameObject& shine =
        SpriteChild(graphics, "Gem", {Art::Shape::Diamond, Gem, "g", Color::black}, {0, 0, -0.1f});
    auto* sprite = shine.AddComponent<VisualSprite>();
    // Both materials are copies of the default sprite material, so renaming them and tinting the
    // shiny one leaves the default untouched for other sprites.
    auto plain = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    plain->SetName("PendantGemPlain");
    auto shiny = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    shiny->SetName("PendantGemShiny");
    shiny->SetColor(Color(1.0f, 1.0f, 0.85f));
    // The order matters: option 0 is plain and option 1 is shiny.
    sprite->SetMaterialOptions({plain, shiny});
    view->shiningSprite = sprite;
    // Drawn at z -0.2, in front of the gem at -0.1, and slightly lower, so the gem shows above it.
    view->dirtSprite =
        &SpriteChild(graphics, "Dirt", {Art::Shape::Circle, Dirt, "~", Color::white}, {0.0f, -0.1f, -0.2f});
    view->HitAnim = Engine::Animator::StringToHash(PendantAnimations::Hit);
    view->ResetAnim = Engine::Animator::StringToHash(PendantAnimations::Reset);
    view->particleEffect = Effect(BoardEffectTemplates::Particles);
    view->shineEffect = Effect(BoardEffectTemplates::Particles);
    auto* sfx = root.AddComponent<VisualPendantPartSFX>();
    sfx->pendantPartHitSound = Tone("PendantGem_Hit", "7d20e4a9c3f5418a24c6e8fab2c3d5f7");
    sfx->pendantPartCollectSound = Tone("PendantGem_Collect", "8e31f5bad4a6429b35d7f9abc3d4e608");
}

// The pouch: a skeleton of its stages' idles, bounces and hits, a looping idle with a glow at its
// last hit point, and a drawn look per hit-point count (its count as the glyph).
void BuildPouch(GameObject& root) {
    root.AddComponent<VisualPiece>("pch");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualPouch>();
    auto* effects = root.AddComponent<VisualPouchEffects>();
    auto* sounds = root.AddComponent<PouchSoundReactions>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    for (int hp = 1; hp <= PouchHitPoints; ++hp) {
        const std::string stage = std::to_string(hp);
        // The count is appended to each base name, so count 2 gets three names ending in "2". The
        // last value is true just for count 1, the stage whose idle loops.
        view->animations.push_back({hp, PouchAnimations::Idle + stage, PouchAnimations::Bounce + stage,
                                    PouchAnimations::Hit + stage, hp == 1});
        // The tracks repeat the names stored in the view; change both together. The hit track
        // carries a "burst" event at 0.1 of its 0.35 length.
        tracks.push_back({PouchAnimations::Idle + stage, 0.8f, {}});
        tracks.push_back({PouchAnimations::Bounce + stage, 0.3f, {}});
        tracks.push_back({PouchAnimations::Hit + stage, 0.35f, {{"burst", 0.1f}}});
        // The third value rises by 0.05 per hit point, giving 0.05 at count 1 and 0.1 at count 2.
        effects->effects.push_back(
            {hp, Effect(BoardEffectTemplates::Particles), 0.05f * static_cast<float>(hp)});
    }
    // Keeps the tracks of the first pouch built; later calls make the same list, since it depends
    // on constants alone.
    static const auto data =
        PowerPieceTemplates::MakeSkeleton("Pouch", {Art::Shape::Circle, Pouch, "$", Color::white}, tracks);
    view->spine = TemplateParts::Skeleton(graphics, data);
    auto* stages = root.AddComponent<VisualHardBlockerNoGravity>();
    for (int hp = 1; hp <= PouchHitPoints; ++hp) {
        GameObject& look =
            SpriteChild(graphics, "Hp" + std::to_string(hp),
                        {Art::Shape::Circle, Shade(Pouch, 0.6f + 0.2f * static_cast<float>(hp)),
                         std::to_string(hp), Color::white},
                        {0.0f, 0.0f, -0.1f});
        // The stages start hidden, so a new pouch shows the skeleton's look until one is switched
        // on. Count 1 is at index 0 of the list.
        look.SetActive(false);
        stages->healthSprites.emplace_back(&look);
    }
    GameObject& glow = Child(graphics, "Glow", {0.0f, 0.0f, -0.5f});
    effects->glowParticles = glow.AddComponent<Engine::ParticleSystem>();
    effects->glowDelay = 0.2f;
    // Entries are in order of their index, 0 to 2; the last has 0.1 as its second value where the
    // others have 0.
    sounds->hitSounds = {{Tone("Pouch_Hit0", "9f42a6cbe5b7430c46e8fabcd4e5f719"), 0.0f},
                         {Tone("Pouch_Hit1", "a053b7dcf6c8441d57f9abcde5f6a82a"), 0.0f},
                         {Tone("Pouch_Hit2", "b164c8ed07d9452e68abcdef06a7b93b"), 0.1f}};
}

// The rock: an animation into each hit-point look (its count as the glyph of the drawn look),
// and a burst where each layer breaks off.
void BuildRock(GameObject& root) {
    root.AddComponent<VisualPiece>("rck");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<VisualRock>();
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    // Starts at 0, unlike the look loop below, because breaking apart needs an animation too. That
    // makes one more entry than there are hit points.
    for (int hp = 0; hp <= RockHitPoints; ++hp) {
        view->hitAnimations.push_back({RockAnimations::To + std::to_string(hp), hp});
        tracks.push_back({view->hitAnimations.back().animation, 0.3f, {{"crack", 0.1f}}});
    }
    static const auto data =
        PowerPieceTemplates::MakeSkeleton("Rock", {Art::Shape::Triangle, Rock, "R", Color::white}, tracks);
    view->spine = TemplateParts::Skeleton(graphics, data);
    auto* stages = root.AddComponent<VisualHardBlockerNoGravity>();
    // No look is made for 0 hit points, so index 0 of the list is count 1.
    for (int hp = 1; hp <= RockHitPoints; ++hp) {
        GameObject& look =
            SpriteChild(graphics, "Hp" + std::to_string(hp),
                        {Art::Shape::Triangle, Shade(Rock, 0.6f + 0.2f * static_cast<float>(hp)),
                         std::to_string(hp), Color::white},
                        {0.0f, 0.0f, -0.1f});
        look.SetActive(false);
        stages->healthSprites.emplace_back(&look);
    }
    // A layer breaks off higher up the rock the more it has left.
    for (int hp = 0; hp < RockHitPoints; ++hp) {
        view->hitStateRemovalEffects.push_back(Effect(BoardEffectTemplates::Particles));
        view->hitStateEffectLocations.emplace_back(
            &Child(graphics, "Break" + std::to_string(hp), {0.0f, 0.15f * static_cast<float>(hp), 0.0f}));
    }
    // Runs after the animations, effects and locations are filled, as an earlier check would see
    // half a layout. Problems are only logged; the rock is still finished.
    for (const std::string& error : view->LayoutErrors())
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(),
                                                   [&] { return "The view template of 'rck': " + error; });
    auto* sfx = root.AddComponent<VisualRockSFX>();
    // Keyed by number, with 0 for the break and 1 and 2 for hits.
    sfx->soundEffects = {{0, Tone("Rock_Break", "c275d9fe18ea463f79bcdef017b8ca4c")},
                         {1, Tone("Rock_Hit1", "d386eaff29fb4740a0cdef0128c9db5d")},
                         {2, Tone("Rock_Hit2", "e497fb003a0c4851b1def01239daec6e")}};
}

// Template for the flying gem. It carries both flying components because the pendant fetches both
// from it, and the collect system fetches the plain one. The root itself is drawn, at 0.4 of full
// size.
void BuildFlyingPart(GameObject& root) {
    root.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
    root.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        Art::MakeSprite({Art::Shape::Diamond, Gem, "g", Color::black}, "PendantFlyingPart"));
    root.AddComponent<FlyingObjectToObject>();
    root.AddComponent<FlyingObject>();
}

} // namespace

// Ids not listed give an empty function, which the caller must test for before calling.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Pendant") return &BuildPendant;
    if (pieceId == "PendantGem") return &BuildPendantGem;
    if (pieceId == "pch") return &BuildPouch;
    if (pieceId == "rck") return &BuildRock;
    return nullptr;
}

// Adds the system that collects pendant parts. Its flight settings are set even when the template
// lookup gives null; in that case the template field keeps its default.
void AddBoardSystems(GameObject& visualBoardRoot) {
    auto* collect = visualBoardRoot.AddComponent<VisualPendantPartCollectSystem>();
    if (const GameObject* flying = Effect(FlyingPartPath))
        collect->flyingObjectToEmptyTemplate = flying->GetComponent<FlyingObject>();
    collect->flyingObjectConfig = FlightConfiguration();
}

void Register() {
    Engine::ComponentTypes::Register<VisualPendant>("VisualPendant");
    Engine::ComponentTypes::Register<VisualPendantPart>("VisualPendantPart");
    Engine::ComponentTypes::Register<VisualPendantPartCollectSystem>("VisualPendantPartCollectSystem");
    Engine::ComponentTypes::Register<VisualPendantSFX>("VisualPendantSFX");
    Engine::ComponentTypes::Register<VisualPendantPartSFX>("VisualPendantPartSFX");
    Engine::ComponentTypes::Register<VisualPouch>("VisualPouch");
    Engine::ComponentTypes::Register<VisualPouchEffects>("VisualPouchEffects");
    Engine::ComponentTypes::Register<PouchSoundReactions>("PouchSoundReactions");
    Engine::ComponentTypes::Register<VisualRock>("VisualRock");
    Engine::ComponentTypes::Register<VisualRockSFX>("VisualRockSFX");
    // Keeps a second call from storing the template twice; the type registrations above run on
    // every call.
    if (Engine::ObjectTemplates::Contains(FlyingPartPath)) return;
    Engine::ObjectTemplates::Register(FlyingPartPath, &BuildFlyingPart);
}

} // namespace BoardEngine::ViewTemplatesPendant
