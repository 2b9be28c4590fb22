#include "backend/http/HttpServer.h"

#include "foundation/runtime_tools/TextHelpers.h"
#include "platform/system/Gzip.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <microhttpd.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace Backend {

namespace {

using Clock = std::chrono::steady_clock;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

struct Refused {
    int status;
    std::string reason;
};

// One request from its request line to its answer (the library's per-request pointer).
struct Exchange {
    HttpRequest request;
    Clock::time_point started = Clock::now();
    bool headSeen = false;
    std::optional<Refused> refused;
    std::size_t discarded = 0; // body bytes read after a refusal, to answer it once the body ends
    // The handler's answer, made on a handler thread while the connection was suspended.
    std::optional<HttpResponse> answer;
};

} // namespace

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return {};
}

// The library reads, frames, de-chunks and writes without blocking, on a small pool of threads
// that each watch many connections; what it does not bound by itself (how long a request or an
// answer may take) a watchdog bounds, by shutting the socket of a connection over its time. A
// whole request's handler runs on a pool of its own while its connection is suspended: a handler
// that waits (for a lock, for the disk) holds none of the library's threads, so the requests of
// the other connections a library thread watches go on meanwhile.
struct HttpServer::Impl {
    enum class Phase { Idle, Request, Answer };
    struct Watch {
        int fd;
        Phase phase;
        Clock::time_point since;
    };

    Limits limits;
    Handler handler;
    Refusal refusal;
    std::function<void(int)> accepted;
    AtOnce atOnce;
    int listenFd = -1;

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;

    std::mutex watchMutex; // the watches; held only for a map update or a sweep
    std::unordered_map<MHD_Connection*, Watch> watches;

    struct Job {
        Exchange* exchange;
        MHD_Connection* connection;
    };
    std::mutex jobsMutex;
    std::condition_variable jobsSignal;
    std::deque<Job> jobs;
    bool jobsClosing = false; // from here on requests are handled on the library's threads
    std::vector<std::thread> handlerThreads;

    void RunJobs() {
        while (true) {
            Job job{};
            {
                std::unique_lock lock(jobsMutex);
                jobsSignal.wait(lock, [&] { return !jobs.empty() || jobsClosing; });
                if (jobs.empty()) return;
                job = jobs.front();
                jobs.pop_front();
            }
            job.exchange->answer = Handle(*job.exchange);
            // The library calls Access again for it, which sends the answer.
            MHD_resume_connection(job.connection);
        }
    }

    // Every job handed out is answered and its connection resumed, as the library needs before
    // it stops.
    void StopJobs() {
        {
            std::lock_guard lock(jobsMutex);
            jobsClosing = true;
        }
        jobsSignal.notify_all();
        for (std::thread& thread : handlerThreads)
            thread.join();
        handlerThreads.clear();
    }

    // Hands a whole request to the handler threads; false when they are stopping.
    bool Dispatch(Exchange& exchange, MHD_Connection* connection) {
        {
            std::lock_guard lock(jobsMutex);
            if (jobsClosing || handlerThreads.empty()) return false;
            MHD_suspend_connection(connection);
            jobs.push_back(Job{&exchange, connection});
        }
        jobsSignal.notify_one();
        return true;
    }

    void SetPhase(MHD_Connection* connection, Phase phase) {
        std::lock_guard lock(watchMutex);
        if (auto it = watches.find(connection); it != watches.end()) {
            it->second.phase = phase;
            it->second.since = Clock::now();
        }
    }

    // Cuts what is over its time; the library sees the shut socket and closes the connection.
    void Sweep() {
        const auto now = Clock::now();
        std::lock_guard lock(watchMutex);
        for (auto& [connection, watch] : watches) {
            const auto bound = watch.phase == Phase::Idle      ? limits.idleTimeout
                               : watch.phase == Phase::Request ? limits.requestDeadline
                                                               : limits.writeTimeout;
            if (now - watch.since > bound) ::shutdown(watch.fd, SHUT_RDWR);
        }
    }

    static void* RequestStarted(void* cls, const char* uri, MHD_Connection* connection) {
        auto& s = *static_cast<Impl*>(cls);
        s.SetPhase(connection, Phase::Request);
        auto* exchange = new Exchange;
        exchange->request.target = uri ? uri : "";
        return exchange;
    }

    static void RequestEnded(void* cls, MHD_Connection* connection, void** context,
                             MHD_RequestTerminationCode) {
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
        static_cast<Impl*>(cls)->SetPhase(connection, Phase::Idle);
    }

    static void ConnectionEvent(void* cls, MHD_Connection* connection, void**,
                                MHD_ConnectionNotificationCode code) {
        auto& s = *static_cast<Impl*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            // Before the library closes the socket: the watchdog never shuts a number reused.
            std::lock_guard lock(s.watchMutex);
            s.watches.erase(connection);
            return;
        }
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info) return;
        const int fd = info->connect_fd;
        // Without it the last segment of every answer waits for the client's delayed ACK.
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (s.accepted) s.accepted(fd);
        std::lock_guard lock(s.watchMutex);
        s.watches[connection] = Watch{fd, Phase::Idle, Clock::now()};
    }

    static MHD_Result Access(void* cls, MHD_Connection* connection, const char* url, const char* method,
                             const char* version, const char* data, std::size_t* size, void** context) {
        auto& s = *static_cast<Impl*>(cls);
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange) return MHD_NO; // the request-line hook always makes one
        if (!exchange->headSeen) {
            exchange->headSeen = true;
            s.ReadHead(*exchange, connection, url, method, version);
            // Refused before its body: answered now, and the library never sends 100 Continue.
            if (exchange->refused) return s.Respond(*exchange, connection);
            return MHD_YES;
        }
        if (*size > 0) {
            // A request that is not whole by its deadline, or a body that keeps coming long after
            // its refusal, is cut: the library answers only once the body has been read.
            if (Clock::now() - exchange->started > s.limits.requestDeadline) return MHD_NO;
            if (exchange->refused) {
                exchange->discarded += *size;
                *size = 0;
                return exchange->discarded > 2 * s.limits.maxBodyBytes ? MHD_NO : MHD_YES;
            }
            if (*size > s.limits.maxBodyBytes - exchange->request.body.size()) {
                exchange->refused = Refused{413, "The request body is over the bound"};
                exchange->discarded = *size;
            } else {
                exchange->request.body.append(data, *size);
            }
            *size = 0;
            return MHD_YES;
        }
        if (exchange->answer) return s.Send(*exchange->answer, connection, false);
        if (!exchange->refused) s.Inflate(*exchange);
        if (!exchange->refused && s.atOnce) {
            // A cheap read that gets what it needs at once costs no two thread hops.
            HttpResponse response;
            bool answered = false;
            try {
                answered = s.atOnce(exchange->request, response);
            } catch (const std::exception&) {
                answered = false;
            }
            if (answered) return s.Send(response, connection, false);
        }
        if (!exchange->refused && s.Dispatch(*exchange, connection)) return MHD_YES;
        return s.Respond(*exchange, connection);
    }

    static MHD_Result CollectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
        static_cast<HttpRequest*>(cls)->headers.emplace_back(Lower(key ? key : ""),
                                                             std::string(Trim(value ? value : "")));
        return MHD_YES;
    }

    void ReadHead(Exchange& exchange, MHD_Connection* connection, const char* url, const char* method,
                  const char*) {
        HttpRequest& request = exchange.request;
        request.method = method ? method : "";
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectHeader, &request);
        std::string_view target = request.target;
        if (target.starts_with("http://")) {
            const std::size_t slash = target.find('/', 7);
            target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
        }
        // Decoded here rather than by the library, so that a NUL in the path is seen.
        request.path = target.starts_with('/') ? URLHelper::PercentDecode(target.substr(0, target.find('?')))
                                               : std::string(url ? url : "");
        const auto refuse = [&exchange](int status, std::string reason) {
            exchange.refused = Refused{status, std::move(reason)};
        };
        if (request.method != "GET" && request.method != "HEAD" && request.method != "POST")
            return refuse(501, "The method is not served");
        if (!request.path.starts_with('/')) return refuse(400, "The request target is not a path");
        if (request.path.find('\0') != std::string::npos) return refuse(400, "The request path holds a NUL");
        const std::string length = request.Header("content-length");
        if (!length.empty() && request.Header("transfer-encoding").empty()) {
            const bool number = length.size() <= 18 && std::all_of(length.begin(), length.end(), ::isdigit);
            if (number && std::stoull(length) > limits.maxBodyBytes)
                return refuse(413, "The request body is over the bound");
        }
        const std::string coding = Lower(request.Header("content-encoding"));
        if (!coding.empty() && coding != "identity" && coding != "gzip" && coding != "x-gzip")
            return refuse(415, "A content coding other than gzip");
    }

    // The bound counts the bytes inflated as well as the bytes read.
    void Inflate(Exchange& exchange) const {
        HttpRequest& request = exchange.request;
        const std::string coding = Lower(request.Header("content-encoding"));
        if (coding != "gzip" && coding != "x-gzip") return;
        std::string error;
        const auto inflated = System::Gzip::Decompress(
            std::span(reinterpret_cast<const std::uint8_t*>(request.body.data()), request.body.size()),
            limits.maxBodyBytes, &error);
        if (!inflated) {
            exchange.refused = error.find("exceeds") != std::string::npos
                                   ? Refused{413, "The request body is over the bound"}
                                   : Refused{400, "The gzip body does not inflate"};
            return;
        }
        request.body.assign(inflated->begin(), inflated->end());
    }

    HttpResponse Handle(const Exchange& exchange) {
        HttpResponse response;
        try {
            if (exchange.refused) {
                response.status = exchange.refused->status;
                refusal(exchange.refused->status, exchange.refused->reason, exchange.request, response);
            } else {
                handler(exchange.request, response);
            }
        } catch (const std::exception&) {
            response = HttpResponse{};
            response.status = 500;
        }
        return response;
    }

    MHD_Result Respond(Exchange& exchange, MHD_Connection* connection) {
        return Send(Handle(exchange), connection, exchange.refused.has_value());
    }

    MHD_Result Send(const HttpResponse& response, MHD_Connection* connection, bool refused) {
        MHD_Response* answer =
            MHD_create_response_from_buffer(response.body.size(),
                                            const_cast<char*>(response.body.data()), // copied, never written
                                            MHD_RESPMEM_MUST_COPY);
        if (!answer) return MHD_NO;
        if (!response.contentType.empty())
            MHD_add_response_header(answer, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.c_str());
        for (const auto& [name, value] : response.headers)
            MHD_add_response_header(answer, name.c_str(), value.c_str());
        // A refused request's body (if any) is not read: the connection ends with the answer.
        if (refused) MHD_add_response_header(answer, MHD_HTTP_HEADER_CONNECTION, "close");
        SetPhase(connection, Phase::Answer);
        const MHD_Result queued =
            MHD_queue_response(connection, static_cast<unsigned>(response.status), answer);
        MHD_destroy_response(answer);
        return queued;
    }
};

HttpServer::HttpServer(Limits limits, Handler handler, Refusal refusal) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    impl_->handler = std::move(handler);
    impl_->refusal = std::move(refusal);
}

HttpServer::~HttpServer() {
    Stop();
    if (impl_->listenFd >= 0) ::close(impl_->listenFd);
}

void HttpServer::OnAccepted(std::function<void(int socket)> observer) {
    impl_->accepted = std::move(observer);
}

void HttpServer::AnswerAtOnce(AtOnce atOnce) {
    impl_->atOnce = std::move(atOnce);
}

const HttpServer::Limits& HttpServer::Bounds() const {
    return impl_->limits;
}

int HttpServer::Bind(const std::string& host, int port) {
    Impl& s = *impl_;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("no socket: ") + std::strerror(errno));
    // SO_REUSEADDR only: with SO_REUSEPORT a second server could bind the port a running one holds.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Listening from here on: clients that come before Serve wait in the kernel's queue.
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, s.limits.backlog) != 0) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + why);
    }
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    s.listenFd = fd;
    return ntohs(address.sin_port);
}

void HttpServer::Serve() {
    Impl& s = *impl_;
    if (s.listenFd < 0) throw std::runtime_error("Serve before Bind");
    const auto longest = std::max({s.limits.idleTimeout, s.limits.requestDeadline, s.limits.writeTimeout});
    // The library's own inactivity timeout only backs the watchdog up.
    const auto backstop = static_cast<unsigned>(longest.count() / 1000 + 2);
    MHD_Daemon* daemon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr,
        &Impl::Access, &s, MHD_OPTION_LISTEN_SOCKET, s.listenFd, MHD_OPTION_THREAD_POOL_SIZE,
        static_cast<unsigned>(std::max(1, s.limits.workers)), MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(s.limits.maxConnections), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        s.limits.maxHeadBytes + (64u << 10), MHD_OPTION_CONNECTION_TIMEOUT, backstop,
        MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_URI_LOG_CALLBACK, &Impl::RequestStarted, &s,
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::RequestEnded, &s, MHD_OPTION_NOTIFY_CONNECTION,
        &Impl::ConnectionEvent, &s, MHD_OPTION_END);
    if (!daemon) throw std::runtime_error("the HTTP server did not start");
    s.listenFd = -1; // the daemon's to close now
    {
        std::lock_guard lock(s.jobsMutex);
        s.jobsClosing = false;
        for (int i = 0; i < s.limits.handlers; ++i)
            s.handlerThreads.emplace_back([&s] { s.RunJobs(); });
    }

    const auto shortest = std::min({s.limits.idleTimeout, s.limits.requestDeadline, s.limits.writeTimeout});
    const auto tick = std::chrono::milliseconds(std::clamp<long>(shortest.count() / 4, 5, 200));
    {
        std::unique_lock lock(s.stopMutex);
        while (!s.stopping) {
            s.stopSignal.wait_for(lock, tick);
            lock.unlock();
            s.Sweep();
            lock.lock();
        }
    }
    s.StopJobs();
    MHD_stop_daemon(daemon);
}

void HttpServer::Stop() {
    {
        std::lock_guard lock(impl_->stopMutex);
        impl_->stopping = true;
    }
    impl_->stopSignal.notify_all();
}

} // namespace Backend
