// The shared game library of the sanitized test builds: what it exports for the test executables.

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace SharedGameLibraryTest {
namespace {

// UBSan's function check gives each function type a type_info; the library keeps its own copies
// (every executable emits those it uses, and copies compare by name), so that a test process's
// loader does not look up 190,000 of them. Class type_info, which a test may only have from the
// library, stays exported.
TEST(SharedGameLibrary, ExportsClassTypeInfoButNotItsFunctionTypes) {
    void* library = dlopen("libbrisevale.so", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) GTEST_SKIP() << "the game is linked statically";
    EXPECT_NE(dlsym(library, "_ZTIN6Engine10GameObjectE"), nullptr) << "Engine::GameObject's type_info";
    EXPECT_EQ(dlsym(library, "_ZTIFvvE"), nullptr) << "the type_info of void()";
    EXPECT_EQ(dlsym(library, "_ZTSFvvE"), nullptr) << "the name of void()";
    dlclose(library);
}

} // namespace
} // namespace SharedGameLibraryTest
