#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}

// The chat's composers. They sit above the chat, the inbox and the team views, so the team
// views' umbrella composers name them by declaration only and this package registers those too.
namespace KorvaneModules::Teams {

class IChat;
class IChatContentButtonControllerFactoryRegistry;
class IChatFilterRegistry;
class IChatMessageProviderRegistry;
class IDialogDisplayer;
class ITabFactoryRegistry;
class ITeamChatTutorialRegistry;
class ITeamEvents;
class ITeamOperations;
class ITeamTabEvents;
class ITeamUserAccount;
class ITeamsAssets;
class IViewChatState;
class ITeamDetails;
class ITime;
class IGeneralHelpRequestProviderRegistry;
class IChatContentButtonControllerFactory;
class IInbox;
class ITeamUserFactory;
class RequestChatMessageExtractorRepository;

class TeamsChatSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsChatSystemComposer(
        std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<ITeamUserAccount> teamUserAccount,
        std::shared_ptr<ITeamDetails> teamDetails, std::shared_ptr<ITime> time,
        std::shared_ptr<ITeamOperations> teamOperations, std::shared_ptr<ITeamEvents> teamEvents,
        std::shared_ptr<IDialogDisplayer> dialogDisplayer,
        std::shared_ptr<ITabFactoryRegistry> tabFactoryRegistry,
        std::shared_ptr<ITeamTabEvents> teamTabEvents, std::shared_ptr<ITeamsAssets> assets,
        std::shared_ptr<IInbox> inbox,
        std::shared_ptr<RequestChatMessageExtractorRepository> requestChatMessageExtractorRepository,
        std::shared_ptr<ITeamUserFactory> teamUserFactory);
    std::shared_ptr<IChat> chat;
    std::shared_ptr<IViewChatState> viewChatState;
    std::shared_ptr<IChatFilterRegistry> chatFilterRegistry;
    std::shared_ptr<IChatMessageProviderRegistry> chatMessageProviderRegistry;
    std::shared_ptr<IChatContentButtonControllerFactoryRegistry> chatContentButtonControllerFactoryRegistry;
    std::shared_ptr<ITeamChatTutorialRegistry> teamChatTutorialRegistry;
    std::shared_ptr<IGeneralHelpRequestProviderRegistry> generalHelpRequestProviderRegistry;
    // The request buttons' controllers, for the refill screen's own request buttons too.
    std::shared_ptr<IChatContentButtonControllerFactory> chatContentButtonControllerFactory;
};

// The chat's composers and the team views' umbrella composers that take them.
void RegisterTeamChatTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Teams
