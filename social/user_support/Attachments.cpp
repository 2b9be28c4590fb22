#include "social/user_support/Attachments.h"

#include <algorithm>

namespace KorvaneModules::UserSupport {

namespace Exporting {

std::string DisplayTypeName(AttachmentDisplayType type) {
    switch (type) {
    case AttachmentDisplayType::Boolean:
        return "boolean";
    case AttachmentDisplayType::Time:
        return "time";
    case AttachmentDisplayType::Number:
        break;
    }
    return "number";
}

void AttachmentData::PreSerialize() {
    TypeValue = DisplayTypeName(Type);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AttachmentData>& r) {
    r.Name("KorvaneModules.UserSupport.Exporting.AttachmentData")
        .Field("gameEnum", &AttachmentData::GameEnum)
        .Field("name", &AttachmentData::Name)
        .Field("description", &AttachmentData::Description)
        .Field("displayGroup", &AttachmentData::DisplayGroup)
        .Field("displayGroupName", &AttachmentData::DisplayGroupName)
        .Field("maxAmount", &AttachmentData::MaxAmount)
        .Field("type", &AttachmentData::TypeValue);
}

} // namespace Exporting

void SupportedAttachmentsCollector::AddProvider(std::shared_ptr<ISupportedAttachments> provider) {
    providers_.push_back(std::move(provider));
}

void SupportedAttachmentsCollector::Collect() {
    if (!names_.empty()) return;
    std::vector<std::string> names;
    for (const auto& provider : providers_) {
        if (provider == nullptr) continue;
        for (std::string& name : provider->GetSupportedAttachments())
            names.push_back(std::move(name));
    }
    names_ = std::move(names);
}

bool SupportedAttachmentsCollector::IsAttachmentSupported(const std::string& attachmentName) {
    Collect();
    return std::find(names_.begin(), names_.end(), attachmentName) != names_.end();
}

} // namespace KorvaneModules::UserSupport
