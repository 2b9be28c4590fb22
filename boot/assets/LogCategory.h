/*
 * Gives the asset glue code one shared log category, created on first use and kept until the
 * program ends.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::BootStrapping::Logging {

class AssetGlueLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    AssetGlueLogCategory() : NamedLogCategory("AssetGlue") {}
    static const AssetGlueLogCategory& Instance() {
        static const AssetGlueLogCategory instance;
        return instance;
    }
};

} // namespace Client::BootStrapping::Logging
