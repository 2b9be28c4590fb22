# The board's list of element views, written from the view folders: every
# board/visuals/<folder>/<Name>PlaceholderTemplate.h declares its folder's entry as <Name>::View, and
# the list names each in the folders' order. A new view's folder is found as the build re-reads the
# folders (as it finds the folder's sources), so no hand-kept list can miss it, and the list is
# compiled code that names every entry: no view can be dropped by the linker in a static game.
function(brisevale_element_views target)
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/board/visuals/*/*PlaceholderTemplate.h")
  list(SORT headers)
  set(includes "")
  set(entries "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${header}")
    get_filename_component(name "${header}" NAME_WE)
    get_filename_component(folder "${header}" DIRECTORY)
    get_filename_component(folder "${folder}" NAME)
    string(APPEND includes "#include \"${path}\"\n")
    string(APPEND entries "    {${name}::View, \"${folder}\"},\n")
  endforeach()
  set(output "${CMAKE_BINARY_DIR}/generated/ElementViewList.cpp")
  # Written only when it changes, so that a configure run recompiles nothing.
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT "\
// Written by cmake/ElementViews.cmake from the view folders under board/visuals.
#include \"board/visuals/board_templates/ElementViews.h\"

@includes@
namespace BoardEngine {

namespace {

constexpr ElementView kViews[] = {
@entries@};

} // namespace

std::span<const ElementView> BoardElementViews() {
    return kViews;
}

} // namespace BoardEngine
")
  target_sources(${target} PRIVATE "${output}")
  set_source_files_properties("${output}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The board's list of element looks and cards, written the same way from the view folders: every
# board/visuals/<folder>/<Name>Looks.h declares its folder's drawn looks, card pictures and board
# tutorial cards as <Name>Looks::Entry, so a new element's look and card are written in its folder
# only.
function(brisevale_element_looks target)
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/board/visuals/*/*Looks.h")
  list(SORT headers)
  set(includes "")
  set(entries "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${header}")
    get_filename_component(name "${header}" NAME_WE)
    get_filename_component(folder "${header}" DIRECTORY)
    get_filename_component(folder "${folder}" NAME)
    string(APPEND includes "#include \"${path}\"\n")
    string(APPEND entries "    {${name}::Entry, \"${folder}\"},\n")
  endforeach()
  set(output "${CMAKE_BINARY_DIR}/generated/ElementLooksList.cpp")
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT "\
// Written by cmake/ElementViews.cmake from the view folders under board/visuals.
#include \"board/visuals/placeholder_art/ElementLooksEntry.h\"

@includes@
namespace BoardEngine {

namespace {

constexpr ElementLooksFolder kLooks[] = {
@entries@};

} // namespace

std::span<const ElementLooksFolder> BoardElementLooks() {
    return kLooks;
}

} // namespace BoardEngine
")
  target_sources(${target} PRIVATE "${output}")
  set_source_files_properties("${output}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
