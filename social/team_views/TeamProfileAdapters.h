#pragma once

#include "base/reflection/Forward.h"
#include "social/profiles/TeamInformationInProfile.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::Teams {
class ITeamUserAccount;
class ITeamBanners;
} // namespace KorvaneModules::Teams
namespace KorvaneModules::DI {
class IDIInstanceLocator;
}

namespace Client::TeamViews {

// The player's team as the profile screens read it.
class TeamUserAccountForProfiles final : public Profiles::ITeamUserAccountForProfiles {
public:
    explicit TeamUserAccountForProfiles(std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account)
        : account_(std::move(account)) {}
    bool IsTeamMember() override;
    std::string OwnProfileId() override;
    std::string TeamName() override;
    std::string TeamBannerId() override;
    std::vector<std::string> TeamMemberProfileIds() override;

private:
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account_;
};

// A team's banner as the team screens draw it: the icon of the team banners' entry of that id, none
// for an unknown id. The profile's bridge is composed before the team screens' banners are, so
// the banners are looked up when an icon is asked for (by then composed); the container is held
// weakly, as it owns this.
class TeamBannerIcons final : public Profiles::ITeamBannerIcons {
public:
    using BannersGetter = std::function<std::shared_ptr<KorvaneModules::Teams::ITeamBanners>()>;
    explicit TeamBannerIcons(BannersGetter banners) : banners_(std::move(banners)) {}
    explicit TeamBannerIcons(const std::shared_ptr<KorvaneModules::DI::IDIInstanceLocator>& instanceLocator);
    std::shared_ptr<Engine::Sprite> GetBannerIcon(const std::string& bannerId) override;

private:
    BannersGetter banners_;
};

void RegisterTeamProfileAdaptersTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TeamViews
