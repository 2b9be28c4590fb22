/*
 * Gives code that logs under "UserImages" one shared category object, created on the first call of
 * Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::UserImages {

class UserImagesLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    UserImagesLogCategory() : NamedLogCategory("UserImages") {}
    static const UserImagesLogCategory& Instance() {
        static const UserImagesLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::UserImages
