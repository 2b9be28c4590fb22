/*
 * Gives the synchronization code three named log categories, each a singleton reached through
 * Instance(). The object is a function-local static, built on the first call, and C++ makes that
 * construction thread-safe, so callers need no set-up order. The constructors differ only in the
 * name they hand to the base class.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::KorvaneCloud::Synchronization {

// The synchronizer's lines.
class Category : public KorvaneLogging::NamedLogCategory {
public:
    Category() : NamedLogCategory("CloudSynchronization") {}
    static const Category& Instance() {
        static const Category instance;
        return instance;
    }
};

// The synchronization controller's lines.
class ControllerCategory : public KorvaneLogging::NamedLogCategory {
public:
    ControllerCategory() : NamedLogCategory("ExternalAccountsSynchronization") {}
    static const ControllerCategory& Instance() {
        static const ControllerCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::KorvaneCloud::Synchronization

namespace KorvaneModules::UserSynchronization::Logging {

// User registration and clearing.
class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("UserSynchronization") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::UserSynchronization::Logging
