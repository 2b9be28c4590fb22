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
set(costs "")
function(set_tests_properties name)
  cmake_parse_arguments(property "" "TIMEOUT;COST" "ENVIRONMENT;PROPERTIES;WORKING_DIRECTORY" ${ARGN})
  set(timeouts "${timeouts}${name}=${property_TIMEOUT} " PARENT_SCOPE)
  set(costs "${costs}${name}=${property_COST} " PARENT_SCOPE)
endfunction()

set(SHARD_EXECUTABLE "${work}/exe")
set(SHARD_NAME tests_x)
configure_file("${fixtures}/costs.txt" "${work}/costs.txt" COPYONLY)
set(SHARD_COSTS "${work}/costs.txt")
set(SHARD_DEFAULT 5)
set(SHARD_BUDGET 20)
set(SHARD_LIST "${work}/exe.list")
set(SHARD_MAP "${work}/exe.shards")
set(SHARD_DIRECTORY "${work}")
set(SHARD_ENVIRONMENT "A=1")
set(SHARD_XML "${work}/xml")
set(SHARD_CMAKE "${CMAKE_COMMAND}")
include("${SOURCE_DIR}/tests/ShardByCost.cmake")

# Quick.One 3.5 + Quick.Two 5 (the default) + Case/0 7 = 15.5; Case/1 would make 22.5 and opens a
# shard; Slow.Boot is over the budget and alone; Last.Unlisted (5) would make the first 20.5, so it
# joins Case/1; the disabled test is left to gtest.
set(expected "\
tests_x/0 Quick.One Quick.Two Every/Param.Case/0
tests_x/1 Every/Param.Case/1 Last.Unlisted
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
if(NOT costs MATCHES "tests_x/0=15\\.5 ")
  message(FATAL_ERROR "the first shard's cost: ${costs}")
endif()

# The next start takes the kept shards: the same tests with the same commands and properties.
set(first_added "${added}")
set(first_timeouts "${timeouts}")
set(added "")
set(timeouts "")
include("${SOURCE_DIR}/tests/ShardByCost.cmake")
if(NOT added STREQUAL first_added OR NOT timeouts STREQUAL first_timeouts)
  message(FATAL_ERROR "kept shards:\n${added}${timeouts}\nfirst made:\n${first_added}${first_timeouts}")
endif()
# A changed table makes them again: Slow.Boot at 13 s now shares the second shard.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
file(WRITE "${work}/costs.txt" "13 Slow.*\n7 Every/Param.Case/*\n3 Quick.One\n")
set(added "")
include("${SOURCE_DIR}/tests/ShardByCost.cmake")
file(READ "${SHARD_MAP}" map)
if(NOT map MATCHES "tests_x/1 Every/Param.Case/1 Slow.Boot\n" OR NOT added MATCHES "tests_x/1 ")
  message(FATAL_ERROR "shards after the table changed:\n${map}")
endif()
message(STATUS "ShardByCost: 3 shards as expected, kept for the next start")
