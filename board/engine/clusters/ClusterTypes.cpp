/*
 * Ties the cluster, colour and attack formation classes to the names that data and reflection know
 * them by. Three separate tables are filled: factories that build piece components from a
 * definition's JSON table, records that read and write runtime states in level data, and the type
 * registry with its full type names. The strings are the contract with files outside the code, so
 * renaming a class must leave them alone, while changing a string cuts off the data that uses it.
 */
#include "board/engine/clusters/ClusterTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/HitBySameColour.h"
#include "board/engine/clusters/HittableColorable.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"

#include <algorithm>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterClusterComponents(PieceComponentFactories& components) {
    // Each factory makes a new component per call and fills its public fields from the table by
    // key. The keys are spelled independently of the C++ members, so either side can be renamed
    // only if this line still joins them.
    components.Register("Colorable", [](const Hashtable& o) {
        auto c = std::make_shared<Colorable>();
        LevelJson::Read(o, "colors", c->colors);
        LevelJson::Read(o, "canTakeRandomColour", c->canTakeRandomColour);
        LevelJson::Read(o, "isRandomColorAffectedBySpawners", c->isRandomColorAffectedBySpawners);
        return c;
    });
    // The factories that leave the table unnamed build components without settings: whatever a
    // definition writes under these names is not read.
    components.Register("Matchable", [](const Hashtable&) { return std::make_shared<Matchable>(); });
    components.Register("MatchBlocker", [](const Hashtable&) { return std::make_shared<MatchBlocker>(); });
    components.Register("Cage", [](const Hashtable&) { return std::make_shared<Cage>(); });
    components.Register("HitBySameColour",
                        [](const Hashtable&) { return std::make_shared<HitBySameColour>(); });
    components.Register("HittableColorable",
                        [](const Hashtable&) { return std::make_shared<HittableColorable>(); });
    components.Register("CustomAttackFormation", [](const Hashtable& o) {
        auto c = std::make_shared<CustomAttackFormation>();
        // Reads straight into the coords of the nested formation, so in the file the list sits
        // directly under "formation" with no inner object.
        LevelJson::Read(o, "formation", c->formation.coords);
        return c;
    });
    components.Register("LineAttackFormation",
                        [](const Hashtable&) { return std::make_shared<LineAttackFormation>(); });
    components.Register("NeighbourAttackFormation",
                        [](const Hashtable&) { return std::make_shared<NeighbourAttackFormation>(); });
    components.Register("SquareAttackFormation", [](const Hashtable& o) {
        auto c = std::make_shared<SquareAttackFormation>();
        // The limit is applied after the read, so it covers whatever the file gave: 200 becomes
        // 64, and -3 becomes 0.
        LevelJson::Read(o, "size", c->size);
        // Outside data sizes the formation: keep it to what a board can hold.
        c->size = std::clamp(c->size, 0, 64);
        return c;
    });
}

void RegisterClusterStateRecords(LevelJson::Registry<IRuntimeState>& registry) {
    using F = LevelJson::FieldsOf<RandomColorGroupState>;
    // Levels written before the keys were shortened spell them "GroupID" and "Unmatchable".
    registry.Register<RandomColorGroupState>(
        "RandomColorGroupState",
        {F::Renamed(F::Member("group", &RandomColorGroupState::GroupID), "GroupID"),
         F::Renamed(F::Member("unmatchable", &RandomColorGroupState::Unmatchable), "Unmatchable")},
        {"GroupID", "Unmatchable"});
    // A rocket's direction, on a placed piece or in a spawner's preset states.
    using LineState = LineAttackFormation::State;
    // The direction goes through the state's getter and setter instead of a member pointer, so
    // loading a level takes the same path as setting the direction in code.
    registry.Register<LineState>(
        "LineAttackFormationState",
        {LevelJson::FieldsOf<LineState>::Property("d", &LineState::GetDirection, &LineState::SetDirection)});
}

void RegisterClusterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    // The assembly handle is shared by the registrations below, and each name repeats the
    // namespace in full.
    auto a = registry.Assembly("BoardEngine");
    a.Class<Colorable>("BoardEngine.Colorable");
    a.Class<HitBySameColour>("BoardEngine.HitBySameColour");
    a.Class<HittableColorable>("BoardEngine.HittableColorable");
    a.Class<Matchable>("BoardEngine.Matchable");
    a.Class<MatchableState>("BoardEngine.MatchableState");
    a.Class<MatchBlocker>("BoardEngine.MatchBlocker");
    a.Class<Cage>("BoardEngine.Cage");
    a.Class<SimpleMatchBusyState>("BoardEngine.SimpleMatchBusyState");
    a.Class<MergeBusyState>("BoardEngine.MergeBusyState");
    a.Class<MergeSpawnBusyState>("BoardEngine.MergeSpawnBusyState");
    a.Class<ClusterSystem>("BoardEngine.ClusterSystem");
    a.Class<RandomColorGroupState>("BoardEngine.RandomColorGroupState");
    a.Class<RandomMatchColorsAssignmentSystem>("BoardEngine.RandomMatchColorsAssignmentSystem");
    a.Class<LineAttackFormation>("BoardEngine.LineAttackFormation");
    // A nested type is written with a dot after its outer class, not with the C++ double colon, so
    // a lookup by name has to use the same form.
    a.Class<LineAttackFormation::State>("BoardEngine.LineAttackFormation.State");
    a.Class<CustomAttackFormation>("BoardEngine.CustomAttackFormation");
}

} // namespace BoardEngine
