#include "social/team_views/TeamProfileAdapters.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "services/cloud/api/IRequestFactory.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamModel.h"

#include <cmath>
#include <functional>

namespace Client::TeamViews {

bool TeamUserAccountForProfiles::IsTeamMember() {
    return account_ && account_->IsTeamMember();
}

std::string TeamUserAccountForProfiles::OwnProfileId() {
    return account_ ? account_->MyProfileId() : std::string();
}

std::string TeamUserAccountForProfiles::TeamName() {
    return account_ && account_->MyTeam() ? account_->MyTeam()->Name() : std::string();
}

std::string TeamUserAccountForProfiles::TeamBannerId() {
    return account_ && account_->MyTeam() ? account_->MyTeam()->Banner() : std::string();
}

std::vector<std::string> TeamUserAccountForProfiles::TeamMemberProfileIds() {
    std::vector<std::string> ids;
    if (!account_ || !account_->MyTeam()) return ids;
    for (const auto& member : account_->MyTeam()->GetMembers())
        if (member) ids.push_back(member->Id());
    return ids;
}

std::shared_ptr<Engine::Sprite> TeamBannerIcons::GetBannerIcon(const std::string& bannerId) {
    const std::string id = bannerId.empty() ? DefaultTeamBannerId : bannerId;
    if (auto found = icons_.find(id); found != icons_.end()) return found->second;
    constexpr int size = 32;
    const std::size_t h = std::hash<std::string>{}(id);
    const Engine::Color face(0.25f + 0.7f * static_cast<float>(h % 5) / 4.0f,
                             0.25f + 0.7f * static_cast<float>((h / 5) % 4) / 3.0f,
                             0.25f + 0.7f * static_cast<float>((h / 20) % 3) / 2.0f);
    const Engine::Color rim(face.r * 0.5f, face.g * 0.5f, face.b * 0.5f);
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A shield: straight above, narrowing to a point below.
            const float half =
                y >= size / 2 ? size / 2.0f - 1 : (static_cast<float>(y) / (size / 2.0f)) * (size / 2.0f - 1);
            const float dx = std::abs(static_cast<float>(x) - (size - 1) / 2.0f);
            const bool inside = dx <= half;
            const bool edge = inside && dx > half - 2;
            texture->SetPixel(x, y, inside ? (edge ? rim : face) : Engine::Color(0, 0, 0, 0));
        }
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, size, size));
    sprite->SetName("TeamBanner_" + id);
    icons_.emplace(id, sprite);
    return sprite;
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
    game.Class<TeamBannerIcons>("Client.TeamViews.TeamBannerIcons")
        .Implements<Profiles::ITeamBannerIcons>()
        .Constructor();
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
