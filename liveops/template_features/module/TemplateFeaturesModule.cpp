#include "liveops/template_features/module/TemplateFeaturesModule.h"

#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateMiniGameFeature.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "liveops/template_features/codecs/TemplateFeatureCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& TemplateFeaturesModule() {
    static const FeatureModule module{
        .Folder = "liveops/template_features",
        .Types = {typeid(Client::TemplateProgressionFeature::TemplateProgressionFeatureClientSystemComposer),
                  typeid(Client::TemplateFeature::TemplateFeatureClientSystemComposer),
                  typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureClientSystemComposer),
                  typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureSystemComposer)},
        .Codecs = {{"TemplateFeatures", &::Codecs::AddTemplateFeatureCodecs}},
        .CustomData = {{"template-feature",
                        "Client.TemplateFeature.TemplateFeatureInstanceCustomData, Brisevale, "
                        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                        "Client.TemplateFeature.TemplateFeatureTypeCustomData, Brisevale, "
                        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"},
                       {"template-mini-game-feature",
                        "Client.TemplateMiniGameFeature.TemplateMiniGameFeatureInstanceCustomData, "
                        "Brisevale, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                        "Client.TemplateMiniGameFeature.TemplateMiniGameFeatureTypeCustomData, "
                        "Brisevale, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"},
                       {"template-progression-feature",
                        "Client.TemplateProgressionFeature.TemplateProgressionFeatureInstanceCustomData, "
                        "Brisevale, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                        "Client.TemplateProgressionFeature.TemplateProgressionFeatureTypeCustomData, "
                        "Brisevale, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}},
        .SideButtons = {"TemplateProgressionFeature", "TemplateFeature", "TemplateMiniGameFeature"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
