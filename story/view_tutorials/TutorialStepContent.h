/*
 * Declares the parts that lay one step's content over a view: components that sit on engine
 * objects, and services behind interfaces handed around by shared pointer. The controller gets a
 * loader from the factory for each step, and that loader remembers what it switched off. Loaders
 * from one factory share one overlay object, which tracks a single instance, so a load must be
 * followed by its unload before the next load. Conditions, setup elements and teardown elements
 * are separate interfaces, found by type on the content's objects, so one component can take
 * several roles.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/Graphic.h"
#include "story/view_tutorials/ViewTutorials.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
}

namespace KorvaneModules::ViewTutorials {

using ViewFramework::IView;
class ITutorialViewQuery;

// --- Step elements ---

class ITutorialCompleteStep {
public:
    virtual ~ITutorialCompleteStep() = default;
    // The end of the returned routine is the signal; there is no result value. Each condition adds
    // one to the step's count when its routine ends.
    virtual Fibers::Routine
    WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery> tutorialViewQuery) = 0;
};

class ITutorialSetupElement {
public:
    virtual ~ITutorialSetupElement() = default;
    // The controller calls this before the completion wait begins. The lookup includes inactive
    // children, so an implementation may be called while its own object is switched off.
    virtual void SetupElement(IView* stepView) = 0;
};

class ITutorialTeardownElement {
public:
    virtual ~ITutorialTeardownElement() = default;
    // Called after the completion wait and before the overlay fades out. It is skipped when the
    // content object is already gone, so anything that must stop in that case also needs a
    // destructor or similar.
    virtual void Teardown() = 0;
};

enum class RequiredCompletedConditions { Any = 0, All = 1 };

// The root of a step content template: its completion conditions are the ones on this object.
class TutorialStepContent final : public Engine::Component {
public:
    RequiredCompletedConditions conditionType = RequiredCompletedConditions::Any;

    // Done by the loader as the instance is made.
    void CollectConditions();
    // Passing true includes inactive objects, so hidden elements take part in setup and teardown.
    // The returned pointers do not own anything and are good only while the content lives.
    template <class T> std::vector<T*> GetTutorialElements() const {
        return gameObject() ? gameObject()->GetComponentsInChildren<T>(true) : std::vector<T*>();
    }
    // Meant for one wait per instance, as the finished count is never set back to 0.
    Fibers::Routine WaitForStepCompletion(std::shared_ptr<ITutorialViewQuery> tutorialViewQuery);
    void Destroy();
    int StepConditionsFinished() const { return stepConditionsFinished_; }
    std::size_t ConditionCount() const { return tutorialCompleteSteps_.size(); }

private:
    bool IsDone() const;

    // Components on this same object, not owned here.
    std::vector<ITutorialCompleteStep*> tutorialCompleteSteps_;
    // Raised by the wrapper routines in WaitForStepCompletion through a pointer to this field.
    int stepConditionsFinished_ = 0;
};

// Every T in the view's object and below it, inactive ones included.
template <class T> class ViewComponentLocator {
public:
    // A null view or one whose object is dead yields an empty list, so callers can loop without
    // checking.
    std::vector<T*> FindInView(const IView* view) const {
        auto* object = view ? view->ViewGameObject() : nullptr;
        return Engine::IsAlive(object) ? object->GetComponentsInChildren<T>(true) : std::vector<T*>();
    }
};

// --- The overlay ---

struct TutorialOverlayFadeSettingsData {
    // Curve time runs from 0 to 1, since TutorialOverlayFade divides elapsed seconds by the
    // duration. This one rises from 0 to 1 and the fade-out curve falls from 1 to 0.
    Engine::AnimationCurve fadeInCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float fadeInDuration = 0.2f;
    Engine::AnimationCurve fadeOutCurve = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    float fadeOutDuration = 0.2f;
};

// Sits on the overlay's root, so a template can bring its own timing. Without it both fades are
// skipped.
class TutorialOverlayFadeSettings final : public Engine::Component {
public:
    TutorialOverlayFadeSettingsData settings;
};

// Sets a canvas group's alpha from a curve over a duration, one frame time at a time; the last
// value set is always the curve's value at 1.
class TutorialOverlayFade {
public:
    TutorialOverlayFade(Engine::UI::CanvasGroup* group, Engine::AnimationCurve curve, float duration);
    // False once it has set its last value.
    bool Step(float deltaTime);

private:
    // A Ref because the overlay can be destroyed in mid-fade; Step then returns false without
    // setting anything.
    Engine::Ref<Engine::UI::CanvasGroup> group_;
    Engine::AnimationCurve curve_;
    float duration_;
    float elapsed_ = 0;
};

// The overlay's view; it hosts the fade-in, which ends with the overlay if that goes first.
class OverlayView final : public Engine::ScriptBehaviour, public IView {
public:
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    // Replaces a fade in progress; passing null just stops it, which DestroyOverlay relies on.
    void StartFade(std::unique_ptr<TutorialOverlayFade> fade) { fade_ = std::move(fade); }
    void Update() override;

private:
    std::unique_ptr<TutorialOverlayFade> fade_;
};

// Lets touches through the overlay only inside the allowed rectangles.
class TutorialRaycastBlocker final : public Engine::Behaviour, public Engine::UI::ICanvasRaycastFilter {
public:
    void AddAllowedTarget(Engine::UI::RectTransform* target);
    void RemoveAllowedTarget(Engine::UI::RectTransform* target);
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, Engine::Vector3 canvasWorldPoint) const override;
    std::size_t AllowedTargetCount() const { return allowedTargets_.size(); }

private:
    // Holds Refs, so a target destroyed during the step reads as null and is passed over.
    std::vector<Engine::Ref<Engine::UI::RectTransform>> allowedTargets_;
};

class ITutorialStepContentOverlay {
public:
    virtual ~ITutorialStepContentOverlay() = default;
    // The callback receives the overlay's root transform before this returns, which is the moment
    // to place content under it.
    virtual IView* CreateOverlay(IView* stepView,
                                 const std::function<void(Engine::Transform*)>& overlayViewCreated) = 0;
    virtual Fibers::Routine DestroyOverlay() = 0;
};

class TutorialStepContentOverlay final : public ITutorialStepContentOverlay {
public:
    // Both the key the template is registered under and the name it is instantiated by, so the two
    // cannot drift apart.
    static constexpr const char* OverlayTemplateName = "TutorialOverlayView";
    static constexpr const char* OverlayShaderName = "RaviZezu/TutorialHighlightOverlayFadeable";
    // Used with override sorting, so the overlay is ordered by this value and not by its parent
    // canvas.
    static constexpr int OverlaySortingOrder = 10000;

    IView* CreateOverlay(IView* stepView,
                         const std::function<void(Engine::Transform*)>& overlayViewCreated) override;
    Fibers::Routine DestroyOverlay() override;
    Engine::GameObject* OverlayInstance() const { return overlayInstance_.get(); }

private:
    std::shared_ptr<Engine::Material> overlayMaterial_;
    // Null means there is no overlay, and DestroyOverlay then returns at once.
    Engine::Ref<Engine::GameObject> overlayInstance_;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup_;
    Engine::Ref<TutorialOverlayFadeSettings> fadeSettings_;
};

// The built-in "TutorialOverlayView": a darkening raw image over the whole view.
void RegisterTutorialOverlayTemplate();

// --- Loading and running one step ---

class ITutorialStepContentLoader {
public:
    virtual ~ITutorialStepContentLoader() = default;
    // Null means no content was made, yet the view's controls may already be off, so unload in
    // that case too.
    virtual TutorialStepContent* LoadTutorialStepContent(const std::string& tutorialStepContentName,
                                                         bool hasDarkOverlay) = 0;
    virtual Fibers::Routine UnloadTutorialStepContent(TutorialStepContent* tutorialStepContent) = 0;
};

class TutorialStepContentLoader final : public ITutorialStepContentLoader {
public:
    TutorialStepContentLoader(IView* stepContentView, std::shared_ptr<ITutorialStepContentOverlay> overlay)
        : stepContentView_(stepContentView), overlay_(std::move(overlay)) {}
    TutorialStepContent* LoadTutorialStepContent(const std::string& tutorialStepContentName,
                                                 bool hasDarkOverlay) override;
    Fibers::Routine UnloadTutorialStepContent(TutorialStepContent* tutorialStepContent) override;

private:
    // Not owned, and read only while loading; unloading works from the recorded Refs instead.
    IView* stepContentView_;
    std::shared_ptr<ITutorialStepContentOverlay> overlay_;
    ViewComponentLocator<Engine::UI::Button> buttons_;
    ViewComponentLocator<Engine::UI::ScrollRect> scrollRects_;
    // Only what this loader itself switched off. Refs, because the view may destroy some of these
    // during the step.
    std::vector<Engine::Ref<Engine::UI::Button>> previouslyEnabledButtons_;
    std::vector<Engine::Ref<Engine::UI::ScrollRect>> previouslyEnabledScrollRects_;
};

class ITutorialStepContentLoaderFactory {
public:
    virtual ~ITutorialStepContentLoaderFactory() = default;
    virtual std::shared_ptr<ITutorialStepContentLoader> CreateTutorialStepContentLoader(IView* view) = 0;
};

class TutorialStepContentLoaderFactory final : public ITutorialStepContentLoaderFactory {
public:
    explicit TutorialStepContentLoaderFactory(std::shared_ptr<ITutorialStepContentOverlay> overlay)
        : overlay_(std::move(overlay)) {}
    // A fresh loader per call keeps each step's record of switched-off controls separate, while
    // the overlay is shared.
    std::shared_ptr<ITutorialStepContentLoader> CreateTutorialStepContentLoader(IView* view) override {
        return std::make_shared<TutorialStepContentLoader>(view, overlay_);
    }

private:
    std::shared_ptr<ITutorialStepContentOverlay> overlay_;
};

class TutorialStepContentController final : public ITutorialStepContentController {
public:
    TutorialStepContentController(std::shared_ptr<ITutorialViewQuery> viewQuery,
                                  std::shared_ptr<ITutorialStepContentLoaderFactory> loaderFactory,
                                  std::shared_ptr<TutorialDataProviderRegistry> dataProviders)
        : viewQuery_(std::move(viewQuery)), loaderFactory_(std::move(loaderFactory)),
          dataProviders_(std::move(dataProviders)) {}
    Fibers::Routine Run(const ITutorialStep& tutorialStep) override;

private:
    std::shared_ptr<ITutorialViewQuery> viewQuery_;
    std::shared_ptr<ITutorialStepContentLoaderFactory> loaderFactory_;
    // May be null; Run then skips provider initialisation.
    std::shared_ptr<TutorialDataProviderRegistry> dataProviders_;
};

// What every step content component may ask of the step it serves: the blocker of the overlay
// above it (none without an overlay).
TutorialRaycastBlocker* FindRaycastBlockerAbove(const Engine::Component& element);

} // namespace KorvaneModules::ViewTutorials
