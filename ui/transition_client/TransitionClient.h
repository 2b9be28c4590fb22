#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/PointerEventData.h"
#include "ui/transitions/IClientTransitionViewFactory.h"
#include "ui/transitions/ITransitionView.h"

#include <memory>
#include <string>

namespace Engine {
class Camera;
} // namespace Engine
namespace Engine::Skeletal {
class SkeletonAnimation;
}

namespace Client::TransitionClient {

using KorvaneModules::Transitions::ITransitionView;
using TransitionViewResult = Fibers::EnumeratorResult<std::shared_ptr<ITransitionView>>;

inline constexpr const char* DefaultTransitionViewPath = "Transitions/DefaultTransitionView";

// Sizes and layers the content of a loading screen: the content grows to the screen's aspect and
// is drawn by its own camera on the top render layer.
class LoadingScreenContentContainer final : public Engine::ScriptBehaviour {
public:
    static constexpr int TopLayer = 30;

    LoadingScreenContentContainer() = default;

    // Template settings.
    Engine::Ref<Engine::UI::RectTransform> parentElement;
    Engine::Ref<Engine::Camera> loadingScreenCamera;
    Engine::Vector2 referenceSize{1136.0f, 640.0f};

    Engine::Transform* Transform() const { return transform(); }
    Engine::Vector2 ReferenceSize() const { return referenceSize; }

    void Initialize();
    void Enable();
    void Disable();
    void EnsureTopLayerIsUsed();
    void DestroyContainer();
    // Grows the side of (width, height) that is too short for the screen's aspect; a size with a
    // side of 0 or less, or a screen without height, comes back unchanged.
    static Engine::Vector2 CorrectSizeToScreenAspect(float width, float height);
};

// A tap that landed on the curtain while it covered the screen: the player tapping "next" the
// moment a win ends meets the closing curtain, not home's level button under it. The tap is kept
// for the screen the curtain opens on, for a moment, and the control it lands on there takes it.
class CurtainTaps {
public:
    static constexpr float KeptSeconds = 2.0f;
    static void Keep(Engine::Vector2 at);
    static void Forget();
    // True, and the tap is used up, when a tap kept no longer ago than `KeptSeconds` lands on
    // `target` or a child of it now that nothing covers it.
    static bool TakeOn(const Engine::GameObject& target);
    // Whether a default curtain is on the screen, closing, closed or opening.
    static bool CurtainUp();
    // Raised as the last curtain goes, in the frame it goes, before home's next routines run.
    static Engine::Signal<>& CurtainsDown();
};

// The default transition: a skeleton that plays "Close" as it comes in and "Open" as it goes.
class EngineAnimationTransitionView final
    : public KorvaneModules::CanvasViewPresentation::CanvasView,
      public ITransitionView,
      public KorvaneModules::CanvasViewPresentation::IViewRevealAnimator,
      public Engine::UI::IPointerDownHandler {
public:
    EngineAnimationTransitionView() = default;

    // Template settings.
    Engine::Ref<LoadingScreenContentContainer> contentContainer;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    std::string inAnimation = "Close";
    float inTimeScale = 2.55f;
    std::string outAnimation = "Open";
    float outTimeScale = 1.5f;
    float holdDuration = 0.3f;

    bool OnTop() const override { return true; }
    Fibers::Routine AnimateIn() override;
    Fibers::Routine AnimateOut() override;
    Fibers::Routine PrepareToBeRemoved() override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The notice line waits while the curtain is up: it showed half its seconds over the curtain.
    void Update() override;

private:
    Fibers::Routine Play(std::string animationName, float speed);

    bool counted_ = false;
};

// Placeholder art of the default transition: two curtains that follow the skeleton's "left" and
// "right" bones, whose x runs from -100 (open) to 0 (closed) and from 100 to 0, in percent of
// half the screen's width.
class TransitionCurtains final : public Engine::ScriptBehaviour {
public:
    TransitionCurtains() = default;

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeleton;
    Engine::Ref<Engine::UI::RectTransform> leftCurtain;
    Engine::Ref<Engine::UI::RectTransform> rightCurtain;

protected:
    void LateUpdate() override;
};

class ITransitionClientAssetModel {
public:
    virtual ~ITransitionClientAssetModel() = default;
    virtual std::shared_ptr<ITransitionView> CreateDefaultTransitionView() = 0;
    virtual Fibers::Routine
    CreateDefaultTransitionViewAsync(std::shared_ptr<TransitionViewResult> result) = 0;
};

class TransitionClientAssetModel final : public ITransitionClientAssetModel {
public:
    std::shared_ptr<ITransitionView> CreateDefaultTransitionView() override;
    Fibers::Routine CreateDefaultTransitionViewAsync(std::shared_ptr<TransitionViewResult> result) override;
};

class ClientTransitionViewFactory final : public KorvaneModules::Transitions::IClientTransitionViewFactory {
public:
    explicit ClientTransitionViewFactory(
        std::shared_ptr<ITransitionClientAssetModel> transitionClientAssetModel)
        : transitionClientAssetModel_(std::move(transitionClientAssetModel)) {}

    Fibers::Routine
    CreateDefaultTransitionViewInstance(std::shared_ptr<TransitionViewResult> result) override;

private:
    std::shared_ptr<ITransitionClientAssetModel> transitionClientAssetModel_;
};

class ClientTransitionViewFactorySystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ClientTransitionViewFactorySystemComposer();

    std::shared_ptr<KorvaneModules::Transitions::IClientTransitionViewFactory> clientTransitionViewFactory;
};

// The placeholder template, unless a template of its path exists already.
void RegisterDefaultTransitionViewTemplate();
void RegisterTransitionClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TransitionClient
