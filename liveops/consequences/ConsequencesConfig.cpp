/*
 * Ties the short JSON keys f, p and md to the consequences configuration fields; a key renamed
 * here stops matching existing data.
 */
#include "liveops/consequences/ConsequencesConfig.h"

namespace KorvaneModules::Consequences {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConsequencesConfig>& r) {
    r.Name("KorvaneModules.Consequences.ConsequencesConfig")
        .Field("f", &ConsequencesConfig::Fallback)
        .Field("p", &ConsequencesConfig::Priorities)
        .Field("md", &ConsequencesConfig::MaxDisplay);
}

} // namespace KorvaneModules::Consequences
