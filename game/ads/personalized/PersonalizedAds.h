/*
 * Declares two routes to one consent form: a start-up player consent that goes through a runner,
 * and a settings button whose lifecycle handler opens the form on a click. Both routes hold the
 * form controller by shared pointer, while the button's handler also holds a separate status
 * object over the messaging platform. The widget exposes a click signal and takes the state to
 * show as an argument. The handler keeps the pointer to the live widget, the click subscription
 * and the fiber for the form, and the composer holds the handler.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "services/player_consent/PlayerConsent.h"

#include <memory>

namespace KorvaneModules::AdsMediation {
// Forward declarations are enough here because the classes below only store shared pointers to
// them; code that calls their methods needs the full definitions.
class IPersonalizedAdsFormController;
class IUserMessagingPlatform;
} // namespace KorvaneModules::AdsMediation

// The personalized-ads consent form on the game's side: last among the start-up consents, and a
// settings button with a check mark that reopens it.
namespace Client::Ads::PersonalizedAds {

class IPersonalizedAdsConsentStatus {
public:
    virtual ~IPersonalizedAdsConsentStatus() = default;
    virtual bool ArePersonalizedAdsEnabled() = 0;
};

// Enabled only while every purpose is granted.
class PersonalizedAdsConsentStatus final : public IPersonalizedAdsConsentStatus {
public:
    explicit PersonalizedAdsConsentStatus(
        std::shared_ptr<KorvaneModules::AdsMediation::IUserMessagingPlatform> platform)
        : platform_(std::move(platform)) {}
    bool ArePersonalizedAdsEnabled() override;

private:
    std::shared_ptr<KorvaneModules::AdsMediation::IUserMessagingPlatform> platform_;
};

class PersonalizedAdsRunner {
public:
    explicit PersonalizedAdsRunner(
        std::shared_ptr<KorvaneModules::AdsMediation::IPersonalizedAdsFormController> form)
        : form_(std::move(form)) {}
    // Never again once the form has been shown.
    bool ShouldRun();
    Fibers::Routine TryRun();

private:
    std::shared_ptr<KorvaneModules::AdsMediation::IPersonalizedAdsFormController> form_;
};

class PersonalizedAdsPlayerConsent final : public KorvaneModules::PlayerConsent::IPlayerConsent {
public:
    static constexpr int Priority = -1000;

    explicit PersonalizedAdsPlayerConsent(std::shared_ptr<PersonalizedAdsRunner> runner)
        : runner_(std::move(runner)) {}
    int GetPriority() override { return Priority; }
    // Asks the runner instead of keeping a flag here, so the rule for showing the form again has
    // one home.
    bool ShouldShow() override { return runner_->ShouldRun(); }
    Fibers::Routine Show() override;

private:
    std::shared_ptr<PersonalizedAdsRunner> runner_;
};

class SettingsViewPersonalizedAdsButtonWidget final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    SettingsViewPersonalizedAdsButtonWidget() = default;
    // Copies the base and the two template references only. The signal and the click subscription
    // start empty, so a widget cloned from a template does not share listeners with its source. A
    // new template field has to be added to this list by hand, or clones will lose it.
    SettingsViewPersonalizedAdsButtonWidget(const SettingsViewPersonalizedAdsButtonWidget& other)
        : ComponentLifecycleBroadcaster(other), button(other.button), checkmark(other.checkmark) {}

    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::GameObject> checkmark;

    Engine::Signal<>& ButtonClicked() { return buttonClicked_; }
    void Refresh(bool isPersonalizationEnabled);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> buttonClicked_;
    Engine::Subscription click_;
};

// Serves the settings button that is alive: its check mark, and one form at a time on a click.
class SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<
          SettingsViewPersonalizedAdsButtonWidget> {
public:
    SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler(
        std::shared_ptr<KorvaneModules::AdsMediation::IPersonalizedAdsFormController> form,
        std::shared_ptr<IPersonalizedAdsConsentStatus> status)
        : ComponentLifecycleHandler(InitializationTiming::Creation), form_(std::move(form)),
          status_(std::move(status)) {}
    // ShowForm is a member routine and may be suspended halfway, so its fiber is stopped before
    // the members it works with are destroyed.
    ~SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler() override { fiber_.Terminate(); }

    void InitializeComponent(SettingsViewPersonalizedAdsButtonWidget* widget) override;
    void TeardownComponent(SettingsViewPersonalizedAdsButtonWidget* widget) override;
    // Read from the fiber itself, so there is no separate flag that must be cleared when the form
    // ends or is terminated.
    bool IsFormRunning() const { return !fiber_.IsTerminated(); }

private:
    void OnClicked();
    Fibers::Routine ShowForm();

    std::shared_ptr<KorvaneModules::AdsMediation::IPersonalizedAdsFormController> form_;
    std::shared_ptr<IPersonalizedAdsConsentStatus> status_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Not owned, and null until a button has been initialized.
    SettingsViewPersonalizedAdsButtonWidget* widget_ = nullptr;
    Engine::Subscription clicked_;
};

class PersonalizedAdsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    PersonalizedAdsSystemComposer(
        std::shared_ptr<KorvaneModules::AdsMediation::IPersonalizedAdsFormController>
            personalizedAdsFormController,
        std::shared_ptr<KorvaneModules::PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry,
        std::shared_ptr<KorvaneModules::AdsMediation::IUserMessagingPlatform> userMessagingPlatform);

private:
    // The composer's one field: it shares ownership of the handler, which therefore lives at least
    // as long as the composer.
    std::shared_ptr<SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler> buttonHandler_;
};

void RegisterPersonalizedAdsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Ads::PersonalizedAds
