/*
 * Turns JSON widget templates held in an asset bundle into new game objects. A request goes from
 * ConsequencesAssets to the model that ShippedConsequencesFeatureAssets loads on first use and
 * keeps; AssetModelBase supplies the widget's path, and AssetModel reads the template of that name
 * and builds the widget. A missing bundle or unusable template ends in an
 * InvalidOperationException, not in a null widget. The composer at the end joins these parts and
 * registers the bundle as a prerequisite.
 */
#include "liveops/consequences/assets/ConsequencesAssets.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonText.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/LogCategory.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <system_error>

namespace Client::Consequences {

using namespace KorvaneModules;

namespace {

// "Widgets/LosingLifeWidget.prefab" becomes "LosingLifeWidget". Without a slash, find_last_of
// returns npos, and adding 1 wraps to 0, so the whole string is kept.
std::string AssetNameOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

// An absent key and a value that is no string both give an empty text, so a template may leave
// texts out.
std::string TextOf(const JSON::Hashtable& table, std::string_view key) {
    const JSON::Value* value = table.Find(key);
    const std::string* text = value != nullptr ? value->AsString() : nullptr;
    return text != nullptr ? *text : std::string();
}

// Only a JSON boolean counts: a value of another type, such as the string "false", gives the
// fallback just as an absent key does.
bool FlagOf(const JSON::Hashtable& table, std::string_view key, bool fallback) {
    const JSON::Value* value = table.Find(key);
    const bool* flag = value != nullptr ? value->As<bool>() : nullptr;
    return flag != nullptr ? *flag : fallback;
}

// The colour is taken whole or not at all: exactly three finite numbers from 0 to 1, both ends
// included. [1, 0.5] or [1, 0.5, 2] gives the default, never a mix of both.
Engine::Color ColorOf(const JSON::Hashtable& table) {
    Engine::Color color(0.85f, 0.3f, 0.35f);
    const JSON::Value* value = table.Find("color");
    const JSON::ArrayList* channels = value != nullptr ? value->AsArray() : nullptr;
    if (channels == nullptr || channels->size() != 3) return color;
    float rgb[3];
    for (std::size_t i = 0; i < 3; ++i) {
        std::optional<double> channel = (*channels)[i].AsFiniteNumber();
        if (!channel || *channel < 0 || *channel > 1) return color;
        rgb[i] = static_cast<float>(*channel);
    }
    return Engine::Color(rgb[0], rgb[1], rgb[2]);
}

// A widget template of the bundle: a coloured badge with its title, the marker the consequence
// registry expects unless the template says otherwise, the loss message when it has one, and the
// streak label of the win-streak widget.
Engine::GameObject* BuildWidget(const std::string& name, const JSON::Hashtable& table) {
    using namespace ViewTemplates;
    Engine::GameObject* widget = Engine::GameObject::Create(name);
    Place(*widget, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    Panel(*widget, ColorOf(table));
    Label(*widget, "Title", TextOf(table, "title"), 48, Engine::Color(1, 1, 1));
    if (FlagOf(table, "marker", true))
        widget->AddComponent<KorvaneModules::Consequences::ConsequenceWidget>();
    // The component is added for any JSON object, even an empty one; texts it lacks stay empty.
    // Another type of value adds no component.
    if (const JSON::Value* messages = table.Find("lossMessage");
        messages != nullptr && messages->AsObject()) {
        auto* message = widget->AddComponent<ConsequenceLossMessage>();
        message->firstAndOnlyMessage = TextOf(*messages->AsObject(), "firstAndOnlyMessage");
        message->firstOfTwoMessages = TextOf(*messages->AsObject(), "firstOfTwoMessages");
        message->secondMessage = TextOf(*messages->AsObject(), "secondMessage");
    }
    // Unlike the marker, the streak label has to be asked for: without the key it is left out.
    if (FlagOf(table, "streakLabel", false)) {
        Engine::GameObject* sprite = Child(*widget, "WinStreakTotalStreakSprite", {0.6f, 0.6f}, {1, 1});
        Panel(*sprite, Engine::Color(1, 0.8f, 0.2f));
        Label(*sprite, "TotalStreakLabel", "0", 56, Engine::Color(0.2f, 0.1f, 0));
    }
    return widget;
}

} // namespace

// Goes through the virtual GetAsset, so the derived class alone decides how a path becomes an
// object.
Engine::GameObject* AssetModelBase::Create(const std::string& path) {
    return GetAsset(path);
}

// The path is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first yield. The nested load fills its own holder, and the
// caller's result is set from that only afterwards.
Fibers::Routine AssetModelBase::CreateAsync(std::string path, GameObjectResult result) {
    auto own = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    co_yield GetAssetAsync(std::move(path), own);
    result->value = own->value;
}

AssetModel::AssetModel(std::shared_ptr<Engine::AssetBundle> assetBundle,
                       std::function<void(Engine::GameObject&)> prefabModifierCallback)
    : assetBundle_(std::move(assetBundle)), prefabModifierCallback_(std::move(prefabModifierCallback)) {}

// No bundle, no asset of that name and unreadable text all reach the same throw; only text that is
// present but unusable is logged first.
Engine::GameObject* AssetModel::GetAsset(const std::string& path) {
    const std::string name = AssetNameOf(path);
    std::optional<std::string> text = assetBundle_ ? assetBundle_->LoadAssetText(name) : std::nullopt;
    std::optional<JSON::Value> parsed = text ? JSON::JsonText::Read(*text) : std::nullopt;
    if (text && (!parsed || parsed->AsObject() == nullptr)) {
        KorvaneLogging::Log::Error(LogCategory::Instance(),
                                   [&] { return "The widget template " + name + " is no JSON object"; });
        // Valid JSON that is no object, such as [], is still held here; clearing it leads to the
        // throw below instead of a null dereference in the BuildWidget call.
        parsed.reset();
    }
    if (!parsed) throw System::InvalidOperationException("Null object loaded from asset bundle : " + name);
    Engine::GameObject* widget = BuildWidget(name, *parsed->AsObject());
    // Runs last, so the callback sees the finished widget with all its children and components.
    if (prefabModifierCallback_) prefabModifierCallback_(*widget);
    return widget;
}

Fibers::Routine AssetModel::GetAssetAsync(std::string path, GameObjectResult result) {
    // The bundle is read whole when it loads: its assets are there with the next frame.
    co_yield nullptr;
    // GetAsset may throw here, after the first yield rather than at the call, and then the result
    // stays unset.
    result->value = GetAsset(path);
}

ShippedConsequencesFeatureAssets::ShippedConsequencesFeatureAssets(std::filesystem::path bundleFolder,
                                                                   AssetDelivery::AssetIdentifier identifier)
    : bundleFolder_(std::move(bundleFolder)), identifier_(std::move(identifier)) {}

std::filesystem::path ShippedConsequencesFeatureAssets::DefaultBundleFolder() {
    return Engine::Resources::Root() / "Bundles";
}

// Shared by the availability check and the load, so both look at the same file.
std::filesystem::path ShippedConsequencesFeatureAssets::BundlePath() const {
    return bundleFolder_ / (identifier_.Id() + ".assetbundle");
}

// Once the model is loaded the answer stays true without another look at the disk. Before that,
// the error_code overload makes a file system failure count as not available instead of throwing.
bool ShippedConsequencesFeatureAssets::IsAvailable() {
    if (assetModel_) return true;
    std::error_code error;
    return identifier_.IsValid() && std::filesystem::is_regular_file(BundlePath(), error);
}

// Null when the file is absent or does not load. A failure is not remembered, so a later call
// tries again; after a success each call shares the one model.
std::shared_ptr<IAssetModel> ShippedConsequencesFeatureAssets::AssetModel() {
    if (assetModel_) return assetModel_;
    if (!IsAvailable()) return nullptr;
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromFile(BundlePath().string());
    if (!bundle) return nullptr;
    // The qualified name is needed because plain AssetModel would find this class's own method.
    // The null callback leaves widgets as their templates describe them.
    assetModel_ = std::make_shared<Consequences::AssetModel>(std::move(bundle), nullptr);
    return assetModel_;
}

// Turns a null model into an exception, so the Create methods below can use the result unchecked.
std::shared_ptr<IAssetModel> ConsequencesAssets::ModelOrThrow() {
    std::shared_ptr<IAssetModel> model = assets_->AssetModel();
    if (!model)
        throw System::InvalidOperationException(
            "The asset bundle " + ConsequencesAssetIdentifierProvider::GetThemeName() + " cannot be got");
    return model;
}

// The model is asked for on each call, as in the three methods below, so a widget can be made once
// the bundle is there even if an earlier call threw.
Engine::GameObject* ConsequencesAssets::CreateLosingLifeWidget() {
    return ModelOrThrow()->CreateLosingLifeWidget();
}

Engine::GameObject* ConsequencesAssets::CreateLosingLastLifeWidget() {
    return ModelOrThrow()->CreateLosingLastLifeWidget();
}

Engine::GameObject* ConsequencesAssets::CreateInfiniteLifeWidget() {
    return ModelOrThrow()->CreateInfiniteLifeWidget();
}

Engine::GameObject* ConsequencesAssets::CreateWinStreakLossWidget() {
    return ModelOrThrow()->CreateWinStreakLossWidget();
}

// Takes the identifier from the same provider as the composer's default assets, so the bundle
// required is the one later loaded.
Prerequisites::PrerequisiteList ConsequencesPrerequisitesProvider::GetAllPrerequisites() {
    return {std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(
        ConsequencesAssetIdentifierProvider().Get())};
}

ConsequencesAssetsSystemComposer::ConsequencesAssetsSystemComposer(
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites)
    : ConsequencesAssetsSystemComposer(std::move(prerequisites),
                                       std::make_shared<ShippedConsequencesFeatureAssets>(
                                           ShippedConsequencesFeatureAssets::DefaultBundleFolder(),
                                           ConsequencesAssetIdentifierProvider().Get())) {}

// Takes any source of feature assets; the constructor above delegates here with the shipped
// bundle.
ConsequencesAssetsSystemComposer::ConsequencesAssetsSystemComposer(
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
    std::shared_ptr<IConsequencesFeatureAssets> featureAssets) {
    consequencesAssets = std::make_shared<ConsequencesAssets>(std::move(featureAssets));
    if (prerequisites) prerequisites->RegisterProvider(std::make_shared<ConsequencesPrerequisitesProvider>());
}

// Only the one-argument constructor is described, so an instance made through it uses the shipped
// bundle.
void RegisterConsequencesAssetsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.consequences");
    assembly.Interface<IConsequencesAssets>("Client.Consequences.IConsequencesAssets");
    assembly.Class<ConsequenceLossMessage>("Client.Consequences.ConsequenceLossMessage");
    assembly.Class<ConsequencesAssetsSystemComposer>("Client.Consequences.ConsequencesAssetsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Prerequisites::IPrerequisites>>({.Parameters = {"prerequisites"}})
        .Field("consequencesAssets", &ConsequencesAssetsSystemComposer::consequencesAssets);
}

} // namespace Client::Consequences
