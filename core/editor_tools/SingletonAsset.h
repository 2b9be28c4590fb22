#pragma once

#include "base/logging/Log.h"
#include "core/editor_tools/EditorToolsRuntimeLogCategory.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace KorvaneModules::EditorTools {

// Declares the project path of a singleton asset's file. Specialise it for the asset class itself
// (a specialisation is never inherited by derived classes):
//   template <> struct SingletonAssetPath<StrippableTMPDatabase> {
//       static constexpr std::string_view path =
//       "Assets/[Settings]/TMPStripping/Resources/StrippableTMPDatabase.asset";
//   };
template <class T> struct SingletonAssetPath {};

// A data asset with one instance per class, loaded from the resources by its declared path on the
// first read and kept for the run. T is the asset class itself and loads as a resource
// (`Extensions`, `FromResource`); a T without a declared path names itself for the error with
// `static constexpr std::string_view TypeName`.
template <class T> class SingletonAsset {
public:
    static std::shared_ptr<T> Instance() {
        // There is no editor here, but keep its rule: outside play the editor must not load.
        if (Engine::Application::platform() == Engine::RuntimePlatform::LinuxEditor &&
            !Engine::Application::isPlaying()) {
            throw System::InvalidOperationException("Using SingletonAsset<>.Instance in editor stop-mode is "
                                                    "not allowed. Use 'Editor_Asset' instead.");
        }
        auto& instance = Cached();
        if (!instance) {
            const auto path = GetPath();
            // A missing asset is not cached, so the next read looks again.
            if (path) instance = Engine::Resources::Load<T>(AssetPathToResourcePath(*path));
        }
        return instance;
    }

    static std::optional<std::string> GetPath() {
        if constexpr (requires { SingletonAssetPath<T>::path; }) {
            return std::string(SingletonAssetPath<T>::path);
        } else {
            KorvaneLogging::Log::Error(EditorToolsRuntimeLogCategory::Instance(), [] {
                return std::string(T::TypeName) + " class needs [SingletonAssetPath] attribute!";
            });
            return std::nullopt;
        }
    }

    // The text after the first "Resources/" up to the last ".": the folders below the resources
    // folder stay, the extension goes.
    static std::string AssetPathToResourcePath(const std::string& assetPath) {
        static constexpr std::string_view marker = "Resources/";
        const auto at = assetPath.find(marker);
        const auto start = at == std::string::npos ? 0 : at + marker.size();
        const auto dot = assetPath.find_last_of('.');
        const auto end = dot == std::string::npos || dot < start ? assetPath.size() : dot;
        return assetPath.substr(start, end - start);
    }

private:
    static std::shared_ptr<T>& Cached() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

} // namespace KorvaneModules::EditorTools
