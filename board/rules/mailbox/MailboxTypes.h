#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "Mailbox" under the name the piece definition files use.
void RegisterMailboxComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem MailboxBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule MailboxModule{
    .folder = "mailbox", .components = &RegisterMailboxComponents, .system = &MailboxBoardSystem};

} // namespace BoardEngine
