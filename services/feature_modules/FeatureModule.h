#pragma once

#include "base/reflection/Forward.h"
#include "services/user_settings/IUserSettings.h"

#include <string_view>
#include <typeindex>
#include <vector>

namespace Codecs {
class CodecRegistry;
}

namespace KorvaneModules::DI {
class IDIConfiguration;
}

namespace KorvaneModules::FeatureModules {

// A run of a feature's types in the full game's type list, in the order it needs them composed.
// A run stands in its phase: a named place that the game's own part of that list holds once
// (app/composition/GameCompositionParts.h), so the phases' order is that list's and no run needs
// a number. One run stands in a phase. A run that lists no types composes its module's package and
// group types in the order the module lists them; a run lists its types only where the game's
// order differs from that. A new live event's run takes a new phase at the end of the live events'
// phases (app/composition/GameComposition.cpp) unless it must be composed before another's.
struct ComposedTypes {
    std::string_view Phase;
    std::vector<std::type_index> Types;
};

// One package entry of the container's list: its name, the function that registers its types and
// the types the container may build from it. The package table holds its entries in the
// alphabetical order of their names (the container's own rule, which no module chooses). A group
// of the game's own types is an entry of the same shape that stands among the game's own groups,
// where the game's group list names it (app/composition/ContainerTypeListParts.h: a phase of the
// group's name, once).
struct DIPackage {
    std::string_view Name;
    void (*Register)(ReflectionUtilities::TypeRegistry& registry) = nullptr;
    std::vector<std::type_index> Types;
};

// One codec family: the function that registers its records with the JSON layer.
struct CodecFamily {
    std::string_view Name;
    void (*AddCodecs)(Codecs::CodecRegistry& registry) = nullptr;
};

// One line of the baked configuration module list: the module's name and its record's type.
struct BakedConfiguration {
    std::string_view Module;
    std::string_view TypeName;
};

// One line of the feature manager's baked custom-data list: a feature type and the qualified
// names of its instance and type data.
struct CustomDataNames {
    std::string_view FeatureType;
    std::string_view InstanceData;
    std::string_view TypeData;
};

// One analytics event: the namespace and class the event catalogue lists it under, and its name.
struct AnalyticsEvent {
    std::string_view Namespace;
    std::string_view ClassName;
    std::string_view EventName;
};

// Everything a feature adds to the game, declared in one place in its own folder. The build gathers
// these from the features' module/ folders, and app/composition/GameModules.cpp adds the few that
// must stay there; the tables the game composes are read from that list, and the lists that must
// stay as shipped files are checked against it.
struct FeatureModule {
    // The folder that holds the feature, from the repository's root.
    std::string_view Folder;
    // Its entries in the container's package table.
    std::vector<DIPackage> DIPackages;
    // Its groups among the game's own types in the container's list, each where that list names it.
    std::vector<DIPackage> DIGroups;
    // Its runs of the full game's type list, each in its phase: every composer of its packages and
    // groups that the game composes comes from here.
    std::vector<ComposedTypes> Types;
    // Its codec families, in the order they register.
    std::vector<CodecFamily> Codecs;
    // Its states kept by the user-settings store.
    std::vector<Korvane::SettingsProvider> (*SettingsProviders)() = nullptr;
    std::vector<AnalyticsEvent> AnalyticsEvents;
    std::vector<BakedConfiguration> BakedConfigurations;
    std::vector<CustomDataNames> CustomData;
    // The ids of its home-screen side buttons ("FeaturesLeft").
    std::vector<std::string_view> SideButtons;
    // Its bindings among its own types and those of the layers below: which of its composers
    // answers an interface, what its composers get. A binding that hands a feature one of the
    // game's own types is the game's (app/composition). The game runs every module's bindings in
    // the list's order, inside its own; no two of them, nor one of them and one of the game's,
    // bind the same injection (GameBindingsTest).
    void (*ConfigureDI)(DI::IDIConfiguration& configuration) = nullptr;
};

} // namespace KorvaneModules::FeatureModules
