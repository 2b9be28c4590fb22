#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "social/profile_views/ProfileButtons.h"
#include "social/profile_views/ProfileEditViews.h"
#include "social/profile_views/ProfileViews.h"

#include <memory>
#include <string>

namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}
namespace KorvaneModules::ProfileAvatars {
class IProfileAvatars;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::ProfileSynchronization {
class IGivenProfileName;
}

namespace Client::ProfileViews {

// The profile screens: the view of any player's profile and the holder of the team information
// they show, which the teams bridge binds.
class ProfileViewsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ProfileViewsSystemComposer(
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory>
            sharedViewControllersFactory,
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars,
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus,
        std::shared_ptr<IAvatarAwardState> avatarAwardState,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IGivenProfileName> givenProfileName =
            nullptr);

    std::shared_ptr<IProfileCreator> profileCreator;
    std::shared_ptr<IProfileViews> profileViews;
    std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory;
    std::shared_ptr<ProfileViewsEvents> profileViewsEvents;
    std::shared_ptr<IProfileViewShower> profileViewShower;
    std::shared_ptr<Profiles::IProfileTeamInformationBinder> profileTeamInformationBinder;

private:
    // Binds every profile button that wakes, for the whole run.
    std::shared_ptr<ProfileButtonLifecycleHandler> profileButtons_;
};

// The name the player gave support, where support keeps it; empty when none was given.
std::string NameGivenToSupport();

void RegisterProfileViewsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::ProfileViews
