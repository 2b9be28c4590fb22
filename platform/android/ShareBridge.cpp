#include "platform/android/ShareBridge.h"

#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"

namespace Android {

namespace {
// Per engine context: a test's shares go with it.
struct SharesHeld {
    std::vector<Share> all;
};
std::vector<Share>& AllShares() {
    return System::Context::Get<SharesHeld>().all;
}
} // namespace

void ShareBridge::ShareTextFiltered(const Share& share) {
    AllShares().push_back(share);
    Engine::Debug::Log("[Share] " + share.subject + ": " + share.text);
}
const std::vector<Share>& ShareBridge::Shares() {
    return AllShares();
}
void ShareBridge::Reset() {
    AllShares().clear();
}

} // namespace Android
