#pragma once

#include "backend/service/BackendService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Backend {

// The support paths the server answers; every one takes a registered device.
const std::vector<std::string>& SupportPaths();

// A small support desk: one thread per device in one JSON document ("threads" by device uid), so
// that the state file keeps it as it is. It greets the first message, answers each later one half
// a minute on and gives coins once; it records the "meta" it was sent. Not thread-safe, like the
// service that owns it.
class SupportDesk {
public:
    static constexpr std::int64_t ReplyDelaySeconds = 30;
    static constexpr std::int32_t GiftCoins = 100;
    static constexpr std::size_t MaxBodyLength = 4000;
    // A message's "meta" and attachments as sent, and a whole thread, are bounded like every other
    // record: one past them is refused (-9) rather than kept, so that the thread stays storable.
    static constexpr std::size_t MaxMetaBytes = 16u << 10;
    static constexpr std::size_t MaxAttachmentsBytes = 4u << 10;
    static constexpr std::size_t MaxThreadBytes = 1u << 20;

    // The upload forms point at objectStoreUrl, the object store's address ending in '/'.
    SupportDesk(KorvaneModules::JSON::Hashtable& document, std::function<std::string(const char*)> nextId,
                std::int64_t now, std::string objectStoreUrl = "/object-store/")
        : document_(document), nextId_(std::move(nextId)), now_(now),
          objectStoreUrl_(std::move(objectStoreUrl)) {}

    // A copy of progress the desk offers each thread once, as a message with a pending backup.
    void OfferBackup(std::string userSettingsDocument) { backupOffer_ = std::move(userSettingsDocument); }

    Answer Handle(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                  const std::string& deviceUid);

private:
    KorvaneModules::JSON::Hashtable& Thread(const std::string& deviceUid);
    KorvaneModules::JSON::ArrayList& Messages(KorvaneModules::JSON::Hashtable& thread);
    // Replies whose time has come join the thread.
    void Deliver(KorvaneModules::JSON::Hashtable& thread);
    KorvaneModules::JSON::Hashtable NewMessage(const char* sender, std::string body);

    KorvaneModules::JSON::Hashtable& document_;
    std::function<std::string(const char*)> nextId_;
    std::int64_t now_;
    std::string objectStoreUrl_;
    std::optional<std::string> backupOffer_;
};

} // namespace Backend
