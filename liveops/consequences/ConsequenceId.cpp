/*
 * Ties the JSON field "id" to the optional Id, under the record's registered type name.
 */
#include "liveops/consequences/ConsequenceId.h"

namespace KorvaneModules::Consequences {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConsequenceId>& r) {
    r.Name("KorvaneModules.Consequences.ConsequenceId").Field("id", &ConsequenceId::Id);
}

} // namespace KorvaneModules::Consequences
