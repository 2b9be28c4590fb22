#pragma once

namespace Codecs {
class CodecRegistry;

// Side-button containers and their priorities, live versions, the last-chance sale and the
// profile avatar.
void AddLiveopsSettingsCodecs(CodecRegistry& registry);

} // namespace Codecs
