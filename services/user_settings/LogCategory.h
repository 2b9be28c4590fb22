/*
 * Gives the user settings code a single shared log category, built on the first call to Instance
 * and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Korvane::Logging {

class UserSettingsLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    UserSettingsLogCategory() : NamedLogCategory("UserSettings") {}
    static const UserSettingsLogCategory& Instance() {
        static const UserSettingsLogCategory instance;
        return instance;
    }
};

} // namespace Korvane::Logging
