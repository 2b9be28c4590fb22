#pragma once

#include <memory>
#include <string>

namespace Android {
class AndroidJavaObject;
}

// Hands out the maker's other Android plugins by their fully qualified class names. The manager
// object is fetched once, and only when the app runs on Android.
class AndroidPluginManager {
public:
    // Null, with one logged error, when the manager does not know the class.
    static std::shared_ptr<Android::AndroidJavaObject> GetPlugin(const std::string& fullyQualifiedClassName);

    // Tests: fetch the manager again on next use.
    static void Reset();
};
