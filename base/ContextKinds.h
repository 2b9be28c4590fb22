#pragma once

#include "platform/system/ContextKind.h"

namespace ContextKinds {

// What base keeps in the engine context.
inline constexpr System::ContextKind Base[] = {
    {"base/reflection/TypeRegistry.cpp", "TypeRegistry", System::ContextKind::Kept::Run,
     "the default type registry: a second run registers its own types"},
};

} // namespace ContextKinds
