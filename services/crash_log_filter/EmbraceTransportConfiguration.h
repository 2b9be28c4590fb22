#pragma once

#include "core/json/Record.h"
#include "services/crash_log_filter/AllowedLogDto.h"

#include <optional>
#include <vector>

namespace KorvaneModules::EmbraceLogTransport {

// The "EmbraceLogTransport" configuration module: whether log lines go to the crash reporter, and
// which categories from which level.
struct EmbraceTransportConfiguration {
    static constexpr const char* ConfigurationKey = "EmbraceLogTransport";

    bool IsEnabled = true;
    std::optional<std::vector<AllowedLogDto>> AllowedLogs = std::vector<AllowedLogDto>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EmbraceTransportConfiguration>& r);

} // namespace KorvaneModules::EmbraceLogTransport
