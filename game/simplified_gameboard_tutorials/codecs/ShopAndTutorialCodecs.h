#pragma once

namespace Codecs {
class CodecRegistry;

// The shop's catalogue, the coin purchase and the purchase counts of shop entries, the simplified
// board tutorials' configuration and state, and the straight-to-multiple-levels configuration.
void AddShopAndTutorialCodecs(CodecRegistry& registry);

} // namespace Codecs
