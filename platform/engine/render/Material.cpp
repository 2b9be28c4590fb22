/*
 * Keeps the program-wide tables behind shaders (shaders by name, property numbers, global vectors
 * and textures) and the look-ups and defaults behind materials and property blocks. The tables are
 * built on first use, and nothing here removes an entry from them. A material given no shader
 * takes one from the name table. Its main texture's scale and offset share one vector in its
 * property block, so each setter reads the other half before writing.
 */
#include "platform/engine/render/Material.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/render/Shader.h"

#include <map>

namespace Engine {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    if (name.empty()) {
        Debug::LogError("Shader.Find: empty shader name");
        return nullptr;
    }
    static std::map<std::string, std::shared_ptr<Shader>> shaders;
    // A new name gets an empty entry here, filled on the next line, so later calls with that name
    // return the same shader.
    auto& shader = shaders[name];
    if (!shader) shader = std::make_shared<Shader>(name);
    return shader;
}

int Shader::PropertyToID(const std::string& name) {
    static std::map<std::string, int> ids;
    // The size is read before the name goes in, so the first name gets 1 and the second 2. A known
    // name keeps its number, and 0 is never given out.
    auto [it, added] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
    return it->second;
}

namespace {

std::map<std::string, Vector4, std::less<>>& GlobalVectors() {
    // Local to the function, so the table exists by the first call, even one made while other
    // files' statics are being set up.
    static std::map<std::string, Vector4, std::less<>> vectors;
    return vectors;
}

} // namespace

void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    auto& vectors = GlobalVectors();
    if (const auto found = vectors.find(name); found != vectors.end()) {
        found->second = value;
    } else {
        vectors.emplace(std::string(name), value);
    }
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
    const auto found = GlobalVectors().find(name);
    return found == GlobalVectors().end() ? Vector4() : found->second;
}

namespace {

std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& GlobalTextures() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    return textures;
}

} // namespace

// Set and read every drawn frame by name: only a name new to the table is copied.
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    auto& textures = GlobalTextures();
    if (const auto found = textures.find(name); found != textures.end()) {
        found->second = std::move(texture);
    } else {
        textures.emplace(std::string(name), std::move(texture));
    }
}

std::shared_ptr<Texture2D> Shader::GetGlobalTexture(std::string_view name) {
    const auto found = GlobalTextures().find(name);
    return found == GlobalTextures().end() ? nullptr : found->second;
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::clear : it->second;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4() : it->second;
}
std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}
void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
    textures_.clear();
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) {
        Debug::LogError("Material: no shader, using the default sprite shader");
        // The name is read from the shader right after this, so a null has to be replaced first.
        shader_ = Shader::Find("Sprites/Default");
    }
    name_ = shader_->name();
}

Vector2 Material::mainTextureOffset() const {
    // x and y hold the scale, z and w the offset. An unset vector would read as all zeros, so it
    // is taken as scale 1 and offset 0 instead.
    const Vector4 st =
        HasProperty("_MainTex_ST") ? properties_.GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
    return {st.z, st.w};
}
void Material::SetMainTextureOffset(Vector2 offset) {
    // The vector is written whole, so the scale must be carried over: offset (0.5, 0) on an
    // untouched material stores (1, 1, 0.5, 0).
    const Vector2 scale = mainTextureScale();
    properties_.SetVector("_MainTex_ST", {scale.x, scale.y, offset.x, offset.y});
}
Vector2 Material::mainTextureScale() const {
    const Vector4 st =
        HasProperty("_MainTex_ST") ? properties_.GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
    return {st.x, st.y};
}
void Material::SetMainTextureScale(Vector2 scale) {
    const Vector2 offset = mainTextureOffset();
    properties_.SetVector("_MainTex_ST", {scale.x, scale.y, offset.x, offset.y});
}

bool Material::HasProperty(std::string_view name) const {
    return properties_.HasFloat(name) || properties_.HasColor(name) || properties_.HasVector(name) ||
           properties_.HasTexture(name);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // The block is replaced, not merged: values that only this material had are gone.
    properties_ = other.properties_;
    keywords_ = other.keywords_;
}

std::shared_ptr<Material> Material::DefaultSprite() {
    // One instance serves every caller, so a change made to it shows wherever it is used.
    static const auto material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    return material;
}

} // namespace Engine
