/*
 * Binds the services that view assets need in the injection container and registers the template
 * of the user-image widget. One object for the shipped bundles answers two interfaces, while the
 * view-asset composer is bound by type as the listener and notifier of asset syncs. ConfigureDI
 * ends by registering the template, so a caller of it needs no second call.
 */
#include "app/composition/ViewAssetsComposition.h"

#include "core/di/Configuration.h"
#include "game/profile_avatars/ProfileAvatarsClient.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "services/files/UserImagesUpdater.h"
#include "services/view_assets/FeatureAssets.h"
#include "services/view_assets/ShippedViewAssetBundles.h"
#include "services/view_assets/SpriteStripping.h"
#include "ui/rich_text_stripping/RichTextAssetLinker.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;
using namespace KorvaneModules::ViewAssetBundles;

// Makes new factories on each call, so a caller that needs the same ones again has to keep the
// list.
std::vector<std::shared_ptr<IViewAssetLinkerFactoryClient>> ViewAssetLinkerFactoryRepository::GetAll() {
    return {std::make_shared<EngineSpritesAssetLinkerFactory>(),
            std::make_shared<RichTextStripping::RichTextAssetLinkerFactory>()};
}

void ViewAssetsComposition::ConfigureDI(DI::IDIConfiguration& c) {
    // Shared by the next two bindings, so that download requests and the bundle provider work on
    // the same state.
    auto shipped = std::make_shared<ShippedViewAssetBundles>();
    c.ForAll().WhenInjecting<AssetDelivery::IDownloadRequestFactory>().UseObject(
        std::static_pointer_cast<AssetDelivery::IDownloadRequestFactory>(shipped));
    c.ForAll().WhenInjecting<IAutomaticAssetBundleProvider>().UseObject(
        std::static_pointer_cast<IAutomaticAssetBundleProvider>(shipped));
    c.ForAll().WhenInjecting<IViewAssetLinkerFactoryRepository>().UseObject(
        std::static_pointer_cast<IViewAssetLinkerFactoryRepository>(
            std::make_shared<ViewAssetLinkerFactoryRepository>()));
    // The resources' identifiers repository and no unavailable bundles.
    c.For<ViewAssetBundlesSystemComposer>().WhenInjecting<IFeatureAssetIdentifiersRepository>().UseObject(
        ReflectionUtilities::ObjectRef());
    // Empty references are bound for this composer alone; other classes that inject these
    // interfaces are not affected.
    c.For<ViewAssetBundlesSystemComposer>()
        .WhenInjecting<IViewAssetBundlesUnavailableBundlesProvider>()
        .UseObject(ReflectionUtilities::ObjectRef());
    c.ForAll().WhenInjecting<IAssetSyncEventListener>().Use<ViewAssetBundlesSystemComposer>();
    c.ForAll().WhenInjecting<IAssetSyncEventNotifier>().Use<ViewAssetBundlesSystemComposer>();
    RegisterTemplates();
}

void ViewAssetsComposition::RegisterTemplates() {
    // The callback fills a root object it is given; it runs per use of the template and captures
    // nothing, so instances share no objects through it.
    Engine::ObjectTemplates::Register(
        UserImages::UserImageAssetModel::WidgetTemplate, [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({120.0f, 120.0f});
            // The icon and both frames are children of the root, so they move with it.
            auto* icon = Engine::GameObject::Create("Avatar", root.transform());
            auto* image = icon->AddComponent<Engine::UI::Image>();
            auto* defaultFrame = Engine::GameObject::Create("DefaultFrame", root.transform());
            auto* selectedFrame = Engine::GameObject::Create("SelectedFrame", root.transform());
            // A new widget starts unselected: the default frame stays active and the selected one
            // is hidden.
            selectedFrame->SetActive(false);
            // The component finds its parts through these three fields, not by child name, so a
            // part that is replaced must be assigned again here.
            auto* widget = root.AddComponent<Client::ProfileAvatars::UserImageWidget>();
            widget->avatarIcon = image;
            widget->defaultFrame = defaultFrame;
            widget->selectedFrame = selectedFrame;
        });
}

} // namespace Code::BootStrapping
