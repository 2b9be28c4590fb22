/*
 * Checks how a typed visuals component treats data handed to it through the untyped interface:
 * matching data reaches the typed Refresh, null is ignored and another kind throws. ColourVisuals
 * keeps a counter and the last colour it received, which tells the tests whether the typed call
 * ran. The fixture builds a new object and component for each test, so the counter starts at zero.
 */
#include "game/level_playing_visuals/LevelPlayingContextVisuals.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/math/Color.h"

#include <gtest/gtest.h>

namespace LevelPlayingContextVisualsTest {

namespace {

using namespace Client::LevelPlayingContext;

using KorvaneModules::LevelAbstractions::LevelPlayingContext;

struct ColourData final : ILevelPlayingContextVisualData {
    const LevelPlayingContext& Context() const override { return context; }
    LevelPlayingContext context{"main", "", ""};
    Engine::Color colour;
};

struct SpriteData final : ILevelPlayingContextVisualData {
    const LevelPlayingContext& Context() const override { return context; }
    LevelPlayingContext context{"", "", "hard"};
};

class ColourVisuals final : public Client::LevelPlayingVisuals::LevelPlayingContextVisuals<ColourData> {
public:
    std::vector<std::shared_ptr<ILevelPlayingContextVisualData>> Entries() const override { return {}; }
    const char* TypeName() const override { return "ColourVisuals"; }
    Engine::Color shown{1, 1, 1, 1};
    int refreshes = 0;

protected:
    void Refresh(const ColourData& data) override {
        shown = data.colour;
        ++refreshes;
    }
};

class LevelPlayingContextVisualsTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, and each of these three uses the one above it, so
    // their order must stay.
    Engine::GameObject* owner = Engine::GameObject::Create("Themed");
    ColourVisuals* typed = owner->AddComponent<ColourVisuals>();
    // Calls go through the interface because the protected typed Refresh in ColourVisuals hides
    // the overload that takes a pointer.
    ILevelPlayingContextVisuals& visuals = *typed;
};

TEST_F(LevelPlayingContextVisualsTest, MatchingDataReachesTheTypedRefresh) {
    auto data = std::make_shared<ColourData>();
    data->colour = Engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    visuals.Refresh(data);
    EXPECT_EQ(typed->refreshes, 1);
    EXPECT_EQ(typed->shown, data->colour);
}

TEST_F(LevelPlayingContextVisualsTest, NoDataKeepsWhatTheElementShows) {
    EXPECT_NO_THROW(visuals.Refresh(nullptr));
    EXPECT_EQ(typed->refreshes, 0);
    EXPECT_EQ(typed->shown, Engine::Color(1, 1, 1, 1));
}

TEST_F(LevelPlayingContextVisualsTest, DataOfAnotherKindIsAnInvalidCast) {
    // This compiles because SpriteData is also visual data; the mismatch shows only at run time.
    EXPECT_THROW(visuals.Refresh(std::make_shared<SpriteData>()), System::InvalidCastException);
    EXPECT_EQ(typed->refreshes, 0);
}

} // namespace

} // namespace LevelPlayingContextVisualsTest
