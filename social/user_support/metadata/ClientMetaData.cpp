#include "social/user_support/metadata/ClientMetaData.h"

#include "core/json/JsonText.h"

namespace KorvaneModules::UserSupport::DataProviders {

JSON::Hashtable ClientMessageMetaData::CreateMetaData() {
    JSON::Hashtable meta;
    if (provider_ == nullptr) return meta;
    meta.Set("UserIsPaying", JSON::Value(provider_->UserIsPaying() ? "True" : "False"));
    JSON::Hashtable privateSettings;
    JSON::Hashtable publicSettings;
    provider_->AddUserSettings(privateSettings, publicSettings);
    JSON::Hashtable settings{{"privateSettings", JSON::Value(std::move(privateSettings))},
                             {"publicSettings", JSON::Value(std::move(publicSettings))}};
    meta.Set("userSettings", JSON::Value(JSON::JsonText::Write(JSON::Value(std::move(settings)))));
    JSON::Hashtable custom;
    provider_->AddCustomData(custom);
    meta.Set("customData", JSON::Value(JSON::JsonText::Write(JSON::Value(std::move(custom)))));
    return meta;
}

} // namespace KorvaneModules::UserSupport::DataProviders

namespace KorvaneModules::UserSupport {

std::vector<AttachmentData> DefaultSupportedAttachments::GetAttachmentData() {
    return {AttachmentData("AdsOff", "Ads off",
                           "Set the user to be a paying user, and thus the game stops displaying ads.", 0,
                           std::nullopt, 1, AttachmentDisplayType::Boolean, "")};
}

} // namespace KorvaneModules::UserSupport
