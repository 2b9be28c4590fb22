#include "tests/support/net/FakeBackend.h"

#include "backend/service/BackendService.h"
#include "backend/service/Signing.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace TestSupport {

using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

// No wait of the fake outlasts this, whatever a test forgets.
constexpr auto kLongestStall = std::chrono::seconds(20);

} // namespace

// The endpoints are the development back end's; the fake adds the test's levers around them:
// secret parts chosen by the test, a nonce rule that is off until asked for, a settable clock,
// faults, stalls and the request log.
struct FakeBackend::Impl {
    explicit Impl(std::string secret)
        : service(Backend::BackendService::Options{.sharedSecret = std::move(secret),
                                                   .requireNonce = false,
                                                   .strictDevices = false,
                                                   .latestWithoutConfiguration = false,
                                                   .clock = [this] { return now; }}) {}

    httplib::Server server;
    std::thread thread;
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable stallEnded;
    bool stallsReleased = false;
    bool stopping = false;

    std::int64_t now = 1'700'000'000;
    Backend::BackendService service;
    std::deque<Fault> nextFaults;
    std::map<std::string, std::pair<int, Fault>> pathFaults;
    std::vector<LoggedRequest> log;

    std::optional<Fault> TakeFault(const std::string& path) {
        if (auto it = pathFaults.find(path); it != pathFaults.end()) {
            Fault fault = it->second.second;
            if (it->second.first > 0 && --it->second.first == 0) pathFaults.erase(it);
            return fault;
        }
        if (nextFaults.empty()) return std::nullopt;
        Fault fault = nextFaults.front();
        nextFaults.pop_front();
        return fault;
    }

    void Handle(const httplib::Request& request, httplib::Response& response);
};

FakeBackend::FakeBackend(std::string sharedGameSecret)
    : impl_(std::make_unique<Impl>(std::move(sharedGameSecret))) {}

FakeBackend::~FakeBackend() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stallEnded.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void FakeBackend::Start() {
    impl_->server.set_keep_alive_max_count(1);
    impl_->server.set_read_timeout(5, 0);
    impl_->server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Handle(request, response);
    });
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("fake back end: no port");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop before the listening loop runs would be lost, and the loop would never end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!impl_->server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!impl_->server.is_running()) throw std::runtime_error("fake back end: the server did not start");
}

int FakeBackend::Port() const {
    return impl_->port;
}

std::string FakeBackend::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void FakeBackend::SetSecretPart(Mode mode, std::string part) {
    std::lock_guard lock(impl_->mutex);
    impl_->service.SetSecretPart(mode, std::move(part));
}

void FakeBackend::SetMode(const std::string& path, Mode mode) {
    std::lock_guard lock(impl_->mutex);
    impl_->service.SetMode(path, mode);
}

void FakeBackend::SetTime(std::int64_t unixSeconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->now = unixSeconds;
}

void FakeBackend::SetAbTests(std::optional<std::string> abTestsJson) {
    std::lock_guard lock(impl_->mutex);
    impl_->service.SetAbTests(std::move(abTestsJson));
}

void FakeBackend::SetNextInstallId(std::string installId) {
    std::lock_guard lock(impl_->mutex);
    impl_->service.SetNextInstallId(std::move(installId));
}

void FakeBackend::SetRequireNonce(bool require) {
    std::lock_guard lock(impl_->mutex);
    impl_->service.SetRequireNonce(require);
}

void FakeBackend::AddInboxItem(const std::string& itemJson) {
    std::optional<Value> item = JsonText::Read(itemJson);
    if (!item || !item->AsObject()) throw std::invalid_argument("an inbox item is a JSON object");
    std::lock_guard lock(impl_->mutex);
    impl_->service.AddInboxItem(*item->AsObject());
}

void FakeBackend::SetConfiguration(std::int32_t version, std::string configurationJson) {
    std::lock_guard lock(impl_->mutex);
    impl_->service.SetConfiguration(version, std::move(configurationJson));
}

void FakeBackend::ScheduleFeature(const std::string& id, const std::string& type, std::int64_t startAt,
                                  std::int64_t endAt) {
    std::lock_guard lock(impl_->mutex);
    std::vector<Backend::ScheduledFeature> schedule =
        impl_->service.State().features.value_or(std::vector<Backend::ScheduledFeature>());
    schedule.push_back(
        Backend::ScheduledFeature{.id = id, .type = type, .name = type, .startAt = startAt, .endAt = endAt});
    impl_->service.SetFeatureSchedule(std::move(schedule));
}

void FakeBackend::Script(const std::string& path, std::string resultJson, int returnCode) {
    std::lock_guard lock(impl_->mutex);
    impl_->service.Script(path, std::move(resultJson), returnCode);
}

void FakeBackend::FailNext(int count, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    for (int i = 0; i < count; ++i)
        impl_->nextFaults.push_back(fault);
}

void FakeBackend::FailPath(const std::string& path, Fault fault, int count) {
    std::lock_guard lock(impl_->mutex);
    impl_->pathFaults[path] = {count, fault};
}

void FakeBackend::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->nextFaults.clear();
    impl_->pathFaults.clear();
}

void FakeBackend::ReleaseStalls() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stallsReleased = true;
    }
    impl_->stallEnded.notify_all();
}

std::vector<FakeBackend::LoggedRequest> FakeBackend::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

std::size_t FakeBackend::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log.size();
}

std::pair<std::string, std::string> FakeBackend::CurrentNonce() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->service.CurrentNonce();
}

std::optional<std::string> FakeBackend::UserSettingsOf(const std::string& userId) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->service.UserSettingsOf(userId);
}

std::string FakeBackend::Key(const std::string& secretPart, const std::string& sharedSecret,
                             const std::string& nonceValue) {
    return Backend::Signing::Key(secretPart, sharedSecret, nonceValue);
}

std::string FakeBackend::Sign(const std::string& key, const std::string& path, const std::string& body) {
    return Backend::Signing::Sign(key, path, body);
}

void FakeBackend::Impl::Handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex);
    LoggedRequest entry;
    entry.path = request.path;
    entry.body = request.body;
    for (const auto& [name, value] : request.headers) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        entry.headers[lower] = value;
    }
    const std::optional<Fault> fault = TakeFault(request.path);
    if (fault && fault->kind == Fault::Kind::Stall) {
        stallEnded.wait_for(lock, kLongestStall, [&] { return stallsReleased || stopping; });
        if (stopping) {
            log.push_back(entry);
            return;
        }
    }

    Backend::Answer answer;
    if (!service.IsKnownPath(request.path)) {
        answer.returnCode = -1000;
        answer.errorInfo = "Unknown endpoint: " + request.path;
    } else {
        const Backend::Caller caller = service.Authenticate({request.path, request.body, entry.headers});
        entry.signed_ = caller.signed_;
        entry.signatureValid = caller.signatureValid;
        if (caller.refusal) {
            answer = *caller.refusal;
        } else if (fault && fault->kind == Fault::Kind::ReturnCode) {
            answer.returnCode = fault->returnCode;
            answer.errorInfo = fault->errorInfo.empty() ? "Chosen failure" : fault->errorInfo;
        } else {
            answer = service.Dispatch(request.path, *caller.body, caller.userId);
        }
    }

    int status = 200;
    std::optional<std::string> rawBody; // instead of the envelope
    bool drop = false;
    Backend::EnvelopeShape shape;
    if (fault) {
        switch (fault->kind) {
        case Fault::Kind::ServerError:
            status = 500;
            rawBody = "{\"error\":\"Internal Server Error\"}";
            break;
        case Fault::Kind::DropConnection:
            drop = true;
            break;
        case Fault::Kind::Empty:
            rawBody = "";
            break;
        case Fault::Kind::Malformed:
            rawBody = "{\"returnCode\":0,\"errorInfo\":";
            break;
        case Fault::Kind::ArrayBody:
            rawBody = "[{\"returnCode\":0}]";
            break;
        case Fault::Kind::NoReturnCode:
            rawBody = "{\"errorInfo\":\"no code here\"}";
            break;
        case Fault::Kind::NoInstallIdHeader:
            answer.headers.erase("x-korvane-install-id");
            break;
        case Fault::Kind::PartialNonce:
            shape.partialNonce = true;
            break;
        case Fault::Kind::TimeZero:
            shape.timeZero = true;
            break;
        case Fault::Kind::TimeShifted:
            shape.shiftSeconds = fault->shiftSeconds;
            break;
        case Fault::Kind::Body:
            rawBody = fault->body;
            break;
        default:
            break;
        }
    }
    entry.returnCode = answer.returnCode;
    const std::string text = rawBody ? *rawBody : service.Envelope(answer, shape);
    log.push_back(entry);
    lock.unlock();

    response.status = status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    if (drop) {
        // Announce more than is ever sent, then hang up.
        response.set_content_provider(text.size() + 4096, "application/json",
                                      [text](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset == 0) sink.write(text.data(), text.size() / 2);
                                          return false;
                                      });
        return;
    }
    response.set_content(text, "application/json");
}

} // namespace TestSupport
