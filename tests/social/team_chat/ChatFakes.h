/*
 * Builds chat messages, life requests and profiles for the team chat tests, and keeps the chat
 * operations and a stored string in memory. A test queues answers on the server and drives the
 * code under test with RunToEnd, which also steps the frame's other fibers. Fetches take answers
 * from the front of the queue, and an empty queue gives a successful answer with nothing in it.
 */
#pragma once

// Chat messages and a scriptable chat server for the chat's tests: each fetch takes the next
// scripted answer and logs how it was asked ("full" or "since <id>@<stamp>").

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "services/cloud/request/CloudResponse.h"
#include "social/teams/ChatMessages.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ChatFakes {

using Messages = std::vector<std::shared_ptr<KorvaneModules::Teams::IChatMessage>>;
using Requests = std::vector<std::shared_ptr<KorvaneModules::Teams::IRequestChatMessage>>;

// Steps the routine and, between its steps, the frame's fibers (the synchronizers' own).
inline bool RunToEnd(Fibers::Routine routine, int steps = 2000) {
    // The routine gets a fiber of its own that is stepped by hand, which lets the loop below
    // alternate it with the frame's fibers.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    for (int i = 0; i < steps; ++i) {
        // The end is noticed before the frame's fibers are stepped again, so they get no extra
        // update after the routine's last step. Running out of steps returns false, which turns a
        // routine that hangs into a failed check instead of an endless test.
        if (!fiber.Step()) return true;
        Fibers::FiberCtrl::ForceUpdate();
    }
    return false;
}

// The body goes in as JSON and through the response's own parsing, which is a routine and so has
// to be run to its end before the response is usable. An EXPECT rather than an ASSERT is needed,
// as ASSERT cannot return from a function with a result.
template <class T>
std::shared_ptr<KorvaneModules::KorvaneCloud::RequestManagement::CloudResponse<T>>
Response(std::int32_t code) {
    auto response = std::make_shared<KorvaneModules::KorvaneCloud::RequestManagement::CloudResponse<T>>();
    EXPECT_TRUE(RunToEnd(
        response->SetBody(R"({"returnCode":)" + std::to_string(code) + R"(,"errorInfo":"","result":{}})")));
    return response;
}

inline std::shared_ptr<KorvaneModules::Teams::ProfileData> Profile(const std::string& id,
                                                                   const std::string& name = "") {
    auto profile = std::make_shared<KorvaneModules::Teams::ProfileData>();
    profile->Id = id;
    // Without a name the id doubles as one, so Profile("ana") is also called ana.
    profile->Name = name.empty() ? id : name;
    return profile;
}

// A member made as the server's records make one: an id and a name.
inline std::shared_ptr<KorvaneModules::Teams::ITeamUser> Member(const std::string& id) {
    // Built once and shared by the tests of a run. The converter comes first because the factory
    // is constructed from it.
    static auto numbers = std::make_shared<KorvaneModules::Teams::HumanNumberConverter>();
    static KorvaneModules::Teams::TeamUserFactory factory(
        std::make_shared<KorvaneModules::Teams::ProfileProgressProvider>(), numbers);
    return KorvaneModules::Teams::CreateSenderMember(factory, Profile(id));
}

inline std::shared_ptr<KorvaneModules::Teams::IChatMessage> Text(const std::string& id, const std::string& at,
                                                                 const std::string& senderId = "ana",
                                                                 const std::string& text = "hi") {
    // The sender is passed to the message as a member and is not part of the data.
    KorvaneModules::Teams::ChatMessageData data;
    data.Id = id;
    data.Text = text;
    data.CreatedAt = at;
    data.Type = "text";
    return std::make_shared<KorvaneModules::Teams::PlainChatMessage>(std::move(data), Member(senderId));
}

inline std::shared_ptr<KorvaneModules::Teams::IRequestChatMessage>
Lives(const std::string& id, const std::string& at, const std::string& senderId = "ben",
      std::vector<std::string> contributors = {}, std::int32_t requested = 5) {
    // The sender is given twice from the same id, as a profile in the data and as a member beside
    // it, so the two agree. Listing a player's id among the contributors makes the request one
    // that player has already helped with.
    auto data = std::make_shared<KorvaneModules::Teams::LivesRequestData>();
    data->Id = id;
    data->CreatedAt = at;
    data->Sender = Profile(senderId);
    data->ContributorIds = std::move(contributors);
    data->RequestedCount = requested;
    return std::make_shared<KorvaneModules::Teams::LivesRequestChatMessage>(data, Member(senderId));
}

// "2020-03-14T10:MM:00.000Z" for minute MM: ten messages are Stamp(0) .. Stamp(9).
inline std::string Stamp(int minute) {
    // Two digits for the minute keep text order equal to time order for 0 to 59. The result has 24
    // characters, so the buffer has room to spare.
    char text[32];
    std::snprintf(text, sizeof text, "2020-03-14T10:%02d:00.000Z", minute);
    return text;
}

// What one fetch returns. The default is a success with nothing new; with ok false the other
// fields are ignored. Inside the server the plain name means this struct, so the result type of
// the operations is written as Teams::Answer.
struct Answer {
    bool ok = true;
    Messages text;
    Requests requests;
    bool fullRefresh = false;
    std::int32_t online = 0;
};

class ChatServer final : public KorvaneModules::Teams::ITeamChatOperations {
public:
    std::deque<Answer> answers;
    std::vector<std::string> calls, sent;
    int frames = 0; // frames each fetch takes

    Fibers::Routine SendChatMessage(std::string message,
                                    KorvaneModules::Teams::Answer<bool> result) override {
        sent.push_back(message);
        result->value = true;
        co_return;
    }
    Fibers::Routine GetFullChat(
        KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::GetChatMessagesResult> result) override {
        // This is a plain function that hands back the routine of Fill, so the call is logged the
        // moment it is made, even if the routine is not stepped yet.
        calls.push_back("full");
        return Fill(result);
    }
    Fibers::Routine GetChatSinceMessage(
        std::string id, std::string at,
        KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::GetChatMessagesResult> result) override {
        calls.push_back("since " + id + "@" + at);
        return Fill(result);
    }

private:
    Fibers::Routine
    Fill(KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::GetChatMessagesResult> result) {
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        // The answer is taken after the waiting frames, so a test may still queue or change it
        // while a fetch is under way. It is copied before the pop, which destroys the front
        // element.
        Answer next = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (!next.ok) {
            // A failure still delivers a result object, with empty lists and a response that
            // carries the failing code, so callers have to look at the response and not just for
            // null.
            result->value = std::make_shared<KorvaneModules::Teams::GetChatMessagesResult>(
                Messages{}, Requests{}, false, 0,
                Response<KorvaneModules::KorvaneCloud::Api::GetTeamChatResult>(-3));
            co_return;
        }
        result->value = std::make_shared<KorvaneModules::Teams::GetChatMessagesResult>(
            next.text, next.requests, next.fullRefresh, next.online,
            Response<KorvaneModules::KorvaneCloud::Api::GetTeamChatResult>(0));
    }
};

// A stored string kept in memory. Existence is tracked apart from the value, so a saved empty
// string differs from nothing saved; Delete resets both but leaves the count of saves.
class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    std::string value;
    bool exists = false;
    int saves = 0;
    void Save(const std::string& data) override {
        value = data;
        exists = true;
        ++saves;
    }
    std::string Load() override { return value; }
    bool Exists() override { return exists; }
    void Delete() override {
        value.clear();
        exists = false;
    }
};

// Keeps order and duplicates, so comparing the ids also checks sorting and merging.
inline std::vector<std::string> Ids(const Messages& messages) {
    std::vector<std::string> ids;
    for (const auto& m : messages)
        ids.push_back(m->Id());
    return ids;
}

} // namespace ChatFakes
