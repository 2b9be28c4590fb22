/*
 * Describes the avatar feature as one record holding its folder, its codec registration function
 * and a factory for its settings provider.
 */
#include "game/profile_avatars/module/ProfileAvatarsModule.h"

#include "game/profile_avatars/AvatarAwardsState.h"
#include "game/profile_avatars/codecs/ItemsAndNotificationsCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& ProfileAvatarsModule() {
    // Built on the first call and shared afterwards, so the returned reference does not dangle
    // when the function ends.
    static const FeatureModule module{
        .Folder = "game/profile_avatars",
        .Codecs = {{"ItemsAndNotifications", &Codecs::AddItemsAndNotificationsCodecs}},
        .SettingsProviders =
            [] {
                return Providers{
                    MakeSettingsProvider<Client::ProfileAvatars::AvatarAwardsState>("avatarAwards", false)};
            },
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
