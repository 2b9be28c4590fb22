#include "backend/http/HttpServer.h"

#include "foundation/runtime_tools/TextHelpers.h"
#include "platform/system/Gzip.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <variant>

namespace Backend {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kLinger{500};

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

// The elements of a comma-separated header value (several headers of one name joined).
std::vector<std::string> ListElements(const HttpRequest& request, std::string_view name) {
    std::vector<std::string> elements;
    for (const auto& [key, value] : request.headers) {
        if (key != name) continue;
        std::string_view rest = value;
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view element = Trim(rest.substr(0, comma));
            if (!element.empty()) elements.push_back(Lower(element));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    return elements;
}

bool IsTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* Reason(int status) {
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    default:
        return "Status";
    }
}

struct Refused {
    int status;
    std::string reason;
};

// One request as it arrives, read incrementally: the head once, then the body by its framing.
struct RequestReader {
    enum class Framing { None, Length, Chunked };

    bool headDone = false;
    bool keepAlive = true;
    bool expectContinue = false;
    HttpRequest request;
    Framing framing = Framing::None;
    std::size_t length = 0;
    std::size_t position = 0; // where the unread part of the body starts in the buffer
    bool inTrailers = false;
    std::size_t scanned = 0; // how far the buffer was searched for the end of the head

    // Whether a whole request is in `in` (then `consumed` says how much of it), or a refusal.
    std::variant<std::monostate, std::size_t, Refused> Step(const std::string& in,
                                                            const HttpServer::Limits& limits) {
        if (!headDone) {
            // Empty lines before a request line are tolerated, as the RFC asks.
            std::size_t start = 0;
            while (in.compare(start, 2, "\r\n") == 0)
                start += 2;
            const std::size_t end = in.find("\r\n\r\n", std::max(start, scanned >= 3 ? scanned - 3 : 0));
            if (end == std::string::npos) {
                scanned = in.size();
                if (in.size() > limits.maxHeadBytes) return Refused{431, "The request head is too large"};
                return std::monostate{};
            }
            if (end - start > limits.maxHeadBytes) return Refused{431, "The request head is too large"};
            if (auto refused = ReadHead(std::string_view(in).substr(start, end - start), limits))
                return *refused;
            headDone = true;
            position = end + 4;
        }
        if (framing == Framing::None) return Finish(position, limits);
        if (framing == Framing::Length) {
            if (in.size() - position < length) return std::monostate{};
            request.body = in.substr(position, length);
            return Finish(position + length, limits);
        }
        return StepChunked(in, limits);
    }

    std::optional<Refused> ReadHead(std::string_view head, const HttpServer::Limits& limits) {
        const std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
        const std::string_view line = head.substr(0, lineEnd);
        const std::size_t first = line.find(' ');
        const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
            return Refused{400, "The request line is malformed"};
        request.method = std::string(line.substr(0, first));
        request.target = std::string(line.substr(first + 1, second - first - 1));
        const std::string_view version = line.substr(second + 1);
        if (request.method.empty() || !std::all_of(request.method.begin(), request.method.end(), IsTokenChar))
            return Refused{400, "The request method is malformed"};
        if (version != "HTTP/1.1" && version != "HTTP/1.0") return Refused{400, "Not HTTP/1.0 or HTTP/1.1"};
        std::string_view target = request.target;
        if (target.starts_with("http://")) {
            const std::size_t slash = target.find('/', 7);
            target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
        }
        if (!target.starts_with('/')) return Refused{400, "The request target is not a path"};
        request.path = URLHelper::PercentDecode(target.substr(0, target.find('?')));
        if (request.path.find('\0') != std::string::npos) return Refused{400, "The request path holds a NUL"};

        std::size_t at = lineEnd;
        while (at < head.size()) {
            at += 2;
            const std::size_t end = std::min(head.find("\r\n", at), head.size());
            const std::string_view field = head.substr(at, end - at);
            at = end;
            if (field.empty()) continue;
            // Folded lines are obsolete, and a space before the colon smuggles headers past proxies.
            if (field.front() == ' ' || field.front() == '\t') return Refused{400, "A header line is folded"};
            const std::size_t colon = field.find(':');
            if (colon == std::string_view::npos || colon == 0 ||
                !std::all_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(colon), IsTokenChar))
                return Refused{400, "A header line is malformed"};
            if (request.headers.size() >= 100) return Refused{431, "Too many headers"};
            request.headers.emplace_back(Lower(field.substr(0, colon)),
                                         std::string(Trim(field.substr(colon + 1))));
        }

        const std::vector<std::string> connection = ListElements(request, "connection");
        const auto says = [&](const char* token) {
            return std::find(connection.begin(), connection.end(), token) != connection.end();
        };
        keepAlive = version == "HTTP/1.1" ? !says("close") : says("keep-alive");

        const std::vector<std::string> lengths = ListElements(request, "content-length");
        const std::vector<std::string> codings = ListElements(request, "transfer-encoding");
        bool hasLengthHeader = false, hasCodingHeader = false;
        for (const auto& [name, value] : request.headers) {
            hasLengthHeader = hasLengthHeader || name == "content-length";
            hasCodingHeader = hasCodingHeader || name == "transfer-encoding";
        }
        if (hasCodingHeader && hasLengthHeader)
            return Refused{400, "Content-Length and Transfer-Encoding together"};
        if (hasCodingHeader) {
            if (version == "HTTP/1.0") return Refused{400, "Transfer-Encoding in an HTTP/1.0 request"};
            if (codings.empty() || codings.back() != "chunked")
                return Refused{400, "The body's transfer coding does not end in chunked"};
            if (codings.size() > 1) return Refused{501, "Transfer codings other than chunked"};
            framing = Framing::Chunked;
        } else if (hasLengthHeader) {
            if (lengths.empty()) return Refused{400, "An empty Content-Length"};
            for (const std::string& value : lengths) {
                if (value.size() > 18 || !std::all_of(value.begin(), value.end(), ::isdigit))
                    return Refused{400, "A Content-Length that is not a number"};
                if (value != lengths.front()) return Refused{400, "Two different Content-Lengths"};
            }
            length = std::stoull(lengths.front());
            if (length > limits.maxBodyBytes) return Refused{413, "The request body is over the bound"};
            framing = length > 0 ? Framing::Length : Framing::None;
        }
        const std::vector<std::string> expect = ListElements(request, "expect");
        if (!expect.empty()) {
            if (expect.size() != 1 || expect.front() != "100-continue")
                return Refused{400, "An expectation the server does not meet"};
            expectContinue = framing != Framing::None;
        }
        return std::nullopt;
    }

    std::variant<std::monostate, std::size_t, Refused> StepChunked(const std::string& in,
                                                                   const HttpServer::Limits& limits) {
        // What the chunk framing adds is bounded too: tiny chunks with long extensions would
        // otherwise cost many bytes read per byte kept.
        const std::size_t rawBound = 2 * limits.maxBodyBytes + limits.maxHeadBytes;
        while (true) {
            const std::size_t eol = in.find("\r\n", position);
            if (eol == std::string::npos) {
                if (in.size() - position > limits.maxHeadBytes)
                    return Refused{400, "A chunk line is too long"};
                return std::monostate{};
            }
            const std::string_view line = std::string_view(in).substr(position, eol - position);
            if (inTrailers) {
                position = eol + 2;
                if (line.empty()) return Finish(position, limits);
            } else {
                std::size_t size = 0, digits = 0;
                while (digits < line.size() && HexDigit(line[digits]) >= 0) {
                    if (digits == 15) return Refused{413, "The request body is over the bound"};
                    size = size * 16 + static_cast<std::size_t>(HexDigit(line[digits]));
                    ++digits;
                }
                const std::string_view rest = Trim(line.substr(digits));
                if (digits == 0 || (!rest.empty() && rest.front() != ';'))
                    return Refused{400, "A chunk size is malformed"};
                if (size > limits.maxBodyBytes - request.body.size())
                    return Refused{413, "The request body is over the bound"};
                if (size == 0) {
                    inTrailers = true;
                    position = eol + 2;
                } else {
                    if (in.size() < eol + 2 + size + 2) return std::monostate{};
                    if (in.compare(eol + 2 + size, 2, "\r\n") != 0)
                        return Refused{400, "A chunk is malformed"};
                    request.body.append(in, eol + 2, size);
                    position = eol + 2 + size + 2;
                }
            }
            if (position > rawBound) return Refused{413, "The request body is over the bound"};
        }
    }

    std::variant<std::monostate, std::size_t, Refused> Finish(std::size_t consumed,
                                                              const HttpServer::Limits& limits) {
        const std::vector<std::string> encodings = ListElements(request, "content-encoding");
        if (encodings.empty() || (encodings.size() == 1 && encodings.front() == "identity")) return consumed;
        if (encodings.size() != 1 || (encodings.front() != "gzip" && encodings.front() != "x-gzip"))
            return Refused{415, "A content coding other than gzip"};
        std::string error;
        const auto inflated = System::Gzip::Decompress(
            std::span(reinterpret_cast<const std::uint8_t*>(request.body.data()), request.body.size()),
            limits.maxBodyBytes, &error);
        if (!inflated) {
            if (error.find("exceeds") != std::string::npos)
                return Refused{413, "The request body is over the bound"};
            return Refused{400, "The gzip body does not inflate"};
        }
        request.body.assign(inflated->begin(), inflated->end());
        return consumed;
    }
};

struct Connection {
    int fd = -1;
    std::string in;
    RequestReader reader;
    bool busy = false;       // a worker holds it
    bool closeAfter = false; // set by the worker: closed once handed back
    bool continueSent = false;
    bool started = false;  // a byte of the next request arrived
    bool peerGone = false; // the client closed its side: the answer is the last
    // Answered and closed for writing: what the client still sends is read and dropped for a
    // moment, so that the close does not reset the connection before the answer is read.
    bool lingering = false;
    std::size_t dropped = 0;
    Clock::time_point since; // when that byte came, or when the connection went idle
};

struct Job {
    Connection* connection;
    HttpRequest request;
    std::optional<Refused> refused;
    bool keepAlive;
};

bool WriteAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return {};
}

struct HttpServer::Impl {
    Limits limits;
    Handler handler;
    Refusal refusal;
    std::function<void(int)> accepted;
    int listenFd = -1, epollFd = -1, wakeFd = -1;
    std::atomic<bool> stopping = false;
    std::unordered_map<int, std::unique_ptr<Connection>> connections; // the loop's own

    std::mutex mutex; // the job queue and the connections handed back
    std::condition_variable jobReady;
    std::deque<Job> jobs;
    std::vector<Connection*> handedBack;
    bool workersEnd = false;

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    void Watch(Connection& c) const {
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = c.fd;
        ::epoll_ctl(epollFd, EPOLL_CTL_ADD, c.fd, &event);
    }

    void Close(int fd) {
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        connections.erase(fd);
    }

    void Accept() {
        while (true) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return; // EAGAIN, or a connection gone before it was taken
            // Without it the last segment of every answer waits for the client's delayed ACK.
            const int yes = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            if (accepted) accepted(fd);
            if (connections.size() >= limits.maxConnections && !DropLongestIdle()) {
                ::close(fd);
                continue;
            }
            auto connection = std::make_unique<Connection>();
            connection->fd = fd;
            connection->since = Clock::now();
            Watch(*connection);
            connections.emplace(fd, std::move(connection));
        }
    }

    bool DropLongestIdle() {
        Connection* oldest = nullptr;
        for (auto& [fd, c] : connections)
            if (!c->busy && !c->started && (!oldest || c->since < oldest->since)) oldest = c.get();
        if (!oldest) return false;
        Close(oldest->fd);
        return true;
    }

    // Reads what is there without blocking; false when the connection is to be closed.
    bool Read(Connection& c) {
        char buffer[65536];
        // Never more buffered than a whole request may take.
        const std::size_t cap = limits.maxHeadBytes + 2 * limits.maxBodyBytes + sizeof buffer;
        while (c.in.size() < cap) {
            const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                if (!c.started) {
                    c.started = true;
                    c.since = Clock::now();
                }
                c.in.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            return false; // closed by the client, or failed
        }
        return true;
    }

    // Hands a whole request (or a refusal) to the workers.
    void Advance(Connection& c) {
        if (c.busy || c.in.empty()) return;
        auto step = c.reader.Step(c.in, limits);
        if (std::holds_alternative<std::monostate>(step)) {
            if (c.reader.headDone && c.reader.expectContinue && !c.continueSent) {
                c.continueSent = true;
                const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
                [[maybe_unused]] const ssize_t n = ::send(c.fd, interim.data(), interim.size(), MSG_NOSIGNAL);
            }
            return;
        }
        Job job{&c, std::move(c.reader.request), std::nullopt, c.reader.keepAlive && !c.peerGone};
        if (auto* refused = std::get_if<Refused>(&step)) {
            job.refused = *refused;
            job.keepAlive = false;
            c.in.clear();
        } else {
            c.in.erase(0, std::get<std::size_t>(step));
        }
        c.reader = RequestReader{};
        c.continueSent = false;
        c.started = !c.in.empty();
        c.since = Clock::now();
        Dispatch(c, std::move(job));
    }

    void Dispatch(Connection& c, Job job) {
        c.busy = true;
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        jobReady.notify_one();
    }

    void TakeBack() {
        std::vector<Connection*> back;
        {
            std::lock_guard lock(mutex);
            back.swap(handedBack);
        }
        for (Connection* c : back) {
            c->busy = false;
            if (c->closeAfter) {
                c->lingering = true;
                c->since = Clock::now();
                c->in.clear();
                Watch(*c);
                continue;
            }
            c->since = Clock::now();
            Watch(*c);
            // A request that came behind the last one (pipelined) is taken at once.
            Advance(*c);
        }
    }

    void Expire() {
        const auto now = Clock::now();
        std::vector<std::pair<int, bool>> late; // fd, whether a request was under way
        for (auto& [fd, c] : connections) {
            if (c->busy) continue;
            if (c->lingering) {
                if (now - c->since > kLinger) late.emplace_back(fd, false);
                continue;
            }
            if (c->started && now - c->since > limits.requestDeadline)
                late.emplace_back(fd, true);
            else if (!c->started && now - c->since > limits.idleTimeout)
                late.emplace_back(fd, false);
        }
        for (const auto& [fd, underWay] : late) {
            Connection& c = *connections.at(fd);
            if (!underWay) {
                Close(fd);
                continue;
            }
            Job job{&c, std::move(c.reader.request), Refused{408, "The request was not whole in time"},
                    false};
            c.reader = RequestReader{};
            c.in.clear();
            Dispatch(c, std::move(job));
        }
    }

    void Work() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex);
                jobReady.wait(lock, [this] { return workersEnd || !jobs.empty(); });
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            HttpResponse response;
            try {
                if (job.refused) {
                    response.status = job.refused->status;
                    refusal(job.refused->status, job.refused->reason, job.request, response);
                } else {
                    handler(job.request, response);
                }
            } catch (const std::exception&) {
                response = HttpResponse{};
                response.status = 500;
            }
            std::string bytes =
                "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
            if (!response.contentType.empty()) bytes += "Content-Type: " + response.contentType + "\r\n";
            bytes += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
            for (const auto& [name, value] : response.headers)
                bytes += name + ": " + value + "\r\n";
            bytes += job.keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
            if (job.request.method != "HEAD") bytes += response.body;
            const bool written = WriteAll(job.connection->fd, bytes, Clock::now() + limits.writeTimeout);
            job.connection->closeAfter = !written || !job.keepAlive;
            if (job.connection->closeAfter) ::shutdown(job.connection->fd, SHUT_WR);
            {
                std::lock_guard lock(mutex);
                handedBack.push_back(job.connection);
            }
            Wake();
        }
    }
};

HttpServer::HttpServer(Limits limits, Handler handler, Refusal refusal) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    impl_->handler = std::move(handler);
    impl_->refusal = std::move(refusal);
    impl_->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    impl_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (impl_->epollFd < 0 || impl_->wakeFd < 0) throw std::runtime_error("no epoll or eventfd");
}

HttpServer::~HttpServer() {
    Stop();
    for (auto& [fd, c] : impl_->connections)
        ::close(fd);
    if (impl_->listenFd >= 0) ::close(impl_->listenFd);
    ::close(impl_->epollFd);
    ::close(impl_->wakeFd);
}

void HttpServer::OnAccepted(std::function<void(int socket)> observer) {
    impl_->accepted = std::move(observer);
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
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(s.epollFd, EPOLL_CTL_ADD, fd, &event);
    event.data.fd = s.wakeFd;
    ::epoll_ctl(s.epollFd, EPOLL_CTL_ADD, s.wakeFd, &event);
    return ntohs(address.sin_port);
}

void HttpServer::Serve() {
    Impl& s = *impl_;
    if (s.listenFd < 0) throw std::runtime_error("Serve before Bind");
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(1, s.limits.workers); ++i)
        workers.emplace_back([&s] { s.Work(); });
    // Deadlines are checked a few times within the shortest of them.
    const auto tick =
        std::clamp<long>(std::min(s.limits.requestDeadline, s.limits.idleTimeout).count() / 4, 5, 200);
    epoll_event events[256];
    while (!s.stopping) {
        const int n = ::epoll_wait(s.epollFd, events, 256, static_cast<int>(tick));
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == s.listenFd) {
                s.Accept();
            } else if (fd == s.wakeFd) {
                std::uint64_t count;
                [[maybe_unused]] const ssize_t r = ::read(s.wakeFd, &count, sizeof count);
            } else if (auto it = s.connections.find(fd); it != s.connections.end() && !it->second->busy) {
                Connection& c = *it->second;
                if (c.lingering) {
                    char sink[65536];
                    const ssize_t got = ::recv(fd, sink, sizeof sink, 0);
                    if (got > 0) c.dropped += static_cast<std::size_t>(got);
                    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR) ||
                        c.dropped > 4 * s.limits.maxBodyBytes)
                        s.Close(fd);
                    continue;
                }
                if (!s.Read(c)) {
                    // The client is gone (or half-closed): what it sent whole is still answered.
                    c.peerGone = true;
                    s.Advance(c);
                    if (!c.busy) s.Close(fd);
                    continue;
                }
                s.Advance(c);
            }
        }
        s.TakeBack();
        s.Expire();
    }
    {
        std::lock_guard lock(s.mutex);
        s.workersEnd = true;
    }
    s.jobReady.notify_all();
    for (auto& worker : workers)
        worker.join();
    s.handedBack.clear();
    s.jobs.clear();
    for (auto& [fd, c] : s.connections)
        ::close(fd);
    s.connections.clear();
}

void HttpServer::Stop() {
    impl_->stopping = true;
    impl_->Wake();
}

} // namespace Backend
