/*
 * Puts together the frog's view from a generated skeleton, an animation component and a sound
 * component, and supplies the timings they run on. BuildFrog serves one frog per call, while
 * AddBoardSystems puts the movement system on the board's own object. The names given to the
 * skeleton's animations are the same constants the view later plays them by, so the two must stay
 * matched.
 */
#include "board/visuals/frog/FrogPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/frog/VisualFrog.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <memory>
#include <vector>

namespace BoardEngine::FrogPlaceholderTemplate {

namespace {

// Each call makes a new asset with one audio entry, so frogs do not share their sound assets.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const std::string& name, const char* guid) {
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}

} // namespace

// The skeleton data is a local static: the first frog built creates it and later ones share it.
// The jump's 0.6 s is just over the hop's 0.4 + 1/6, about 0.57 s.
void BuildFrog(Engine::GameObject& root) {
    root.AddComponent<VisualPiece>("frg");
    Engine::GameObject* graphics = Engine::GameObject::Create("graphics", root.transform());
    // A hop lasts 0.4 s of wait and 1/6 s of flight: the jump's skeleton covers both.
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton("Frog", PlaceholderArt::LookOf("frg"),
                                                                   {{Idle, 0.8f, {}},
                                                                    {Jump, 0.6f, {}},
                                                                    {JumpToOverlay, 0.6f, {}},
                                                                    {JumpFromOverlay, 0.6f, {}},
                                                                    {Fall, 0.35f, {}},
                                                                    {Tap, 0.4f, {}}});
    auto* spine = graphics->AddComponent<Engine::Skeletal::SkeletonAnimation>();
    // The data is assigned before Initialize, so that the component has it when it sets itself up.
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    auto* view = root.AddComponent<VisualFrog>();
    view->skeletonAnimation = spine;
    view->idleAnimationName = Idle;
    view->jumpAnimationName = Jump;
    view->jumpToOverlayAnimationName = JumpToOverlay;
    view->jumpFromOverlayAnimationName = JumpFromOverlay;
    view->fallAnimationName = Fall;
    view->tapAnimationName = Tap;
    view->initialIdleDelay = {0.5f, 3.0f};
    view->idleDelayAfterAnimation = {1.0f, 2.5f};
    // Counted from the end of an idle: with the 0.8 s idle above, idles start about 3.8 to 6.8 s
    // apart.
    view->idleRepeatDelay = {3.0f, 6.0f};
    auto* sfx = root.AddComponent<VisualFrogSFX>();
    // Equal to the hop's wait, so the sound falls at the start of the flight.
    sfx->jumpSoundDelay = 0.4f;
    sfx->jumpSound = Tone("Frog_Jump", "3e8a1f5c9b2d4a7e8f6c0d1b2a3e4f5d");
    sfx->collectSound = Tone("Frog_Collect", "9c4b7e2a1d5f4c8b9e0a6d3f2b1c7e8a");
}

std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "frg") return &BuildFrog;
    return nullptr;
}

void AddBoardSystems(Engine::GameObject& visualBoardRoot) {
    visualBoardRoot.AddComponent<VisualFrogSystem>();
}

void Register() {
    Engine::ComponentTypes::Register<VisualFrog>("VisualFrog");
    Engine::ComponentTypes::Register<VisualFrogSFX>("VisualFrogSFX");
    Engine::ComponentTypes::Register<VisualFrogSystem>("VisualFrogSystem");
}

} // namespace BoardEngine::FrogPlaceholderTemplate
