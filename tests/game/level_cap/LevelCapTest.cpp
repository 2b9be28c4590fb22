/*
 * Checks how a configured last level limits the main level database and the end-of-content loop. A
 * fixture registers two databases with different counts and shares one config getter, so a test
 * changes the cap by swapping the getter's config. Requests then pass through the capped getter or
 * the loop wrapper, which consult the same cap object. Further tests cover wrapper identity, the
 * composer and decoding from JSON.
 */
#include "game/level_cap/LevelCap.h"

#include "core/json/JsonSerializer.h"
#include "game/gameboard_level_database/GameboardMockLevelDatabase.h"

#include <gtest/gtest.h>

namespace LevelCapTest {

using namespace Client::LevelCap;
using namespace KorvaneModules;
using BrisevaleGameboardGameCore::LevelDatabase::BrisevaleGameboardGameCoreMockLevelDatabase;

// Hands back whatever pointer sits in config at the moment of the call. It starts out null, which
// stands for having no configuration, and tests replace it between calls.
class FakeConfigGetter final : public Configuration::IConfigGetter<LevelCapConfig> {
public:
    std::shared_ptr<LevelCapConfig> config;
    std::shared_ptr<LevelCapConfig> Get() override { return config; }
};

class FixedLoop final : public GamesHub::IEocLoopConfiguration {
public:
    explicit FixedLoop(bool loop) : loop_(loop) {}
    bool HasEocLoop() const override { return loop_; }

private:
    bool loop_;
};

class NamedDatabase final : public LevelAbstractions::ILevelDatabase {
public:
    NamedDatabase(std::string id, std::int32_t count) : id_(std::move(id)), count_(count) {}
    std::string Id() const override { return id_; }
    std::int32_t NumAvailableLevels() const override { return count_; }
    // The index goes straight to the inner mock and is not compared with count_, so a proxy past
    // the reported count can still be asked for.
    std::shared_ptr<LevelAbstractions::ILevelProxy> GetProxy(std::int32_t index) override {
        return inner_.GetProxy(index);
    }

private:
    std::string id_;
    std::int32_t count_;
    BrisevaleGameboardGameCoreMockLevelDatabase inner_;
};

std::shared_ptr<LevelCapConfig> Config(bool enabled, std::int32_t last) {
    auto config = std::make_shared<LevelCapConfig>();
    config->Enabled = enabled;
    config->LastPlayableLevelNumber = last;
    return config;
}

class LevelCapFixture : public ::testing::Test {
protected:
    // The members below have their initializers run before this body, so registry already exists
    // here. The counts 1200 and 40 differ so that a result shows which database answered.
    LevelCapFixture() {
        registry->Register(std::make_shared<NamedDatabase>("BrisevaleGameboardGameCoreLevelDatabase", 1200));
        registry->Register(std::make_shared<NamedDatabase>("bonus", 40));
    }
    // Builds a new getter on each call, so a check that the wrapper is kept has to ask the same
    // getter twice.
    std::shared_ptr<LevelCappedLevelDatabaseGetter> Getter() {
        return std::make_shared<LevelCappedLevelDatabaseGetter>(registry, cap,
                                                                "BrisevaleGameboardGameCoreLevelDatabase");
    }

    // Declaration order matters: cap is built from configGetter, so configGetter must come first.
    std::shared_ptr<FakeConfigGetter> configGetter = std::make_shared<FakeConfigGetter>();
    std::shared_ptr<ConfigLevelCap> cap = std::make_shared<ConfigLevelCap>(configGetter);
    std::shared_ptr<LevelAbstractions::LevelDatabaseGetter> registry =
        std::make_shared<LevelAbstractions::LevelDatabaseGetter>();
};

TEST_F(LevelCapFixture, TheCapLimitsTheMainCountAndAnyCapStopsTheLoop) {
    struct Case {
        std::shared_ptr<LevelCapConfig> config;
        bool innerLoop;
        std::int32_t expectedCount;
        bool expectedLoop;
    };
    // The cap applies when the config is enabled and its number is above zero; the count is then
    // the smaller of the two. A cap of 2000 leaves 1200 levels but still turns the loop off, while
    // 0, -4, a disabled config or null pass both inner values through.
    const Case cases[] = {
        {nullptr, true, 1200, true},
        {Config(true, 0), true, 1200, true},
        {Config(true, -4), false, 1200, false},
        {Config(false, 150), true, 1200, true},
        {Config(true, 150), true, 150, false},
        {Config(true, 2000), true, 1200, false},
        {Config(true, 1), true, 1, false},
    };
    // One getter serves all the rows, so a cap remembered from an earlier row would make a later
    // one fail.
    auto getter = Getter();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        configGetter->config = cases[i].config;
        LevelCapEocLoopConfiguration loop(std::make_shared<FixedLoop>(cases[i].innerLoop), cap);
        EXPECT_EQ(getter->Get("BrisevaleGameboardGameCoreLevelDatabase")->NumAvailableLevels(),
                  cases[i].expectedCount);
        EXPECT_EQ(loop.HasEocLoop(), cases[i].expectedLoop);
    }
}

TEST_F(LevelCapFixture, OnlyTheMainDatabaseIsWrappedAndTheWrapperIsKept) {
    configGetter->config = Config(true, 10);
    auto getter = Getter();
    // The other database comes back as the very pointer that was registered, and its 40 levels
    // stay 40 under a cap of 10.
    auto bonus = getter->Get("bonus");
    EXPECT_EQ(bonus, registry->Get("bonus"));
    EXPECT_EQ(bonus->NumAvailableLevels(), 40);

    auto main = getter->Get("BrisevaleGameboardGameCoreLevelDatabase");
    EXPECT_NE(main, registry->Get("BrisevaleGameboardGameCoreLevelDatabase"));
    EXPECT_EQ(main->Id(), "BrisevaleGameboardGameCoreLevelDatabase");
    EXPECT_EQ(getter->Get("BrisevaleGameboardGameCoreLevelDatabase"), main);
    EXPECT_NE(main->GetProxy(500), nullptr) << "the cap limits the count, not the proxies";

    // The wrapper obtained under the cap of 10 is reused here without asking the getter again.
    configGetter->config = Config(true, 700);
    EXPECT_EQ(main->NumAvailableLevels(), 700) << "the cap is read at every call";
    EXPECT_THROW(getter->Get("unknown"), System::KeyNotFoundException);
}

TEST_F(LevelCapFixture, TheComposerWrapsWhatItReceives) {
    // Without a configuration factory there is no cap.
    LevelCapSystemComposer composer(registry, std::make_shared<FixedLoop>(true), nullptr);
    EXPECT_EQ(
        composer.levelDatabaseGetter->Get("BrisevaleGameboardGameCoreLevelDatabase")->NumAvailableLevels(),
        1200);
    EXPECT_TRUE(composer.eocLoopConfiguration->HasEocLoop());
}

TEST(LevelCapConfigForm, TheModuleCapsAtItsLastPlayableLevel) {
    std::shared_ptr<LevelCapConfig> config =
        JsonSerializer::Decode<LevelCapConfig>(R"({"Enabled": true, "lastPlayableLevelNumber": 300})");
    ASSERT_NE(config, nullptr);
    auto getter = std::make_shared<FakeConfigGetter>();
    getter->config = config;
    // The JSON spells one key with a capital and the other without, and the number must still
    // arrive as 300 through the decoded config.
    EXPECT_EQ(ConfigLevelCap(getter).LastPlayableLevelNumber(), 300);
    // A null getter is accepted and yields 0, the same number that means no cap in the table
    // above.
    EXPECT_EQ(ConfigLevelCap(nullptr).LastPlayableLevelNumber(), 0);
}

} // namespace LevelCapTest
