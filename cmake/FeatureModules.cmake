# The game's list of feature modules, written from the features' module folders: a new feature's
# <folder>/module/<Name>Module.h is found as the build re-reads the folders (as its sources are),
# so a live event takes no line in a hand-kept list. Each header declares the one module it is
# named for, KorvaneModules::FeatureModules::<Name>Module(); a header that does not fails to
# compile here.

# Writes generated/FeatureModuleList.cpp, whose FolderModules() returns every module of
# BRISEVALE_GAME_FOLDERS, in the order of their headers' paths.
function(brisevale_feature_modules target)
  set(globs "")
  foreach(folder IN LISTS BRISEVALE_GAME_FOLDERS)
    list(APPEND globs "${CMAKE_SOURCE_DIR}/${folder}/*Module.h")
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${globs})
  list(FILTER headers INCLUDE REGEX "/module/[^/]+Module\\.h$")
  list(SORT headers)
  set(includes "")
  set(modules "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${header}")
    get_filename_component(name "${header}" NAME_WE)
    string(APPEND includes "#include \"${path}\"\n")
    string(APPEND modules "        &KorvaneModules::FeatureModules::${name}(),\n")
  endforeach()
  set(output "${CMAKE_BINARY_DIR}/generated/FeatureModuleList.cpp")
  # Written only when it changes, so that a configure run recompiles nothing.
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT "\
// Written by cmake/FeatureModules.cmake from the features' module folders.
#include \"app/composition/GameModules.h\"

@includes@
namespace Code::BootStrapping {

std::vector<const KorvaneModules::FeatureModules::FeatureModule*> FolderModules() {
    return {
@modules@    };
}

} // namespace Code::BootStrapping
")
  target_sources(${target} PRIVATE "${output}")
  set_source_files_properties("${output}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
