#include "social/profile_views/ProfileViewsSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_images/UserImages.h"

namespace Client::ProfileViews {

namespace PS = KorvaneModules::ProfileSynchronization;

ProfileViewsSystemComposer::ProfileViewsSystemComposer(
    std::shared_ptr<PS::IProfileAccess> profileAccess,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory>
        sharedViewControllersFactory,
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater) {
    auto assetModel = std::make_shared<ProfileViewsAssetModel>();
    auto clock = std::make_shared<KorvaneModules::RuntimeTools::KorvaneDateTime>();
    profileViewsEvents = std::make_shared<ProfileViewsEvents>();
    auto statGatherer = std::make_shared<ProfileViewStatDataGatherer>(assetModel);
    auto holder = std::make_shared<Profiles::ProviderForTeamInformationInProfileHolder>();
    profileTeamInformationBinder = holder;
    auto viewData = std::make_shared<ProfileViewDataGatherer>(clock, statGatherer, profileAccess);
    profileViewControllersFactory =
        std::make_shared<ProfileViewControllersFactory>(ProfileViewController::Services{
            std::move(sharedViewControllersFactory), viewData, profileAccess, std::move(viewPresenter),
            assetModel, std::move(userImagesUpdater), profileViewsEvents, holder});
    profileViewShower = std::make_shared<ProfileViewShower>(profileViewControllersFactory, profileAccess);
}

void RegisterProfileViewsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IProfileViewControllersFactory>("Client.ProfileViews.IProfileViewControllersFactory");
    game.Interface<IProfileViewShower>("Client.ProfileViews.IProfileViewShower");
    game.Interface<IProfileCreator>("Client.ProfileViews.IProfileCreator");
    game.Class<ProfileViewsEvents>("Client.ProfileViews.ProfileViewsEvents");
    game.Class<ProfileViewsSystemComposer>("Client.ProfileViews.ProfileViewsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ProfileSynchronization::IProfileAccess>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory>,
                     std::shared_ptr<UserImages::IUserImagesUpdater>>(
            {.Parameters = {"profileAccess", "viewPresenter", "sharedViewControllersFactory",
                            "userImagesUpdater"}})
        .Field("profileCreator", &ProfileViewsSystemComposer::profileCreator)
        .Field("profileViewControllersFactory", &ProfileViewsSystemComposer::profileViewControllersFactory)
        .Field("profileViewsEvents", &ProfileViewsSystemComposer::profileViewsEvents)
        .Field("profileViewShower", &ProfileViewsSystemComposer::profileViewShower)
        .Field("profileTeamInformationBinder", &ProfileViewsSystemComposer::profileTeamInformationBinder);
}

} // namespace Client::ProfileViews
