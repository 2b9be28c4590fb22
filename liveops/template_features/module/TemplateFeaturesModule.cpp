/*
 * Describes the three feature templates as one module, so that a reader of the description can set
 * them up without naming their classes. It brings together the type registration functions with
 * the composers of each group, the composers to run in named phases, the codec function, the
 * custom data type names and the side button names. The parts refer to each other by string and by
 * type: a composer in a phase also appears in a group, and a custom data key also appears in the
 * codec code.
 */
#include "liveops/template_features/module/TemplateFeaturesModule.h"

#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/template_features/TemplateFeature.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateMiniGameFeature.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "liveops/template_features/TemplateProgressionFeature.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "liveops/template_features/codecs/TemplateFeatureCodecs.h"

namespace KorvaneModules::FeatureModules {

// Callers get a reference to one shared, constant description that stays valid until static
// destruction. A further template needs an entry in several of the lists below, not just in one: a
// group with its registration function, a phase, its custom data names and a side button.
const FeatureModule& TemplateFeaturesModule() {
    // Built once, on the first call, and the language makes that initialisation thread-safe.
    // FeatureInteractionAnalytics is listed only in the "TemplateFeature" group, although the
    // progression composer also takes an IFeatureInteractionAnalytics, so check the other groups
    // before removing that one. The mini game has two composers in its phase, the other templates
    // only their client composer. Each CustomData entry holds the key, the instance type and the
    // type state, in that order, with the types written as assembly-qualified names.
    static const FeatureModule module{
        .Folder = "liveops/template_features",
        .DIGroups =
            {
                {"TemplateProgressionFeature",
                 &Client::TemplateProgressionFeature::RegisterTemplateProgressionFeatureTypes,
                 {typeid(Client::TemplateProgressionFeature::TemplateProgressionFeatureSystemComposer),
                  typeid(Client::TemplateProgressionFeature::TemplateProgressionModelSystemComposer),
                  typeid(Client::TemplateProgressionFeature::TemplateProgressionFeatureAssetsSystemComposer),
                  typeid(
                      Client::TemplateProgressionFeature::TemplateProgressionFeatureClientSystemComposer)}},
                {"TemplateMiniGameFeature",
                 &Client::TemplateMiniGameFeature::RegisterTemplateMiniGameFeatureTypes,
                 {typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureSystemComposer),
                  typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureModelSystemComposer),
                  typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureClientSystemComposer),
                  typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureAssetsSystemComposer)}},
                {"TemplateFeature",
                 &Client::TemplateFeature::RegisterTemplateFeatureTypes,
                 {typeid(Client::TemplateFeature::TemplateFeatureSystemComposer),
                  typeid(Client::TemplateFeature::TemplateFeatureModelSystemComposer),
                  typeid(Client::TemplateFeature::TemplateFeatureAssetsSystemComposer),
                  typeid(Client::TemplateFeature::TemplateFeatureClientSystemComposer),
                  typeid(KorvaneModules::FeatureManager::Analytics::FeatureInteractionAnalytics)}},
            },
        // The progression copy right after the main progression's own, the other two after the
        // level climb and the tournaments.
        .Types =
            {{.Phase = "TemplateProgressionFeature",
              .Types = {typeid(
                  Client::TemplateProgressionFeature::TemplateProgressionFeatureClientSystemComposer)}},
             {.Phase = "TemplateFeatures",
              .Types = {typeid(Client::TemplateFeature::TemplateFeatureClientSystemComposer),
                        typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureClientSystemComposer),
                        typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureSystemComposer)}}},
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
