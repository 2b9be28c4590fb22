#pragma once

#include "base/reflection/ObjectRef.h"

// Deep comparison of registered objects: same run-time type, then primitives by value, texts
// ignoring case (ordinal), lists (vectors of registered objects) element by element, lists of
// different lengths being unequal, and other objects member by member (properties, then fields, in
// registration order). A null on either side is unequal, two nulls included.
class CompareUtils {
public:
    static bool AreObjectsEqual(const KorvaneModules::ReflectionUtilities::ObjectRef& obj1,
                                const KorvaneModules::ReflectionUtilities::ObjectRef& obj2);
};
