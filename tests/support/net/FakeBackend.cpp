#include "tests/support/net/FakeBackend.h"

#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/system/Digest.h"
#include "platform/system/Utf16.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace TestSupport {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

// No wait of the fake outlasts this, whatever a test forgets.
constexpr auto kLongestStall = std::chrono::seconds(20);

std::string Text(const Hashtable& table, std::string_view key) {
    const Value* v = table.Find(key);
    const std::string* s = v ? v->AsString() : nullptr;
    return s ? *s : std::string();
}

const Hashtable* Object(const Hashtable& table, std::string_view key) {
    const Value* v = table.Find(key);
    return v ? v->AsObject() : nullptr;
}

// Sets or removes a member at a dotted path ("privateSettings.props.level").
void SetPath(Hashtable& root, const std::string& path, const Value* value) {
    Hashtable* table = &root;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) {
            if (value) {
                table->Set(part, *value);
            } else {
                table->Remove(part);
            }
            return;
        }
        Value& next = (*table)[part];
        if (next.AsObject() == nullptr) {
            if (!value) return;
            next = Value(Hashtable());
        }
        table = next.AsObject();
        start = dot + 1;
    }
}

} // namespace

struct FakeBackend::Impl {
    struct DeviceRecord {
        std::string id, installId, playerId, countryCode = "DE", userId;
        bool pushEnabled = true;
    };
    struct UserRecord {
        std::string id, externalId, displayName, accountType, authSecret;
    };
    struct Scripted {
        std::string json;
        int returnCode = 0;
    };
    struct Answer {
        int status = 200;
        std::optional<std::string> rawBody; // instead of the envelope
        bool drop = false;
        Hashtable result;
        int returnCode = 0;
        std::string errorInfo;
        std::map<std::string, std::string> headers;
    };

    explicit Impl(std::string secret) : sharedSecret(std::move(secret)) {}

    std::string sharedSecret;
    httplib::Server server;
    std::thread thread;
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable stallEnded;
    bool stallsReleased = false;
    bool stopping = false;

    std::map<int, std::string> secretParts;
    std::map<std::string, int> modes{
        {"/devices/v1/create-or-update", DeviceRegistration},
        {"/users/v4/create-or-update", Device},
        {"/users/v5/create-or-update", Device},
        {"/users/v1/delete", User},
        {"/users/v2/delete", Device},
        {"/users/v1/logout-from-current-device", User},
        {"/users/v1/logout-from-device", User},
        {"/users/v2/logout-from-device", User},
        {"/game/v1/user-settings/create", User},
        {"/game/v1/user-settings/get", User},
        {"/game/v3/user-settings/patch", User},
    };
    std::int64_t now = 1'700'000'000;
    std::optional<std::string> abTests;
    std::string nextInstallId;
    bool requireNonce = false;
    std::string nonceSession = "session-0";
    std::string nonceValue = "nonce-0";
    int counter = 0;
    std::map<std::string, Scripted> scripts;
    std::deque<Fault> nextFaults;
    std::map<std::string, std::pair<int, Fault>> pathFaults;
    std::vector<LoggedRequest> log;

    std::map<std::string, DeviceRecord> devices; // by device uid
    std::map<std::string, UserRecord> users;     // by user id
    std::map<std::string, Hashtable> settings;   // by user id
    std::map<std::string, Hashtable> profiles;   // by device uid
    std::vector<Hashtable> inbox;
    std::set<std::string> usedItems;
    std::optional<std::pair<std::int32_t, std::string>> configuration;

    std::string Next(const char* prefix) { return std::string(prefix) + "-" + std::to_string(++counter); }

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

    // The user whose secret signs the body, or none; for the other modes, whether it signs.
    std::optional<std::string> CheckSignature(int mode, const std::string& path, const std::string& body,
                                              const std::string& signature, const std::string& nonce) {
        if (mode == User) {
            for (const auto& [id, user] : users)
                if (System::Digest::FixedTimeEquals(
                        Sign(Key(user.authSecret, sharedSecret, nonce), path, body), signature))
                    return id;
            return std::nullopt;
        }
        auto it = secretParts.find(mode);
        if (it == secretParts.end()) return std::nullopt;
        if (System::Digest::FixedTimeEquals(Sign(Key(it->second, sharedSecret, nonce), path, body),
                                            signature))
            return std::string();
        return std::nullopt;
    }

    void Handle(const httplib::Request& request, httplib::Response& response);
    Answer Dispatch(const std::string& path, const Hashtable& body, const std::string& callerUser);
    std::string Envelope(Answer& answer, const std::optional<Fault>& fault);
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
    impl_->secretParts[mode] = std::move(part);
}

void FakeBackend::SetMode(const std::string& path, Mode mode) {
    std::lock_guard lock(impl_->mutex);
    impl_->modes[path] = mode;
}

void FakeBackend::SetTime(std::int64_t unixSeconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->now = unixSeconds;
}

void FakeBackend::SetAbTests(std::optional<std::string> abTestsJson) {
    std::lock_guard lock(impl_->mutex);
    impl_->abTests = std::move(abTestsJson);
}

void FakeBackend::SetNextInstallId(std::string installId) {
    std::lock_guard lock(impl_->mutex);
    impl_->nextInstallId = std::move(installId);
}

void FakeBackend::SetRequireNonce(bool require) {
    std::lock_guard lock(impl_->mutex);
    impl_->requireNonce = require;
}

void FakeBackend::AddInboxItem(const std::string& itemJson) {
    std::optional<Value> item = JsonText::Read(itemJson);
    if (!item || !item->AsObject()) throw std::invalid_argument("an inbox item is a JSON object");
    std::lock_guard lock(impl_->mutex);
    impl_->inbox.push_back(*item->AsObject());
}

void FakeBackend::SetConfiguration(std::int32_t version, std::string configurationJson) {
    std::lock_guard lock(impl_->mutex);
    impl_->configuration = std::make_pair(version, std::move(configurationJson));
}

void FakeBackend::Script(const std::string& path, std::string resultJson, int returnCode) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[path] = Impl::Scripted{std::move(resultJson), returnCode};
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
    return {impl_->nonceSession, impl_->nonceValue};
}

std::optional<std::string> FakeBackend::UserSettingsOf(const std::string& userId) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->settings.find(userId);
    if (it == impl_->settings.end()) return std::nullopt;
    return JsonText::Write(Value(it->second));
}

std::string FakeBackend::Key(const std::string& secretPart, const std::string& sharedSecret,
                             const std::string& nonceValue) {
    auto half = [](const std::string& text, bool first) {
        const std::size_t n = System::Utf16::CodeUnitCount(text);
        return first ? System::Utf16::Substring(text, 0, n / 2)
                     : System::Utf16::Substring(text, n / 2, n - n / 2);
    };
    return half(secretPart, true) + half(sharedSecret, true) + nonceValue + half(secretPart, false) +
           half(sharedSecret, false);
}

std::string FakeBackend::Sign(const std::string& key, const std::string& path, const std::string& body) {
    return System::Digest::ToHex(System::Digest::HmacSha256(key, path + body));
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

    Answer answer;
    std::optional<Value> parsed = JsonText::Read(request.body);
    const Hashtable* body = parsed ? parsed->AsObject() : nullptr;
    const int mode = modes.count(request.path) ? modes[request.path] : Device;
    std::string callerUser;
    if (body == nullptr) {
        answer.returnCode = -7;
        answer.errorInfo = "The body is no JSON object";
    } else if (mode != None) {
        auto signature = entry.headers.find("x-cloud-signature");
        entry.signed_ = signature != entry.headers.end();
        const std::string nonce = Text(*body, "nonceValue");
        std::optional<std::string> signer =
            entry.signed_ ? CheckSignature(mode, request.path, request.body, signature->second, nonce)
                          : std::nullopt;
        entry.signatureValid = signer.has_value();
        if (!signer) {
            answer.returnCode = -10;
            answer.errorInfo = entry.signed_ ? "Signature mismatch" : "Missing signature";
        } else if (requireNonce && (Text(*body, "nonceSession") != nonceSession || nonce != nonceValue)) {
            answer.returnCode = -11;
            answer.errorInfo = "Invalid nonce";
        } else {
            callerUser = *signer;
        }
    }
    if (answer.returnCode == 0 && body != nullptr) {
        if (fault && fault->kind == Fault::Kind::ReturnCode) {
            answer.returnCode = fault->returnCode;
            answer.errorInfo = "Chosen failure";
        } else {
            answer = Dispatch(request.path, *body, callerUser);
        }
    }

    if (fault) {
        switch (fault->kind) {
        case Fault::Kind::ServerError:
            answer.status = 500;
            answer.rawBody = "{\"error\":\"Internal Server Error\"}";
            break;
        case Fault::Kind::DropConnection:
            answer.drop = true;
            break;
        case Fault::Kind::Empty:
            answer.rawBody = "";
            break;
        case Fault::Kind::Malformed:
            answer.rawBody = "{\"returnCode\":0,\"errorInfo\":";
            break;
        case Fault::Kind::ArrayBody:
            answer.rawBody = "[{\"returnCode\":0}]";
            break;
        case Fault::Kind::NoReturnCode:
            answer.rawBody = "{\"errorInfo\":\"no code here\"}";
            break;
        case Fault::Kind::NoInstallIdHeader:
            answer.headers.erase("x-korvane-install-id");
            break;
        case Fault::Kind::Body:
            answer.rawBody = fault->body;
            break;
        default:
            break;
        }
    }
    entry.returnCode = answer.returnCode;
    const std::string text = answer.rawBody ? *answer.rawBody : Envelope(answer, fault);
    log.push_back(entry);
    lock.unlock();

    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    if (answer.drop) {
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

std::string FakeBackend::Impl::Envelope(Answer& answer, const std::optional<Fault>& fault) {
    Hashtable envelope = answer.result;
    envelope.Set("returnCode", Value(answer.returnCode));
    envelope.Set("errorInfo", Value(answer.errorInfo));
    std::int64_t time = now;
    bool shifted = false;
    if (fault && fault->kind == Fault::Kind::TimeZero) time = 0;
    if (fault && fault->kind == Fault::Kind::TimeShifted) {
        time += fault->shiftSeconds;
        shifted = true;
    }
    envelope.Set("time", Value(time));
    envelope.Set("isTimeShifted", Value(shifted));
    nonceSession = Next("session");
    nonceValue = Next("nonce");
    Hashtable nonce{{"session", Value(nonceSession)}};
    if (!(fault && fault->kind == Fault::Kind::PartialNonce)) nonce.Set("value", Value(nonceValue));
    envelope.Set("nonce", Value(std::move(nonce)));
    Hashtable metaData;
    if (abTests) {
        if (auto value = JsonText::Read(*abTests)) metaData.Set("abTests", std::move(*value));
    }
    envelope.Set("metaData", Value(std::move(metaData)));
    return JsonText::Write(Value(std::move(envelope)));
}

FakeBackend::Impl::Answer FakeBackend::Impl::Dispatch(const std::string& path, const Hashtable& body,
                                                      const std::string& callerUser) {
    Answer answer;
    const Hashtable* context = Object(body, "context");
    const std::string deviceUid = context ? Text(*context, "deviceUid") : std::string();
    auto fail = [&](int code, std::string info) {
        answer.returnCode = code;
        answer.errorInfo = std::move(info);
        return answer;
    };

    if (auto it = scripts.find(path); it != scripts.end()) {
        std::optional<Value> result = JsonText::Read(it->second.json);
        if (result && result->AsObject()) answer.result = *result->AsObject();
        answer.returnCode = it->second.returnCode;
        return answer;
    }
    if (path == "/devices/v1/create-or-update") {
        const Hashtable* device = Object(body, "device");
        const std::string uid = device && !Text(*device, "uid").empty() ? Text(*device, "uid") : deviceUid;
        if (uid.empty()) return fail(-7, "No device uid");
        DeviceRecord& record = devices[uid];
        if (record.id.empty()) {
            record.id = Next("device");
            record.installId = nextInstallId.empty() ? Next("install") : std::exchange(nextInstallId, {});
            record.playerId = Next("player");
        }
        if (device)
            if (const Value* push = device->Find("pushEnabled"); push && push->As<bool>())
                record.pushEnabled = *push->As<bool>();
        answer.result.Set("device", Value(Hashtable{{"_id", Value(record.id)},
                                                    {"installId", Value(record.installId)},
                                                    {"playerId", Value(record.playerId)},
                                                    {"pushEnabled", Value(record.pushEnabled)},
                                                    {"countryCode", Value(record.countryCode)}}));
        answer.headers["x-korvane-install-id"] = record.installId;
        return answer;
    }
    if (path == "/users/v4/create-or-update" || path == "/users/v5/create-or-update") {
        const Hashtable* user = Object(body, "user");
        if (!user || Text(*user, "externalId").empty()) return fail(-7, "No external id");
        UserRecord* record = nullptr;
        for (auto& [id, u] : users)
            if (u.externalId == Text(*user, "externalId")) record = &u;
        if (!record) {
            const std::string id = Next("user");
            record = &users[id];
            record->id = id;
            record->externalId = Text(*user, "externalId");
            record->authSecret = Next("auth-secret");
        }
        record->displayName = Text(*user, "displayName");
        record->accountType = Text(*user, "accountType");
        devices[deviceUid].userId = record->id;
        answer.result.Set("user", Value(Hashtable{{"_id", Value(record->id)},
                                                  {"externalId", Value(record->externalId)},
                                                  {"displayName", Value(record->displayName)},
                                                  {"accountType", Value(record->accountType)},
                                                  {"authSecret", Value(record->authSecret)},
                                                  {"pushEnabled", Value(true)}}));
        return answer;
    }
    if (path == "/users/v1/logout-from-current-device" || path == "/users/v1/logout-from-device" ||
        path == "/users/v2/logout-from-device") {
        if (auto it = devices.find(deviceUid); it != devices.end() && it->second.userId == callerUser)
            it->second.userId.clear();
        return answer;
    }
    if (path == "/users/v1/delete" || path == "/users/v2/delete") {
        const std::string target = path == "/users/v1/delete" ? callerUser : Text(body, "userId");
        const bool callersOwn = path == "/users/v1/delete" || devices[deviceUid].userId == target;
        if (!callersOwn || !users.count(target))
            return fail(-12, "Only the caller's own user can be deleted");
        users.erase(target);
        settings.erase(target);
        for (auto& [uid, device] : devices)
            if (device.userId == target) device.userId.clear();
        return answer;
    }
    if (path == "/game/v1/user-settings/create") {
        if (settings.count(callerUser)) return fail(-18, "The user already has settings");
        const Hashtable* given = Object(body, "userSettings");
        Hashtable document{{"_id", Value("settings-" + callerUser)},
                           {"privateSettings", Value(given && Object(*given, "privateSettings")
                                                         ? *Object(*given, "privateSettings")
                                                         : Hashtable())},
                           {"publicSettings", Value(given && Object(*given, "publicSettings")
                                                        ? *Object(*given, "publicSettings")
                                                        : Hashtable())},
                           {"userId", Value(callerUser)},
                           {"version", Value(1)}};
        settings[callerUser] = document;
        answer.result.Set("userSettings", Value(std::move(document)));
        return answer;
    }
    if (path == "/game/v1/user-settings/get") {
        // A user without a document is no error: the answer just carries none.
        if (auto it = settings.find(callerUser); it != settings.end())
            answer.result.Set("userSettings", Value(it->second));
        return answer;
    }
    if (path == "/game/v3/user-settings/patch") {
        auto it = settings.find(callerUser);
        if (it == settings.end()) return fail(-404, "No settings");
        Hashtable& document = it->second;
        const Value* version = body.Find("version");
        const Value* current = document.Find("version");
        if (!version || !version->AsFiniteNumber() ||
            *version->AsFiniteNumber() != *current->AsFiniteNumber()) {
            answer.result.Set("userSettings", Value(document));
            answer.returnCode = -8;
            answer.errorInfo = "Not the latest version";
            return answer;
        }
        if (const Hashtable* set = Object(body, "set"))
            for (const auto& [key, value] : *set)
                SetPath(document, key, &value);
        if (const Hashtable* unset = Object(body, "unset"))
            for (const auto& [key, value] : *unset)
                SetPath(document, key, nullptr);
        document.Set("version", Value(static_cast<std::int32_t>(*current->AsFiniteNumber()) + 1));
        answer.result.Set("userSettings", Value(document));
        return answer;
    }
    if (path == "/profile/v1/get") {
        auto it = profiles.find(deviceUid);
        if (it == profiles.end()) return fail(-19, "No profile");
        answer.result.Set("profile", Value(it->second));
        return answer;
    }
    if (path == "/profile/v1/create" || path == "/profile/v1/update") {
        auto it = profiles.find(deviceUid);
        const bool create = path == "/profile/v1/create";
        if (create && it != profiles.end()) return fail(-18, "The device already has a profile");
        if (!create && it == profiles.end()) return fail(-19, "No profile");
        Hashtable& profile = profiles[deviceUid];
        if (create) {
            profile.Set("_id", Value(Next("profile")));
            profile.Set("deviceId", Value(devices[deviceUid].id));
            profile.Set("country", Value(devices[deviceUid].countryCode));
        }
        for (const char* key : {"userName", "avatar", "publicData"})
            if (const Value* value = body.Find(key)) profile.Set(key, *value);
        answer.result.Set("profile", Value(profile));
        return answer;
    }
    if (path == "/profile/v1/inbox/get") {
        ArrayList items;
        for (const auto& item : inbox)
            if (!usedItems.count(Text(item, "_id"))) items.push_back(Value(item));
        answer.result.Set("profileInbox", Value(std::move(items)));
        return answer;
    }
    if (path == "/profile/v1/inbox/useItem") {
        const std::string id = Text(body, "inboxItemId");
        if (usedItems.count(id)) return fail(-18, "The item was used already");
        bool known = false;
        for (const auto& item : inbox)
            known = known || Text(item, "_id") == id;
        if (!known) return fail(-404, "No such item");
        usedItems.insert(id);
        return answer;
    }
    if (path == "/game/v4/configuration/get") {
        const Value* held = body.Find("version");
        if (configuration && held && held->AsFiniteNumber() &&
            *held->AsFiniteNumber() == configuration->first) {
            answer.returnCode = 1;
            return answer;
        }
        if (configuration) {
            if (auto parsedConfiguration = JsonText::Read(configuration->second))
                answer.result.Set("configuration", std::move(*parsedConfiguration));
        }
        return answer;
    }
    return fail(-1000, "Not implemented by the fake back end: " + path);
}

} // namespace TestSupport
