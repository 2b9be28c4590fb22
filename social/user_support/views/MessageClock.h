#pragma once

#include "foundation/runtime_tools/DateHelper.h"

#include <memory>

namespace KorvaneModules::KorvaneCloud::RequestManagement {
class IServerInformation;
}

namespace KorvaneModules::UserSupport::View {

// What a support message's age is read against. The server stamps the messages, so its clock is
// the one to compare with: a device clock that runs behind the server's would make every message
// read "just now". The device's clock stands in until a server answer has told the game its time.
class MessageClock final : public RuntimeTools::IKorvaneDateTime {
public:
    explicit MessageClock(std::shared_ptr<KorvaneCloud::RequestManagement::IServerInformation> server,
                          std::shared_ptr<const RuntimeTools::IKorvaneDateTime> device =
                              std::make_shared<RuntimeTools::KorvaneDateTime>());
    System::DateTime UtcNow() const override;

private:
    std::shared_ptr<KorvaneCloud::RequestManagement::IServerInformation> server_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> device_;
};

} // namespace KorvaneModules::UserSupport::View
