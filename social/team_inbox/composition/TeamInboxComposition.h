/*
 * Declares the composers that wire up the team inbox, the team lives and the widgets built on
 * them, plus a boot routine and a type registration function. Each composer takes its dependencies
 * as shared pointers in its constructor, and three of them publish results as public shared
 * pointers. That suggests the order of construction: the inbox composer's contribution registry
 * has the type the lives composer asks for, and four of the lives composer's results have types
 * the canvas visuals composer asks for. Types of other modules are only forward declared, which is
 * enough to pass and hold shared pointers to them.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"

#include <memory>

namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::Inbox {
class IInbox;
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
class IProfileInboxSynchronizer;
class ProfileInboxSystemComposer;
} // namespace KorvaneModules::ProfileInbox
namespace KorvaneModules::ProfileSynchronization {
class IValidProfileCheck;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}

// The team inbox's and the team lives' composers. They sit above the inbox and the team views,
// so the team views' umbrella names them by declaration only.
namespace KorvaneModules::Teams {

class IAboutTeamViewDisplayer;
class IChat;
class IChatContentButtonControllerFactory;
class IChatMessageProviderRegistry;
class IGeneralHelpRequestProviderRegistry;
class ITeamInitializeCommandFactory;
class ITeamViewState;
class ITime;
// The concrete classes in this list, such as this synchronizer and the lifecycle handlers, are
// declared because composers below hold them in private fields. A source file that creates one
// needs its full definition.
class PeriodicChatAndInboxSynchronizer;
class IViewChatState;
class IUnreadChatMessages;
class ChatRewardWidgetLifecycleHandler;
class OtherJoinRequestChatListEntryLifecycleHandle;
class ITeamsAccessState;
class ITeamsTabSelector;
class LivesIconLifecycleHandler;
class LivesInboxIndicatorLifecycleHandler;
class ProfileInboxRefresher;
class RefillViewInboxButtonWidgetLifecycleHandler;
class RefillViewInboxLifecycleHandler;
class RefillViewJoinATeamLifecycleHandler;
class TeamNotificationIndicatorWidgetController;
// Not the same type as the IInbox of the KorvaneModules::Inbox namespace above. Inside this
// namespace a bare IInbox means this one, so the profile inbox has to be written with its
// namespace.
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

// Can be built before the other composers: none of its constructor parameters has a type that
// another composer in this header publishes.
class TeamsInboxSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsInboxSystemComposer(std::shared_ptr<ITeamsAssets> assets,
                             std::shared_ptr<ITeamOperations> teamOperations,
                             std::shared_ptr<ITeamUserAccount> teamUserAccount,
                             std::shared_ptr<ITabFactoryRegistry> tabFactoryRegistry,
                             std::shared_ptr<ITeamTabEvents> teamTabEvents,
                             std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                             std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer);

    // These are the results to hand on to later composers. A shared pointer starts out null, so
    // they hold something only once the constructor has set them. Later composers receive their
    // own copies of the pointers, so assigning another object here afterwards does not reach them.
    std::shared_ptr<IInbox> inbox;
    std::shared_ptr<IViewInboxState> viewInboxState;
    // Matches the parameter of the same name in TeamsLivesSystemComposer. Passing this very object
    // on makes both composers work with one registry.
    std::shared_ptr<IInboxItemContributionRegistry> inboxItemContributionRegistry;
};

// Needs a contribution registry, so it follows the team inbox composer. It takes no team inbox
// itself: inboxItemProvider and profileInboxConsumer come from the profile inbox's namespaces.
class TeamsLivesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsLivesSystemComposer(
        std::shared_ptr<Items::IItems> items,
        std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<KorvaneModules::Inbox::IInboxItemProvider> inboxItemProvider,
        std::shared_ptr<ProfileInbox::IProfileInboxConsumer> profileInboxConsumer,
        std::shared_ptr<Lives::ILives> lives, std::shared_ptr<ITeamUserAccount> teamUserAccount,
        std::shared_ptr<ITeamDetails> teamDetails, std::shared_ptr<ITeamOperations> teamOperations,
        std::shared_ptr<IViewChatState> viewChatState,
        std::shared_ptr<IChatMessageProviderRegistry> chatMessageProviderRegistry,
        std::shared_ptr<IGeneralHelpRequestProviderRegistry> generalHelpRequestProviderRegistry,
        std::shared_ptr<ITeamsAssets> assets,
        std::shared_ptr<IInboxItemContributionRegistry> inboxItemContributionRegistry,
        std::shared_ptr<IItemsForTeams> itemsForTeams);

    std::shared_ptr<ITeamLifeEvents> teamLifeEvents;
    // This retriever, the consumer, the close request and the icon handler are also parameter
    // types of TeamsForCanvasVisualsSystemComposer, so this composer has to be built before that
    // one if it is to supply them.
    std::shared_ptr<ILifeInboxItemRetriever> lifeInboxItemRetriever;
    std::shared_ptr<ILivesViewCloseRequest> livesViewCloseRequest;
    std::shared_ptr<ILivesHelper> livesHelper;
    std::shared_ptr<ILifeInboxItemConsumer> lifeInboxItemConsumer;
    std::shared_ptr<ILivesIconHandler> livesIconHandler;
};

// At boot, the team of an online player with a profile is made ready, released from the loading
// bar after 15 s so the boot never waits on the network; while a member has the teams screen
// open, the inbox and the chat are kept fresh.
class TeamsAboutMyTeamSystemComposer final : public SystemComposition::ISystemComposer {
public:
    static constexpr const char* TeamsClientTaskId = "TeamsClient";
    // In seconds. The 15 s in the class comment is this number, so the two have to change
    // together.
    static constexpr float TeamsClientTimeoutSeconds = 15.0f;

    // The inbox here is the team's, the type TeamsInboxSystemComposer publishes. The connection
    // status and the command factory have the types InitializeTeamsClient takes, while the profile
    // check it also takes is declared as IValidProfileCheck, not as the IAccount received here.
    TeamsAboutMyTeamSystemComposer(
        std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<IInbox> inbox,
        std::shared_ptr<IChat> chat, std::shared_ptr<ITeamViewState> teamViewState,
        std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
        std::shared_ptr<ITeamInitializeCommandFactory> teamInitializeCommandFactory,
        std::shared_ptr<AccountModule::IAccount> account, std::shared_ptr<ITime> time);
    // Declared here and defined in a source file because the synchronizer is an incomplete type in
    // this header, and a unique_ptr can delete its object only where the class is complete.
    // Defaulting the destructor in the class would break files that include only this header.
    ~TeamsAboutMyTeamSystemComposer() override;

private:
    // The composer is the only owner, so the synchronizer is destroyed with it. Keep the composer
    // alive for as long as the periodic refresh is wanted.
    std::unique_ptr<PeriodicChatAndInboxSynchronizer> periodicSynchronizer_;
};

// The boot task: the team initialize command, only online and with a valid profile.
Fibers::Routine
InitializeTeamsClient(std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
                      std::shared_ptr<ProfileSynchronization::IValidProfileCheck> account,
                      std::shared_ptr<ITeamInitializeCommandFactory> teamInitializeCommandFactory);

// The lifecycle handlers of the team widgets other screens carry: the lives views of the
// out-of-lives view, the lives counters and icon, and the team's badge.
class TeamsForCanvasVisualsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Two inboxes arrive here and are easy to confuse: profileInbox is the profile module's type,
    // teamInbox is the team's own. The last parameter may be left out, in which case the
    // constructor receives a null factory.
    TeamsForCanvasVisualsSystemComposer(
        std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ITeamUserAccount> teamUserAccount,
        std::shared_ptr<KorvaneModules::Inbox::IInbox> profileInbox, std::shared_ptr<Lives::ILives> lives,
        std::shared_ptr<ILifeInboxItemRetriever> lifeInboxItemRetriever,
        std::shared_ptr<ILifeInboxItemConsumer> lifeInboxItemConsumer,
        std::shared_ptr<ITeamsTabSelector> teamsTabSelector,
        std::shared_ptr<ILivesViewCloseRequest> livesViewCloseRequest,
        std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ITeamsAccessState> teamsAccessState, std::shared_ptr<IItemsForTeams> itemsForTeams,
        std::shared_ptr<ProfileSynchronization::IProfileAccess> account, std::shared_ptr<IChat> chat,
        std::shared_ptr<IInbox> teamInbox, std::shared_ptr<IViewChatState> viewChatState,
        std::shared_ptr<ILivesIconHandler> livesIconHandler, std::shared_ptr<ITeamTabEvents> teamTabEvents,
        std::shared_ptr<ITeamViewState> teamViewState, std::shared_ptr<ITeamOperations> teamOperations,
        std::shared_ptr<ProfileInbox::IProfileInboxSynchronizer> profileInboxSynchronizer,
        std::shared_ptr<IChatContentButtonControllerFactory> chatContentButtonControllerFactory = nullptr);
    ~TeamsForCanvasVisualsSystemComposer() override;

private:
    // Holding the handlers here keeps them alive at least as long as the composer, unless a field
    // is reset earlier. Fields are destroyed in reverse order of declaration, so
    // joinRequestAnswers_ is let go first and this refresher last.
    std::shared_ptr<ProfileInboxRefresher> livesInboxRefresher_;
    std::shared_ptr<LivesInboxIndicatorLifecycleHandler> livesInboxIndicators_;
    std::shared_ptr<RefillViewInboxLifecycleHandler> refillViewInbox_;
    std::shared_ptr<RefillViewInboxButtonWidgetLifecycleHandler> refillViewInboxButton_;
    std::shared_ptr<RefillViewJoinATeamLifecycleHandler> refillViewJoinATeam_;
    std::shared_ptr<TeamNotificationIndicatorWidgetController> teamNotificationIndicators_;
    std::shared_ptr<LivesIconLifecycleHandler> livesIcon_;
    // Held through its interface, unlike the other fields, which name concrete classes.
    std::shared_ptr<IUnreadChatMessages> chatMessageTracker_;
    std::shared_ptr<ChatRewardWidgetLifecycleHandler> chatRewards_;
    std::shared_ptr<OtherJoinRequestChatListEntryLifecycleHandle> joinRequestAnswers_;
};

// The profile inbox, where the lives team mates send arrive, asks the account whether the player
// has a valid profile.
class ProfileInboxAccountSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Explicit, so a pointer to an account does not silently turn into a composer where one is
    // expected.
    explicit ProfileInboxAccountSystemComposer(std::shared_ptr<AccountModule::IAccount> account);
    // The narrow view of the account: code that takes this pointer depends on the profile check
    // alone. InitializeTeamsClient takes the same type.
    std::shared_ptr<ProfileSynchronization::IValidProfileCheck> validProfileCheck;
};

void RegisterTeamInboxTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Teams
