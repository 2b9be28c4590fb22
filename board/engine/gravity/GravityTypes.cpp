/*
 * Makes the gravity classes known in two ways: the type registry gets them under fixed text names,
 * and the piece component factories get makers that turn a definition's table into a component.
 * Makers without settings ignore their table, while the portal blocker's maker reads two size
 * limits from it through a shared helper that keeps a default when no usable number comes back.
 */
#include "board/engine/gravity/GravityTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/LogCategory.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/engine/spawning/BlastShuffleSystem.h"

namespace BoardEngine {
namespace {

using KorvaneModules::JSON::Hashtable;

// A size in cells; a fraction is cut off.
std::int32_t ReadLimit(const SettingsReader& read, const char* key, std::int32_t fallback) {
    // The bounds given here, 1 to 1000, fit std::int32_t, so a number within them survives the
    // cast: 2.9 becomes 2.
    const auto number = read.Number(key, {1.0, 1000.0}, "is not a usable size; the default stays");
    return number ? static_cast<std::int32_t>(*number) : fallback;
}

} // namespace

// The names are literals, not derived from the classes, so renaming a class leaves its registered
// name as it was.
void RegisterGravityTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto a = registry.Assembly("BoardEngine");
    a.Class<Gravity>("BoardEngine.Gravity");
    a.Class<GravityBlocker>("BoardEngine.GravityBlocker");
    a.Class<GravityFallThrough>("BoardEngine.GravityFallThrough");
    a.Class<PortalBlocker>("BoardEngine.PortalBlocker");
    a.Class<GravityBusyState>("BoardEngine.GravityBusyState");
    a.Class<ShuffleBusyState>("BoardEngine.ShuffleBusyState");
    a.Class<AllowGravityState>("BoardEngine.AllowGravityState");
    a.Class<TopSpawnState>("BoardEngine.TopSpawnState");
    a.Class<PieceGravityBlockingState>("BoardEngine.PieceGravityBlockingState");
    a.Class<PortalEntryState>("BoardEngine.PortalEntryState");
    a.Class<PortalExitState>("BoardEngine.PortalExitState");
    a.Class<ShuffleReplaceBlocker>("BoardEngine.ShuffleReplaceBlocker");
    a.Class<ShuffleReplaceState>("BoardEngine.ShuffleReplaceState");
}

void RegisterGravityComponents(PieceComponentFactories& components) {
    components.Register("Gravity", [](const Hashtable&) { return std::make_shared<Gravity>(); });
    components.Register("GravityBlocker",
                        [](const Hashtable&) { return std::make_shared<GravityBlocker>(); });
    components.Register("GravityFallThrough",
                        [](const Hashtable&) { return std::make_shared<GravityFallThrough>(); });
    components.Register("ShuffleReplaceBlocker",
                        [](const Hashtable&) { return std::make_shared<ShuffleReplaceBlocker>(); });
    // The component is built first because its own initial limits serve as the fallbacks: each
    // limit is passed in as the default and then overwritten, so one can be set while the other
    // keeps its initial value.
    components.Register("PortalBlocker", [](const Hashtable& o) {
        auto blocker = std::make_shared<PortalBlocker>();
        const SettingsReader read(o, "PortalBlocker", Logging::GravityLogCategory::Instance());
        blocker->blockAtWidth = ReadLimit(read, "blockAtWidth", blocker->blockAtWidth);
        blocker->blockAtHeight = ReadLimit(read, "blockAtHeight", blocker->blockAtHeight);
        return blocker;
    });
}

} // namespace BoardEngine
