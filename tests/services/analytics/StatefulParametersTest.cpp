#include "services/analytics/StatefulParameters.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "services/analytics/LoggingAnalytics.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace StatefulParametersTest {

using namespace KorvaneModules;
using namespace KorvaneModules::Analytics;

// A parameter whose declared type and current value the test sets.
class ScriptedParameter final : public IStatefulParameter {
public:
    ScriptedParameter(std::string name, StatefulParameterType type, StatefulValue value)
        : name_(std::move(name)), type_(type), value(std::move(value)) {}
    StatefulValue GetValue() override { return value; }
    std::string GetName() override { return name_; }
    std::string GetDescription() override { return "scripted"; }
    StatefulParameterType GetValueType() override { return type_; }

private:
    std::string name_;
    StatefulParameterType type_;

public:
    StatefulValue value;
};

std::shared_ptr<ScriptedParameter> Param(std::string name, StatefulParameterType type, StatefulValue value) {
    return std::make_shared<ScriptedParameter>(std::move(name), type, std::move(value));
}

TEST(StatefulParameterRegistryTest, ValuesComeInRegistrationOrderWithMissingOnesAsTheirTypesDefault) {
    StatefulParameterRegistry registry;
    registry.Register(Param("ConfigVersion", StatefulParameterType::Int32, std::int32_t{7}));
    registry.Register(Param("Context", StatefulParameterType::String, std::monostate{}));
    registry.Register(Param("UserLives", StatefulParameterType::Int32, std::monostate{}));
    registry.Register(Param("IsLoopingMainLevels", StatefulParameterType::Boolean, std::monostate{}));
    registry.Register(Param("FlowLocation", StatefulParameterType::String, std::string("MainFlow")));

    const auto values = registry.CollectValues();
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[0].name, "ConfigVersion");
    EXPECT_EQ(values[0].value, JSON::Value(std::int32_t{7}));
    EXPECT_EQ(values[1].value, JSON::Value(std::string()));
    EXPECT_EQ(values[2].value, JSON::Value(std::int32_t{0}));
    EXPECT_EQ(values[3].value, JSON::Value(false));
    EXPECT_EQ(values[4].name, "FlowLocation");
    EXPECT_EQ(values[4].value, JSON::Value(std::string("MainFlow")));
}

TEST(StatefulParameterRegistryTest, ASecondParameterOfTheSameNameIsRefused) {
    StatefulParameterRegistry registry;
    registry.Register(Param("Context", StatefulParameterType::String, std::string("main")));
    EXPECT_THROW(registry.Register(Param("Context", StatefulParameterType::String, std::string("other"))),
                 StatefulParameterAlreadyRegisteredException);
    EXPECT_EQ(registry.CollectValues().size(), 1u);
}

TEST(StatefulParameterRegistryTest, AValueOfAnotherTypeNamesTheParameterAndBothTypes) {
    struct Case {
        StatefulParameterType declared;
        StatefulValue value;
        const char* message;
    };
    const Case cases[] = {
        {StatefulParameterType::Int32, std::string("3"),
         "Parameter P has value of type String but expected type is Int32"},
        {StatefulParameterType::String, true,
         "Parameter P has value of type Boolean but expected type is String"},
        {StatefulParameterType::Boolean, std::int32_t{1},
         "Parameter P has value of type Int32 but expected type is Boolean"},
    };
    for (const Case& c : cases) {
        StatefulParameterRegistry registry;
        registry.Register(Param("P", c.declared, c.value));
        try {
            (void)registry.CollectValues();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const System::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(LoggingAnalyticsStatefulTest, EveryLoggedEventCarriesTheCurrentValuesAndAWrongTypeIsAnError) {
    TestSupport::LogCapture logs;
    auto registry = std::make_shared<StatefulParameterRegistry>();
    auto lives = Param("UserLives", StatefulParameterType::Int32, std::int32_t{5});
    registry->Register(Param("Context", StatefulParameterType::String, std::string("main")));
    registry->Register(lives);
    LoggingAnalytics analytics(registry);

    analytics.LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>("E", "S"));
    lives->value = std::int32_t{4};
    analytics.LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>("E", "S"));
    lives->value = std::string("four");
    analytics.LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>("E", "S"));

    ASSERT_EQ(logs.Lines().size(), 4u);
    EXPECT_EQ(logs.Lines()[0].message,
              "Event clientError (Debug) errorName=\"E\" stackTrace=\"S\" | Context=\"main\" UserLives=5");
    EXPECT_EQ(logs.Lines()[1].message,
              "Event clientError (Debug) errorName=\"E\" stackTrace=\"S\" | Context=\"main\" UserLives=4");
    EXPECT_EQ(logs.Lines()[2].level, KorvaneLogging::Level::Error);
    EXPECT_EQ(logs.Lines()[2].message,
              "Parameter UserLives has value of type String but expected type is Int32");
    // The event itself is still logged.
    EXPECT_EQ(logs.Lines()[3].level, KorvaneLogging::Level::Info);
}

// An event whose one required parameter has no value.
class Unfinished final : public KorvaneAnalytics::AnalyticsEvent {
public:
    std::string EventName() const override { return "unfinished"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override {
        return {{"Done", JSON::Value(true), true},
                {"Seconds", JSON::Value(), true},
                {"Note", JSON::Value(), false}};
    }
};

TEST(LoggingAnalyticsStatefulTest, ARequiredParameterWithoutValueIsReportedAndTheEventStillLogged) {
    TestSupport::LogCapture logs;
    LoggingAnalytics().LogEvent(std::make_shared<Unfinished>());
    ASSERT_EQ(logs.Lines().size(), 2u);
    EXPECT_EQ(logs.Lines()[0].level, KorvaneLogging::Level::Warning);
    EXPECT_EQ(logs.Lines()[0].message, "Event unfinished is missing the required parameter Seconds");
    EXPECT_EQ(logs.Lines()[1].message, "Event unfinished Done=true Seconds=null");
}

} // namespace StatefulParametersTest
