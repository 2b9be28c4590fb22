/*
 * Fills the registry it is handed with the record types and containers of several modules, in one
 * pass and without state of its own. Most types are registered by their template argument alone.
 * ParameterInfo goes through a named property accessor instead, which gives its parameter type as
 * a string value and sets it from one; that accessor is added before the registration that refers
 * to it by name.
 */
#include "story/story_progress/codecs/ProgressionAndModuleCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/daily_reward_common/DailyRewardData.h"
#include "liveops/progression_features/ProgressionFeatureRecords.h"
#include "liveops/tournament_bots/TournamentBotsRecords.h"
#include "services/analytics_module/RuntimeEventDefinition.h"
#include "story/story_progress/StoryRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace Codecs {

void AddProgressionAndModuleCodecs(CodecRegistry& registry) {
    using namespace FeaturesCommon::ProgressionFeature;
    using namespace KorvaneModules::KorvaneAnalyticsModule;
    using namespace KorvaneModules::TournamentBots;
    using KorvaneModules::Story::ChapterState;

    registry.Register<AutoShowViewBehaviour>();
    registry.Register<ProgressionFeatureConfigEntry>();
    registry.Register<ProgressionFeaturesConfig>();
    registry.Register<ProgressionFeaturesPersistableState>();
    registry.Register<KorvaneModules::DailyRewardCommon::DailyRewardData>();
    registry.Register<ChapterState>();
    registry.Register<RuntimeEventDefinition>();
    registry.Register<TournamentBotsFeatureData>();

    // Containers are registered as types of their own, next to their element types, since a vector
    // or map of a record is a distinct C++ type.
    registry.Register<std::vector<ProgressionFeatureConfigEntry>>();
    registry.Register<System::OrderedMap<std::string, bool>>();
    registry.Register<System::OrderedMap<std::string, std::optional<std::string>>>();
    // Using the alias keeps this registration in step with the type of StoryState's field if the
    // map type changes.
    registry.Register<KorvaneModules::Story::StoryState::Stories>();
    registry.Register<EventDefinitions>();
    registry.Register<FeaturesBotsData>();

    // What these records hold of the analytics and bot modules' own records: the least they need.
    registry.Register<GlobalStateParamInfo>();
    // Both functions receive untyped pointers and cast them without a check, so the type named in
    // typeid and the type in the two casts have to stay the same.
    registry.AddPropertyAccessor(typeid(ParameterInfo), "ParameterTypeString",
                                 {[](const void* record) {
                                      const auto& type = ParameterInfoProperties::GetParameterTypeString(
                                          *static_cast<const ParameterInfo*>(record));
                                      // An absent string becomes a default-constructed Value, not
                                      // a Value holding an empty string.
                                      return type ? Value(*type) : Value();
                                  },
                                  [](void* record, const Value& data) {
                                      ParameterInfoProperties::SetParameterTypeString(
                                          *static_cast<ParameterInfo*>(record), Rules::DecodeString(data));
                                  }});
    // The second string must match the accessor name added above letter for letter, as nothing at
    // compile time ties the two together.
    registry.RegisterWithProperties<ParameterInfo>({{"parameterType", "ParameterTypeString", 2}});
    registry.Register<TournamentBotScoreEntry>();
    registry.Register<TournamentBotPersistentData>();
    registry.Register<std::vector<GlobalStateParamInfo>>();
    registry.Register<std::vector<ParameterInfo>>();
    registry.Register<std::vector<TournamentBotScoreEntry>>();
    registry.Register<std::vector<TournamentBotPersistentData>>();
}

} // namespace Codecs
