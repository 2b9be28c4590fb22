/*
 * Gives the feature manager tests a small feature type: states with one field each, their JSON
 * descriptions, a handler, and a guard that registers the type for as long as it lives.
 */
#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureCustomDataTypes.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"

#include <cstdint>
#include <string>
#include <vector>

// A feature type of the tests' own: its instance state counts, its type state remembers a flag.
namespace FeatureStateTest {

struct TestInstanceState : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    std::int32_t Count = 0;
};
struct TestTypeState : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {
    bool Seen = false;
};

// The JSON key is "n", not the member's name, so renaming the member leaves stored text readable.
// The base record's description is included as well.
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<TestInstanceState>& r) {
    r.Name("FeatureStateTest.TestInstanceState")
        .Field("n", &TestInstanceState::Count)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData>();
}
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<TestTypeState>& r) {
    r.Name("FeatureStateTest.TestTypeState")
        .Field("seen", &TestTypeState::Seen)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData>();
}

// The default type of TestHandler and the key BakedTestType registers; both must agree for the
// states to be found.
inline constexpr const char* kTestType = "test-feature";

class TestHandler final
    : public KorvaneModules::FeatureManager::IFeatureTypeHandlerOf<
          TestInstanceState, KorvaneModules::FeatureManager::DataClasses::FeatureMetaData, TestTypeState> {
public:
    // By default the type allows a single instance at a time.
    explicit TestHandler(std::string type = kTestType, bool multiple = false)
        : type_(std::move(type)), multiple_(multiple) {}
    std::string FeatureType() const override { return type_; }
    bool AllowMultipleFeatureInstances() const override { return multiple_; }
    bool Multiple() const { return multiple_; }

private:
    std::string type_;
    bool multiple_;
};

// Bakes the test type into the custom-data table for the fixture's life, then puts the table back.
struct BakedTestType {
    using Table = KorvaneModules::FeatureManager::FeatureCustomDataTypes;
    // The table is shared by the whole process. Its entries are copied before the test type is
    // added, so the copy does not contain it.
    BakedTestType() : saved(Table::Instance().Entries()) {
        Table::Instance().Add({kTestType, &KorvaneModules::JSON::TypeOf<TestInstanceState>(),
                               &KorvaneModules::JSON::TypeOf<TestTypeState>()});
    }
    // Clears first, since adding the saved entries on top would leave the test type in the table
    // and list the others again.
    ~BakedTestType() {
        Table::Instance().Clear();
        for (const auto& entry : saved)
            Table::Instance().Add(entry);
    }
    std::vector<Table::Entry> saved;
};

} // namespace FeatureStateTest
