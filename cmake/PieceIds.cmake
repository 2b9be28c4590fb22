# cmake -DINPUT=<PieceDefinitions.json> -DOUTPUT=<.cpp> -P PieceIds.cmake
# Writes the view catalogue's piece ids from the shipped piece definitions, in the file's order, so a
# new piece's definition gives it a view template with no list of ids kept by hand beside it.
cmake_minimum_required(VERSION 3.20)
file(READ "${INPUT}" text)
get_filename_component(input_name "${INPUT}" NAME)
string(JSON definitions ERROR_VARIABLE error GET "${text}" "definitions")
if(error)
  message(FATAL_ERROR "${input_name}: no list of definitions to take the view catalogue's ids from (${error})")
endif()
string(JSON count LENGTH "${definitions}")
set(ids "")
set(seen "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON id ERROR_VARIABLE error GET "${definitions}" ${index} "id")
    if(error OR id STREQUAL "")
      message(FATAL_ERROR "${input_name}: definition ${index} has no id (${error})")
    endif()
    if(NOT id MATCHES "^[A-Za-z0-9_]+$")
      message(FATAL_ERROR "${input_name}: definition ${index}'s id \"${id}\" is not letters, digits and _")
    endif()
    if(id IN_LIST seen)
      message(FATAL_ERROR "${input_name}: the id \"${id}\" is defined twice")
    endif()
    list(APPEND seen "${id}")
    string(APPEND ids "        \"${id}\",\n")
  endforeach()
endif()
set(content "// Written by cmake/PieceIds.cmake from ${input_name} at build time; do not edit.
#include \"board/visuals/board_templates/VisualBoardTemplates.h\"

namespace BoardEngine {

const std::vector<std::string>& CataloguedPieceIds() {
    static const std::vector<std::string> ids{
${ids}    };
    return ids;
}

} // namespace BoardEngine
")
# Rewritten only when it changes, so an untouched definitions file recompiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
