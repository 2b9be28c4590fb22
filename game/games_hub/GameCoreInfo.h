#pragma once

#include "game/games_hub/GameAssetDelivery.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct ResourceFile;
}

namespace KorvaneModules::GamesHub::GameCore {

class IGameCoreInfo {
public:
    virtual ~IGameCoreInfo() = default;
    virtual const std::string& GameId() const = 0;
    // A localization source text.
    virtual const std::string& DisplayName() const = 0;
};

// Authoring data of a game core outside its code. A resource file "*.gamecoreinfo" holding
// {"gameId": text, "displayName": text}.
class GameCoreInfo final : public IGameCoreInfo {
public:
    static constexpr std::string_view Extensions[] = {".gamecoreinfo"};
    // Null, with a logged error, for a file that is not such an object.
    static std::shared_ptr<GameCoreInfo> FromResource(Engine::ResourceFile file);

    GameCoreInfo(std::string gameId, std::string displayName)
        : gameId_(std::move(gameId)), displayName_(std::move(displayName)) {}
    const std::string& GameId() const override { return gameId_; }
    const std::string& DisplayName() const override { return displayName_; }

private:
    std::string gameId_;
    std::string displayName_;
};

class GameCoreBundleSpec {
public:
    GameCoreBundleSpec(AssetDelivery::AssetIdentifier bundleId, GameBundleLocation location,
                       std::optional<std::string> editorContentFolder)
        : bundleId_(std::move(bundleId)), location_(location),
          editorContentFolder_(std::move(editorContentFolder)) {}
    const AssetDelivery::AssetIdentifier& BundleId() const { return bundleId_; }
    GameBundleLocation Location() const { return location_; }
    const std::optional<std::string>& EditorContentFolder() const { return editorContentFolder_; }

private:
    AssetDelivery::AssetIdentifier bundleId_;
    GameBundleLocation location_;
    std::optional<std::string> editorContentFolder_;
};

// How a delivered game core's content reaches the device: one automatic bundle named by the game
// id alone. A resource file "*.gamecoredelivery" holding {"info": resource path of the game's
// info asset, "downloadStrategy": "Eager" | "Lazy", "preferredLocation": "Local" | "Cdn",
// "contentFolderGuid": text}; an unknown enum name reads as the first member.
class GameCoreAssetDelivery final : public IGameAssetDelivery {
public:
    static constexpr std::string_view Extensions[] = {".gamecoredelivery"};
    static std::shared_ptr<GameCoreAssetDelivery> FromResource(Engine::ResourceFile file);

    GameCoreAssetDelivery(std::shared_ptr<GameCoreInfo> info, GameDownloadStrategy downloadStrategy,
                          GameBundleLocation preferredLocation, std::string contentFolderGuid = {})
        : info_(std::move(info)), downloadStrategy_(downloadStrategy), preferredLocation_(preferredLocation),
          contentFolderGuid_(std::move(contentFolderGuid)) {}

    std::shared_ptr<IGameCoreInfo> Info() const { return info_; }
    GameDownloadStrategy DownloadStrategy() const override { return downloadStrategy_; }
    GameBundleLocation PreferredLocation() const { return preferredLocation_; }
    std::vector<AssetDelivery::AssetIdentifier> BundleIds() const override;
    // For the authoring tools only.
    std::optional<std::string> EditorContentFolder() const { return std::nullopt; }
    std::vector<GameCoreBundleSpec> GetBundles() const;

private:
    std::shared_ptr<GameCoreInfo> info_;
    GameDownloadStrategy downloadStrategy_;
    GameBundleLocation preferredLocation_;
    std::string contentFolderGuid_;
};

} // namespace KorvaneModules::GamesHub::GameCore
