/*
 * Declares the "KorvaneAndroidPlayer" log category, whose current instance can be swapped at run
 * time, so callers should ask Instance anew rather than keep the reference.
 */
#pragma once

#include "base/logging/ILogCategory.h"

#include <memory>

namespace KorvaneModules::KorvaneAndroidPlayer {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("KorvaneAndroidPlayer") {}
    static const KorvaneLogging::ILogCategory& Instance();
    // Null puts back the package's own category.
    static void SetInstance(std::shared_ptr<const KorvaneLogging::ILogCategory> instance);
};

} // namespace KorvaneModules::KorvaneAndroidPlayer
