#pragma once

namespace Codecs {
class CodecRegistry;

// The teams configuration module with its booster tiers and help package, the team-collection
// configuration module, and the team, help and progression states of the player. It registers
// the records of both features, so it lives in the team collection, which is above the teams.
void AddTeamCodecs(CodecRegistry& registry);

} // namespace Codecs
