/*
 * Puts one on/off interface over the haptics and audio settings and binds switch components to it.
 * When a switch of type T is enabled, its lifecycle handler asks the factory for a controller,
 * initializes it and keeps it until the component is torn down. The controller holds the same
 * IToggleSettings object as the other controllers of that kind, so clicks on different switches
 * reach one setting. The settings classes store no value of their own; they read it from the
 * underlying service each time.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <map>
#include <memory>

namespace Code::UI {
class ToggleButton;
}
namespace KorvaneModules::AudioSystem {
class IAudioSettings;
}
namespace KorvaneModules::HapticFeedback {
class IHapticFeedbackSettings;
}

namespace Code::Settings {

// There is no change signal at this level, so a switch controller reads IsEnabled once, in
// Initialize, and afterwards only calls Toggle.
class IToggleSettings {
public:
    virtual ~IToggleSettings() = default;
    virtual bool IsEnabled() = 0;
    virtual void Toggle() = 0;
};
// These three interfaces add no members; being distinct types is what lets each setting be
// registered and asked for separately.
class IHapticsToggleSettings : public virtual IToggleSettings {};
class IMusicToggleSettings : public virtual IToggleSettings {};
class ISoundsEffectsToggleSettings : public virtual IToggleSettings {};

class HapticsToggleSettings final : public IHapticsToggleSettings {
public:
    explicit HapticsToggleSettings(
        std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSettings> settings)
        : settings_(std::move(settings)) {}
    bool IsEnabled() override;
    void Toggle() override;

private:
    std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSettings> settings_;
};

class MusicToggleSettings final : public IMusicToggleSettings {
public:
    explicit MusicToggleSettings(std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> settings)
        : settings_(std::move(settings)) {}
    bool IsEnabled() override;
    void Toggle() override;

private:
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> settings_;
};

class SoundEffectsToggleSettings final : public ISoundsEffectsToggleSettings {
public:
    explicit SoundEffectsToggleSettings(std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> settings)
        : settings_(std::move(settings)) {}
    bool IsEnabled() override;
    void Toggle() override;

private:
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> settings_;
};

// A switch component that binds itself to its setting whenever it is enabled, on any view.
class SettingsToggleButton : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    // Template setting.
    Engine::Ref<Code::UI::ToggleButton> toggleButton;
    // Raised by the controller when the inner toggle is clicked. Raising it directly has the same
    // effect on the setting.
    Engine::Signal<>& Clicked() { return clicked_; }

private:
    Engine::Signal<> clicked_;
};

// The subclasses differ only in type, which picks the lifecycle handler and through it the setting
// that a switch drives.
class HapticsToggleButton final : public SettingsToggleButton {};
class MusicToggleButton final : public SettingsToggleButton {};
class SoundEffectsToggleButton final : public SettingsToggleButton {};

class ISettingsToggleButtonController {
public:
    virtual ~ISettingsToggleButtonController() = default;
    virtual void Initialize() = 0;
    virtual void TearDown() = 0;
};

// Call Initialize once after construction and TearDown when the component is disabled or its
// handler is destroyed.
class SettingsToggleButtonController final : public ISettingsToggleButtonController {
public:
    SettingsToggleButtonController(SettingsToggleButton* button, std::shared_ptr<IToggleSettings> settings)
        : button_(button), settings_(std::move(settings)) {}
    // Shows the setting and forwards taps to it.
    void Initialize() override;
    void TearDown() override;

private:
    // Looked up again on each click and checked for null, so a component that has gone away is
    // skipped.
    Engine::Ref<SettingsToggleButton> button_;
    std::shared_ptr<IToggleSettings> settings_;
    Engine::Subscription toggleClicked_;
    Engine::Subscription clicked_;
};

class ISettingsToggleButtonControllerFactory {
public:
    virtual ~ISettingsToggleButtonControllerFactory() = default;
    virtual std::shared_ptr<ISettingsToggleButtonController> Create(SettingsToggleButton* button) = 0;
};

// Bound to one setting at construction, so the handler for a kind of switch can create controllers
// without knowing which setting they drive.
class SettingsToggleButtonControllerFactory final : public ISettingsToggleButtonControllerFactory {
public:
    explicit SettingsToggleButtonControllerFactory(std::shared_ptr<IToggleSettings> settings)
        : settings_(std::move(settings)) {}
    std::shared_ptr<ISettingsToggleButtonController> Create(SettingsToggleButton* button) override {
        return std::make_shared<SettingsToggleButtonController>(button, settings_);
    }

private:
    std::shared_ptr<IToggleSettings> settings_;
};

// Holds one controller for each component of type T that is currently initialized.
template <class T>
class SettingsToggleButtonLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<T> {
public:
    using Base = KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<T>;
    // With EnableDisable timing a switch gets a new controller each time it is enabled, and so
    // shows the setting's value at that moment.
    explicit SettingsToggleButtonLifecycleHandler(
        std::shared_ptr<ISettingsToggleButtonControllerFactory> factory)
        : Base(Base::InitializationTiming::EnableDisable), factory_(std::move(factory)) {}
    // Switches may still be enabled when the handler goes, so their remaining controllers are torn
    // down here.
    ~SettingsToggleButtonLifecycleHandler() override {
        for (auto& [button, controller] : controllers_)
            controller->TearDown();
    }

    void InitializeComponent(T* component) override {
        auto controller = factory_->Create(component);
        controller->Initialize();
        controllers_[component] = std::move(controller);
    }
    // A component with no controller is ignored, so a repeated teardown does nothing.
    void TeardownComponent(T* component) override {
        auto found = controllers_.find(component);
        if (found == controllers_.end()) return;
        found->second->TearDown();
        controllers_.erase(found);
    }
    std::size_t ControllerCount() const { return controllers_.size(); }

private:
    std::shared_ptr<ISettingsToggleButtonControllerFactory> factory_;
    // The component pointer serves only as a lookup key; the handler does not own the component.
    std::map<const T*, std::shared_ptr<ISettingsToggleButtonController>> controllers_;
};

class SettingsSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SettingsSystemComposer(
        std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSettings> hapticFeedbackSettings,
        std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings);

    // Published for other systems; the handlers below use these same objects.
    std::shared_ptr<IHapticsToggleSettings> hapticsToggleSettings;
    std::shared_ptr<IMusicToggleSettings> musicToggleSettings;
    std::shared_ptr<ISoundsEffectsToggleSettings> soundEffectsToggleSettings;

private:
    // Held for as long as the composer lives, since destroying a handler unbinds its switches.
    std::shared_ptr<SettingsToggleButtonLifecycleHandler<HapticsToggleButton>> hapticsHandler_;
    std::shared_ptr<SettingsToggleButtonLifecycleHandler<MusicToggleButton>> musicHandler_;
    std::shared_ptr<SettingsToggleButtonLifecycleHandler<SoundEffectsToggleButton>> soundEffectsHandler_;
};

} // namespace Code::Settings
