/*
 * Checks the values that a StatefulParametersSystemComposer puts into a shared registry, with
 * small fakes behind it for the flow stack, progression, level database and loop switch. The
 * fixture builds the composer once over those fakes; the tests then change a fake's public field
 * or raise a session event and read the result back by name. Reads go through the registry's
 * CollectValues, so a parameter is seen as a consumer would see it, including what it yields when
 * a fake throws. The fixture keeps its own shared pointers to the fakes that tests change after
 * the composer has taken them.
 */
#include "game/stateful_parameters/StatefulParameters.h"

#include "core/flows/IFlowStack.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace StatefulParametersUiTest {

using namespace KorvaneModules;
using namespace Client::StatefulParameters;
using PuzzleGames::GameCore::IFlow;

class ConfigurationVersion final : public KorvaneModules::Configuration::IConfigurationRepository {
public:
    std::int32_t GetVersion() override { return 42; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated_; }

private:
    Engine::Signal<> updated_;
};

class FlowBase : public IFlow {
public:
    Fibers::Routine Run() override { co_return; }
    void OnExit() override {}
};
// Two distinct classes are needed because FlowLocation is built from class names, without the
// namespace: one of each on the stack must read "MainFlow/LevelFlow".
class MainFlow final : public FlowBase {};
class LevelFlow final : public FlowBase {};

// The back of the vector is the top of the stack and the front is the bottom, so TraverseStack
// hands the flows out bottom first.
class Stack final : public PuzzleGames::GameCore::IFlowStack {
public:
    ChangedEvent& Changed() override { return changed_; }
    std::shared_ptr<IFlow> Top() const override { return flows.empty() ? nullptr : flows.back(); }
    void Push(std::shared_ptr<IFlow> c) override { flows.push_back(std::move(c)); }
    // Finishes without adding the flow, so a test that wants a flow on the stack must use Push or
    // the public vector.
    Fibers::Routine PushAndWait(std::shared_ptr<IFlow>) override { co_return; }
    const std::vector<std::shared_ptr<IFlow>>& TraverseStack() const override {
        if (broken) throw std::runtime_error("stack changed while walked");
        return flows;
    }
    void TerminateAll() override { flows.clear(); }

    std::vector<std::shared_ptr<IFlow>> flows;
    // Makes only TraverseStack throw; Top and Push go on working.
    bool broken = false;

private:
    ChangedEvent changed_;
};

// The completed flag and the level count stay at false and 0 here, yet the looping test expects
// true at index 100. The level count behind that answer therefore has to come from Database, not
// from this class.
class Progression final : public MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 0; }
    // The index moves before the callback runs, so a listener that reads it back gets the new
    // level. The check is needed because calling an empty std::function throws
    // std::bad_function_call.
    void Advance() {
        ++index;
        if (changed_) changed_();
    }
    std::int32_t index = 0;

private:
    std::function<void()> changed_;
};

class Database final : public LevelAbstractions::ILevelDatabase {
public:
    std::string Id() const override { return "main"; }
    std::int32_t NumAvailableLevels() const override { return available; }
    std::shared_ptr<LevelAbstractions::ILevelProxy> GetProxy(std::int32_t) override { return nullptr; }
    std::int32_t available = 100;
};

// With missing set, Get throws instead of returning null, which makes the looping parameter face
// an exception from its source.
class DatabaseGetter final : public LevelAbstractions::IMainLevelsDatabaseGetter {
public:
    std::shared_ptr<LevelAbstractions::ILevelDatabase> Get() override {
        if (missing) throw System::KeyNotFoundException("no main levels");
        return database;
    }
    std::shared_ptr<Database> database = std::make_shared<Database>();
    bool missing = false;
};

class Loop final : public GamesHub::IEocLoopConfiguration {
public:
    bool HasEocLoop() const override { return on; }
    bool on = true;
};

class Lives final : public ILivesAmountProvider {
public:
    std::int32_t GetLivesAmount() override { return 3; }
};

class ContextProvider final : public IAnalyticsContextProvider {
public:
    std::string GetContext() override { return "main"; }
};

class StatefulParametersTest : public ::testing::Test {
protected:
    StatefulParametersTest()
        : composer(registry, std::make_shared<ConfigurationVersion>(), stack, progression,
                   std::make_shared<Lives>(), std::make_shared<ContextProvider>(), sessionEvents, databases,
                   loop) {}

    // Collects all parameters afresh on each call, so a change to a fake shows in the next read.
    // An unknown name is recorded with ADD_FAILURE, because the fatal FAIL can't be used in a
    // function that returns a value; the empty value returned then lets the test carry on.
    JSON::Value Value(const std::string& name) const {
        for (const auto& value : registry->CollectValues())
            if (value.name == name) return value.value;
        ADD_FAILURE() << name << " is not registered";
        return {};
    }

    std::shared_ptr<Analytics::StatefulParameterRegistry> registry =
        std::make_shared<Analytics::StatefulParameterRegistry>();
    std::shared_ptr<Stack> stack = std::make_shared<Stack>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessionEvents =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<DatabaseGetter> databases = std::make_shared<DatabaseGetter>();
    std::shared_ptr<Loop> loop = std::make_shared<Loop>();
    // Must stay the last member: members are built in declaration order, and the constructor
    // passes it the shared pointers above.
    StatefulParametersSystemComposer composer;
};

TEST_F(StatefulParametersTest, TheSevenParametersAreRegisteredInOrderWithTheirDescriptions) {
    const auto values = registry->CollectValues();
    std::vector<std::string> names;
    for (const auto& value : values)
        names.push_back(value.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ConfigVersion", "Context", "FlowLocation", "UserProgression",
                                               "UserLives", "LevelSessionId", "IsLoopingMainLevels"}));
    // Positions 0, 1 and 4 follow the name order checked just above: ConfigVersion, Context and
    // UserLives, with the constants their fakes return.
    EXPECT_EQ(values[0].value, JSON::Value(std::int32_t{42}));
    EXPECT_EQ(values[1].value, JSON::Value(std::string("main")));
    EXPECT_EQ(values[4].value, JSON::Value(std::int32_t{3}));
    // Built on a null source, so the constructor, the description and the value type must work
    // without touching it.
    EXPECT_EQ(FlowLocationStatefulParameter(nullptr).GetDescription(),
              "A path of flows, that contains all currently active flows for the user");
    EXPECT_EQ(IsLoopingMainLevelsStatefulParameter(nullptr).GetValueType(), StatefulParameterType::Boolean);
    // A second composer over the same registry brings the same seven names again, and the registry
    // must refuse them rather than replace or repeat them.
    EXPECT_THROW(StatefulParametersSystemComposer(registry, std::make_shared<ConfigurationVersion>(), stack,
                                                  progression, std::make_shared<Lives>(),
                                                  std::make_shared<ContextProvider>(), sessionEvents,
                                                  databases, loop),
                 Analytics::StatefulParameterAlreadyRegisteredException);
}

TEST_F(StatefulParametersTest, FlowLocationIsTheStackBottomFirstByClassName) {
    EXPECT_EQ(Value("FlowLocation"), JSON::Value(std::string()));
    stack->flows.push_back(std::make_shared<MainFlow>());
    EXPECT_EQ(Value("FlowLocation"), JSON::Value(std::string("MainFlow")));
    // A null entry between two flows must leave no trace: neither an empty segment nor a doubled
    // slash.
    stack->flows.push_back(nullptr);
    stack->flows.push_back(std::make_shared<LevelFlow>());
    EXPECT_EQ(Value("FlowLocation"), JSON::Value(std::string("MainFlow/LevelFlow")));
    // The exception from the walk must end up as the text "EXCEPTION" in this one value and not
    // escape from CollectValues.
    stack->broken = true;
    EXPECT_EQ(Value("FlowLocation"), JSON::Value(std::string("EXCEPTION")));
}

TEST_F(StatefulParametersTest, LevelSessionIdAndProgressionFollowTheirEvents) {
    auto session = std::make_shared<LevelSessionRunner::LevelSessionData>(
        "session-7", LevelAbstractions::LevelPlayingContext("main", "regular", "normal"));
    EXPECT_EQ(Value("LevelSessionId"), JSON::Value(std::string()));
    sessionEvents->InvokeSessionStarted(session);
    EXPECT_EQ(Value("LevelSessionId"), JSON::Value(std::string("session-7")));
    // Ending the session must clear the id, so that values collected between levels don't carry
    // the last session's id.
    sessionEvents->InvokeSessionEnded(session);
    EXPECT_EQ(Value("LevelSessionId"), JSON::Value(std::string()));

    // The value is the level number, one above the index: index 0 gives 1, and index 1 after
    // Advance gives 2.
    EXPECT_EQ(Value("UserProgression"), JSON::Value(std::int32_t{1}));
    progression->Advance();
    EXPECT_EQ(Value("UserProgression"), JSON::Value(std::int32_t{2}));
}

TEST_F(StatefulParametersTest, LoopingNeedsEveryAvailableLevelDoneAndTheLoopOn) {
    struct Case {
        std::int32_t available;
        std::int32_t index;
        bool loopOn;
        bool missing;
        bool looping;
    };
    // The first row is the only one that loops; the next two each spoil one condition, with index
    // 99 of 100 and then the loop off. With 0 available levels, index 5 is past the count but must
    // still not loop. In the last row the database getter throws, and the answer must be false.
    const Case cases[] = {
        {100, 100, true, false, true}, {100, 99, true, false, false}, {100, 100, false, false, false},
        {0, 5, true, false, false},    {100, 100, true, true, false},
    };
    // The fakes are shared by all rows, so each row sets all four inputs. The index is assigned
    // without raising the progression event, so the parameter has to work out its answer when it
    // is read.
    for (const Case& c : cases) {
        databases->database->available = c.available;
        databases->missing = c.missing;
        progression->index = c.index;
        loop->on = c.loopOn;
        EXPECT_EQ(Value("IsLoopingMainLevels"), JSON::Value(c.looping))
            << c.available << " levels, index " << c.index << ", loop " << c.loopOn << ", missing "
            << c.missing;
    }
}

} // namespace StatefulParametersUiTest
