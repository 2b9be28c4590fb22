/*
 * Registers the runtime tools' interfaces and the classes that implement them with a type
 * registry, under one assembly. The entries come in pairs: an interface, then its class with the
 * interface it implements and a constructor without parameters. The registered names are string
 * literals, separate from the C++ identifiers, so renaming a class in code leaves its registered
 * name unchanged.
 */
#include "foundation/runtime_tools/RuntimeToolsTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/runtime_tools/FileSystem.h"
#include "foundation/runtime_tools/ThreadEnumerator.h"

namespace KorvaneModules::RuntimeTools {

void RegisterRuntimeToolsTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The registrations below all go through this one handle, which places them in the same
    // assembly.
    auto types = registry.Assembly("com.zarozudidado.runtimetools");
    types.Interface<IInternetConnectionStatus>("KorvaneModules.RuntimeTools.IInternetConnectionStatus");
    // A new wrapper follows this pattern: the class names its interface in Implements, and the
    // empty Constructor<>() means it is built without arguments. A class that gains constructor
    // parameters needs its entry changed too.
    types.Class<InternetConnectionStatus>("KorvaneModules.RuntimeTools.InternetConnectionStatus")
        .Implements<IInternetConnectionStatus>()
        .Constructor<>();
    types.Interface<IEngineApplication>("KorvaneModules.RuntimeTools.IEngineApplication");
    types.Class<EngineApplication>("KorvaneModules.RuntimeTools.EngineApplication")
        .Implements<IEngineApplication>()
        .Constructor<>();
    // The nested Orientation namespace is part of the registered name as well, written with dots
    // where C++ uses "::".
    types.Interface<Orientation::IScreenOrientationGetter>(
        "KorvaneModules.RuntimeTools.Orientation.IScreenOrientationGetter");
    types
        .Class<Orientation::ScreenOrientationGetter>(
            "KorvaneModules.RuntimeTools.Orientation.ScreenOrientationGetter")
        .Implements<Orientation::IScreenOrientationGetter>()
        .Constructor<>();
    types.Interface<ITextureLoader>("KorvaneModules.RuntimeTools.ITextureLoader");
    types.Class<TextureLoader>("KorvaneModules.RuntimeTools.TextureLoader")
        .Implements<ITextureLoader>()
        .Constructor<>();
    types.Interface<IKorvaneDateTime>("KorvaneModules.RuntimeTools.IKorvaneDateTime");
    types.Class<KorvaneDateTime>("KorvaneModules.RuntimeTools.KorvaneDateTime")
        .Implements<IKorvaneDateTime>()
        .Constructor<>();
    types.Interface<IFileSystem>("KorvaneModules.RuntimeTools.IFileSystem");
    types.Class<FileSystem>("KorvaneModules.RuntimeTools.FileSystem")
        .Implements<IFileSystem>()
        .Constructor<>();
    types.Interface<IThread>("KorvaneModules.RuntimeTools.IThread");
    // Unqualified, Thread is the class in this namespace, not a system thread type.
    types.Class<Thread>("KorvaneModules.RuntimeTools.Thread").Implements<IThread>().Constructor<>();
    types.Interface<IKorvaneEncoding>("KorvaneModules.RuntimeTools.IKorvaneEncoding");
    types.Class<KorvaneEncoding>("KorvaneModules.RuntimeTools.KorvaneEncoding")
        .Implements<IKorvaneEncoding>()
        .Constructor<>();
    types.Interface<IKorvaneSha1CryptoServiceProvider>(
        "KorvaneModules.RuntimeTools.IKorvaneSha1CryptoServiceProvider");
    types
        .Class<KorvaneSha1CryptoServiceProvider>(
            "KorvaneModules.RuntimeTools.KorvaneSha1CryptoServiceProvider")
        .Implements<IKorvaneSha1CryptoServiceProvider>()
        .Constructor<>();
    // The factory is what gets registered here; the enumerators themselves have no entry in this
    // list.
    types.Interface<IThreadEnumeratorFactory>("KorvaneModules.RuntimeTools.IThreadEnumeratorFactory");
    types.Class<ThreadEnumeratorFactory>("KorvaneModules.RuntimeTools.ThreadEnumeratorFactory")
        .Implements<IThreadEnumeratorFactory>()
        .Constructor<>();
}

} // namespace KorvaneModules::RuntimeTools
