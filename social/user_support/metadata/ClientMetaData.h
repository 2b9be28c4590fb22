#pragma once

#include "social/user_support/Attachments.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/metadata/MessageMetaData.h"

#include <memory>

namespace KorvaneModules::UserSupport::DataProviders {

// The game's state for the staff: whether the player pays, and the settings and custom data as
// JSON texts inside the table (the back end reads them as JSON in JSON).
class ClientMessageMetaData final : public IMessageMetaData {
public:
    explicit ClientMessageMetaData(std::shared_ptr<IClientMessageMetaDataProvider> provider)
        : provider_(std::move(provider)) {}
    JSON::Hashtable CreateMetaData() override;

private:
    std::shared_ptr<IClientMessageMetaDataProvider> provider_;
};

} // namespace KorvaneModules::UserSupport::DataProviders

namespace KorvaneModules::UserSupport {

// The ads-off gift, which the game-facing service grants by itself.
class DefaultSupportedAttachments final : public ISupportedAttachments {
public:
    std::vector<std::string> GetSupportedAttachments() override { return {"AdsOff"}; }
    std::vector<AttachmentData> GetAttachmentData() override;
};

} // namespace KorvaneModules::UserSupport
