#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "Mailbox" under the name the piece definition files use.
void RegisterMailboxComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem MailboxBoardSystem;

} // namespace BoardEngine
