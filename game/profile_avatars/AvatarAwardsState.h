#pragma once

#include "core/json/Record.h"

#include <string>
#include <vector>

namespace Client::ProfileAvatars {

// The avatars awarded to the player, kept in the user settings as "avatarAwards".
struct AvatarAwardsState {
    std::vector<std::string> AwardedAvatarIds;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AvatarAwardsState>& r);

} // namespace Client::ProfileAvatars
