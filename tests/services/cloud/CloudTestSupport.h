#pragma once

#include "base/random/IRandom.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "foundation/runtime_tools/ThreadEnumerator.h"
#include "services/analytics/InstallId.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/request/CloudRequest.h"
#include "services/cloud/request/CloudRequestRunner.h"
#include "services/cloud/request/CloudWebRequest.h"
#include "services/cloud/request/RequestBuilder.h"
#include "services/cloud/request/ResponseHandling.h"
#include "tests/services/cloud/FakeSystemInfo.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace CloudTests {

using namespace KorvaneModules::KorvaneCloud::RequestManagement;
using KorvaneModules::KorvaneCloud::RequestManagement::EndpointPath;
using KorvaneModules::KorvaneCloud::RequestManagement::EndpointRequest;
using KorvaneModules::KorvaneRequest::RequestPriority;

class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override {
        value = data;
        ++saves;
    }
    std::string Load() override { return value; }
    bool Exists() override { return !value.empty(); }
    void Delete() override { value.clear(); }
    std::string value;
    int saves = 0;
};

class ManualClock final : public IDateTime {
public:
    System::DateTime UtcNow() override { return now; }
    void Advance(double seconds) { now = now + System::TimeSpan::FromSeconds(seconds); }
    System::DateTime now = System::DateTime::FromUnixTimeSeconds(1'700'000'000);
};

// Hands out the given numbers in turn, then counts up from the last.
class ScriptedRandom final : public KorvaneModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0; }
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        lastMin = minValue;
        lastMax = maxValue;
        if (!values.empty()) {
            next = values.front();
            values.pop_front();
            return next;
        }
        return ++next;
    }
    float RangeFloat(float minValue, float) override { return minValue; }
    std::deque<std::int32_t> values;
    std::int32_t next = 1000;
    std::int32_t lastMin = 0, lastMax = 0;
};

class FakeProvider final : public IAuthenticationProvider {
public:
    FakeProvider(AuthenticationMode mode, std::string secret, bool available = true)
        : mode(mode), secret(std::move(secret)), available(available) {}
    AuthenticationMode GetAuthorizationMode() override { return mode; }
    bool IsAvailable() override { return available; }
    std::string GetSecretPart() override { return secret; }
    AuthenticationMode mode;
    std::string secret;
    bool available;
};

// One attempt as the fake transport sees it; the test answers it by setting `done` and the rest.
class FakeWebRequest final : public RequestWrapper::ICloudWebRequest {
public:
    void Send() override { sent = true; }
    bool IsDone() override { return done; }
    std::optional<std::string> GetError() override {
        if (!disposed || error.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
        return error;
    }
    std::string GetText() override { return disposed ? text : std::string(); }
    const std::map<std::string, std::string>& GetResponseHeaders() override {
        static const std::map<std::string, std::string> none;
        return disposed ? headers : none;
    }
    void Dispose() override { disposed = true; }

    void Answer(std::string answer, std::map<std::string, std::string> responseHeaders = {}) {
        text = std::move(answer);
        headers = std::move(responseHeaders);
        done = true;
    }

    std::string url, body;
    std::map<std::string, std::string> requestHeaders;
    bool sent = false, done = false, disposed = false;
    std::string error, text;
    std::map<std::string, std::string> headers;
};

class FakeWebRequestFactory final : public RequestWrapper::ICloudWebRequestFactory {
public:
    std::shared_ptr<RequestWrapper::ICloudWebRequest>
    Create(const std::string& url, const std::string& postData,
           const std::map<std::string, std::string>& headers) override {
        auto request = std::make_shared<FakeWebRequest>();
        request->url = url;
        request->body = postData;
        request->requestHeaders = headers;
        if (!answers.empty()) {
            request->Answer(answers.front());
            answers.pop_front();
        }
        made.push_back(request);
        return request;
    }
    // Bodies answered at once, in order, one per attempt made.
    std::deque<std::string> answers;
    std::vector<std::shared_ptr<FakeWebRequest>> made;
};

// The request pipeline composed as the core composes it, over fakes at the edges: transport,
// clock, random source, storage, system information, install id.
struct Pipeline {
    static constexpr const char* SharedSecret = "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d";
    static constexpr const char* Host = "https://cloud.example";

    // A real transport (over the loopback) in place of the scripted one, when given.
    explicit Pipeline(std::string host = Host,
                      std::shared_ptr<RequestWrapper::ICloudWebRequestFactory> realTransport = nullptr) {
        systemInfo = std::make_shared<FakeSystemInfo>();
        installIdStore = std::make_shared<MemoryString>();
        installId = std::make_shared<KorvaneModules::Analytics::InstallId>(installIdStore);
        configuration = std::make_shared<CloudRequestConfiguration>(systemInfo, host, SharedSecret);
        metaData = std::make_shared<RequestMetaDataDecoratorRegistry>();
        stateStore = std::make_shared<MemoryString>();
        state = std::make_shared<PersistedStateHandler>(
            std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<PersistedState>>(
                stateStore));
        providers = std::make_shared<AuthenticationProviderRepository>();
        auto signature = std::make_shared<RequestSignature>(
            std::make_shared<SharedSecretGenerator>(configuration, state, providers),
            std::make_shared<HmacHashGenerator>());
        context = std::make_shared<ContextDecorator>();
        random = std::make_shared<ScriptedRandom>();
        auto parts = std::make_shared<RequestBodyPartFactory>(
            configuration, state, random, std::make_shared<SignatureHasher>(systemInfo), installId);
        builder = std::make_shared<RequestBuilder>(metaData, signature, parts, context);
        clock = std::make_shared<ManualClock>();
        queue = std::make_shared<RequestQueue>(std::make_shared<RequestPriorityQueue>());
        resultHandler = std::make_shared<CloudRequestResultHandler>(
            std::make_shared<ErrorMessages>(), std::make_shared<Nonce>(state),
            std::make_shared<ServerTime>(state, clock));
        transport = std::make_shared<FakeWebRequestFactory>();
        processor = std::make_shared<CloudRequestProcessor>(
            RequestTimeoutSettings{30, 10},
            realTransport ? realTransport
                          : std::static_pointer_cast<RequestWrapper::ICloudWebRequestFactory>(transport),
            clock);
        runner = std::make_shared<CloudRequestRunner>(
            configuration, builder, queue, resultHandler, std::make_shared<ResponseFiller>(), providers,
            processor, installId, std::make_shared<MainThreadEnumerators>());
        interceptor = std::make_shared<CloudRequestRunnerInterceptor>(
            runner, std::make_shared<DeviceRegistrationRequestGate>(installId));
    }

    class MainThreadEnumerators final : public KorvaneModules::RuntimeTools::IThreadEnumeratorFactory {
    public:
        std::shared_ptr<KorvaneModules::RuntimeTools::IThreadEnumerator> CreateThreadEnumerator() override {
            return std::make_shared<KorvaneModules::RuntimeTools::ThreadEnumeratorMainThread>();
        }
    };

    std::shared_ptr<FakeSystemInfo> systemInfo;
    std::shared_ptr<MemoryString> installIdStore;
    std::shared_ptr<KorvaneModules::Analytics::InstallId> installId;
    std::shared_ptr<CloudRequestConfiguration> configuration;
    std::shared_ptr<RequestMetaDataDecoratorRegistry> metaData;
    std::shared_ptr<MemoryString> stateStore;
    std::shared_ptr<PersistedStateHandler> state;
    std::shared_ptr<AuthenticationProviderRepository> providers;
    std::shared_ptr<ContextDecorator> context;
    std::shared_ptr<ScriptedRandom> random;
    std::shared_ptr<RequestBuilder> builder;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<RequestQueue> queue;
    std::shared_ptr<CloudRequestResultHandler> resultHandler;
    std::shared_ptr<FakeWebRequestFactory> transport;
    std::shared_ptr<CloudRequestProcessor> processor;
    std::shared_ptr<CloudRequestRunner> runner;
    std::shared_ptr<CloudRequestRunnerInterceptor> interceptor;
};

// Fibers stepped by hand, one frame at a time.
class FiberFrames {
public:
    ~FiberFrames() {
        for (auto& fiber : fibers)
            fiber->Terminate();
        fibers.clear();
    }
    Fibers::Fiber& Launch(Fibers::Routine routine) {
        fibers.push_back(std::make_unique<Fibers::Fiber>());
        fibers.back()->Start(std::move(routine));
        return *fibers.back();
    }
    void Frame() { Fibers::FiberCtrl::ForceUpdate(); }
    // Steps frames until `done` holds, for work that another thread finishes (a loopback answer);
    // false when it did not within the bound.
    template <class F> bool Until(F done, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
};

} // namespace CloudTests
