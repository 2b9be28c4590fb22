#include "base/build/DevelopmentBuild.h"

#include <cstdlib>

// The option reaches this file alone (CMakeLists.txt), so switching it rebuilds one object.
#ifndef BRISEVALE_DEVELOPMENT
#define BRISEVALE_DEVELOPMENT 0
#endif

namespace Brisevale::Build {

bool IsDevelopmentBuild() {
    return BRISEVALE_DEVELOPMENT != 0;
}

std::optional<std::string> DevelopmentContentKey() {
    if (!IsDevelopmentBuild()) return std::nullopt;
    const char* key = std::getenv("BRISEVALE_DEVELOPMENT_CONTENT_KEY");
    if (key == nullptr || *key == '\0') return std::nullopt;
    return std::string(key);
}

} // namespace Brisevale::Build
