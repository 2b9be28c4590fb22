// The home screen's side-button columns as a player past the first levels meets them against the
// development server that ./scripts/play starts: the events down the left, the day's offer down the
// right, and no developer's feature template takes a place.
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/backend/SideButtonColumnJourneyBase.h"
#include "tests/support/journeys/UiTree.h"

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
        return Holds(Column("FeaturesRight"), "Offer") && Holds(Column(), "LevelClimb");
    };
    StepUntil(settled, 1800, "the offer and the level climb in their columns");
    Settle();
    Visit("home with the column");
    const std::vector<std::string> ids = Column();
    std::string shown;
    for (const std::string& id : ids)
        shown += " " + id;
    EXPECT_LE(ids.size(), 6u) << shown;
    for (const std::string& id : ids)
        EXPECT_EQ(id.find("Template"), std::string::npos) << "a feature template in the column:" << shown;
    EXPECT_TRUE(Holds(Column("FeaturesRight"), "Offer")) << shown;
    // Teams open at level 20, and their event with them.
    EXPECT_FALSE(Holds(ids, "TeamCollection")) << shown;
}

INSTANTIATE_TEST_SUITE_P(Journeys, SideButtonColumnJourney, ::testing::Values(7, 12));

} // namespace

namespace {

// At level 20 teams open, and the team event takes a place: seven features run beside the day's
// offer and the no-ads offer. The events fill the left column, every running one with its button;
// the sales stand in the right one, so the day's offer stays in reach however many events run (it
// left the home screen when the wheel's button came).
TEST_F(SideButtonColumnJourney, AtLevelTwentyEveryEventKeepsItsButtonAndTheDaysOfferItsOwn) {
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
        return Holds(ids, "TeamCollection") && Holds(ids, "LevelClimb") && ids.size() >= 5 &&
               Holds(Column("FeaturesRight"), "Offer");
    };
    StepUntil(settled, 1800, "the team event and the level climb on the left, the offer on the right");
    Settle();
    Visit("home at level 20 with both columns");
    const std::vector<std::string> events = Column(), sales = Column("FeaturesRight");
    std::string shown;
    for (const std::string& id : events)
        shown += " " + id;
    shown += " |";
    for (const std::string& id : sales)
        shown += " " + id;
    EXPECT_LE(events.size(), 6u) << shown;
    for (const char* event : {"SeasonPass2", "LevelClimb", "TeamCollection", "BattleRoyale", "LevelRush"})
        EXPECT_TRUE(Holds(events, event)) << event << " is running and has no button:" << shown;
    EXPECT_TRUE(Holds(sales, "Offer")) << shown;
    EXPECT_TRUE(Holds(sales, "NoAds")) << shown;
    EXPECT_FALSE(Holds(events, "Offer") || Holds(events, "NoAds")) << shown;

    // The sales' column is drawn on the screen, clear of the profile button above it and of the
    // level button below it.
    const Engine::GameObject* right = TestSupport::Journeys::FindDrawn("FeaturesRight");
    ASSERT_NE(right, nullptr);
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::width()),
                              static_cast<float>(Engine::Screen::height())};
    for (int i = 0; i < right->transform()->childCount(); ++i) {
        Engine::GameObject* button = right->transform()->GetChild(i)->gameObject();
        if (!button->activeInHierarchy()) continue;
        const Engine::Rect at = TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(button));
        EXPECT_TRUE(at.xMin() >= screen.xMin() && at.yMin() >= screen.yMin() && at.xMax() <= screen.xMax() &&
                    at.yMax() <= screen.yMax())
            << TestSupport::Journeys::ShortName(*button) << " leaves the screen";
        for (const char* other : {"ProfileButton", "LevelButton"})
            if (Engine::GameObject* o = TestSupport::Journeys::FindDrawn(other))
                EXPECT_FALSE(
                    at.Overlaps(TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(o))))
                    << TestSupport::Journeys::ShortName(*button) << " covers the " << other;
    }
}

} // namespace
