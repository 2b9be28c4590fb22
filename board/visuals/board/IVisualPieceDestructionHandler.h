#pragma once

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPool;
}

namespace BoardEngine {

// A part of a piece view that takes over the view's disposal when its piece leaves the board:
// the view is released to `pool` when the part is done with it, not at once.
class IVisualPieceDestructionHandler {
public:
    virtual ~IVisualPieceDestructionHandler() = default;
    virtual void DoDestroy(KorvaneModules::PersistentObjectPooling::IPersistentObjectPool& pool) = 0;
};

} // namespace BoardEngine
