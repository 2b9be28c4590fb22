#include "board/rules/mailbox/MailboxTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/mailbox/Mailbox.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterMailboxComponents(PieceComponentFactories& components) {
    components.Register("Mailbox", [](const Hashtable& o) {
        auto c = std::make_shared<Mailbox>();
        const SettingsReader read(o, "Mailbox", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("deathDelay", c->deathDelay);
        return c;
    });
}

} // namespace BoardEngine
