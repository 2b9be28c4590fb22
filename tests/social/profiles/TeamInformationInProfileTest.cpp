/*
 * Checks where the team shown in a profile comes from: the player's own account for the player and
 * team mates, a request to the back end for other profiles. Ask launches the provider's fiber and
 * steps frames until it ends, while Sent counts the team lookups that reached the fake back end.
 * An empty id, a failed request or an answer without a named team gives the shared None value.
 */
#include "social/profiles/TeamInformationInProfile.h"

#include "platform/engine/render/Sprite.h"
#include "services/cloud/api/IRequestFactory.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>

namespace TeamInformationInProfileTest {

using namespace CloudTests;
using namespace Client::Profiles;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;

class TeamAccount final : public ITeamUserAccountForProfiles {
public:
    bool IsTeamMember() override { return inTeam; }
    std::string OwnProfileId() override { return "me"; }
    std::string TeamName() override { return "Otters"; }
    std::string TeamBannerId() override { return "banner_1"; }
    // The player's own id is not in this list, so "me" has to be recognised through OwnProfileId.
    std::vector<std::string> TeamMemberProfileIds() override { return {"mate"}; }
    bool inTeam = true;
};

class Banners final : public ITeamBannerIcons {
public:
    std::shared_ptr<Engine::Sprite> GetBannerIcon(const std::string& id) override {
        // Recorded before the id is checked, so a lookup that finds no icon can still be seen by a
        // test.
        asked.push_back(id);
        return id == "banner_1" ? icon : nullptr;
    }
    std::shared_ptr<Engine::Sprite> icon = Engine::Sprite::Placeholder("banner_1");
    std::vector<std::string> asked;
};

class TeamInformationInProfileTest : public ::testing::Test {
protected:
    TeamInformationInProfileTest() {
        // Runs after the member initialisers, so the back end is already started. Both sides get
        // the same secret part.
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
    }
    // Lets the initialiser of p start the back end first and then read its base address in one
    // expression.
    static FakeBackend& Started(FakeBackend& backend) {
        backend.Start();
        return backend;
    }
    std::shared_ptr<const ProfileTeamInformationData> Ask(const std::string& profileId) {
        auto result =
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const ProfileTeamInformationData>>>();
        Fibers::Fiber& fiber = frames.Launch(provider.GetTeamInfo(profileId, result));
        EXPECT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
        return result->value;
    }
    std::size_t Sent() {
        std::size_t count = 0;
        // Filters by path, so requests to other addresses do not disturb the count.
        for (auto& request : backend.Requests())
            count += request.path == "/team/v1/get-by-member" ? 1 : 0;
        return count;
    }

    // The order of these members matters: p needs the back end, the factory needs p, and the
    // provider needs the account, the banners and the factory.
    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<Api::RequestFactory> factory = std::make_shared<Api::RequestFactory>(p.interceptor);
    FiberFrames frames;
    std::shared_ptr<TeamAccount> account = std::make_shared<TeamAccount>();
    std::shared_ptr<Banners> banners = std::make_shared<Banners>();
    ProviderForTeamInformationInProfile provider{account, banners, factory};
};

TEST_F(TeamInformationInProfileTest, OwnAndTeamMatesProfilesAreAnsweredLocally) {
    for (const char* id : {"me", "mate"}) {
        auto info = Ask(id);
        ASSERT_TRUE(info->IsInTeam) << id;
        EXPECT_EQ(info->TeamName, "Otters");
        EXPECT_EQ(info->TeamIcon, banners->icon);
    }
    EXPECT_EQ(Sent(), 0u);
    // Shared pointers compare by address, so None has to hand out the same object on each call.
    EXPECT_EQ(Ask(""), ProfileTeamInformationData::None());
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(TeamInformationInProfileTest, OthersAreAskedOfTheBackEnd) {
    backend.Script("/team/v1/get-by-member", R"({"team": {"name": "Herons", "banner": "banner_9"}})");
    auto info = Ask("former-mate");
    EXPECT_EQ(Sent(), 1u);
    ASSERT_TRUE(info->IsInTeam);
    EXPECT_EQ(info->TeamName, "Herons");
    // Banners knows only "banner_1". A missing icon leaves the team itself visible.
    EXPECT_EQ(info->TeamIcon, nullptr);
    EXPECT_EQ(banners->asked.back(), "banner_9");

    // Without a team the player answers nothing locally, even for a team-mate's id.
    account->inTeam = false;
    EXPECT_FALSE(provider.TryGetTeamInfoLocally("mate"));
    Ask("mate");
    EXPECT_EQ(Sent(), 2u);
}

TEST_F(TeamInformationInProfileTest, FailedOrEmptyAnswersShowNoTeam) {
    // Three ways to have no team: a blank name, no team entry at all, and a server error.
    backend.Script("/team/v1/get-by-member", R"({"team": {"name": ""}})");
    EXPECT_EQ(Ask("other"), ProfileTeamInformationData::None());
    backend.Script("/team/v1/get-by-member", "{}");
    EXPECT_EQ(Ask("other"), ProfileTeamInformationData::None());
    backend.FailPath("/team/v1/get-by-member", {FakeBackend::Fault::Kind::ServerError});
    EXPECT_EQ(Ask("other"), ProfileTeamInformationData::None());
}

} // namespace TeamInformationInProfileTest
