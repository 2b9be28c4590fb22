#pragma once

#include "social/user_support/Attachments.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/metadata/MessageMetaData.h"

#include <cstddef>
#include <memory>
#include <string>

namespace KorvaneModules::UserSupport::DataProviders {

// The game's state for the staff: whether the player pays, and the settings and custom data as
// JSON texts inside the table (the back end reads them as JSON in JSON).
//
// The back end keeps a message's meta up to 16 KB and refuses the message past it, while the
// settings of a player far into the game run to ten times that: the settings text is held to
// MaxUserSettingsBytes by leaving out its largest records, named in "userSettingsLeftOut", so that
// the message still goes and the staff know what it lacks.
class ClientMessageMetaData final : public IMessageMetaData {
public:
    // As the meta holds it, quoted and escaped; the rest of the meta stays well under the remainder.
    static constexpr std::size_t MaxUserSettingsBytes = 12u << 10;

    explicit ClientMessageMetaData(std::shared_ptr<IClientMessageMetaDataProvider> provider)
        : provider_(std::move(provider)) {}
    JSON::Hashtable CreateMetaData() override;

private:
    // The settings text within the bound; `leftOut` gets the names of the records left out.
    static std::string BoundedSettings(JSON::Hashtable& privateSettings, JSON::Hashtable& publicSettings,
                                       std::string& leftOut);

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
