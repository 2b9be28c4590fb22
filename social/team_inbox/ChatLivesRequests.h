/*
 * Declares how requests for lives plug into the team chat. LivesChatMessageProvider and
 * LivesHelpRequestProvider are the two ways in: the first makes entry controllers for request
 * messages, the second makes the select button and the operation that sends a request. Both answer
 * for LifeRequest messages alone and hand the making of controllers to a shared
 * IWidgetControllersFactory. That factory keeps the assets, services and smaller factories and
 * passes them on to each controller it makes, so the controllers never look up what they need.
 */
#pragma once

#include "social/team_chat/ChatHelp.h"
#include "social/team_chat/ChatTab.h"

#include <memory>

namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}

namespace KorvaneModules::Teams {

// Forward declarations are enough here because the classes below hold these types through
// shared_ptr, which accepts an incomplete type. The .cpp includes the headers it needs to call
// them.
class ITeamHelpDetails;
class ITeamLifeEvents;
class ITeamOperations;
class ITeamsAssets;
class ITeamUserAccount;
class IViewChatState;

// The player's own lives request gets the entry without a help button.
class LivesRequestListEntryProvider final : public IListEntryProvider<IChatMessage> {
public:
    LivesRequestListEntryProvider(std::shared_ptr<ITeamsAssets> assets,
                                  std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : assets_(std::move(assets)), teamUserAccount_(std::move(teamUserAccount)) {}
    IListEntryWidget<IChatMessage>*
    InstantiateListEntry(const std::shared_ptr<IChatMessage>& message) override;

private:
    std::shared_ptr<ITeamsAssets> assets_;
    // Compared with the message's sender to choose between the two entry templates; when it is
    // null, a message counts as another player's.
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
};

// Stands between the entry controller and the concrete command, so the controller needs neither
// the items service nor the command's class.
class IHelpSentCommandFactory {
public:
    virtual ~IHelpSentCommandFactory() = default;
    // The caller owns the new command but keeps its hold on both widgets: the plain pointers must
    // stay valid while the command runs. Either may be null, as OnHelpSent passes null for an
    // entry without a bar or without a reward widget.
    virtual std::unique_ptr<IHelpSentCommand> CreateHelpSentCommand(IIncrementable* incrementable,
                                                                    IChatRewardWidget* rewardWidget,
                                                                    const HelpReward& rewardForHelping) = 0;
};

// Adds the items service to what the caller supplies, and splits the reward into its validity and
// its items, so the command doesn't receive the HelpReward itself.
class HelpSentCommandFactory final : public IHelpSentCommandFactory {
public:
    explicit HelpSentCommandFactory(std::shared_ptr<Items::IItems> items) : items_(std::move(items)) {}
    std::unique_ptr<IHelpSentCommand> CreateHelpSentCommand(IIncrementable* incrementable,
                                                            IChatRewardWidget* rewardWidget,
                                                            const HelpReward& rewardForHelping) override;

private:
    std::shared_ptr<Items::IItems> items_;
};

// Holds the services shared by the helpers it makes. Each helper belongs to one message and gets a
// send operation of its own, while account, team operations and life events are common to them.
class RequestHelperFactory final : public IRequestHelperFactory {
public:
    RequestHelperFactory(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                         std::shared_ptr<ITeamOperations> teamOperations,
                         std::shared_ptr<ITeamLifeEvents> teamLifeEvents)
        : teamUserAccount_(std::move(teamUserAccount)), teamOperations_(std::move(teamOperations)),
          teamLifeEvents_(std::move(teamLifeEvents)) {}
    std::unique_ptr<IRequestHelper>
    CreateRequestHelper(std::shared_ptr<IRequestChatMessage> message) override;

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITeamOperations> teamOperations_;
    std::shared_ptr<ITeamLifeEvents> teamLifeEvents_;
};

// The bar of the lives received, set up from the message and moved at once on a refresh.
class MyLivesRequestChatListEntryController final : public RequestChatListEntryControllerBase {
public:
    using RequestChatListEntryControllerBase::RequestChatListEntryControllerBase;
    void Setup(std::shared_ptr<IChatMessage> entryData) override;
    void Refresh() override;
    // Null before Setup, and after a Setup whose entry has no bar or whose message is no request.
    // The controller keeps ownership, and the next Setup replaces the bar, so the pointer
    // shouldn't be stored.
    ProgressBarWidgetController* ProgressBar() const { return progressBar_.get(); }

private:
    std::unique_ptr<ProgressBarWidgetController> progressBar_;
};

// Adds two things to the base for other players' requests: the progress bar, and a command that
// runs once help was sent. The base receives the first four constructor arguments; the help
// command factory and the help details stay here.
class OtherLivesRequestChatListEntryController final : public OtherRequestChatListEntryControllerBase {
public:
    OtherLivesRequestChatListEntryController(
        std::shared_ptr<IListEntryProvider<IChatMessage>> provider,
        std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<IViewChatState> viewChatState,
        std::shared_ptr<IRequestHelperFactory> requestHelperFactory,
        std::shared_ptr<IHelpSentCommandFactory> helpSentCommandFactory,
        std::shared_ptr<const ITeamHelpDetails> teamHelpDetails)
        : OtherRequestChatListEntryControllerBase(std::move(provider), std::move(userImagesUpdater),
                                                  std::move(viewChatState), std::move(requestHelperFactory)),
          helpSentCommandFactory_(std::move(helpSentCommandFactory)),
          teamHelpDetails_(std::move(teamHelpDetails)) {}
    void Setup(std::shared_ptr<IChatMessage> entryData) override;
    void Refresh() override;
    ProgressBarWidgetController* ProgressBar() const { return progressBar_.get(); }

protected:
    // Needs both the command factory and the help details to run a command; with either missing it
    // still updates the help button and reports the end of the interaction.
    Fibers::Routine OnHelpSent() override;

private:
    std::shared_ptr<IHelpSentCommandFactory> helpSentCommandFactory_;
    std::shared_ptr<const ITeamHelpDetails> teamHelpDetails_;
    // Lent to the help command as its incrementable, so it must not be replaced while that command
    // runs.
    std::unique_ptr<ProgressBarWidgetController> progressBar_;
};

class RequestLivesSelectButtonController final : public RequestSelectButtonControllerBase {
public:
    explicit RequestLivesSelectButtonController(std::shared_ptr<ITeamsAssets> assets)
        : assets_(std::move(assets)) {}
    // Has to agree with DoesSupportMessageOfType of the providers below, which let this button be
    // made for the same type.
    ChatMessageType RequestType() const override { return ChatMessageType::LifeRequest; }

protected:
    // Null when there are no assets or when the template copy has no select button component.
    IRequestSelectButton* CreateButton() override;

private:
    std::shared_ptr<ITeamsAssets> assets_;
};

// Lets the two providers ask for controllers without knowing the services behind them.
class IWidgetControllersFactory {
public:
    virtual ~IWidgetControllersFactory() = default;
    virtual std::unique_ptr<IRequestSelectButtonController> CreateRequestSelectButtonController() = 0;
    virtual std::shared_ptr<ChatEntryController> CreateMyLivesRequestChatListEntryController() = 0;
    virtual std::shared_ptr<ChatEntryController> CreateOtherLivesRequestChatListEntryController() = 0;
};

// Its shared pointers are copied into each new controller, so a controller keeps its services
// alive even after the factory is gone.
class WidgetControllersFactory final : public IWidgetControllersFactory {
public:
    WidgetControllersFactory(std::shared_ptr<ITeamsAssets> assets,
                             std::shared_ptr<IListEntryProvider<IChatMessage>> listEntryProvider,
                             std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                             std::shared_ptr<IRequestHelperFactory> requestHelperFactory,
                             std::shared_ptr<IHelpSentCommandFactory> helpSentCommandFactory,
                             std::shared_ptr<IViewChatState> viewChatState,
                             std::shared_ptr<const ITeamHelpDetails> teamHelpDetails)
        : assets_(std::move(assets)), listEntryProvider_(std::move(listEntryProvider)),
          userImagesUpdater_(std::move(userImagesUpdater)),
          requestHelperFactory_(std::move(requestHelperFactory)),
          helpSentCommandFactory_(std::move(helpSentCommandFactory)),
          viewChatState_(std::move(viewChatState)), teamHelpDetails_(std::move(teamHelpDetails)) {}
    std::unique_ptr<IRequestSelectButtonController> CreateRequestSelectButtonController() override;
    std::shared_ptr<ChatEntryController> CreateMyLivesRequestChatListEntryController() override;
    std::shared_ptr<ChatEntryController> CreateOtherLivesRequestChatListEntryController() override;

private:
    std::shared_ptr<ITeamsAssets> assets_;
    std::shared_ptr<IListEntryProvider<IChatMessage>> listEntryProvider_;
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    std::shared_ptr<IRequestHelperFactory> requestHelperFactory_;
    std::shared_ptr<IHelpSentCommandFactory> helpSentCommandFactory_;
    std::shared_ptr<IViewChatState> viewChatState_;
    std::shared_ptr<const ITeamHelpDetails> teamHelpDetails_;
};

// The lives kind of the chat's entries.
class LivesChatMessageProvider final : public IChatMessageProvider {
public:
    // The factory must not be null, since both create methods call it directly.
    explicit LivesChatMessageProvider(std::shared_ptr<IWidgetControllersFactory> factory)
        : factory_(std::move(factory)) {}
    bool DoesSupportMessageOfType(ChatMessageType messageType) const override {
        return messageType == ChatMessageType::LifeRequest;
    }
    // The caller decides whose request it is; the sender isn't checked again here. The entry
    // provider does compare the sender, so both must reach the same answer for the template to
    // suit the controller.
    std::shared_ptr<ChatEntryController> CreateMyRequestListEntryController() override {
        return factory_->CreateMyLivesRequestChatListEntryController();
    }
    std::shared_ptr<ChatEntryController> CreateOtherRequestListEntryController() override {
        return factory_->CreateOtherLivesRequestChatListEntryController();
    }

private:
    std::shared_ptr<IWidgetControllersFactory> factory_;
};

// The lives kind of the request selector.
class LivesHelpRequestProvider final : public IHelpRequestProvider {
public:
    LivesHelpRequestProvider(std::shared_ptr<IWidgetControllersFactory> factory,
                             std::shared_ptr<ITeamOperations> teamOperations)
        : factory_(std::move(factory)), teamOperations_(std::move(teamOperations)) {}
    bool DoesSupportMessageOfType(ChatMessageType messageType) const override {
        return messageType == ChatMessageType::LifeRequest;
    }
    std::unique_ptr<IRequestSelectButtonController> CreateRequestSelectButtonController() override {
        return factory_->CreateRequestSelectButtonController();
    }
    // Makes a new operation for each call, so two requests don't share an operation object, though
    // they do share the team operations behind it.
    std::shared_ptr<IRequestHelpTeamOperation> GetRequestHelpTeamOperation() override;

private:
    std::shared_ptr<IWidgetControllersFactory> factory_;
    std::shared_ptr<ITeamOperations> teamOperations_;
};

} // namespace KorvaneModules::Teams
