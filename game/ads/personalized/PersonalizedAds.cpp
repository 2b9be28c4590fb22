/*
 * Offers the ads consent form in two ways that share one form controller. The player-consent
 * registry gets an entry that shows the form only when the runner allows it, while the settings
 * button shows it on request, without that check. Around each showing from the settings, the
 * checkmark is set from the messaging platform's current consent.
 */
#include "game/ads/personalized/PersonalizedAds.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/ads/mediation/PersonalizedAds.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"

namespace Client::Ads::PersonalizedAds {

using namespace KorvaneModules;

// Read anew at each call, so there is no stored answer to go stale. Without a platform the result
// is false.
bool PersonalizedAdsConsentStatus::ArePersonalizedAdsEnabled() {
    return platform_ && platform_->GetUserConsent().PurposesConsent.AllPurposesConsented();
}

// A form shown before rules out another run, whatever ShouldShowForm would say.
bool PersonalizedAdsRunner::ShouldRun() {
    if (!form_ || form_->HasShownFormBefore()) return false;
    return form_->ShouldShowForm();
}

Fibers::Routine PersonalizedAdsRunner::TryRun() {
    if (!ShouldRun()) co_return;
    // A true ShouldRun has already proved form_ non-null.
    co_yield form_->ShowForm();
}

Fibers::Routine PersonalizedAdsPlayerConsent::Show() {
    co_yield runner_->TryRun();
}

void SettingsViewPersonalizedAdsButtonWidget::Awake() {
    if (button) click_ = button->onClick().AddListener([this] { buttonClicked_.Raise(); });
    // The base runs last, so whatever it does on waking finds the click listener in place.
    ComponentLifecycleBroadcaster::Awake();
}

void SettingsViewPersonalizedAdsButtonWidget::OnDestroy() {
    click_.Reset();
    ComponentLifecycleBroadcaster::OnDestroy();
}

void SettingsViewPersonalizedAdsButtonWidget::Refresh(bool isPersonalizationEnabled) {
    if (checkmark) checkmark->SetActive(isPersonalizationEnabled);
}

void SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler::InitializeComponent(
    SettingsViewPersonalizedAdsButtonWidget* widget) {
    widget_ = widget;
    widget->Refresh(status_ && status_->ArePersonalizedAdsEnabled());
    clicked_ = widget->ButtonClicked().Subscribe([this] { OnClicked(); });
}

void SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler::TeardownComponent(
    SettingsViewPersonalizedAdsButtonWidget* widget) {
    // A newer widget may have taken over: after Initialize(A) and Initialize(B), Teardown(A) must
    // not cut off B.
    if (widget != widget_) return;
    clicked_.Reset();
    widget_ = nullptr;
}

void SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler::OnClicked() {
    // Presses made while the form is up are ignored, so two forms cannot overlap.
    if (fiber_.IsTerminated()) fiber_.Start(ShowForm());
}

Fibers::Routine SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler::ShowForm() {
    if (form_) co_yield form_->ShowForm();
    // The widget may have gone while the form was up.
    if (widget_ != nullptr) widget_->Refresh(status_ && status_->ArePersonalizedAdsEnabled());
}

PersonalizedAdsSystemComposer::PersonalizedAdsSystemComposer(
    std::shared_ptr<AdsMediation::IPersonalizedAdsFormController> personalizedAdsFormController,
    std::shared_ptr<PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry,
    std::shared_ptr<AdsMediation::IUserMessagingPlatform> userMessagingPlatform) {
    auto status = std::make_shared<PersonalizedAdsConsentStatus>(std::move(userMessagingPlatform));
    // Copied, not moved, because the button handler below needs the same controller.
    auto runner = std::make_shared<PersonalizedAdsRunner>(personalizedAdsFormController);
    if (playerConsentRegistry)
        playerConsentRegistry->AddConsent(std::make_shared<PersonalizedAdsPlayerConsent>(std::move(runner)));
    buttonHandler_ = std::make_shared<SettingsViewPersonalizedAdsButtonWidgetLifecyleHandler>(
        std::move(personalizedAdsFormController), std::move(status));
}

void RegisterPersonalizedAdsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Class<PersonalizedAdsSystemComposer>("Client.Ads.PersonalizedAds.PersonalizedAdsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<AdsMediation::IPersonalizedAdsFormController>,
                     std::shared_ptr<PlayerConsent::IPlayerConsentRegistry>,
                     std::shared_ptr<AdsMediation::IUserMessagingPlatform>>(
            {.Parameters = {"personalizedAdsFormController", "playerConsentRegistry",
                            "userMessagingPlatform"}});
}

} // namespace Client::Ads::PersonalizedAds
