#pragma once

namespace Codecs {
class CodecRegistry;

// The reward-injection configuration: rule sets, rule-based items, multiplier exclusions and the
// game's settings under their concrete base.
void AddRewardInjectionCodecs(CodecRegistry& registry);

} // namespace Codecs
