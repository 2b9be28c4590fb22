/*
 * Gathers the view templates of the board's elements into one constant table and hands it out as a
 * read-only span. Each row ties a folder name to the addresses of that template's Register and
 * BuilderFor functions, so code that walks the span can reach every listed element without
 * including its header. Nothing is called here; a row only holds the addresses. The table has
 * internal linkage, which makes the function at the end the one way to it from other source files.
 * A folder without a row is simply absent from the span.
 */
#include "board/visuals/board_templates/ElementViews.h"

#include "board/visuals/adjacent_switch_collectable/AdjacentSwitchCollectablePlaceholderTemplate.h"
#include "board/visuals/awning/AwningPlaceholderTemplate.h"
#include "board/visuals/blockers_with_gravity/BlockersWithGravityPlaceholderTemplate.h"
#include "board/visuals/bubble_dispenser/BubbleDispenserPlaceholderTemplate.h"
#include "board/visuals/bubble_generator/BubbleGeneratorPlaceholderTemplate.h"
#include "board/visuals/bubbles/BubblesPlaceholderTemplate.h"
#include "board/visuals/cage/CagePlaceholderTemplate.h"
#include "board/visuals/colored_blockers/ColoredBlockersPlaceholderTemplate.h"
#include "board/visuals/compass/CompassPlaceholderTemplate.h"
#include "board/visuals/consecutive_blocker/ConsecutiveBlockerPlaceholderTemplate.h"
#include "board/visuals/contiguous_blocker/ContiguousBlockerPlaceholderTemplate.h"
#include "board/visuals/dandelion_dispenser/DandelionDispenserPlaceholderTemplate.h"
#include "board/visuals/diamond/DiamondPlaceholderTemplate.h"
#include "board/visuals/drop_collector/DropCollectorPlaceholderTemplate.h"
#include "board/visuals/drop_through_blocker/DropThroughBlockerPlaceholderTemplate.h"
#include "board/visuals/endless_collector/EndlessCollectorPlaceholderTemplate.h"
#include "board/visuals/explosive_blocker/ExplosiveBlockerPlaceholderTemplate.h"
#include "board/visuals/fireworks_box/FireworksBoxPlaceholderTemplate.h"
#include "board/visuals/flower_bed/FlowerBedPlaceholderTemplate.h"
#include "board/visuals/folding_piece/FoldingPiecePlaceholderTemplate.h"
#include "board/visuals/frog/FrogPlaceholderTemplate.h"
#include "board/visuals/furnace/FurnacePlaceholderTemplate.h"
#include "board/visuals/gravity_blockers/GravityBlockersPlaceholderTemplate.h"
#include "board/visuals/hidden_compartment/HiddenCompartmentPlaceholderTemplate.h"
#include "board/visuals/jam_jar/JamJarPlaceholderTemplate.h"
#include "board/visuals/level_regions/LevelRegionsPlaceholderTemplate.h"
#include "board/visuals/mailbox/MailboxPlaceholderTemplate.h"
#include "board/visuals/mega_blocker/MegaBlockerPlaceholderTemplate.h"
#include "board/visuals/mega_multi_color_blocker/MegaMultiColorBlockerPlaceholderTemplate.h"
#include "board/visuals/metal_tube/MetalTubePlaceholderTemplate.h"
#include "board/visuals/mud_overlay/MudOverlayPlaceholderTemplate.h"
#include "board/visuals/multi_color_blocker/MultiColorBlockerPlaceholderTemplate.h"
#include "board/visuals/overlay_piece/OverlayPiecePlaceholderTemplate.h"
#include "board/visuals/owl_nest/OwlNestPlaceholderTemplate.h"
#include "board/visuals/pendant/PendantPlaceholderTemplate.h"
#include "board/visuals/popsicles/PopsiclesPlaceholderTemplate.h"
#include "board/visuals/portals/PortalsPlaceholderTemplate.h"
#include "board/visuals/pouch/PouchPlaceholderTemplate.h"
#include "board/visuals/raspberry/RaspberryPlaceholderTemplate.h"
#include "board/visuals/retractable_blocker/RetractableBlockerPlaceholderTemplate.h"
#include "board/visuals/rock/RockPlaceholderTemplate.h"
#include "board/visuals/soil_blocker/SoilBlockerPlaceholderTemplate.h"
#include "board/visuals/space_rocket/SpaceRocketPlaceholderTemplate.h"
#include "board/visuals/spawn_points/SpawnPointsPlaceholderTemplate.h"
#include "board/visuals/spreadable_blocker/SpreadableBlockerPlaceholderTemplate.h"
#include "board/visuals/switch_collectables/SwitchCollectablePlaceholderTemplate.h"
#include "board/visuals/tulip/TulipPlaceholderTemplate.h"
#include "board/visuals/unlockable_area/UnlockableAreaPlaceholderTemplate.h"
#include "board/visuals/watering_can/WateringCanPlaceholderTemplate.h"
#include "board/visuals/window/WindowPlaceholderTemplate.h"

namespace BoardEngine {

namespace {

// Each type named here needs its header included above, as the rows take the addresses of its
// functions. Five rows, drop_collector, level_regions, portals, spawn_points and unlockable_area,
// hold null in place of BuilderFor: they have something to register but offer no builder, so a
// reader must test that pointer before calling it. Of the 50 rows, 45 carry both functions. The
// folder text is a plain literal that the compiler cannot check against the type beside it:
// switch_collectables, for one, goes with SwitchCollectablePlaceholderTemplate, without the
// plural, so one name cannot be derived blindly from the other.
const ElementView kViews[] = {
    {"window", &WindowPlaceholderTemplate::Register, &WindowPlaceholderTemplate::BuilderFor},
    {"soil_blocker", &SoilBlockerPlaceholderTemplate::Register, &SoilBlockerPlaceholderTemplate::BuilderFor},
    {"switch_collectables", &SwitchCollectablePlaceholderTemplate::Register,
     &SwitchCollectablePlaceholderTemplate::BuilderFor},
    {"drop_through_blocker", &DropThroughBlockerPlaceholderTemplate::Register,
     &DropThroughBlockerPlaceholderTemplate::BuilderFor},
    {"compass", &CompassPlaceholderTemplate::Register, &CompassPlaceholderTemplate::BuilderFor},
    {"diamond", &DiamondPlaceholderTemplate::Register, &DiamondPlaceholderTemplate::BuilderFor},
    {"folding_piece", &FoldingPiecePlaceholderTemplate::Register,
     &FoldingPiecePlaceholderTemplate::BuilderFor},
    {"furnace", &FurnacePlaceholderTemplate::Register, &FurnacePlaceholderTemplate::BuilderFor},
    {"mud_overlay", &MudOverlayPlaceholderTemplate::Register, &MudOverlayPlaceholderTemplate::BuilderFor},
    {"popsicles", &PopsiclesPlaceholderTemplate::Register, &PopsiclesPlaceholderTemplate::BuilderFor},
    {"raspberry", &RaspberryPlaceholderTemplate::Register, &RaspberryPlaceholderTemplate::BuilderFor},
    {"frog", &FrogPlaceholderTemplate::Register, &FrogPlaceholderTemplate::BuilderFor},
    {"multi_color_blocker", &MultiColorBlockerPlaceholderTemplate::Register,
     &MultiColorBlockerPlaceholderTemplate::BuilderFor},
    {"jam_jar", &JamJarPlaceholderTemplate::Register, &JamJarPlaceholderTemplate::BuilderFor},
    {"endless_collector", &EndlessCollectorPlaceholderTemplate::Register,
     &EndlessCollectorPlaceholderTemplate::BuilderFor},
    {"adjacent_switch_collectable", &AdjacentSwitchCollectablePlaceholderTemplate::Register,
     &AdjacentSwitchCollectablePlaceholderTemplate::BuilderFor},
    {"hidden_compartment", &HiddenCompartmentPlaceholderTemplate::Register,
     &HiddenCompartmentPlaceholderTemplate::BuilderFor},
    {"pendant", &PendantPlaceholderTemplate::Register, &PendantPlaceholderTemplate::BuilderFor},
    {"pouch", &PouchPlaceholderTemplate::Register, &PouchPlaceholderTemplate::BuilderFor},
    {"rock", &RockPlaceholderTemplate::Register, &RockPlaceholderTemplate::BuilderFor},
    {"awning", &AwningPlaceholderTemplate::Register, &AwningPlaceholderTemplate::BuilderFor},
    {"metal_tube", &MetalTubePlaceholderTemplate::Register, &MetalTubePlaceholderTemplate::BuilderFor},
    {"bubble_dispenser", &BubbleDispenserPlaceholderTemplate::Register,
     &BubbleDispenserPlaceholderTemplate::BuilderFor},
    {"tulip", &TulipPlaceholderTemplate::Register, &TulipPlaceholderTemplate::BuilderFor},
    {"blockers_with_gravity", &BlockersWithGravityPlaceholderTemplate::Register,
     &BlockersWithGravityPlaceholderTemplate::BuilderFor},
    {"bubble_generator", &BubbleGeneratorPlaceholderTemplate::Register,
     &BubbleGeneratorPlaceholderTemplate::BuilderFor},
    {"bubbles", &BubblesPlaceholderTemplate::Register, &BubblesPlaceholderTemplate::BuilderFor},
    {"cage", &CagePlaceholderTemplate::Register, &CagePlaceholderTemplate::BuilderFor},
    {"colored_blockers", &ColoredBlockersPlaceholderTemplate::Register,
     &ColoredBlockersPlaceholderTemplate::BuilderFor},
    {"consecutive_blocker", &ConsecutiveBlockerPlaceholderTemplate::Register,
     &ConsecutiveBlockerPlaceholderTemplate::BuilderFor},
    {"contiguous_blocker", &ContiguousBlockerPlaceholderTemplate::Register,
     &ContiguousBlockerPlaceholderTemplate::BuilderFor},
    {"dandelion_dispenser", &DandelionDispenserPlaceholderTemplate::Register,
     &DandelionDispenserPlaceholderTemplate::BuilderFor},
    {"drop_collector", &DropCollectorPlaceholderTemplate::Register, nullptr},
    {"explosive_blocker", &ExplosiveBlockerPlaceholderTemplate::Register,
     &ExplosiveBlockerPlaceholderTemplate::BuilderFor},
    {"fireworks_box", &FireworksBoxPlaceholderTemplate::Register,
     &FireworksBoxPlaceholderTemplate::BuilderFor},
    {"flower_bed", &FlowerBedPlaceholderTemplate::Register, &FlowerBedPlaceholderTemplate::BuilderFor},
    {"gravity_blockers", &GravityBlockersPlaceholderTemplate::Register,
     &GravityBlockersPlaceholderTemplate::BuilderFor},
    {"level_regions", &LevelRegionsPlaceholderTemplate::Register, nullptr},
    {"mailbox", &MailboxPlaceholderTemplate::Register, &MailboxPlaceholderTemplate::BuilderFor},
    {"mega_blocker", &MegaBlockerPlaceholderTemplate::Register, &MegaBlockerPlaceholderTemplate::BuilderFor},
    {"mega_multi_color_blocker", &MegaMultiColorBlockerPlaceholderTemplate::Register,
     &MegaMultiColorBlockerPlaceholderTemplate::BuilderFor},
    {"overlay_piece", &OverlayPiecePlaceholderTemplate::Register,
     &OverlayPiecePlaceholderTemplate::BuilderFor},
    {"owl_nest", &OwlNestPlaceholderTemplate::Register, &OwlNestPlaceholderTemplate::BuilderFor},
    {"portals", &PortalsPlaceholderTemplate::Register, nullptr},
    {"retractable_blocker", &RetractableBlockerPlaceholderTemplate::Register,
     &RetractableBlockerPlaceholderTemplate::BuilderFor},
    {"space_rocket", &SpaceRocketPlaceholderTemplate::Register, &SpaceRocketPlaceholderTemplate::BuilderFor},
    {"spawn_points", &SpawnPointsPlaceholderTemplate::Register, nullptr},
    {"spreadable_blocker", &SpreadableBlockerPlaceholderTemplate::Register,
     &SpreadableBlockerPlaceholderTemplate::BuilderFor},
    {"unlockable_area", &UnlockableAreaPlaceholderTemplate::Register, nullptr},
    {"watering_can", &WateringCanPlaceholderTemplate::Register, &WateringCanPlaceholderTemplate::BuilderFor},
};

} // namespace

// Lends the table and does not copy it. A span is just a pointer and a length, cheap to return by
// value, and it stays usable until the program ends because the array has static storage. Callers
// may therefore keep the span, or pointers to its entries, and have nothing to release. The
// entries are const: a caller can read a row but cannot change it, reorder the table or fill in an
// absent builder. Repeated calls give a view of the same array, not a new one.
std::span<const ElementView> ElementViews() {
    // The array converts to a span by itself and its length comes from its type, here 50, so
    // adding or removing a row needs no count to be updated. Nothing is filtered on the way out:
    // rows with a null builder are in the span too, and a loop over it meets them.
    return kViews;
}

} // namespace BoardEngine
