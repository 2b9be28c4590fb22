#include "backend/http/BackendServer.h"

#include "backend/bundles/BundleCatalogue.h"
#include "backend/http/HttpServer.h"
#include "backend/keys/DevelopmentKeys.h"
#include "backend/logging/BackendLog.h"
#include "backend/patches/PatchHost.h"
#include "backend/service/BackendService.h"
#include "backend/storage/ObjectStore.h"
#include "backend/storage/StateStore.h"
#include "core/json/JsonText.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Backend {

namespace fs = std::filesystem;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

// The configuration files a developer writes: read whole, so bounded.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

constexpr const char* kModeNames[] = {"None", "DeviceRegistration", "Device", "User"};

std::string ModeName(int mode) {
    return mode >= 0 && mode <= 3 ? kModeNames[mode] : "unknown";
}

// A path as it may appear in the log: bounded, printable.
std::string Printable(const std::string& path) {
    std::string text;
    for (const char c : path.substr(0, BackendService::MaxTextLength))
        text += (c >= 0x21 && c <= 0x7e) ? c : '?';
    return text.size() < path.size() ? text + "..." : text;
}

std::optional<Value> ReadJsonFile(const fs::path& file, BackendLog& log) {
    std::error_code error;
    if (!fs::exists(file, error)) return std::nullopt;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kMaxDataFileBytes) {
        log.Error("The file " + file.string() + " is not a readable file and is ignored.");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<Value> value = JsonText::Read(text.str());
    if (!value) log.Error("The file " + file.string() + " is not JSON and is ignored.");
    return value;
}

// What an earlier start left beside the database, looked at before this start makes any of it;
// nothing of an earlier first start that never finished.
StateStore::Options StoreOptions(const BackendServer::Options& options) {
    StateStore::Options store{.resetDamaged = options.resetDamaged, .keptBeside = {}, .groupSync = true};
    std::error_code error;
    if (fs::exists(fs::symlink_status(options.dataDir / BackendServer::FirstStartFile, error))) return store;
    for (const char* name : {DevelopmentKeys::PrivateKeyFile, ObjectStore::FolderName})
        if (fs::exists(options.dataDir / name, error)) store.keptBeside.push_back(options.dataDir / name);
    return store;
}

// No database yet (or the empty file of a start killed as it made it), and nothing beside it.
bool IsFirstStart(const BackendServer::Options& options, const StateStore::Options& store) {
    if (!store.keptBeside.empty()) return false;
    std::error_code error;
    const fs::path database = options.dataDir / StateStore::FileName;
    const fs::file_status status = fs::symlink_status(database, error);
    if (!fs::exists(status)) return true;
    return fs::is_regular_file(status) && fs::file_size(database, error) == 0 && !error;
}

} // namespace

struct BackendServer::Impl {
    Impl(Options o, BackendLog& l)
        : options(std::move(o)), log(l), storeOptions(StoreOptions(options)),
          store(options.dataDir, l, storeOptions) {}

    void AfterStartStep(std::string_view step) const {
        if (options.afterStartStep) options.afterStartStep(step);
    }

    Options options;
    BackendLog& log;
    StateStore::Options storeOptions;
    StateStore store;
    std::optional<DevelopmentKeys> keys;
    std::unique_ptr<BackendService> service;
    BundleCatalogue bundles; // read-only once bound
    std::optional<PatchHost> patches;
    std::optional<ObjectStore> objects;
    // The store's one connection. The service keeps its own locks (HandleConcurrently), always
    // taken before this one.
    std::mutex storeMutex;
    std::unique_ptr<HttpServer> http;
    int port = -1;

    void Route(const HttpRequest& request, HttpResponse& response) {
        const bool get = request.method == "GET" || request.method == "HEAD";
        if (request.method == "POST" && request.path == ObjectStore::PathPrefix)
            return UploadObject(request, response);
        if (request.method == "POST") return Answer(request, response);
        if (get && request.path.starts_with(ObjectStore::PathPrefix) &&
            request.path.size() > std::string_view(ObjectStore::PathPrefix).size())
            return ServeObject(request, response);
        if (get && request.path.starts_with(BundleCatalogue::PathPrefix))
            return ServeBundle(request, response);
        if (get && request.path.starts_with(PatchHost::PathPrefix)) return ServePatch(request, response);
        response.status = 404;
        Refused(404, "", request, response);
    }

    void Answer(const HttpRequest& request, HttpResponse& response) {
        const auto start = std::chrono::steady_clock::now();
        Request in;
        in.path = request.path;
        in.body = request.body;
        for (const auto& [name, value] : request.headers)
            in.headers.emplace(name, value);
        Backend::Answer answer;
        Caller caller;
        // Acknowledged only once stored: a write the store refuses is undone and answered as the
        // failure it is, and only what it touched is read back, not the whole state.
        const BackendService::Committer commit{
            .save =
                [this](const BackendState& state, const StateChanges& changes) {
                    std::lock_guard lock(storeMutex);
                    return store.Save(state, changes);
                },
            .restore =
                [this](BackendState& state, const StateChanges& changes) {
                    std::lock_guard lock(storeMutex);
                    return store.Restore(state, changes);
                },
            .reload = [this]() -> std::optional<BackendState> {
                std::lock_guard lock(storeMutex);
                try {
                    return store.Load();
                } catch (const std::exception& e) {
                    log.Error(std::string("The stored state does not read back: ") + e.what());
                    return std::nullopt;
                }
            },
            .unexpected =
                [&](const std::string& what) {
                    log.Error("Unexpected error on " + Printable(in.path) + ": " + what);
                }};
        std::string text;
        try {
            text = service->HandleConcurrently(in, commit, &answer, &caller);
        } catch (const std::exception& e) {
            // What the service itself could not guard (its endpoints' throws it answers itself).
            answer = Backend::Answer{.returnCode = -1, .errorInfo = "Unexpected error"};
            text = service->Envelope(answer);
            log.Error("Unexpected error on " + Printable(in.path) + ": " + e.what());
        }
        // Synced outside every lock, so that the requests answered meanwhile share the next sync.
        // Every answer waits for what it may have seen, so none tells of a write the disk lacks.
        if (!store.Sync(store.Committed())) {
            answer = Backend::Answer{.returnCode = -1, .errorInfo = "The change could not be stored"};
            text = service->Envelope(answer);
        }
        for (const auto& [name, value] : answer.headers)
            response.headers.emplace_back(name, value);
        response.contentType = "application/json";
        response.body = std::move(text);
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        log.Info(Printable(in.path) + " mode " + ModeName(caller.mode) + " returnCode " +
                 std::to_string(answer.returnCode) + " took " +
                 std::to_string(took.count() / 1000.0).substr(0, 6) + " ms");
    }

    // A signed read of a caller's own records, answered on the library's thread when it can be
    // at once (BackendService::TryAnswerAtOnce); false leaves it to Answer.
    bool AnswerAtOnce(const HttpRequest& request, HttpResponse& response) {
        if (request.method != "POST" || !BackendService::IsOwnRead(request.path)) return false;
        const auto start = std::chrono::steady_clock::now();
        Request in;
        in.path = request.path;
        in.body = request.body;
        for (const auto& [name, value] : request.headers)
            in.headers.emplace(name, value);
        Backend::Answer answer;
        Caller caller;
        std::optional<std::string> text = service->TryAnswerAtOnce(
            in, [this] { return store.IsDurable(store.Committed()); }, &answer, &caller);
        if (!text) return false;
        for (const auto& [name, value] : answer.headers)
            response.headers.emplace_back(name, value);
        response.contentType = "application/json";
        response.body = std::move(*text);
        // Its line is made only for a log that keeps it: a cheap read costs little more.
        if (!log.Enabled(BackendLog::Level::Info)) return true;
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        log.Info(Printable(in.path) + " mode " + ModeName(caller.mode) + " returnCode " +
                 std::to_string(answer.returnCode) + " took " +
                 std::to_string(took.count() / 1000.0).substr(0, 6) + " ms at once");
        return true;
    }

    void ServeBundle(const HttpRequest& request, HttpResponse& response) {
        const auto found = bundles.Serve(request.path, request.Header("if-none-match"));
        if (!found) {
            response.status = 404;
            log.Info(Printable(request.path) + " no such bundle");
            return;
        }
        response.status = found->status;
        response.headers.emplace_back("ETag", found->etag);
        if (found->status == 200) {
            response.contentType = "application/octet-stream";
            response.body = found->body;
        }
        log.Info(Printable(request.path) + " bundle HTTP " + std::to_string(found->status));
    }

    void UploadObject(const HttpRequest& request, HttpResponse& response) {
        // Written and synced outside the lock; renamed and recorded under it, so that of uploads
        // of one key at once the stored file and its row are the same one.
        ObjectStore::Answer answer = objects->Stage(request.Header("content-type"), request.body);
        const auto refuse = [&] {
            answer = ObjectStore::Answer{};
            answer.status = 500;
            answer.contentType = "application/xml";
            answer.body = ObjectStore::ErrorXml("InternalError", "The object could not be stored.");
        };
        if (!answer.staged.empty()) {
            std::uint64_t written = 0;
            {
                std::lock_guard lock(storeMutex);
                if (objects->Place(answer) && !store.RecordObject(answer.storedKey, answer.storedBytes)) {
                    std::error_code error;
                    fs::remove(objects->Folder() / answer.storedKey, error);
                    refuse();
                }
                written = store.Committed();
            }
            if (!store.Sync(written)) refuse();
        }
        response.status = answer.status;
        if (!answer.body.empty()) {
            response.contentType = answer.contentType;
            response.body = answer.body;
        }
        log.Info(Printable(request.path) + " object store HTTP " + std::to_string(answer.status));
    }

    void ServeObject(const HttpRequest& request, HttpResponse& response) {
        const auto found = objects->Read(request.path);
        if (!found) {
            response.status = 404;
            response.contentType = "application/xml";
            response.body = ObjectStore::ErrorXml("NoSuchKey", "The object does not exist.");
            return;
        }
        response.status = 200;
        response.contentType = "image/png";
        response.body = *found;
    }

    // HEAD and GET of a hot-fix patch and its signature.
    void ServePatch(const HttpRequest& request, HttpResponse& response) {
        const auto found = patches->Serve(request.path);
        if (!found || found->status != 200) {
            response.status = 404;
            log.Info(request.method + " " + Printable(request.path) + " no patch");
            return;
        }
        response.status = 200;
        response.headers.emplace_back("ETag", found->etag);
        response.contentType = "application/octet-stream";
        response.body = found->body;
        log.Info(request.method + " " + Printable(request.path) + " patch HTTP 200 " + found->etag);
    }

    // What is refused before an endpoint runs (a body over the bound, a malformed or late request,
    // another method) still gets the envelope.
    void Refused(int status, const std::string& reason, const HttpRequest& request, HttpResponse& response) {
        Backend::Answer answer;
        answer.returnCode = status == 413 ? -7 : -1000;
        if (status == 413)
            answer.errorInfo = "The request body is over " + std::to_string(MaxBodyBytes) + " bytes";
        else if (status == 404)
            answer.errorInfo =
                "Not served: " + request.method.substr(0, 16) + " " + Printable(request.path) + " (HTTP 404)";
        else
            answer.errorInfo = reason + " (HTTP " + std::to_string(status) + ")";
        std::string text = service->Envelope(answer);
        response.status = status;
        response.contentType = "application/json";
        response.body = std::move(text);
        log.Info(Printable(request.path) + " refused HTTP " + std::to_string(status) + " returnCode " +
                 std::to_string(answer.returnCode) + (reason.empty() ? "" : ": " + reason));
    }
};

BackendServer::BackendServer(Options options, BackendLog& log)
    : impl_(std::make_unique<Impl>(std::move(options), log)) {}

BackendServer::~BackendServer() {
    Stop();
}

void BackendServer::Bind() {
    Impl& s = *impl_;
    std::error_code error;
    fs::create_directories(s.options.dataDir, error);
    if (!fs::is_directory(s.options.dataDir))
        throw std::runtime_error("no data folder " + s.options.dataDir.string());
    // Before this start writes anything there: a folder another server holds is left to it.
    s.store.Claim();
    const fs::path firstStart = s.options.dataDir / FirstStartFile;
    if (fs::exists(fs::symlink_status(firstStart, error))) {
        s.log.Warning("The first start over " + s.options.dataDir.string() +
                      " did not finish (killed or failed before it served); this start makes the rest.");
    } else if (IsFirstStart(s.options, s.storeOptions)) {
        std::ofstream marker(firstStart, std::ios::trunc);
        if (!(marker << "A first start over this folder has not finished.\n") || !marker.flush())
            throw std::runtime_error("cannot write " + firstStart.string());
    }
    s.keys.emplace(DevelopmentKeys::LoadOrCreate(s.options.dataDir, s.log));
    s.AfterStartStep("signing key");

    BackendService::Options serviceOptions;
    serviceOptions.sharedSecret = s.options.sharedSecret;
    const std::int64_t shift = s.options.timeShiftSeconds;
    serviceOptions.clock = [shift] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count() +
               shift;
    };
    serviceOptions.clockShifted = shift != 0;
    serviceOptions.templateFeatures = s.options.templateFeatures;
    serviceOptions.whileHandling = s.options.whileHandling;
    s.service = std::make_unique<BackendService>(std::move(serviceOptions), s.store.Load());
    s.AfterStartStep("database");
    s.service->SeedFeatureSchedule();
    if (const StateChanges changes = s.service->TakeChanges(); changes.Any()) {
        s.store.Save(s.service->State(), changes);
        s.store.Sync(s.store.Committed());
        s.log.Info("Scheduled the first feature instances");
    }

    if (auto configuration = ReadJsonFile(s.options.dataDir / ConfigurationFile, s.log)) {
        const auto* table = configuration->AsObject();
        const Value* version = table ? table->Find("version") : nullptr;
        const Value* content = table ? table->Find("configuration") : nullptr;
        const auto number = version ? version->AsFiniteNumber() : std::nullopt;
        if (number && *number >= 0 && *number < 2e9 && content && content->AsObject())
            s.service->SetConfiguration(static_cast<std::int32_t>(*number), JsonText::Write(*content));
        else
            s.log.Error(std::string(ConfigurationFile) +
                        " needs {\"version\": <whole number>, \"configuration\": {...}}; it is ignored.");
    }
    if (auto abTests = ReadJsonFile(s.options.dataDir / AbTestsFile, s.log))
        s.service->SetAbTests(JsonText::Write(*abTests));
    if (auto backup = ReadJsonFile(s.options.dataDir / SupportBackupFile, s.log)) {
        if (backup->AsObject() != nullptr)
            s.service->SetSupportBackup(JsonText::Write(*backup));
        else
            s.log.Error(std::string(SupportBackupFile) + " must be a JSON object; it is ignored.");
    }

    s.objects.emplace(s.options.dataDir / ObjectStore::FolderName);
    s.patches.emplace(s.options.dataDir / "patches",
                      [&s](const std::string& bytes) { return s.keys->Sign(bytes); });
    fs::create_directories(s.patches->Folder(), error);
    // Everything the folder needs is made: from here a missing database is a lost one.
    fs::remove(firstStart, error);
    HttpServer::Limits limits;
    limits.maxBodyBytes = MaxBodyBytes;
    limits.requestDeadline = s.options.requestDeadline;
    limits.idleTimeout = s.options.idleTimeout;
    limits.backlog = ListenBacklog;
    // A cheap read is answered on the thread that reads its connection: a reader for each core,
    // so that many clients' reads are not held to fewer threads than the cores that could answer.
    limits.workers = std::max(limits.workers, static_cast<int>(std::thread::hardware_concurrency()));
    s.http = std::make_unique<HttpServer>(
        limits, [&s](const HttpRequest& request, HttpResponse& response) { s.Route(request, response); },
        [&s](int status, const std::string& reason, const HttpRequest& request, HttpResponse& response) {
            s.Refused(status, reason, request, response);
        });
    s.http->OnNote([&s](bool trouble, const std::string& line) {
        if (trouble)
            s.log.Warning(line);
        else
            s.log.Info(line);
    });
    s.http->AnswerAtOnce([&s](const HttpRequest& request, HttpResponse& response) {
        return s.AnswerAtOnce(request, response);
    });
    // Loopback only: this is a development server, never reachable from another machine.
    s.port = s.http->Bind("127.0.0.1", s.options.port);
    s.service->SetObjectStoreUrl(BaseUrl() + ObjectStore::PathPrefix);
    // The list names URLs on this server, so it is made once the port is known.
    s.bundles = BundleCatalogue::Load(s.options.bundleDir, s.log);
    if (!s.bundles.Bundles().empty())
        s.service->SetAssetBundles(s.bundles.Version(), s.bundles.List(BaseUrl()));
}

void BackendServer::Serve() {
    if (impl_->http) impl_->http->Serve();
}

void BackendServer::Stop() {
    if (impl_->http) impl_->http->Stop();
}

int BackendServer::Port() const {
    return impl_->port;
}

std::string BackendServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

const std::string& BackendServer::PublicKeyBase64() const {
    return impl_->keys->PublicKeyBase64();
}

} // namespace Backend
