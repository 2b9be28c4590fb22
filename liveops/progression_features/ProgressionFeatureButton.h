/*
 * Ties a progression feature's side button to the coroutine that a press starts. Presses pass
 * through two signals: the button raises its own, and the controller raises a second one after
 * checking the feature's state, so listeners such as the flow handler stay subscribed while
 * buttons come and go. The controller must receive its activator through Init before a button is
 * created. Flows are made per press by the flow factory and run on the handler's fiber.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::Analytics {
class IAnalytics;
}

namespace FeaturesCommon::ProgressionFeature {

// Incomplete types are enough here, because the classes below hold them in shared_ptr, which
// carries its deleter from the place where the object was made.
class IProgressionFeatureActivator;
class IProgressionFeatureAssets;
class IProgressionFeatureClient;
class IProgressionFeatureConfigGetter;
class IProgressionFeaturesModel;
struct ProgressionFeature;
struct ProgressionFeatureConfigEntry;

// A progression feature's side button: a locked preview with its unlock level, or the normal
// button that starts the feature's button flow.
class ProgressionFeatureButton : public KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance {
public:
    ProgressionFeatureButton() = default;
    // buttonPressed_ is not copied, so a copy starts with a signal of its own and no listeners. A
    // field added to the class must be added here too, or copies get its default.
    ProgressionFeatureButton(const ProgressionFeatureButton& other)
        : FeatureSideButtonInstance(other), previewStateRoot(other.previewStateRoot),
          normalStateRoot(other.normalStateRoot), previewUnlockText(other.previewUnlockText),
          previewUnlockTextString(other.previewUnlockTextString) {}

    // Each may be absent from the template.
    Engine::Ref<Engine::GameObject> previewStateRoot;
    Engine::Ref<Engine::GameObject> normalStateRoot;
    Engine::Ref<Engine::UI::Text> previewUnlockText;
    // Goes through L::Get before formatting, so a translation must keep {0} for the unlock level
    // to appear.
    std::string previewUnlockTextString = "Unlock at level \n{0}";

    Engine::Signal<>& ButtonPressed() { return buttonPressed_; }
    // Bound to the button's press.
    void InvokeButtonPressed() { buttonPressed_.Raise(); }
    // Called on creation and again by PlayAnimations, so an override must cope with being given
    // the same state twice.
    virtual void SetPreviewState(bool isPreviewButton, std::int32_t unlockAtLevel);

private:
    Engine::Signal<> buttonPressed_;
};

class IProgressionFeatureButtonController {
public:
    virtual ~IProgressionFeatureButtonController() = default;
    virtual Engine::Signal<>& ButtonPressed() = 0;
    virtual void ButtonCreated(ProgressionFeatureButton* button, const std::string& featureId) = 0;
    virtual void ButtonDestroyed() = 0;
    virtual void Init(std::shared_ptr<IProgressionFeatureActivator> activator) = 0;
};

// Drives the one button of a feature; feature modules derive their controllers from it.
class ProgressionFeatureButtonController
    : public IProgressionFeatureButtonController,
      public KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator {
public:
    // The controller's own signal, which outlasts each button: a listener subscribes once and
    // keeps hearing presses from later instances.
    Engine::Signal<>& ButtonPressed() override { return buttonPressed_; }
    void ButtonCreated(ProgressionFeatureButton* button, const std::string& featureId) override;
    void ButtonDestroyed() override;
    // Stores the activator that the other methods dereference without a check, so it has to run
    // before the controller is given a button or asked for animations.
    void Init(std::shared_ptr<IProgressionFeatureActivator> activator) override {
        activator_ = std::move(activator);
    }
    // Moves the button between its preview and normal state when the feature unlocks.
    Fibers::Routine PlayAnimations() override;
    bool HasAnimationsToPlay() override;
    // Null between buttons, and also once the engine has destroyed the instance.
    ProgressionFeatureButton* ButtonInstance() const { return button_.get(); }

protected:
    // Runs with the button's state already set but its press not yet subscribed.
    virtual void OnButtonInstanceCreated() {}
    virtual void OnButtonInstanceDestroyed() {}
    const std::shared_ptr<IProgressionFeatureActivator>& Activator() const { return activator_; }

private:
    void OnPressed();

    std::shared_ptr<IProgressionFeatureActivator> activator_;
    Engine::Ref<ProgressionFeatureButton> button_;
    bool holdsButton_ = false;
    // The state last applied by PlayAnimations, not by ButtonCreated. It starts false, so a
    // feature first shown in preview has one animation pending, which applies the preview state
    // again.
    bool inPreviewState_ = false;
    Engine::Signal<> buttonPressed_;
    Engine::Subscription pressed_;
};

class IProgressionFeatureButtonEvents {
public:
    virtual ~IProgressionFeatureButtonEvents() = default;
    virtual Engine::Signal<const std::string&>& Refresh() = 0;
    virtual void RefreshFeatureButton(const std::string& featureId) = 0;
};

// Shared by every progression feature: modules redraw the button of the id they hear.
class ProgressionFeatureButtonEvents final : public IProgressionFeatureButtonEvents {
public:
    Engine::Signal<const std::string&>& Refresh() override { return refresh_; }
    // Every listener receives each id and has to compare it with its own.
    void RefreshFeatureButton(const std::string& featureId) override { refresh_.Raise(featureId); }

private:
    Engine::Signal<const std::string&> refresh_;
};

// Creates and destroys the side button of one feature on request. Since its controller holds a
// single button, an instance must be destroyed before the next is created.
class ProgressionFeatureSideButtonFactory final
    : public KorvaneModules::FeatureSideButtons::IFeatureSideButtonFactory {
public:
    ProgressionFeatureSideButtonFactory(
        std::string featureId, std::shared_ptr<IProgressionFeatureAssets> assets,
        std::shared_ptr<IProgressionFeatureActivator> activator,
        std::shared_ptr<ProgressionFeatureButtonController> buttonController,
        std::shared_ptr<IProgressionFeatureClient> client,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animators);

    std::string Id() override { return featureId_; }
    bool CanBeShown() override;
    KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* CreateInstance() override;
    void DestroyInstance(KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* instance) override;

private:
    std::string featureId_;
    std::shared_ptr<IProgressionFeatureAssets> assets_;
    std::shared_ptr<IProgressionFeatureActivator> activator_;
    std::shared_ptr<ProgressionFeatureButtonController> buttonController_;
    std::shared_ptr<IProgressionFeatureClient> client_;
    // May be null; the controller is then not registered for animations.
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animators_;
};

// What pressing the button does: the views its configuration opens on a press, then the
// feature's own routine. One button flow runs at a time in the whole game.
class ProgressionFeatureButtonFlow final : public Fibers::IFiberRunnable {
public:
    ProgressionFeatureButtonFlow(std::shared_ptr<const ProgressionFeature> feature,
                                 std::shared_ptr<const ProgressionFeatureConfigEntry> entry,
                                 std::shared_ptr<IProgressionFeaturesModel> model,
                                 std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : feature_(std::move(feature)), entry_(std::move(entry)), model_(std::move(model)),
          analytics_(std::move(analytics)) {}

    Fibers::Routine Run() override;
    // Nothing to do here: the cleanup hangs on the exit handlers that Views and FeatureRoutine
    // yield.
    void OnExit() override {}

    // The id of the feature whose button flow runs; empty when none does.
    static const std::string& RunningFlowId();

private:
    // The id is passed by value because a coroutine keeps a reference parameter as a reference,
    // which could dangle after a suspension.
    Fibers::Routine Views(std::string featureId);
    Fibers::Routine FeatureRoutine(std::string featureId);

    std::shared_ptr<const ProgressionFeature> feature_;
    // Null when no configuration was found for the feature.
    std::shared_ptr<const ProgressionFeatureConfigEntry> entry_;
    std::shared_ptr<IProgressionFeaturesModel> model_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

class ProgressionFeatureButtonFlowFactory {
public:
    ProgressionFeatureButtonFlowFactory(std::shared_ptr<IProgressionFeaturesModel> model,
                                        std::shared_ptr<IProgressionFeatureConfigGetter> configGetter,
                                        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : model_(std::move(model)), configGetter_(std::move(configGetter)), analytics_(std::move(analytics)) {
    }
    std::shared_ptr<ProgressionFeatureButtonFlow>
    CreateFlow(std::shared_ptr<const ProgressionFeature> feature);

private:
    std::shared_ptr<IProgressionFeaturesModel> model_;
    std::shared_ptr<IProgressionFeatureConfigGetter> configGetter_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// Starts the feature's button flow on a press, unless it runs already.
class ProgressionFeatureButtonFlowHandler {
public:
    ProgressionFeatureButtonFlowHandler(std::shared_ptr<const ProgressionFeature> feature,
                                        IProgressionFeatureButtonController& buttonController,
                                        std::shared_ptr<ProgressionFeatureButtonFlowFactory> flowFactory);
    ~ProgressionFeatureButtonFlowHandler();
    // The press subscription captures this, so a copied handler would hold a callback into the old
    // object.
    ProgressionFeatureButtonFlowHandler(const ProgressionFeatureButtonFlowHandler&) = delete;
    ProgressionFeatureButtonFlowHandler& operator=(const ProgressionFeatureButtonFlowHandler&) = delete;

    bool IsRunning() const { return !fiber_.IsTerminated(); }

private:
    void OnPressed();

    std::shared_ptr<const ProgressionFeature> feature_;
    std::shared_ptr<ProgressionFeatureButtonFlowFactory> flowFactory_;
    // Has to count as terminated before its first Start, as OnPressed starts nothing on a running
    // fiber.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    Engine::Subscription pressed_;
};

} // namespace FeaturesCommon::ProgressionFeature
