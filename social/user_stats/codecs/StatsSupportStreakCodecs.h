#pragma once

namespace Codecs {
class CodecRegistry;

// The player's statistics, the user-support configuration and the win streak's configuration and
// state, with the dictionary of long.
void AddStatsSupportStreakCodecs(CodecRegistry& registry);

} // namespace Codecs
