# cmake -DINPUT=<file> -DOUTPUT=<.cpp> -DHEADER=<its declaration> -DNAMESPACE=<ns> -DFUNCTION=<name>
#       -P EmbedFile.cmake
# Writes a source file whose function returns the input file's bytes, so the game carries a copy
# of a shipped resource that no damage to the resources folder can take away.
file(READ "${INPUT}" hex HEX)
# The file's name alone: the generated source is then the same in every checkout.
get_filename_component(input_name "${INPUT}" NAME)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
# One line per 32 bytes keeps the generated file readable in a debugger.
set(bytes "")
set(offset 0)
while(offset LESS hex_length)
  string(SUBSTRING "${hex}" ${offset} 64 line)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," line "${line}")
  string(APPEND bytes "${line}\n    ")
  math(EXPR offset "${offset} + 64")
endwhile()
set(content "// Generated from ${input_name} at build time; do not edit.
#include \"${HEADER}\"

#include <string_view>

namespace ${NAMESPACE} {

namespace {
constexpr char kBytes[] = {
    ${bytes}'\\0'};
} // namespace

std::string_view ${FUNCTION}() { return std::string_view(kBytes, ${byte_count}); }

} // namespace ${NAMESPACE}
")
# Rewritten only when it changes, so an untouched resource recompiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
