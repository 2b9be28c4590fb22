# The board's lists of element views and element looks, written from the view folders. A new
# folder's header is found as the build re-reads the folders (as it finds the folder's sources), so
# no hand-kept list can miss it, and each list is compiled code that names every entry: none can be
# dropped by the linker in a static game.

# Writes generated/<output>.cpp, whose function <function> returns every
# board/visuals/<folder>/*<suffix>.h's <Name>::<entry> as a <type> with its folder, in the folders'
# order.
function(brisevale_element_list target suffix entry type function declaring output)
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/board/visuals/*/*${suffix}.h")
  list(SORT headers)
  set(includes "")
  set(entries "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${header}")
    get_filename_component(name "${header}" NAME_WE)
    get_filename_component(folder "${header}" DIRECTORY)
    get_filename_component(folder "${folder}" NAME)
    string(APPEND includes "#include \"${path}\"\n")
    string(APPEND entries "    {${name}::${entry}, \"${folder}\"},\n")
  endforeach()
  set(output "${CMAKE_BINARY_DIR}/generated/${output}.cpp")
  # Written only when it changes, so that a configure run recompiles nothing.
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT "\
// Written by cmake/ElementViews.cmake from the view folders under board/visuals.
#include \"@declaring@\"

@includes@
namespace BoardEngine {

namespace {

constexpr @type@ kEntries[] = {
@entries@};

} // namespace

std::span<const @type@> @function@() {
    return kEntries;
}

} // namespace BoardEngine
")
  target_sources(${target} PRIVATE "${output}")
  set_source_files_properties("${output}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Every board/visuals/<folder>/<Name>PlaceholderTemplate.h declares its folder's view as <Name>::View.
function(brisevale_element_views target)
  brisevale_element_list(${target} PlaceholderTemplate View ElementView BoardElementViews
    "board/visuals/board_templates/ElementViews.h" ElementViewList)
endfunction()

# Every board/visuals/<folder>/<Name>Looks.h declares its folder's drawn looks, card pictures and
# board tutorial cards as <Name>::Entry, so a new element's look and card are written in its folder
# only.
function(brisevale_element_looks target)
  brisevale_element_list(${target} Looks Entry ElementLooksFolder BoardElementLooks
    "board/visuals/placeholder_art/ElementLooksEntry.h" ElementLooksList)
endfunction()
