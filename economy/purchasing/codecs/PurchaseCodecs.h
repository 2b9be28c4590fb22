#pragma once

namespace Codecs {
class CodecRegistry;

// The store configuration and the paying-user state of the in-app purchase module, and the store
// and free purchases beside the coin purchase under the purchase base, the purchase-tracking
// configuration and the tracked transactions.
void AddPurchaseCodecs(CodecRegistry& registry);

} // namespace Codecs
