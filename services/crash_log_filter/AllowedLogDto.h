#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>

namespace KorvaneModules::EmbraceLogTransport {

// One log category the crash-reporting log transport forwards, from the named level up; the
// transport turns the name into a level, reading none or empty as off.
struct AllowedLogDto {
    std::optional<std::string> Category;
    std::optional<std::string> MinLevel;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AllowedLogDto>& r);

} // namespace KorvaneModules::EmbraceLogTransport
