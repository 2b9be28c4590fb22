/*
 * Settles the one body a cloud response gets, then acts on what that response says. ResponseFiller
 * picks the server's text or makes up a failure body in the same JSON form.
 * CloudRequestResultHandler passes the parsed data to Nonce and ServerTime, which write to the
 * persisted state, and raises signals for listeners. Failures are then logged, with the body going
 * through MaskSecrets and LogExcerpt first.
 */
#include "services/cloud/request/ResponseHandling.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "services/cloud/request/CloudWebRequest.h"
#include "services/cloud/request/LogCategory.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

using GameWebServiceRequest::Logging::LogCategory;
using KorvaneModules::KorvaneLogging::Log;

namespace {

// None, "" and "  " all count as blank. The unsigned char parameter matters because std::isspace
// is undefined for negative char values, which UTF-8 bytes can be.
bool IsEmptyOrBlank(const std::optional<std::string>& text) {
    return !text ||
           std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

constexpr const char* kMask = "***";

bool IsSecretKey(const std::string& key) {
    return key == "authSecret" || key == "accessToken";
}

// Walks objects and lists to any depth and changes the value in place, so
// {"a":[{"accessToken":"x"}]} becomes {"a":[{"accessToken":"***"}]}. Scalars end the recursion.
void Mask(KorvaneModules::JSON::Value& value) {
    if (auto* table = value.AsObject()) {
        for (auto& [key, inner] : *table) {
            // A secret is replaced whole, even if it is an object or a list. A null stays null, so
            // the log still shows that no secret was given.
            if (IsSecretKey(key) && !inner.IsNull()) {
                inner = KorvaneModules::JSON::Value(kMask);
            } else {
                Mask(inner);
            }
        }
    } else if (auto* list = value.AsArray()) {
        for (auto& inner : *list)
            Mask(inner);
    }
}

} // namespace

std::string LogExcerpt(const std::string& text) {
    if (text.size() <= LogExcerptBytes) return text;
    // This is the index of the first byte to drop, valid because the text is longer than the
    // limit. If a three-byte character fills bytes 1023 to 1025, the loop steps from 1024 back to
    // 1023 and the whole character is left out.
    std::size_t end = LogExcerptBytes;
    // Back off continuation bytes so that a character is never split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

std::string MaskSecrets(const std::string& body) {
    // A body naming neither field comes back unchanged and unparsed. Any other is parsed and
    // written anew, so its layout may differ from what the server sent.
    if (body.find("authSecret") == std::string::npos && body.find("accessToken") == std::string::npos)
        return body;
    std::optional<KorvaneModules::JSON::Value> parsed = KorvaneModules::JSON::JsonText::Read(body);
    // Text that is no JSON may still hold a secret somewhere: it is not repeated at all.
    if (!parsed) return "(a body that is no JSON and names a secret field, not shown)";
    Mask(*parsed);
    return KorvaneModules::JSON::JsonText::Write(*parsed);
}

KorvaneModules::JSON::Hashtable MaskSecrets(KorvaneModules::JSON::Hashtable body) {
    KorvaneModules::JSON::Value value(std::move(body));
    Mask(value);
    // The value was built from a Hashtable, so AsObject gives a table here.
    return std::move(*value.AsObject());
}

std::string ResponseFiller::SynthesiseBody(ReturnCode returnCode, const std::string& errorInfo) {
    return "{\"returnCode\":" + std::to_string(static_cast<std::int32_t>(returnCode)) +
           ",\"errorInfo\":" + KorvaneModules::JSON::JsonText::Write(KorvaneModules::JSON::Value(errorInfo)) +
           "}";
}

// With a web request, its error wins over its text, and additionalInfo is ignored. Without one,
// additionalInfo alone tells a refused authentication from a time-out. The parameters are taken by
// value so that they live in the coroutine's frame.
Fibers::Routine ResponseFiller::FillResponse(std::shared_ptr<ICloudResponse> response,
                                             std::shared_ptr<RequestWrapper::ICloudWebRequest> webRequest,
                                             std::optional<std::string> additionalInfo) {
    std::string body;
    if (webRequest) {
        if (auto error = webRequest->GetError()) {
            body = SynthesiseBody(ReturnCode::ClientConnectionError, *error);
        } else if (std::string text = webRequest->GetText(); text.empty()) {
            body = SynthesiseBody(ReturnCode::UnexpectedError, EmptyAnswerMessage);
        } else {
            body = std::move(text);
        }
    } else if (!additionalInfo || additionalInfo->empty()) {
        body = SynthesiseBody(ReturnCode::ClientConnectionError, ClientTimeoutMessage);
    } else {
        body = SynthesiseBody(ReturnCode::AuthenticationFailed, *additionalInfo);
    }
    co_yield response->SetBody(std::move(body));
}

void Nonce::HandleNonceData(const CloudResponseObject& data) {
    // Half a pair is dropped, and the pair stored earlier stays as it was.
    if (!data.Nonce || IsEmptyOrBlank(data.Nonce->Session) || IsEmptyOrBlank(data.Nonce->Value)) return;
    state_->SetNonceSession(*data.Nonce->Session);
    state_->SetNonceValue(*data.Nonce->Value);
}

void ServerTime::HandleServerTime(const CloudResponseObject& data) {
    // Zero counts as no time sent: nothing is stored and no signal is raised.
    if (data.ServerTime == 0) return;
    // Raised before the state changes, so these listeners still find the former server time there,
    // while those of serverTimeUpdated_ find the new one.
    if (data.IsTimeShifted) timeShiftedUpdated_.Raise(data.ServerTime);
    state_->SetServerTime(data.ServerTime);
    // Seconds since 1970 fit 32 bits until 2038; the stored field is the wire's 32-bit form.
    state_->SetServerTimeReceived(static_cast<std::int32_t>(clock_->UtcNow().ToUnixTimeSeconds()));
    serverTimeUpdated_.Raise(data.ServerTime);
}

CloudRequestResultHandler::CloudRequestResultHandler(std::shared_ptr<IErrorMessages> errorMessages,
                                                     std::shared_ptr<INonce> nonce,
                                                     std::shared_ptr<IServerTime> serverTime)
    : errorMessages_(std::move(errorMessages)), nonce_(std::move(nonce)), serverTime_(std::move(serverTime)) {
    // Both relays capture this. Their handles are declared after the signals they raise, so they
    // are destroyed before them.
    serverTimeRelay_ =
        serverTime_->ServerTimeUpdated().Subscribe([this](std::int32_t t) { serverTimeUpdated_.Raise(t); });
    timeShiftedRelay_ =
        serverTime_->TimeShiftedUpdated().Subscribe([this](std::int32_t t) { timeShiftedUpdated_.Raise(t); });
}

// The code alone does not decide, since a time-out also carries ClientConnectionError. The error
// text must match too.
bool IsOfflineRefusal(const ICloudResponse& response) {
    const auto data = response.GetDataAsObject();
    return response.GetReturnCode() == ReturnCode::ClientConnectionError && data &&
           data->ErrorInfo == RequestWrapper::CloudWebRequest::OfflineRefusal;
}

void CloudRequestResultHandler::HandleResponse(const ICloudResponse& response, const std::string& endpoint) {
    // Runs for failed answers as well, so a nonce sent along with an error is stored before the
    // return code is looked at.
    if (auto data = response.GetDataAsObject()) {
        nonce_->HandleNonceData(*data);
        if (data->MetaData && !data->MetaData->empty()) metaDataReceived_.Raise(*data->MetaData, endpoint);
        serverTime_->HandleServerTime(*data);
    }
    const ReturnCode code = response.GetReturnCode();
    if (static_cast<std::int32_t>(code) >= 0) return;
    auto message = [&] {
        // Masking has to come before the cut. A JSON body cut at 1024 bytes would no longer parse,
        // and MaskSecrets would then hide all of it if it named a secret field.
        return endpoint + " - " +
               errorMessages_->GetErrorMessage(code, LogExcerpt(MaskSecrets(response.Body())));
    };
    // Tested first, because its code would otherwise end up in the error branch.
    if (IsOfflineRefusal(response)) {
        Log::Debug(LogCategory::Instance(), message);
    } else if (code == ReturnCode::AuthenticationFailedInvalidNonce || code == ReturnCode::ProfileMissing) {
        // A stale nonce is retried; "no profile yet" is how a new player's profile read answers.
        Log::Info(LogCategory::Instance(), message);
    } else {
        Log::Error(LogCategory::Instance(), message);
    }
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
