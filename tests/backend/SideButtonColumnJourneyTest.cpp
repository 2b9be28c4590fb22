// The home screen's left column as a player past the first levels meets it against the development
// server that ./scripts/play starts: the day's offer and the team event stand in it beside the
// events, and no developer's feature template takes a place there.
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "tests/backend/SideButtonColumnJourneyBase.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace SB = KorvaneModules::FeatureSideButtons;
using BackendTests::BackendProcess;

class SideButtonColumnJourney : public BackendTests::SideButtonColumnJourneyBase,
                                public ::testing::WithParamInterface<int> {
protected:
    TestSupport::TempFolder serverFolder{"side-button-column-backend"};
};

// Level 7 is past the level climb's and the battle royale's unlock levels, before the level
// rush's; at level 12 the level rush opens beside them.
TEST_P(SideButtonColumnJourney, TheOfferStandsBesideTheEventsAndNoTemplateNorTheTeamEventYet) {
    {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty());
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
    ASSERT_FALSE(server.Url().empty());
    PointTheGameAt(server.Url());
    StartAt(GetParam());
    if (HasFatalFailure()) return;
    CloseWhatOpensByItself();
    const auto settled = [&] {
        const auto ids = Column();
        return Holds(ids, "Offer") && Holds(ids, "LevelClimb");
    };
    StepUntil(settled, 1800, "the offer and the level climb in the column");
    Settle();
    Visit("home with the column");
    const std::vector<std::string> ids = Column();
    std::string shown;
    for (const std::string& id : ids)
        shown += " " + id;
    EXPECT_LE(ids.size(), 6u) << shown;
    for (const std::string& id : ids)
        EXPECT_EQ(id.find("Template"), std::string::npos) << "a feature template in the column:" << shown;
    EXPECT_TRUE(Holds(ids, "Offer")) << shown;
    // Teams open at level 20, and their event with them.
    EXPECT_FALSE(Holds(ids, "TeamCollection")) << shown;
}

INSTANTIATE_TEST_SUITE_P(Journeys, SideButtonColumnJourney, ::testing::Values(7, 12));

} // namespace

namespace {

// At level 20 teams open, and the team event takes a place: seven features run beside the day's
// offer and the no-ads offer, one more than the column holds. The sales wait for room; every running
// event keeps its button, the level rush (whose chests wait to be claimed) among them.
TEST_F(SideButtonColumnJourney, AtSevenTheSalesWaitAndEveryRunningEventKeepsItsButton) {
    {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty());
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
    ASSERT_FALSE(server.Url().empty());
    PointTheGameAt(server.Url());
    StartAt(20);
    if (HasFatalFailure()) return;
    CloseWhatOpensByItself();
    const auto settled = [&] {
        const auto ids = Column();
        return Holds(ids, "TeamCollection") && Holds(ids, "LevelClimb") && ids.size() >= 6;
    };
    StepUntil(settled, 1800, "the team event and the level climb in a full column");
    Settle();
    Visit("home at level 20 with a full column");
    const std::vector<std::string> ids = Column();
    std::string shown;
    for (const std::string& id : ids)
        shown += " " + id;
    EXPECT_LE(ids.size(), 6u) << shown;
    for (const char* event : {"SeasonPass2", "LevelClimb", "TeamCollection", "BattleRoyale", "LevelRush"})
        EXPECT_TRUE(Holds(ids, event)) << event << " is running and has no button:" << shown;
}

} // namespace
