/*
 * Builds the profile screens once and wires them to the services they share. The constructor works
 * from the inside out: the asset model and data gatherers come first, then the controllers
 * factory, and after it the views, the shower, the creator and the button handler that depend on
 * it. One asset model, one events object and one controllers factory are passed around, so these
 * parts work on the same state. The registration function makes the composer, its constructor and
 * its public fields known to the type registry by name.
 */
#include "social/profile_views/ProfileViewsSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "services/profile/ProfileAvatars.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_images/UserImages.h"
#include "social/user_support/model/SupportUser.h"

namespace Client::ProfileViews {

namespace PS = KorvaneModules::ProfileSynchronization;

// Handed out below as a function and not as a finished string, so storage is asked on each call
// and a name entered later in the run can still be picked up.
std::string NameGivenToSupport() {
    namespace US = KorvaneModules::UserSupport;
    auto stored =
        US::UserStorageFactory().GetStorage(US::User::PLAYER_PREFS_DOMAIN, US::User::PLAYER_PREFS_USER_KEY);
    // No storage and a stored user without a name both end as an empty string, so callers can't
    // tell the two apart.
    return stored ? stored->Load().Name.value_or("") : std::string();
}

// givenProfileName is the one dependency that may be left out; without it no source is set and
// everything else is built the same way.
ProfileViewsSystemComposer::ProfileViewsSystemComposer(
    std::shared_ptr<PS::IProfileAccess> profileAccess,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory>
        sharedViewControllersFactory,
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars,
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus,
    std::shared_ptr<IAvatarAwardState> avatarAwardState,
    std::shared_ptr<PS::IGivenProfileName> givenProfileName) {
    // A profile made for the player later (a league's, a team's) starts from the name support greets.
    if (givenProfileName) givenProfileName->SetSource(&NameGivenToSupport);
    auto assetModel = std::make_shared<ProfileViewsAssetModel>();
    auto clock = std::make_shared<KorvaneModules::RuntimeTools::KorvaneDateTime>();
    // profileAvatars and avatarAwardState are moved because this is their last use, while
    // userImagesUpdater and profileAccess are copied for the objects built further down.
    auto widgets = std::make_shared<ProfileWidgetControllersFactory>(
        std::move(profileAvatars), userImagesUpdater, profileAccess, std::move(avatarAwardState), assetModel);
    profileViewsEvents = std::make_shared<ProfileViewsEvents>();
    auto statGatherer = std::make_shared<ProfileViewStatDataGatherer>(assetModel);
    // One object in two roles: the public field offers it as the binder, and the view services
    // below receive the same holder. Binding a provider after construction changes the holder
    // itself, so the controllers factory needn't be rebuilt.
    auto holder = std::make_shared<Profiles::ProviderForTeamInformationInProfileHolder>();
    profileTeamInformationBinder = holder;
    auto viewData = std::make_shared<ProfileViewDataGatherer>(clock, statGatherer, profileAccess);
    auto strings = assetModel->GetProfileEditViewStrings();
    auto editViewData =
        std::make_shared<ProfileEditViewDataGatherer>(profileAccess, strings, &NameGivenToSupport);
    auto commands = std::make_shared<CommandFactory>(profileAccess, sharedViewControllersFactory);
    // Has to come before the edit services, which move connectionStatus away; in the reverse order
    // the notices would be given an emptied pointer.
    ProfileButtonNotices buttonNotices{connectionStatus, sharedViewControllersFactory};
    ProfileEditViewController::Services edit{
        std::move(connectionStatus),  viewPresenter, profileAccess, widgets,           assetModel, commands,
        sharedViewControllersFactory, editViewData,  strings,       profileViewsEvents};
    // The lambda keeps its own copy of the edit services, so each call makes a new edit controller
    // over the same shared objects, which stay alive as long as the lambda does.
    profileViewControllersFactory = std::make_shared<ProfileViewControllersFactory>(
        ProfileViewController::Services{sharedViewControllersFactory, viewData, profileAccess, viewPresenter,
                                        assetModel, userImagesUpdater, profileViewsEvents, holder, nullptr},
        [edit] { return std::make_shared<ProfileEditViewController>(edit); });
    profileViews = std::make_shared<ProfileViews>(profileViewControllersFactory);
    profileViewShower = std::make_shared<ProfileViewShower>(profileViewControllersFactory, profileAccess);
    // Takes the profileViews field set just above, and the button handler takes the creator in
    // turn, so these statements can't be reordered.
    profileCreator =
        std::make_shared<ProfileCreator>(profileAccess, profileViews, sharedViewControllersFactory);
    profileButtons_ = std::make_shared<ProfileButtonLifecycleHandler>(
        profileViewControllersFactory, profileViewsEvents, profileAccess, std::move(userImagesUpdater),
        profileCreator, std::move(buttonNotices));
}

void RegisterProfileViewsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IProfileViewControllersFactory>("Client.ProfileViews.IProfileViewControllersFactory");
    game.Interface<IProfileViewShower>("Client.ProfileViews.IProfileViewShower");
    game.Interface<IProfileCreator>("Client.ProfileViews.IProfileCreator");
    game.Interface<IProfileViews>("Client.ProfileViews.IProfileViews");
    game.Interface<IAvatarAwardState>("Client.ProfileViews.IAvatarAwardState");
    game.Class<ProfileViewsEvents>("Client.ProfileViews.ProfileViewsEvents");
    // Parameters pairs by position with the constructor's types: eight types, eight names, in the
    // same order. A change to the constructor's arguments has to be made in both lists.
    game.Class<ProfileViewsSystemComposer>("Client.ProfileViews.ProfileViewsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<ProfileSynchronization::IProfileAccess>,
            std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory>,
            std::shared_ptr<UserImages::IUserImagesUpdater>, std::shared_ptr<ProfileAvatars::IProfileAvatars>,
            std::shared_ptr<RuntimeTools::IInternetConnectionStatus>, std::shared_ptr<IAvatarAwardState>,
            std::shared_ptr<ProfileSynchronization::IGivenProfileName>>(
            {.Parameters = {"profileAccess", "viewPresenter", "sharedViewControllersFactory",
                            "userImagesUpdater", "profileAvatars", "connectionStatus", "avatarAwardState",
                            "givenProfileName"}})
        .Field("profileCreator", &ProfileViewsSystemComposer::profileCreator)
        .Field("profileViews", &ProfileViewsSystemComposer::profileViews)
        .Field("profileViewControllersFactory", &ProfileViewsSystemComposer::profileViewControllersFactory)
        .Field("profileViewsEvents", &ProfileViewsSystemComposer::profileViewsEvents)
        .Field("profileViewShower", &ProfileViewsSystemComposer::profileViewShower)
        .Field("profileTeamInformationBinder", &ProfileViewsSystemComposer::profileTeamInformationBinder);
}

} // namespace Client::ProfileViews
