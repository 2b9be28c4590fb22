#include "board/visuals/pendant/PendantPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/pendant/PendantLooks.h"
#include "board/visuals/pendant/VisualPendant.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace BoardEngine::PendantPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::SpriteChild;
using TemplateParts::Tone;

// Makes a controller with a single layer holding one state per pair, where the clip takes the
// state's name and the given length. No curves are added to the clips here.
std::shared_ptr<Engine::AnimatorController>
Controller(const char* name, std::initializer_list<std::pair<const char*, float>> states) {
    auto made = std::make_shared<Engine::AnimatorController>();
    made->name = name;
    Engine::AnimatorControllerLayer layer;
    // States keep the order of the list, which starts with Reset for both the pendant and the gem.
    for (const auto& [state, length] : states)
        layer.states.push_back(
            {state,
             std::make_shared<Engine::AnimationClip>(state, length, Engine::WrapMode::Default),
             1.0f,
             {}});
    made->layers.push_back(std::move(layer));
    return made;
}

// The object owns the new animator; the returned pointer is for the view to refer to.
Engine::Animator* AddAnimator(GameObject& object, std::shared_ptr<Engine::AnimatorController> controller) {
    auto* animator = object.AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(std::move(controller));
    return animator;
}

// The function-local static is built on the first call and then shared by each pendant view and
// the board's collect system, so flights out and flights home move alike. It is handed out as
// const because a change through one holder would alter the others.
std::shared_ptr<const FlyingObjectConfiguration> FlightConfiguration() {
    static const auto configuration = [] {
        auto made = std::make_shared<FlyingObjectConfiguration>();
        made->moveDuration = 0.45f;
        // The part starts at 0.6 of its size, swells to 1.2 at the middle key and settles at 1.0
        // at the last.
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
    SpriteChild(graphics, "Body", Art::LookOf("Pendant"));
    // These names must be the ones hashed further down, or the view would ask the animator for
    // states it does not have.
    view->animator = AddAnimator(graphics, Controller("Pendant", {{PendantAnimations::Reset, 0.2f},
                                                                  {PendantAnimations::Hit, 0.4f},
                                                                  {PendantAnimations::Collected, 0.35f}}));
    // Slot 0 stands at x -0.22 and slot 1 at 0.22, both at y -0.15. The gem lies at depth -0.1 and
    // its dirt at -0.2, so the dirt is drawn over the gem it hides.
    for (int slot = 0; slot < 2; ++slot) {
        const float x = slot == 0 ? -PendantLooks::kPendantGemX : PendantLooks::kPendantGemX;
        GameObject& part = SpriteChild(graphics, "Part" + std::to_string(slot), Art::LookOf("PendantGem"),
                                       {x, PendantLooks::kPendantGemY, -0.1f});
        part.transform()->SetLocalScale({PendantLooks::kPendantGemSize, PendantLooks::kPendantGemSize, 1.0f});
        GameObject& dirt = SpriteChild(graphics, "Dirt" + std::to_string(slot), Art::LookOf("PendantDirt"),
                                       {x, PendantLooks::kPendantGemY, -0.2f});
        dirt.transform()->SetLocalScale(
            {PendantLooks::kPendantDirtSize, PendantLooks::kPendantDirtSize, 1.0f});
        // Both lists are filled in slot order, so the same index means the same slot in each.
        // OnCollectPieceEnd fills index 0 first and index 1 second.
        view->partSprites.emplace_back(&part);
        view->dirtSprites.emplace_back(&dirt);
    }
    view->resetAnim = Engine::Animator::StringToHash(PendantAnimations::Reset);
    view->hitAnim = Engine::Animator::StringToHash(PendantAnimations::Hit);
    view->collectedAnim = Engine::Animator::StringToHash(PendantAnimations::Collected);
    view->onHitParticleEffect = Effect(BoardEffectTemplates::Particles);
    view->onCollectParticleEffect = Effect(BoardEffectTemplates::Particles);
    // One template object carries both flight components. The view takes the first for targets
    // that are pieces and the second for targets that are bare cells. Without the template neither
    // is set here, and the pendant still opens on a hit but sends nothing out.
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
    // There is no Collected state, since the gem's view plays only Reset and Hit.
    view->animator = AddAnimator(graphics, Controller("PendantGem", {{PendantAnimations::Reset, 0.2f},
                                                                     {PendantAnimations::Hit, 0.3f}}));
    // The backing disc borrows the pendant's fill colour, so a change to the pendant's look
    // carries over to its gems.
    view->baseSprite =
        &SpriteChild(graphics, "Base", {Art::Shape::Circle, Art::LookOf("Pendant").fill, "", Color::black});
    GameObject& shine = SpriteChild(graphics, "Gem", Art::LookOf("PendantGem"), {0, 0, -0.1f});
    auto* sprite = shine.AddComponent<VisualSprite>();
    // Both materials are copies, because naming or tinting the default sprite material itself
    // would affect its other users.
    auto plain = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    plain->SetName("PendantGemPlain");
    auto shiny = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    shiny->SetName("PendantGemShiny");
    shiny->SetColor(Color(1.0f, 1.0f, 0.85f));
    // The order is a contract with SetShiny, which picks index 0 for plain and index 1 for shiny.
    sprite->SetMaterialOptions({plain, shiny});
    view->shiningSprite = sprite;
    // Unlike the dirt on the pendant, this clod keeps its full scale. It sits in front of the gem
    // at depth -0.2 against -0.1.
    view->dirtSprite = &SpriteChild(graphics, "Dirt", Art::LookOf("PendantDirt"), {0.0f, -0.1f, -0.2f});
    view->HitAnim = Engine::Animator::StringToHash(PendantAnimations::Hit);
    view->ResetAnim = Engine::Animator::StringToHash(PendantAnimations::Reset);
    view->particleEffect = Effect(BoardEffectTemplates::Particles);
    view->shineEffect = Effect(BoardEffectTemplates::Particles);
    auto* sfx = root.AddComponent<VisualPendantPartSFX>();
    sfx->pendantPartHitSound = Tone("PendantGem_Hit", "7d20e4a9c3f5418a24c6e8fab2c3d5f7");
    sfx->pendantPartCollectSound = Tone("PendantGem_Collect", "8e31f5bad4a6429b35d7f9abc3d4e608");
}

// Both flight components go on the root, so a pool can be made from either one and still get the
// whole object with its sprite. The 0.4 scale keeps the part smaller than a gem on the board.
void BuildFlyingPart(GameObject& root) {
    root.transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
    root.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        Art::MakeSprite(Art::LookOf("PendantGem"), "PendantFlyingPart"));
    root.AddComponent<FlyingObjectToObject>();
    root.AddComponent<FlyingObject>();
}

} // namespace

// Other ids give an empty function, which the caller must test before calling.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Pendant") return &BuildPendant;
    if (pieceId == "PendantGem") return &BuildPendantGem;
    return nullptr;
}

// Gems fly home to a fixed point, so only the plain FlyingObject is needed here, not the one that
// follows an object.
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
    // The check keeps a repeated call from registering the same path twice.
    if (!Engine::ObjectTemplates::Contains(FlyingPartPath))
        Engine::ObjectTemplates::Register(FlyingPartPath, &BuildFlyingPart);
}

} // namespace BoardEngine::PendantPlaceholderTemplate
