#include "board/visuals/furnace/FurnacePlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/furnace/VisualFireball.h"
#include "board/visuals/furnace/VisualFurnace.h"
#include "board/visuals/hit_reactions/VisualHitPointsLook.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine::FurnacePlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;
using namespace Furnace::VisualFireballComponents;
using Furnace::FurnaceSoundReactions;
using Furnace::VisualFireball;
using Furnace::VisualFurnace;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

// The root stays at the piece's own position and only the child is moved and enlarged. A sprite
// one unit wide, scaled by 2 around 0.5, reaches from -0.5 to 1.5 and so covers two cells each
// way.
void BuildFurnace(GameObject& root) {
    root.AddComponent<VisualPiece>("Furnace");
    GameObject& graphics = Child(root, "graphics", {0.5f, 0.5f, 0.0f});
    graphics.transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    AddSprite(graphics, Art::LookOf("Furnace"), "Furnace");
    // The furnace counts down the hits it has left, from its full look: a level may start it on
    // fewer than the full count.
    auto* hits = root.AddComponent<VisualHitPointsLook>();
    hits->spriteRenderer = graphics.GetComponent<Engine::SpriteRenderer>();
    // Made on the first call and kept. Each furnace takes its own copy on the next line, so the
    // sprite appended after it does not pile up in the shared list.
    static const auto looks = Art::HitsLeftSprites("Furnace", "F", FurnaceMaxHitPoints);
    hits->spritesByHitPoints = looks;
    // The full look goes last, as the entry for the highest count. It is read back from the
    // renderer, so AddSprite has to run first.
    hits->spritesByHitPoints.push_back(hits->spriteRenderer->sprite());
    auto* animator = graphics.AddComponent<Engine::Animator>();
    // One controller serves every furnace. The states are found by the hash of their name, so the
    // names made here and those hashed for the view further down must stay the same.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>();
        made->name = "Furnace";
        Engine::AnimatorControllerLayer layer;
        // Six hit points give twelve states, Idle1 and Break1 up to Idle6 and Break6.
        for (std::int32_t hp = 1; hp <= FurnaceMaxHitPoints; ++hp) {
            const std::string n = std::to_string(hp);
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
    // Counting up from 1 puts Break1 at index 0, the entry that VisualFurnace plays for the final
    // break, and Idle3 at index 2.
    for (std::int32_t hp = 1; hp <= FurnaceMaxHitPoints; ++hp) {
        view->hpIdleAnims.push_back(Engine::Animator::StringToHash("Idle" + std::to_string(hp)));
        view->hpBreakAnims.push_back(Engine::Animator::StringToHash("Break" + std::to_string(hp)));
    }
    // Has to follow the loop, since it looks at the filled break list. It only logs, so building
    // goes on whatever it returns.
    view->Validate();
    // The centre of the furnace's two by two cells, in front of it.
    view->destroyEffectOffset = {0.5f, 0.5f, -1.0f};
    view->firstHitEffectOffset = {0.5f, 0.5f, -1.0f};
    // The view keeps these as plain pointers and does not own them, so the effect templates must
    // outlive it.
    view->destroyEffect = Effect(BoardEffectTemplates::Shockwave);
    view->destroyEffectLowTier = Effect(BoardEffectTemplates::Particles);
    view->firstHitEffect = Effect(BoardEffectTemplates::BlowApart);
    // Sits on the same object as VisualFurnace, because it looks that component up on its own game
    // object to hear of break animations.
    auto* sounds = root.AddComponent<FurnaceSoundReactions>();
    sounds->lidBreakSound = Tone("Furnace_LidBreak", "1a2b3c4d5e6f40718293a4b5c6d7e8f9");
    sounds->hp5HitSound = Tone("Furnace_Hit5", "2b3c4d5e6f7041829304b5c6d7e8f90a");
    sounds->hp4HitSound = Tone("Furnace_Hit4", "3c4d5e6f708142930415c6d7e8f90a1b");
    sounds->hp3HitSound = Tone("Furnace_Hit3", "4d5e6f70819243a41526d7e8f90a1b2c");
    sounds->hp2HitSound = Tone("Furnace_Hit2", "5e6f7081929344b52637e8f90a1b2c3d");
    sounds->deathSound = Tone("Furnace_Death", "6f708192a3a445c63748f90a1b2c3d4e");
    sounds->launchSound = Tone("Furnace_Launch", "708192a3b4b546d748590a1b2c3d4e5f");
}

// Each object in the chain takes one kind of motion: the root is moved, the body is scaled and
// hidden, and the pivot inside it is turned. That way no part overwrites another's transform.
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
    // On the body and not on the root, because this part scales its own transform. Hiding the body
    // does not stop it, as VisualFireball calls it directly.
    auto* scale = body.AddComponent<VisualFireballScale>();
    // Starts at 0.6 of full size, swells to 1.2 halfway through the flight and lands at 1.0.
    scale->scaleCurve = {{0.0f, 0.6f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    auto* visible = root.AddComponent<VisualFireballVisible>();
    visible->visibilityRoot = &body;
    auto* sfx = root.AddComponent<VisualFireballSFX>();
    sfx->launchSFX = Tone("Fireball_Launch", "8192a3b4c5c647e8596a1b2c3d4e5f60");
    sfx->whistleSFX = Tone("Fireball_Whistle", "92a3b4c5d6d748f96a7b2c3d4e5f6071");
    sfx->impactSFX = Tone("Fireball_Impact", "a3b4c5d6e7e8490a7b8c3d4e5f607182");
    auto* explode = root.AddComponent<VisualFireballExplodeEffect>();
    explode->explosionEffect = Effect(BoardEffectTemplates::Shockwave);
    explode->explosionEffectLowTier = Effect(BoardEffectTemplates::Particles);
    // Only parts listed here are called, in this order in every phase. Movement comes first, so
    // the root is in place before the others update, and the explosion is spawned after the body
    // has been shrunk and hidden.
    view->components = {movement, rotation, scale, visible, sfx, explode};
}

// An unknown id gives an empty function, which throws if called, so test the result first.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Furnace") return &BuildFurnace;
    if (pieceId == "Fireball") return &BuildFireball;
    return nullptr;
}

// The shared base of the fireball parts has no entry: its constructors are protected, so it cannot
// be created by itself.
void Register() {
    Engine::ComponentTypes::Register<VisualFurnace>("VisualFurnace");
    Engine::ComponentTypes::Register<FurnaceSoundReactions>("FurnaceSoundReactions");
    Engine::ComponentTypes::Register<VisualFireball>("VisualFireball");
    Engine::ComponentTypes::Register<VisualFireballMovement>("VisualFireballMovement");
    Engine::ComponentTypes::Register<VisualFireballRotation>("VisualFireballRotation");
    Engine::ComponentTypes::Register<VisualFireballScale>("VisualFireballScale");
    Engine::ComponentTypes::Register<VisualFireballVisible>("VisualFireballVisible");
    Engine::ComponentTypes::Register<VisualFireballSFX>("VisualFireballSFX");
    Engine::ComponentTypes::Register<VisualFireballExplodeEffect>("VisualFireballExplodeEffect");
}

} // namespace BoardEngine::FurnacePlaceholderTemplate
