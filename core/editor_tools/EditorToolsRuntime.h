#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::EditorTools {

// A text asset named by its resource path, loaded afresh on every read (absent when missing).
struct TextAssetResource {
    std::string path;
    std::shared_ptr<Engine::TextAsset> TextAsset() const {
        return Engine::Resources::Load<Engine::TextAsset>(path);
    }
};

// A 2D texture named by its resource path, loaded afresh on every read (absent when missing or
// not an image).
struct TextureResource {
    std::string path;
    std::shared_ptr<Engine::Texture2D> Texture() const {
        return Engine::Resources::Load<Engine::Texture2D>(path);
    }
};

// Records which version of an asset an object or template was authored against.
class AssetVersion : public Engine::Component {
public:
    std::int32_t Version() const { return version_; }
    void SetVersion(std::int32_t value) { version_ = value; }
    const std::string& ExampleAssetGuid() const { return exampleAssetGuid_; }
    void SetExampleAssetGuid(std::string value) { exampleAssetGuid_ = std::move(value); }

private:
    std::int32_t version_ = 0;
    std::string exampleAssetGuid_;
};

// Marks a field whose inspector shows a drop-down of the options registered under Id.
struct DropdownOptionsAttribute {
    explicit DropdownOptionsAttribute(std::string id) : Id(std::move(id)) {}
    const std::string Id;
};

// Shader patching happens only in the authoring editor; in the game these do nothing.
class EditorShaderPatcher {
public:
    static void PatchShaders(const Engine::Scene&) {}
    static void PatchShaders(Engine::GameObject&) {}
};

} // namespace KorvaneModules::EditorTools
