// The server answers several requests at once: calls of different devices' own records do not
// wait for each other, and what many clients write at once, among calls that hold the whole state,
// is what the server answers and what a restart reads.
#include "backend/http/BackendServer.h"
#include "backend/logging/BackendLog.h"
#include "backend/service/BackendService.h"
#include "backend/service/Signing.h"
#include "backend/storage/StateStore.h"
#include "core/json/JsonText.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace ConcurrentRequestsTest {

namespace {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// Shared by both sides: Served and RefusingStore give it to the server, Device and
// RefusingStore::Call build their signing keys from it. If the two sides differed, the signatures
// would no longer agree.
constexpr const char* kSecret = "concurrent-secret";

// A key that is absent and a value that is not a string both read as the empty string, so callers
// can compare the result directly or test it with empty().
std::string Text(const Hashtable& table, const char* key) {
    const Value* value = table.Find(key);
    return value && value->AsString() ? *value->AsString() : std::string();
}
// Gives -1 when the key is absent or its value is not a finite number, so an unreadable answer
// cannot pass for return code 0 or for a member count.
double NumberOf(const Hashtable& table, const char* key) {
    const Value* value = table.Find(key);
    return value && value->AsFiniteNumber() ? *value->AsFiniteNumber() : -1;
}

// A device as the game's transfer library is: one kept-alive connection, the nonce of the last
// answer, each request signed with the device's uid.
class Device {
public:
    // The first post goes out unsigned because no nonce exists yet to sign with. Its JSON is
    // ignored here; what counts is that Post stores the nonce that comes with the answer, from
    // which the next request's key is made. The constructor therefore already talks to the server,
    // which must be serving by then.
    Device(int port, std::string uid) : http_("127.0.0.1", port), uid_(std::move(uid)) {
        http_.set_keep_alive(true);
        // Well above the 3 seconds for which the tests hold a call inside the server, so a held
        // request comes back as a late answer and not as a client timeout.
        http_.set_read_timeout(30);
        Post("/profile/v1/get", {}, false); // a nonce to start with
    }
    // The answer's JSON, none when it is not one.
    std::optional<Hashtable> Post(const std::string& path, Hashtable body = {}, bool sign = true) {
        // The session is left out until an answer has named one, which is the case for the
        // constructor's post; the nonce value is sent even while it is empty. body is taken by
        // value, so these additions never reach the caller's table.
        if (!session_.empty()) body.Set("nonceSession", Value(session_));
        body.Set("nonceValue", Value(value_));
        body.Set("context", Value(Hashtable{{"deviceUid", Value(uid_)}}));
        // The body is written out once, and this same text is both signed and sent. Writing the
        // table a second time for either use would tie the signature to two results being equal
        // byte for byte.
        const std::string text = JsonText::Write(Value(std::move(body)));
        httplib::Headers headers;
        // The key mixes in value_, the nonce of the last answer, so signing has to come before the
        // answer below replaces it. It also means that a Device carries one request at a time:
        // session_ and value_ have no lock, and the tests make a second Device wherever two
        // threads act for the same uid.
        if (sign)
            headers.emplace("x-cloud-signature",
                            Backend::Signing::Sign(Backend::Signing::Key(uid_, kSecret, value_), path, text));
        const auto result = http_.Post(path, headers, text, "application/json");
        if (!result || result->status != 200) return std::nullopt;
        auto json = JsonText::Read(result->body);
        if (!json || !json->AsObject()) return std::nullopt;
        const Value* nonce = json->AsObject()->Find("nonce");
        // The new nonce is taken over before anyone looks at the return code, so a call answered
        // with an error, such as the -404 of the inbox test, still leaves the device ready for its
        // next request. An answer without a nonce object keeps the old one.
        if (nonce && nonce->AsObject()) {
            session_ = *nonce->AsObject()->Find("session")->AsString();
            value_ = *nonce->AsObject()->Find("value")->AsString();
        }
        return *json->AsObject();
    }
    // -100000 stands for an answer that could not be used: no connection, a status other than 200,
    // text that is not a JSON object, or no numeric return code. It is far from the codes the
    // tests expect, 0 and -404, so a failed transfer shows up as itself in the test output.
    int Code(const std::string& path, Hashtable body = {}) {
        const auto answer = Post(path, std::move(body));
        const Value* code = answer ? answer->Find("returnCode") : nullptr;
        return code && code->AsFiniteNumber() ? static_cast<int>(*code->AsFiniteNumber()) : -100000;
    }
    // Registered, with a profile.
    void Register() {
        // The uid also becomes the user name, which later checks rely on when they look for a
        // life's sender by name. ASSERT_EQ returns from the function it stands in, so Register has
        // to return void, and a failure here ends Register but not its caller.
        ASSERT_EQ(Code("/devices/v1/create-or-update"), 0) << uid_;
        ASSERT_EQ(Code("/profile/v1/create", Hashtable{{"userName", Value(uid_)}}), 0) << uid_;
    }
    // The profile's "publicData" as the server answers it.
    std::string PublicData() {
        // Asks the server anew each time, nothing is remembered in the Device. The empty string
        // covers a failed call as well as a profile that has no publicData yet.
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
    // The hook given as whileHandling is run by the server with the path of a call it is handling.
    // Whatever the hook captures has to outlive this object, which is why the tests declare the
    // folder, mutex, condition variable and flags before their Served: locals are destroyed in
    // reverse order, so the server stops first.
    explicit Served(const std::filesystem::path& folder,
                    std::function<void(const std::string&)> whileHandling = nullptr) {
        Backend::BackendServer::Options options;
        options.dataDir = folder;
        options.sharedSecret = kSecret;
        options.whileHandling = std::move(whileHandling);
        server = std::make_unique<Backend::BackendServer>(options, log);
        // Bind runs here, before the thread starts, so the port is settled when the constructor
        // returns and a test can ask for Port() at once without waiting for Serve to get going on
        // the other thread.
        server->Bind();
        serving = std::thread([this] { server->Serve(); });
    }
    ~Served() {
        // Stop makes Serve return, and only then can the join finish. Destroying a std::thread
        // that is still joinable would end the whole process. When the destructor is done, nothing
        // of this server is running, so a test can open the same folder with a new Served to play
        // a restart.
        server->Stop();
        serving.join();
    }
    // Declared before the server so that it exists when the constructor body hands it over, and is
    // destroyed after the server that was given it.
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
    // All four flags are read and written under mutex by the hook. armed keeps it out of the way
    // during registration; firstInside tells the test that the call is being held; secondAnswered
    // lets the hook go; releasedBySecond records whether it was let go in time.
    bool armed = false, firstInside = false, secondAnswered = false, releasedBySecond = false;
    int updatesSeen = 0;
    Served served(folder.Path(), [&](const std::string& path) {
        std::unique_lock lock(mutex);
        // Order matters: the counter moves only for update calls made once armed. The first
        // device's update makes it 1 and is held, the second device's makes it 2 and passes
        // straight through, so the hook itself never holds up the call under test.
        if (!armed || path != "/profile/v1/update" || ++updatesSeen != 1) return;
        firstInside = true;
        changed.notify_all();
        // Bounded, so that a server that makes the other write wait is a failure, not a hang.
        releasedBySecond = changed.wait_for(lock, std::chrono::seconds(3), [&] { return secondAnswered; });
    });
    // Both devices are built and registered while the hook is still unarmed, so from here on the
    // two updates are the calls that matter.
    Device first(served.server->Port(), "device-first"), second(served.server->Port(), "device-second");
    first.Register();
    second.Register();
    {
        std::lock_guard lock(mutex);
        armed = true;
    }

    // Needs a thread of its own, because this call does not return until the hook lets it go, and
    // the main thread is the one that has to bring that about.
    std::thread held([&] {
        EXPECT_EQ(first.Code("/profile/v1/update", Hashtable{{"publicData", Value("first")}}), 0);
    });
    {
        std::unique_lock lock(mutex);
        // Makes sure the first write is really being held before the second one is sent; otherwise
        // the two might simply run one after the other. The predicate also covers a notification
        // that came before this wait began, since firstInside is then already true.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return firstInside; }));
    }
    // The time taken appears in the failure message alone. The verdict comes from
    // releasedBySecond, so a slow machine does not fail the test by a stopwatch.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(second.Code("/profile/v1/update", Hashtable{{"publicData", Value("second")}}), 0);
    const auto took = std::chrono::steady_clock::now() - start;
    {
        // The flag is set under the mutex the hook waits with. Set without it, the change could
        // fall between the hook's check and its going to sleep, and the notification would be lost
        // until the 3 seconds ran out.
        std::lock_guard lock(mutex);
        secondAnswered = true;
        changed.notify_all();
    }
    // The first call is answered only after the hook has returned, so once it is joined
    // releasedBySecond has its final value. If the server made the second write wait for the first
    // one's locks, the hook would time out after 3 seconds, wait_for would return false and the
    // check below would fail.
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
    // 8 devices with 25 rounds each make 200 profile writes, 200 reads and 200 chat lines, spread
    // over 8 connections.
    constexpr int kDevices = 8, kRounds = 25;
    const auto uid = [](int d) { return "racer-" + std::to_string(d); };
    const auto line = [](int d, int r) {
        return "device " + std::to_string(d) + " line " + std::to_string(r);
    };
    {
        // Lives in an inner block, so that this server has stopped before the second one further
        // down opens the same folder.
        Served served(folder.Path());
        std::vector<std::thread> devices;
        // Atomic because all device threads add to it. They count failures and carry on; the main
        // thread judges the sum once they are joined.
        std::atomic<int> failures = 0;
        for (int d = 0; d < kDevices; ++d)
            devices.emplace_back([&, d] {
                // Built inside its thread, so each thread has its own connection and its own nonce
                // sequence. d is captured by value because the loop goes on changing it; what is
                // captured by reference stays alive until the joins below.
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
                    // Reading on the same connection right after the write was answered: for
                    // device 3 in round 7 this has to be "racer-3 round 7", neither round 6 nor
                    // another racer's text.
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
        // The device is not registered again. Its profile and team can be read here only if the
        // first server put them in the folder.
        Device device(restarted.server->Port(), uid(d));
        // Rounds count from 0, so the last write is round 24, for example "racer-3 round 24".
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

// A call of one team's chat, or of one device's support thread, held inside the server while it
// holds that call's locks, does not keep the same call of another team or device from being
// answered; each answers what it was sent.
TEST(ConcurrentRequestsTest, TwoTeamsChatsAndTwoSupportThreadsDoNotWaitForEachOther) {
    constexpr const char* kSupportSubmit = "/game/v1/user-support-conversations/submit";
    constexpr const char* kSupportGet = "/game/v2/user-support-conversations/get-all";
    // One row per kind of call, run through the same steps. send is the path that gets held and
    // read the one that shows its lines; line builds the body for send, whose shape differs
    // between the two; setUp is run for each device after registering and before the hook is
    // armed.
    struct Case {
        const char* name;
        const char* send;
        const char* read;
        const char* list; // where the read answers the lines
        std::function<Hashtable(const std::string&)> line;
        std::function<void(Device&)> setUp;
    };
    const std::vector<Case> cases{
        {"team chat", "/team/v1/chat/send", "/team/v1/chat/get", "messages",
         [](const std::string& text) {
             return Hashtable{{"text", Value(text)}};
         },
         [](Device& device) {
             ASSERT_EQ(device.Code("/team/v1/create",
                                   Hashtable{{"team", Value(Hashtable{{"name", Value("Crew")}})}}),
                       0);
             // A team's first read makes its chat's entries; from then on its calls hold the team alone.
             ASSERT_EQ(device.Code("/team/v1/chat/get"), 0);
         }},
        {"support thread", kSupportSubmit, kSupportGet, "messages",
         [](const std::string& text) {
             // The support call takes its text one level down, in message.body, whereas the team
             // chat takes it in text at the top of the body.
             return Hashtable{{"message", Value(Hashtable{{"body", Value(text)}})}};
         },
         [&](Device& device) { ASSERT_EQ(device.Code(kSupportGet), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own folder, server and set of flags, so neither a latch already set
        // nor a line already sent carries over from the row before.
        TestSupport::TempFolder folder;
        std::mutex mutex;
        std::condition_variable changed;
        bool armed = false, firstInside = false, secondAnswered = false, releasedBySecond = false;
        Served served(folder.Path(), [&](const std::string& path) {
            std::unique_lock lock(mutex);
            // firstInside doubles as a latch: the first matching call sets it and is held, later
            // ones return at once. The second device sends only after the test has seen
            // firstInside set, so the held call is certain to be the first device's.
            if (!armed || path != c.send || firstInside) return;
            firstInside = true;
            changed.notify_all();
            releasedBySecond =
                changed.wait_for(lock, std::chrono::seconds(3), [&] { return secondAnswered; });
        });
        Device first(served.server->Port(), "held-first"), second(served.server->Port(), "free-second");
        for (Device* device : {&first, &second}) {
            device->Register();
            c.setUp(*device);
        }
        {
            std::lock_guard lock(mutex);
            armed = true;
        }
        std::thread held([&] { EXPECT_EQ(first.Code(c.send, c.line("held")), 0); });
        {
            std::unique_lock lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return firstInside; }));
        }
        // Both the read and the write are tried during the hold, since either could be kept
        // waiting by locks that reach beyond the held team or thread.
        EXPECT_EQ(second.Code(c.read), 0);
        EXPECT_EQ(second.Code(c.send, c.line("free")), 0);
        {
            std::lock_guard lock(mutex);
            secondAnswered = true;
            changed.notify_all();
        }
        held.join();
        EXPECT_TRUE(releasedBySecond)
            << "the other's calls were answered only after the held call's hold ended";
        // The lines each sent, as its read answers them (texts in "text" or "body").
        const auto sent = [&](Device& device) {
            // Keeps just the two texts this test sends, since a conversation may hold other
            // messages too. Comparing the whole vector then checks three things at once: the own
            // line arrived, it arrived once, and the other device's line did not end up here.
            std::vector<std::string> lines;
            const auto answer = device.Post(c.read);
            const Value* list = answer ? answer->Find(c.list) : nullptr;
            if (list && list->AsArray())
                for (const Value& message : *list->AsArray())
                    for (const char* key : {"text", "body"})
                        if (const Value* text = message.AsObject() ? message.AsObject()->Find(key) : nullptr;
                            text && text->AsString() &&
                            (*text->AsString() == "held" || *text->AsString() == "free"))
                            lines.push_back(*text->AsString());
            return lines;
        };
        EXPECT_EQ(sent(first), std::vector<std::string>{"held"});
        EXPECT_EQ(sent(second), std::vector<std::string>{"free"});
    }
}

// A device's inbox read, held inside the server, holds its own inbox alone: another device's
// profile write, chat line and inbox calls are answered meanwhile.
TEST(ConcurrentRequestsTest, AnInboxReadHoldsNoOtherDevicesRecords) {
    TestSupport::TempFolder folder;
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false, firstInside = false, secondAnswered = false, releasedBySecond = false;
    Served served(folder.Path(), [&](const std::string& path) {
        std::unique_lock lock(mutex);
        // Only the first inbox read after arming is held. The second device reads its inbox
        // through the same path further down and passes, because firstInside is set by then.
        if (!armed || path != "/profile/v1/inbox/get" || firstInside) return;
        firstInside = true;
        changed.notify_all();
        releasedBySecond = changed.wait_for(lock, std::chrono::seconds(3), [&] { return secondAnswered; });
    });
    Device first(served.server->Port(), "inbox-first"), second(served.server->Port(), "inbox-second");
    for (Device* device : {&first, &second}) {
        device->Register();
        ASSERT_EQ(
            device->Code("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Crew")}})}}),
            0);
        // Reading the chat once before arming keeps the making of its entries out of the part
        // under test, where the second device sends a chat line.
        ASSERT_EQ(device->Code("/team/v1/chat/get"), 0);
    }
    {
        std::lock_guard lock(mutex);
        armed = true;
    }
    std::thread held([&] { EXPECT_EQ(first.Code("/profile/v1/inbox/get"), 0); });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return firstInside; }));
    }
    EXPECT_EQ(second.Code("/profile/v1/update", Hashtable{{"publicData", Value("meanwhile")}}), 0);
    EXPECT_EQ(second.Code("/team/v1/chat/send", Hashtable{{"text", Value("meanwhile")}}), 0);
    // Each player's inbox is its own.
    EXPECT_EQ(second.Code("/profile/v1/inbox/get"), 0);
    // The inbox has no such item, so the expected answer is -404. Being told so during the hold
    // shows that using an item gets through as well, without the test having to put one there.
    EXPECT_EQ(second.Code("/profile/v1/inbox/useItem", Hashtable{{"inboxItemId", Value("none such")}}), -404);
    {
        std::lock_guard lock(mutex);
        secondAnswered = true;
        changed.notify_all();
    }
    held.join();
    EXPECT_TRUE(releasedBySecond)
        << "the other device's calls were answered only after the inbox read's hold ended";
    // The write made during the hold has to be there afterwards too, not just have been answered
    // with 0.
    EXPECT_EQ(second.PublicData(), "meanwhile");
}

// Lives sent within two teams at once, while their askers and an outsider read their inboxes over
// and over: each life arrives once in its asker's own inbox, and a restart reads the same.
TEST(ConcurrentRequestsTest, LivesSentInTwoTeamsAtOnceEachArriveOnceAndStay) {
    TestSupport::TempFolder folder;
    constexpr int rounds = 6;
    // Counts the different ids among the lives whose sender has the given user name, which
    // Register made equal to the uid. A failed read counts as 0. The loop runs over a copy or an
    // empty list, and the range-for keeps that temporary alive until it ends; items itself points
    // into inbox, which therefore has to stay in scope.
    const auto livesFrom = [](Device& asker, const std::string& giver) {
        const auto inbox = asker.Post("/profile/v1/inbox/get");
        const Value* items = inbox ? inbox->Find("profileInbox") : nullptr;
        std::set<std::string> ids;
        for (const Value& item : items && items->AsArray() ? *items->AsArray() : ArrayList{})
            if (const Hashtable* life = item.AsObject(); life && Text(*life, "type") == "life")
                if (const Value* sender = life->Find("sender");
                    sender && sender->AsObject() && Text(*sender->AsObject(), "userName") == giver)
                    ids.insert(Text(*life, "_id"));
        return ids.size();
    };
    {
        Served served(folder.Path());
        const int port = served.server->Port();
        Device askerA(port, "asker-a"), giverA(port, "giver-a"), askerB(port, "asker-b"),
            giverB(port, "giver-b"), outsider(port, "outsider");
        for (Device* device : {&askerA, &giverA, &askerB, &giverB, &outsider})
            device->Register();
        // Sets up two separate teams, asker and giver A in one, B in the other. The asker looks up
        // the id of its own team, since the giver needs it to join.
        for (auto [asker, giver, name] :
             {std::tuple{&askerA, &giverA, "A"}, std::tuple{&askerB, &giverB, "B"}}) {
            ASSERT_EQ(
                asker->Code("/team/v1/create",
                            Hashtable{{"team", Value(Hashtable{{"name", Value(std::string("Lives ") + name)},
                                                               {"type", Value("open")}})}}),
                0);
            const auto own = asker->Post("/team/v1/get");
            const Value* team = own ? own->Find("team") : nullptr;
            ASSERT_TRUE(team && team->AsObject());
            ASSERT_EQ(
                giver->Code("/team/v1/join", Hashtable{{"teamId", Value(Text(*team->AsObject(), "_id"))}}),
                0);
        }
        std::atomic<bool> sending = true;
        // Runs on one thread per team, so each Device is used by a single thread and the steps
        // within a team stay in order: request, send, take in. The id for each send comes from the
        // request just answered. A failed ASSERT leaves the lambda, so the thread still ends and
        // can be joined.
        const auto round = [&](Device& asker, Device& giver) {
            for (int i = 0; i < rounds; ++i) {
                const auto asked = asker.Post("/team/v1/lives/request", Hashtable{{"amount", Value(1)}});
                const Value* request = asked ? asked->Find("livesRequest") : nullptr;
                ASSERT_TRUE(request && request->AsObject());
                EXPECT_EQ(giver.Code("/team/v1/lives/send",
                                     Hashtable{{"lifeRequestId", Value(Text(*request->AsObject(), "_id"))}}),
                          0);
                // A new request replaces the last one, with lives sent to it but not yet taken in.
                EXPECT_EQ(asker.Code("/team/v1/chat/get"), 0);
            }
        };
        std::thread a([&] { round(askerA, giverA); }), b([&] { round(askerB, giverB); });
        std::thread reading([&] {
            // Second connections for the same three uids. The Devices above are in use by the
            // sending threads and cannot be shared, because every answer changes their nonce.
            Device readerA(port, "asker-a"), readerB(port, "asker-b"), other(port, "outsider");
            while (sending) {
                for (Device* device : {&readerA, &readerB, &other})
                    EXPECT_EQ(device->Code("/profile/v1/inbox/get"), 0);
            }
        });
        a.join();
        b.join();
        // Cleared only after both senders are joined, so the inbox reads overlap the whole of the
        // sending. The readers see it at the start of their next pass.
        sending = false;
        reading.join();
        // 6 rounds with a life each must leave 6 different ids. As the readers went through these
        // inboxes many times meanwhile, this also shows that reading an inbox does not use up what
        // is in it.
        EXPECT_EQ(livesFrom(askerA, "giver-a"), static_cast<std::size_t>(rounds));
        EXPECT_EQ(livesFrom(askerB, "giver-b"), static_cast<std::size_t>(rounds));
        EXPECT_EQ(livesFrom(askerA, "giver-b"), 0u) << "a life goes to its asker alone";
    }
    Served again(folder.Path());
    Device askerA(again.server->Port(), "asker-a"), askerB(again.server->Port(), "asker-b");
    EXPECT_EQ(livesFrom(askerA, "giver-a"), static_cast<std::size_t>(rounds));
    EXPECT_EQ(livesFrom(askerB, "giver-b"), static_cast<std::size_t>(rounds));
}

// A join of one team, held inside the server while it holds that call's locks, does not keep
// players from joining, leaving and founding other teams meanwhile.
TEST(ConcurrentRequestsTest, OtherTeamsJoinsAndLeavesDoNotWaitForAHeldTeam) {
    TestSupport::TempFolder folder;
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false, firstInside = false, othersAnswered = false, releasedByOthers = false;
    Served served(folder.Path(), [&](const std::string& path) {
        std::unique_lock lock(mutex);
        // The first join after arming is the one held. The players and teams are set up before
        // that, and no one joins until the hook is armed.
        if (!armed || path != "/team/v1/join" || firstInside) return;
        firstInside = true;
        changed.notify_all();
        releasedByOthers = changed.wait_for(lock, std::chrono::seconds(3), [&] { return othersAnswered; });
    });
    const int port = served.server->Port();
    Device ownerA(port, "owner-a"), ownerB(port, "owner-b"), held(port, "joins-a"), mover(port, "mover"),
        founder(port, "founder");
    // Filled in the order of the loop: teams[0] belongs to owner-a and is the one the held player
    // joins, teams[1] belongs to owner-b and is the one the mover goes in and out of.
    std::vector<std::string> teams;
    for (Device* owner : {&ownerA, &ownerB}) {
        owner->Register();
        ASSERT_EQ(
            owner->Code("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Crew")}})}}),
            0);
        const auto own = owner->Post("/team/v1/get");
        const Value* team = own ? own->Find("team") : nullptr;
        ASSERT_TRUE(team && team->AsObject());
        teams.push_back(Text(*team->AsObject(), "_id"));
    }
    for (Device* player : {&held, &mover, &founder})
        player->Register();
    {
        std::lock_guard lock(mutex);
        armed = true;
    }
    std::thread holding([&] {
        EXPECT_EQ(held.Code("/team/v1/join", Hashtable{{"teamId", Value(teams[0])}}), 0);
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return firstInside; }));
    }
    // The mover's join is another join: the seam lets it through, it holds team B only.
    EXPECT_EQ(mover.Code("/team/v1/join", Hashtable{{"teamId", Value(teams[1])}}), 0);
    EXPECT_EQ(mover.Code("/team/v1/chat/send", Hashtable{{"text", Value("hello b")}}), 0);
    EXPECT_EQ(mover.Code("/team/v1/leave"), 0);
    EXPECT_EQ(founder.Code("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("New")}})}}),
              0);
    EXPECT_EQ(ownerB.Code("/team/v1/chat/get"), 0);
    {
        std::lock_guard lock(mutex);
        othersAnswered = true;
        changed.notify_all();
    }
    holding.join();
    EXPECT_TRUE(releasedByOthers) << "the other teams' calls were answered only after the held join ended";
    // The count as the server gives it in the device's own team, or -1 when the answer has no
    // team. Expected below: 2 for team A, its owner and the held player; 1 for team B, as the
    // mover has left again; 1 for the founder's new team.
    const auto members = [](Device& device) {
        const auto answer = device.Post("/team/v1/get");
        const Value* team = answer ? answer->Find("team") : nullptr;
        return team && team->AsObject() ? NumberOf(*team->AsObject(), "membersCount") : -1;
    };
    EXPECT_EQ(members(ownerA), 2) << "the held join was kept";
    EXPECT_EQ(members(ownerB), 1) << "the mover joined and left";
    EXPECT_EQ(members(founder), 1);
}

// Players leaving one team for another, and others founding teams and leaving them (the last
// member's leave takes the team out), while the owners chat: every player ends in exactly the
// one team whose members list it, each team's count is its list's length, and a restart reads
// the same teams.
TEST(ConcurrentRequestsTest, PlayersSwitchingAndFoundingTeamsWhileOthersChatLeaveTheTeamsWhole) {
    TestSupport::TempFolder folder;
    constexpr int kMovers = 6, kFounders = 3, kRounds = 12;
    const auto mover = [](int d) { return "mover-" + std::to_string(d); };
    const auto founder = [](int d) { return "founder-" + std::to_string(d); };
    // With an empty id the request names no team, and the answer is taken as the device's own. An
    // empty table comes back when there is none, so Text then gives an empty id and the checks on
    // it fail.
    const auto teamOf = [](Device& device, const std::string& teamId) {
        Hashtable body;
        if (!teamId.empty()) body.Set("teamId", Value(teamId));
        const auto answer = device.Post("/team/v1/get", body);
        const Value* team = answer ? answer->Find("team") : nullptr;
        return team && team->AsObject() ? *team->AsObject() : Hashtable{};
    };
    const auto membersOf = [](const Hashtable& team) {
        std::vector<std::string> ids;
        if (const Value* members = team.Find("members"); members && members->AsArray())
            for (const Value& member : *members->AsArray())
                if (member.AsObject() && member.AsObject()->Find("_id"))
                    ids.push_back(*member.AsObject()->Find("_id")->AsString());
        return ids;
    };
    // Every team the server keeps: its members by team id, and whether each count matches its list.
    const auto everyTeam = [&](Device& device) {
        // Keyed by team id, so two results can be compared whatever order the search lists the
        // teams in; the order of members within a team does count. The limit of 100 is far above
        // the 9 teams that are left at the end, so the list is not cut short.
        std::map<std::string, std::vector<std::string>> teams;
        const auto answer = device.Post("/team/v1/search", Hashtable{{"maxResults", Value(100)}});
        const Value* list = answer ? answer->Find("teams") : nullptr;
        if (list && list->AsArray())
            for (const Value& team : *list->AsArray())
                if (const Hashtable* record = team.AsObject()) {
                    teams[Text(*record, "_id")] = membersOf(*record);
                    EXPECT_EQ(static_cast<std::size_t>(NumberOf(*record, "membersCount")),
                              teams[Text(*record, "_id")].size())
                        << Text(*record, "_id");
                }
        return teams;
    };
    std::vector<std::string> teamIds;
    std::map<std::string, std::vector<std::string>> before;
    {
        Served served(folder.Path());
        std::vector<std::unique_ptr<Device>> owners;
        for (const char* name : {"owner-a", "owner-b"}) {
            owners.push_back(std::make_unique<Device>(served.server->Port(), name));
            owners.back()->Register();
            ASSERT_EQ(owners.back()->Code("/team/v1/create",
                                          Hashtable{{"team", Value(Hashtable{{"name", Value(name)}})}}),
                      0);
            ASSERT_EQ(owners.back()->Code("/team/v1/chat/get"), 0);
            // Filled before the threads start and only read afterwards, which is why the movers
            // can share it without a lock.
            teamIds.push_back(Text(teamOf(*owners.back(), ""), "_id"));
            ASSERT_FALSE(teamIds.back().empty());
        }
        std::atomic<int> failures = 0;
        std::vector<std::thread> threads;
        for (int d = 0; d < kMovers; ++d)
            threads.emplace_back([&, d] {
                Device device(served.server->Port(), mover(d));
                device.Register();
                for (int r = 0; r < kRounds; ++r) {
                    // Movers alternate between the two teams, and even and odd ones start at
                    // opposite ends: mover 0 goes to the first team, then the second, while mover
                    // 1 goes to the second, then the first. Players thus cross in both directions
                    // at once.
                    const std::string& to = teamIds[static_cast<std::size_t>((d + r) % 2)];
                    // In round 0 there is no team to leave yet. From then on the leave comes
                    // before the join, so a mover is in one team at a time.
                    if (r > 0 && device.Code("/team/v1/leave") != 0) ++failures;
                    if (device.Code("/team/v1/join", Hashtable{{"teamId", Value(to)}}) != 0) ++failures;
                    if (device.Code("/team/v1/chat/send", Hashtable{{"text", Value(mover(d))}}) != 0)
                        ++failures;
                }
            });
        for (int f = 0; f < kFounders; ++f)
            threads.emplace_back([&, f] {
                Device device(served.server->Port(), founder(f));
                device.Register();
                for (int r = 0; r < kRounds; ++r) {
                    // The round is part of the name, so that after the restart the name alone
                    // tells which of the founder's 12 teams is left.
                    const std::string name = founder(f) + " round " + std::to_string(r);
                    if (device.Code("/team/v1/create",
                                    Hashtable{{"team", Value(Hashtable{{"name", Value(name)}})}}) != 0)
                        ++failures;
                    if (device.Code("/team/v1/chat/send", Hashtable{{"text", Value(name)}}) != 0) ++failures;
                    // The last round's team is kept. Each founder makes 12 teams and leaves 11 of
                    // them.
                    if (r + 1 < kRounds && device.Code("/team/v1/leave") != 0) ++failures;
                }
            });
        for (std::size_t o = 0; o < owners.size(); ++o)
            threads.emplace_back([&, o] {
                // Twice as many rounds as the others, to keep chat calls going on the very teams
                // that the movers are entering and leaving.
                for (int r = 0; r < kRounds * 2; ++r) {
                    if (owners[o]->Code("/team/v1/chat/send", Hashtable{{"text", Value("owner line")}}) != 0)
                        ++failures;
                    if (owners[o]->Code("/team/v1/chat/get") != 0) ++failures;
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(failures.load(), 0);
        // Taken when all threads are joined but the server is still up, so it is a settled picture
        // of what the server holds and not of what a restart would read.
        before = everyTeam(*owners[0]);
    }

    Served restarted(folder.Path());
    Device looker(restarted.server->Port(), "owner-a");
    const auto after = everyTeam(looker);
    EXPECT_EQ(after, before) << "a restart reads the teams as the server held them";
    // The seeded teams, the owners' and each founder's last: the others left with their last member.
    EXPECT_EQ(after.size(), 4u + 2u + static_cast<std::size_t>(kFounders));
    // Counts in how many teams each player is listed. Leaving aside the members whose id starts
    // with "bot-", 6 movers, 3 founders and 2 owners make 11 entries, and each has to be 1: a
    // switch done by halves would give 2, or leave the player out altogether.
    std::map<std::string, int> seen;
    for (const auto& [id, members] : after)
        for (const std::string& member : members)
            if (!member.starts_with("bot-")) ++seen[member];
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kMovers + kFounders + 2));
    for (const auto& [id, times] : seen)
        EXPECT_EQ(times, 1) << id << " is listed by one team only";
    // Each player, by its own view, is in the team it last joined or founded, which lists it.
    for (int d = 0; d < kMovers; ++d) {
        // The check from the other side: the lists above say whom a team holds, this one says
        // where the player believes it is. The last round is 11, so mover 0 ends in teamIds[1] and
        // mover 1 in teamIds[0].
        Device device(restarted.server->Port(), mover(d));
        const Hashtable own = teamOf(device, "");
        EXPECT_EQ(Text(own, "_id"), teamIds[static_cast<std::size_t>((d + kRounds - 1) % 2)]) << mover(d);
    }
    for (int f = 0; f < kFounders; ++f) {
        Device device(restarted.server->Port(), founder(f));
        const Hashtable own = teamOf(device, "");
        EXPECT_EQ(Text(own, "name"), founder(f) + " round " + std::to_string(kRounds - 1));
        EXPECT_EQ(membersOf(own).size(), 1u) << founder(f);
    }
}

// A read of a device's own profile is answered on the connection's own thread when its locks
// are free and what it reads is on disk; a read of a profile whose write is held waits for that
// write (on a handler thread) and answers what it stored, never what was not yet acknowledged.
TEST(ConcurrentRequestsTest, AFreeReadIsAnsweredAtOnceAndAHeldRecordsReadWaitsForItsWrite) {
    TestSupport::TempFolder folder;
    const std::filesystem::path logFile = folder / "server.log";
    std::FILE* logStream = std::fopen(logFile.c_str(), "w");
    ASSERT_NE(logStream, nullptr);
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false, writeInside = false, othersDone = false;
    {
        Backend::BackendLog log(logStream, Backend::BackendLog::Level::Info);
        Backend::BackendServer::Options options;
        // A folder of its own, so the log file written by the test does not lie among the server's
        // data.
        options.dataDir = folder.Path() / "data";
        options.sharedSecret = kSecret;
        options.whileHandling = [&](const std::string& path) {
            std::unique_lock lock(mutex);
            // Same latch as in the other tests, here on writeInside: the writer's first update
            // after arming is held, for at most 3 seconds.
            if (!armed || path != "/profile/v1/update" || writeInside) return;
            writeInside = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(3), [&] { return othersDone; });
        };
        Backend::BackendServer server(options, log);
        server.Bind();
        std::thread serving([&] { server.Serve(); });
        {
            Device writer(server.Port(), "writer"), other(server.Port(), "other");
            writer.Register();
            other.Register();
            // Gives the profile an earlier stored value, so a read that did not wait for the held
            // write can be told from one that did: "before" against "after".
            ASSERT_EQ(writer.Code("/profile/v1/update", Hashtable{{"publicData", Value("before")}}), 0);
            // The same device on a second connection, as a second request of the game's would be.
            Device writersRead(server.Port(), "writer");
            {
                std::lock_guard lock(mutex);
                armed = true;
            }
            std::thread held([&] {
                EXPECT_EQ(writer.Code("/profile/v1/update", Hashtable{{"publicData", Value("after")}}), 0);
            });
            {
                std::unique_lock lock(mutex);
                ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return writeInside; }));
            }
            // Empty because this device never wrote publicData. It is asked during the hold, when
            // its own records are free, and is the read that the log check at the end counts on.
            EXPECT_EQ(other.PublicData(), "") << "another device's read is answered meanwhile";
            std::string readAfter;
            std::thread waiting([&] { readAfter = writersRead.PublicData(); });
            // Time for the read to reach the server while the write is still held, and well short
            // of the 3 seconds after which the hook would let go by itself.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            {
                std::lock_guard lock(mutex);
                othersDone = true;
                changed.notify_all();
            }
            held.join();
            // readAfter is written by the waiting thread without a lock, so it may be looked at
            // only after this join.
            waiting.join();
            EXPECT_EQ(readAfter, "after") << "the read waited for the held write and answered what it stored";
        }
        server.Stop();
        serving.join();
    }
    // The block above has ended, so the server and the log that write to this stream are gone.
    // Closing it flushes what is still buffered; the file is read only after that.
    std::fclose(logStream);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    // The other device's read, at least, found its locks free.
    EXPECT_NE(text.str().find("/profile/v1/get mode Device returnCode 0 took"), std::string::npos);
    // These two checks depend on the wording of the server's log lines and have to change along
    // with it. On failure the first 4000 characters of the log are shown.
    EXPECT_NE(text.str().find("ms at once"), std::string::npos) << text.str().substr(0, 4000);
}

// The service over a store whose next save can be refused, called as the server calls it from
// many threads at once.
class RefusingStore {
public:
    // Works without HTTP or a port. The nonce is not required, which fits Call signing with an
    // empty one. The folder and the log are declared ahead of the store because the store is built
    // from them, and the service starts from the state that store loads.
    RefusingStore() : store_(folder_.Path(), log_) {
        // The refused call is held in the seam, where it holds its records' locks alone.
        service_ = std::make_unique<Backend::BackendService>(
            Backend::BackendService::Options{.sharedSecret = kSecret,
                                             .requireNonce = false,
                                             .whileHandling =
                                                 [this](const std::string&) {
                                                     // exchange clears the flag as it reads it, so one
                                                     // call alone runs whileRefusing_. The read started
                                                     // from there may pass through this same hook and
                                                     // must not set off a second round.
                                                     if (holdNext_.exchange(false) && whileRefusing_)
                                                         whileRefusing_();
                                                 }},
            store_.Load());
        commit_.save = [this](const Backend::BackendState& state, const Backend::StateChanges& changes) {
            // The refusal is used up by the save that meets it, and returns before the store is
            // touched, so nothing of that write reaches the disk. Later saves go through.
            if (refuseNext_.exchange(false)) return false;
            // Calls come from several threads at once. save, restore and reload share this mutex,
            // so the store is used by one of them at a time and none reads it in the middle of
            // another's save.
            std::lock_guard lock(mutex_);
            return store_.Save(state, changes);
        };
        commit_.restore = [this](Backend::BackendState& state, const Backend::StateChanges& changes) {
            std::lock_guard lock(mutex_);
            return store_.Restore(state, changes);
        };
        commit_.reload = [this]() -> std::optional<Backend::BackendState> {
            std::lock_guard lock(mutex_);
            return store_.Load();
        };
    }
    // Handled on the calling thread, which returns with the answer, so two calls at once need two
    // threads. The signature is made over request.body, the very text handed to the service. An
    // answer that is not a JSON object becomes an empty table.
    Hashtable Call(const std::string& path, const std::string& uid, Hashtable body = {}) {
        body.Set("context", Value(Hashtable{{"deviceUid", Value(uid)}}));
        Backend::Request request{path, JsonText::Write(Value(std::move(body))), {}};
        request.headers["x-cloud-signature"] =
            Backend::Signing::Sign(Backend::Signing::Key(uid, kSecret, ""), path, request.body);
        const auto answer = JsonText::Read(service_->HandleConcurrently(request, commit_));
        return answer && answer->AsObject() ? *answer->AsObject() : Hashtable{};
    }
    int Code(const std::string& path, const std::string& uid, Hashtable body = {}) {
        return static_cast<int>(NumberOf(Call(path, uid, std::move(body)), "returnCode"));
    }
    // The next call's save is refused; `meanwhile` runs while that call holds its locks, after its
    // endpoint ran and before its save.
    void RefuseNext(std::function<void()> meanwhile) {
        // The function is put in place before the flags, because the hook calls it as soon as it
        // finds holdNext_ set. Each RefuseNext serves one call: holdNext_ is used up in the hook
        // and refuseNext_ in the save that follows.
        whileRefusing_ = std::move(meanwhile);
        refuseNext_ = true;
        holdNext_ = true;
    }

private:
    TestSupport::TempFolder folder_;
    Backend::BackendLog log_{nullptr, Backend::BackendLog::Level::Error};
    std::mutex mutex_;
    Backend::StateStore store_;
    std::unique_ptr<Backend::BackendService> service_;
    Backend::BackendService::Committer commit_;
    std::atomic<bool> refuseNext_ = false, holdNext_ = false;
    std::function<void()> whileRefusing_;
};

// A team write the store refuses is put back before its locks go: a team mate's read that waits
// for those locks finds the team as stored, never the refused line or member; nor does a search
// or the team leaderboard of a player outside the team, which read every team.
TEST(ConcurrentRequestsTest, ARefusedTeamWriteIsNeverReadByAnotherCall) {
    const auto listed = [](const Hashtable& answer, const char* list, const char* key,
                           const std::string& text) {
        // Looks for the list at the top of the answer, as chat messages are, unless the answer has
        // a team object, in which case the list is taken from there, as members are. A bare team
        // record from a search also works, since its members stand at its top.
        const Value* items = answer.Find(list);
        if (const Value* team = answer.Find("team"); team && team->AsObject())
            items = team->AsObject()->Find(list);
        if (items && items->AsArray())
            for (const Value& item : *items->AsArray())
                if (item.AsObject() && Text(*item.AsObject(), key) == text) return true;
        return false;
    };
    // Every team a search or a leaderboard lists; the team must be among them, the joiner in none.
    const auto listsJoiner = [&](const Hashtable& answer) {
        const Value* teams = answer.Find("teams");
        // Without the crew check an empty or failed listing would pass, because it does not show
        // the joiner either.
        bool crew = false, joiner = false;
        if (teams && teams->AsArray())
            for (const Value& team : *teams->AsArray())
                if (const Hashtable* record = team.AsObject()) {
                    crew = crew || Text(*record, "name") == "Crew";
                    joiner = joiner || listed(*record, "members", "userName", "joiner");
                }
        EXPECT_TRUE(crew) << "the team is listed";
        return joiner;
    };
    // refused makes the write whose save is turned down and gives its return code. reader and read
    // say who asks what meanwhile, and showsRefused tells whether the answer contains the refused
    // line or member.
    struct Case {
        const char* name;
        std::function<int(RefusingStore&, const std::string& team)> refused;
        const char* reader;
        const char* read;
        std::function<bool(const Hashtable& answer)> showsRefused;
    };
    const auto join = [](RefusingStore& server, const std::string& team) {
        return server.Code("/team/v1/join", "joiner", Hashtable{{"teamId", Value(team)}});
    };
    const std::vector<Case> cases{
        {"a chat line",
         [](RefusingStore& server, const std::string&) {
             return server.Code("/team/v1/chat/send", "owner", Hashtable{{"text", Value("never stored")}});
         },
         "mate", "/team/v1/chat/get",
         [&](const Hashtable& answer) { return listed(answer, "messages", "text", "never stored"); }},
        {"a join", join, "mate", "/team/v1/get",
         [&](const Hashtable& answer) { return listed(answer, "members", "userName", "joiner"); }},
        {"a join, read by a search", join, "stranger", "/team/v1/search", listsJoiner},
        {"a join, read by the team leaderboard", join, "stranger", "/team/v1/leaderboard/get", listsJoiner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so the joiner is in no team and no refusal is left over when
        // the case starts.
        RefusingStore server;
        for (const char* uid : {"owner", "mate", "joiner", "stranger"}) {
            ASSERT_EQ(server.Code("/devices/v1/create-or-update", uid), 0);
            ASSERT_EQ(server.Code("/profile/v1/create", uid, Hashtable{{"userName", Value(uid)}}), 0);
        }
        ASSERT_EQ(server.Code("/team/v1/create", "owner",
                              Hashtable{{"team", Value(Hashtable{{"name", Value("Crew")}})}}),
                  0);
        const Hashtable own = server.Call("/team/v1/get", "owner");
        const Value* made = own.Find("team");
        ASSERT_TRUE(made && made->AsObject());
        const std::string team = Text(*made->AsObject(), "_id");
        ASSERT_EQ(server.Code("/team/v1/join", "mate", Hashtable{{"teamId", Value(team)}}), 0);
        // Done before the refusal is set up, so that the chat's entries have been made and saved
        // by then and the next save belongs to the call that is to be refused.
        for (const char* uid : {"owner", "mate"})
            ASSERT_EQ(server.Code("/team/v1/chat/get", uid), 0);

        // Both are declared outside the function because the read outlives it: the thread starts
        // while the write holds its locks, and is joined only after the write has been answered.
        std::thread reading;
        Hashtable read;
        server.RefuseNext([&] {
            // The read waits for the refused call's locks; given time to get there, it would
            // take them the moment they go.
            reading = std::thread([&] { read = server.Call(c.read, c.reader); });
            // The function must return without joining the reader. The read waits for locks that
            // this very call holds, so waiting for it here would never end.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        // By the time this returns the refused write has been undone and its locks are free, so
        // the waiting read can go on and the join below finishes.
        EXPECT_EQ(c.refused(server, team), -1) << "the write was refused";
        reading.join();
        EXPECT_EQ(NumberOf(read, "returnCode"), 0);
        EXPECT_FALSE(c.showsRefused(read)) << "the " << c.reader << " read what was never stored";
        // Asked once more when nothing is in progress: the first check is about the moment the
        // locks went, this one about what stayed in memory afterwards.
        EXPECT_FALSE(c.showsRefused(server.Call(c.read, c.reader)));
        // Compares the text and not the pointers. Only the plain join case tries again; its 0
        // shows that the player's own record, too, holds no trace of the refused team.
        if (std::string(c.name) == "a join")
            EXPECT_EQ(server.Code("/team/v1/join", "joiner", Hashtable{{"teamId", Value(team)}}), 0)
                << "a refused join leaves the player free to join";
    }
}

} // namespace

} // namespace ConcurrentRequestsTest
