#pragma once

#include "base/logging/ILogCategory.h"

#include <optional>
#include <string>

namespace Client::UserConsent {

// An absolute http or https address without blanks or control characters.
bool IsWebAddress(const std::string& address);

// Opens a page of the configuration in the system's browser. Anything but a web address (a
// missing one, a file path, another scheme) is refused with a logged error under `category`.
void OpenWebAddress(const std::optional<std::string>& address,
                    const KorvaneModules::KorvaneLogging::ILogCategory& category);

} // namespace Client::UserConsent
