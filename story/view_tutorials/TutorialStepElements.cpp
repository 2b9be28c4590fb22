/*
 * Implements the behaviours a step's content can carry: conditions that end the step, such as a
 * press, a timeout, a hold or an element turning up, and elements that alter the view meanwhile,
 * such as activation, layer, scrolling, position or text. Many find their target in the step's
 * view through a path string and keep it as a Ref, since the view can go away in mid-step.
 * SetupElement stores targets and flags, the waits and per-frame methods work from these, and
 * Teardown undoes changes where a class has one. Behaviours that need a button pressed also open
 * the overlay's raycast blocker for it.
 */
#include "story/view_tutorials/TutorialStepElements.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"

#include <algorithm>

namespace KorvaneModules::ViewTutorials {

using Engine::UI::Button;

// The path may match anywhere in a button's hierarchy path, so "Shop/Buy" also takes
// "Shop/BuyAll". Inactive buttons are left out, and an empty path matches every active button
// under root.
std::vector<Button*> MatchingButtons(Engine::GameObject* root, const std::string& path) {
    std::vector<Button*> matches;
    if (!Engine::IsAlive(root)) return matches;
    for (auto* button : root->GetComponentsInChildren<Button>(false)) {
        if (GameObjectExtensions::GetHierarchyPath(button->gameObject()).find(path) != std::string::npos)
            matches.push_back(button);
    }
    return matches;
}

namespace {
// Enabling a button is not enough while the overlay lies on top; its rectangle must be allowed as
// well. With no blocker above the element there is nothing to open.
void AllowThroughOverlay(const Engine::Component& element, const std::vector<Button*>& buttons) {
    auto* blocker = FindRaycastBlockerAbove(element);
    if (blocker == nullptr) return;
    for (auto* button : buttons)
        blocker->AddAllowedTarget(button->GetComponent<Engine::UI::RectTransform>());
}
} // namespace

// --- Completion conditions ---

Fibers::Routine
TutorialCompleteStepOnAnyPress::WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery> query) {
    co_yield query->WaitForAnyInput(shouldIgnoreInput);
}

// An extension's wait time wins over the component's own value.
float TutorialCompleteStepOnTimeout::WaitTime() const {
    if (auto* extension = Extension()) return extension->GetWaitTime();
    return waitTime;
}

Fibers::Routine
TutorialCompleteStepOnTimeout::WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery>) {
    // The time is read as the wait begins, after the controller has run data providers and setup.
    co_yield Fibers::FiberHelper::Wait(WaitTime());
}

Fibers::Routine
TutorialCompleteOnPressAndHold::WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery>) {
    // The engine times the unbroken hold; a hold begun before this step counts from its start.
    float sinceStart = 0;
    // Yielding first keeps the frame time from before the step out of the sum.
    co_yield nullptr;
    while (true) {
        sinceStart += Engine::Time::deltaTime();
        // The smaller value wins, so an earlier press cannot finish the step at once. With a
        // holdDuration of 1 and a press already held for 5 seconds, 0.3 seconds into the step
        // gives 0.3 and the wait goes on until the step itself is 1 second old.
        if (std::min(sinceStart, Engine::Input::anyPressHeldTime()) >= holdDuration) co_return;
        co_yield nullptr;
    }
}

// On null, a flag tells WaitForCompleteStepCondition what to do: forceExit_ ends the step,
// retryBinding_ makes Update try again. Callers should bind buttons only when an element is
// returned.
Engine::Transform* TutorialElementButtonsStep::ResolveElement(IView* stepView) {
    stepView_ = stepView;
    stepViewObject_ = stepView ? stepView->ViewGameObject() : nullptr;
    const std::string& path = triggerStepCompleteViewElementPath.elementPath;
    if (stepViewObject_.get() == nullptr || path.empty()) {
        forceExit_ = true;
        return nullptr;
    }
    auto* found = ViewTutorialElementPathResolver::Resolve(stepView, path);
    // The view may create the element later, so this is a reason to retry and not to give up.
    if (found == nullptr) {
        retryBinding_ = true;
        return nullptr;
    }
    // Only the element's own switch is checked; one that is on beneath an inactive parent still
    // counts as found.
    if (!found->gameObject()->activeSelf()) {
        retryBinding_ = false;
        forceExit_ = true;
        return nullptr;
    }
    return found;
}

// The buttons are enabled here because the loader switched them off with the rest of the view.
// Clearing retryBinding_ even for an empty list stops the retries, and the wait then falls back to
// any input.
template <class Hook>
void TutorialElementButtonsStep::BindButtons(const std::vector<Button*>& buttons, Hook hook) {
    uiButtons_.clear();
    for (auto* button : buttons) {
        uiButtons_.emplace_back(button);
        button->SetEnabled(true);
        hook(button);
    }
    AllowThroughOverlay(*this, buttons);
    retryBinding_ = false;
}

void TutorialElementButtonsStep::Update() {
    // SetupElement is virtual, so the subclass's complete binding runs again each frame until
    // ResolveElement settles the matter.
    if (retryBinding_) SetupElement(stepView_);
}

Fibers::Routine
TutorialElementButtonsStep::WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery> query) {
    // The flags and uiButtons_ mean something only once binding has succeeded or been given up, so
    // the checks below have to wait for that.
    while (retryBinding_)
        co_yield nullptr;
    if (forceExit_) co_return;
    // The element exists but no active button matched its path, so any press completes the step.
    if (uiButtons_.empty()) {
        co_yield query->WaitForAnyInput(false);
        co_return;
    }
    // A step must not hold the screen for a tap its buttons refuse: once every one has stayed
    // switched off (its own flag, or hidden) for a while, the step ends as if they were missing. The
    // wait lets a button that is off for a moment (a refresh, a fade) come back.
    float refusedFor = 0;
    // Ends on a press or when the view's object is gone, whichever comes first.
    while (!pressed_ && stepViewObject_.get() != nullptr) {
        // One usable button is enough to keep waiting; a destroyed one counts as refusing.
        const bool anyCanAct = std::any_of(uiButtons_.begin(), uiButtons_.end(), [](const auto& held) {
            const Button* button = held.get();
            return button != nullptr && button->interactable() && button->gameObject()->activeInHierarchy();
        });
        // A single usable frame sets the sum back to 0, so separate short outages do not add up.
        // Unscaled time keeps counting even when game time is slowed or paused.
        refusedFor = anyCanAct ? 0 : refusedFor + Engine::Time::unscaledDeltaTime();
        if (refusedFor >= kRefusedTargetSeconds) co_return;
        co_yield nullptr;
    }
}

void TutorialCompleteStepOnElement::SetupElement(IView* stepView) {
    auto* found = ResolveElement(stepView);
    if (found == nullptr) return;
    const std::string& path = triggerStepCompleteViewElementPath.elementPath;
    // A path starting with ".." leaves the view, so a search under the view's object could miss
    // the target; the resolved element becomes the search root instead. The leading "../" is cut
    // off: "../Footer/Ok" is matched as "Footer/Ok".
    const bool climbs = path.rfind("..", 0) == 0;
    // The min keeps substr in range for a bare "..", which becomes an empty path and so takes
    // every active button under the found element.
    auto buttons =
        climbs ? MatchingButtons(found->gameObject(), path.substr(std::min<std::size_t>(3, path.size())))
               : MatchingButtons(stepViewObject_.get(), path);
    // Handles from an earlier call go first, so the list holds only those of the current binding.
    listeners_.clear();
    BindButtons(buttons, [this](Button* button) {
        listeners_.push_back(button->onClick().AddListener([this] { pressed_ = true; }));
    });
}

void TutorialCompleteStepOnElement::Teardown() {
    // The buttons stay enabled: the loader restores only what it switched off.
    listeners_.clear();
}

void TutorialPointerDownTrigger::OnPointerDown(Engine::UI::PointerEventData&) {
    // Works on a copy because an entry may change the list while it runs, for instance by leading
    // to DropTriggerEntries, which would invalidate the iteration.
    auto entries = pointerDownEntries;
    for (auto& entry : entries)
        if (entry) entry();
}

// Starts from a clean press flag on every call, the retries from Update included.
void TutorialCompleteStepDownOnElement::SetupElement(IView* stepView) {
    pressed_ = false;
    addedTriggers_.clear();
    if (ResolveElement(stepView) == nullptr) return;
    BindButtons(MatchingButtons(stepViewObject_.get(), triggerStepCompleteViewElementPath.elementPath),
                [this](Button* button) {
                    // An existing trigger is reused, so repeated steps on one button do not pile
                    // up components.
                    auto* trigger = button->GetComponent<TutorialPointerDownTrigger>();
                    if (trigger == nullptr)
                        trigger = button->gameObject()->AddComponent<TutorialPointerDownTrigger>();
                    // The entry captures this component by raw pointer, so it has to be dropped
                    // before the component goes away.
                    trigger->pointerDownEntries.push_back([this] { pressed_ = true; });
                    addedTriggers_.emplace_back(trigger);
                });
}

// The trigger components themselves stay on the buttons with empty lists, ready for the next step
// that needs them.
void TutorialCompleteStepDownOnElement::DropTriggerEntries() {
    for (const auto& held : addedTriggers_)
        if (auto* trigger = held.get()) trigger->pointerDownEntries.clear();
    addedTriggers_.clear();
}

void TutorialCompleteStepDownOnElement::Teardown() {
    DropTriggerEntries();
    uiButtons_.clear();
    stepView_ = nullptr;
    stepViewObject_ = nullptr;
    // Clearing retryBinding_ also keeps Update from binding again after teardown.
    pressed_ = retryBinding_ = forceExit_ = false;
}

// A first attempt only: a target that is missing now is looked up again every frame by the wait.
void TutorialCompleteStepWaitForElement::SetupElement(IView* stepView) {
    stepView_ = stepView;
    stepViewObject_ = stepView ? stepView->ViewGameObject() : nullptr;
    if (!triggerStepCompleteViewElementPath.elementPath.empty())
        elementToWaitFor_ = ViewTutorialElementPathResolver::Resolve(
            stepView, triggerStepCompleteViewElementPath.elementPath);
}

Fibers::Routine
TutorialCompleteStepWaitForElement::WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery>) {
    // An empty path names nothing to wait for: the step goes on rather than waiting for ever.
    if (triggerStepCompleteViewElementPath.elementPath.empty()) co_return;
    while (elementToWaitFor_.get() == nullptr) {
        // With the view gone the element can no longer turn up, so the step ends without the extra
        // delay.
        if (stepViewObject_.get() == nullptr) co_return;
        elementToWaitFor_ = ViewTutorialElementPathResolver::Resolve(
            stepView_, triggerStepCompleteViewElementPath.elementPath);
        if (elementToWaitFor_.get() != nullptr) break;
        co_yield nullptr;
    }
    // The delay counts from the moment the element is found, or from the start of the wait if it
    // was there already.
    co_yield Fibers::FiberHelper::Wait(delay);
}

// --- Element behaviours ---

void TutorialElementActivator::SetupElement(IView* stepView) {
    if (elementPathToChangeActivation.elementPath.empty()) return;
    auto* found =
        ViewTutorialElementPathResolver::Resolve(stepView, elementPathToChangeActivation.elementPath);
    if (found == nullptr) return;
    targetObject_ = found->gameObject();
    // The state must be read before SetActive below, or Teardown would restore the changed value.
    previousState_ = found->gameObject()->activeSelf();
    found->gameObject()->SetActive(shouldActivate);
}

void TutorialElementActivator::Teardown() {
    // If no target was found the Ref is empty and nothing is restored.
    if (shouldRevertActiveStateOnTeardown)
        if (auto* target = targetObject_.get()) target->SetActive(previousState_);
}

TutorialElementDelayedActivator::TutorialElementDelayedActivator()
    : fiber_(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update)) {}

// Covers the case where the content is destroyed without Teardown; otherwise the fiber could go on
// running after its owner.
TutorialElementDelayedActivator::~TutorialElementDelayedActivator() {
    if (fiber_) fiber_->Terminate();
}

void TutorialElementDelayedActivator::SetupElement(IView*) {
    // The object hides itself, and the delay runs in a separate fiber so that it does not hang on
    // the object just switched off.
    gameObject()->SetActive(false);
    Engine::Ref<Engine::GameObject> self(gameObject());
    // The Ref is passed as a parameter, so it lives in the coroutine's frame, and an object
    // destroyed during the delay is simply skipped.
    fiber_->Start([](Engine::Ref<Engine::GameObject> object, float seconds) -> Fibers::Routine {
        co_yield Fibers::FiberHelper::Wait(seconds);
        if (auto* o = object.get()) o->SetActive(true);
    }(self, delay));
}

// Cancels a pending activation; an object already shown is left as it is.
void TutorialElementDelayedActivator::Teardown() {
    fiber_->Terminate();
}

void TutorialElementDisableScroller::SetupElement(IView* stepView) {
    auto* root = stepView ? stepView->ViewGameObject() : nullptr;
    if (!Engine::IsAlive(root)) return;
    // TutorialStepContentLoader has already switched off the view's enabled scroll rects, so this
    // catches active ones enabled since, those in the step's own content included.
    for (auto* scroll : root->GetComponentsInChildren<Engine::UI::ScrollRect>(false)) {
        if (!scroll->enabled()) continue;
        scroll->SetEnabled(false);
        // Recorded only if it was enabled a moment ago, so Teardown does not switch on a scroll
        // rect that was off beforehand.
        if (enableOnTeardown) scrollRectsToReenable_.emplace_back(scroll);
    }
}

void TutorialElementDisableScroller::Teardown() {
    for (const auto& held : scrollRectsToReenable_)
        if (auto* scroll = held.get()) scroll->SetEnabled(true);
    scrollRectsToReenable_.clear();
}

void TutorialElementEnableButtons::SetupElement(IView* stepView) {
    const std::string& path = enableButtonsViewElementPath.elementPath;
    // Resolving serves only as a check that the element exists; the buttons themselves are picked
    // by the looser path match. There is no retry, so an element that appears later has no effect
    // here.
    if (path.empty() || ViewTutorialElementPathResolver::Resolve(stepView, path) == nullptr) return;
    auto buttons = MatchingButtons(stepView->ViewGameObject(), path);
    for (auto* button : buttons)
        button->SetEnabled(true);
    AllowThroughOverlay(*this, buttons);
}

void TutorialElementFollower::SetupElement(IView* stepView) {
    storedView_ = stepView;
    storedViewObject_ = stepView ? stepView->ViewGameObject() : nullptr;
    transformToFollow_ =
        ViewTutorialElementPathResolver::Resolve(stepView, followTutorialViewElementPath.elementPath);
    // Called at once so the element is in place before its first per-frame update.
    Follow();
}

// Looks the target up again whenever it is lost, which also covers a view that rebuilds its
// elements. While the view lives but the target is missing, the last position is kept; once the
// view's object is gone, the element goes to the origin.
void TutorialElementFollower::Follow() {
    auto* own = gameObject()->transform();
    if (transformToFollow_.get() == nullptr) {
        if (storedViewObject_.get() == nullptr) {
            own->SetPosition({0, 0, 0});
            return;
        }
        transformToFollow_ =
            ViewTutorialElementPathResolver::Resolve(storedView_, followTutorialViewElementPath.elementPath);
        if (transformToFollow_.get() == nullptr) return;
    }
    const Engine::Vector3 target = transformToFollow_.get()->position();
    if (auto* canvas = GetComponentInParent<Engine::UI::Canvas>()) {
        // The target's world position is turned into the canvas's local space, and only x and y
        // are taken so that the element keeps its own depth. As the result is set relative to the
        // parent, it lines up when the parent shares the canvas's origin and scale.
        const Engine::Vector3 local = canvas->gameObject()->transform()->InverseTransformPoint(target);
        own->SetLocalPosition({local.x, local.y, own->localPosition().z});
    } else {
        own->SetPosition(target);
    }
}

void TutorialElementKeywordReplacer::SetupElement(IView*) {
    auto* extension = Extension();
    auto* text = label.get();
    if (extension == nullptr || text == nullptr) return;
    auto replacements = extension->GetKeywordReplacements();
    if (!replacements) return;
    std::string result = text->text();
    // With key "name" and value "Ada", "Hi {name}" becomes "Hi Ada". Each pair works on the result
    // of the previous ones, so a token inside an inserted value can still be replaced by a later
    // pair.
    for (const auto& [key, value] : *replacements) {
        const std::string token = "{" + key + "}";
        // The search resumes after the inserted value, so a value that contains its own token does
        // not loop for ever.
        for (std::size_t at = result.find(token); at != std::string::npos;
             at = result.find(token, at + value.size()))
            result.replace(at, token.size(), value);
    }
    text->SetText(result);
}

void TutorialElementLayerChanger::SetupElement(IView* stepView) {
    auto* found = ViewTutorialElementPathResolver::Resolve(stepView, elementPathToChangeLayer.elementPath);
    if (found == nullptr) return;
    foundElementToChangeLayer_ = found->gameObject();
    // Must be read before the layer is changed, as OnDisable puts this value back.
    originalLayer_ = found->gameObject()->layer();
    GameObjectExtensions::SetLayerRecursively(found->gameObject(), gameObject()->layer());
}

// Tied to disabling, so the layer comes back even when no Teardown is called.
void TutorialElementLayerChanger::OnDisable() {
    if (auto* element = foundElementToChangeLayer_.get())
        GameObjectExtensions::SetLayerRecursively(element, originalLayer_);
}

// Only the target's own canvas group is consulted, not those above it. An alpha of 0.4 counts as
// hidden and 0.5 as visible, so the object can appear halfway through a fade; without a group,
// being active is enough.
bool TutorialElementWaitForTargetToBeVisible::IsVisible() const {
    auto* target = target_.get();
    if (target == nullptr || !target->gameObject()->activeInHierarchy()) return false;
    auto* group = target->gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    return group == nullptr || group->alpha() >= 0.5f;
}

void TutorialElementWaitForTargetToBeVisible::SetupElement(IView* stepView) {
    target_ = ViewTutorialElementPathResolver::Resolve(stepView, targetPath.elementPath);
    // With no target nothing is hidden, so objectToActivate keeps the state it has in the content.
    if (target_.get() == nullptr) return;
    targetCanvasGroup_ = target_.get()->gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (!IsVisible())
        if (auto* object = objectToActivate.get()) object->SetActive(false);
}

// Works in one direction: it switches the object on once the target is visible and does not hide
// it if the target vanishes later. Running after the frame's Update calls, it sees the alpha they
// set.
void TutorialElementWaitForTargetToBeVisible::LateUpdate() {
    auto* object = objectToActivate.get();
    if (object != nullptr && IsVisible() && !object->activeInHierarchy()) object->SetActive(true);
}

} // namespace KorvaneModules::ViewTutorials
