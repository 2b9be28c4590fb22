/*
 * Gives the codecs' log messages the category name "Codecs" through one shared instance, built on
 * first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Codecs {

class CodecsLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    CodecsLogCategory() : NamedLogCategory("Codecs") {}
    static const CodecsLogCategory& Instance() {
        static const CodecsLogCategory instance;
        return instance;
    }
};

} // namespace Codecs
