#pragma once

namespace Codecs {
class CodecRegistry;

// The daily rewards and the daily spin wheel: configuration modules, reward lists and saved states,
// with the dictionary of calendar data both states hold.
void AddDailyRewardCodecs(CodecRegistry& registry);

} // namespace Codecs
