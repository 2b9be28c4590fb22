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

CloudResponseBase::CloudResponseBase(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator,
                                     ResultDecoder decodeResult)
    : threadEnumerator_(std::move(threadEnumerator)), decodeResult_(decodeResult) {}

Fibers::Routine CloudResponseBase::SetBody(std::string body) {
    body_ = body;
    return Decode(threadEnumerator_, this, std::move(body));
}

Fibers::Routine CloudResponseBase::Decode(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator,
                                          CloudResponseBase* self, std::string body) {
    auto decoded = std::make_shared<Decoded>();
    const ResultDecoder decodeResult = self->decodeResult_;
    co_yield threadEnumerator->Run(
        [decoded, decodeResult, body = std::move(body)] { DeserializeBody(body, decodeResult, *decoded); });
    // Resumed only while the waiting fiber runs, which keeps the response alive.
    self->bodyAsCloudResponse = std::move(decoded->common);
    self->bodyAsResult = std::move(decoded->result);
}

void CloudResponseBase::DeserializeBody(const std::string& body, ResultDecoder decodeResult,
                                        Decoded& decoded) {
    std::optional<KorvaneModules::JSON::Value> table = KorvaneModules::JSON::JsonText::Read(body);
    if (!table || table->AsObject() == nullptr) return;
    auto common = JsonSerializer::HashtableToObject<CloudResponseObject>(*table);
    // Text that is no number would read as 0, success: a code that cannot be read is an error.
    if (const KorvaneModules::JSON::Value* code = table->AsObject()->Find("returnCode");
        common && code != nullptr && !code->IsNumber() &&
        !(code->AsString() && System::NumberText::ParseInt32(*code->AsString())))
        common->ReturnCodeValue = static_cast<std::int32_t>(ReturnCode::UnexpectedError);
    decoded.result = decodeResult(*table);
    decoded.common = std::move(common);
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
