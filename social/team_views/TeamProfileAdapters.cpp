/*
 * Adapts the team account and the team banners to the interfaces the profile screens use, and
 * registers both adapters for injection. The account adapter forwards each query and turns a
 * missing account or team into false, an empty string or an empty list. The banner adapter fetches
 * its banners through a getter on each request and answers null when a step finds nothing. The
 * registration function ties the interfaces, the adapters and the composer that takes them to
 * their registered names.
 */
#include "social/team_views/TeamProfileAdapters.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "platform/engine/render/Sprite.h"
#include "services/cloud/api/IRequestFactory.h"
#include "social/team_views/TeamBanners.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamModel.h"

namespace Client::TeamViews {

bool TeamUserAccountForProfiles::IsTeamMember() {
    return account_ && account_->IsTeamMember();
}

std::string TeamUserAccountForProfiles::OwnProfileId() {
    return account_ ? account_->MyProfileId() : std::string();
}

std::string TeamUserAccountForProfiles::TeamName() {
    // The account is tested first because MyTeam is called on it; a player without a team gets an
    // empty name.
    return account_ && account_->MyTeam() ? account_->MyTeam()->Name() : std::string();
}

std::string TeamUserAccountForProfiles::TeamBannerId() {
    return account_ && account_->MyTeam() ? account_->MyTeam()->Banner() : std::string();
}

std::vector<std::string> TeamUserAccountForProfiles::TeamMemberProfileIds() {
    std::vector<std::string> ids;
    if (!account_ || !account_->MyTeam()) return ids;
    // Null members are left out, so the result can be shorter than the team's member list.
    for (const auto& member : account_->MyTeam()->GetMembers())
        if (member) ids.push_back(member->Id());
    return ids;
}

TeamBannerIcons::TeamBannerIcons(
    const std::shared_ptr<KorvaneModules::DI::IDIInstanceLocator>& instanceLocator)
    : banners_([locator = std::weak_ptr(
                    instanceLocator)]() -> std::shared_ptr<KorvaneModules::Teams::ITeamBanners> {
          // The locked pointer keeps the locator alive during the lookup; once the locator has
          // gone, the getter yields null.
          auto found = locator.lock();
          if (!found) return nullptr;
          const auto all = found->GetAll<KorvaneModules::Teams::ITeamBanners>();
          // With several banner sets registered, the first one is used.
          return all.empty() ? nullptr : all.front();
      }) {}

std::shared_ptr<Engine::Sprite> TeamBannerIcons::GetBannerIcon(const std::string& bannerId) {
    // Calling an empty std::function would throw, so a missing getter is treated like missing
    // banners.
    const auto banners = banners_ ? banners_() : nullptr;
    if (!banners) return nullptr;
    const auto banner = banners->GetBannerAs<KorvaneModules::Teams::IBannerForCanvasUI>(bannerId);
    return banner ? banner->Icon() : nullptr;
}

void RegisterTeamProfileAdaptersTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<Profiles::ITeamUserAccountForProfiles>("Client.Profiles.ITeamUserAccountForProfiles");
    game.Interface<Profiles::ITeamBannerIcons>("Client.Profiles.ITeamBannerIcons");
    game.Interface<Profiles::IProfileTeamInformationBinder>(
        "Client.ProfileViews.IProfileTeamInformationBinder");
    game.Class<TeamUserAccountForProfiles>("Client.TeamViews.TeamUserAccountForProfiles")
        .Implements<Profiles::ITeamUserAccountForProfiles>()
        .Constructor<std::shared_ptr<Teams::ITeamUserAccount>>({.Parameters = {"account"}});
    // Only the constructor taking the locator is registered; the one taking a getter is for direct
    // construction.
    game.Class<TeamBannerIcons>("Client.TeamViews.TeamBannerIcons")
        .Implements<Profiles::ITeamBannerIcons>()
        .Constructor<std::shared_ptr<DI::IDIInstanceLocator>>({.Parameters = {"instanceLocator"}});
    // The four parameter names stand in the order of the four constructor types, so a change to
    // one list needs the same change in the other.
    game.Class<Profiles::TeamInformationInProfileBridgeSystemComposer>(
            "Client.Profiles.TeamInformationInProfileBridgeSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Profiles::ITeamUserAccountForProfiles>,
                     std::shared_ptr<Profiles::ITeamBannerIcons>,
                     std::shared_ptr<KorvaneCloud::Api::IRequestFactory>,
                     std::shared_ptr<Profiles::IProfileTeamInformationBinder>>(
            {.Parameters = {"teamUserAccount", "teamBanners", "requestFactory",
                            "profileTeamInformationBinder"}});
}

} // namespace Client::TeamViews
