/*
 * Turns JSON resource files into game info and delivery objects, and derives a game's bundle from
 * them. Both FromResource functions parse through ReadObject and read their fields through Text,
 * so a broken file gives null while a missing field only gives an empty string. A delivery file
 * names its info file by resource path, and the game id in that info becomes the bundle id.
 */
#include "game/games_hub/GameCoreInfo.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "game/games_hub/LogCategory.h"
#include "platform/engine/storage/Resources.h"

namespace KorvaneModules::GamesHub {

const char* ToString(GameDownloadStrategy strategy) {
    return strategy == GameDownloadStrategy::Lazy ? "Lazy" : "Eager";
}

const char* ToString(GameBundleLocation location) {
    return location == GameBundleLocation::Cdn ? "Cdn" : "Local";
}

} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::GameCore {
namespace {

// The returned pointer points into root, which is why the caller owns root and must keep it alive
// while reading fields. Text that does not parse and JSON that is not an object both log the same
// error and give null.
const JSON::Hashtable* ReadObject(const Engine::ResourceFile& file, std::optional<JSON::Value>& root) {
    root = JSON::JsonText::Read(file.data);
    const JSON::Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [&] { return file.path + " is not a JSON object"; });
    }
    return object;
}

// A missing key and a value that is not a string are treated alike, so a number under "gameId"
// reads as empty text.
std::string Text(const JSON::Hashtable& object, std::string_view key) {
    const JSON::Value* value = object.Find(key);
    const std::string* text = value ? value->AsString() : nullptr;
    return text ? *text : std::string();
}

} // namespace

std::shared_ptr<GameCoreInfo> GameCoreInfo::FromResource(Engine::ResourceFile file) {
    std::optional<JSON::Value> root;
    const JSON::Hashtable* object = ReadObject(file, root);
    if (object == nullptr) return nullptr;
    return std::make_shared<GameCoreInfo>(Text(*object, "gameId"), Text(*object, "displayName"));
}

std::shared_ptr<GameCoreAssetDelivery> GameCoreAssetDelivery::FromResource(Engine::ResourceFile file) {
    std::optional<JSON::Value> root;
    const JSON::Hashtable* object = ReadObject(file, root);
    if (object == nullptr) return nullptr;
    std::shared_ptr<GameCoreInfo> info;
    // An info that is not named or does not load leaves the pointer null and the delivery is still
    // made; GameCoreInfoRegistry then skips it.
    if (const std::string infoPath = Text(*object, "info"); !infoPath.empty())
        info = Engine::Resources::Load<GameCoreInfo>(infoPath);
    // The comparison is exact and case-sensitive, so "lazy" gives Eager, as a missing key does.
    const auto strategy = Text(*object, "downloadStrategy") == "Lazy" ? GameDownloadStrategy::Lazy
                                                                      : GameDownloadStrategy::Eager;
    const auto location =
        Text(*object, "preferredLocation") == "Cdn" ? GameBundleLocation::Cdn : GameBundleLocation::Local;
    return std::make_shared<GameCoreAssetDelivery>(std::move(info), strategy, location,
                                                   Text(*object, "contentFolderGuid"));
}

// The list has exactly one entry. An info with the game id "chess" gives one bundle identified by
// "chess", whatever the strategy or location.
std::vector<GameCoreBundleSpec> GameCoreAssetDelivery::GetBundles() const {
    std::string id = info_ ? info_->GameId() : std::string();
    return {GameCoreBundleSpec(AssetDelivery::AssetIdentifier(std::move(id)), preferredLocation_,
                               EditorContentFolder())};
}

std::vector<AssetDelivery::AssetIdentifier> GameCoreAssetDelivery::BundleIds() const {
    std::vector<AssetDelivery::AssetIdentifier> ids;
    for (const auto& bundle : GetBundles())
        ids.push_back(bundle.BundleId());
    return ids;
}

} // namespace KorvaneModules::GamesHub::GameCore
