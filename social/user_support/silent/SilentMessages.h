/*
 * Declares how silent messages are told apart from those shown to the player and how their gifts
 * are claimed. A caller splits a thread with the two getters, shows one part and passes the other
 * to the claim.
 */
#pragma once

#include "social/user_support/Attachments.h"
#include "social/user_support/model/SupportModel.h"

#include <memory>
#include <vector>

namespace KorvaneModules::UserSupport::Service {
// A forward declaration is enough because only a shared pointer to the service is held here.
class UserSupportService;
}

namespace KorvaneModules::UserSupport::SilentMessages {

class ISilentMessagesHandler {
public:
    virtual ~ISilentMessagesHandler() = default;
    // Together with GetNonSilentMessages it divides the list: a message lands in exactly one of
    // the two results, as a copy and in the original order.
    virtual std::vector<Model::Message> GetSilentMessages(const std::vector<Model::Message>& messages) = 0;
    virtual std::vector<Model::Message> GetNonSilentMessages(const std::vector<Model::Message>& messages) = 0;
    // Returns nothing and reports no failure to the caller. It does not check that the messages
    // are silent, so pass it the result of GetSilentMessages.
    virtual void ClaimSilentMessages(const std::vector<Model::Message>& silentMessages) = 0;
};

// Silent messages exist to deliver gifts quietly: their claims are granted with no presentation,
// and a failed claim grants nothing.
class SilentMessagesHandler final : public ISilentMessagesHandler {
public:
    SilentMessagesHandler(std::shared_ptr<Service::UserSupportService> infrastructureService,
                          std::shared_ptr<IAttachmentsListener> attachmentsListener)
        : infrastructureService_(std::move(infrastructureService)),
          attachmentsListener_(std::move(attachmentsListener)) {}

    std::vector<Model::Message> GetSilentMessages(const std::vector<Model::Message>& messages) override;
    std::vector<Model::Message> GetNonSilentMessages(const std::vector<Model::Message>& messages) override;
    void ClaimSilentMessages(const std::vector<Model::Message>& silentMessages) override;

private:
    // May be null: claiming then does nothing, while the getters still work.
    std::shared_ptr<Service::UserSupportService> infrastructureService_;
    std::shared_ptr<IAttachmentsListener> attachmentsListener_;
};

} // namespace KorvaneModules::UserSupport::SilentMessages
