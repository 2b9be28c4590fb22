#pragma once

#include "core/json/Record.h"
#include "core/json/Value.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class InstantiatorTraits;

// Nests one object template inside another: on creation the template is instantiated as this
// object's child and the per-use parameters in `jsonString` are applied to the marked properties
// of the instance root's components (see InstantiatorProperties).
class InstantiatorBase : public Engine::ScriptBehaviour {
public:
    // Marks a component property that the instantiator's parameters may set. Without a default
    // the property is reset to its type's zero value when the parameters do not name it.
    class SerializeProperty {
    public:
        SerializeProperty() = default;
        explicit SerializeProperty(KorvaneModules::JSON::Value defaultValue)
            : DefaultValue(std::move(defaultValue)) {}
        virtual ~SerializeProperty() = default;
        std::optional<KorvaneModules::JSON::Value> DefaultValue;
    };
    // A text property whose parameter passes through the localization function.
    class SerializeLocalizableProperty : public SerializeProperty {
    public:
        using SerializeProperty::SerializeProperty;
    };
    class ReadOnlyProperty : public SerializeProperty {
    public:
        ReadOnlyProperty() = default;
    };

    // A message to send to a scene object.
    struct MethodReference {
        Engine::Ref<Engine::GameObject> receiver;
        std::string message;

        friend bool operator==(const MethodReference& a, const MethodReference& b) {
            return a.receiver.get() == b.receiver.get() && a.message == b.message;
        }
        bool Equals(const MethodReference& other) const { return *this == other; }
        std::size_t GetHashCode() const;
    };

    // One marked property of a component type; made by InstantiatorPropertyBuilder.
    class MarkedProperty {
    public:
        enum class Kind { Value, MethodReference, ObjectReference, TraitsReference };
        std::string name;
        Kind kind = Kind::Value;
        std::shared_ptr<const SerializeProperty> marker;
        // Value kind: the property's JSON form.
        const KorvaneModules::JSON::TypeDescriptor* type = nullptr;
        // Null when the component is not of the declaring type.
        std::function<void*(Engine::Component&)> address;
        // Value kind: copies a value of the property's type (as the JSON layer boxes it) in.
        std::function<void(void* address, const void* value)> assign;
        // Reference kinds: whether an object fits the property's type, and storing it (or null).
        std::function<bool(Engine::Object*)> accepts;
        std::function<void(void* address, Engine::Object*)> assignObject;
        // Traits kind: the component of the property's type on an instantiator's instance root.
        std::function<Engine::Object*(InstantiatorBase&)> traitsOf;
    };

    struct ComponentPropertyInfo {
        const MarkedProperty* propertyInfo = nullptr;
        Engine::Component* component = nullptr;
        const SerializeProperty* attribute = nullptr;
    };

    class ILocalization {
    public:
        virtual ~ILocalization() = default;
        virtual std::string Get(const std::string& text) = 0;
    };
    class NoLocalization : public ILocalization {
    public:
        std::string Get(const std::string& text) override { return text; }
    };

    using LocalizationFunction = std::function<std::string(const std::string&)>;

    ~InstantiatorBase() override = default;

    virtual void CreateInstance();
    virtual void DestroyInstance();
    virtual Engine::GameObject* GetPrefab() const = 0;

    void ApplyParametersAsHashtable(const KorvaneModules::JSON::Hashtable* table,
                                    bool useCachedPropertyInfos);
    Engine::GameObject* GetInstance() const { return instance_.get(); }
    template <class T> T* GetInstance() const {
        Engine::GameObject* go = instance_.get();
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    InstantiatorTraits* InstanceTraits() const;
    Engine::Object* GetReference(const std::string& name) const;

    // How texts in parameters are translated, for the run in the engine context (none: as written).
    static void SetLocalization(LocalizationFunction function);
    static std::vector<ComponentPropertyInfo> GetSerializedProperties(const Engine::GameObject& instance);
    static const std::vector<ComponentPropertyInfo>&
    GetCachedSerializedProperties(const Engine::GameObject& instance);
    static std::vector<ComponentPropertyInfo>
    GetSerializedPropertiesFromComponent(Engine::Component& component);

    // Colours in parameters are hexadecimal RRGGBB or RRGGBBAA, with or without "#" or "0x".
    static Engine::Color StringToColor(const std::string& text);
    static std::string ColorToString(Engine::Color colour);

    // Whether the game is playing rather than editing; the engine's answer unless replaced (tests
    // take the editor's road this way).
    static void SetPlayModeQuery(std::function<bool()> query);

    std::vector<Engine::Ref<Engine::Object>> references;
    std::vector<std::string> referenceNames;
    std::string jsonString;
    std::vector<std::string> doNotLocalizeProperties;

protected:
    InstantiatorBase() = default;
    // A copy shares the stored settings, not the instance.
    InstantiatorBase(const InstantiatorBase& other)
        : Engine::ScriptBehaviour(other), references(other.references), referenceNames(other.referenceNames),
          jsonString(other.jsonString), doNotLocalizeProperties(other.doNotLocalizeProperties) {}

    void Awake() override;
    void OnDestroy() override;

    void ApplyParameters(bool useCachedPropertyInfos);

private:
    static bool SetPropertyFromString(void* target, const MarkedProperty& property, const std::string& text);
    static bool IsPropertyADecimalNumber(const MarkedProperty& property);
    static std::string SanitizeDecimalNumber(std::string text);
    static std::string CleanupHexFormat(std::string text);
    static void SetLayerRecursively(Engine::GameObject& gameObject, int layer);
    static void SetHideFlagsRecursively(Engine::GameObject& gameObject, int flags);
    static bool IsAncestorOfEmbeddedPrefabs(const Engine::Transform* transform);
    static bool IsPlaying();

    void ApplyProperty(const ComponentPropertyInfo& info, const KorvaneModules::JSON::Hashtable* table);
    void SetDefault(void* target, const MarkedProperty& property, const SerializeProperty& marker);

    static std::unordered_map<int, std::vector<ComponentPropertyInfo>>& PropertyInfosCache();

    Engine::Ref<Engine::GameObject> instance_;
    Engine::Ref<InstantiatorTraits> instanceTraits_;
};
