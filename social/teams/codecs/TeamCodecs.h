#pragma once

namespace Codecs {
class CodecRegistry;

// The teams configuration module with its booster tiers and help package, the team-collection
// configuration module, and the team, help and progression states of the player.
void AddTeamCodecs(CodecRegistry& registry);

} // namespace Codecs
