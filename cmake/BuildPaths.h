#pragma once

// Where this checkout lies, for the few files that read the source tree at run time (the game's
// resources in a development build, test fixtures). The paths live in one generated file of the
// game library, not in this header or in compile definitions, so that no other object depends on
// the checkout's path and a clone in another folder finds them all in the compiler cache.
namespace Brisevale::BuildPaths {
const char* SourceDir();
const char* ResourceRoot();
const char* FixturesDir();
} // namespace Brisevale::BuildPaths

#define BRISEVALE_SOURCE_DIR (::Brisevale::BuildPaths::SourceDir())
#define BRISEVALE_RESOURCE_ROOT (::Brisevale::BuildPaths::ResourceRoot())
#define BRISEVALE_FIXTURES_DIR (::Brisevale::BuildPaths::FixturesDir())
