#pragma once

namespace Codecs {
class CodecRegistry;

// The end-of-content tournament's meta data and feature state, the level cap and the level-end
// continue configuration.
void AddEocAndLevelEndCodecs(CodecRegistry& registry);

} // namespace Codecs
