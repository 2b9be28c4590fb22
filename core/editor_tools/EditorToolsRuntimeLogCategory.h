#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::EditorTools {

class EditorToolsRuntimeLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    EditorToolsRuntimeLogCategory() : NamedLogCategory("EditorTools") {}
    static const EditorToolsRuntimeLogCategory& Instance() {
        static const EditorToolsRuntimeLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::EditorTools
