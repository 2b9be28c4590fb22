/*
 * Gives the terms-and-privacy code one shared log category, built on first use and handed out by
 * const reference.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::TermsAndPrivacy {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("TermsAndPrivacy") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::TermsAndPrivacy
