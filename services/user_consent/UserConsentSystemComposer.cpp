/*
 * Wires the user consent feature together: one controller is built, offered to the player consent
 * registry through an adapter and published as the source of consent events. A separate function
 * describes the composer and its configuration to the type registry.
 */
#include "services/user_consent/UserConsentSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/user_consent/IUserConsentFlowFactory.h"
#include "foundation/user_consent/UserConsentConfig.h"

namespace KorvaneModules::UserConsent {

UserConsentSystemComposer::UserConsentSystemComposer(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<UserConsentController::IDataProvider> dataProvider,
    std::shared_ptr<PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry,
    std::shared_ptr<IUserConsentFlowFactory> flowFactory) {
    // The controller takes its arguments in another order than this constructor does, and the
    // three pointers are empty once moved.
    auto controller = std::make_shared<UserConsentController>(std::move(flowFactory), std::move(analytics),
                                                              std::move(dataProvider));
    // The registry is used at once, so it must not be null. The adapter shares ownership of the
    // controller.
    playerConsentRegistry->AddConsent(std::make_shared<UserConsentPlayerConsent>(controller));
    // The same object that shows the popup is exposed here, so listeners and the consent step work
    // with one controller.
    userConsentEvents = controller;
}

// The constructor types and the parameter names follow the order in which the constructor declares
// them; a change to its signature has to be made here too.
void RegisterUserConsentTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.userconsent");
    Configuration::RegisterConfigurationModule<UserConsentConfig>(
        package, "KorvaneModules.UserConsent.UserConsentConfig", "UserConsent");
    package.Interface<IUserConsentEvents>("KorvaneModules.UserConsent.IUserConsentEvents");
    package.Class<UserConsentSystemComposer>("KorvaneModules.UserConsent.UserConsentSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<UserConsentController::IDataProvider>,
            std::shared_ptr<PlayerConsent::IPlayerConsentRegistry>, std::shared_ptr<IUserConsentFlowFactory>>(
            {.Parameters = {"analytics", "dataProvider", "playerConsentRegistry", "flowFactory"}})
        .Field("userConsentEvents", &UserConsentSystemComposer::userConsentEvents);
}

} // namespace KorvaneModules::UserConsent
