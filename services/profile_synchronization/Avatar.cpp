/*
 * Ties the Avatar fields to their JSON keys; the id's key is "_id", so changing a key here changes
 * the stored format.
 */
#include "services/profile_synchronization/Avatar.h"

namespace KorvaneModules::ProfileSynchronization {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Avatar>& r) {
    r.Name("KorvaneModules.ProfileSynchronization.Avatar")
        .Field("_id", &Avatar::Id)
        .Field("type", &Avatar::Type)
        .Field("features", &Avatar::Features);
}

} // namespace KorvaneModules::ProfileSynchronization
