#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "Mailbox" under the name the piece definition files use.
void RegisterMailboxComponents(PieceComponentFactories& components);

} // namespace BoardEngine
