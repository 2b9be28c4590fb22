#pragma once

#include "core/json/Record.h"

#include <string>
#include <vector>

namespace Client::ProfileAvatars {

// The avatars awarded to the player, kept in the user settings as "avatarAwards".
struct AvatarAwardsState {
    std::vector<std::string> AwardedAvatarIds;

    // `last`'s ids in order, then `newest`'s not yet seen; duplicates and empty ids are dropped.
    void MergeFromOther(const AvatarAwardsState* newest, const AvatarAwardsState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AvatarAwardsState>& r);

} // namespace Client::ProfileAvatars
