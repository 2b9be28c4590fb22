#include "backend/http/HttpServer.h"

#include "backend/http/RequestFramer.h"
#include "foundation/runtime_tools/TextHelpers.h"
#include "platform/system/Gzip.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <microhttpd.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace Backend {

namespace {

using Clock = std::chrono::steady_clock;

struct Refused {
    int status;
    std::string reason;
};

// The connections a listening socket holds that were not yet taken.
std::size_t Waiting(int listening) {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (listening < 0 || ::getsockopt(listening, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
    return info.tcpi_unacked; // of a listening socket: its accept queue
}

// One request from its request line to its answer (the library's per-request pointer).
struct Exchange {
    HttpRequest request;
    Clock::time_point started = Clock::now(); // its first byte
    bool headSeen = false;
    std::optional<Refused> refused;
    std::size_t discarded = 0; // body bytes read after a refusal, to answer it once the body ends
    // The handler's answer, made on a handler thread while the connection was suspended.
    std::optional<HttpResponse> answer;
    // Of its body, what the answers not yet taken count already (from when it was made, not sent).
    std::size_t counted = 0;
    // A client was cut for this request's answer when it was taken on: the cut connection's bytes
    // may not be given back yet when its handler comes to run, and one request pays once.
    bool madeRoom = false;
};

// The request's path: its target without the query, percent-decoded here rather than by the
// library, so that a NUL in it is seen ("" for a target that is no path).
std::string RequestPath(std::string_view target) {
    if (target.starts_with("http://")) {
        const std::size_t slash = target.find('/', 7);
        target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
    }
    return target.starts_with('/') ? URLHelper::PercentDecode(target.substr(0, target.find('?')))
                                   : std::string();
}

// The Date field of an answer, as the library writes it, made once a second on each thread.
std::string_view DateField() {
    thread_local std::time_t made = -1;
    thread_local char text[64];
    thread_local std::size_t size = 0;
    const std::time_t now = std::time(nullptr);
    if (now != made) {
        std::tm utc{};
        ::gmtime_r(&now, &utc);
        size = std::strftime(text, sizeof text, "Date: %a, %d %b %Y %H:%M:%S GMT\r\n", &utc);
        made = now;
    }
    return std::string_view(text, size);
}

// An answer as the library writes one, after what `out` holds: dated on a connection that goes
// on, or closing the connection after it.
void WriteAnswer(std::string& out, const HttpResponse& response, bool closing) {
    const char* phrase = MHD_get_reason_phrase_for(static_cast<unsigned>(response.status));
    out += "HTTP/1.1 ";
    out += std::to_string(response.status);
    out += ' ';
    out += phrase ? phrase : "";
    out += "\r\n";
    if (!closing) out += DateField();
    if (!response.contentType.empty()) out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (closing) out += "Connection: close\r\n";
    out += "\r\n";
    out += response.body;
}

// An answer written by the server itself, the connection closing after it.
std::string ClosingAnswer(const HttpResponse& response) {
    std::string text;
    WriteAnswer(text, response, true);
    return text;
}

// One client's connection as the server's own reader holds it: the client's socket, and one end
// of a socket pair whose other end the library reads and writes as if it were the client. What
// the client sends reaches the library only once the framer passed it; what the library writes
// goes to the client as it is.
struct Link {
    explicit Link(RequestFramer::Bounds bounds) : framer(bounds) {}

    // Guards `client` and `headSince` against the watchdog, which shuts the one and reads the
    // other from its own thread: a number closed here is never shut there once reused.
    std::mutex mutex;
    int client = -1;
    // The first byte of a head not yet passed whole to the library (which reads nothing of it
    // until then), from which its request's deadline runs.
    std::optional<Clock::time_point> headSince;
    // Since when an answer of the reader's own waits for the client to take it, which the
    // watchdog bounds by the write timeout (the library never sees the request), and since when
    // a request the reader handed to the handlers itself is handled, bounded by the deadline.
    std::optional<Clock::time_point> answerSince, handlingSince;
    // The first byte of a request the reader keeps from the library until it is whole, to take
    // it itself (its deadline runs from there), with the heads passed before it.
    std::optional<Clock::time_point> heldSince;
    std::uint64_t headsBeforeHeld = 0;
    int inner = -1; // ours of the pair
    RequestFramer framer;
    std::string up;           // passed, not yet written to the library
    std::string down;         // the library's, not yet written to the client
    bool clientEnded = false; // the client sent its last byte
    bool innerShut = false;   // the library was told the client sent its last byte
    bool innerEnded = false;  // the library closed its end (or was cut off)
    // A refusal of the server's own, written once the library has answered every request before
    // it on the connection.
    std::optional<std::string> refusal;
    std::uint64_t answersBefore = 0;
    std::atomic<std::uint64_t> answered{0}; // the requests the library ended
    // Requests the reader answered itself (their heads passed the framer, never the library),
    // and the library's answers known to be read whole from its end.
    std::uint64_t ownAnswers = 0;
    std::uint64_t drainedAt = 0;
    // What of the reader's own last answer the client has not yet taken, at the front of `down`;
    // one longer than what a link holds of the library's is counted with the library's answers
    // not yet taken, from its making, and any other once the client did not take it at once.
    std::size_t ownHeld = 0;
    bool ownCounted = false;
    // A request the reader handed to the handlers is not answered yet: what comes after it waits.
    bool ownInFlight = false;
    // The library's end had an event since it was last read dry (edge-triggered: each write of
    // the library's makes one), so it need not be asked while this is false.
    bool innerPending = false;
    // A side's end (or an error) was told by an event: its reads go on to the end, whatever
    // their length, so that the end is not missed.
    bool clientHangup = false, innerHangup = false;
    // The last request passed to the library: its timers (and the watchdog's idle one) run from
    // there, so a connection the reader answers is still passed one now and then.
    Clock::time_point libraryTouched = Clock::now();
    // After the last answer: what the client still sends is read and dropped until it closes or
    // this time comes, so that the answer is not lost to a reset.
    std::optional<Clock::time_point> lingerUntil;

    std::optional<Clock::time_point> HeadSince() {
        std::lock_guard lock(mutex);
        return headSince;
    }
    std::optional<Clock::time_point> AnswerSince() {
        std::lock_guard lock(mutex);
        return answerSince;
    }
    std::optional<Clock::time_point> HandlingSince() {
        std::lock_guard lock(mutex);
        return handlingSince;
    }
    std::optional<Clock::time_point> HeldSince() {
        std::lock_guard lock(mutex);
        return heldSince;
    }
    // Since when the client has taken nothing of what waits for it here (its socket full), under
    // `mutex`: past the bound on answers not yet taken, the longest such makes room.
    std::optional<Clock::time_point> blockedSince;
    std::optional<Clock::time_point> BlockedSince() {
        std::lock_guard lock(mutex);
        return blockedSince;
    }
    // Up to when the reader has seen what happened to this link (set by its pump before the
    // watchdog can see the link): `blockedSince` is only as fresh as that, and a reader kept busy
    // by the server's own work would otherwise have its clients taken for ones that took nothing.
    const std::atomic<Clock::rep>* seenUpTo = nullptr;
    const std::atomic<bool>* readerWaiting = nullptr; // and while it waits for events, up to now
    // Whether the client has taken nothing for `span`, as far as its reader has seen by now.
    bool TookNothingFor(Clock::duration span, Clock::time_point now) {
        const auto blocked = BlockedSince();
        if (!blocked || now - *blocked <= span) return false;
        if (!seenUpTo || readerWaiting->load()) return true;
        return Clock::time_point(Clock::duration(seenUpTo->load())) - *blocked > span;
    }
    void Shut() {
        std::lock_guard lock(mutex);
        if (client >= 0) ::shutdown(client, SHUT_RDWR);
    }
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
    // Idle: no byte of a next request yet. Reading: from a request's first byte until it is
    // whole. Handling: its handler runs. Answer: from its answer's queueing.
    enum class Phase { Idle, Reading, Handling, Answer };
    // One connection's, made as it is accepted and dropped as the library closes it; the
    // connection's own thread changes its phase under its own lock, so that no request waits for
    // another connection's, and only the sweep reads every watch.
    struct Watch {
        std::mutex mutex;
        int fd;
        Phase phase;
        Clock::time_point since;
        bool cut = false;           // shut, and soon closed by the library
        std::shared_ptr<Link> link; // the client's side of it
    };
    // An answer's body, handed to the library and counted until it lets it go.
    struct Held {
        Impl* server;
        std::string body;
    };

    // One library daemon per worker. The library's own pool leaves the connections of a burst on
    // whichever worker wakes first (most of 64 on one, which then bounds them all); the server's
    // accept thread hands each new connection to the daemon that holds the fewest.
    struct Lane {
        MHD_Daemon* daemon = nullptr;
        std::atomic<std::size_t> open{0}; // handed to it and not yet closed
    };

    // A connection the accept thread took, for its pump to hand to the library.
    struct Adding {
        std::shared_ptr<Link> link;
        int libraryEnd;
        sockaddr_storage address;
        socklen_t size;
    };
    // A request a link handed to the handlers itself, with its answer once handled.
    struct Finished {
        std::shared_ptr<Link> link;
        std::unique_ptr<Exchange> exchange;
    };
    // The server's own readers in front of the library, one per daemon, each watching its links
    // (both sockets of each) with epoll, edge-triggered: a link is served whole on any event.
    // The pump's thread also runs its daemon, whose events its epoll watches too: a request and
    // its answer cross no thread between the reader and the library.
    struct Pump {
        int epoll = -1;
        int wake = -1;                // an eventfd: connections to add, answers resumed, or the stop
        MHD_Daemon* daemon = nullptr; // run on this pump's thread only
        std::thread thread;
        std::mutex mutex; // the accept thread adds links, the pump drops them
        std::vector<Adding> adding;
        bool stopping = false;
        std::unordered_map<Link*, std::shared_ptr<Link>> links;
        // Only the pump's own thread: links waiting for the library's answers or lingering,
        // looked at again every few milliseconds; links closed in this round of events.
        std::unordered_map<Link*, bool> timed;
        std::vector<Link*> closed;
        // Only the pump's own thread: the links passed the library bytes (or their end) in this
        // round, so that it runs; otherwise it runs only for its own events and timeouts.
        bool fed = false;
        // Requests the links handed to the handlers themselves, answered (under `mutex`).
        std::vector<Finished> finished;
        // Up to when it has seen its links' events: now while it waits for events, else when it
        // last began to wait (what came before that it has served, or is serving).
        std::atomic<Clock::rep> seenUpTo{0};
        std::atomic<bool> waiting{false};
    };
    // What a link holds of each direction before it stops reading that direction's source.
    static constexpr std::size_t LinkBuffer = 64u << 10;

    Limits limits;
    Handler handler;
    Refusal refusal;
    std::function<void(int)> accepted;
    Note note;
    AtOnce atOnce;
    int listenFd = -1;
    int listening = -1; // the listening socket while it serves, to see who waits
    std::vector<std::unique_ptr<Lane>> lanes;
    std::vector<std::unique_ptr<Pump>> pumps; // pumps[i] reads for lanes[i]
    // Links whose library end the library has not yet taken, by that end's number.
    std::mutex pendingMutex;
    std::unordered_map<int, std::shared_ptr<Link>> pending;
    std::size_t nextLane = 0; // where the accept thread's search for the emptiest begins
    int acceptWake = -1;      // an eventfd: the accept thread stops when it is written
    int spare[2] = {-1, -1};  // the accept thread's pair for the next connection, made ahead
    std::thread acceptThread;
    std::atomic<std::size_t> heldBytes{0};
    // Accepting failed for want of descriptors (or memory) since the queue was last emptied: the
    // sweep makes room as if every slot were taken.
    std::atomic<bool> starved{false};

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;

    // Which watches there are: held as a connection comes or goes, and by the sweep (which takes
    // each watch's lock inside it).
    std::mutex watchMutex;
    std::unordered_map<MHD_Connection*, std::unique_ptr<Watch>> watches;

    struct Job {
        Exchange* exchange;
        MHD_Connection* connection;
        Pump* pump; // whose thread runs the connection's daemon
        // Set for a request its link handed over itself (no connection of the library's): the
        // answer goes back to the link's pump, and the exchange is the job's own.
        std::shared_ptr<Link> link;
    };
    // The pump whose thread is running (its daemon's callbacks run there).
    static inline thread_local Pump* runningPump = nullptr;
    std::mutex jobsMutex;
    std::condition_variable jobsSignal;
    // Reads (GET, HEAD: the big answers, of stored files) of connections yet to show they read
    // are handled after calls and after the reads of connections whose clients have taken an
    // answer whole and leave none untaken, and they hold at most half the handler threads: a
    // burst of clients that ask for big answers and never read costs the clients that read no
    // wait behind its work, however slow that work runs. (A call's answer is small: its client
    // soon shows whether it reads.) One in every kUntriedTurn goes to the untried while both
    // wait, so that neither waits for ever.
    std::deque<Job> jobs, untried;
    static constexpr int kUntriedTurn = 8;
    int turn = 0;           // under jobsMutex
    int untriedRunning = 0; // under jobsMutex
    int UntriedCap() const { return std::max(1, limits.handlers / 2); }
    bool jobsClosing = false; // from here on requests are handled on the library's threads
    std::vector<std::thread> handlerThreads;

    void RunJobs() {
        while (true) {
            Job job{};
            bool fromUntried = false;
            {
                std::unique_lock lock(jobsMutex);
                // Every job handed out is handled before the threads stop, whatever the cap.
                const auto mayTakeUntried = [&] {
                    return !untried.empty() && (untriedRunning < UntriedCap() || jobsClosing);
                };
                jobsSignal.wait(lock, [&] { return !jobs.empty() || mayTakeUntried() || jobsClosing; });
                if (jobs.empty() && untried.empty()) return;
                const bool theirTurn = ++turn % kUntriedTurn == 0;
                fromUntried = mayTakeUntried() && (jobs.empty() || theirTurn);
                if (!fromUntried && jobs.empty()) continue; // closing, and another thread took it
                std::deque<Job>& from = fromUntried ? untried : jobs;
                job = from.front();
                from.pop_front();
                if (fromUntried) ++untriedRunning;
            }
            HandleJob(job);
            if (!fromUntried) continue;
            {
                std::lock_guard lock(jobsMutex);
                --untriedRunning;
            }
            jobsSignal.notify_one();
        }
    }

    // On a handler thread: the job's answer made, and handed back to its connection.
    void HandleJob(Job& job) {
        {
            // Answers made since the request was taken on may have filled the bound meanwhile: a
            // burst of requests is taken on before any of their answers is counted.
            if (!job.link && !job.exchange->refused && !job.exchange->madeRoom &&
                heldBytes.load() >= limits.maxHeldAnswerBytes && !MakeRoomForAnswer(job.connection))
                job.exchange->refused = Refused{503, "The server holds too many answers not yet taken"};
            job.exchange->answer = Handle(*job.exchange);
            if (job.exchange->refused && job.exchange->answer->status == 503)
                job.exchange->answer->headers.emplace_back("Retry-After", "1");
            // Counted as it is made: a burst of answers waiting for their connections to resume
            // is seen by the requests after it.
            if (!job.link) {
                job.exchange->counted = job.exchange->answer->body.size();
                heldBytes += job.exchange->counted;
            }
            if (job.link) {
                {
                    std::lock_guard lock(job.pump->mutex);
                    job.pump->finished.push_back(
                        Finished{std::move(job.link), std::unique_ptr<Exchange>(job.exchange)});
                }
                Wake(*job.pump);
                return;
            }
            // The library calls Access again for it, which sends the answer, once the pump's
            // thread runs it.
            MHD_resume_connection(job.connection);
            if (job.pump) Wake(*job.pump);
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

    // On the link's pump thread: its client has taken an answer whole, and nothing waits for it
    // untaken now.
    static bool ShownToRead(Link& link) {
        return (link.answered.load() > 0 || link.ownAnswers > 0) && !link.BlockedSince();
    }

    // Hands a whole request to the handler threads; false when they are stopping.
    bool Dispatch(Exchange& exchange, MHD_Connection* connection) {
        SetPhase(connection, Phase::Handling);
        {
            std::lock_guard lock(jobsMutex);
            if (jobsClosing || handlerThreads.empty()) return false;
            MHD_suspend_connection(connection);
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
            auto* watch = info ? static_cast<Watch*>(info->socket_context) : nullptr;
            const bool read = exchange.request.method == "GET" || exchange.request.method == "HEAD";
            (!read || (watch && watch->link && ShownToRead(*watch->link)) ? jobs : untried)
                .push_back(Job{&exchange, connection, runningPump, nullptr});
        }
        jobsSignal.notify_one();
        return true;
    }

    // The phase's start: now, except that a request keeps the time of its first byte.
    // Called on the connection's own thread, between its accepting and its closing.
    Clock::time_point SetPhase(MHD_Connection* connection, Phase phase) {
        const auto now = Clock::now();
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        auto* watch = info ? static_cast<Watch*>(info->socket_context) : nullptr;
        if (!watch) return now;
        std::lock_guard lock(watch->mutex);
        const bool sameRequest = (phase == Phase::Reading && watch->phase == Phase::Reading) ||
                                 (phase == Phase::Handling && watch->phase != Phase::Idle);
        watch->phase = phase;
        if (!sameRequest) watch->since = now;
        return watch->since;
    }

    void Cut(Watch& watch) {
        ::shutdown(watch.fd, SHUT_RDWR);
        if (watch.link) watch.link->Shut();
        watch.cut = true;
    }

    // Cuts what is over its time (the library sees the shut socket and closes the connection),
    // starts a request's deadline at its first byte, and makes room for clients that wait.
    void Sweep() {
        const std::size_t waiting = Waiting(listening);
        const auto now = Clock::now();
        std::lock_guard lock(watchMutex);
        // The library sees a head only once it is whole: an idle connection whose link is
        // reading one has begun its next request, at the head's first byte.
        for (auto& [connection, watch] : watches) {
            std::lock_guard own(watch->mutex);
            if (watch->phase != Phase::Idle || watch->cut || !watch->link) continue;
            if (const auto since = watch->link->HeadSince()) {
                watch->phase = Phase::Reading;
                watch->since = *since;
            }
        }
        // What each connection was in as the sweep looked; a watch's own thread may move it on
        // meanwhile, and a connection cut for what it just left is one over its time anyway.
        struct Seen {
            Watch* watch;
            Phase phase;
            Clock::time_point since;
        };
        std::vector<Seen> candidates;
        std::size_t open = 0;
        for (auto& [connection, watch] : watches) {
            std::lock_guard own(watch->mutex);
            if (watch->cut) continue;
            // An idle connection may be taking an answer the reader wrote itself.
            const bool idle = watch->phase == Phase::Idle && watch->link;
            const auto answering = idle ? watch->link->AnswerSince() : std::nullopt;
            const auto handling = idle ? watch->link->HandlingSince() : std::nullopt;
            const auto held = idle ? watch->link->HeldSince() : std::nullopt;
            // The client's time is bounded, never the server's: a request from its first byte to
            // its last, and an answer by how long its client takes nothing of it. A request being
            // handled (or waiting for a handler) is not cut however long that takes, or a write
            // the handler applied would go unacknowledged for a deadline the server spent.
            const auto untakenTooLong = [&] {
                return watch->link ? watch->link->TookNothingFor(limits.writeTimeout, now) : true;
            };
            const bool over = watch->phase == Phase::Idle      ? now - watch->since > limits.idleTimeout
                              : watch->phase == Phase::Reading ? now - watch->since > limits.requestDeadline
                              : watch->phase == Phase::Answer
                                  ? now - watch->since > limits.writeTimeout && untakenTooLong()
                                  : false;
            if (over || (answering && now - *answering > limits.writeTimeout && untakenTooLong()) ||
                (held && now - *held > limits.requestDeadline)) {
                Cut(*watch);
                continue;
            }
            ++open;
            // One whose request the reader keeps is still sending it.
            if ((watch->phase == Phase::Idle && !answering && !handling) || watch->phase == Phase::Reading)
                candidates.push_back(
                    Seen{watch.get(), held ? Phase::Reading : watch->phase, held ? *held : watch->since});
        }
        // Every slot taken while clients wait: the oldest idle connections, then the oldest
        // still sending their request, make room for them; requests being handled or answered
        // are left whole.
        if ((open < limits.maxConnections && !starved.load()) || waiting == 0) return;
        std::sort(candidates.begin(), candidates.end(), [](const Seen& a, const Seen& b) {
            return std::make_pair(a.phase != Phase::Idle, a.since) <
                   std::make_pair(b.phase != Phase::Idle, b.since);
        });
        for (std::size_t i = 0; i < candidates.size() && i < waiting; ++i) {
            Watch& watch = *candidates[i].watch;
            std::lock_guard own(watch.mutex);
            // Left whole if it has begun to be handled or answered since.
            if (watch.phase == Phase::Idle || watch.phase == Phase::Reading) Cut(watch);
        }
    }

    std::size_t OpenConnections() const {
        std::size_t open = 0;
        for (const auto& lane : lanes)
            open += lane->open.load();
        return open;
    }

    // An accept that failed: logged once for each burst of them, which ends once no client waits.
    void Starved(int error) {
        if (starved.exchange(true)) return;
        if (note)
            note(true, std::string("Accepting a connection failed (") + std::strerror(error) + ") with " +
                           std::to_string(OpenConnections()) + " open of at most " +
                           std::to_string(limits.maxConnections) +
                           "; the oldest idle ones are closed to make room for the clients that wait");
    }

    // Takes what waits on the listening socket, while there is room, each connection to the
    // daemon holding the fewest. False when accepting failed for another reason than an empty
    // queue (out of descriptors, say): the loop then waits a little before it tries again.
    bool AcceptWaiting() {
        while (OpenConnections() < limits.maxConnections) {
            // The pair to the library is made first: short of descriptors, a client is left
            // waiting in the queue rather than taken and dropped.
            if (spare[0] < 0 &&
                ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, spare) != 0) {
                spare[0] = spare[1] = -1;
                Starved(errno);
                return false;
            }
            sockaddr_storage address{};
            socklen_t size = sizeof address;
            const int fd = ::accept4(listening, reinterpret_cast<sockaddr*>(&address), &size,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    starved = false; // every client that waited was taken: the burst is over
                    return true;
                }
                Starved(errno);
                return false;
            }
            // Without it the last segment of every answer waits for the client's delayed ACK.
            const int yes = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            if (accepted) accepted(fd);
            const int pair[2] = {spare[0], spare[1]};
            spare[0] = spare[1] = -1;
            // Small, so that an answer a client does not take stays with the library, counted.
            const int buffer = static_cast<int>(LinkBuffer);
            ::setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
            ::setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
            auto link =
                std::make_shared<Link>(RequestFramer::Bounds{limits.maxHeadBytes, limits.maxBodyBytes});
            link->client = fd;
            link->inner = pair[0];
            std::size_t emptiest = 0;
            for (std::size_t i = 0; i < lanes.size(); ++i) {
                const std::size_t at = (nextLane + i) % lanes.size();
                if (i == 0 || lanes[at]->open.load() < lanes[emptiest]->open.load()) emptiest = at;
            }
            nextLane = (nextLane + 1) % lanes.size();
            ++lanes[emptiest]->open;
            Pump& pump = *pumps[emptiest];
            {
                std::lock_guard lock(pump.mutex);
                pump.adding.push_back(Adding{std::move(link), pair[1], address, size});
            }
            Wake(pump);
        }
        return true;
    }

    static void Wake(Pump& pump) {
        const std::uint64_t one = 1;
        (void)!::write(pump.wake, &one, sizeof one);
    }

    // On the pump's thread: the library takes what the accept thread handed over.
    void AddConnections(Pump& pump, Lane& lane) {
        std::vector<Adding> adding;
        {
            std::lock_guard lock(pump.mutex);
            adding.swap(pump.adding);
        }
        for (Adding& added : adding) {
            const std::shared_ptr<Link>& link = added.link;
            link->seenUpTo = &pump.seenUpTo;
            link->readerWaiting = &pump.waiting;
            {
                std::lock_guard lock(pendingMutex);
                pending[added.libraryEnd] = link;
            }
            // The library closes its end when it cannot take it.
            if (MHD_add_connection(lane.daemon, added.libraryEnd, reinterpret_cast<sockaddr*>(&added.address),
                                   added.size) != MHD_YES) {
                --lane.open;
                {
                    std::lock_guard lock(pendingMutex);
                    pending.erase(added.libraryEnd);
                }
                ::close(link->client);
                link->client = -1;
                ::close(link->inner);
                link->inner = -1;
                continue;
            }
            {
                std::lock_guard lock(pump.mutex);
                pump.links[link.get()] = link;
            }
            epoll_event event{};
            event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
            // The library's end is told apart by the pointer's low bit (a Link is never at an odd address).
            event.data.u64 = reinterpret_cast<std::uintptr_t>(link.get());
            ::epoll_ctl(pump.epoll, EPOLL_CTL_ADD, link->client, &event);
            event.data.u64 |= 1;
            ::epoll_ctl(pump.epoll, EPOLL_CTL_ADD, link->inner, &event);
        }
    }

    // Connections handed over and never added: the server stops.
    static void DropAdding(Pump& pump) {
        for (Adding& added : pump.adding) {
            ::close(added.libraryEnd);
            ::close(added.link->client);
            added.link->client = -1;
            ::close(added.link->inner);
            added.link->inner = -1;
        }
        pump.adding.clear();
    }

    void StartPumps() {
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            auto pump = std::make_unique<Pump>();
            pump->daemon = lanes[i]->daemon;
            pump->epoll = ::epoll_create1(EPOLL_CLOEXEC);
            pump->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
            const MHD_DaemonInfo* daemonInfo = MHD_get_daemon_info(pump->daemon, MHD_DAEMON_INFO_EPOLL_FD);
            if (pump->epoll < 0 || pump->wake < 0 || !daemonInfo) {
                if (pump->epoll >= 0) ::close(pump->epoll);
                if (pump->wake >= 0) ::close(pump->wake);
                throw std::runtime_error(std::string("the HTTP server's readers did not start: ") +
                                         std::strerror(errno));
            }
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.ptr = nullptr;
            ::epoll_ctl(pump->epoll, EPOLL_CTL_ADD, pump->wake, &event);
            event.data.ptr = &DaemonEvents;
            ::epoll_ctl(pump->epoll, EPOLL_CTL_ADD, daemonInfo->epoll_fd, &event);
            Pump* raw = pump.get();
            Lane* lane = lanes[i].get();
            pump->thread = std::thread([this, raw, lane] { RunPump(*raw, *lane); });
            pumps.push_back(std::move(pump));
        }
    }

    // Before the daemons stop: no thread runs them from here on.
    void StopPumpThreads() {
        for (const auto& pump : pumps) {
            {
                std::lock_guard lock(pump->mutex);
                pump->stopping = true;
            }
            Wake(*pump);
        }
        for (const auto& pump : pumps)
            if (pump->thread.joinable()) pump->thread.join();
    }

    // Once the daemons have stopped (and closed their ends of the links).
    void ClosePumps() {
        for (const auto& pump : pumps) {
            for (const auto& [raw, link] : pump->links)
                Close(*pump, *link);
            pump->links.clear();
            pump->finished.clear();
            DropAdding(*pump);
            ::close(pump->wake);
            ::close(pump->epoll);
        }
        pumps.clear();
    }

    // Marks the event of a daemon's own epoll in a pump's.
    static inline char DaemonEvents = 0;

    void RunPump(Pump& pump, Lane& lane) {
        runningPump = &pump;
        std::vector<epoll_event> events(256);
        while (true) {
            int timeout = pump.timed.empty() ? -1 : 10;
            MHD_UNSIGNED_LONG_LONG due = 0;
            std::optional<Clock::time_point> libraryDue;
            if (MHD_get_timeout(pump.daemon, &due) == MHD_YES) {
                const int bounded = static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(due, 60000));
                timeout = timeout < 0 ? bounded : std::min(timeout, bounded);
                libraryDue = Clock::now() + std::chrono::milliseconds(bounded);
            }
            pump.seenUpTo = Clock::now().time_since_epoch().count();
            pump.waiting = true;
            const int count =
                ::epoll_wait(pump.epoll, events.data(), static_cast<int>(events.size()), timeout);
            pump.waiting = false;
            bool stop = false;
            bool libraryEvents = count <= 0;
            for (int i = 0; i < count; ++i) {
                void* what = events[static_cast<std::size_t>(i)].data.ptr;
                if (what == &DaemonEvents) {
                    libraryEvents = true; // the library's run below reads them
                    continue;
                }
                if (!what) {
                    // Connections added, or answers resumed: the library has work either way.
                    libraryEvents = true;
                    std::uint64_t woken = 0;
                    (void)!::read(pump.wake, &woken, sizeof woken);
                    {
                        std::lock_guard lock(pump.mutex);
                        stop = pump.stopping;
                    }
                    if (!stop) AddConnections(pump, lane);
                    Answered(pump);
                    continue;
                }
                const auto tagged = events[static_cast<std::size_t>(i)].data.u64;
                Link& link = *reinterpret_cast<Link*>(tagged & ~std::uint64_t{1});
                const bool hangup =
                    (events[static_cast<std::size_t>(i)].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0;
                if (tagged & 1) {
                    link.innerPending = true;
                    link.innerHangup = link.innerHangup || hangup;
                } else {
                    link.clientHangup = link.clientHangup || hangup;
                }
                Serve(pump, link);
            }
            std::vector<Link*> timed;
            for (const auto& [link, unused] : pump.timed)
                timed.push_back(link);
            for (Link* link : timed)
                Serve(pump, *link);
            // The library reads what the links passed on, sends the answers resumed, and keeps
            // its own timeouts; what it writes wakes the links' next round. A round of requests
            // the links answered themselves leaves it nothing to do, and it is not asked.
            if (libraryEvents || pump.fed || stop || (libraryDue && Clock::now() >= *libraryDue)) {
                pump.fed = false;
                MHD_run(pump.daemon);
            }
            if (stop) {
                // The answers of the last run still go out.
                std::vector<Link*> open;
                for (const auto& [link, unused] : pump.links)
                    open.push_back(link);
                for (Link* link : open)
                    Serve(pump, *link);
                return;
            }
            if (pump.closed.empty()) continue;
            std::lock_guard lock(pump.mutex);
            for (Link* link : pump.closed) {
                pump.timed.erase(link);
                pump.links.erase(link);
            }
            pump.closed.clear();
        }
    }

    void Close(Pump& pump, Link& link) {
        if (link.inner < 0 && link.client < 0) return;
        {
            std::lock_guard lock(link.mutex);
            if (link.client >= 0) ::close(link.client);
            link.client = -1;
        }
        if (link.inner >= 0) ::close(link.inner);
        pump.fed = true;
        link.inner = -1;
        link.innerEnded = true;
        if (link.ownCounted) heldBytes -= link.ownHeld;
        link.ownHeld = 0;
        link.ownCounted = false;
        pump.closed.push_back(&link);
    }

    // A refusal of the server's own: answered in the refusal's form, after whatever the library
    // still owes for the requests before it.
    void Refuse(Link& link, const HeadRefusal& refused) {
        HttpRequest request;
        request.method = refused.method;
        request.target = refused.target;
        request.path = RequestPath(refused.target);
        HttpResponse response;
        response.status = refused.status;
        try {
            refusal(refused.status, refused.reason, request, response);
        } catch (const std::exception&) {
            response = HttpResponse{};
            response.status = refused.status;
        }
        link.refusal = ClosingAnswer(response);
        link.answersBefore = link.framer.HeadsPassed() - link.ownAnswers - (refused.inBody ? 1 : 0);
    }

    // How long a connection the reader answers goes without a request passed to the library.
    Clock::duration OwnAnswerSpan() const {
        const auto shortest = std::min({limits.idleTimeout, limits.requestDeadline, limits.writeTimeout});
        return std::clamp<Clock::duration>(shortest / 4, std::chrono::milliseconds(1),
                                           std::chrono::seconds(5));
    }

    // Whether the one whole request `link.up` holds may be answered by the reader itself: the
    // library has answered every request before it and its answers were read whole, so nothing
    // can come between, and the connection passed the library one lately.
    bool MayAnswerOwn(const Link& link, Clock::time_point now) const {
        return atOnce && !link.ownInFlight && link.up.empty() && link.down.empty() && !link.refusal &&
               !link.clientEnded && !link.innerShut && !link.innerEnded && !link.lingerUntil &&
               link.answered.load() == link.framer.HeadsPassed() - link.ownAnswers &&
               link.drainedAt == link.answered.load() && now - link.libraryTouched < OwnAnswerSpan();
    }

    // A request the link owes nothing before, taken from the framer's reading of it: no bytes
    // cross to the library and back. A cheap read `atOnce` answers is answered here; another POST
    // goes to the handlers from here, its answer back to the link. Only a plain HTTP/1.1 GET or
    // POST whose body is whole and needs nothing done to it; any other (and a GET `atOnce`
    // declines) goes to the library as it is, with every check and refusal of its own.
    static bool PlainHead(const RequestFramer::Head& head) {
        if (head.chunked || head.version != "HTTP/1.1" || (head.method != "POST" && head.method != "GET"))
            return false;
        for (const auto& [name, value] : head.fields)
            if (name == "expect" || name == "connection" || name == "content-encoding") return false;
        return true;
    }

    // What the client sent of a request the reader may take (see MayAnswerOwn): kept from the
    // library while it is not whole, as long as it is one plain request of a body the link holds;
    // taken once it is whole; else passed on as it is. False once it is no longer kept.
    bool KeepOwn(Pump& pump, Link& link) {
        const std::uint64_t heads = link.framer.HeadsPassed() - link.headsBeforeHeld;
        if (heads == 0) return true; // its head is not whole yet (the framer holds it)
        if (heads == 1 && PlainHead(link.framer.LastHead()) && link.up.size() < LinkBuffer) {
            if (!link.framer.Idle()) return true; // its body is still coming
            TakeOwn(pump, link);
        }
        std::lock_guard lock(link.mutex);
        link.heldSince.reset();
        return false;
    }

    bool TakeOwn(Pump& pump, Link& link) {
        RequestFramer::Head& head = link.framer.LastHead();
        if (!PlainHead(head) || heldBytes.load() >= limits.maxHeldAnswerBytes) return false;
        auto exchange = std::make_unique<Exchange>();
        HttpRequest& request = exchange->request;
        request.path = RequestPath(head.target);
        if (!request.path.starts_with('/') || request.path.find('\0') != std::string::npos) return false;
        request.method = head.method;
        request.target = head.target;
        request.headers = std::move(head.fields);
        request.body.assign(link.up, head.bytes);
        HttpResponse response;
        bool answered = false;
        try {
            answered = atOnce(request, response);
        } catch (const std::exception&) {
            answered = false;
        }
        if (answered) {
            AppendAnswer(link, response);
        } else {
            const auto shared = pump.links.find(&link);
            if (request.method != "POST" || shared == pump.links.end()) return false;
            exchange->headSeen = true;
            {
                std::lock_guard lock(jobsMutex);
                if (jobsClosing || handlerThreads.empty()) return false;
                jobs.push_back(Job{exchange.release(), nullptr, &pump, shared->second});
            }
            jobsSignal.notify_one();
            link.ownInFlight = true;
            std::lock_guard lock(link.mutex);
            link.handlingSince = Clock::now();
        }
        link.up.clear();
        ++link.ownAnswers;
        return true;
    }

    // An answer of the link's own, as the library writes one, after what `down` holds.
    void AppendAnswer(Link& link, const HttpResponse& response) {
        const std::size_t before = link.down.size();
        WriteAnswer(link.down, response, false);
        link.ownHeld = link.down.size() - before;
        if (link.ownHeld > LinkBuffer) {
            heldBytes += link.ownHeld;
            link.ownCounted = true;
        }
    }

    // On the pump's thread: the answers of the requests its links handed to the handlers.
    void Answered(Pump& pump) {
        std::vector<Finished> finished;
        {
            std::lock_guard lock(pump.mutex);
            finished.swap(pump.finished);
        }
        for (Finished& done : finished) {
            Link& link = *done.link;
            link.ownInFlight = false;
            {
                std::lock_guard lock(link.mutex);
                link.handlingSince.reset();
            }
            // A link closed meanwhile (cut, or its client gone) takes no answer.
            if (link.client < 0) continue;
            AppendAnswer(link, *done.exchange->answer);
            Serve(pump, link);
        }
    }

    // The client took `sent` bytes from the front of `down`, where the reader's own answer is.
    void TookOwn(Link& link, std::size_t sent) {
        const std::size_t taken = std::min(sent, link.ownHeld);
        link.ownHeld -= taken;
        if (link.ownCounted) heldBytes -= taken;
        if (link.ownHeld > 0 && !link.ownCounted) {
            heldBytes += link.ownHeld;
            link.ownCounted = true;
        }
        if (link.ownHeld == 0) link.ownCounted = false;
        // Only this thread writes it, so it reads it without the lock.
        if ((link.ownHeld > 0) == link.answerSince.has_value()) return;
        std::lock_guard lock(link.mutex);
        if (link.ownHeld == 0)
            link.answerSince.reset();
        else
            link.answerSince = Clock::now();
    }

    // After a write to the client: whether what waits for it is stuck there, and since when it
    // took nothing (`took`: it took some of it just now).
    static void Blocked(Link& link, bool took) {
        const bool blocked = !link.down.empty();
        // Only this thread writes it, so it reads it without the lock.
        if (blocked == link.blockedSince.has_value() && !(blocked && took)) return;
        std::lock_guard lock(link.mutex);
        if (blocked)
            link.blockedSince = Clock::now();
        else
            link.blockedSince.reset();
    }

    // Past the bound on answers not yet taken: the connection whose client has left its answer
    // untaken longest is cut, as its write timeout would cut it later, so that a client that reads
    // its answers is served. Each request served past the bound costs one such; false when there
    // is none. A client that took nothing only for a moment may be one reading over a slow link,
    // not one that left: it is not cut for room.
    bool MakeRoomForAnswer(MHD_Connection* asking) {
        const auto grace = std::min<Clock::duration>(limits.writeTimeout / 8, std::chrono::seconds(1));
        std::lock_guard lock(watchMutex);
        Watch* longest = nullptr;
        const auto now = Clock::now();
        Clock::time_point since = now;
        for (auto& [connection, watch] : watches) {
            if (connection == asking) continue;
            std::lock_guard own(watch->mutex);
            if (watch->cut || !watch->link) continue;
            if (watch->phase != Phase::Answer && !watch->link->AnswerSince()) continue;
            const auto blocked = watch->link->BlockedSince();
            if (blocked && *blocked < since && watch->link->TookNothingFor(grace, now)) {
                longest = watch.get();
                since = *blocked;
            }
        }
        if (!longest) return false;
        std::lock_guard own(longest->mutex);
        if (!longest->cut) Cut(*longest);
        return true;
    }

    // Whether the client's end may reach the library: once it has ended every whole request it
    // was passed, or when what it reads is a body cut short. The library drops a connection whose
    // end it reads at once, with an answer it has queued but not yet written.
    static bool MayPassEnd(const Link& link) {
        const std::uint64_t whole =
            link.framer.HeadsPassed() - link.ownAnswers - (link.framer.InBody() ? 1 : 0);
        return link.answered.load() >= whole;
    }

    // Writes what `pending` holds until the socket takes no more; false when it failed.
    static bool Flush(int fd, std::string& pending, bool& moved) {
        // What was sent is dropped from the front once, not after each send of a long answer.
        std::size_t sent = 0;
        bool taking = true;
        while (sent < pending.size()) {
            const ssize_t n = ::send(fd, pending.data() + sent, pending.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                moved = true;
                sent += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EINTR) {
                taking = errno == EAGAIN;
                break;
            }
        }
        pending.erase(0, sent);
        return taking;
    }

    // Moves what each side of a link can take on, until nothing more moves.
    void Serve(Pump& pump, Link& link) {
        if (link.client < 0) return;
        char buffer[16384];
        if (link.lingerUntil) {
            while (true) {
                const ssize_t n = ::recv(link.client, buffer, sizeof buffer, 0);
                if (n > 0) continue;
                if (n < 0 && errno == EINTR) continue;
                if ((n < 0 && errno == EAGAIN) && Clock::now() < *link.lingerUntil) return;
                return Close(pump, link);
            }
        }
        // A side that had nothing more this call is not asked again in it: with edge-triggered
        // events, what it gets from here on (bytes or its end) calls Serve anew.
        bool clientDry = false, innerDry = !link.innerPending;
        std::uint64_t answeredWhenDry = link.drainedAt;
        for (bool moved = true; moved;) {
            moved = false;
            while (!clientDry && !link.clientEnded && !link.framer.Refused() && link.up.size() < LinkBuffer) {
                const ssize_t n = ::recv(link.client, buffer, sizeof buffer, 0);
                if (n > 0) {
                    moved = true;
                    const bool fresh = link.framer.Idle();
                    if (fresh && !link.heldSince && MayAnswerOwn(link, Clock::now())) {
                        // Its first byte: kept from the library until it is whole or passed on.
                        link.headsBeforeHeld = link.framer.HeadsPassed();
                        std::lock_guard lock(link.mutex);
                        link.heldSince = Clock::now();
                    }
                    if (auto refused = link.framer.Read(std::string_view(buffer, static_cast<std::size_t>(n)),
                                                        link.up)) {
                        Refuse(link, *refused);
                        std::lock_guard lock(link.mutex);
                        link.heldSince.reset();
                    } else if (link.heldSince) {
                        KeepOwn(pump, link);
                    }
                    // A read short of the buffer took all there was: what comes later is an event.
                    if (static_cast<std::size_t>(n) < sizeof buffer && !link.clientHangup) clientDry = true;
                    std::lock_guard lock(link.mutex);
                    // A request kept from the library is bounded from its first byte by its own mark.
                    if (!link.framer.InHead() || link.heldSince)
                        link.headSince.reset();
                    else if (fresh || !link.headSince)
                        link.headSince = Clock::now();
                } else if (n == 0) {
                    moved = link.clientEnded = true;
                    // A request kept from the library and never ended goes to it as it is.
                    std::lock_guard lock(link.mutex);
                    link.heldSince.reset();
                } else if (errno != EINTR) {
                    if (errno != EAGAIN) return Close(pump, link);
                    clientDry = true;
                }
            }
            // When the library closed its end, what it was still to read is never read.
            // What comes after a request the handlers have from the link waits for its answer, and
            // a request kept from the library waits until it is whole.
            if (!link.up.empty() && !link.ownInFlight && !link.heldSince) {
                link.libraryTouched = Clock::now();
                pump.fed = true;
                if (!link.innerEnded && !Flush(link.inner, link.up, moved)) link.up.clear();
            }
            if (link.clientEnded && link.up.empty() && !link.innerShut && !link.innerEnded && !link.refusal &&
                !link.ownInFlight && MayPassEnd(link)) {
                if (link.framer.InBody()) {
                    // A body cut short never ends: the connection does, once the answers before it
                    // are out (the library, handed that end with the head, waits for the deadline).
                    link.refusal.emplace();
                    link.answersBefore = link.framer.HeadsPassed() - link.ownAnswers - 1;
                } else {
                    ::shutdown(link.inner, SHUT_WR);
                    link.innerShut = pump.fed = true;
                }
            }
            // Asked before the library's bytes are read: what it wrote before it ended those
            // requests is read below.
            const std::uint64_t answered = link.answered.load();
            // An answer the library ended since may have been written since.
            if (innerDry && answered != answeredWhenDry) innerDry = false;
            bool drained = innerDry;
            while (!drained && !link.innerEnded && link.down.size() < LinkBuffer) {
                const ssize_t n = ::recv(link.inner, buffer, sizeof buffer, 0);
                if (n > 0) {
                    moved = true;
                    link.down.append(buffer, static_cast<std::size_t>(n));
                    if (static_cast<std::size_t>(n) < sizeof buffer && !link.innerHangup) {
                        drained = innerDry = true;
                        answeredWhenDry = link.drainedAt = answered;
                        link.innerPending = false;
                        break;
                    }
                } else if (n == 0 || errno != EINTR) {
                    if (n < 0 && errno == EAGAIN) {
                        drained = innerDry = true;
                        answeredWhenDry = link.drainedAt = answered;
                        link.innerPending = false;
                        break;
                    }
                    moved = link.innerEnded = true;
                }
            }
            // Once the library has answered everything before it, the refusal goes; when the
            // library closed first, what it wrote was the connection's last answer.
            if (link.refusal && !link.ownInFlight &&
                (link.innerEnded || (drained && answered >= link.answersBefore))) {
                if (!link.innerEnded) link.down += *link.refusal;
                link.refusal.reset();
                if (link.inner >= 0) ::close(link.inner);
                pump.fed = true;
                link.inner = -1;
                moved = link.innerEnded = true;
            }
            const std::size_t unsent = link.down.size();
            if (!Flush(link.client, link.down, moved)) return Close(pump, link);
            if (link.ownHeld > 0) TookOwn(link, unsent - link.down.size());
            Blocked(link, unsent != link.down.size());
            if (link.innerEnded && link.down.empty() && !link.ownInFlight) {
                if (link.inner >= 0) ::close(link.inner);
                pump.fed = true;
                link.inner = -1;
                if (link.clientEnded) return Close(pump, link);
                // Closed only once the client has read it, or a while after.
                ::shutdown(link.client, SHUT_WR);
                link.lingerUntil = Clock::now() + std::chrono::seconds(2);
                pump.timed[&link] = true;
                return Serve(pump, link);
            }
        }
        // A refusal, or the client's end, waits for the library's answers before it.
        if (link.refusal || (link.clientEnded && !link.innerShut && !link.innerEnded))
            pump.timed[&link] = true;
        else
            pump.timed.erase(&link);
    }

    // Until acceptWake is written. With every slot taken the queue is left to the kernel, and
    // looked at again soon: the sweep makes room for it.
    void AcceptLoop() {
        bool backOff = false;
        while (true) {
            const bool full = OpenConnections() >= limits.maxConnections;
            pollfd watched[2] = {{acceptWake, POLLIN, 0}, {full || backOff ? -1 : listening, POLLIN, 0}};
            ::poll(watched, 2, full || backOff ? 10 : -1);
            if (watched[0].revents != 0) return;
            backOff = false;
            if (watched[1].revents != 0) backOff = !AcceptWaiting();
        }
    }

    // Each connection holds three descriptors (the client's and the pair to the library): the
    // bound is what the soft limit leaves of them past those open already and a reserve for
    // the files requests open, so that accepting never runs short of them and the rule that
    // makes room for waiting clients holds at any limit.
    void SizeConnectionBound() {
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return;
        std::size_t open = 0;
        std::error_code error;
        for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
             it.increment(error))
            ++open;
        const auto limit = static_cast<std::size_t>(files.rlim_cur);
        const std::size_t reserve = std::max<std::size_t>(open + 64, std::min<std::size_t>(1024, limit / 4));
        const std::size_t fits = limit > reserve ? (limit - reserve) / 3 : 0;
        if (fits >= limits.maxConnections) return;
        limits.maxConnections = std::max<std::size_t>(fits, 1);
        if (note)
            note(true, "At most " + std::to_string(limits.maxConnections) +
                           " connections are taken at once: the process may open " + std::to_string(limit) +
                           " descriptors (hard limit " +
                           (files.rlim_max == RLIM_INFINITY ? std::string("none")
                                                            : std::to_string(files.rlim_max)) +
                           "), three for each connection; raise the limit (ulimit -n) for more");
    }

    void StopDaemons() {
        for (const auto& lane : lanes)
            if (lane->daemon) MHD_stop_daemon(lane->daemon);
        lanes.clear();
    }

    static void* RequestStarted(void* cls, const char* uri, MHD_Connection* connection) {
        auto& s = *static_cast<Impl*>(cls);
        auto* exchange = new Exchange;
        exchange->started = s.SetPhase(connection, Phase::Reading);
        exchange->request.target = uri ? uri : "";
        return exchange;
    }

    static void RequestEnded(void* cls, MHD_Connection* connection, void** context,
                             MHD_RequestTerminationCode) {
        auto* exchange = static_cast<Exchange*>(*context);
        // An answer made and never sent.
        if (exchange) static_cast<Impl*>(cls)->heldBytes -= exchange->counted;
        delete exchange;
        *context = nullptr;
        static_cast<Impl*>(cls)->SetPhase(connection, Phase::Idle);
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (auto* watch = info ? static_cast<Watch*>(info->socket_context) : nullptr; watch && watch->link)
            ++watch->link->answered;
    }

    static void ConnectionEvent(void* cls, MHD_Connection* connection, void** socketContext,
                                MHD_ConnectionNotificationCode code) {
        auto& s = *static_cast<Impl*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            if (const MHD_ConnectionInfo* info =
                    MHD_get_connection_info(connection, MHD_CONNECTION_INFO_DAEMON))
                for (const auto& lane : s.lanes)
                    if (lane->daemon == info->daemon) --lane->open;
            // Before the library closes the socket: the watchdog never shuts a number reused.
            *socketContext = nullptr;
            std::lock_guard lock(s.watchMutex);
            s.watches.erase(connection);
            return;
        }
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info) return;
        const int fd = info->connect_fd;
        // The link the accept thread made for it, by the library's end of its pair.
        auto watch = std::make_unique<Watch>();
        watch->fd = fd;
        {
            std::lock_guard lock(s.pendingMutex);
            if (auto it = s.pending.find(fd); it != s.pending.end()) {
                watch->link = std::move(it->second);
                s.pending.erase(it);
            }
        }
        watch->phase = Phase::Idle;
        watch->since = Clock::now();
        *socketContext = watch.get();
        std::lock_guard lock(s.watchMutex);
        s.watches[connection] = std::move(watch);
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
                if (exchange->discarded <= 2 * s.limits.maxBodyBytes) return MHD_YES;
                return s.AnswerAndClose(*exchange, connection);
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
        if (exchange->answer) {
            return s.Send(std::move(*exchange->answer), connection, exchange->refused.has_value(),
                          std::exchange(exchange->counted, 0));
        }
        // While the answers not yet sent hold their bound, a request is taken on only as one whose
        // client left it untaken makes room; a request refused here has run nothing.
        if (!exchange->refused && s.heldBytes.load() >= s.limits.maxHeldAnswerBytes) {
            if (s.MakeRoomForAnswer(connection))
                exchange->madeRoom = true;
            else
                exchange->refused = Refused{503, "The server holds too many answers not yet taken"};
        }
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
            if (answered) return s.Send(std::move(response), connection, false);
        }
        if (!exchange->refused && s.Dispatch(*exchange, connection)) return MHD_YES;
        return s.Respond(*exchange, connection);
    }

    static MHD_Result CollectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
        static_cast<HttpRequest*>(cls)->headers.emplace_back(LowerAscii(key ? key : ""),
                                                             std::string(TrimBlanks(value ? value : "")));
        return MHD_YES;
    }

    void ReadHead(Exchange& exchange, MHD_Connection* connection, const char* url, const char* method,
                  const char*) {
        HttpRequest& request = exchange.request;
        request.method = method ? method : "";
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectHeader, &request);
        request.path = RequestPath(request.target);
        if (request.path.empty() && url) request.path = url;
        const auto refuse = [&exchange](int status, std::string reason) {
            exchange.refused = Refused{status, std::move(reason)};
        };
        // The head's framing was read by the link's framer before the library saw it.
        if (request.method != "GET" && request.method != "HEAD" && request.method != "POST")
            return refuse(501, "The method is not served");
        if (!request.path.starts_with('/')) return refuse(400, "The request target is not a path");
        if (request.path.find('\0') != std::string::npos) return refuse(400, "The request path holds a NUL");
        const std::string coding = LowerAscii(request.Header("content-encoding"));
        if (!coding.empty() && coding != "identity" && coding != "gzip" && coding != "x-gzip")
            return refuse(415, "A content coding other than gzip");
    }

    // The bound counts the bytes inflated as well as the bytes read.
    void Inflate(Exchange& exchange) const {
        HttpRequest& request = exchange.request;
        const std::string coding = LowerAscii(request.Header("content-encoding"));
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
        HttpResponse response = Handle(exchange);
        if (response.status == 503) response.headers.emplace_back("Retry-After", "1");
        return Send(std::move(response), connection, exchange.refused.has_value());
    }

    static void Release(void* cls) {
        auto* held = static_cast<Held*>(cls);
        held->server->heldBytes -= held->body.size();
        delete held;
    }

    // The body is handed to the library, not copied, and counted until the library lets it go
    // (`counted` of it is already).
    MHD_Result Send(HttpResponse response, MHD_Connection* connection, bool refused,
                    std::size_t counted = 0) {
        auto* held = new Held{this, std::move(response.body)};
        heldBytes += held->body.size() - counted;
        MHD_Response* answer = MHD_create_response_from_buffer_with_free_callback_cls(
            held->body.size(), held->body.data(), &Release, held);
        if (!answer) {
            Release(held);
            return MHD_NO;
        }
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

    // A refused body that goes on past what is read of it: the library queues an answer only
    // once the body has ended, so the answer is written here, to a connection the library is
    // told to close at once and writes nothing more to.
    MHD_Result AnswerAndClose(Exchange& exchange, MHD_Connection* connection) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info) return MHD_NO;
        const std::string text = ClosingAnswer(Handle(exchange));
        std::string_view rest = text;
        // The socket does not block; what it cannot take at once is dropped with the connection.
        while (!rest.empty()) {
            const ssize_t sent =
                ::send(info->connect_fd, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(sent));
        }
        ::shutdown(info->connect_fd, SHUT_WR);
        return MHD_NO;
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

void HttpServer::OnNote(Note note) {
    impl_->note = std::move(note);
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
    // Each connection holds three descriptors (the client's and the pair to the library): the
    // soft limit is raised towards what the bound on connections needs, as far as the hard one lets.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        const rlim_t wanted = static_cast<rlim_t>(s.limits.maxConnections) * 3 + 1024;
        if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
            files.rlim_cur = files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
    }
    const auto longest = std::max({s.limits.idleTimeout, s.limits.requestDeadline, s.limits.writeTimeout});
    // The library's own inactivity timeout only backs the watchdog up.
    const auto backstop = static_cast<unsigned>(longest.count() / 1000 + 2);
    for (int i = 0; i < std::max(1, s.limits.workers); ++i) {
        auto lane = std::make_unique<Impl::Lane>();
        // The connection limit is the whole server's, kept by the accept thread.
        lane->daemon = MHD_start_daemon(
            // Run by its pump's thread, not a thread of its own.
            MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_NO_LISTEN_SOCKET | MHD_USE_ITC, 0, nullptr,
            nullptr, &Impl::Access, &s, MHD_OPTION_CONNECTION_LIMIT,
            static_cast<unsigned>(s.limits.maxConnections), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
            s.limits.maxHeadBytes + (64u << 10), MHD_OPTION_CONNECTION_TIMEOUT, backstop,
            MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_URI_LOG_CALLBACK, &Impl::RequestStarted, &s,
            MHD_OPTION_NOTIFY_COMPLETED, &Impl::RequestEnded, &s, MHD_OPTION_NOTIFY_CONNECTION,
            &Impl::ConnectionEvent, &s, MHD_OPTION_END);
        if (!lane->daemon) {
            s.StopDaemons();
            throw std::runtime_error("the HTTP server did not start");
        }
        s.lanes.push_back(std::move(lane));
    }
    try {
        s.StartPumps();
    } catch (const std::exception&) {
        s.StopPumpThreads();
        s.StopDaemons();
        s.ClosePumps();
        throw;
    }
    s.acceptWake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (s.acceptWake < 0) {
        s.StopPumpThreads();
        s.StopDaemons();
        s.ClosePumps();
        throw std::runtime_error(std::string("no eventfd: ") + std::strerror(errno));
    }
    s.listening = s.listenFd;
    s.SizeConnectionBound();
    {
        std::lock_guard lock(s.jobsMutex);
        s.jobsClosing = false;
        for (int i = 0; i < s.limits.handlers; ++i)
            s.handlerThreads.emplace_back([&s] { s.RunJobs(); });
    }
    s.acceptThread = std::thread([&s] { s.AcceptLoop(); });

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
    const std::uint64_t one = 1;
    (void)!::write(s.acceptWake, &one, sizeof one);
    s.acceptThread.join();
    ::close(s.acceptWake);
    s.acceptWake = -1;
    for (int& end : s.spare) {
        if (end >= 0) ::close(end);
        end = -1;
    }
    // The handlers' last answers are resumed while the pumps still run their daemons.
    s.StopJobs();
    s.StopPumpThreads();
    s.StopDaemons();
    s.ClosePumps();
    s.listening = -1;
    ::close(s.listenFd);
    s.listenFd = -1;
}

void HttpServer::Stop() {
    {
        std::lock_guard lock(impl_->stopMutex);
        impl_->stopping = true;
    }
    impl_->stopSignal.notify_all();
}

} // namespace Backend
