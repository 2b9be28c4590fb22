/*
 * Describes the templates' reward, meta data, instance state and type state records to the JSON
 * layer, one DescribeJson overload per record type. Each overload gives the record a full dotted
 * name and binds its JSON keys to members. The meta data and state records also name their feature
 * manager base, while the reward items stand alone. The three namespaces repeat one pattern and
 * differ in the instance state they keep.
 */
#include "liveops/template_features/TemplateFeatureRecords.h"

using KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData;
using KorvaneModules::FeatureManager::DataClasses::FeatureMetaData;
using KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData;

namespace Client::TemplateFeature {

// Id is optional and Amount starts at 0. ActiveEndRewards turns an absent Id into empty text and
// still adds an entry for it, so the reward list keeps its length.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateFeatureRewardItem>& r) {
    r.Name("Client.TemplateFeature.TemplateFeatureRewardItem")
        .Field("Id", &TemplateFeatureRewardItem::Id)
        .Field("Amount", &TemplateFeatureRewardItem::Amount);
}

// The EndRewards key, like Id in its items, is also spelled out in QualifyRewardIds, which edits
// the raw table before it is decoded. Renaming a key here alone would leave the version 1 upgrade
// looking for the old one.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateFeatureMetaData>& r) {
    r.Name("Client.TemplateFeature.TemplateFeatureMetaData")
        .Field("EndRewards", &TemplateFeatureMetaData::EndRewards)
        .Base<FeatureMetaData>();
}

// These fields travel together when TemplateHandlerBase merges states, because it picks a whole
// instance. With LevelsWon as its Progress, 3 locally against 5 in the cloud takes the cloud's
// RewardsClaimed and IntroSeen too.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateFeatureInstanceCustomData>& r) {
    r.Name("Client.TemplateFeature.TemplateFeatureInstanceCustomData")
        .Field("LevelsWon", &TemplateFeatureInstanceCustomData::LevelsWon)
        .Field("RewardsClaimed", &TemplateFeatureInstanceCustomData::RewardsClaimed)
        .Field("IntroSeen", &TemplateFeatureInstanceCustomData::IntroSeen)
        .Base<FeatureInstanceCustomData>();
}

// The type state adds no fields of its own, so its description is just the name and the base.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateFeatureTypeCustomData>& r) {
    r.Name("Client.TemplateFeature.TemplateFeatureTypeCustomData").Base<FeatureTypeCustomData>();
}

} // namespace Client::TemplateFeature

namespace Client::TemplateMiniGameFeature {

// Same keys as the other templates' reward items, but a separate type with its own registered
// name.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateMiniGameFeatureRewardItem>& r) {
    r.Name("Client.TemplateMiniGameFeature.TemplateMiniGameFeatureRewardItem")
        .Field("Id", &TemplateMiniGameFeatureRewardItem::Id)
        .Field("Amount", &TemplateMiniGameFeatureRewardItem::Amount);
}

// ActiveEndRewards reads EndRewards as an optional list: absent and empty both give no rewards.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateMiniGameFeatureMetaData>& r) {
    r.Name("Client.TemplateMiniGameFeature.TemplateMiniGameFeatureMetaData")
        .Field("EndRewards", &TemplateMiniGameFeatureMetaData::EndRewards)
        .Base<FeatureMetaData>();
}

// Energy takes the place of LevelsWon as this template's counter.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateMiniGameFeatureInstanceCustomData>& r) {
    r.Name("Client.TemplateMiniGameFeature.TemplateMiniGameFeatureInstanceCustomData")
        .Field("Energy", &TemplateMiniGameFeatureInstanceCustomData::Energy)
        .Field("RewardsClaimed", &TemplateMiniGameFeatureInstanceCustomData::RewardsClaimed)
        .Field("IntroSeen", &TemplateMiniGameFeatureInstanceCustomData::IntroSeen)
        .Base<FeatureInstanceCustomData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateMiniGameFeatureTypeCustomData>& r) {
    r.Name("Client.TemplateMiniGameFeature.TemplateMiniGameFeatureTypeCustomData")
        .Base<FeatureTypeCustomData>();
}

} // namespace Client::TemplateMiniGameFeature

namespace Client::TemplateProgressionFeature {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateProgressionFeatureRewardItem>& r) {
    r.Name("Client.TemplateProgressionFeature.TemplateProgressionFeatureRewardItem")
        .Field("Id", &TemplateProgressionFeatureRewardItem::Id)
        .Field("Amount", &TemplateProgressionFeatureRewardItem::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateProgressionFeatureMetaData>& r) {
    r.Name("Client.TemplateProgressionFeature.TemplateProgressionFeatureMetaData")
        .Field("EndRewards", &TemplateProgressionFeatureMetaData::EndRewards)
        .Base<FeatureMetaData>();
}

// There is no IntroSeen here, unlike in the other two instance states.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateProgressionFeatureInstanceCustomData>& r) {
    r.Name("Client.TemplateProgressionFeature.TemplateProgressionFeatureInstanceCustomData")
        .Field("LevelsWon", &TemplateProgressionFeatureInstanceCustomData::LevelsWon)
        .Field("RewardsClaimed", &TemplateProgressionFeatureInstanceCustomData::RewardsClaimed)
        .Base<FeatureInstanceCustomData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TemplateProgressionFeatureTypeCustomData>& r) {
    r.Name("Client.TemplateProgressionFeature.TemplateProgressionFeatureTypeCustomData")
        .Base<FeatureTypeCustomData>();
}

} // namespace Client::TemplateProgressionFeature
