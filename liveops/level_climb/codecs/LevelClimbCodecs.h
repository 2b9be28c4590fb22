#pragma once

namespace Codecs {
class CodecRegistry;

// The level climb's configuration module, feature meta data with its custom settings, and the
// player's instance state with its end state.
void AddLevelClimbCodecs(CodecRegistry& registry);

} // namespace Codecs
