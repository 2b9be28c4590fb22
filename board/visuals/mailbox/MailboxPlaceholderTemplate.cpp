/*
 * Builds the mailbox, the cooler's fruit basket, the flying mail item and the mailbox's particle
 * burst in code. Each builder takes a bare root object, adds components and children to it, and
 * links them by filling the views' public fields; behaviour stays in the components themselves.
 * BuilderFor picks the builder for a piece id, while Register names the component types and files
 * the mail item and the burst as templates under fixed paths. BuildMailbox asks for its burst by
 * that same path constant, so the two sides have to change together.
 */
#include "board/visuals/mailbox/MailboxPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/effects/PlaceholderEffectArt.h"
#include "board/visuals/goals/GoalFlights.h"
#include "board/visuals/mailbox/MailboxGoalPiece.h"
#include "board/visuals/mailbox/VisualMailbox.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::MailboxPlaceholderTemplate {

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

} // namespace

// The effect component sits on the root and the particle system on a child, so the pointer set on
// the last line is what ties them together.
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
    GameObject& graphics = Child(root, "graphics");
    // The companions come first, so the main view finds them bound.
    auto* sounds = root.AddComponent<MailboxSoundReactions>();
    sounds->collectSoundStart = Tone("Mailbox_CollectStart", "8d1e2f3a4b5c46d7e8f90a1b2c3d4e51");
    sounds->collectSoundEnd = Tone("Mailbox_CollectEnd", "8d1e2f3a4b5c46d7e8f90a1b2c3d4e52");
    sounds->destroySound = Tone("Mailbox_Destroy", "8d1e2f3a4b5c46d7e8f90a1b2c3d4e53");
    sounds->collectSoundStartDelay = 0.05f;
    // Counted from the start sound, not from the hit: the end sound comes 0.05 + 0.25 = 0.3 after
    // the hit.
    sounds->collectSoundEndDelay = 0.25f;
    sounds->destroyParticleSoundDelay = 0.15f;
    auto* particles = root.AddComponent<MailboxVisualParticlesEffects>();
    particles->destroyParticleEffect = Effect(MailboxParticlesPath);
    // Both destroy delays count from the start of the death, so the particles at 0.1 lead the
    // destroy sound at 0.15 by 0.05.
    particles->destroyParticleEffectDelay = 0.1f;
    // Made on the first call and shared by every mailbox built after it, so nothing that differs
    // between mailboxes belongs in it.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Mailbox", {Art::Shape::RoundedSquare, Color(0.2f, 0.35f, 0.8f), "@", Color::white},
        {{"Hit", 0.4f, {}}});
    auto* view = root.AddComponent<MailboxVisual>();
    view->spine = Skeleton(graphics, skeleton);
    // Has to match the track name given to the skeleton above, as the view plays the animation by
    // name.
    view->hitAnimation = "Hit";
    TemplateParts::AddHitsLeftBadge(root, graphics, "Mailbox");
}

// The mail item that pops out of the box and flies to the goal panel, with its shadow below it.
void BuildMailItem(GameObject& root) {
    GameObject& shadow = Child(root, "Shadow", {0.0f, 0.0f, 0.01f});
    shadow.AddComponent<Engine::SpriteRenderer>()->SetSprite(Art::MakeSprite(
        {Art::Shape::RoundedSquare, Color(0.0f, 0.0f, 0.0f), "", Color::white}, "MailItemShadow"));
    auto* shadowSprite = shadow.AddComponent<VisualSprite>();
    AddSprite(root, {Art::Shape::Square, Color(0.95f, 0.93f, 0.85f), "@", Color(0.2f, 0.35f, 0.8f)},
              "MailItem");
    auto* item = root.AddComponent<MailboxVisualAnimatingGoalPiece>();
    item->shadow = shadowSprite;
    // A reference, so the settings below land in the item's own path data. The component must
    // already hold that data when AddComponent returns, since nothing here creates it.
    FlyingCubicBezierGoal& path = *item->bezierData;
    path.usePerpendicularDirection = true;
    path.fromPercentageWeight = 0.3f;
    path.toPercentageWeight = 0.1f;
    path.animationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// Lid and fruits are siblings under "graphics", because the view shows one while it hides the
// other. Both turn with "graphics" when it shakes.
void BuildFruitBasket(GameObject& root) {
    root.AddComponent<VisualPiece>("Cooler");
    GameObject& graphics = Child(root, "graphics");
    // Closed, the cooler is the picture of its card and goal; open, its box holds the items.
    AddSprite(graphics, {Art::Shape::RoundedSquare, Color(0.35f, 0.55f, 0.62f), "", Color::white},
              "FruitBasket");
    GameObject& lid = Child(graphics, "Lid", {0.0f, 0.0f, -0.1f});
    // Gets no sprite here: the picture goes in through the VisualSprite below, which is also the
    // handle the view keeps for the lid.
    lid.AddComponent<Engine::SpriteRenderer>();
    static const auto lidSprite = Art::MakeSprite(Art::LookOf("Cooler"), "FruitBasketLid");
    auto* lidView = lid.AddComponent<VisualSprite>();
    lidView->SetSprite(lidSprite);
    GameObject& fruits = Child(graphics, "Fruits", {0.0f, 0.0f, -0.1f});
    auto* view = root.AddComponent<VisualFruitsBasket>();
    view->lidSprite = lidView;
    view->itemsContainer = fruits.transform();
    for (std::int32_t i = 0; i < FruitBasketMaxFruits; ++i) {
        // Centres the row on the basket. With three fruits the middle index is (3 - 1) / 2 = 1, so
        // x is -0.28, 0 and 0.28; another count stays centred but changes the width.
        const float x = (static_cast<float>(i) - static_cast<float>(FruitBasketMaxFruits - 1) / 2.0f) * 0.28f;
        GameObject& fruit = Child(fruits, "Fruit" + std::to_string(i + 1), {x, 0.05f, -0.01f});
        fruit.transform()->SetLocalScale({0.3f, 0.3f, 1.0f});
        AddSprite(fruit, {Art::Shape::Circle, Color(0.85f, 0.15f, 0.15f), "", Color::white},
                  "FruitBasketFruit");
        // Offset and scale are relative to the fruit, which is itself scaled by 0.3: the leaf ends
        // up 0.06 to the right and 0.135 up in the basket's units, at 0.4 * 0.3 = 0.12 of full
        // size.
        GameObject& leaf = Child(fruit, "Leaf", {0.2f, 0.45f, -0.01f});
        leaf.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
        AddSprite(leaf, {Art::Shape::Diamond, Color(0.2f, 0.6f, 0.2f), "", Color::white}, "FruitBasketLeaf");
        auto* element = fruit.AddComponent<FruitsBasketElementView>();
        element->leafSprite = leaf.GetComponent<Engine::SpriteRenderer>();
        element->leafDepthValue = -0.02f;
        // The order counts: the view shows element i while i is below the hit points left, so the
        // rightmost fruit goes first.
        view->elements.emplace_back(element);
    }
    view->lidBreakEffect = Effect(BoardEffectTemplates::BlowApart);
    view->boxBreakEffect = Effect(BoardEffectTemplates::Shockwave);
    // The track turns "graphics" and not the root, so the piece's own transform is left alone. It
    // is made before the tweener, which lists it.
    auto* shake = graphics.AddComponent<Tweening::TransformEulerRotationTweenerTrack>();
    shake->target = graphics.transform();
    shake->SetEnd({0.0f, 0.0f, 8.0f});
    shake->endTime = 0.12f;
    auto* tweener = graphics.AddComponent<Tweening::Tweener>();
    tweener->tweenerTracks = {shake};
    view->shakeTweener = tweener;
    auto* sfx = root.AddComponent<VisualFruitsBasketSFX>();
    sfx->lidBreakSoundEffect = Tone("FruitBasket_LidBreak", "4e5f60718293a4b5c6d7e8f90a1b2c31");
    sfx->appleCollectSoundEffect = Tone("FruitBasket_Collect", "4e5f60718293a4b5c6d7e8f90a1b2c32");
    // Each entry is lowest count, highest count, sound, matched against the hit points left when a
    // fruit is taken. Going from 3 to 2 plays the first, to 1 the second and to 0 the third. The
    // ranges neither overlap nor leave a gap from 0 to 3, so one of them sounds for each fruit; a
    // larger basket needs a wider first range.
    sfx->healthSoundEffects = {{2, 3, Tone("FruitBasket_Full", "4e5f60718293a4b5c6d7e8f90a1b2c33")},
                               {1, 1, Tone("FruitBasket_Last", "4e5f60718293a4b5c6d7e8f90a1b2c34")},
                               {0, 0, Tone("FruitBasket_Empty", "4e5f60718293a4b5c6d7e8f90a1b2c35")}};
}

// An unknown id gives an empty function, which the caller has to test for, since calling an empty
// std::function throws.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Mailbox") return &BuildMailbox;
    if (pieceId == "Cooler") return &BuildFruitBasket;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<MailboxVisual>("MailboxVisual");
    Engine::ComponentTypes::Register<MailboxSoundReactions>("MailboxSoundReactions");
    Engine::ComponentTypes::Register<MailboxVisualParticlesEffects>("MailboxVisualParticlesEffects");
    Engine::ComponentTypes::Register<MailboxBoardParticleEffect>("MailboxBoardParticleEffect");
    Engine::ComponentTypes::Register<MailboxVisualAnimatingGoalPiece>("MailboxVisualAnimatingGoalPiece");
    Engine::ComponentTypes::Register<VisualFruitsBasket>("VisualFruitsBasket");
    Engine::ComponentTypes::Register<FruitsBasketElementView>("FruitsBasketElementView");
    Engine::ComponentTypes::Register<VisualFruitsBasketSFX>("VisualFruitsBasketSFX");
    // A template already filed under the path is kept, so a repeated call changes nothing here and
    // a template put there earlier wins over this one.
    if (!Engine::ObjectTemplates::Contains(MailItemPath))
        Engine::ObjectTemplates::Register(MailItemPath, &BuildMailItem);
    if (!Engine::ObjectTemplates::Contains(MailboxParticlesPath))
        Engine::ObjectTemplates::Register(MailboxParticlesPath, &BuildMailboxParticles);
}

} // namespace BoardEngine::MailboxPlaceholderTemplate
