#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;

class PieceComponentFactories;

// "Mailbox" under the name the piece definition files use.
void RegisterMailboxComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem MailboxBoardSystem;

// The class a cells finder's filter names its pieces by.
extern const ElementCellsFinderClass MailboxCellsFinderClass;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule MailboxModule{.folder = "mailbox",
                                                  .components = &RegisterMailboxComponents,
                                                  .system = &MailboxBoardSystem,
                                                  .cellsFinder = &MailboxCellsFinderClass};

} // namespace BoardEngine
