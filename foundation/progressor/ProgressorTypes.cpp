/*
 * Describes the progressor package to the reflection registry: its three interfaces, and the
 * composer with the fields that offer them. It has to run on a registry before anything looks
 * these types up there.
 */
#include "foundation/progressor/ProgressorTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/progressor/CompositeProgressorFactory.h"

namespace KorvaneModules::Progressor {

void RegisterProgressorTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.progressor");
    // The names are plain strings with dots, not derived from the C++ types, so renaming a type
    // leaves its registered name as it was.
    assembly.Interface<IProgressorRegistry>("KorvaneModules.Progressor.IProgressorRegistry");
    assembly.Interface<IProgressorRepository>("KorvaneModules.Progressor.IProgressorRepository");
    assembly.Interface<IProgressorFactory>("KorvaneModules.Progressor.IProgressorFactory");
    // Each field is registered as a name paired with a member pointer, which ties the text to the
    // real member.
    assembly.Class<ProgressorSystemComposer>("KorvaneModules.Progressor.ProgressorSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("progressorRegistry", &ProgressorSystemComposer::progressorRegistry)
        .Field("progressorRepository", &ProgressorSystemComposer::progressorRepository)
        .Field("progressorFactory", &ProgressorSystemComposer::progressorFactory);
}

} // namespace KorvaneModules::Progressor
