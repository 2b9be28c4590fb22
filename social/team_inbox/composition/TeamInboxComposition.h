#pragma once

#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::Inbox {
class IInboxItemProvider;
class IInboxItemSynchronizer;
} // namespace KorvaneModules::Inbox
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}
namespace KorvaneModules::KorvaneCloud::Synchronization {
class ICloudSynchronizer;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::ProfileInbox {
class IProfileInboxConsumer;
class ProfileInboxSystemComposer;
} // namespace KorvaneModules::ProfileInbox
namespace KorvaneModules::ProfileSynchronization {
class IValidProfileCheck;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}

// The team inbox's and the team lives' composers. They sit above the inbox and the team views,
// so the team views' umbrella names them by declaration only.
namespace KorvaneModules::Teams {

class IAboutTeamViewDisplayer;
class IInbox;
class IInboxItemContributionRegistry;
class IItemsForTeams;
class ILifeInboxItemConsumer;
class ILifeInboxItemRetriever;
class ILivesHelper;
class ILivesIconHandler;
class ILivesViewCloseRequest;
class ITabFactoryRegistry;
class ITeamDetails;
class ITeamLifeEvents;
class ITeamOperations;
class ITeamTabEvents;
class ITeamUserAccount;
class ITeamsAssets;
class IViewInboxState;

class TeamsInboxSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsInboxSystemComposer(std::shared_ptr<ITeamsAssets> assets,
                             std::shared_ptr<ITeamOperations> teamOperations,
                             std::shared_ptr<ITeamUserAccount> teamUserAccount,
                             std::shared_ptr<ITabFactoryRegistry> tabFactoryRegistry,
                             std::shared_ptr<ITeamTabEvents> teamTabEvents,
                             std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                             std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer);

    std::shared_ptr<IInbox> inbox;
    std::shared_ptr<IViewInboxState> viewInboxState;
    std::shared_ptr<IInboxItemContributionRegistry> inboxItemContributionRegistry;
};

class TeamsLivesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsLivesSystemComposer(std::shared_ptr<Items::IItems> items,
                             std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                             std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
                             std::shared_ptr<Inbox::IInboxItemProvider> inboxItemProvider,
                             std::shared_ptr<ProfileInbox::IProfileInboxConsumer> profileInboxConsumer,
                             std::shared_ptr<Lives::ILives> lives, std::shared_ptr<ITeamsAssets> assets,
                             std::shared_ptr<IInboxItemContributionRegistry> inboxItemContributionRegistry,
                             std::shared_ptr<IItemsForTeams> itemsForTeams);

    std::shared_ptr<ITeamLifeEvents> teamLifeEvents;
    std::shared_ptr<ILifeInboxItemRetriever> lifeInboxItemRetriever;
    std::shared_ptr<ILivesViewCloseRequest> livesViewCloseRequest;
    std::shared_ptr<ILivesHelper> livesHelper;
    std::shared_ptr<ILifeInboxItemConsumer> lifeInboxItemConsumer;
    std::shared_ptr<ILivesIconHandler> livesIconHandler;
};

// The profile inbox, where the lives team mates send arrive, asks the account whether the player
// has a valid profile.
class ProfileInboxAccountSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit ProfileInboxAccountSystemComposer(std::shared_ptr<AccountModule::IAccount> account);
    std::shared_ptr<ProfileSynchronization::IValidProfileCheck> validProfileCheck;
};

void RegisterTeamInboxTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Teams
