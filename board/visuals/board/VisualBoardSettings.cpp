/*
 * Looks up the template for a piece id through one shared wrapper, so both overloads answer a
 * failed lookup the same way: an error is logged and the placeholder template is returned.
 */
#include "board/visuals/board/VisualBoardSettings.h"

#include "base/logging/Log.h"
#include "board/visuals/board/LogCategory.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <exception>

namespace BoardEngine {

namespace {

// An unlisted id is a content fault: it must show as a visible placeholder, never stop the tick.
template <class Lookup> const Engine::GameObject* OrMissing(Lookup lookup) {
    // Only exceptions derived from std::exception are turned into the placeholder; anything else
    // thrown by the lookup still reaches the caller.
    try {
        return lookup();
    } catch (const std::exception& e) {
        KorvaneModules::KorvaneLogging::Log::Error(VisualBoardLogging::LogCategory::Instance(), [&] {
            return std::string(e.what()) + "; showing it as missing";
        });
        // Checked before loading, because this runs outside the try block. With no placeholder
        // registered the result is null, so callers must allow for that.
        return Engine::ObjectTemplates::Contains(VisualBoardSettings::MissingPieceTemplate)
                   ? Engine::ObjectTemplates::Load(VisualBoardSettings::MissingPieceTemplate)
                   : nullptr;
    }
}

} // namespace

const Engine::GameObject* VisualBoardSettings::GetVisualPrefab(const std::string& id) const {
    return OrMissing([&] { return visualPieceCollection->GetVisualPiece(id); });
}

const Engine::GameObject* VisualBoardSettings::GetVisualPrefab(const std::string& id,
                                                               const std::string& overrideId) const {
    return OrMissing([&] { return visualPieceCollection->GetVisualPiece(id, overrideId); });
}

} // namespace BoardEngine
