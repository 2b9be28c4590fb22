// The server answers several requests at once: calls of different devices' own records do not
// wait for each other, and what many clients write at once, among calls that hold the whole state,
// is what the server answers and what a restart reads.
#include "backend/http/BackendServer.h"
#include "backend/logging/BackendLog.h"
#include "backend/service/Signing.h"
#include "core/json/JsonText.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ConcurrentRequestsTest {

namespace {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

constexpr const char* kSecret = "concurrent-secret";

// A device as the game's transfer library is: one kept-alive connection, the nonce of the last
// answer, each request signed with the device's uid.
class Device {
public:
    Device(int port, std::string uid) : http_("127.0.0.1", port), uid_(std::move(uid)) {
        http_.set_keep_alive(true);
        http_.set_read_timeout(30);
        Post("/profile/v1/get", {}, false); // a nonce to start with
    }
    // The answer's JSON, none when it is not one.
    std::optional<Hashtable> Post(const std::string& path, Hashtable body = {}, bool sign = true) {
        if (!session_.empty()) body.Set("nonceSession", Value(session_));
        body.Set("nonceValue", Value(value_));
        body.Set("context", Value(Hashtable{{"deviceUid", Value(uid_)}}));
        const std::string text = JsonText::Write(Value(std::move(body)));
        httplib::Headers headers;
        if (sign)
            headers.emplace("x-cloud-signature",
                            Backend::Signing::Sign(Backend::Signing::Key(uid_, kSecret, value_), path, text));
        const auto result = http_.Post(path, headers, text, "application/json");
        if (!result || result->status != 200) return std::nullopt;
        auto json = JsonText::Read(result->body);
        if (!json || !json->AsObject()) return std::nullopt;
        const Value* nonce = json->AsObject()->Find("nonce");
        if (nonce && nonce->AsObject()) {
            session_ = *nonce->AsObject()->Find("session")->AsString();
            value_ = *nonce->AsObject()->Find("value")->AsString();
        }
        return *json->AsObject();
    }
    int Code(const std::string& path, Hashtable body = {}) {
        const auto answer = Post(path, std::move(body));
        const Value* code = answer ? answer->Find("returnCode") : nullptr;
        return code && code->AsFiniteNumber() ? static_cast<int>(*code->AsFiniteNumber()) : -100000;
    }
    // Registered, with a profile.
    void Register() {
        ASSERT_EQ(Code("/devices/v1/create-or-update"), 0) << uid_;
        ASSERT_EQ(Code("/profile/v1/create", Hashtable{{"userName", Value(uid_)}}), 0) << uid_;
    }
    // The profile's "publicData" as the server answers it.
    std::string PublicData() {
        const auto answer = Post("/profile/v1/get");
        const Value* profile = answer ? answer->Find("profile") : nullptr;
        const Value* data =
            profile && profile->AsObject() ? profile->AsObject()->Find("publicData") : nullptr;
        return data && data->AsString() ? *data->AsString() : std::string();
    }

private:
    httplib::Client http_;
    std::string uid_, session_, value_;
};

struct Served {
    explicit Served(const std::filesystem::path& folder,
                    std::function<void(const std::string&)> whileHandling = nullptr) {
        Backend::BackendServer::Options options;
        options.dataDir = folder;
        options.sharedSecret = kSecret;
        options.whileHandling = std::move(whileHandling);
        server = std::make_unique<Backend::BackendServer>(options, log);
        server->Bind();
        serving = std::thread([this] { server->Serve(); });
    }
    ~Served() {
        server->Stop();
        serving.join();
    }
    Backend::BackendLog log{nullptr, Backend::BackendLog::Level::Error};
    std::unique_ptr<Backend::BackendServer> server;
    std::thread serving;
};

// One device's profile write, held inside the server while it holds that write's locks, does not
// keep another device's profile write from being answered.
TEST(ConcurrentRequestsTest, TwoDevicesProfileWritesDoNotWaitForEachOther) {
    TestSupport::TempFolder folder;
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false, firstInside = false, secondAnswered = false, releasedBySecond = false;
    int updatesSeen = 0;
    Served served(folder.Path(), [&](const std::string& path) {
        std::unique_lock lock(mutex);
        if (!armed || path != "/profile/v1/update" || ++updatesSeen != 1) return;
        firstInside = true;
        changed.notify_all();
        // Bounded, so that a server that makes the other write wait is a failure, not a hang.
        releasedBySecond = changed.wait_for(lock, std::chrono::seconds(3), [&] { return secondAnswered; });
    });
    Device first(served.server->Port(), "device-first"), second(served.server->Port(), "device-second");
    first.Register();
    second.Register();
    {
        std::lock_guard lock(mutex);
        armed = true;
    }

    std::thread held([&] {
        EXPECT_EQ(first.Code("/profile/v1/update", Hashtable{{"publicData", Value("first")}}), 0);
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return firstInside; }));
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(second.Code("/profile/v1/update", Hashtable{{"publicData", Value("second")}}), 0);
    const auto took = std::chrono::steady_clock::now() - start;
    {
        std::lock_guard lock(mutex);
        secondAnswered = true;
        changed.notify_all();
    }
    held.join();
    EXPECT_TRUE(releasedBySecond) << "the second write was answered only after the first one's hold ended ("
                                  << std::chrono::duration<double>(took).count() << " s)";
    EXPECT_EQ(first.PublicData(), "first");
    EXPECT_EQ(second.PublicData(), "second");
}

// Devices writing their profiles, reading them back and sending team chat lines all at once: each
// reads its own last write, and a restart reads every profile and every line the server answered.
TEST(ConcurrentRequestsTest, ManyDevicesWritingAtOnceLeaveTheStateWholeForARestart) {
    TestSupport::TempFolder folder;
    constexpr int kDevices = 8, kRounds = 25;
    const auto uid = [](int d) { return "racer-" + std::to_string(d); };
    const auto line = [](int d, int r) {
        return "device " + std::to_string(d) + " line " + std::to_string(r);
    };
    {
        Served served(folder.Path());
        std::vector<std::thread> devices;
        std::atomic<int> failures = 0;
        for (int d = 0; d < kDevices; ++d)
            devices.emplace_back([&, d] {
                Device device(served.server->Port(), uid(d));
                device.Register();
                if (device.Code("/team/v1/create",
                                Hashtable{{"team", Value(Hashtable{{"name", Value("Team " + uid(d))}})}}) !=
                    0)
                    ++failures;
                for (int r = 0; r < kRounds; ++r) {
                    const std::string data = uid(d) + " round " + std::to_string(r);
                    if (device.Code("/profile/v1/update", Hashtable{{"publicData", Value(data)}}) != 0)
                        ++failures;
                    if (device.PublicData() != data) ++failures;
                    if (device.Code("/team/v1/chat/send", Hashtable{{"text", Value(line(d, r))}}) != 0)
                        ++failures;
                }
            });
        for (std::thread& device : devices)
            device.join();
        ASSERT_EQ(failures.load(), 0) << "every call answered 0 and every read saw its own last write";
    }

    Served restarted(folder.Path());
    for (int d = 0; d < kDevices; ++d) {
        Device device(restarted.server->Port(), uid(d));
        EXPECT_EQ(device.PublicData(), uid(d) + " round " + std::to_string(kRounds - 1));
        const auto chat = device.Post("/team/v1/chat/get");
        ASSERT_TRUE(chat && chat->Find("messages") && chat->Find("messages")->AsArray()) << uid(d);
        int r = 0;
        for (const Value& message : *chat->Find("messages")->AsArray()) {
            const Value* text = message.AsObject() ? message.AsObject()->Find("text") : nullptr;
            if (text && text->AsString() &&
                text->AsString()->starts_with("device " + std::to_string(d) + " "))
                EXPECT_EQ(*text->AsString(), line(d, r++)) << "the lines in the order they were sent";
        }
        EXPECT_EQ(r, kRounds) << uid(d) << ": every line the server answered";
    }
}

} // namespace

} // namespace ConcurrentRequestsTest
