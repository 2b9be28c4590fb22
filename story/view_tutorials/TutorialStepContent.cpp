/*
 * Runs one tutorial step from start to finish. The controller waits for the step's view, then a
 * loader switches off that view's buttons and scroll rects, hangs an overlay under the view and
 * hangs the step's content under the overlay. Elements are set up, the content waits for its
 * completion conditions, and the way back runs in reverse: elements, overlay with content, then
 * the switched-off controls. Because content is a child of the overlay instance, destroying the
 * overlay removes both. Objects that may disappear during a wait are kept as Engine::Ref and
 * checked again after it.
 */
#include "story/view_tutorials/TutorialStepContent.h"

#include "core/fibers/FiberHelper.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "story/view_tutorials/TutorialViews.h"

#include <algorithm>

namespace KorvaneModules::ViewTutorials {

using Engine::UI::CanvasGroup;
using Engine::UI::RectTransform;

// Has to run before WaitForStepCompletion, which wraps whatever this list holds at that moment.
void TutorialStepContent::CollectConditions() {
    // Only the root's own conditions count; ones on children are elements, not the step's rule.
    tutorialCompleteSteps_ = gameObject() ? gameObject()->GetComponents<ITutorialCompleteStep>()
                                          : std::vector<ITutorialCompleteStep*>();
}

// With All and three conditions the count must reach 3; an empty list gives 0 >= 0 and is done at
// once. With Any a count of 1 is enough, so an empty list never satisfies it.
bool TutorialStepContent::IsDone() const {
    if (conditionType == RequiredCompletedConditions::All)
        return stepConditionsFinished_ >= static_cast<int>(tutorialCompleteSteps_.size());
    return stepConditionsFinished_ >= 1;
}

Fibers::Routine
TutorialStepContent::WaitForStepCompletion(std::shared_ptr<ITutorialViewQuery> tutorialViewQuery) {
    std::vector<Fibers::Routine> wrapped;
    for (auto* condition : tutorialCompleteSteps_) {
        // The lambda captures nothing on purpose: a coroutine's parameters are kept in its own
        // frame, while captures live in the lambda object, which is gone once this statement ends.
        // The counter is reached by raw pointer, so this component must outlive the wrapped
        // routines.
        wrapped.push_back([](Fibers::Routine inner, int* finished) -> Fibers::Routine {
            co_yield std::move(inner);
            ++*finished;
        }(condition->WaitForCompleteStepCondition(tutorialViewQuery), &stepConditionsFinished_));
    }
    // The predicate is what lets Any end early: the first condition to finish makes IsDone true
    // while its siblings may still be waiting.
    co_yield Fibers::FiberHelper::RunWhile(Fibers::FiberHelper::RunParallel(std::move(wrapped)),
                                           [this] { return !IsDone(); });
}

void TutorialStepContent::Destroy() {
    if (gameObject()) Engine::Object::Destroy(gameObject());
}

// --- The overlay ---

TutorialOverlayFade::TutorialOverlayFade(CanvasGroup* group, Engine::AnimationCurve curve, float duration)
    : group_(group), curve_(std::move(curve)), duration_(duration) {}

// With a duration of 0.2 and frames of 0.1, the calls set the curve at 0.5 and at 1 and return
// true, and the third sets it at 1 again and returns false. A zero duration takes the final branch
// on the first call, so the division below never sees zero.
bool TutorialOverlayFade::Step(float deltaTime) {
    auto* group = group_.get();
    if (group == nullptr) return false;
    if (elapsed_ >= duration_) {
        group->SetAlpha(curve_.Evaluate(1));
        return false;
    }
    elapsed_ += deltaTime;
    // The min matters when a frame overshoots: 0.25 elapsed of 0.2 would otherwise ask the curve
    // for a point beyond 1.
    group->SetAlpha(curve_.Evaluate(std::min(1.0f, elapsed_ / duration_)));
    return true;
}

void OverlayView::Update() {
    if (fade_ && !fade_->Step(Engine::Time::deltaTime())) fade_.reset();
}

// Each target is held once however often it is added, so a single RemoveAllowedTarget closes it
// again even if two elements asked for it.
void TutorialRaycastBlocker::AddAllowedTarget(RectTransform* target) {
    if (target == nullptr) return;
    for (const auto& held : allowedTargets_)
        if (held.get() == target) return;
    allowedTargets_.emplace_back(target);
}

void TutorialRaycastBlocker::RemoveAllowedTarget(RectTransform* target) {
    allowedTargets_.erase(std::remove_if(allowedTargets_.begin(), allowedTargets_.end(),
                                         [target](const auto& held) { return held.get() == target; }),
                          allowedTargets_.end());
}

// True means the overlay takes the touch, false lets it fall through to what lies beneath. With no
// allowed targets the answer is true everywhere, so the whole overlay blocks.
bool TutorialRaycastBlocker::IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                                    Engine::Vector3 canvasWorldPoint) const {
    for (const auto& held : allowedTargets_) {
        auto* target = held.get();
        // A destroyed or hidden target opens no hole in the overlay.
        if (target == nullptr || !target->gameObject()->activeInHierarchy()) continue;
        auto* canvas = target->GetComponentInParent<Engine::UI::Canvas>();
        // The target may sit on a different canvas from the overlay, so the screen point is
        // converted through the target's own root canvas. The point passed in serves only when the
        // target has no canvas above it.
        const Engine::Vector3 point =
            canvas != nullptr ? canvas->rootCanvas()->ScreenToCanvasWorld(screenPoint) : canvasWorldPoint;
        if (target->ContainsWorldPoint(point)) return false;
    }
    return true;
}

TutorialRaycastBlocker* FindRaycastBlockerAbove(const Engine::Component& element) {
    return element.GetComponentInParent<TutorialRaycastBlocker>();
}

namespace {
// Only the anchors change. Callers that need an exact fit to the parent also set the size delta,
// and where needed the position, to zero.
void Stretch(RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
}
} // namespace

void RegisterTutorialOverlayTemplate() {
    Engine::ObjectTemplates::RegisterIfAbsent(
        TutorialStepContentOverlay::OverlayTemplateName, [](Engine::GameObject& root) {
            auto* rect = root.AddComponent<RectTransform>();
            Stretch(rect);
            root.AddComponent<Engine::UI::Canvas>();
            root.AddComponent<CanvasGroup>();
            root.AddComponent<TutorialOverlayFadeSettings>();
            root.AddComponent<OverlayView>();
            auto* dark = Engine::GameObject::Create("Darkening", root.transform());
            Stretch(dark->AddComponent<RectTransform>());
            dark->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
            // The overlay shader darkens; the image only carries it over the whole view.
            dark->AddComponent<Engine::UI::RawImage>();
        });
}

// Returns null, without calling overlayViewCreated, when the step view has no live object or the
// template gives no instance; the caller then has no content either.
IView*
TutorialStepContentOverlay::CreateOverlay(IView* stepView,
                                          const std::function<void(Engine::Transform*)>& overlayViewCreated) {
    // Runs on each creation; a template already registered under this name is left in place.
    RegisterTutorialOverlayTemplate();
    Engine::GameObject* viewObject = stepView ? stepView->ViewGameObject() : nullptr;
    if (!Engine::IsAlive(viewObject)) return nullptr;
    auto* instance = Engine::Object::Instantiate(OverlayTemplateName);
    if (instance == nullptr) return nullptr;
    instance->transform()->SetParent(viewObject->transform(), false);
    instance->transform()->SetLocalScale({1, 1, 1});
    ::GameObjectExtensions::SetLayerRecursively(instance, viewObject->layer());
    if (auto* rect = instance->GetComponent<RectTransform>()) {
        Stretch(rect);
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    overlayInstance_ = instance;

    // The material is made per overlay and also held here, so DestroyOverlay can let go of it. The
    // image must be a raycast target, as it is the surface that catches touches for the blocker to
    // judge.
    if (auto* image = instance->GetComponentInChildren<Engine::UI::RawImage>(true)) {
        overlayMaterial_ = std::make_shared<Engine::Material>(Engine::Shader::Find(OverlayShaderName));
        image->SetMaterial(overlayMaterial_);
        image->SetRaycastTarget(true);
    }
    if (auto* canvas = instance->GetComponent<Engine::UI::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(OverlaySortingOrder);
    }
    if (instance->GetComponent<Engine::UI::GraphicRaycaster>() == nullptr)
        instance->AddComponent<Engine::UI::GraphicRaycaster>();
    // Added before the callback creates content, so that FindRaycastBlockerAbove finds it from any
    // component placed under the overlay.
    instance->AddComponent<TutorialRaycastBlocker>();
    canvasGroup_ = instance->GetComponent<CanvasGroup>();
    if (auto* group = canvasGroup_.get()) group->SetBlocksRaycasts(true);
    fadeSettings_ = instance->GetComponent<TutorialOverlayFadeSettings>();

    // Paired with the switch to false in DestroyOverlay.
    Engine::HighlightsRenderFeature::SetRuntimeToggle(true);
    // Content is created before the fade starts, so it sits under the canvas group and fades in
    // along with the darkening.
    if (overlayViewCreated) overlayViewCreated(instance->transform());

    auto* view = instance->GetComponent<OverlayView>();
    // If one of the three is absent the overlay simply shows at the alpha its template gives it.
    if (view != nullptr && canvasGroup_.get() != nullptr && fadeSettings_.get() != nullptr) {
        const auto& settings = fadeSettings_.get()->settings;
        view->StartFade(std::make_unique<TutorialOverlayFade>(canvasGroup_.get(), settings.fadeInCurve,
                                                              settings.fadeInDuration));
    }
    return view;
}

// Does nothing when no overlay was created or its instance is already gone, so it may follow a
// failed CreateOverlay.
Fibers::Routine TutorialStepContentOverlay::DestroyOverlay() {
    if (overlayInstance_.get() == nullptr) co_return;
    if (auto* settings = fadeSettings_.get(); settings != nullptr && canvasGroup_.get() != nullptr) {
        // A fade-in still running would set the alpha in Update while the loop below sets it too,
        // so it is dropped first.
        if (auto* view = overlayInstance_.get()->GetComponent<OverlayView>()) view->StartFade(nullptr);
        TutorialOverlayFade fade(canvasGroup_.get(), settings->settings.fadeOutCurve,
                                 settings->settings.fadeOutDuration);
        while (fade.Step(Engine::Time::deltaTime()))
            co_yield nullptr;
    }
    Engine::HighlightsRenderFeature::SetRuntimeToggle(false);
    overlayMaterial_.reset();
    // Asked for again because the instance may have been destroyed during the yields above.
    if (auto* instance = overlayInstance_.get()) Engine::Object::DestroyImmediate(instance);
    overlayInstance_ = nullptr;
    canvasGroup_ = nullptr;
    fadeSettings_ = nullptr;
}

// --- Loading and running one step ---

TutorialStepContent*
TutorialStepContentLoader::LoadTutorialStepContent(const std::string& tutorialStepContentName,
                                                   bool hasDarkOverlay) {
    // This sweep must come before CreateOverlay: it covers everything below the view, and the
    // content is placed there, so a later sweep would switch off the step's own buttons too. Only
    // enabled ones are recorded, so a button that was already off stays off after unloading.
    for (auto* button : buttons_.FindInView(stepContentView_)) {
        if (!button->enabled()) continue;
        previouslyEnabledButtons_.emplace_back(button);
        button->SetEnabled(false);
    }
    for (auto* scroll : scrollRects_.FindInView(stepContentView_)) {
        if (!scroll->enabled()) continue;
        previouslyEnabledScrollRects_.emplace_back(scroll);
        scroll->SetEnabled(false);
    }
    // By now the view's controls are off, so even this null result needs an
    // UnloadTutorialStepContent call to bring them back.
    if (!Engine::ObjectTemplates::Contains(tutorialStepContentName)) {
        Engine::Debug::LogError("Tutorial step content " + tutorialStepContentName + " does not exist");
        return nullptr;
    }
    Engine::GameObject* content = nullptr;
    // The callback runs inside CreateOverlay, which is why capturing the local by reference works.
    // If no overlay can be made it is not called and content stays null.
    auto* overlayView = overlay_->CreateOverlay(stepContentView_, [&](Engine::Transform* overlayRoot) {
        content = Engine::Object::Instantiate(tutorialStepContentName, overlayRoot);
        if (auto* component = content ? content->GetComponent<TutorialStepContent>() : nullptr)
            component->CollectConditions();
    });
    if (overlayView != nullptr) overlayView->ViewGameObject()->SetActive(hasDarkOverlay);
    if (content == nullptr) return nullptr;
    content->transform()->SetLocalPosition({0, 0, 0});
    if (overlayView != nullptr)
        ::GameObjectExtensions::SetLayerRecursively(content, overlayView->ViewGameObject()->layer());
    auto* rect = content->GetComponent<RectTransform>();
    if (rect == nullptr) rect = content->AddComponent<RectTransform>();
    Stretch(rect);
    rect->SetPivot({0.5f, 0.5f});
    return content->GetComponent<TutorialStepContent>();
}

// The content parameter goes unused because the content is destroyed with the overlay. Controls
// come back only after the fade-out, so the view cannot be operated while the overlay is still
// showing.
Fibers::Routine
TutorialStepContentLoader::UnloadTutorialStepContent(TutorialStepContent* /*tutorialStepContent*/) {
    co_yield overlay_->DestroyOverlay();
    for (const auto& held : previouslyEnabledButtons_)
        if (auto* button = held.get()) button->SetEnabled(true);
    for (const auto& held : previouslyEnabledScrollRects_)
        if (auto* scroll = held.get()) scroll->SetEnabled(true);
}

// The step is held by reference and read again after the first yield, so it must outlive the whole
// run.
Fibers::Routine TutorialStepContentController::Run(const ITutorialStep& tutorialStep) {
    const std::string viewName = tutorialStep.ViewName();
    co_yield viewQuery_->WaitUntilViewReady(viewName);
    IView* view = viewQuery_->GetTutorialView(viewName);
    auto loader = loaderFactory_->CreateTutorialStepContentLoader(view);
    auto* content = loader->LoadTutorialStepContent(tutorialStep.TutorialStepContentName(),
                                                    tutorialStep.HasDarkOverlay());
    if (content != nullptr) {
        // Providers go before SetupElement, so an element can already use what its provider gave
        // it. An unknown id, or no registry at all, leaves the element as it is.
        for (auto* element : content->GetTutorialElements<ITutorialDataProviderElement>()) {
            if (auto provider =
                    dataProviders_ ? dataProviders_->GetDataProviderById(element->GetID()) : nullptr)
                provider->InitializeElement(element);
        }
        for (auto* element : content->GetTutorialElements<ITutorialSetupElement>())
            element->SetupElement(view);
        co_yield content->WaitForStepCompletion(viewQuery_);
        Engine::Ref<Engine::GameObject> contentObject(content->gameObject());
        // Teardown has to precede unloading, which destroys the elements; it is skipped if the
        // content object went away during the wait.
        if (contentObject.get() != nullptr) {
            for (auto* element : content->GetTutorialElements<ITutorialTeardownElement>())
                element->Teardown();
        }
    }
    // Reached with null content as well, since a failed load may still have switched controls off.
    co_yield loader->UnloadTutorialStepContent(content);
}

} // namespace KorvaneModules::ViewTutorials
