#pragma once

#include "core/fibers/Routine.h"
#include "core/json/Value.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/request/CloudResponse.h"
#include "services/cloud/request/PersistedStateHandler.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

namespace RequestWrapper {
class ICloudWebRequest;
}

class IResponseFiller {
public:
    virtual ~IResponseFiller() = default;
    // `webRequest` is none after a time-out or when nothing was sent.
    virtual Fibers::Routine FillResponse(std::shared_ptr<ICloudResponse> response,
                                         std::shared_ptr<RequestWrapper::ICloudWebRequest> webRequest,
                                         std::optional<std::string> additionalInfo) = 0;
};

// Picks the one body of a response: the server's text, or a failure body made up here.
class ResponseFiller final : public IResponseFiller {
public:
    static constexpr const char* ClientTimeoutMessage = "Client timeout. Request timed out...";
    static constexpr const char* EmptyAnswerMessage = "Unexpected error...";

    Fibers::Routine FillResponse(std::shared_ptr<ICloudResponse> response,
                                 std::shared_ptr<RequestWrapper::ICloudWebRequest> webRequest,
                                 std::optional<std::string> additionalInfo) override;

    // {"returnCode":N,"errorInfo":"E"}, E escaped as a JSON string.
    static std::string SynthesiseBody(ReturnCode returnCode, const std::string& errorInfo);
};

class INonce {
public:
    virtual ~INonce() = default;
    virtual void HandleNonceData(const CloudResponseObject& data) = 0;
};

// Keeps a nonce only when both its session and its value came.
class Nonce final : public INonce {
public:
    explicit Nonce(std::shared_ptr<IPersistedStateHandler> state) : state_(std::move(state)) {}
    void HandleNonceData(const CloudResponseObject& data) override;

private:
    std::shared_ptr<IPersistedStateHandler> state_;
};

class IServerTime {
public:
    virtual ~IServerTime() = default;
    virtual Engine::Signal<std::int32_t>& ServerTimeUpdated() = 0;
    virtual Engine::Signal<std::int32_t>& TimeShiftedUpdated() = 0;
    virtual void HandleServerTime(const CloudResponseObject& data) = 0;
};

class ServerTime final : public IServerTime {
public:
    ServerTime(std::shared_ptr<IPersistedStateHandler> state, std::shared_ptr<IDateTime> clock)
        : state_(std::move(state)), clock_(std::move(clock)) {}
    Engine::Signal<std::int32_t>& ServerTimeUpdated() override { return serverTimeUpdated_; }
    Engine::Signal<std::int32_t>& TimeShiftedUpdated() override { return timeShiftedUpdated_; }
    void HandleServerTime(const CloudResponseObject& data) override;

private:
    std::shared_ptr<IPersistedStateHandler> state_;
    std::shared_ptr<IDateTime> clock_;
    Engine::Signal<std::int32_t> serverTimeUpdated_;
    Engine::Signal<std::int32_t> timeShiftedUpdated_;
};

class ICloudResponseEvents {
public:
    virtual ~ICloudResponseEvents() = default;
    // (metaData, endpoint)
    virtual Engine::Signal<const KorvaneModules::JSON::Hashtable&, const std::string&>&
    MetaDataReceived() = 0;
    virtual Engine::Signal<std::int32_t>& ServerTimeUpdated() = 0;
    virtual Engine::Signal<std::int32_t>& TimeShiftedUpdated() = 0;
};

class ICloudRequestResultHandler {
public:
    virtual ~ICloudRequestResultHandler() = default;
    virtual void HandleResponse(const ICloudResponse& response, const std::string& endpoint) = 0;
};

// After every attempt: stores the nonce, announces meta-data and server time, logs failures.
class CloudRequestResultHandler final : public ICloudRequestResultHandler, public ICloudResponseEvents {
public:
    CloudRequestResultHandler(std::shared_ptr<IErrorMessages> errorMessages, std::shared_ptr<INonce> nonce,
                              std::shared_ptr<IServerTime> serverTime);

    void HandleResponse(const ICloudResponse& response, const std::string& endpoint) override;

    Engine::Signal<const KorvaneModules::JSON::Hashtable&, const std::string&>& MetaDataReceived() override {
        return metaDataReceived_;
    }
    Engine::Signal<std::int32_t>& ServerTimeUpdated() override { return serverTimeUpdated_; }
    Engine::Signal<std::int32_t>& TimeShiftedUpdated() override { return timeShiftedUpdated_; }

private:
    std::shared_ptr<IErrorMessages> errorMessages_;
    std::shared_ptr<INonce> nonce_;
    std::shared_ptr<IServerTime> serverTime_;
    Engine::Signal<const KorvaneModules::JSON::Hashtable&, const std::string&> metaDataReceived_;
    Engine::Signal<std::int32_t> serverTimeUpdated_;
    Engine::Signal<std::int32_t> timeShiftedUpdated_;
    Engine::Subscription serverTimeRelay_;
    Engine::Subscription timeShiftedRelay_;
};

// At most the first `LogExcerptBytes` of a text for a log line (cut on a character boundary), with
// the whole length when it was cut: an answer may be megabytes long.
constexpr std::size_t LogExcerptBytes = 1024;
std::string LogExcerpt(const std::string& text);

// The body text with the values of "authSecret" and "accessToken" masked, wherever they stand,
// for log lines and events.
std::string MaskSecrets(const std::string& body);
// Whether the request was left unsent because no back end is configured: the offline game working
// as set up, which the start-up says once, so each such answer is only a debug line.
bool IsOfflineRefusal(const ICloudResponse& response);
KorvaneModules::JSON::Hashtable MaskSecrets(KorvaneModules::JSON::Hashtable body);

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
