// The development server under many clients: requests per second and p50/p99 latency of a cheap
// signed endpoint with 1, 16 and 64 clients on kept-alive connections, with and without 200 idle
// connections open, beside a trivial loopback HTTP server and a minimal epoll loop answering a
// constant (the yardstick of a server that holds) in the same run; signed profile writes
// of 1 and 16 clients beside SQLite alone under the same settings; and the cost of storing one
// 1 MB profile with 10 or 10,000 devices stored, which must not grow with the records.
#include "backend/http/BackendServer.h"
#include "backend/logging/BackendLog.h"
#include "backend/service/Signing.h"
#include "backend/storage/StateStore.h"
#include "core/json/JsonText.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <string_view>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using Clock = std::chrono::steady_clock;

// The shared secret an outside back end is started with (bench/backend-reads).
constexpr const char* kSecret = "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d";
constexpr int kRequestsPerClient = 200;

// A client as the game's transfer library is by default: one kept-alive connection, the nonce of
// the last answer, each request signed with the device's uid.
class SigningClient {
public:
    SigningClient(int port, std::string uid) : http_("127.0.0.1", port), uid_(std::move(uid)) {
        http_.set_keep_alive(true);
        // As the game's transfer library does by default.
        http_.set_tcp_nodelay(true);
        http_.set_read_timeout(30);
    }
    bool Post(const std::string& path, bool sign = true, Hashtable body = {}) {
        if (!session_.empty()) body.Set("nonceSession", Value(session_));
        body.Set("nonceValue", Value(value_));
        body.Set("context", Value(Hashtable{{"deviceUid", Value(uid_)}}));
        const std::string text = JsonText::Write(Value(std::move(body)));
        httplib::Headers headers;
        if (sign)
            headers.emplace("x-cloud-signature",
                            Backend::Signing::Sign(Backend::Signing::Key(uid_, kSecret, value_), path, text));
        const auto result = http_.Post(path, headers, text, "application/json");
        if (!result || result->status != 200) return false;
        const auto json = JsonText::Read(result->body);
        const Value* nonce = json && json->AsObject() ? json->AsObject()->Find("nonce") : nullptr;
        if (!nonce || !nonce->AsObject()) return false;
        session_ = *nonce->AsObject()->Find("session")->AsString();
        value_ = *nonce->AsObject()->Find("value")->AsString();
        const Value* code = json->AsObject()->Find("returnCode");
        return code && code->AsFiniteNumber() && *code->AsFiniteNumber() == 0;
    }

private:
    httplib::Client http_;
    std::string uid_, session_, value_;
};

struct Figures {
    std::vector<double> latencies; // microseconds
    std::size_t failures = 0;

    void Add(const Figures& round) {
        latencies.insert(latencies.end(), round.latencies.begin(), round.latencies.end());
        failures += round.failures;
    }
};

// `clients` threads, each `kRequestsPerClient` requests of `send` on its own client.
template <class MakeClient, class Send>
Figures Run(int clients, MakeClient make, Send send, benchmark::State& state) {
    Figures figures;
    std::vector<std::vector<double>> each(static_cast<std::size_t>(clients));
    std::atomic<std::size_t> failures = 0;
    std::vector<std::unique_ptr<std::remove_reference_t<decltype(*make(0))>>> made;
    for (int i = 0; i < clients; ++i)
        made.push_back(make(i));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            for (int r = 0; r < kRequestsPerClient; ++r) {
                const auto before = Clock::now();
                if (!send(*made[static_cast<std::size_t>(i)])) ++failures;
                each[static_cast<std::size_t>(i)].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - before).count());
            }
        });
    for (auto& thread : threads)
        thread.join();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    for (auto& list : each)
        figures.latencies.insert(figures.latencies.end(), list.begin(), list.end());
    figures.failures = failures;
    return figures;
}

void Report(benchmark::State& state, Figures& figures, std::size_t requests) {
    std::sort(figures.latencies.begin(), figures.latencies.end());
    const auto at = [&](double q) {
        return figures.latencies.empty()
                   ? 0.0
                   : figures.latencies[static_cast<std::size_t>(q * (figures.latencies.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["failures"] = static_cast<double>(figures.failures);
    state.counters["requests_per_s"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
}

// The server on its own thread, with its devices registered once.
struct ServedBackend {
    ServedBackend() : sink(std::fopen("/dev/null", "w")), log(sink, Backend::BackendLog::Level::Error) {
        Backend::BackendServer::Options options;
        options.dataDir = folder.Path();
        options.sharedSecret = kSecret;
        server = std::make_unique<Backend::BackendServer>(options, log);
        server->Bind();
        serving = std::thread([this] { server->Serve(); });
        RegisterDevices(server->Port());
    }
    ~ServedBackend() {
        server->Stop();
        serving.join();
        server.reset();
        std::fclose(sink);
    }
    static std::string Uid(int i) { return "bench-device-" + std::to_string(i); }
    // The devices the clients sign as, each with a profile, so that the read they measure answers
    // 0. A device already registered (an outside server a run before registered) stays as it is.
    static void RegisterDevices(int port) {
        for (int i = 0; i < 64; ++i) {
            SigningClient client(port, Uid(i));
            client.Post("/profile/v1/get", false);
            client.Post("/devices/v1/create-or-update");
            client.Post("/profile/v1/create", true, Hashtable{{"userName", Value(Uid(i))}});
        }
    }

    TestSupport::TempFolder folder;
    std::FILE* sink;
    Backend::BackendLog log;
    std::unique_ptr<Backend::BackendServer> server;
    std::thread serving;
};

ServedBackend& Backend() {
    static ServedBackend served;
    return served;
}

// Connections that are open and send nothing.
std::vector<int> IdleConnections(int port, int count) {
    std::vector<int> fds;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fds.push_back(fd);
    }
    return fds;
}

// `clients` clients each reading its own device's profile, signed, on the server at `port`.
void SignedReads(benchmark::State& state, int port) {
    const int clients = static_cast<int>(state.range(0));
    const bool idle = state.range(1) != 0;
    const std::vector<int> open = idle ? IdleConnections(port, 200) : std::vector<int>{};
    Figures all;
    std::size_t requests = 0;
    for (auto _ : state) {
        Figures figures = Run(
            clients,
            [&](int i) {
                auto client = std::make_unique<SigningClient>(port, ServedBackend::Uid(i));
                client->Post("/profile/v1/get", false); // a nonce to start with
                return client;
            },
            [](SigningClient& client) { return client.Post("/profile/v1/get"); }, state);
        all.Add(figures);
        requests += static_cast<std::size_t>(clients) * kRequestsPerClient;
    }
    Report(state, all, requests);
    for (const int fd : open)
        ::close(fd);
}

void BM_BackendSignedRequest(benchmark::State& state) {
    SignedReads(state, Backend().server->Port());
}
BENCHMARK(BM_BackendSignedRequest)
    ->ArgsProduct({{1, 16, 64}, {0, 1}})
    ->ArgNames({"clients", "idle200"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The same read of a back end served by another process, on the port BRISEVALE_BENCH_BACKEND_PORT
// names, started with this bench's shared secret (the bench/backend-reads script starts one), so
// that the clients' threads are not the server's process and the figure is the server's alone;
// skipped without it.
void BM_OutsideBackendSignedRequest(benchmark::State& state) {
    const char* named = std::getenv("BRISEVALE_BENCH_BACKEND_PORT");
    const int port = named ? std::atoi(named) : 0;
    if (port <= 0) {
        state.SkipWithError("no BRISEVALE_BENCH_BACKEND_PORT");
        return;
    }
    static const bool registered = (ServedBackend::RegisterDevices(port), true);
    (void)registered;
    SignedReads(state, port);
}
BENCHMARK(BM_OutsideBackendSignedRequest)
    ->ArgsProduct({{1, 16, 64}, {0, 1}})
    ->ArgNames({"clients", "idle200"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// 1 KB that no write before held: SQLite leaves a row it is given again unchanged, and such a
// write costs the disk nothing.
std::string FreshRecord(std::atomic<std::uint64_t>& written) {
    std::string record = std::to_string(++written) + ":";
    record.resize(1000, 'x');
    return record;
}

// A signed profile write of each client's own device (1 KB of public data), each answered only
// once it is on disk: writes of many clients share the disk's syncs.
void BM_BackendProfileWrite(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    ServedBackend& served = Backend();
    Figures all;
    std::size_t requests = 0;
    std::atomic<std::uint64_t> written = 0;
    for (auto _ : state) {
        Figures figures = Run(
            clients,
            [&](int i) {
                auto client = std::make_unique<SigningClient>(served.server->Port(), ServedBackend::Uid(i));
                client->Post("/profile/v1/get", false);
                return client;
            },
            [&](SigningClient& client) {
                return client.Post("/profile/v1/update", true,
                                   Hashtable{{"publicData", Value(FreshRecord(written))}});
            },
            state);
        all.Add(figures);
        requests += static_cast<std::size_t>(clients) * kRequestsPerClient;
    }
    Report(state, all, requests);
}
BENCHMARK(BM_BackendProfileWrite)
    ->Arg(1)
    ->Arg(16)
    ->ArgName("clients")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The profile write's yardstick: SQLite alone under the same settings (write-ahead log,
// synchronous FULL), one 1 KB row per write, the clients sharing one connection in turn.
void BM_SqliteAloneWrite(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    TestSupport::TempFolder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open((folder.Path() / "alone.sqlite3").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; CREATE TABLE rows (key TEXT "
                     "PRIMARY KEY, record TEXT NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("no database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO rows (key, record) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET record = "
        "excluded.record",
        -1, &upsert, nullptr);
    std::mutex turn;
    std::atomic<std::uint64_t> written = 0;
    Figures all;
    std::size_t requests = 0;
    for (auto _ : state) {
        Figures figures = Run(
            clients, [](int i) { return std::make_unique<std::string>("client-" + std::to_string(i)); },
            [&](const std::string& key) {
                const std::string record = FreshRecord(written);
                std::lock_guard lock(turn);
                sqlite3_reset(upsert);
                sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(upsert, 2, record.data(), static_cast<int>(record.size()),
                                  SQLITE_TRANSIENT);
                return sqlite3_step(upsert) == SQLITE_DONE;
            },
            state);
        all.Add(figures);
        requests += static_cast<std::size_t>(clients) * kRequestsPerClient;
    }
    Report(state, all, requests);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteAloneWrite)
    ->Arg(1)
    ->Arg(16)
    ->ArgName("clients")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Keep-alive clients posting "{}" to /x on a server that answers anything: the yardsticks.
void PostTrivialRequests(benchmark::State& state, int clients, int port) {
    Figures all;
    std::size_t requests = 0;
    for (auto _ : state) {
        Figures figures = Run(
            clients,
            [&](int) {
                auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
                client->set_keep_alive(true);
                client->set_tcp_nodelay(true);
                // Connected before the clock starts, as the signed clients are by their first nonce.
                client->Post("/x", "{}", "application/json");
                return client;
            },
            [](httplib::Client& client) {
                const auto result = client.Post("/x", "{}", "application/json");
                return result && result->status == 200;
            },
            state);
        all.Add(figures);
        requests += static_cast<std::size_t>(clients) * kRequestsPerClient;
    }
    Report(state, all, requests);
}

// The yardstick: a loopback HTTP server that answers a constant, with the same clients.
void BM_TrivialLoopbackServer(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    static httplib::Server trivial;
    static int port = [] {
        trivial.set_tcp_nodelay(true);
        trivial.Post("/.*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"returnCode\":0}", "application/json");
        });
        const int bound = trivial.bind_to_any_port("127.0.0.1");
        std::thread([] { trivial.listen_after_bind(); }).detach();
        return bound;
    }();
    PostTrivialRequests(state, clients, port);
}
BENCHMARK(BM_TrivialLoopbackServer)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->ArgName("clients")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A server that holds under many clients, as small as one can be: one thread, one epoll loop,
// non-blocking sockets, each whole request (head and Content-Length body) answered with a constant.
class EpollLoopServer {
public:
    EpollLoopServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listen_, 511);
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        stop_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        Watch(listen_);
        Watch(stop_);
        loop_ = std::thread([this] { Loop(); });
    }
    ~EpollLoopServer() {
        const std::uint64_t one = 1;
        (void)!::write(stop_, &one, sizeof one);
        loop_.join();
        for (const auto& [fd, pending] : pending_)
            ::close(fd);
        ::close(listen_);
        ::close(stop_);
        ::close(epoll_);
    }
    int Port() const { return port_; }

private:
    void Watch(int fd) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    }
    void Close(int fd) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        pending_.erase(fd);
    }
    // Answers every whole request the connection's bytes hold; false when it is to be closed.
    bool Answer(int fd, std::string& in) {
        static constexpr std::string_view kAnswer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                    "Content-Length: 16\r\n\r\n{\"returnCode\":0}";
        std::string out;
        while (true) {
            const std::size_t end = in.find("\r\n\r\n");
            if (end == std::string::npos) break;
            std::size_t body = 0;
            for (std::size_t at = 0; at < end;) {
                const std::size_t next = in.find("\r\n", at);
                const std::string_view header(in.data() + at, next - at);
                constexpr std::string_view kLength = "content-length:";
                if (header.size() > kLength.size()) {
                    std::string name(header.substr(0, kLength.size()));
                    for (char& c : name)
                        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (name == kLength) body = std::stoul(std::string(header.substr(kLength.size())));
                }
                at = next + 2;
            }
            if (in.size() < end + 4 + body) break;
            in.erase(0, end + 4 + body);
            out += kAnswer;
        }
        // Answers are small: a loopback socket takes them whole.
        return out.empty() ||
               ::send(fd, out.data(), out.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(out.size());
    }
    void Loop() {
        epoll_event events[64];
        char buffer[16384];
        while (true) {
            const int count = ::epoll_wait(epoll_, events, 64, -1);
            for (int i = 0; i < count; ++i) {
                const int fd = events[i].data.fd;
                if (fd == stop_) return;
                if (fd == listen_) {
                    int client;
                    while ((client = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >=
                           0) {
                        const int on = 1;
                        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                        pending_[client];
                        Watch(client);
                    }
                    continue;
                }
                std::string& in = pending_[fd];
                ssize_t got;
                bool open = true;
                while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
                    in.append(buffer, static_cast<std::size_t>(got));
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) open = false;
                if (!Answer(fd, in) || !open) Close(fd);
            }
        }
    }

    int listen_ = -1, epoll_ = -1, stop_ = -1, port_ = 0;
    std::map<int, std::string> pending_; // bytes of a request not yet whole, by connection
    std::thread loop_;
};

// The yardstick a server that holds sets: the minimal epoll loop, with the same clients.
void BM_EpollLoopbackServer(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    static EpollLoopServer loop;
    Figures all;
    std::size_t requests = 0;
    for (auto _ : state) {
        Figures figures = Run(
            clients,
            [&](int) {
                auto client = std::make_unique<httplib::Client>("127.0.0.1", loop.Port());
                client->set_keep_alive(true);
                client->set_tcp_nodelay(true);
                return client;
            },
            [](httplib::Client& client) {
                const auto result = client.Post("/x", "{}", "application/json");
                return result && result->status == 200;
            },
            state);
        all.Add(figures);
        requests += static_cast<std::size_t>(clients) * kRequestsPerClient;
    }
    Report(state, all, requests);
}
BENCHMARK(BM_EpollLoopbackServer)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->ArgName("clients")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// An outside server answering a constant on the port BRISEVALE_BENCH_YARDSTICK_PORT names (the
// bench/backend-reads script starts one), with the same clients; skipped without it.
void BM_OutsideLoopbackServer(benchmark::State& state) {
    const char* named = std::getenv("BRISEVALE_BENCH_YARDSTICK_PORT");
    const int port = named ? std::atoi(named) : 0;
    if (port <= 0) {
        state.SkipWithError("no BRISEVALE_BENCH_YARDSTICK_PORT");
        return;
    }
    const int clients = static_cast<int>(state.range(0));
    PostTrivialRequests(state, clients, port);
}
BENCHMARK(BM_OutsideLoopbackServer)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->ArgName("clients")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// One 1 MB profile stored, one transaction, beside 10 or 10,000 devices with profiles of their own.
void BM_BackendStoreOneMegabyteProfile(benchmark::State& state) {
    TestSupport::TempFolder folder;
    std::FILE* sink = std::fopen("/dev/null", "w");
    {
        Backend::BackendLog log(sink, Backend::BackendLog::Level::Error);
        Backend::StateStore store(folder.Path(), log);
        Backend::BackendState backend = store.Load();
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            const std::string uid = "device-" + std::to_string(i);
            backend.devices[uid] = Backend::DeviceRecord{.id = uid};
            backend.profiles[uid] = Hashtable{{"userName", Value("player " + std::to_string(i))}};
        }
        store.SaveAll(backend);
        int round = 0;
        for (auto _ : state) {
            backend.profiles["device-0"] = Hashtable{
                {"publicData", Value(std::string(1'000'000, static_cast<char>('a' + round++ % 26)))}};
            Backend::StateChanges changes;
            changes.profiles = {"device-0"};
            changes.meta = true;
            if (!store.Save(backend, changes)) state.SkipWithError("the save failed");
        }
    }
    std::fclose(sink);
}
BENCHMARK(BM_BackendStoreOneMegabyteProfile)
    ->Arg(10)
    ->Arg(10'000)
    ->ArgName("devices")
    ->Unit(benchmark::kMillisecond);

} // namespace
