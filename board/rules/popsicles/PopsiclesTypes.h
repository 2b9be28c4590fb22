#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "Popsicles" under the name the piece definition files use: a two-stage container's settings, read by
// the registered "TwoStageItemsContainer" reader.
void RegisterPopsiclesComponents(PieceComponentFactories& components);

} // namespace BoardEngine
