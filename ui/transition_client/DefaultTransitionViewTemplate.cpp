#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/audio/GameSounds.h"
#include "ui/audio/SkeletonSoundEffectTrigger.h"
#include "ui/transition_client/TransitionClient.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::TransitionClient {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

constexpr const char* SkeletonPath = "Transitions/DefaultTransitionSkeleton";

Engine::UI::RectTransform* Curtain(Engine::GameObject& root, const char* name, Color color, Color stripe) {
    Engine::GameObject* curtain = Child(root, name, {0, 0}, {0.5f, 1});
    Panel(*curtain, color);
    for (int i = 0; i < 3; ++i) {
        const float x = 0.2f + 0.3f * static_cast<float>(i);
        Panel(*Child(*curtain, "Stripe", {x - 0.03f, 0}, {x + 0.03f, 1}), stripe);
    }
    return Engine::UI::RectTransform::Of(curtain);
}

// Two curtains close over the screen from either side; the content in the middle is sized like a
// loading screen.
void BuildDefaultTransitionView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});

    // Clear, behind the curtains: a tap while they close, in the gap still between them, is the
    // curtain's to keep for the screen it opens on, not the closing screen's to lose.
    Panel(*Child(root, "TapCatcher", {0, 0}, {1, 1}), Color(0, 0, 0, 0))->SetRaycastTarget(true);

    Engine::GameObject* skeletonObject = Child(root, "Skeleton", {0, 0}, {1, 1});
    auto* skeleton = skeletonObject->AddComponent<Engine::Skeletal::SkeletonAnimation>();
    skeleton->loop = false;
    skeleton->SetSkeletonDataAsset(
        Engine::Resources::Load<Engine::Skeletal::SkeletonDataAsset>(SkeletonPath));
    // The curtains sound as they start to close and to open, on their animations' own cues.
    auto* sounds = skeletonObject->AddComponent<Client::Audio::SkeletonSoundEffectTrigger>();
    sounds->effectDefinitions = {{"CurtainsClose", Client::Audio::GameSounds::CurtainsClosing()},
                                 {"CurtainsOpen", Client::Audio::GameSounds::CurtainsOpening()}};

    auto* curtains = root.AddComponent<TransitionCurtains>();
    curtains->skeleton = skeleton;
    curtains->leftCurtain =
        Curtain(root, "LeftCurtain", Color(0.12f, 0.36f, 0.42f), Color(0.18f, 0.5f, 0.55f));
    curtains->rightCurtain =
        Curtain(root, "RightCurtain", Color(0.42f, 0.2f, 0.36f), Color(0.56f, 0.28f, 0.48f));

    Engine::GameObject* content = Child(root, "Content", {0.5f, 0.5f}, {0.5f, 0.5f});
    auto* container = content->AddComponent<LoadingScreenContentContainer>();
    container->parentElement = Engine::UI::RectTransform::Of(content);

    auto* view = root.AddComponent<EngineAnimationTransitionView>();
    view->skeletonAnimation = skeleton;
    view->contentContainer = container;
}

} // namespace

void RegisterDefaultTransitionViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(DefaultTransitionViewPath))
        Engine::ObjectTemplates::Register(DefaultTransitionViewPath, &BuildDefaultTransitionView);
}

} // namespace Client::TransitionClient
