/*
 * Builds the completion list of a reflection-backed provider: it finds a static method by name at
 * the moment of the call, checks its return type and parameters, invokes it and copies out the
 * strings. A failed check throws, so the caller gets either the list or an exception.
 */
#include "core/console/ConsoleCommand.h"

#include "base/reflection/TypeInfo.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

namespace KorvaneModules::RuntimeConsole {

using namespace ReflectionUtilities;

std::vector<std::string> ReflectionOptionsProvider::GetOptions() const {
    const std::string typeName = type_ != nullptr ? type_->ToString() : std::string("null");
    const MethodInfo* method = nullptr;
    if (type_ != nullptr) {
        for (const MethodInfo* candidate :
             type_->GetMethods(BindingFlags::Static | BindingFlags::Public | BindingFlags::NonPublic)) {
            // The first method with this name is taken, and the checks below apply to that one
            // alone.
            if (candidate->Name() == method_) {
                method = candidate;
                break;
            }
        }
    }
    // This also catches a null type_, so the code below can dereference type_.
    if (method == nullptr)
        throw System::InvalidOperationException(
            System::Format("Method {0} not found in type {1}", method_, typeName));
    if (method->ReturnType() != type_->Registry().TypeOf<std::vector<std::string>>())
        throw System::InvalidOperationException(
            System::Format("Method {0} in type {1} does not return IEnumerable<string>", method_, typeName));
    if (!method->Parameters().empty())
        throw System::InvalidOperationException(
            System::Format("Method {0} in type {1} must have no parameters", method_, typeName));
    const auto options = method->Invoke({}, {}).As<std::vector<std::string>>();
    if (!options) throw System::ArgumentNullException("Value cannot be null. (Parameter 'source')");
    return *options;
}

} // namespace KorvaneModules::RuntimeConsole
