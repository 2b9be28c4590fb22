#pragma once

#include <optional>
#include <string>

namespace System::Globalization {

// The English display name of a region from its ISO 3166 two-letter code (either case); none for
// a code that is not two letters or that the table does not hold.
std::optional<std::string> RegionDisplayName(const std::string& code);

} // namespace System::Globalization
