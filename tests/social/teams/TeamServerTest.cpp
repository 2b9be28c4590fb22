// The team model, the team requests over the loopback, the team cache's start-up and the client's
// teams events.
#include "core/signed_prefs/ILocalStorageString.h"
#include "services/cloud/api/IRequestFactory.h"
#include "social/teams/TeamCloud.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>
#include <limits>

namespace TeamServerTest {

using namespace CloudTests;
using namespace KorvaneModules::Teams;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;

// Each call builds a separate factory with its own progress provider and number converter, so
// tests share no state through it.
std::shared_ptr<TeamUserFactory> Users() {
    return std::make_shared<TeamUserFactory>(std::make_shared<ProfileProgressProvider>(),
                                             std::make_shared<HumanNumberConverter>());
}

// The record is filled in place on top of TeamData::Null(), and callers go on editing what they
// get, so every call has to yield a record of its own. The owner is member "a".
std::shared_ptr<TeamData> TeamOfThree() {
    auto data = TeamData::Null();
    data->Id = "t1";
    data->Name = "Otters";
    data->Type = "open";
    data->OwnerId = "a";
    data->MemberCount = 3;
    // The order matters, since tests index into the list: 0 is the owner, 1 gets the only progress
    // record, 2 stays without one.
    for (const char* id : {"a", "b", "c"}) {
        TeamUserData member;
        member.Id = id;
        member.Name = std::string("member ") + id;
        data->Members->push_back(member);
    }
    (*data->Members)[1].PublicData.emplace();
    // The level sits two tables deep in the public data, as userProgression, then progress. Both
    // keys must be present for member "b" to show a level other than the default.
    KorvaneModules::JSON::Hashtable progress;
    progress.Set("progress", KorvaneModules::JSON::Value(std::int32_t{41}));
    (*data->Members)[1].PublicData->Set("userProgression", KorvaneModules::JSON::Value(std::move(progress)));
    return data;
}

// Walks from single members to the whole team: levels and ownership first, then the record that
// several team objects share, then the two kinds of empty team.
TEST(TeamModelTest, MembersLevelsOwnersAndTheSharedRecord) {
    auto users = Users();
    TeamFactory factory(users, std::make_shared<HumanNumberConverter>());
    auto data = TeamOfThree();
    auto team = factory.CreateTeam(data);
    auto members = team->GetMembers();
    // An ASSERT and not an EXPECT, because the lines below index up to 2 and must not run on a
    // shorter list.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_TRUE(members[0]->IsTeamOwner());
    EXPECT_FALSE(members[1]->IsTeamOwner());
    // The profile publishes level number 41: the member is at index 40 and shows 41.
    EXPECT_EQ(members[1]->Level(), 40);
    EXPECT_EQ(members[1]->HumanLevel(), 41);
    // A missing record reads as index 0 and so shows 1, the same step of one that turns index 40
    // into 41.
    EXPECT_EQ(members[2]->Level(), 0) << "no teams progress record";
    EXPECT_EQ(members[2]->HumanLevel(), 1);
    EXPECT_EQ(members[0]->TeamId(), "t1");
    // The old list is still held here, so its objects keep their addresses and a differing pointer
    // really means a newly made member.
    EXPECT_NE(team->GetMembers()[0], members[0]) << "a fresh list on every call";
    // The user is built from a copy of the record, so Equals has to compare contents; comparing
    // object or record addresses would fail here.
    EXPECT_TRUE(
        users->CreateTeamUser(std::make_shared<TeamUserData>((*data->Members)[0]))->Equals(members[0].get()));

    // Another holder of the same record sees an edit at once.
    auto sameRecord = factory.CreateTeam(data);
    // The last value is a level index, 49, which is why the team below reports the human number
    // 50.
    TeamSettings closed{"Herons", "", TeamTypes::CLOSED, "b2", 49};
    team->ApplyTeamSettings(&closed);
    // This team was made before the settings were applied, so it can only show the edit by reading
    // through the shared record. A team that copied its record would still be open.
    EXPECT_TRUE(sameRecord->IsClosed());
    EXPECT_EQ(sameRecord->RequiredLevelHumanNumber(), 50);
    // Going back from team to settings must restore each compared value, including the index 49
    // and not the displayed 50.
    EXPECT_EQ(TeamSettings::CreateFromTeam(*sameRecord), closed);

    // The shared empty team keeps its record whatever is applied to it; a team made from an empty
    // record is another object.
    Team::Null()->ApplyTeamSettings(&closed);
    // Team::Null() is one object for the whole process. If the settings had reached its record,
    // the name would now be "Herons" and every later user of the empty team would see it.
    EXPECT_EQ(Team::Null()->Name(), "");
    EXPECT_FALSE(Team::Null()->IsClosed());
    EXPECT_TRUE(Team::Null()->GetMembers().empty());
    auto fromNullRecord = factory.CreateTeam(TeamData::Null());
    // Equal content but a different address: code that compares pointers with Team::Null() tells
    // "no team object" from "a team with an empty record". The request results further down rely
    // on that difference.
    EXPECT_NE(fromNullRecord.get(), Team::Null().get());
    EXPECT_TRUE(fromNullRecord->Equals(Team::Null().get()));

    // Both the owner id and the first member's id are empty here, so a bare string comparison
    // would match and make that member an owner. An empty id must never count as ownership.
    auto noOwner = TeamOfThree();
    noOwner->OwnerId = "";
    (*noOwner->Members)[0].Id = "";
    for (const auto& member : factory.CreateTeam(noOwner)->GetMembers())
        EXPECT_FALSE(member->IsTeamOwner());
    EXPECT_FALSE(users->CreateTeamUser(std::make_shared<TeamUserData>())->HasTeam());
}

// Covers the two text forms of team data: the comma-separated item list and the JSON of a whole
// record.
TEST(TeamModelTest, ItemListsAndTheTeamJsonRoundTrip) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    // Empty pieces are dropped, not turned into nameless items: ",Rocket,,Bomb," splits into five
    // pieces, three of them empty, and leaves two items. The empty text gives an empty list.
    for (const Case& c : std::vector<Case>{{"", {}},
                                           {"Rocket", {"Rocket"}},
                                           {"Rocket,Bomb", {"Rocket", "Bomb"}},
                                           {",Rocket,,Bomb,", {"Rocket", "Bomb"}}}) {
        auto items = ItemListConverter::StringToGameItemAmounts(c.text);
        // Stops before the loop when the sizes differ, since the loop indexes the expected names
        // by the item count.
        ASSERT_EQ(items.size(), c.names.size()) << c.text;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].Id.DomainName(), "Inventory");
            EXPECT_EQ(items[i].Id.ItemName(), c.names[i]);
            EXPECT_EQ(items[i].Amount, 1);
        }
    }
    EXPECT_EQ(ItemListConverter::GameItemAmountsToString(ItemListConverter::StringToGameItemAmounts("A,B,C")),
              "A,B,C");

    auto data = TeamOfThree();
    const std::string json = JsonSerializer::Encode(*data);
    // The JSON key is membersCount although the field is MemberCount. The search text has no space
    // after the colon, so it also depends on the encoder's compact output.
    EXPECT_NE(json.find("\"membersCount\":3"), std::string::npos) << json;
    auto back = JsonSerializer::Decode<TeamData>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, "t1");
    ASSERT_EQ(back->Members->size(), 3u);
    // Looks at the last member, so a decoder that lost or reordered entries would be noticed.
    EXPECT_EQ((*back->Members)[2].Name, "member c");
}

// FromDto is the border where values from the server enter the model: numbers are pulled into
// range instead of rejected, and the rest of the team is kept.
TEST(TeamModelTest, AnOutsideTeamIsRangeCheckedAndAMemberWithoutIdIsLeftOut) {
    Api::TeamDTO dto;
    dto.Id = "t";
    dto.Type = Api::TeamDTO::TypeEnum::closed;
    dto.RequiredLevel = -5;
    dto.MembersCount = 400;
    dto.Score = -1;
    // Makes two default members and gives only the second an id. The first is left out of the
    // result, so DTO index 1 becomes index 0 in the team data.
    dto.Members.emplace(2);
    (*dto.Members)[1].Id = "m";
    (*dto.Members)[1].Helps = -3;
    auto data = TeamData::FromDto(dto);
    EXPECT_EQ(data->Type, "closed");
    EXPECT_EQ(data->RequiredLevel, 0);
    EXPECT_EQ(data->MemberCount, TeamData::MAX_MEMBER_COUNT);
    EXPECT_EQ(data->Score, 0);
    ASSERT_EQ(data->Members->size(), 1u);
    // The clamp applies to members as well: -3 helps become 0.
    EXPECT_EQ((*data->Members)[0].Helps, 0);
}

// The messages hold the same data objects the test keeps, so each edit of the data changes the
// message's next answer without building a new message.
TEST(ChatMessageTest, ClaimRulesTiersAndSystemTexts) {
    auto data = std::make_shared<LevelHelpsRequestData>();
    data->RequestedCount = 3;
    LevelHelpRequestChatMessage message(data, nullptr);
    // Two of three requested attempts, none successful: the request is still open, so there is
    // nothing to claim yet.
    data->Attempts.resize(2);
    EXPECT_FALSE(message.CanBeClaimed());
    // resize adds attempts that have not succeeded. With all three used up the request can be
    // claimed even though every one failed.
    data->Attempts.resize(3);
    EXPECT_TRUE(message.CanBeClaimed());
    EXPECT_TRUE(message.HasAllAttemptsFailed());
    // One success is enough, without waiting for the other two attempts of the three requested.
    data->Attempts.resize(1);
    data->Attempts[0].Succeeded = true;
    EXPECT_TRUE(message.CanBeClaimed());
    // The result points into the Attempts vector itself, so it is valid only until that vector is
    // resized.
    EXPECT_EQ(message.GetFirstSuccessfulAttempt(), &data->Attempts[0]);
    // Claimed outranks the success above, which keeps a request from being claimed twice.
    data->Claimed = true;
    EXPECT_FALSE(message.CanBeClaimed());

    auto boosters = std::make_shared<BoostersRequestData>();
    // Each tier is a pair of helps needed and reward in minutes. The amount requested is the 8 of
    // the top tier, while the minimum is the 3 of the lowest.
    boosters->Tiers = {{3, 15}, {5, 30}, {8, 60}};
    boosters->ContributorIds = {"a", "b"};
    BoostersRequestChatMessage request(boosters, nullptr);
    EXPECT_EQ(request.AmountRequested(), 8);
    EXPECT_FALSE(request.HasReceivedMinimumHelps());
    auto ids = request.ContributorIds();
    ids.push_back("c");
    EXPECT_EQ(request.AmountReceived(), 2) << "the copy's change does not reach the message";
    // The third contributor reaches the lowest tier: 2 was below 3, now 3 of 3 is enough. This
    // edit goes to the shared data and so does reach the message, unlike the push into the copy.
    boosters->ContributorIds.push_back("c");
    EXPECT_TRUE(request.HasReceivedMinimumHelps());
    // Without tiers there is no top entry to read, and the amount requested has to fall back to 0.
    boosters->Tiers.clear();
    EXPECT_EQ(request.AmountRequested(), 0);

    struct Case {
        std::optional<std::string> trigger;
        std::string text;
    };
    // A trigger the client does not know and a missing trigger both give an empty text instead of
    // an error.
    for (const Case& c : std::vector<Case>{{"profile-added", "Ana joined the team."},
                                           {"profile-removed", "Ana left the team."},
                                           {"renamed", ""},
                                           {std::nullopt, ""}}) {
        ChatMessageData line;
        line.Sender = KorvaneModules::ProfileSynchronization::ProfileData::MakeNullRecord();
        line.Sender->Name = "Ana";
        // Meta is set in every case, so the nullopt row tests a meta table without the trigger
        // key, not a message without meta.
        line.Meta.emplace();
        if (c.trigger) line.Meta->Set("trigger", KorvaneModules::JSON::Value(*c.trigger));
        EXPECT_EQ(SystemChatMessage(line).MessageText(), c.text);
    }
}

// Results are built here directly from responses, without a request, to fix what they report when
// there is little or nothing to read.
TEST(TeamResultTest, AMissingAnswerFailsAndTiersEarnSeconds) {
    PlainResult none(nullptr);
    EXPECT_FALSE(none.DidCompleteWithoutErrors()) << "no answer is no success";
    EXPECT_EQ(none.ReturnCode(), -1);
    EXPECT_EQ(none.ErrorInfo(), "no response");
    // A response object without data is a different failure from no response at all: both count as
    // failed, but the error text tells them apart.
    PlainResult empty(
        std::make_shared<KorvaneModules::KorvaneCloud::RequestManagement::CloudResponse<Api::NullResult>>());
    EXPECT_FALSE(empty.DidCompleteWithoutErrors());
    EXPECT_EQ(empty.ErrorInfo(), "No response data available - errorInfo not available");

    // Five helps reach the tiers at 3 and 5 but not the one at 8. Only the highest tier reached
    // pays, 30 minutes or 1800 seconds; the 15 minutes below it are not added.
    ClaimBoostersRequestResult claim("Rocket,Bomb", 5, {{3, 15}, {5, 30}, {8, 60}}, nullptr);
    EXPECT_EQ(claim.GetEarnedSeconds(), 1800);
    ASSERT_EQ(claim.GetBoostersToClaim().size(), 2u);
    // For boosters the amount is a duration in seconds, and each item gets the full 1800 instead
    // of a share of it.
    EXPECT_EQ(claim.GetBoostersToClaim()[1].Amount, 1800);
    // Two helps stay below the first tier of 3, so the list is empty although an item is named.
    EXPECT_TRUE(ClaimBoostersRequestResult("Rocket", 2, {{3, 15}}, nullptr).GetBoostersToClaim().empty());
}

// ---- over the loopback -------------------------------------------------------------------------

class Reporter final : public IAnalyticsReporter {
public:
    void TeamCreated(const std::string& id, const TeamSettings&, const std::string&) override {
        log.push_back("created " + id);
    }
    void JoinTeamRequested(const std::string& id, const std::string&, const std::string& type,
                           const std::string&) override {
        log.push_back("requested " + id + " " + type);
    }
    void TeamJoined(const std::string& id, const std::string& type, std::int32_t size,
                    const std::string&) override {
        log.push_back("joined " + id + " " + type + " " + std::to_string(size));
    }
    void TeamUpdated(const std::string& id, const TeamSettings&) override { log.push_back("updated " + id); }
    void TeamLeft(const std::string& id, const std::string& reason, std::optional<std::int32_t> size,
                  const std::string& leaver) override {
        // A missing size is logged as -1 to keep it apart from a real 0. The leaver comes last, so
        // a line without one ends in a space, and the expected texts below must keep that space.
        log.push_back("left " + id + " " + reason + " " + std::to_string(size.value_or(-1)) + " " + leaver);
    }
    void TeamActivity(const std::string& id, const std::string& activity, const std::string& type,
                      const std::string& state) override {
        log.push_back("activity " + id + " " + activity + " " + type + " " + state);
    }
    void TeamStatus(const std::string& profile, bool inTeam, const std::optional<std::string>& id) override {
        log.push_back("status " + profile + " " + (inTeam ? "in " : "out ") + id.value_or("none"));
    }
    // Entries stand in call order. Tests compare the whole list, so an extra report fails them
    // just as a missing one does.
    std::vector<std::string> log;
};

// Stands in for the device storage. The test holds it outside the caches, so its text survives
// from one simulated start to the next.
class MemoryCopy final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text; }
    // Existence is judged by content, so saving an empty text is the same as having no copy.
    bool Exists() override { return !text.empty(); }
    void Delete() override { text.clear(); }
    std::string text;
};

// Plays the persisted user settings: id and flag outlive each cache that writes them. The
// defaults, no id and not migrated, are those of a fresh install.
class StateHandler final : public ITeamDataPersistableStateHandler {
public:
    std::string Id() const override { return id; }
    void SetId(const std::string& value) override { id = value; }
    bool MigratedIdFromLocalStorageToUserSettings() const override { return migrated; }
    void SetMigratedIdFromLocalStorageToUserSettings(bool value) override { migrated = value; }
    std::string id;
    bool migrated = false;
};

class CacheDetails final : public ITeamCacheDetails {
public:
    bool UseUserSettingsForCache() const override { return use; }
    bool use = true;
};

// Runs real requests through the pipeline against a local backend. Tests script an answer or a
// fault for a path, execute a request from the factory, then inspect the result or the body that
// was sent.
class TeamServerTest : public ::testing::Test {
protected:
    TeamServerTest() {
        // The backend and the provider get the same device part and have to be changed together.
        // All members exist by now, so the backend is already running.
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    }
    // Returns its argument so that the backend can be started inside the initializer of the next
    // member.
    static FakeBackend& Started(FakeBackend& b) {
        b.Start();
        return b;
    }
    // Launches the routine and runs frames until it ends. A failed ASSERT returns only from this
    // function, so the calling test goes on after a timeout.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber& fiber = frames.Launch(std::move(routine));
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
    }
    // The box is shared with the running request, which puts its result there; it is read only
    // once Run is back. Run must return void for its ASSERT, hence this separate step for the
    // value.
    template <class R> std::shared_ptr<R> Call(RequestOf<R> request) {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<R>>>();
        Run(request->Execute(box));
        return box->value;
    }
    // Goes through all requests so that the latest one on the path wins. It gives an empty text
    // when the path was never called, which a check for an absent key would accept.
    std::string LastBody(const std::string& path) {
        std::string body;
        for (const auto& r : backend.Requests())
            if (r.path == path) body = r.body;
        return body;
    }
    // A plain substring search: the order of keys does not matter, but the spacing of the JSON
    // does.
    static bool Has(const std::string& body, const std::string& part) {
        return body.find(part) != std::string::npos;
    }

    // The members below depend on their order of declaration. The backend must come before the
    // pipeline, which starts it and reads its address; the request factory needs the pipeline's
    // interceptor, and the team request factory needs the four objects before it. Destruction runs
    // in reverse, so the backend goes last.
    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<Api::RequestFactory> api = std::make_shared<Api::RequestFactory>(p.interceptor);
    FiberFrames frames;
    std::shared_ptr<TeamUserFactory> users = Users();
    std::shared_ptr<TeamFactory> teams =
        std::make_shared<TeamFactory>(users, std::make_shared<HumanNumberConverter>());
    std::shared_ptr<RequestChatMessageExtractorRepository> repository =
        std::make_shared<RequestChatMessageExtractorRepository>();
    std::shared_ptr<TeamRequestFactory> factory =
        std::make_shared<TeamRequestFactory>(teams, users, api, repository);
};

// Checks the client's half of the protocol, the bodies sent. The answers are ignored here.
TEST_F(TeamServerTest, RequestBodiesAsTheServerReadsThem) {
    Call(factory->CreateGetUserTeamIdRequest());
    const std::string idBody = LastBody("/team/v1/get");
    EXPECT_TRUE(Has(idBody, "\"fields\":[\"_id\"]")) << idBody;
    // The pattern ends in the opening quote of a value, so a null or absent teamId passes and only
    // an actual id fails.
    EXPECT_FALSE(Has(idBody, "\"teamId\":\"")) << idBody;

    Call(factory->CreateGetLeaderboardTeamsRequest("DE"));
    // The caller gives no limit; the 100 is filled in by the factory, here and for the user
    // leaderboard.
    EXPECT_TRUE(Has(LastBody("/team/v1/leaderboard/get"), "\"maxResults\":100"));
    Call(factory->CreateGetLeaderboardUsersRequest(""));
    EXPECT_TRUE(Has(LastBody("/team/v1/profile-leaderboard/get"), "\"maxResults\":100"));

    Call(factory->CreateGetFullChatRequest());
    const std::string chat = LastBody("/team/v1/chat/get");
    // A full chat request must carry no last message, or it would look like the incremental
    // request made further down with "m5".
    EXPECT_FALSE(Has(chat, "\"lastReceivedMessageId\":\"")) << chat;
    EXPECT_FALSE(Has(chat, "\"lastReceivedMessageTimestamp\":\"")) << chat;
    Call(factory->CreateGetChatSinceMessageRequest("m5", "2026-01-01"));
    EXPECT_TRUE(Has(LastBody("/team/v1/chat/get"), "\"lastReceivedMessageId\":\"m5\""));

    Call(factory->CreateRequestLivesRequest(3));
    const std::string lives = LastBody("/team/v1/lives/request");
    EXPECT_TRUE(Has(lives, "\"amount\":3")) << lives;
    // Asking for one kind of help must leave open requests of the other kind alone: lives keep the
    // inventory requests, and boosters keep the lives requests.
    EXPECT_TRUE(Has(lives, "\"keepInventoryItemRequests\":true")) << lives;

    Call(factory->CreateRequestBoostersRequest("Rocket,Bomb", {{5, 30}, {10, 60}}));
    const std::string boosters = LastBody("/team/v2/helps/request");
    EXPECT_TRUE(Has(boosters, "\"keepProfileLivesRequests\":true")) << boosters;
    // The 5 comes from the first tier and the 60 from the second, so the two checks together show
    // that both tiers are sent.
    EXPECT_TRUE(Has(boosters, "\"helps\":5")) << boosters;
    EXPECT_TRUE(Has(boosters, "\"reward\":60")) << boosters;

    Call(factory->CreateRequestLevelHelpRequest(2, 41, "main"));
    const std::string help = LastBody("/team/v1/level-help/request");
    // Guards the argument order: attempts come first and the level second, two integers that the
    // compiler would let a caller swap.
    EXPECT_TRUE(Has(help, "\"levelId\":41") && Has(help, "\"attempts\":2")) << help;

    Call(factory->CreateSearchForTeamsRequest(SearchFilters::JoinableBy(12), "score", true, 100));
    const std::string search = LastBody("/team/v1/search");
    // One filter call sets three conditions, because a player at 12 can join directly only when
    // the level fits, the team has room and it is open.
    EXPECT_TRUE(Has(search, "\"maxRequiredLevel\":12") && Has(search, "\"full\":false") &&
                Has(search, "\"type\":\"open\""))
        << search;
}

TEST_F(TeamServerTest, ResultsOfAnswersAndOfFailures) {
    // An answer without a team is a success, and the test separates it from a failed call in two
    // ways: by which empty team comes back and by the form of the id.
    backend.Script("/team/v1/get", R"({})");
    auto noTeam = Call(factory->CreateGetTeamRequest(std::string("t1"), {"_id"}));
    EXPECT_TRUE(noTeam->DidCompleteWithoutErrors());
    EXPECT_NE(noTeam->Team.get(), Team::Null().get()) << "a team made from the empty record";
    EXPECT_FALSE(Call(factory->CreateGetUserTeamIdRequest())->Id.has_value()) << "null: no team";

    struct Fault {
        FakeBackend::Fault fault;
        std::int32_t code;
    };
    // A code of 0 means that no exact value is expected. Dropped, empty and malformed answers
    // still have to give some negative code.
    for (const Fault& f : std::vector<Fault>{{{FakeBackend::Fault::Kind::ReturnCode, -7}, -7},
                                             {{FakeBackend::Fault::Kind::ReturnCode, -18}, -18},
                                             {{FakeBackend::Fault::Kind::DropConnection}, 0},
                                             {{FakeBackend::Fault::Kind::Empty}, 0},
                                             {{FakeBackend::Fault::Kind::Malformed}, 0}}) {
        // Faults stay in force until cleared, which the second request at the end of each round
        // needs, so each round has to begin by removing the last one.
        backend.ClearFaults();
        backend.FailPath("/team/v1/get", f.fault);
        TestSupport::LogCapture log;
        auto failed = Call(factory->CreateGetTeamRequest(std::string("t1"), {"_id"}));
        if (f.code == -18)
            EXPECT_TRUE(log.Logged("Teams: Request failed with error: (NotAllowedOperation)"))
                << "the code by its name";
        EXPECT_FALSE(failed->DidCompleteWithoutErrors());
        EXPECT_LT(failed->ReturnCode(), 0);
        if (f.code != 0) EXPECT_EQ(failed->ReturnCode(), f.code);
        // A failure hands out the shared empty team itself, unlike the successful answer without a
        // team above.
        EXPECT_EQ(failed->Team.get(), Team::Null().get());
        // An empty id means that the call failed, while nullopt means the server said there is no
        // team. Mixing them up would make a network error look like having left the team.
        EXPECT_EQ(Call(factory->CreateGetUserTeamIdRequest())->Id, "") << "failed: says nothing of the team";
    }
    backend.ClearFaults();

    struct Outcome {
        std::string json;
        bool joined;
    };
    // Spaces around the outcome are ignored but its case is not, and a missing outcome counts as
    // not joined.
    for (const Outcome& o : std::vector<Outcome>{
             {R"({"outcome": " joined "})", true}, {R"({"outcome": "Joined"})", false}, {R"({})", false}}) {
        backend.Script("/team/v1/invite/accept", o.json);
        EXPECT_EQ(Call(factory->CreateAcceptInviteRequest("i1"))->DidJoin, o.joined) << o.json;
    }

    backend.Script("/team/v1/lives/request", R"({})");
    // Here the meanings are the other way round from the team id: an empty text is a success
    // without an id, and nullopt is a failure.
    EXPECT_EQ(Call(factory->CreateRequestLivesRequest(5))->CreatedRequestId, "");
    backend.FailPath("/team/v1/lives/request", {FakeBackend::Fault::Kind::ReturnCode, -3});
    EXPECT_FALSE(Call(factory->CreateRequestLivesRequest(5))->CreatedRequestId.has_value());
}

// Feeds one answer with three text lines and two requests, then checks how each entry is
// classified and in which order the requests come out.
TEST_F(TeamServerTest, AChatOfFiveInKindsAndOrder) {
    backend.Script("/team/v1/chat/get", R"({
        "messages": [
            {"_id": "m1", "text": "hi", "type": "text", "sender": {"_id": "a", "userName": "Ana"}},
            {"_id": "m2", "type": "system", "meta": {"trigger": "profile-added"}, "sender": {"_id": "b", "userName": "Bo"}},
            {"_id": "m3", "type": "System", "text": "not a system line"}],
        "levelHelpRequests": [{"_id": "h1", "attempts": 3, "levelId": 7, "createdAt": "1"}],
        "lifeRequests": [{"_id": "l1", "amount": 5, "receivedLives": [{"sender": "b"}], "createdAt": "9"}],
        "fullRefresh": true, "onlineMembersCount": 4})");
    auto chat = Call(factory->CreateGetFullChatRequest());
    ASSERT_TRUE(chat->DidCompleteWithoutErrors());
    ASSERT_EQ(chat->TextMessages.size(), 3u);
    EXPECT_EQ(chat->TextMessages[0]->Type(), ChatMessageType::Plain);
    EXPECT_EQ(chat->TextMessages[0]->Sender()->Name(), "Ana");
    EXPECT_EQ(chat->TextMessages[1]->Type(), ChatMessageType::SystemMessage);
    // A system line exposes no sender, although the record has one; the name is used only to build
    // the text.
    EXPECT_EQ(chat->TextMessages[1]->Sender(), nullptr);
    EXPECT_EQ(chat->TextMessages[1]->MessageText(), "Bo joined the team.");
    // The type is matched exactly, so "System" with a capital is shown as an ordinary message.
    EXPECT_EQ(chat->TextMessages[2]->Type(), ChatMessageType::Plain);
    ASSERT_EQ(chat->RequestMessages.size(), 2u);
    EXPECT_EQ(chat->RequestMessages[0]->Type(), ChatMessageType::LifeRequest)
        << "lives first, whatever the times";
    // The contributor is taken from the sender of a received life.
    EXPECT_TRUE(chat->RequestMessages[0]->HasProfileContributed("b"));
    EXPECT_EQ(chat->RequestMessages[1]->Type(), ChatMessageType::LevelHelpRequest);
    EXPECT_TRUE(chat->FullRefresh);
    EXPECT_EQ(chat->OnlineMembersCount, 4);

    backend.FailPath("/team/v1/chat/get", {FakeBackend::Fault::Kind::ReturnCode, -7});
    auto failed = Call(factory->CreateGetFullChatRequest());
    // After a failure the chat object still exists, with empty lists and zero values, so it can be
    // read without a null check.
    EXPECT_TRUE(failed->TextMessages.empty() && failed->RequestMessages.empty());
    EXPECT_FALSE(failed->FullRefresh);
    EXPECT_EQ(failed->OnlineMembersCount, 0);
    EXPECT_EQ(failed->ReturnCode(), -7);
}

// Each block with a TeamCache is one start of the app. The cache decides in its constructor from
// the stored copy, the id and the migrated flag, and these three live outside the blocks, so every
// step builds on what the last one left.
TEST_F(TeamServerTest, TheCacheDecidesAtStartAndKeepsTheIdThroughFailures) {
    auto copyText = std::make_shared<MemoryCopy>();
    auto copy = std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<TeamData>>(copyText);
    auto state = std::make_shared<StateHandler>();
    auto details = std::make_shared<CacheDetails>();
    // Declared before any cache because the subscriber below changes it by reference.
    int changes = 0;

    // A fresh install saves the empty team once and takes the user-settings path next time.
    {
        TeamCache cache(teams, copy, state, factory, details);
        EXPECT_TRUE(state->migrated);
        EXPECT_EQ(cache.GetCachedTeam().get(), Team::Null().get());
    }
    const std::size_t sentBefore = backend.RequestCount();
    { TeamCache cache(teams, copy, state, factory, details); }
    EXPECT_EQ(backend.RequestCount(), sentBefore) << "nothing to fetch";

    // Restored on a new device: the id from the cloud save is fetched and stored.
    state->id = "t1";
    backend.Script("/team/v1/get", R"({"team": {"_id": "t1", "name": "Otters", "membersCount": 3}})");
    {
        TeamCache cache(teams, copy, state, factory, details);
        // Subscribing after construction is early enough: the download completes while the frames
        // run in the next line, and its single change signal is counted.
        auto sub = cache.TeamCacheChanged().Subscribe([&] { ++changes; });
        ASSERT_TRUE(frames.Until([&] { return !cache.IsDownloading(); }));
        EXPECT_EQ(cache.GetCachedTeam()->Name(), "Otters");
        EXPECT_EQ(changes, 1);
    }
    EXPECT_TRUE(Has(copyText->text, "\"Otters\""));
    // The next start uses the device copy as it stands: no call.
    const std::size_t sent = backend.RequestCount();
    {
        TeamCache cache(teams, copy, state, factory, details);
        // No frames are run in this block, so the name must be there as soon as the constructor
        // returns.
        EXPECT_EQ(cache.GetCachedTeam()->Name(), "Otters");
    }
    EXPECT_EQ(backend.RequestCount(), sent);

    // A failed fetch leaves the id and clears the flag; a tampered copy is fetched again.
    copyText->text = "tampered";
    // The damaged copy forces a fetch and the fault makes it fail, so neither source can supply
    // the team and the cache shows an empty one.
    backend.FailPath("/team/v1/get", {FakeBackend::Fault::Kind::ReturnCode, -7});
    {
        TeamCache cache(teams, copy, state, factory, details);
        ASSERT_TRUE(frames.Until([&] { return !cache.IsDownloading(); }));
        EXPECT_EQ(cache.GetCachedTeam()->Id(), "");
    }
    EXPECT_EQ(state->id, "t1") << "never lost to a failed call";
    // The cleared flag together with the kept id lets the next start try the fetch again, and
    // success sets the flag once more.
    EXPECT_FALSE(state->migrated);
    backend.ClearFaults();
    {
        TeamCache cache(teams, copy, state, factory, details);
        ASSERT_TRUE(frames.Until([&] { return !cache.IsDownloading(); }));
        EXPECT_EQ(cache.GetCachedTeam()->Id(), "t1");
    }
    EXPECT_TRUE(state->migrated);
}

// Holds whatever team the test puts in. Setting a team raises no signal and nothing here adjusts
// the member count, so reported sizes depend on the test's own data.
class FixedTeamCache final : public ITeamCache {
public:
    Engine::Signal<>& TeamCacheChanged() override { return changed; }
    std::shared_ptr<ITeam> GetCachedTeam() const override { return team; }
    void SetCachedTeam(std::shared_ptr<ITeam> t) override { team = std::move(t); }
    Engine::Signal<> changed;
    std::shared_ptr<ITeam> team = Team::Null();
};

TEST_F(TeamServerTest, TheClientReportsAfterSuccessOnly) {
    auto cache = std::make_shared<FixedTeamCache>();
    auto data = TeamOfThree();
    // Differs from the three listed members on purpose: a reported size of 4 can then only come
    // from the count, 5 less the one who leaves.
    data->MemberCount = 5;
    cache->team = teams->CreateTeam(data);
    auto account = std::make_shared<TeamUserAccount>(nullptr, users, cache);
    auto reporter = std::make_shared<Reporter>();
    TeamCloud cloud(factory, account, reporter);
    for (const char* path :
         {"/team/v1/leave", "/team/v1/remove-member", "/team/v1/join", "/team/v1/level-help/attempt-update"})
        backend.Script(path, "{}");
    // Gives each call a new result box, so no call can read the result of an earlier one.
    auto plain = [] {
        return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ICloudRequestResult>>>();
    };

    Run(cloud.LeaveTeam(plain()));
    // Also reports 4, since the cached team still counts 5 after the leave above.
    Run(cloud.RemoveMemberFromTeam("m", plain()));
    auto nine = TeamData::Null();
    nine->Id = "t9";
    nine->MemberCount = 9;
    // The size includes the new member: 9 in the record are reported as 10.
    Run(cloud.JoinTeam(teams->CreateTeam(nine), plain()));
    Run(cloud.SendLevelHelpAttemptFinished("r1", false, plain()));
    // The call itself succeeds but the outcome is not a join, so the list below has no entry for
    // it.
    backend.Script("/team/v1/invite/accept", R"({"outcome": "declined"})");
    Run(cloud.AcceptInvite(
        "i", nine, std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<AcceptInviteResult>>>()));
    EXPECT_EQ(reporter->log,
              (std::vector<std::string>{"left t1 MANUAL 4 ", "left t1 KICKED 4 m", "joined t9 AUTOMATIC 10",
                                        "activity t1 r1 LEVEL_HELP_FAIL ACCEPT"}));

    reporter->log.clear();
    backend.FailPath("/team/v1/join", {FakeBackend::Fault::Kind::ReturnCode, -7});
    Run(cloud.JoinTeam(teams->CreateTeam(nine), plain()));
    EXPECT_TRUE(reporter->log.empty()) << "a failed join reports nothing";

    // Whatever count the server gave, the reported size neither overflows nor goes below zero.
    backend.ClearFaults();
    auto full = TeamData::Null();
    full->Id = "tmax";
    // Adding the new member to the largest int32 would overflow, so the size stays at 2147483647.
    full->MemberCount = std::numeric_limits<std::int32_t>::max();
    Run(cloud.JoinTeam(teams->CreateTeam(full), plain()));
    // Taking one from the smallest int32 would overflow as well; a count below zero is reported as
    // 0.
    data->MemberCount = std::numeric_limits<std::int32_t>::min();
    cache->team = teams->CreateTeam(data);
    Run(cloud.LeaveTeam(plain()));
    EXPECT_EQ(reporter->log,
              (std::vector<std::string>{"joined tmax AUTOMATIC 2147483647", "left t1 MANUAL 0 "}));
}

} // namespace TeamServerTest
