#pragma once

namespace Codecs {

class CodecRegistry;

// The offers module's configuration and buckets, an offer's meta data with its template, sub-offers
// and their custom settings, the locations (abstract base), and the player's offer state.
void AddOffersCodecs(CodecRegistry& registry);

} // namespace Codecs
