/*
 * Finds the team name and icon shown on a player's profile. The provider first tries the local
 * player's own team data, which needs no request, and otherwise asks the cloud for the team of
 * that member. Views reach a provider through the holder, whose binding the bridge composer sets;
 * a null provider stands in with the answer "no team".
 */
#include "social/profiles/TeamInformationInProfile.h"

#include "services/cloud/api/IRequestFactory.h"

#include <algorithm>

namespace Client::Profiles {

namespace Api = KorvaneModules::KorvaneCloud::Api;

// One shared, constant instance serves every "no team" answer, so callers get an object to read
// and not a null pointer.
const std::shared_ptr<const ProfileTeamInformationData>& ProfileTeamInformationData::None() {
    static const std::shared_ptr<const ProfileTeamInformationData> none =
        std::make_shared<ProfileTeamInformationData>();
    return none;
}

std::shared_ptr<Engine::Sprite> ProviderForTeamInformationInProfile::Icon(const std::string& bannerId) {
    return teamBanners_ ? teamBanners_->GetBannerIcon(bannerId) : nullptr;
}

// No value means that the local data can't tell, not that the player has no team; GetTeamInfo goes
// on to the request in that case.
std::optional<std::shared_ptr<const ProfileTeamInformationData>>
ProviderForTeamInformationInProfile::TryGetTeamInfoLocally(const std::string& profileId) {
    if (profileId.empty() || !teamUserAccount_ || !teamUserAccount_->IsTeamMember()) return std::nullopt;
    const auto members = teamUserAccount_->TeamMemberProfileIds();
    // The own id is compared separately, so the local player is recognised even if the member list
    // lacks it.
    const bool known = profileId == teamUserAccount_->OwnProfileId() ||
                       std::find(members.begin(), members.end(), profileId) != members.end();
    if (!known) return std::nullopt;
    auto info = std::make_shared<ProfileTeamInformationData>();
    info->IsInTeam = true;
    info->TeamName = teamUserAccount_->TeamName();
    info->TeamIcon = Icon(teamUserAccount_->TeamBannerId());
    return info;
}

// profileId is taken by value because the routine suspends at the request, when a caller's string
// might already be gone.
Fibers::Routine ProviderForTeamInformationInProfile::GetTeamInfo(std::string profileId,
                                                                 TeamInfoResult result) {
    // Set before anything else, so each early exit below, including a failed request, leaves a
    // readable "no team" result.
    result->value = ProfileTeamInformationData::None();
    if (profileId.empty()) co_return;
    if (auto local = TryGetTeamInfoLocally(profileId)) {
        result->value = *local;
        co_return;
    }
    Api::GetTeamByMemberParameters parameters;
    parameters.ProfileId = profileId;
    auto request =
        requestFactory_->CreateGetTeamByMemberRequest(std::move(parameters), Api::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    if (!response || !response->WasSuccessful()) co_return;
    auto body = response->GetResult();
    // A team without a name, or with an empty one, is treated as no team.
    if (!body || !body->Team || !body->Team->Name || body->Team->Name->empty()) co_return;
    auto info = std::make_shared<ProfileTeamInformationData>();
    info->IsInTeam = true;
    info->TeamName = *body->Team->Name;
    // A missing banner doesn't discard the team: the icon is looked up with an empty id, and the
    // name is still shown.
    info->TeamIcon = Icon(body->Team->Banner.value_or(""));
    result->value = std::move(info);
}

const std::shared_ptr<NullProviderForTeamInformationInProfile>&
NullProviderForTeamInformationInProfile::Instance() {
    static const auto instance = std::make_shared<NullProviderForTeamInformationInProfile>();
    return instance;
}

std::optional<std::shared_ptr<const ProfileTeamInformationData>>
NullProviderForTeamInformationInProfile::TryGetTeamInfoLocally(const std::string&) {
    return std::nullopt;
}

Fibers::Routine NullProviderForTeamInformationInProfile::GetTeamInfo(std::string, TeamInfoResult result) {
    result->value = ProfileTeamInformationData::None();
    co_return;
}

// Replaces whatever was bound before, so the last call wins.
void ProviderForTeamInformationInProfileHolder::SetProvider(
    std::shared_ptr<IProviderForTeamInformationInProfile> provider) {
    // A null binding falls back to no team rather than leaving the views without a provider.
    provider_ = provider ? std::move(provider) : NullProviderForTeamInformationInProfile::Instance();
}

TeamInformationInProfileBridgeSystemComposer::TeamInformationInProfileBridgeSystemComposer(
    std::shared_ptr<ITeamUserAccountForProfiles> teamUserAccount,
    std::shared_ptr<ITeamBannerIcons> teamBanners, std::shared_ptr<Api::IRequestFactory> requestFactory,
    std::shared_ptr<IProfileTeamInformationBinder> profileTeamInformationBinder) {
    auto provider = std::make_shared<ProviderForTeamInformationInProfile>(
        std::move(teamUserAccount), std::move(teamBanners), std::move(requestFactory));
    // Without a binder the new provider is simply dropped, and the composer still builds.
    if (profileTeamInformationBinder) profileTeamInformationBinder->SetProvider(std::move(provider));
}

} // namespace Client::Profiles
