#include "board/rules/mud_overlay/MudOverlayTypes.h"

#include "board/engine/pieces/Overlay.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/hittable_spawner/HittableSpawnerTypes.h"
#include "board/rules/mud_overlay/MudOverlay.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterMudOverlayComponents(PieceComponentFactories& components) {
    components.Register("MudOverlay", [](const Hashtable&) { return std::make_shared<MudOverlay>(); });
    components.Register("Overlay", [](const Hashtable&) { return std::make_shared<Overlay>(); });
    components.Register("Raspberry", [](const Hashtable& o) {
        auto c = std::make_shared<Raspberry>();
        ReadHittableSpawnerSettings(o, "Raspberry", *c);
        return c;
    });
}

} // namespace BoardEngine
