#pragma once

namespace Codecs {
class CodecRegistry;

// Level rewards, the map's level difficulty, the chest variant, the game's level-rush records and
// the pre-level configuration.
void AddLevelRoadCodecs(CodecRegistry& registry);

} // namespace Codecs
