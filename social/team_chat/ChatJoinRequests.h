#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/Fiber.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_chat/ChatTab.h"
#include "social/team_views/TeamChatViews.h"
#include "social/teams/ChatMessages.h"

#include <memory>
#include <string>
#include <vector>

// The join requests of the team inbox, shown in the chat as well and answered there.
namespace KorvaneModules::Teams {

class IInbox;
class ITeamJoinOperations;

// From an inbox join request: its only contributor is the player who asks to join.
struct JoinRequestData final : HelpsRequestData {};

// Always complete (one of one); its text is fixed, in every language.
class JoinRequestChatMessage final : public RequestChatMessageBase {
public:
    JoinRequestChatMessage(std::shared_ptr<const JoinRequestData> data, std::shared_ptr<ITeamUser> sender)
        : RequestChatMessageBase(std::move(data), std::move(sender)) {}
    ChatMessageType Type() const override { return ChatMessageType::JoinRequest; }
    std::int32_t AmountRequested() const override { return 1; }
    std::string MessageText() const override { return "Join Request"; }
};

// Reads the inbox as it is at the fetch; the server's chat answer is not read. The inbox is held
// weakly: it reaches the team's requests, which hold this extractor, and would otherwise keep itself.
class JoinRequestChatMessageExtractor final : public RequestChatMessagesExtractorBase {
public:
    JoinRequestChatMessageExtractor(std::shared_ptr<ITeamUserFactory> teamUserFactory,
                                    std::shared_ptr<IInbox> inbox)
        : RequestChatMessagesExtractorBase(std::move(teamUserFactory)), inbox_(std::move(inbox)) {}
    std::vector<std::shared_ptr<IRequestChatMessage>>
    ExtractMessages(const KorvaneCloud::Api::GetTeamChatResult& answer) override;

private:
    std::weak_ptr<IInbox> inbox_;
};

class ChatJoinRequestListEntryProvider final : public IListEntryProvider<IChatMessage> {
public:
    explicit ChatJoinRequestListEntryProvider(std::shared_ptr<ITeamChatAssets> assets)
        : assets_(std::move(assets)) {}
    IListEntryWidget<IChatMessage>* InstantiateListEntry(const std::shared_ptr<IChatMessage>&) override {
        return assets_ ? assets_->CreateOtherJoinRequestMessage() : nullptr;
    }

private:
    std::shared_ptr<ITeamChatAssets> assets_;
};

class OtherJoinRequestChatListEntryController final : public UserChatListEntryController {
public:
    using UserChatListEntryController::UserChatListEntryController;
};

// Only other players' requests are shown: the player's own gets no entry.
class JoinRequestChatMessageProvider final : public IChatMessageProvider {
public:
    JoinRequestChatMessageProvider(std::shared_ptr<IListEntryProvider<IChatMessage>> listEntryProvider,
                                   std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater)
        : listEntryProvider_(std::move(listEntryProvider)), userImagesUpdater_(std::move(userImagesUpdater)) {
    }
    bool DoesSupportMessageOfType(ChatMessageType messageType) const override {
        return messageType == ChatMessageType::JoinRequest;
    }
    std::shared_ptr<ChatEntryController> CreateMyRequestListEntryController() override { return nullptr; }
    std::shared_ptr<ChatEntryController> CreateOtherRequestListEntryController() override {
        return std::make_shared<OtherJoinRequestChatListEntryController>(listEntryProvider_,
                                                                         userImagesUpdater_);
    }

private:
    std::shared_ptr<IListEntryProvider<IChatMessage>> listEntryProvider_;
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
};

// Answers the join requests of every entry, one answer at a time; a handled request leaves the
// inbox and then the chat.
class OtherJoinRequestChatListEntryLifecycleHandle final
    : public ComponentLifecycle::ComponentLifecycleHandler<OtherJoinRequestChatListEntry> {
public:
    OtherJoinRequestChatListEntryLifecycleHandle(std::shared_ptr<ITeamJoinOperations> teamOperations,
                                                 std::shared_ptr<IChat> chat, std::shared_ptr<IInbox> inbox)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          teamOperations_(std::move(teamOperations)), chat_(std::move(chat)), inbox_(std::move(inbox)) {}
    void InitializeComponent(OtherJoinRequestChatListEntry* entry) override;
    void TeardownComponent(OtherJoinRequestChatListEntry* entry) override;
    bool IsAnswering() const { return !responseFiber_.IsTerminated(); }

private:
    Fibers::Routine Accept(std::shared_ptr<IChatMessage> message);
    Fibers::Routine Reject(std::string requestId);
    Fibers::Routine Refresh();

    std::shared_ptr<ITeamJoinOperations> teamOperations_;
    std::shared_ptr<IChat> chat_;
    std::shared_ptr<IInbox> inbox_;
    std::vector<
        std::pair<OtherJoinRequestChatListEntry*, std::pair<Engine::Subscription, Engine::Subscription>>>
        entries_;
    Fibers::Fiber responseFiber_;
};

} // namespace KorvaneModules::Teams
