/*
 * Maps the awarded ids to their JSON field and merges two copies as a union, so an id present in
 * either one survives.
 */
#include "game/profile_avatars/AvatarAwardsState.h"

#include <algorithm>

namespace Client::ProfileAvatars {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AvatarAwardsState>& r) {
    r.Name("Client.ProfileAvatars.AvatarAwardsState")
        .Field("awardedAvatarIds", &AvatarAwardsState::AwardedAvatarIds);
}

void AvatarAwardsState::MergeFromOther(const AvatarAwardsState* newest, const AvatarAwardsState* last) {
    std::vector<std::string> merged;
    auto take = [&merged](const AvatarAwardsState* copy) {
        if (copy == nullptr) return;
        for (const std::string& id : copy->AwardedAvatarIds)
            if (!id.empty() && std::find(merged.begin(), merged.end(), id) == merged.end())
                merged.push_back(id);
    };
    take(last);
    take(newest);
    // Assigned only after both reads, so either argument may be this object; ids held only here
    // are lost.
    AwardedAvatarIds = std::move(merged);
}

} // namespace Client::ProfileAvatars
