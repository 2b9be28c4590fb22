#include "platform/android/ShareBridge.h"

#include "platform/engine/core/Debug.h"

namespace Android {

namespace {
std::vector<Share>& AllShares() {
    static std::vector<Share> shares;
    return shares;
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
