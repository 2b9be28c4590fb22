#pragma once

namespace Codecs {
class CodecRegistry;

// The inventory, lives and booster modules' configuration and player state, with the inventory's
// limit and regeneration entries and the dictionary of amounts. It registers the boosters' records
// with the inventory's, so it lives with the boosters, which are above the inventory and the lives.
void AddInventoryAndLivesCodecs(CodecRegistry& registry);

} // namespace Codecs
