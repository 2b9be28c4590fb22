/*
 * Assembles the diamond's view in code: a root object with a graphics child, which in turn holds
 * the cover and the gem as separate children. Helper components for particles, wobble, sounds and
 * shimmer are created, tuned and then linked into DiamondVisual, which binds them to a piece when
 * it initializes. BuilderFor maps a piece id to this builder, and Register makes the diamond
 * component types known by name.
 */
#include "board/visuals/diamond/DiamondPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/diamond/DiamondVisual.h"
#include "board/visuals/hit_reactions/VisualHitPointsLook.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <string>

namespace BoardEngine::DiamondPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

void BuildDiamond(GameObject& root) {
    root.AddComponent<VisualPiece>("Diamond");
    GameObject& graphics = Child(root, "graphics");
    auto* view = root.AddComponent<DiamondVisual>();
    GameObject& cover = Child(graphics, "HardCover");
    // Must come before the lookups below: both the cracked look and its list of sprites take the
    // cover's renderer from here.
    AddSprite(cover, Art::LookOf("DiamondCover"), "DiamondCover");
    // The diamond takes three hits: whole until a power piece cracks the cover, cracked until the
    // next hit of any kind shows the diamond.
    auto* cracks = root.AddComponent<VisualHitPointsLook>();
    cracks->spriteRenderer = cover.GetComponent<Engine::SpriteRenderer>();
    // A function-local static, made on the first call and shared by every diamond built
    // afterwards.
    static const auto cracked = Art::MakeSprite(Art::LookOf("DiamondCoverCracked"), "DiamondCoverCracked");
    // Ordered from few hit points to many, so the whole cover's sprite comes last. The entry for
    // one hit point is hardly seen, since DiamondVisual hides the cover at that count.
    cracks->spritesByHitPoints = {cracked, cracked, cover.GetComponent<Engine::SpriteRenderer>()->sprite()};
    GameObject& gem = Child(graphics, "Diamond");
    // Built once and shared like the cracked sprite. Its single entry is keyed "Diamond", and the
    // name set on the sprite below has to match that key.
    static const auto collection = [] {
        auto made = std::make_shared<SpriteCollection>();
        made->Add({"Diamond", Art::MakeSprite(Art::LookOf("Diamond"), "Diamond")});
        return made;
    }();
    auto* renderer = gem.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = gem.AddComponent<VisualSprite>();
    sprite->SetCollection(collection);
    sprite->SetSpriteName("Diamond");
    // DiamondVisual switches these two objects on and off whole, which is why cover and gem are
    // siblings and neither is the other's parent.
    view->hardCover = &cover;
    view->diamond = &gem;
    auto* particles = graphics.AddComponent<DiamondVisualParticlesEffects>();
    particles->destroyParticleEffect = Effect(BoardEffectTemplates::BlowApart);
    particles->uncoverParticleEffect = Effect(BoardEffectTemplates::Particles);
    view->diamondVisualParticlesEffects = particles;
    auto* wobble = graphics.AddComponent<DiamondVisualWobbleAnimator>();
    wobble->maxAngle = 10.0f;
    // Pairs of time and strength, where 1.0 stands for the full maxAngle of 10 degrees, reached at
    // 0.1. The swings shrink and change sides, and the last key is 0 so that the wobble ends
    // upright.
    wobble->wobbleCurve = {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.2f, -0.6f}, {0.3f, 0.3f}, {0.4f, 0.0f}};
    view->diamondVisualWobbleAnimator = wobble;
    // On the root: the piece view binds its base reactions, which find the board's sound player.
    auto* sounds = root.AddComponent<DiamondSoundReactions>();
    sounds->lockedHitSound = Tone("Diamond_Uncover", "091a2b3c4d5e4f60304192a3b4c5d6e7");
    sounds->destroyHitSound = Tone("Diamond_Destroy", "1a2b3c4d5e6f407141a2b3c4d5e6f708");
    view->diamondSoundReactions = sounds;
    auto* shimmer = graphics.AddComponent<DiamondVisualShimmerFrequency>();
    // Each binding draws one interval from this range, so neighbouring diamonds do not all shimmer
    // in step.
    shimmer->minInterval = 2.0f;
    shimmer->maxInterval = 4.0f;
    shimmer->shimmerRenderer = renderer;
    shimmer->diamondSprite = sprite;
    view->diamondVisualShimmerFrequency = shimmer;
}

// For an unknown id the result is an empty std::function; test it before calling, as invoking an
// empty one throws std::bad_function_call.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Diamond") return &BuildDiamond;
    return nullptr;
}

// Covers just the five diamond types. Others that the builder adds, such as VisualPiece and
// VisualSprite, are not registered here.
void Register() {
    Engine::ComponentTypes::Register<DiamondVisual>("DiamondVisual");
    Engine::ComponentTypes::Register<DiamondVisualParticlesEffects>("DiamondVisualParticlesEffects");
    Engine::ComponentTypes::Register<DiamondVisualWobbleAnimator>("DiamondVisualWobbleAnimator");
    Engine::ComponentTypes::Register<DiamondSoundReactions>("DiamondSoundReactions");
    Engine::ComponentTypes::Register<DiamondVisualShimmerFrequency>("DiamondVisualShimmerFrequency");
}

} // namespace BoardEngine::DiamondPlaceholderTemplate
