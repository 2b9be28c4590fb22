#pragma once

#include <memory>

namespace KorvaneModules::UserConsent {

struct UserConsentConfig;

// Asks the player for consent once, where the configuration requires it.
class UserConsentController {
public:
    // What the controller reads of the consent configuration.
    class IDataProvider {
    public:
        virtual ~IDataProvider() = default;
        // The record in force at the moment of the call; null while the module is unknown.
        virtual std::shared_ptr<UserConsentConfig> Config() = 0;
    };
};

} // namespace KorvaneModules::UserConsent
