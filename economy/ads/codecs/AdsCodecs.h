#pragma once

namespace Codecs {

class CodecRegistry;

// The ads module's configuration, its rewarded-video custom data, the mediation's ad units and
// swap, the mediation SDK set-up, interstitial rules and the no-ads offer with its state.
void AddAdsCodecs(CodecRegistry& registry);

} // namespace Codecs
