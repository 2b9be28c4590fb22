/*
 * Lets a replaceable strategy decide how assets are located and delivered, and loads bundles from
 * files. The composer asks the strategy in force for a location factory and hands it the inner
 * prerequisites and asset delivery to wrap; what comes back becomes its public fields. Bundle
 * loading stands apart from this: a loader returns a routine that leaves its bundle in a holder
 * supplied by the caller.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <string>

namespace Engine {
// Forward declarations are enough here because the inline code only passes shared_ptr objects
// along. Code that creates or uses these types needs their full headers.
class AssetBundle;
}
namespace KorvaneModules::Prerequisites {
class IPrerequisites;
}
namespace KorvaneModules::AssetDelivery {
class IAssetDelivery;
class IAssetLoader;
class IAssetLocation;
} // namespace KorvaneModules::AssetDelivery

namespace KorvaneModules::StreamingMode {

// Turns the names of an asset into a location. The editor path is part of the contract so that a
// strategy can use it, though the automatic bundle version ignores it.
class IAssetLocationFactory {
public:
    virtual ~IAssetLocationFactory() = default;
    virtual std::shared_ptr<AssetDelivery::IAssetLocation>
    Create(const std::string& editorPath, const std::string& assetName, const std::string& bundleId) = 0;
};

// Locations in automatically downloaded bundles, without tags.
class AutomaticAssetBundleLocationFactory : public IAssetLocationFactory {
public:
    std::shared_ptr<AssetDelivery::IAssetLocation>
    Create(const std::string& editorPath, const std::string& assetName, const std::string& bundleId) override;
};

// The methods with a decoratee follow the decorator pattern: an implementation may return the
// object it was given or another one that wraps it. Callers must go on with the returned object,
// not the one they passed in.
class IStreamingModeEditorStrategy {
public:
    virtual ~IStreamingModeEditorStrategy() = default;
    virtual std::shared_ptr<Prerequisites::IPrerequisites>
    WrapPrerequisites(std::shared_ptr<Prerequisites::IPrerequisites> decoratee) = 0;
    virtual std::shared_ptr<IAssetLocationFactory> CreateAssetLocationFactory() = 0;
    virtual std::shared_ptr<AssetDelivery::IAssetLoader>
    WrapAssetLoader(std::shared_ptr<AssetDelivery::IAssetLoader> decoratee) = 0;
    virtual std::shared_ptr<AssetDelivery::IAssetDelivery>
    CreateAssetDelivery(std::shared_ptr<AssetDelivery::IAssetDelivery> decoratee) = 0;
};

// The running game's strategy: everything passes through unchanged.
class DefaultStreamingModeStrategy : public IStreamingModeEditorStrategy {
public:
    std::shared_ptr<Prerequisites::IPrerequisites>
    WrapPrerequisites(std::shared_ptr<Prerequisites::IPrerequisites> decoratee) override {
        return decoratee;
    }
    std::shared_ptr<IAssetLocationFactory> CreateAssetLocationFactory() override {
        // Each call gives a new factory; the class has no state, so separate instances behave
        // alike.
        return std::make_shared<AutomaticAssetBundleLocationFactory>();
    }
    std::shared_ptr<AssetDelivery::IAssetLoader>
    WrapAssetLoader(std::shared_ptr<AssetDelivery::IAssetLoader> decoratee) override {
        return decoratee;
    }
    std::shared_ptr<AssetDelivery::IAssetDelivery>
    CreateAssetDelivery(std::shared_ptr<AssetDelivery::IAssetDelivery> decoratee) override {
        return decoratee;
    }
};

// The strategy in force; the game never changes it.
class StreamingModeEditorStrategy {
public:
    // Returns a reference to the pointer itself, so assigning to it replaces the strategy for the
    // whole process. A composer reads it once, in its constructor, so a replacement affects only
    // composers built afterwards. It must not be set to null, as the composer calls through it
    // unchecked.
    static std::shared_ptr<IStreamingModeEditorStrategy>& Current() {
        static std::shared_ptr<IStreamingModeEditorStrategy> current =
            std::make_shared<DefaultStreamingModeStrategy>();
        return current;
    }
    static bool& ForceSourceMode() {
        static bool forceSourceMode = false;
        return forceSourceMode;
    }
};

class IAssetBundleLoader {
public:
    virtual ~IAssetBundleLoader() = default;
    // The bundle arrives in result->value, not as a return value, so read it only after the
    // routine has run. It can be null, as it is for a refused file name.
    virtual Fibers::Routine
    LoadBundle(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::AssetBundle>>> result) = 0;
};

// A bundle shipped as a file among the app's streaming assets. The file name may come from the
// server, so one that would leave the folder is refused (logged) and loads nothing.
class FileAssetBundleLoader : public IAssetBundleLoader {
public:
    FileAssetBundleLoader(const std::string& streamingAssetsFolder, const std::string& filename);

    // Empty when the file name was refused.
    const std::string& FilePath() const { return filePath_; }
    Fibers::Routine LoadBundle(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::AssetBundle>>> result) override;

private:
    static Fibers::Routine
    Load(std::string filePath,
         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::AssetBundle>>> result);

    // Either the folder combined with an accepted name, or empty; it is set only in the
    // constructor.
    std::string filePath_;
};

// Does all its work in the constructor, so the three fields are ready as soon as the object
// exists. With the default strategy, prerequisites and assetDelivery are the very objects passed
// in.
class StreamingModeSystemComposer : public SystemComposition::ISystemComposer {
public:
    StreamingModeSystemComposer(std::shared_ptr<Prerequisites::IPrerequisites> innerPrerequisites,
                                std::shared_ptr<AssetDelivery::IAssetDelivery> innerAssetDelivery);

    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites;
    std::shared_ptr<AssetDelivery::IAssetDelivery> assetDelivery;
    std::shared_ptr<IAssetLocationFactory> assetLocationFactory;
};

} // namespace KorvaneModules::StreamingMode
