#include "backend/http/BackendServer.h"

#include "backend/bundles/BundleCatalogue.h"
#include "backend/keys/DevelopmentKeys.h"
#include "backend/logging/BackendLog.h"
#include "backend/patches/PatchHost.h"
#include "backend/service/BackendService.h"
#include "backend/storage/ObjectStore.h"
#include "backend/storage/StateStore.h"
#include "core/json/JsonText.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

namespace Backend {

namespace fs = std::filesystem;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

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
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > StateStore::MaxBytes) {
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

} // namespace

struct BackendServer::Impl {
    Impl(Options o, BackendLog& l) : options(std::move(o)), log(l), store(options.dataDir, l) {}

    Options options;
    BackendLog& log;
    StateStore store;
    std::optional<DevelopmentKeys> keys;
    std::unique_ptr<BackendService> service;
    BundleCatalogue bundles; // read-only once bound
    std::optional<PatchHost> patches;
    std::optional<ObjectStore> objects;
    std::mutex mutex; // the service and the state file
    httplib::Server server;
    int port = -1;
    std::atomic<bool> serving = false, served = false, stopping = false;

    void Answer(const httplib::Request& request, httplib::Response& response) {
        const auto start = std::chrono::steady_clock::now();
        Request in;
        in.path = request.path;
        in.body = request.body;
        for (const auto& [name, value] : request.headers) {
            std::string lower = name;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            in.headers[lower] = value;
        }
        Backend::Answer answer;
        Caller caller;
        std::string text;
        {
            std::lock_guard lock(mutex);
            try {
                text = service->Handle(in, &answer, &caller);
            } catch (const std::exception& e) {
                // No request may take the server down; what went wrong is the server's to log.
                answer = Backend::Answer{.returnCode = -1, .errorInfo = "Unexpected error"};
                text = service->Envelope(answer);
                log.Error("Unexpected error on " + Printable(in.path) + ": " + e.what());
            }
            if (service->TakeChanged()) store.Save(service->State());
        }
        for (const auto& [name, value] : answer.headers)
            response.set_header(name, value);
        response.set_content(text, "application/json");
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        log.Info(Printable(in.path) + " mode " + ModeName(caller.mode) + " returnCode " +
                 std::to_string(answer.returnCode) + " took " +
                 std::to_string(took.count() / 1000.0).substr(0, 6) + " ms");
    }

    void ServeBundle(const httplib::Request& request, httplib::Response& response) {
        const auto found = bundles.Serve(request.path, request.get_header_value("If-None-Match"));
        if (!found) {
            response.status = 404;
            log.Info(Printable(request.path) + " no such bundle");
            return;
        }
        response.status = found->status;
        response.set_header("ETag", found->etag);
        if (found->status == 200) response.set_content(found->body, "application/octet-stream");
        log.Info(Printable(request.path) + " bundle HTTP " + std::to_string(found->status));
    }

    // The fields in the order they came: the store checks the order itself.
    void UploadObject(const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& read) {
        ObjectStore::Answer answer;
        if (request.is_multipart_form_data()) {
            std::vector<ObjectStore::Part> parts;
            read(
                [&parts](const httplib::MultipartFormData& header) {
                    parts.push_back(ObjectStore::Part{
                        header.name,
                        header.filename.empty() ? std::nullopt : std::optional(header.filename),
                        {}});
                    return true;
                },
                [&parts](const char* data, std::size_t length) {
                    if (!parts.empty()) parts.back().content.append(data, length);
                    return true;
                });
            answer = objects->Upload(parts);
        } else {
            std::string body;
            read([&body](const char* data, std::size_t length) {
                body.append(data, length);
                return true;
            });
            answer = objects->Upload(request.get_header_value("Content-Type"), body);
        }
        response.status = answer.status;
        if (!answer.body.empty()) response.set_content(answer.body, answer.contentType.c_str());
        log.Info(Printable(request.path) + " object store HTTP " + std::to_string(answer.status));
    }

    void ServeObject(const httplib::Request& request, httplib::Response& response) {
        const auto found = objects->Read(request.path);
        if (!found) {
            response.status = 404;
            response.set_content(ObjectStore::ErrorXml("NoSuchKey", "The object does not exist."),
                                 "application/xml");
            return;
        }
        response.status = 200;
        response.set_content(*found, "image/png");
    }

    // HEAD and GET of a hot-fix patch and its signature (httplib answers HEAD through the GET route).
    void ServePatch(const httplib::Request& request, httplib::Response& response) {
        const auto found = patches->Serve(request.path);
        if (!found || found->status != 200) {
            response.status = 404;
            log.Info(request.method + " " + Printable(request.path) + " no patch");
            return;
        }
        response.status = 200;
        response.set_header("ETag", found->etag);
        response.set_content(found->body, "application/octet-stream");
        log.Info(request.method + " " + Printable(request.path) + " patch HTTP 200 " + found->etag);
    }

    // What httplib refuses before a handler runs (a body over the bound, another method, a bad
    // request) still gets the envelope.
    void Refused(const httplib::Request& request, httplib::Response& response) {
        Backend::Answer answer;
        answer.returnCode = response.status == 413 ? -7 : -1000;
        answer.errorInfo = response.status == 413
                               ? "The request body is over " + std::to_string(MaxBodyBytes) + " bytes"
                               : "Not served: " + request.method.substr(0, 16) + " " +
                                     Printable(request.path) + " (HTTP " + std::to_string(response.status) +
                                     ")";
        std::string text;
        {
            std::lock_guard lock(mutex);
            text = service->Envelope(answer);
        }
        response.set_content(text, "application/json");
        log.Info(Printable(request.path) + " refused HTTP " + std::to_string(response.status) +
                 " returnCode " + std::to_string(answer.returnCode));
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
    s.keys.emplace(DevelopmentKeys::LoadOrCreate(s.options.dataDir, s.log));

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
    s.service = std::make_unique<BackendService>(std::move(serviceOptions), s.store.Load());
    s.service->SeedFeatureSchedule();
    if (s.service->TakeChanged()) {
        s.store.Save(s.service->State());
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

    s.server.set_payload_max_length(MaxBodyBytes);
    s.server.set_read_timeout(ReadTimeoutSeconds, 0);
    s.server.set_write_timeout(ReadTimeoutSeconds, 0);
    s.server.set_keep_alive_max_count(100);
    // Short: a stop waits for the idle connections to close.
    s.server.set_keep_alive_timeout(1);
    // Before the service's route, which takes every other post.
    s.objects.emplace(s.options.dataDir / ObjectStore::FolderName);
    s.server.Post(
        ObjectStore::PathPrefix,
        [this](const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader& read) { impl_->UploadObject(request, response, read); });
    s.server.Get(std::string(ObjectStore::PathPrefix) + ".+",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     impl_->ServeObject(request, response);
                 });
    s.server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Answer(request, response);
    });
    s.server.Get(std::string(BundleCatalogue::PathPrefix) + ".*",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     impl_->ServeBundle(request, response);
                 });
    s.patches.emplace(s.options.dataDir / "patches",
                      [&s](const std::string& bytes) { return s.keys->Sign(bytes); });
    fs::create_directories(s.patches->Folder(), error);
    s.server.Get(std::string(PatchHost::PathPrefix) + ".*",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     impl_->ServePatch(request, response);
                 });
    s.server.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& request, httplib::Response& response) {
            impl_->Refused(request, response);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // The library's default lets a second server bind a port a running one holds, and the kernel
    // then shares the connections between them; a taken port must refuse the start instead.
    s.server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // Loopback only: this is a development server, never reachable from another machine.
    if (s.options.port == 0) {
        s.port = s.server.bind_to_any_port("127.0.0.1");
    } else if (s.server.bind_to_port("127.0.0.1", s.options.port)) {
        s.port = s.options.port;
    }
    if (s.port <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(s.options.port));
    s.service->SetObjectStoreUrl(BaseUrl() + ObjectStore::PathPrefix);
    // The list names URLs on this server, so it is made once the port is known.
    s.bundles = BundleCatalogue::Load(s.options.bundleDir, s.log);
    if (!s.bundles.Bundles().empty())
        s.service->SetAssetBundles(s.bundles.Version(), s.bundles.List(BaseUrl()));
}

void BackendServer::Serve() {
    impl_->serving = true;
    if (!impl_->stopping) impl_->server.listen_after_bind();
    impl_->served = true;
}

void BackendServer::Stop() {
    impl_->stopping = true;
    // A stop before the listening loop runs would be lost, and the loop would never end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (impl_->serving && !impl_->served && !impl_->server.is_running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl_->server.stop();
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
