// What the profile screens read of the teams: the banner icons and the player's team account.

#include "social/team_views/TeamProfileAdapters.h"

#include "platform/engine/render/Sprite.h"
#include "social/team_views/TeamBanners.h"
#include "tests/social/team_views/TeamsAssetsFixture.h"

#include <gtest/gtest.h>

namespace TeamProfileAdaptersTest {

using namespace Client::TeamViews;

TEST(TeamBannerIconsTest, ABannerShowsTheIconTheTeamScreensDrawAndAnUnknownOneNone) {
    TeamsAssetsFixture::ShippedTeams teams;
    ASSERT_NE(teams.bundle, nullptr);
    std::shared_ptr<KorvaneModules::Teams::ITeamBanners> banners =
        std::make_shared<KorvaneModules::Teams::TeamBanners>(teams.assets);
    int lookups = 0;
    // The lambda captures banners by reference, so setting it to null further down changes what
    // later lookups return.
    TeamBannerIcons icons([&] {
        ++lookups;
        return banners;
    });
    EXPECT_EQ(lookups, 0) << "the banners are not asked for before an icon is";
    for (const char* id : {"r", "g"}) {
        const auto banner = banners->GetBannerAs<KorvaneModules::Teams::IBannerForCanvasUI>(id);
        ASSERT_NE(banner, nullptr) << id;
        // Without this check, two null icons would pass the comparison below as equal.
        ASSERT_NE(banner->Icon(), nullptr) << id;
        EXPECT_EQ(icons.GetBannerIcon(id), banner->Icon()) << id;
    }
    // Rules out one shared picture being returned for every known id.
    EXPECT_NE(icons.GetBannerIcon("r"), icons.GetBannerIcon("g"));
    EXPECT_EQ(icons.GetBannerIcon("no-such-banner"), nullptr);
    EXPECT_EQ(icons.GetBannerIcon(""), nullptr);

    // Before the team screens' banners are composed there is no picture, and nothing breaks.
    banners = nullptr;
    // The same id had an icon a moment ago, so null here also shows that icons are not remembered
    // from earlier answers.
    EXPECT_EQ(icons.GetBannerIcon("r"), nullptr);
}

TEST(TeamUserAccountForProfilesTest, WithoutAnAccountThereIsNoTeam) {
    // A null account is a valid argument and must read as a player without a team: no membership,
    // an empty profile id and no members.
    TeamUserAccountForProfiles account(nullptr);
    EXPECT_FALSE(account.IsTeamMember());
    EXPECT_EQ(account.OwnProfileId(), "");
    EXPECT_TRUE(account.TeamMemberProfileIds().empty());
}

} // namespace TeamProfileAdaptersTest
