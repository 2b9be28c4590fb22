/*
 * Maps the JSON keys Category and MinLevel onto the two optional strings of a log filter entry.
 */
#include "services/crash_log_filter/AllowedLogDto.h"

namespace KorvaneModules::EmbraceLogTransport {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AllowedLogDto>& r) {
    r.Name("KorvaneModules.EmbraceLogTransport.AllowedLogDto")
        .Field("Category", &AllowedLogDto::Category)
        .Field("MinLevel", &AllowedLogDto::MinLevel);
}

} // namespace KorvaneModules::EmbraceLogTransport
