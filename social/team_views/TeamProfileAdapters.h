#pragma once

#include "social/profiles/TeamInformationInProfile.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::Teams {
class ITeamUserAccount;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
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

inline constexpr const char* DefaultTeamBannerId = "d";

// Our own banners: a shield coloured by the banner's id. An empty id is the default banner; the
// icons are made once per id.
class TeamBannerIcons final : public Profiles::ITeamBannerIcons {
public:
    std::shared_ptr<Engine::Sprite> GetBannerIcon(const std::string& bannerId) override;

private:
    std::map<std::string, std::shared_ptr<Engine::Sprite>> icons_;
};

void RegisterTeamProfileAdaptersTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TeamViews
