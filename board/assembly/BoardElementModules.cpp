/*
 * Lists the rule packages that make up the board in one constant table. Each entry is a
 * BoardElementModule carrying hooks, among them a component registrar, state records and a
 * cells-finder class, and code that assembles a board walks the table once per kind of hook.
 * Adding a package here therefore brings in all its hooks together. The entry for element_support
 * is put together in this place from its own functions and a lookup that belongs to the folding
 * piece.
 */
#include "board/assembly/BoardElementModules.h"

#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableTypes.h"
#include "board/rules/bubbles/BubbleTypes.h"
#include "board/rules/colored_blocker_with_gravity/ColoredBlockerWithGravityTypes.h"
#include "board/rules/compass/CompassTypes.h"
#include "board/rules/contiguous_blocker/ContiguousBlockerTypes.h"
#include "board/rules/delayed_death/DelayedDeathTypes.h"
#include "board/rules/drop_collector/DropCollectorTypes.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/endless_collector/EndlessCollectorTypes.h"
#include "board/rules/explosive_blocker/ExplosiveBlockerTypes.h"
#include "board/rules/folding_piece/FoldingPieceTypes.h"
#include "board/rules/frog/FrogTypes.h"
#include "board/rules/furnace/FurnaceTypes.h"
#include "board/rules/gatherer/GathererTypes.h"
#include "board/rules/healable/HealableTypes.h"
#include "board/rules/hidden_compartment/HiddenCompartmentTypes.h"
#include "board/rules/hittable_spawner/HittableSpawnerTypes.h"
#include "board/rules/jam_jar/JamJarTypes.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawnerTypes.h"
#include "board/rules/mailbox/MailboxTypes.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlockerTypes.h"
#include "board/rules/mud_overlay/MudOverlayTypes.h"
#include "board/rules/multi_color_blocker/MultiColorBlockerTypes.h"
#include "board/rules/owl_nest/OwlNestTypes.h"
#include "board/rules/pendant/PendantTypes.h"
#include "board/rules/piece_compartment/PieceCompartmentTypes.h"
#include "board/rules/popsicles/PopsiclesTypes.h"
#include "board/rules/power/PowerTypes.h"
#include "board/rules/retractable_blocker/RetractableBlockerTypes.h"
#include "board/rules/seekers/SeekerTypes.h"
#include "board/rules/soil_blocker/SoilBlockerTypes.h"
#include "board/rules/space_rocket/SpaceRocketTypes.h"
#include "board/rules/special_piece_container/SpecialPieceContainerTypes.h"
#include "board/rules/spreadable/SpreadableTypes.h"
#include "board/rules/switch_collectables/SwitchCollectableTypes.h"
#include "board/rules/two_stage_items_container/TwoStageItemsContainerTypes.h"
#include "board/rules/watering_can/WateringCanTypes.h"
#include "board/rules/window/WindowTypes.h"

namespace BoardEngine {

namespace {

// The busy-damage rules the shared "BusyDamageRulesContainer" reads by name, beyond its own.
void RegisterElementSupport(PieceComponentFactories& components) {
    // The folding piece's lookup is handed over as a function pointer, so element_support can
    // resolve those rule names without including the folding piece's headers.
    RegisterElementSupportComponents(components, &FoldingPieceBusyDamageRuleNamed);
}

// element_support serves every element, so it cannot name the folding piece's busy-damage rules
// itself: its module is composed here.
constexpr BoardElementModule ElementSupportModule{.folder = "element_support",
                                                  .components = &RegisterElementSupport,
                                                  .records = &LevelJson::RegisterElementSupportStateRecords};

// Position matters, since registration runs from top to bottom: a module that reads another's
// settings has to stand below it. Being constexpr, the table is filled before any dynamic
// initialisation, so code that runs during static start-up can read it too. A package left out of
// this list gets none of its hooks called through BoardElementModules.
constexpr BoardElementModule kModules[] = {
    PowerModule,
    SeekerModule,
    HittableSpawnerModule,
    LayerHittableSpawnerModule,
    PendantModule,
    Furnace::FurnaceModule,
    CompassModule,
    FoldingPieceModule,
    DropCollectorModule,
    ColoredBlockerWithGravityModule,
    MailboxModule,
    TwoStageItemsContainerModule,
    SpecialPieceContainerModule,
    ElementSupportModule,
    DelayedDeathModule,
    BubbleModule,
    SwitchCollectableModule,
    JamJarModule,
    PieceCompartmentModule,
    RetractableBlockerModule,
    WindowModule,
    SoilBlockerModule,
    MultiColorBlockerModule,
    MegaMultiColorBlockerModule,
    MudOverlayModule,
    OwlNestModule,
    PopsiclesModule,
    WateringCanModule,
    SpreadableModule,
    HiddenCompartmentModule,
    HealableModule,
    AdjacentSwitchCollectableModule,
    EndlessCollectorModule,
    ExplosiveBlockerModule,
    ContiguousBlockerModule,
    SpaceRocketModule,
    FrogModule,
    GathererModule,
};

} // namespace

// The span views the static array without copying it, so it stays valid for the whole program and
// callers may keep it. Every caller sees the same modules in the same order.
std::span<const BoardElementModule> BoardElementModules() {
    return kModules;
}

} // namespace BoardEngine
