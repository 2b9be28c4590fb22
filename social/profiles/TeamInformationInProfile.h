#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}

namespace Client::Profiles {

// The team a profile's owner belongs to, as a profile view shows it.
struct ProfileTeamInformationData {
    bool IsInTeam = false;
    std::string TeamName;
    std::shared_ptr<Engine::Sprite> TeamIcon;

    // No known team.
    static const std::shared_ptr<const ProfileTeamInformationData>& None();
};

// What the provider needs of the player's team account: the player's own profile id and, while
// in a team, its name, banner and member profile ids. The team feature implements it.
class ITeamUserAccountForProfiles {
public:
    virtual ~ITeamUserAccountForProfiles() = default;
    virtual bool IsTeamMember() = 0;
    virtual std::string OwnProfileId() = 0;
    virtual std::string TeamName() = 0;
    virtual std::string TeamBannerId() = 0;
    virtual std::vector<std::string> TeamMemberProfileIds() = 0;
};

// The icon of a team banner in its canvas form; none for an unknown banner.
class ITeamBannerIcons {
public:
    virtual ~ITeamBannerIcons() = default;
    virtual std::shared_ptr<Engine::Sprite> GetBannerIcon(const std::string& bannerId) = 0;
};

using TeamInfoResult =
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<const ProfileTeamInformationData>>>;

class IProviderForTeamInformationInProfile {
public:
    virtual ~IProviderForTeamInformationInProfile() = default;
    virtual std::optional<std::shared_ptr<const ProfileTeamInformationData>>
    TryGetTeamInfoLocally(const std::string& profileId) = 0;
    virtual Fibers::Routine GetTeamInfo(std::string profileId, TeamInfoResult result) = 0;
};

// From the player's own team for the player and team-mates; otherwise asked of the back end, and
// a failed or empty answer shows no team.
class ProviderForTeamInformationInProfile final : public IProviderForTeamInformationInProfile {
public:
    ProviderForTeamInformationInProfile(
        std::shared_ptr<ITeamUserAccountForProfiles> teamUserAccount,
        std::shared_ptr<ITeamBannerIcons> teamBanners,
        std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory)
        : teamUserAccount_(std::move(teamUserAccount)), teamBanners_(std::move(teamBanners)),
          requestFactory_(std::move(requestFactory)) {}
    std::optional<std::shared_ptr<const ProfileTeamInformationData>>
    TryGetTeamInfoLocally(const std::string& profileId) override;
    Fibers::Routine GetTeamInfo(std::string profileId, TeamInfoResult result) override;

private:
    std::shared_ptr<Engine::Sprite> Icon(const std::string& bannerId);

    std::shared_ptr<ITeamUserAccountForProfiles> teamUserAccount_;
    std::shared_ptr<ITeamBannerIcons> teamBanners_;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory_;
};

// The profile views' binder, as far as the bridge hands it the provider.
class IProfileTeamInformationBinder {
public:
    virtual ~IProfileTeamInformationBinder() = default;
    virtual void SetProvider(std::shared_ptr<IProviderForTeamInformationInProfile> provider) = 0;
};

// Answers that there is no team: what the profile views ask until the teams bridge binds a provider.
class NullProviderForTeamInformationInProfile final : public IProviderForTeamInformationInProfile {
public:
    static const std::shared_ptr<NullProviderForTeamInformationInProfile>& Instance();
    std::optional<std::shared_ptr<const ProfileTeamInformationData>>
    TryGetTeamInfoLocally(const std::string& profileId) override;
    Fibers::Routine GetTeamInfo(std::string profileId, TeamInfoResult result) override;
};

// The one provider the profile views hold; forwards to whichever provider was bound last, so
// controllers made before the binding answer through the bound one.
class ProviderForTeamInformationInProfileHolder final : public IProviderForTeamInformationInProfile,
                                                        public IProfileTeamInformationBinder {
public:
    void SetProvider(std::shared_ptr<IProviderForTeamInformationInProfile> provider) override;
    const IProviderForTeamInformationInProfile* Current() const { return provider_.get(); }
    std::optional<std::shared_ptr<const ProfileTeamInformationData>>
    TryGetTeamInfoLocally(const std::string& profileId) override {
        return provider_->TryGetTeamInfoLocally(profileId);
    }
    Fibers::Routine GetTeamInfo(std::string profileId, TeamInfoResult result) override {
        return provider_->GetTeamInfo(std::move(profileId), std::move(result));
    }

private:
    std::shared_ptr<IProviderForTeamInformationInProfile> provider_ =
        NullProviderForTeamInformationInProfile::Instance();
};

class TeamInformationInProfileBridgeSystemComposer
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TeamInformationInProfileBridgeSystemComposer(
        std::shared_ptr<ITeamUserAccountForProfiles> teamUserAccount,
        std::shared_ptr<ITeamBannerIcons> teamBanners,
        std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<IProfileTeamInformationBinder> profileTeamInformationBinder);
};

} // namespace Client::Profiles
