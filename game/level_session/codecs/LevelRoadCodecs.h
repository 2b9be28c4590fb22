#pragma once

namespace Codecs {
class CodecRegistry;

// Level rewards, the map's level difficulty, the chest variant, the game's level-rush records and
// the pre-level configuration. It registers the level session's record with the rewards', so it
// lives in the level session, which is above the level rewards.
void AddLevelRoadCodecs(CodecRegistry& registry);

} // namespace Codecs
