/*
 * Joins the consent controller to the start-up consent sequence and declares the composer that
 * sets this up. The adapter adds no state of its own beyond a shared controller, and the composer
 * does its work in its constructor.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/user_consent/UserConsentController.h"
#include "services/player_consent/PlayerConsent.h"

#include <memory>

namespace KorvaneModules::UserConsent {

// The consent joins the start-up consents; the controller decides inside Show whether to ask.
class UserConsentPlayerConsent final : public PlayerConsent::IPlayerConsent {
public:
    explicit UserConsentPlayerConsent(std::shared_ptr<IUserConsentController> consentController)
        : consentController_(std::move(consentController)) {}

    int GetPriority() override { return 1; }
    // Constant, so the adapter never filters itself out; a player who needs no popup still reaches
    // the controller through Show.
    bool ShouldShow() override { return true; }
    // Hands back the controller's own routine, with nothing run before or after it.
    Fibers::Routine Show() override { return consentController_->TryShowPopup(); }

private:
    std::shared_ptr<IUserConsentController> consentController_;
};

class UserConsentSystemComposer final : public SystemComposition::ISystemComposer {
public:
    UserConsentSystemComposer(std::shared_ptr<Analytics::IAnalytics> analytics,
                              std::shared_ptr<UserConsentController::IDataProvider> dataProvider,
                              std::shared_ptr<PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry,
                              std::shared_ptr<IUserConsentFlowFactory> flowFactory);

    // Filled by the constructor with the controller that the registered adapter also holds.
    std::shared_ptr<IUserConsentEvents> userConsentEvents;
};

void RegisterUserConsentTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UserConsent
