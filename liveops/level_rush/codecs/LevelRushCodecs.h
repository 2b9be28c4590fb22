#pragma once

namespace Codecs {
class CodecRegistry;

// Level rush's feature meta data, configuration module, and the player's instance and type states.
void AddLevelRushCodecs(CodecRegistry& registry);

} // namespace Codecs
