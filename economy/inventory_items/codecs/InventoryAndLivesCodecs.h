#pragma once

namespace Codecs {
class CodecRegistry;

// The inventory, lives and booster modules' configuration and player state, with the inventory's
// limit and regeneration entries and the dictionary of amounts.
void AddInventoryAndLivesCodecs(CodecRegistry& registry);

} // namespace Codecs
