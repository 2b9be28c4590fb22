// libFuzzer target for the tournament answers: the first byte picks the call (V3 status and
// present, V4 join, status, present, teams-leaderboard and get-past-unclaimed), the rest is the
// answer's body. Any bytes must decode into a response record whose every property reads, and
// whose standings become a leaderboard and a team leaderboard, without a throw or a crash; a
// record must agree with itself: success exactly when the code is not negative.
#include "core/fibers/Fiber.h"
#include "fuzz/QuietLog.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "services/cloud/request/CloudResponse.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

namespace Api = KorvaneModules::KorvaneCloud::Api;
using namespace KorvaneModules::TournamentCloud;
using namespace KorvaneModules::TournamentCommon;
using namespace KorvaneModules::TournamentCloud::Requests;

// The request side of an answer that has arrived, as the leaderboard factory reads it.
class Arrived final : public TournamentStateRequestBase {
public:
    // The V3 tag is fixed even when the response came from a V4 reader, since this request carries
    // a finished answer and makes no call.
    explicit Arrived(std::shared_ptr<ITournamentResponse> response)
        : TournamentStateRequestBase(nullptr, KorvaneModules::KorvaneRequest::RequestPriority::Default,
                                     TournamentCloudApiVersion::V3) {
        // Set in the body because Response is inherited, and a constructor's initializer list
        // cannot name a base's member.
        Response = std::move(response);
    }

protected:
    Fibers::Routine RunRequest(std::shared_ptr<ITournamentCloudInterface>, ResponseBox, RequestPriority,
                               TournamentCloudApiVersion) override {
        // The co_return is what makes this a coroutine. The routine ends without touching its
        // arguments or replacing the Response set above.
        co_return;
    }
};

// Puts the body through the cloud response's own SetBody routine, so the target covers that
// decoding path too. The result type R decides what the body is read as.
template <class R>
std::shared_ptr<KorvaneModules::KorvaneCloud::RequestManagement::CloudResponse<R>>
Decode(const std::string& body) {
    auto response = std::make_shared<KorvaneModules::KorvaneCloud::RequestManagement::CloudResponse<R>>();
    Fibers::Fiber fiber;
    // Nothing steps the fiber after Start, so the result must be complete by the time that call
    // returns. The fiber is then ended before its response is handed on.
    fiber.Start(response->SetBody(body));
    fiber.Terminate();
    return response;
}

// V3 fills an empty record through SetData while V4 takes the same two values in its constructor,
// in the opposite order. Neither checks GetResult, so a body that does not decode still reaches
// the record.
template <class R> std::shared_ptr<ITournamentResponse> V3(const std::string& body) {
    auto cloud = Decode<R>(body);
    auto response = std::make_shared<TournamentResponse>();
    response->SetData(cloud->GetResult(), cloud);
    return response;
}

template <class R> std::shared_ptr<ITournamentResponse> V4(const std::string& body) {
    auto cloud = Decode<R>(body);
    return std::make_shared<TournamentResponseV4>(cloud, cloud->GetResult());
}

// The remainder spreads all byte values over seven readers: 9 % 7 = 2 takes V4 join, and 13 % 7 =
// 6 falls to the default. Changing the divisor sends saved inputs to other readers.
std::shared_ptr<ITournamentResponse> Read(std::uint8_t kind, const std::string& body) {
    switch (kind % 7) {
    case 0:
        return V3<Api::GenericTournamentProfileStatusResult>(body);
    case 1:
        return V3<Api::GenericTournamentProfilePresentResult>(body);
    case 2:
        return V4<Api::GenericTournamentV4JoinResult>(body);
    case 3:
        return V4<Api::GenericTournamentV4StatusResult>(body);
    case 4:
        return V4<Api::GenericTournamentV4PresentResult>(body);
    case 5:
        return V4<Api::GenericTournamentV4TeamsLeaderboardResult>(body);
    default:
        return V4<Api::GenericTournamentV4GetPastUnclaimedResult>(body);
    }
}

// Gives the leaderboard factory its users without profiles or a signed-in player. Names are fixed,
// except that the random ones are derived from an id that may be absent.
class NamedUsers final : public ILeaderboardUserFactory {
public:
    std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalUser() override { return Named("me"); }
    std::shared_ptr<ILeaderboardUser> MakeFromProfile(const std::shared_ptr<IProfile>&) override {
        return Named("profile");
    }
    std::shared_ptr<ILeaderboardUser> MakeRandomNamedUser(const std::optional<std::string>& id) override {
        return Named(RandomNames::GetRandomName(id));
    }
    std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalTeam() override { return Named("my team"); }
    std::shared_ptr<ILeaderboardUser> MakeFromTeam(const TournamentResponseTeam&) override {
        return Named("team");
    }
    std::shared_ptr<ILeaderboardUser> MakeRandomNamedTeam(const std::optional<std::string>& id) override {
        return Named(RandomNames::GetRandomName(id));
    }

private:
    static std::shared_ptr<ILeaderboardUser> Named(const std::string& name) {
        return std::make_shared<LeaderboardUser>(Avatar::Null(), name);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceEngineLog();
    // With no first byte there is no reader to pick, and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    // A one-byte input gives an empty body, which is still decoded.
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const auto response = Read(data[0], body);
        // A code of 0 must count as success and -1 as failure. The abort is not an exception, so
        // the catch below cannot swallow it.
        if (response->Success() != (static_cast<int>(response->GetReturnCode()) >= 0)) std::abort();
        (void)response->FeatureId();
        (void)response->ErrorInfo();
        (void)response->EndAt();
        (void)response->TournamentId();
        (void)response->TeamTournamentId();
        (void)response->PresentResult();
        // A missing list is allowed, but a list that is there may not hold a null row.
        if (auto rows = response->Entries())
            for (const auto& row : *rows)
                if (!row) std::abort();
        (void)response->Profiles();
        (void)response->Teams();
        (void)response->TeamsEntries();
        (void)response->Entry();
        (void)ClassifyResponse(response.get());

        // Both boards are built from this one request, so they read the same response.
        Arrived request(response);
        TournamentLeaderboardFactory factory(std::make_shared<ScoreKeyLeaderboardEntryFactory>(),
                                             std::make_shared<NamedUsers>(),
                                             std::make_shared<DefaultRankResolver>());
        auto board = factory.BuildLeaderboardFromRequest(request);
        auto teams = factory.BuildTeamLeaderboardFromRequest(request);
        // Neither board is checked for null before use, so the factory must give one even for an
        // answer without standings.
        for (auto* leaderboard : {board.get(), teams.get()}) {
            (void)leaderboard->GetUserRank();
            (void)leaderboard->GetTotalScore();
            // Ranks count from 1; a 0 or a negative rank is a failure.
            for (const auto& entry : leaderboard->Entries())
                if (entry->Rank < 1) std::abort();
        }
    } catch (const std::exception&) {
        // A raise would mean that some body was not handled, so it is turned into a crash that the
        // fuzzer reports and keeps the input for.
        std::abort();
    }
    return 0;
}
