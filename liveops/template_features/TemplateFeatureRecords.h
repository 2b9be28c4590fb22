#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The three templates a new server-scheduled feature starts from: the same meta data and type state,
// instance states of their own.

namespace Client::TemplateFeature {

// One end reward: the text form of a game item id and an amount.
struct TemplateFeatureRewardItem {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

struct TemplateFeatureMetaData final : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    std::optional<std::vector<TemplateFeatureRewardItem>> EndRewards;
};

struct TemplateFeatureInstanceCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    std::int32_t LevelsWon = 0;
    bool RewardsClaimed = false;
    bool IntroSeen = false;
};

struct TemplateFeatureTypeCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateFeatureRewardItem>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateFeatureMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateFeatureInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateFeatureTypeCustomData>& r);

} // namespace Client::TemplateFeature

namespace Client::TemplateMiniGameFeature {

// One end reward: the text form of a game item id and an amount.
struct TemplateMiniGameFeatureRewardItem {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

struct TemplateMiniGameFeatureMetaData final : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    std::optional<std::vector<TemplateMiniGameFeatureRewardItem>> EndRewards;
};

struct TemplateMiniGameFeatureInstanceCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    std::int32_t Energy = 0;
    bool RewardsClaimed = false;
    bool IntroSeen = false;
};

struct TemplateMiniGameFeatureTypeCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateMiniGameFeatureRewardItem>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateMiniGameFeatureMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateMiniGameFeatureInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateMiniGameFeatureTypeCustomData>& r);

} // namespace Client::TemplateMiniGameFeature

namespace Client::TemplateProgressionFeature {

// One end reward: the text form of a game item id and an amount.
struct TemplateProgressionFeatureRewardItem {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

struct TemplateProgressionFeatureMetaData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    std::optional<std::vector<TemplateProgressionFeatureRewardItem>> EndRewards;
};

struct TemplateProgressionFeatureInstanceCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    std::int32_t LevelsWon = 0;
    bool RewardsClaimed = false;
};

struct TemplateProgressionFeatureTypeCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateProgressionFeatureRewardItem>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateProgressionFeatureMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateProgressionFeatureInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateProgressionFeatureTypeCustomData>& r);

} // namespace Client::TemplateProgressionFeature
