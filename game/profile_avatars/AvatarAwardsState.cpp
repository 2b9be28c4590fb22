#include "game/profile_avatars/AvatarAwardsState.h"

namespace Client::ProfileAvatars {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AvatarAwardsState>& r) {
    r.Name("Client.ProfileAvatars.AvatarAwardsState")
        .Field("awardedAvatarIds", &AvatarAwardsState::AwardedAvatarIds);
}

} // namespace Client::ProfileAvatars
