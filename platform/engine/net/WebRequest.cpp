#include "platform/engine/net/WebRequest.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/SharedLibrary.h"
#include "platform/engine/net/WebForm.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <curl/curl.h>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace Engine {

// Written once by whoever completes the request (the network thread, or an abort on the main
// thread) under `mutex`; `done` is set last, so a reader that saw it done reads settled fields.
struct WebRequest::Shared {
    std::mutex mutex;
    std::atomic<bool> done{false};
    bool completed = false; // under mutex
    Result result = Result::InProgress;
    std::string error;
    long responseCode = 0;
    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::string> headers;

    bool Complete(Result r, std::string err, long code, std::vector<std::uint8_t> body,
                  std::map<std::string, std::string> hdrs) {
        std::lock_guard lock(mutex);
        if (completed) return false;
        completed = true;
        result = r;
        error = std::move(err);
        responseCode = code;
        bytes = std::move(body);
        headers = std::move(hdrs);
        done.store(true, std::memory_order_release);
        return true;
    }
};

namespace {

const std::vector<std::uint8_t> kNoBytes;
const std::map<std::string, std::string> kNoHeaders;

std::string Trim(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

using Clock = std::chrono::steady_clock;

bool IsHttps(const char* url) {
    constexpr std::string_view kScheme = "https:";
    if (url == nullptr) return false;
    const std::string_view text(url);
    if (text.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i]) return false;
    }
    return true;
}

// Why the game, not libcurl, ended a transfer.
enum class Stop { None, Aborted, TimedOut, TooLarge, InsecureRedirect, Refused };

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// libcurl and the libraries it links (TLS, Kerberos, LDAP, SSH, IDN and more, a quarter of what a
// start mapped) are opened with the first request sent, so that an offline start never maps them.
struct CurlFunctions {
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_free) free;
    decltype(&::curl_global_cleanup) global_cleanup;
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_set) url_set;
};

// libcurl's functions, or null with the loader's reason; the library is opened once.
struct LoadedCurl {
    const CurlFunctions* functions = nullptr;
    std::string failure;
};

const LoadedCurl& Loaded() {
    static const LoadedCurl loaded = [] {
        static CurlFunctions functions{};
        LoadedCurl result;
        std::string error;
        const SharedLibrary* library = SharedLibrary::Open("libcurl.so.4", error);
        if (library == nullptr) {
            result.failure = error;
            return result;
        }
        library->Bind("curl_easy_cleanup", functions.easy_cleanup, error);
        library->Bind("curl_easy_getinfo", functions.easy_getinfo, error);
        library->Bind("curl_easy_init", functions.easy_init, error);
        library->Bind("curl_easy_setopt", functions.easy_setopt, error);
        library->Bind("curl_easy_strerror", functions.easy_strerror, error);
        library->Bind("curl_free", functions.free, error);
        library->Bind("curl_global_cleanup", functions.global_cleanup, error);
        library->Bind("curl_global_init", functions.global_init, error);
        library->Bind("curl_multi_add_handle", functions.multi_add_handle, error);
        library->Bind("curl_multi_cleanup", functions.multi_cleanup, error);
        library->Bind("curl_multi_info_read", functions.multi_info_read, error);
        library->Bind("curl_multi_init", functions.multi_init, error);
        library->Bind("curl_multi_perform", functions.multi_perform, error);
        library->Bind("curl_multi_poll", functions.multi_poll, error);
        library->Bind("curl_multi_remove_handle", functions.multi_remove_handle, error);
        library->Bind("curl_multi_wakeup", functions.multi_wakeup, error);
        library->Bind("curl_slist_append", functions.slist_append, error);
        library->Bind("curl_slist_free_all", functions.slist_free_all, error);
        library->Bind("curl_url", functions.url, error);
        library->Bind("curl_url_cleanup", functions.url_cleanup, error);
        library->Bind("curl_url_get", functions.url_get, error);
        library->Bind("curl_url_set", functions.url_set, error);
        result.failure = error;
        if (error.empty()) result.functions = &functions;
        return result;
    }();
    return loaded;
}

// Null, with the reason in `error`, when libcurl cannot be loaded.
const CurlFunctions* LoadCurl(std::string& error) {
    error = Loaded().failure;
    return Loaded().functions;
}

// Every use follows a request sent, which loaded the library; a call is a load of one pointer.
const CurlFunctions& Curl() {
    return *Loaded().functions;
}

// "scheme://host:port" with the default port filled in; none for a URL libcurl cannot parse.
std::optional<std::string> OriginOf(const char* url) {
    if (url == nullptr) return std::nullopt;
    CURLU* parsed = Curl().url();
    if (parsed == nullptr) return std::nullopt;
    std::optional<std::string> origin;
    if (Curl().url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            Curl().url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            Curl().url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            origin = Lower(scheme) + "://" + Lower(host) + ":" + port;
        Curl().free(scheme);
        Curl().free(host);
        Curl().free(port);
    }
    Curl().url_cleanup(parsed);
    return origin;
}

// What the network thread keeps of one transfer.
struct Transfer {
    std::shared_ptr<WebRequest::Shared> shared;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::vector<std::uint8_t> upload;
    std::vector<std::uint8_t> body;
    std::map<std::string, std::string> headers;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::size_t maxBody = WebRequest::kDefaultMaxResponseBytes;
    long timeoutMs = 0;
    Clock::time_point deadline;
    bool beenSecure = false;
    WebRequest::Redirects redirects = WebRequest::Redirects::Any;
    std::optional<std::string> origin; // of the first URL, for SameOrigin
    WebRequest::UrlCheck urlCheck;
    std::string refusal;
    // The body length the current response announces, to refuse a second, different one.
    std::optional<std::string> contentLength;
    Stop stop = Stop::None;

    ~Transfer() {
        if (easy) Curl().easy_cleanup(easy);
        if (headerList) Curl().slist_free_all(headerList);
    }

    bool PastDeadline(Clock::time_point now) const { return timeoutMs > 0 && now >= deadline; }

    // Checked from every callback, so that neither a body decoding faster than libcurl looks at
    // its clock nor a busy socket keeps a timed-out or aborted transfer alive.
    bool MustStop() {
        if (stop != Stop::None) return true;
        if (shared->done.load(std::memory_order_acquire)) {
            stop = Stop::Aborted;
        } else if (PastDeadline(Clock::now())) {
            stop = Stop::TimedOut;
        }
        return stop != Stop::None;
    }

    void DropBody() { std::vector<std::uint8_t>().swap(body); }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (transfer->MustStop()) return CURL_WRITEFUNC_ERROR;
    if (n > transfer->maxBody - transfer->body.size()) {
        transfer->stop = Stop::TooLarge;
        transfer->DropBody();
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->body.insert(transfer->body.end(), data, data + n);
    return n;
}

// The rules of the transfer for one URL it is about to request; true (with the reason kept) when
// it must not.
bool RefuseHop(Transfer& transfer, const char* url) {
    if (transfer.redirects == WebRequest::Redirects::SameOrigin) {
        const std::optional<std::string> origin = OriginOf(url);
        if (!origin || origin != transfer.origin) {
            transfer.stop = Stop::Refused;
            transfer.refusal = "Redirect refused: this request may not leave " +
                               transfer.origin.value_or(std::string("its first address"));
            return true;
        }
    }
    if (transfer.urlCheck) {
        if (std::optional<std::string> refusal = transfer.urlCheck(url ? std::string(url) : std::string())) {
            transfer.stop = Stop::Refused;
            transfer.refusal = std::move(*refusal);
            return true;
        }
    }
    return false;
}

// Where a redirect's Location leads, resolved against the URL that answered it.
std::optional<std::string> RedirectTarget(CURL* easy, const std::string& location) {
    char* current = nullptr;
    Curl().easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
    if (current == nullptr) return std::nullopt;
    CURLU* parsed = Curl().url();
    if (parsed == nullptr) return std::nullopt;
    std::optional<std::string> target;
    char* full = nullptr;
    if (Curl().url_set(parsed, CURLUPART_URL, current, 0) == CURLUE_OK &&
        Curl().url_set(parsed, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        Curl().url_get(parsed, CURLUPART_URL, &full, 0) == CURLUE_OK)
        target = full;
    Curl().free(full);
    Curl().url_cleanup(parsed);
    return target;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (transfer->MustStop()) return CURL_WRITEFUNC_ERROR;
    std::string line = Trim(std::string(data, n));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or a 100 Continue): only the last one's headers count.
        transfer->statusLine = line;
        transfer->headers.clear();
        transfer->contentLength.reset();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        std::string name = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        if (Lower(name) == "content-length") {
            // Two lengths that differ leave the body's end to whoever guesses: a smuggling road.
            // Repeats of one value, in one line or several, are harmless.
            std::string_view rest(value);
            while (true) {
                const std::size_t comma = rest.find(',');
                const std::string one = Trim(std::string(rest.substr(0, comma)));
                if (!transfer->contentLength) {
                    transfer->contentLength = one;
                } else if (*transfer->contentLength != one) {
                    transfer->stop = Stop::Refused;
                    transfer->refusal = "Answer refused: it announces two different lengths (" +
                                        *transfer->contentLength + " and " + one + ")";
                    return CURL_WRITEFUNC_ERROR;
                }
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
        }
        // A redirect is judged when it is announced, before a connection to where it leads: the
        // check before each request comes after that connection is made.
        const std::size_t space = transfer->statusLine.find(' ');
        const bool isRedirect = space != std::string::npos && space + 1 < transfer->statusLine.size() &&
                                transfer->statusLine[space + 1] == '3';
        if (isRedirect && Lower(name) == "location" &&
            (transfer->redirects == WebRequest::Redirects::SameOrigin || transfer->urlCheck)) {
            const std::optional<std::string> target = RedirectTarget(transfer->easy, value);
            if (!target || RefuseHop(*transfer, target->c_str())) {
                if (!target) {
                    transfer->stop = Stop::Refused;
                    transfer->refusal = "Redirect refused: its address cannot be read";
                }
                return CURL_WRITEFUNC_ERROR;
            }
        }
        // A header sent twice keeps its first value, as a client asking for "the first value" of
        // it reads it (the patch host's entity tag).
        transfer->headers.try_emplace(std::move(name), std::move(value));
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->MustStop() ? 1 : 0;
}

// Runs before each request of a transfer goes out, the first and every redirect: once a
// transfer has been on https, a plain http hop would send its headers and body in clear text.
int BeforeRequest(void* user, char*, char*, int, int) {
    auto* transfer = static_cast<Transfer*>(user);
    char* url = nullptr;
    Curl().easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &url);
    if (IsHttps(url)) {
        transfer->beenSecure = true;
    } else if (transfer->beenSecure) {
        transfer->stop = Stop::InsecureRedirect;
        return CURL_PREREQFUNC_ABORT;
    }
    if (RefuseHop(*transfer, url)) return CURL_PREREQFUNC_ABORT;
    return CURL_PREREQFUNC_OK;
}

struct Job {
    std::shared_ptr<WebRequest::Shared> shared;
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
    std::string contentType;
    long timeoutMs = 0;
    Clock::time_point deadline;
    std::size_t maxBody = WebRequest::kDefaultMaxResponseBytes;
    WebRequest::Redirects redirects = WebRequest::Redirects::Any;
    WebRequest::UrlCheck urlCheck;
};

// Set once the network thread is gone at exit: requests dropped later (by other statics) must
// not reach it.
std::atomic<bool> workerGone{false};

// The one network thread of the process, created on first use and joined at exit.
class NetWorker {
public:
    static NetWorker& Instance() {
        static NetWorker worker;
        return worker;
    }

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(job));
        }
        Curl().multi_wakeup(multi_);
    }

    // The aborted request is already done; the loop ends its transfer when it wakes.
    void Wake() { Curl().multi_wakeup(multi_); }

private:
    NetWorker() {
        Curl().global_init(CURL_GLOBAL_DEFAULT);
        multi_ = Curl().multi_init();
        thread_ = std::thread([this] { Loop(); });
    }
    ~NetWorker() {
        workerGone.store(true);
        stop_.store(true);
        Curl().multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : running_)
            Curl().multi_remove_handle(multi_, easy);
        running_.clear();
        Curl().multi_cleanup(multi_);
        Curl().global_cleanup();
    }

    void Start(Job job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->shared = job.shared;
        transfer->upload = std::move(job.body);
        transfer->maxBody = job.maxBody;
        transfer->timeoutMs = job.timeoutMs;
        transfer->deadline = job.deadline;
        transfer->redirects = job.redirects;
        transfer->urlCheck = std::move(job.urlCheck);
        if (transfer->redirects == WebRequest::Redirects::SameOrigin) {
            transfer->origin = OriginOf(job.url.c_str());
            if (!transfer->origin) {
                job.shared->Complete(WebRequest::Result::ConnectionError, "URL refused: it cannot be read", 0,
                                     {}, {});
                return;
            }
        }
        if (transfer->PastDeadline(Clock::now())) {
            job.shared->Complete(WebRequest::Result::ConnectionError, TimeoutText(job.timeoutMs), 0, {}, {});
            return;
        }
        CURL* easy = Curl().easy_init();
        if (!easy) {
            job.shared->Complete(WebRequest::Result::ConnectionError, "Cannot create the transfer", 0, {},
                                 {});
            return;
        }
        transfer->easy = easy;
        Curl().easy_setopt(easy, CURLOPT_URL, job.url.c_str());
        Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Refused here before any connection; BeforeRequest covers a chain that reached https later.
        Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                           IsHttps(job.url.c_str()) ? "https" : "http,https");
        Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        Curl().easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        Curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        Curl().easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        Curl().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        Curl().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        Curl().easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        Curl().easy_setopt(easy, CURLOPT_PREREQFUNCTION, &BeforeRequest);
        Curl().easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
        Curl().easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (job.timeoutMs > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(job.deadline - Clock::now());
            Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(left.count())));
        }
        // An announced length over the limit is refused before its body arrives. Not for HEAD,
        // whose Content-Length describes a body that never comes.
        // (0 would mean no limit to libcurl; the body callback then refuses the first byte.)
        if (job.method != WebRequest::kHead && job.maxBody > 0 &&
            job.maxBody < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
            Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));

        bool hasContentType = false;
        for (const auto& [name, value] : job.headers) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (lower == "content-type") hasContentType = true;
            transfer->headerList = Curl().slist_append(transfer->headerList, (name + ": " + value).c_str());
        }
        if (job.method == WebRequest::kHead) {
            Curl().easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (job.method == WebRequest::kPost) {
            Curl().easy_setopt(easy, CURLOPT_POST, 1L);
            Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->upload.data());
            Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                               static_cast<curl_off_t>(transfer->upload.size()));
            if (!hasContentType && !job.contentType.empty())
                transfer->headerList =
                    Curl().slist_append(transfer->headerList, ("Content-Type: " + job.contentType).c_str());
            // No 100-continue round trip: the body is small and already in memory.
            transfer->headerList = Curl().slist_append(transfer->headerList, "Expect:");
        } else if (job.method != WebRequest::kGet) {
            Curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, job.method.c_str());
        }
        if (transfer->headerList) Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

        if (Curl().multi_add_handle(multi_, easy) != CURLM_OK) {
            job.shared->Complete(WebRequest::Result::ConnectionError, "Cannot start the transfer", 0, {}, {});
            return;
        }
        running_.emplace(easy, std::move(transfer));
    }

    static std::string TimeoutText(long timeoutMs) {
        return "Request timed out after " + std::to_string(timeoutMs) + " ms";
    }

    // The error of a transfer that did not end well, or nothing when it did.
    static std::optional<std::string> FailureText(const Transfer& transfer, CURLcode code) {
        switch (transfer.stop) {
        case Stop::Aborted:
            return "Request aborted";
        case Stop::TimedOut:
            return TimeoutText(transfer.timeoutMs);
        case Stop::TooLarge:
            break;
        case Stop::InsecureRedirect:
            return "Redirect refused: an https request may only be redirected to https";
        case Stop::Refused:
            return transfer.refusal;
        case Stop::None:
            if (code == CURLE_OK) return std::nullopt;
            if (code == CURLE_OPERATION_TIMEDOUT && transfer.timeoutMs > 0)
                return TimeoutText(transfer.timeoutMs);
            if (code == CURLE_FILESIZE_EXCEEDED) break;
            if (code == CURLE_UNSUPPORTED_PROTOCOL && transfer.beenSecure)
                return "Redirect refused: an https request may only be redirected to https";
            return transfer.errorBuffer[0] ? transfer.errorBuffer : Curl().easy_strerror(code);
        }
        return "Response body exceeds the limit of " + std::to_string(transfer.maxBody) + " bytes";
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = running_.find(easy);
        if (it == running_.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        running_.erase(it);
        Curl().multi_remove_handle(multi_, easy);

        long status = 0;
        Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (auto failure = FailureText(*transfer, code)) {
            // What arrived before the failure is not the answer.
            transfer->DropBody();
            transfer->shared->Complete(WebRequest::Result::ConnectionError, std::move(*failure), status, {},
                                       {});
        } else if (status >= 400) {
            std::string text =
                transfer->statusLine.empty() ? "HTTP " + std::to_string(status) : transfer->statusLine;
            transfer->shared->Complete(WebRequest::Result::ProtocolError, std::move(text), status,
                                       std::move(transfer->body), std::move(transfer->headers));
        } else {
            transfer->shared->Complete(WebRequest::Result::Success, "", status, std::move(transfer->body),
                                       std::move(transfer->headers));
        }
    }

    // Ends transfers that are past their deadline or aborted even when libcurl has no callback
    // to make; returns how long the loop may wait for the next deadline.
    long EndOverdue() {
        const auto now = Clock::now();
        long waitMs = 1000;
        std::vector<CURL*> overdue;
        for (auto& [easy, transfer] : running_) {
            if (transfer->shared->done.load(std::memory_order_acquire) || transfer->PastDeadline(now)) {
                overdue.push_back(easy);
            } else if (transfer->timeoutMs > 0) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(transfer->deadline - now);
                waitMs = std::clamp(static_cast<long>(left.count()) + 1, 1L, waitMs);
            }
        }
        for (CURL* easy : overdue) {
            running_.at(easy)->MustStop();
            Finish(easy, CURLE_OK);
        }
        return waitMs;
    }

    void Loop() {
        while (!stop_.load()) {
            std::deque<Job> jobs;
            {
                std::lock_guard lock(mutex_);
                jobs.swap(pending_);
            }
            for (auto& job : jobs) {
                if (!job.shared->done.load()) Start(std::move(job));
            }
            int stillRunning = 0;
            Curl().multi_perform(multi_, &stillRunning);
            int left = 0;
            while (CURLMsg* message = Curl().multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            const long waitMs = EndOverdue();
            Curl().multi_poll(multi_, nullptr, 0, static_cast<int>(waitMs), nullptr);
        }
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::deque<Job> pending_;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running_;
};

} // namespace

WebRequest::WebRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)), shared_(std::make_shared<Shared>()) {}

WebRequest::~WebRequest() {
    Abort();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto request = std::make_shared<WebRequest>(kGet, std::move(url));
    request->Send();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    auto request = std::make_shared<WebRequest>(kHead, std::move(url));
    request->Send();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    const std::string data = form.Data();
    return Post(std::move(url), std::vector<std::uint8_t>(data.begin(), data.end()), WebForm::kContentType);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<std::uint8_t> body,
                                             std::string contentType,
                                             std::map<std::string, std::string> headers) {
    auto request = std::make_shared<WebRequest>(kPost, std::move(url));
    request->SetUploadData(std::move(body), std::move(contentType));
    for (const auto& [name, value] : headers)
        request->SetRequestHeader(name, value);
    request->Send();
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (sent_) return;
    // Names and values must not carry line breaks: they would smuggle extra header lines.
    auto clean = [](const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; };
    if (name.empty() || !clean(name) || !clean(value) || name.find(':') != std::string::npos) return;
    for (auto& entry : requestHeaders_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    requestHeaders_.emplace_back(name, value);
}

void WebRequest::SetUploadData(std::vector<std::uint8_t> body, std::string contentType) {
    if (sent_) return;
    body_ = std::move(body);
    contentType_ = std::move(contentType);
}

void WebRequest::SetTimeout(double seconds) {
    if (sent_) return;
    timeoutMs_ = seconds > 0 && seconds < 1e9 ? std::max(1L, static_cast<long>(seconds * 1000.0)) : 0;
}

void WebRequest::SetMaxResponseBytes(std::size_t bytes) {
    if (sent_) return;
    maxResponseBytes_ = bytes;
}

void WebRequest::SetRedirects(Redirects rule) {
    if (sent_) return;
    redirects_ = rule;
}

void WebRequest::SetUrlCheck(UrlCheck check) {
    if (sent_) return;
    urlCheck_ = std::move(check);
}

void WebRequest::Send() {
    if (sent_) return;
    sent_ = true;
    if (workerGone.load()) {
        shared_->Complete(Result::ConnectionError, "Network stopped", 0, {}, {});
        return;
    }
    // libcurl reads the URL as a C string: a NUL would cut it and send the rest elsewhere.
    if (std::any_of(url_.begin(), url_.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) {
        shared_->Complete(Result::ConnectionError, "URL refused: it holds a control character", 0, {}, {});
        return;
    }
    if (std::string why; LoadCurl(why) == nullptr) {
        // Said once; each request then fails as one without a network does.
        static const bool logged = (Debug::LogError("No network: libcurl cannot be loaded: " + why), true);
        (void)logged;
        shared_->Complete(Result::ConnectionError, "Network unavailable: " + why, 0, {}, {});
        return;
    }
    NetWorker::Instance().Submit(Job{shared_, method_, url_, requestHeaders_, std::move(body_),
                                     std::move(contentType_), timeoutMs_,
                                     Clock::now() + std::chrono::milliseconds(timeoutMs_), maxResponseBytes_,
                                     redirects_, std::move(urlCheck_)});
}

void WebRequest::Abort() {
    if (!sent_ || shared_->done.load(std::memory_order_acquire)) return;
    if (shared_->Complete(Result::ConnectionError, "Request aborted", 0, {}, {}) && !workerGone.load())
        NetWorker::Instance().Wake();
}

bool WebRequest::isDone() const {
    return shared_->done.load(std::memory_order_acquire);
}

WebRequest::Result WebRequest::result() const {
    return isDone() ? shared_->result : Result::InProgress;
}

std::string WebRequest::error() const {
    return isDone() ? shared_->error : std::string();
}

long WebRequest::responseCode() const {
    return isDone() ? shared_->responseCode : 0;
}

std::string WebRequest::text() const {
    if (!isDone()) return {};
    return std::string(shared_->bytes.begin(), shared_->bytes.end());
}

const std::vector<std::uint8_t>& WebRequest::bytes() const {
    return isDone() ? shared_->bytes : kNoBytes;
}

const std::map<std::string, std::string>& WebRequest::responseHeaders() const {
    return isDone() ? shared_->headers : kNoHeaders;
}

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    const std::string wanted = lower(name);
    for (const auto& [key, value] : responseHeaders()) {
        if (lower(key) == wanted) return value;
    }
    return std::nullopt;
}

} // namespace Engine
