/*
 * Enters the level databases' interfaces, their implementations and two system composers in the
 * type registry. A single function works in two passes: it declares three interfaces in one
 * assembly, then adds classes to the client assembly, each linked to an interface it implements.
 * The two composers also get a constructor with a named parameter and named fields. No instance of
 * these classes is constructed here.
 */
#include "levels/asset_databases/LevelAssetDatabaseGlueTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "core/assets/AssetSyncEventListener.h"
#include "core/assets/ManualAssetBundles.h"
#include "levels/asset_databases/LevelAssetDatabaseAssetBundles.h"
#include "levels/asset_databases/LevelAssetDatabasesSync.h"

namespace Client::BootStrapping {

using namespace KorvaneModules;
using SystemComposition::ISystemComposer;

void RegisterLevelAssetDatabaseGlueTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto levels = registry.Assembly("com.zarozudidado.levelassetdatabases");
    // The registered name is plain text joined from two adjacent literals, so the first needs its
    // closing dot. It need not follow the C++ scope: the bundle interfaces sit in
    // LevelAssetDatabases in C++ but under LevelAssetDatabasesAssetBundleInterfaces by registered
    // name. Renaming the C++ type leaves the text as it was.
    levels.Interface<LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundlesHandler>(
        "KorvaneModules.LevelAssetDatabasesAssetBundleInterfaces."
        "ILevelAssetDatabaseManualAssetBundlesHandler");
    levels.Interface<LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundleFactory>(
        "KorvaneModules.LevelAssetDatabasesAssetBundleInterfaces."
        "ILevelAssetDatabaseManualAssetBundleFactory");
    levels.Interface<LevelAssetDatabases::ILevelAssetDatabasesSync>(
        "KorvaneModules.LevelAssetDatabases.ILevelAssetDatabasesSync");

    auto client = registry.Assembly("com.zarozudidado.client");
    client
        .Class<LevelAssetDatabaseManualAssetBundlesHandler>(
            "Client.BootStrapping.LevelAssetDatabaseManualAssetBundlesHandler")
        .Implements<LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundlesHandler>();
    client
        .Class<LevelAssetDatabaseManualAssetBundleFactory>(
            "Client.BootStrapping.LevelAssetDatabaseManualAssetBundleFactory")
        .Implements<LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundleFactory>();
    client.Class<LevelAssetDatabasesSync>("Client.BootStrapping.LevelAssetDatabasesSync")
        .Implements<LevelAssetDatabases::ILevelAssetDatabasesSync>();
    // The parameter name is given as text because C++ keeps no parameter names at run time. Fields
    // pair a text name with a member pointer, so renaming a member breaks the build here while the
    // text stays unchanged.
    client
        .Class<LevelAssetDatabaseAssetBundlesSystemComposer>(
            "Client.BootStrapping.LevelAssetDatabaseAssetBundlesSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::AssetDelivery::IManualAssetBundlesHandler>>(
            {.Parameters = {"manualAssetBundlesHandler"}})
        .Field("assetBundles", &LevelAssetDatabaseAssetBundlesSystemComposer::assetBundles)
        .Field("assetBundleFactory", &LevelAssetDatabaseAssetBundlesSystemComposer::assetBundleFactory);
    client
        .Class<LevelAssetDatabasesSyncSystemComposer>(
            "Client.BootStrapping.LevelAssetDatabasesSyncSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<ViewAssetBundles::IAssetSyncEventListener>>(
            {.Parameters = {"assetSyncEventListener"}})
        .Field("sync", &LevelAssetDatabasesSyncSystemComposer::sync);
}

} // namespace Client::BootStrapping
