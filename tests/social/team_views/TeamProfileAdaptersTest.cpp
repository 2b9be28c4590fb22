// What the profile screens read of the teams: the banner icons and the player's team account.

#include "social/team_views/TeamProfileAdapters.h"

#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace TeamProfileAdaptersTest {

using namespace Client::TeamViews;

TEST(TeamBannerIconsTest, EachBannerIdHasOneShieldAndNoIdIsTheDefault) {
    TeamBannerIcons icons;
    auto otters = icons.GetBannerIcon("banner_1");
    ASSERT_NE(otters, nullptr);
    EXPECT_EQ(icons.GetBannerIcon("banner_1"), otters) << "made once per id";
    EXPECT_EQ(otters->name(), "TeamBanner_banner_1");
    EXPECT_EQ(icons.GetBannerIcon("")->name(), "TeamBanner_d");
    EXPECT_EQ(icons.GetBannerIcon(""), icons.GetBannerIcon(DefaultTeamBannerId));
    // A shield: filled in the middle, clear in the bottom corners where it narrows to its point.
    const auto& texture = otters->texture();
    EXPECT_GT(texture->GetPixel(16, 24).a, 0.9f);
    EXPECT_LT(texture->GetPixel(1, 1).a, 0.1f);
    EXPECT_FALSE(icons.GetBannerIcon("banner_2")->texture()->GetPixel(16, 24) == texture->GetPixel(16, 24))
        << "two banners are told apart by colour";
}

TEST(TeamUserAccountForProfilesTest, WithoutAnAccountThereIsNoTeam) {
    TeamUserAccountForProfiles account(nullptr);
    EXPECT_FALSE(account.IsTeamMember());
    EXPECT_EQ(account.OwnProfileId(), "");
    EXPECT_TRUE(account.TeamMemberProfileIds().empty());
}

} // namespace TeamProfileAdaptersTest
