#pragma once

#include "board/rules/element_support/ElementModule.h"
#include "core/json/Value.h"

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;

class HittableSpawner;
class PieceComponentFactories;
class SettingsReader;
struct HittableSpawnerSpawningSettings;

// "HittableSpawner" and the blocker that keeps spawns off a cell, under the names the piece
// definition files use.
void RegisterHittableSpawnerComponents(PieceComponentFactories& components);
// The hittable spawner's settings, read for a component of that kind named `component`.
void ReadHittableSpawnerSettings(const KorvaneModules::JSON::Hashtable& o, const char* component,
                                 HittableSpawner& c);
// The "spawningSettings" object every spawner reads, the layer spawner's too.
void ReadSpawningSettings(const SettingsReader& read, HittableSpawnerSpawningSettings& s);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem HittableSpawnerBoardSystem;

// The class a cells finder's filter names its pieces by.
extern const ElementCellsFinderClass HittableSpawnerCellsFinderClass;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule HittableSpawnerModule{.folder = "hittable_spawner",
                                                          .components = &RegisterHittableSpawnerComponents,
                                                          .system = &HittableSpawnerBoardSystem,
                                                          .cellsFinder = &HittableSpawnerCellsFinderClass};

} // namespace BoardEngine
