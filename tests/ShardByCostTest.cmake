# Runs tests/ShardByCost.cmake over a fixed listing and cost table (cmake -P, with add_test and
# set_tests_properties standing in for CTest's) and checks the shards it makes.
set(fixtures "${SOURCE_DIR}/tests/fixtures/test_shards")
set(work "${BINARY_DIR}/shard-by-cost-test")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(WRITE "${work}/exe" "")
# The listing is newer than the executable: it is read, not made again.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
configure_file("${fixtures}/listing.txt" "${work}/exe.list" COPYONLY)
file(TOUCH "${work}/exe.list")

set(added "")
function(add_test name)
  list(JOIN ARGN " " command)
  set(added "${added}${name} ${command}\n" PARENT_SCOPE)
endfunction()
set(timeouts "")
function(set_tests_properties name)
  cmake_parse_arguments(property "" "TIMEOUT" "ENVIRONMENT;PROPERTIES;WORKING_DIRECTORY" ${ARGN})
  set(timeouts "${timeouts}${name}=${property_TIMEOUT} " PARENT_SCOPE)
endfunction()

set(SHARD_EXECUTABLE "${work}/exe")
set(SHARD_NAME tests_x)
set(SHARD_COSTS "${fixtures}/costs.txt")
set(SHARD_DEFAULT 5)
set(SHARD_BUDGET 20)
set(SHARD_LIST "${work}/exe.list")
set(SHARD_MAP "${work}/exe.shards")
set(SHARD_DIRECTORY "${work}")
set(SHARD_ENVIRONMENT "A=1")
set(SHARD_XML "${work}/xml")
set(SHARD_CMAKE "${CMAKE_COMMAND}")
include("${SOURCE_DIR}/tests/ShardByCost.cmake")

# Quick.One 3 + Quick.Two 5 (the default) + Case/0 7 = 15; Case/1 would make 22 and opens a shard;
# Slow.Boot is over the budget and alone; Last.Unlisted (5) fills the first shard to its 20; the
# disabled test is left to gtest.
set(expected "\
tests_x/0 Quick.One Quick.Two Every/Param.Case/0 Last.Unlisted
tests_x/1 Every/Param.Case/1
tests_x/2 Slow.Boot
")
file(READ "${SHARD_MAP}" map)
if(NOT map STREQUAL expected)
  message(FATAL_ERROR "shards:\n${map}\nexpected:\n${expected}")
endif()
string(FIND "${added}" "tests_x/0 ${work}/exe --gtest_filter=Quick.One:Quick.Two:Every/Param.Case/0" at)
if(at EQUAL -1)
  message(FATAL_ERROR "shard 0's command: ${added}")
endif()
if(NOT timeouts MATCHES "tests_x/2=1500 ")
  message(FATAL_ERROR "a 30 s shard's timeout: ${timeouts}")
endif()
message(STATUS "ShardByCost: 3 shards as expected")
