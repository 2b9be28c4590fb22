// The home screen's left column at level 20 against the development server that ./scripts/play
// starts: the team event's chest stands above the battle royale, and each button, with the caption
// under it and its badges, keeps clear of the next.
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/backend/SideButtonColumnJourneyBase.h"
#include "tests/support/journeys/UiTree.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace SB = KorvaneModules::FeatureSideButtons;
using BackendTests::BackendProcess;

// Where a button shows, its captions and badges with it: the lowest and highest screen rows drawn,
// and the height of the button itself.
struct DrawnSpan {
    float bottom = 0, top = 0, height = 0;
};

std::optional<DrawnSpan> SpanOf(Engine::GameObject& button) {
    std::optional<DrawnSpan> span;
    for (const Engine::UI::Graphic* graphic : button.GetComponentsInChildren<Engine::UI::Graphic>()) {
        if (!TestSupport::Journeys::IsDrawn(*graphic)) continue;
        const Engine::Rect drawn = TestSupport::Journeys::VisibleScreenRect(*graphic);
        if (drawn.width <= 0 || drawn.height <= 0) continue;
        if (!span) span = DrawnSpan{drawn.yMin(), drawn.yMax(), 0};
        span->bottom = std::min(span->bottom, drawn.yMin());
        span->top = std::max(span->top, drawn.yMax());
    }
    if (span)
        span->height = TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(&button)).height;
    return span;
}

class SideButtonSpacingJourney : public BackendTests::SideButtonColumnJourneyBase {
protected:
    TestSupport::TempFolder serverFolder{"side-button-spacing-backend"};
};

// A tenth of a button at least between what one button draws and what the next draws: the team
// chest's time under it touched the battle royale's button.
TEST_F(SideButtonSpacingJourney, EachButtonOfTheColumnKeepsClearOfTheNext) {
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
    StepUntil([&] { return Holds(Column(), "TeamCollection") && Holds(Column(), "BattleRoyale"); }, 1800,
              "the team chest and the battle royale in the column");
    Settle();
    Visit("home with the team chest in the column");
    Engine::GameObject* column = TestSupport::Journeys::FindDrawn("FeaturesLeft");
    ASSERT_NE(column, nullptr);
    std::vector<std::pair<std::string, DrawnSpan>> spans;
    for (int i = 0; i < column->transform()->childCount(); ++i) {
        Engine::GameObject* button = column->transform()->GetChild(i)->gameObject();
        if (!button->activeInHierarchy()) continue;
        if (auto span = SpanOf(*button)) spans.emplace_back(TestSupport::Journeys::ShortName(*button), *span);
    }
    ASSERT_GE(spans.size(), 2u);
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        const auto& [upperName, upper] = spans[i];
        const auto& [lowerName, lower] = spans[i + 1];
        EXPECT_GE(upper.bottom - lower.top, 0.1f * upper.height)
            << upperName << " is drawn down to " << upper.bottom << ", " << lowerName << " up to "
            << lower.top << " (a button is " << upper.height << " tall)";
    }
}

} // namespace
