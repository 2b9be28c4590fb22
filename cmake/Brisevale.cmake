# Source collection: packages never edit CMake files; every .cpp under a package folder belongs
# to that folder's library.

# brisevale_collect(<out> <folder>...): the .cpp files under the folders.
function(brisevale_collect out)
  set(globs "")
  foreach(dir IN LISTS ARGN)
    list(APPEND globs "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# brisevale_library(<name> <folders> [SHARED|OBJECT] [LINK <targets>...]): a static (shared,
# object) library over the folders. A library without sources yet still exists, so that dependants link against it
# unchanged.
function(brisevale_library name folders)
  cmake_parse_arguments(ARG "SHARED;OBJECT" "" "LINK" ${ARGN})
  brisevale_collect(sources ${folders})
  if(NOT sources)
    set(empty "${CMAKE_BINARY_DIR}/empty/${name}.cpp")
    if(NOT EXISTS "${empty}")
      file(WRITE "${empty}" "// ${name} has no sources in this build.\n")
    endif()
    set(sources "${empty}")
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  elseif(ARG_OBJECT)
    add_library(${name} OBJECT ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  endif()
endfunction()
