#pragma once

#include "board/visuals/game/util/ExtensibleVisual.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/PointerEventData.h"
#include "story/view_tutorials/TutorialStepContent.h"
#include "story/view_tutorials/TutorialViews.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fibers {
class Fiber;
}

namespace KorvaneModules::ViewTutorials {

// The active buttons at and below `root` whose hierarchy path holds `path`.
std::vector<Engine::UI::Button*> MatchingButtons(Engine::GameObject* root, const std::string& path);

// --- Completion conditions ---

class TutorialCompleteStepOnAnyPress final : public Engine::Component, public ITutorialCompleteStep {
public:
    bool shouldIgnoreInput = true;
    Fibers::Routine
    WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery> tutorialViewQuery) override;
};

class TutorialCompleteStepOnTimeout final
    : public ExtensibleVisual<class TutorialCompleteStepOnTimeoutExtension>,
      public ITutorialCompleteStep {
public:
    class IExtension {
    public:
        virtual ~IExtension() = default;
        virtual float GetWaitTime() = 0;
    };
    float waitTime = 0;
    float WaitTime() const;
    Fibers::Routine
    WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery> tutorialViewQuery) override;
};
class TutorialCompleteStepOnTimeoutExtension : public Engine::Component,
                                               public TutorialCompleteStepOnTimeout::IExtension {};

class TutorialCompleteOnPressAndHold final : public Engine::Component, public ITutorialCompleteStep {
public:
    float holdDuration = 1;
    Fibers::Routine
    WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery> tutorialViewQuery) override;
};

// What the steps that end on a press of the element's buttons share: the element is looked up in
// the step's view, bound in the first frame it exists; its buttons take touches through the
// overlay; a step whose element has no button waits for any input.
class TutorialElementButtonsStep : public Engine::ScriptBehaviour,
                                   public ITutorialCompleteStep,
                                   public ITutorialSetupElement,
                                   public ITutorialTeardownElement,
                                   public ITutorialElementViewPath {
public:
    TutorialViewElementPath triggerStepCompleteViewElementPath;
    TutorialViewElementPath ViewElementPath() const override { return triggerStepCompleteViewElementPath; }
    void Update() override;
    Fibers::Routine
    WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery> tutorialViewQuery) override;
    const std::vector<Engine::Ref<Engine::UI::Button>>& Buttons() const { return uiButtons_; }

    // How long every bound button may refuse taps before the step gives up on them.
    static constexpr float kRefusedTargetSeconds = 1.0f;

protected:
    // The element at the path, or null: not there yet (looked up again next frame) or not shown
    // (the step ends at once).
    Engine::Transform* ResolveElement(IView* stepView);
    // Enables the buttons, lets them through the overlay and keeps them.
    // Hook is called on each button as it is bound.
    template <class Hook> void BindButtons(const std::vector<Engine::UI::Button*>& buttons, Hook hook);

    bool pressed_ = false;
    std::vector<Engine::Ref<Engine::UI::Button>> uiButtons_;
    IView* stepView_ = nullptr;
    Engine::Ref<Engine::GameObject> stepViewObject_;
    bool retryBinding_ = false;
    bool forceExit_ = false;
};

// Ends the step when one of the element's buttons is clicked.
class TutorialCompleteStepOnElement final : public TutorialElementButtonsStep {
public:
    void SetupElement(IView* stepView) override;
    void Teardown() override;

private:
    std::vector<Engine::Subscription> listeners_;
};

// A pointer-down callback list on a button's object.
class TutorialPointerDownTrigger final : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    std::vector<std::function<void()>> pointerDownEntries;
};

// Ends the step when one of the element's buttons is pressed down.
class TutorialCompleteStepDownOnElement final : public TutorialElementButtonsStep {
public:
    void SetupElement(IView* stepView) override;
    void Teardown() override;
    // A step destroyed without its teardown leaves no handler of its own on the buttons' triggers.
    void OnDestroy() override { DropTriggerEntries(); }

private:
    void DropTriggerEntries();
    std::vector<Engine::Ref<TutorialPointerDownTrigger>> addedTriggers_;
};

class TutorialCompleteStepWaitForElement final : public Engine::Component,
                                                 public ITutorialCompleteStep,
                                                 public ITutorialSetupElement,
                                                 public ITutorialElementViewPath {
public:
    TutorialViewElementPath triggerStepCompleteViewElementPath;
    float delay = 0;
    TutorialViewElementPath ViewElementPath() const override { return triggerStepCompleteViewElementPath; }
    void SetupElement(IView* stepView) override;
    Fibers::Routine
    WaitForCompleteStepCondition(std::shared_ptr<ITutorialViewQuery> tutorialViewQuery) override;

private:
    Engine::Ref<Engine::Transform> elementToWaitFor_;
    IView* stepView_ = nullptr;
    Engine::Ref<Engine::GameObject> stepViewObject_;
};

// --- Element behaviours ---

class TutorialElementActivator final : public Engine::Component,
                                       public ITutorialSetupElement,
                                       public ITutorialTeardownElement {
public:
    bool shouldActivate = false;
    bool shouldRevertActiveStateOnTeardown = false;
    TutorialViewElementPath elementPathToChangeActivation;
    void SetupElement(IView* stepView) override;
    void Teardown() override;

private:
    bool previousState_ = false;
    Engine::Ref<Engine::GameObject> targetObject_;
};

class TutorialElementDelayedActivator final : public Engine::Component,
                                              public ITutorialSetupElement,
                                              public ITutorialTeardownElement {
public:
    TutorialElementDelayedActivator();
    ~TutorialElementDelayedActivator() override;
    float delay = 0;
    void SetupElement(IView* stepView) override;
    void Teardown() override;

private:
    std::unique_ptr<Fibers::Fiber> fiber_;
};

class TutorialElementDisableScroller final : public Engine::Component,
                                             public ITutorialSetupElement,
                                             public ITutorialTeardownElement {
public:
    bool enableOnTeardown = true;
    void SetupElement(IView* stepView) override;
    void Teardown() override;

private:
    std::vector<Engine::Ref<Engine::UI::ScrollRect>> scrollRectsToReenable_;
};

class TutorialElementEnableButtons final : public Engine::Component,
                                           public ITutorialSetupElement,
                                           public ITutorialElementViewPath {
public:
    TutorialViewElementPath enableButtonsViewElementPath;
    TutorialViewElementPath ViewElementPath() const override { return enableButtonsViewElementPath; }
    void SetupElement(IView* stepView) override;
};

class TutorialElementFollower final : public Engine::ScriptBehaviour,
                                      public ITutorialSetupElement,
                                      public ITutorialElementViewPath {
public:
    TutorialViewElementPath followTutorialViewElementPath;
    TutorialViewElementPath ViewElementPath() const override { return followTutorialViewElementPath; }
    void SetupElement(IView* stepView) override;
    void Update() override { Follow(); }

private:
    void Follow();
    Engine::Ref<Engine::Transform> transformToFollow_;
    IView* storedView_ = nullptr;
    Engine::Ref<Engine::GameObject> storedViewObject_;
};

class TutorialElementKeywordReplacerExtension;
class TutorialElementKeywordReplacer final : public ExtensibleVisual<TutorialElementKeywordReplacerExtension>,
                                             public ITutorialSetupElement {
public:
    Engine::Ref<Engine::UI::RichTextLabel> label;
    void SetupElement(IView* stepView) override;
};
// Fills the keywords; a data provider registered under its id may fill it first.
class TutorialElementKeywordReplacerExtension : public Engine::Component,
                                                public ITutorialDataProviderElement {
public:
    virtual std::optional<std::map<std::string, std::string>> GetKeywordReplacements() = 0;
};

class TutorialElementLayerChanger final : public Engine::ScriptBehaviour,
                                          public ITutorialSetupElement,
                                          public ITutorialElementViewPath {
public:
    TutorialViewElementPath elementPathToChangeLayer;
    TutorialViewElementPath ViewElementPath() const override { return elementPathToChangeLayer; }
    void SetupElement(IView* stepView) override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::GameObject> foundElementToChangeLayer_;
    int originalLayer_ = 0;
};

class TutorialElementWaitForTargetToBeVisible final : public Engine::ScriptBehaviour,
                                                      public ITutorialSetupElement,
                                                      public ITutorialElementViewPath {
public:
    TutorialViewElementPath targetPath;
    Engine::Ref<Engine::GameObject> objectToActivate;
    TutorialViewElementPath ViewElementPath() const override { return targetPath; }
    void SetupElement(IView* stepView) override;
    void LateUpdate() override;

private:
    bool IsVisible() const;
    Engine::Ref<Engine::Transform> target_;
    Engine::Ref<Engine::UI::CanvasGroup> targetCanvasGroup_;
};

} // namespace KorvaneModules::ViewTutorials
