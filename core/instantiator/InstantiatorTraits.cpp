/*
 * Keeps the instantiator through an engine reference and hands it out as a raw pointer.
 */
#include "core/instantiator/InstantiatorTraits.h"

#include "core/instantiator/InstantiatorBase.h"

InstantiatorBase* InstantiatorTraits::Instantiator() const {
    return instantiator_.get();
}
void InstantiatorTraits::SetInstantiator(InstantiatorBase* value) {
    instantiator_ = Engine::Ref<InstantiatorBase>(value);
}
