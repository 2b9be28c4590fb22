/*
 * Builds in code the object trees for the rake, mower and shuffle boosters and for the magic
 * sparkles, and registers their builders by path. Each builder adds its view component to the root
 * it is given, hangs child objects below it and hands their components to the view's fields.
 * Skeletons and the mower's animator controller are function statics, made on the first build and
 * shared by later views, while particle systems and the shuffle's fade texture are made anew on
 * each build. AddBoardSystems stands apart: it adds components to an existing board root and goes
 * through no template.
 */
#include "board/visuals/placeholder_art/ElementViewTemplates.h"

#include "board/visuals/boosters/VisualBoosterHitLine.h"
#include "board/visuals/boosters/VisualBoosterShuffle.h"
#include "board/visuals/effects/NormalMagicParticleEffect.h"
#include "board/visuals/element_support/FallThroughVisualSystem.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/shuffle/VisualShuffleSystem.h"
#include "board/visuals/sounds/DandelionDispenserSoundReactions.h"
#include "board/visuals/sounds/ElementSoundReactions.h"
#include "board/visuals/sprites/AnimateableColorUIWidget.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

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
using TemplateParts::HapticPattern;
using TemplateParts::Tone;

// Hangs a looping particle system on a new child of the parent and returns it for the caller to
// store. With playOnAwake off it waits for its holder to play it.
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

// Works for any view with a particlesObject and a particles list, so the rake's and mower's views
// need no common base for it. The view gets both the object to switch on and the system to play.
template <class View> void BuildToolCommon(View& view, GameObject& root, Color trailColor) {
    GameObject& trail = Child(root, "Particles");
    view.particlesObject = &trail;
    view.particles = {Trail(trail, trailColor)};
    // Switched off once the trail hangs below it, so nothing shows until the object in
    // particlesObject is activated.
    trail.SetActive(false);
}

} // namespace

// The view sits on the root and the skeleton on the pivot, so turning the pivot turns the drawn
// rake and leaves the root alone.
void BuildRakeView(GameObject& root) {
    auto* view = root.AddComponent<VisualBoosterHitColumn>();
    GameObject& pivot = Child(root, "RotationPivot", {0.0f, 0.0f, -5.0f});
    // Shared by every rake view, so a change made to it for one view would show in the others.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton(
        "Rake", {Art::Shape::Cross, Color(0.65f, 0.5f, 0.3f), "", Color::white},
        {{"comeIn", 0.5f, {}}, {"rake", 0.4f, {}}});
    auto* spine = pivot.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    view->rotationPivot = pivot.transform();
    view->spine = spine;
    // Both names must match the clips listed in MakeSkeleton above; rename them together.
    view->initialAnimationName = "comeIn";
    view->idleAnimationName = "rake";
    // Shorter than the 0.5 given to comeIn above, so the two overlap if this wait is raised or
    // that figure lowered only with care.
    view->waitForInitialAnimationDuration = 0.3f;
    view->offset = {0.0f, 0.5f};
    view->hapticFeedbackSequence = HapticPattern("BoosterRakeStart", Haptics::HapticFeedbackType::Medium);
    BuildToolCommon(*view, root, Color(0.55f, 0.4f, 0.25f));
}

// Three levels: the root holds the view, the pivot turns, and the body below it carries the sprite
// and animator, so animation and turning act on separate transforms.
void BuildMowerView(GameObject& root) {
    auto* view = root.AddComponent<VisualBoosterHitRow>();
    GameObject& pivot = Child(root, "RotationPivot", {0.0f, 0.0f, -5.0f});
    GameObject& body = Child(pivot, "Mower");
    AddSprite(body, {Art::Shape::Capsule, Color(0.85f, 0.2f, 0.2f), "M", Color::white}, "LawnMower");
    auto* animator = body.AddComponent<Engine::Animator>();
    // The lambda runs on the first build only; later mowers share this controller, with its single
    // layer and single Idle state.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>();
        made->name = "LawnMower";
        Engine::AnimatorControllerLayer layer;
        layer.states.push_back({"Idle", nullptr, 1.0f, {}});
        made->layers.push_back(std::move(layer));
        // The parameter takes its name from the view's own constant, so the controller and the
        // code that refers to it cannot drift apart.
        made->parameters.push_back(
            {VisualBoosterHitRow::IsDrivingParameter, Engine::AnimatorControllerParameterType::Bool});
        return made;
    }();
    animator->SetRuntimeAnimatorController(controller);
    view->rotationPivot = pivot.transform();
    view->lawnMowerAnimator = animator;
    view->offset = {-0.5f, 0.0f};
    view->hapticFeedbackSequence = HapticPattern("BoosterMowerStart", Haptics::HapticFeedbackType::Medium);
    BuildToolCommon(*view, root, Color(0.35f, 0.7f, 0.3f));
}

// Depth places the wheel between the other two parts: darkening at z -5.5, wheel at -6, sparkles
// at -6.5. Keep that order when moving any of them.
void BuildShuffleView(GameObject& root) {
    auto* view = root.AddComponent<VisualBoosterShuffle>();
    GameObject& wheel = Child(root, "Wheel", {0.0f, 0.0f, -6.0f});
    wheel.transform()->SetLocalScale({4.0f, 4.0f, 1.0f});
    // The 1.6 here returns as fadeBackgroundDuration, and the 0.7 of the shuffle event as the time
    // of the pieces' sound. Change each pair together, or picture, darkening and sound come apart.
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
    // Filled with opaque black, so how dark the screen gets is left to the quad's colour.
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            texture->SetPixel(x, y, Color(0.0f, 0.0f, 0.0f, 1.0f));
    texture->Apply();
    quad->SetTexture(texture);
    quad->SetSize({FadeSize, FadeSize});
    // Fully transparent at first: the board stays undimmed until the fade raises the alpha.
    quad->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    view->fadeBackground = quad;
    view->useBackgroundFading = true;
    view->fadeBackgroundDuration = 1.6f;
    // Alpha begins and ends at 0, so no darkening is left behind, and is 0.5 at both middle keys.
    view->alphaCurve = {{0.0f, 0.0f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {1.0f, 0.0f}};
    view->openWheelAudio = Tone("Shuffle_OpenWheel", "2c9ba9d6b3f47508f0848d5f07637465");
    view->spinWheelAudio = Tone("Shuffle_SpinWheel", "950e64f0ffc04937b97f093af54a9fc2");
    // The timed sounds come at 0.3, 0.7 and 1.3, in that order and all within the spin's 1.6.
    view->playSpinWheelAudioAtAnimationTime = 0.3f;
    view->shufflePiecesAudio = Tone("Shuffle_Pieces", "94fa39dc02f5d4acfe801ec9c2944b06");
    view->playShufflePiecesAudioAtAnimationTime = 0.7f;
    view->closeWheelAudio = Tone("Shuffle_CloseWheel", "19e8089f1f7aa40b03b6c0edbcb20a7c");
    view->playCloseWheelAudioAtAnimationTime = 1.3f;
    view->hapticFeedbackSequence = HapticPattern("BoosterShuffle", Haptics::HapticFeedbackType::Medium);
}

// The sparkles start white; the effect also gets one pair of colour and fill for each entry of
// NormalColours, so a fill changed in that table changes here too.
void BuildMagicParticles(GameObject& root) {
    auto* effect = root.AddComponent<NormalMagicParticleEffect>();
    GameObject& sparkle = Child(root, "Sparkles", {0.0f, 0.0f, -1.0f});
    effect->particles = std::vector<Engine::Ref<Engine::ParticleSystem>>{Trail(sparkle, Color::white)};
    for (const Art::NormalColour& colour : Art::NormalColours())
        effect->particleColors.push_back({colour.colors, colour.fill});
}

// Does not look for components added earlier, so call it once for each board root.
void AddBoardSystems(GameObject& visualBoardRoot) {
    visualBoardRoot.AddComponent<FallThroughVisualSystem>();
    auto* shuffle = visualBoardRoot.AddComponent<VisualShuffleSystem>();
    shuffle->shufflePieces = {"n", "h", "b", "m", "p"};
    shuffle->bezierWeight = 0.6f;
    shuffle->bezierProgressCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Size goes from 1 up to 1.3 halfway and back to 1, so a piece lands at the size it left with.
    shuffle->scaleCurve = {{0.0f, 1.0f}, {0.5f, 1.3f}, {1.0f, 1.0f}};
    shuffle->shuffleIconChangeDelay = 0.0f;
}

void Register() {
    Engine::ComponentTypes::Register<FallThroughVisualSystem>("FallThroughVisualSystem");
    Engine::ComponentTypes::Register<VisualShuffleSystem>("VisualShuffleSystem");
    Engine::ComponentTypes::Register<VisualBoosterHitColumn>("VisualBoosterHitColumn");
    Engine::ComponentTypes::Register<VisualBoosterHitRow>("VisualBoosterHitRow");
    Engine::ComponentTypes::Register<VisualBoosterShuffle>("VisualBoosterShuffle");
    Engine::ComponentTypes::Register<NormalMagicParticleEffect>("NormalMagicParticleEffect");
    Engine::ComponentTypes::Register<DandelionDispenserSoundReactions>("DandelionDispenserSoundReactions");
    RegisterSoundReactionTypes();
    Engine::ComponentTypes::Register<AnimateableColorUIWidget>("AnimateableColorUIWidget");
    // The first path stands for all four: once it is taken, none of the templates below is
    // registered again. The component types above are registered on every call, so a new type goes
    // above this line and a new template below it.
    if (Engine::ObjectTemplates::Contains(HitColumnViewPath)) return;
    Engine::ObjectTemplates::Register(HitColumnViewPath, &BuildRakeView);
    Engine::ObjectTemplates::Register(HitRowViewPath, &BuildMowerView);
    Engine::ObjectTemplates::Register(ShuffleViewPath, &BuildShuffleView);
    Engine::ObjectTemplates::Register(MagicParticlesPath, &BuildMagicParticles);
}

} // namespace BoardEngine::ElementViewTemplates
