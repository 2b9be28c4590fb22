/*
 * Registers the serialisable records of the three feature templates with a codec registry and ties
 * each template's custom data types to its feature key. The same steps run once per template: four
 * record types, a vector of reward items, then the custom data call. The records come from one
 * shared header but live in three namespaces, so similar names are still distinct types.
 */
#include "liveops/template_features/codecs/TemplateFeatureCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"
#include "liveops/template_features/TemplateFeatureRecords.h"

#include <vector>

namespace Codecs {

void AddTemplateFeatureCodecs(CodecRegistry& registry) {
    using KorvaneModules::JSON::TypeOf;
    registry.Register<Client::TemplateFeature::TemplateFeatureInstanceCustomData>();
    registry.Register<Client::TemplateFeature::TemplateFeatureMetaData>();
    registry.Register<Client::TemplateFeature::TemplateFeatureRewardItem>();
    registry.Register<Client::TemplateFeature::TemplateFeatureTypeCustomData>();
    // A vector of reward items is a type of its own, so it gets its own registration besides the
    // one for the single item.
    registry.Register<std::vector<Client::TemplateFeature::TemplateFeatureRewardItem>>();
    // The key has to equal the one in the module's CustomData list. The instance type is passed
    // directly and the type state by address, so TypeOf must yield an object that outlives the
    // expression.
    BakeCustomData("template-feature", TypeOf<Client::TemplateFeature::TemplateFeatureInstanceCustomData>(),
                   &TypeOf<Client::TemplateFeature::TemplateFeatureTypeCustomData>());
    registry.Register<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureInstanceCustomData>();
    registry.Register<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureMetaData>();
    registry.Register<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureRewardItem>();
    registry.Register<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureTypeCustomData>();
    registry.Register<std::vector<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureRewardItem>>();
    BakeCustomData("template-mini-game-feature",
                   TypeOf<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureInstanceCustomData>(),
                   &TypeOf<Client::TemplateMiniGameFeature::TemplateMiniGameFeatureTypeCustomData>());
    registry.Register<Client::TemplateProgressionFeature::TemplateProgressionFeatureInstanceCustomData>();
    registry.Register<Client::TemplateProgressionFeature::TemplateProgressionFeatureMetaData>();
    registry.Register<Client::TemplateProgressionFeature::TemplateProgressionFeatureRewardItem>();
    registry.Register<Client::TemplateProgressionFeature::TemplateProgressionFeatureTypeCustomData>();
    registry
        .Register<std::vector<Client::TemplateProgressionFeature::TemplateProgressionFeatureRewardItem>>();
    // As with the other two templates, the instance data comes before the type data; both
    // arguments describe types, so their order deserves care when copying this block.
    BakeCustomData("template-progression-feature",
                   TypeOf<Client::TemplateProgressionFeature::TemplateProgressionFeatureInstanceCustomData>(),
                   &TypeOf<Client::TemplateProgressionFeature::TemplateProgressionFeatureTypeCustomData>());
}

} // namespace Codecs
