#include "services/cloud/request/CloudResponse.h"

#include "core/json/JsonText.h"
#include "platform/system/NumberText.h"

namespace KorvaneModules::KorvaneCloud::RequestManagement {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NonceData>& r) {
    r.Name("KorvaneModules.KorvaneCloud.RequestManagement.CloudResponseObject.NonceData")
        .Field("session", &NonceData::Session)
        .Field("value", &NonceData::Value);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CloudResponseObject>& r) {
    r.Name("KorvaneModules.KorvaneCloud.RequestManagement.CloudResponseObject")
        .Field("time", &CloudResponseObject::ServerTime)
        .Field("isTimeShifted", &CloudResponseObject::IsTimeShifted)
        .Field("metaData", &CloudResponseObject::MetaData)
        .Field("nonce", &CloudResponseObject::Nonce)
        .Field("returnCode", &CloudResponseObject::ReturnCodeValue)
        .Field("errorInfo", &CloudResponseObject::ErrorInfo);
}

CloudResponseBase::CloudResponseBase(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator)
    : threadEnumerator_(std::move(threadEnumerator)) {}

Fibers::Routine CloudResponseBase::SetBody(std::string body) {
    body_ = std::move(body);
    return Decode(threadEnumerator_, this);
}

Fibers::Routine CloudResponseBase::Decode(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator,
                                          CloudResponseBase* self) {
    // The response belongs to the waiting fiber; nothing else reads it until the decoding ends.
    co_yield threadEnumerator->Run([self] { self->DeserializeBody(self->body_); });
}

void CloudResponseBase::DeserializeBody(const std::string& body) {
    std::optional<KorvaneModules::JSON::Value> table = KorvaneModules::JSON::JsonText::Read(body);
    if (!table || table->AsObject() == nullptr) return;
    bodyAsCloudResponse = JsonSerializer::HashtableToObject<CloudResponseObject>(*table);
    // Text that is no number would read as 0, success: a code that cannot be read is an error.
    if (const KorvaneModules::JSON::Value* code = table->AsObject()->Find("returnCode");
        bodyAsCloudResponse && code != nullptr && !code->IsNumber() &&
        !(code->AsString() && System::NumberText::ParseInt32(*code->AsString())))
        bodyAsCloudResponse->ReturnCodeValue = static_cast<std::int32_t>(ReturnCode::UnexpectedError);
    DecodeResult(*table);
}

RequestManagement::ReturnCode CloudResponseBase::GetReturnCode() const {
    return bodyAsCloudResponse ? bodyAsCloudResponse->ReturnCode() : ReturnCode::UnexpectedError;
}

bool CloudResponseBase::WasSuccessful() const {
    return bodyAsCloudResponse && bodyAsCloudResponse->ReturnCodeValue >= 0;
}

std::string CloudResponseBase::GetErrorInfo() const {
    return bodyAsCloudResponse ? bodyAsCloudResponse->ErrorInfo : NoResponseDataErrorInfo;
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
