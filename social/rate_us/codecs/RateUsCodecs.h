#pragma once

namespace Codecs {
class CodecRegistry;

// The rate-us configuration with its reward lists, and the player's prompt state with the
// legacy seen flag it folds in.
void AddRateUsCodecs(CodecRegistry& registry);

} // namespace Codecs
