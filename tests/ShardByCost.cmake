# Run by CTest before it runs anything (the test directory's TEST_INCLUDE_FILES): lists the tests of
# one executable, looks each one's cost up in the cost table, and adds the executable's shards, each
# a process running the listed tests of one shard (--gtest_filter) and estimated at most
# SHARD_BUDGET seconds. A test costing the budget or more runs alone.
#
# Set by the generated file that includes this one:
#   SHARD_EXECUTABLE   the test executable       SHARD_NAME    its CTest name prefix ("tests_app")
#   SHARD_COSTS        the cost table            SHARD_DEFAULT seconds of a test the table lacks
#   SHARD_BUDGET       seconds per shard         SHARD_LIST    where the listing is kept
#   SHARD_MAP          where the shards' tests are written, one shard a line
#   SHARD_DIRECTORY    the shards' working folder
#   SHARD_ENVIRONMENT  the shards' environment   SHARD_XML     the folder of their gtest XML
#   SHARD_CMAKE        the cmake executable
#
# Cost table lines: "<seconds> <pattern>", the seconds whole or with one decimal ("0.3": most tests
# take a fraction of a second, and a whole second each held a shard to twenty of them), where the
# pattern is a full gtest name with `*` for any text (a suite's every test, a parameterised test's
# every value); the first line that matches wins. '#' starts a comment. Costs are summed in tenths.

if(NOT EXISTS "${SHARD_EXECUTABLE}")
  add_test("${SHARD_NAME}_NOT_BUILT" "${SHARD_NAME}_NOT_BUILT")
  return()
endif()

# Listing a sanitized executable costs a process start: list it again only once it was rebuilt.
if(NOT EXISTS "${SHARD_LIST}" OR "${SHARD_EXECUTABLE}" IS_NEWER_THAN "${SHARD_LIST}")
  execute_process(
    COMMAND "${SHARD_CMAKE}" -E env ASAN_OPTIONS=detect_leaks=0 "${SHARD_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${SHARD_DIRECTORY}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE listed
    TIMEOUT 120)
  if(NOT listed EQUAL 0)
    message(WARNING "${SHARD_NAME}: listing its tests failed (${listed}); running it as one shard")
    add_test("${SHARD_NAME}/0" "${SHARD_EXECUTABLE}")
    set_tests_properties("${SHARD_NAME}/0" PROPERTIES WORKING_DIRECTORY "${SHARD_DIRECTORY}"
                         ENVIRONMENT "${SHARD_ENVIRONMENT}")
    return()
  endif()
  file(WRITE "${SHARD_LIST}" "${listing}")
endif()

# The shards made from this listing and table are kept for the next start, which includes them:
# matching some 700 tests against some 300 patterns here took CTest ten seconds before it ran
# anything. Made again when the listing, the table, this file or a setting changes.
set(shard_cache "${SHARD_LIST}.cmake")
string(SHA1 shard_key "${SHARD_EXECUTABLE}|${SHARD_NAME}|${SHARD_COSTS}|${SHARD_DEFAULT}|${SHARD_BUDGET}|\
${SHARD_MAP}|${SHARD_DIRECTORY}|${SHARD_ENVIRONMENT}|${SHARD_XML}")
if(EXISTS "${shard_cache}" AND EXISTS "${SHARD_MAP}" AND EXISTS "${SHARD_COSTS}"
   AND NOT "${SHARD_LIST}" IS_NEWER_THAN "${shard_cache}"
   AND NOT "${SHARD_COSTS}" IS_NEWER_THAN "${shard_cache}"
   AND NOT "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${shard_cache}")
  file(STRINGS "${shard_cache}" cached_key LIMIT_COUNT 1)
  if(cached_key STREQUAL "# ${shard_key}")
    include("${shard_cache}")
    return()
  endif()
endif()

file(STRINGS "${SHARD_LIST}" lines)

# The table as parallel lists of regular expressions and costs.
set(patterns)
set(costs)
if(EXISTS "${SHARD_COSTS}")
  file(STRINGS "${SHARD_COSTS}" table)
  foreach(row IN LISTS table)
    string(REGEX REPLACE "#.*" "" row "${row}")
    string(STRIP "${row}" row)
    if(row STREQUAL "")
      continue()
    endif()
    if(NOT row MATCHES "^([0-9]+)(\\.([0-9]))?[ \t]+([^ \t]+)$")
      message(WARNING "${SHARD_COSTS}: not \"<seconds> <pattern>\": ${row}")
      continue()
    endif()
    set(tenth "${CMAKE_MATCH_3}")
    if(tenth STREQUAL "")
      set(tenth 0)
    endif()
    math(EXPR cost "${CMAKE_MATCH_1} * 10 + ${tenth}")
    string(REGEX REPLACE "([][.+?^$()|\\\\])" "\\\\\\1" pattern "${CMAKE_MATCH_4}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    list(APPEND patterns "^${pattern}$")
    list(APPEND costs "${cost}")
  endforeach()
endif()
math(EXPR default_tenths "${SHARD_DEFAULT} * 10")
math(EXPR budget_tenths "${SHARD_BUDGET} * 10")

# The listing's tests, in its order.
set(tests "")
set(suite "")
foreach(line IN LISTS lines)
  # "Suite." heads its tests, which follow indented; either may carry "  # GetParam() = ...".
  string(REGEX REPLACE "  #.*" "" line "${line}")
  if(line MATCHES "^([^ ].*\\.)$")
    set(suite "${CMAKE_MATCH_1}")
    continue()
  endif()
  if(NOT line MATCHES "^  +([^ ]+)$" OR suite STREQUAL "")
    continue()
  endif()
  set(test "${suite}${CMAKE_MATCH_1}")
  if(test MATCHES "(^|\\.)DISABLED_")
    continue()
  endif()
  list(APPEND tests "${test}")
endforeach()

# Each test's cost is its first pattern's: a pattern takes, in one filter, the tests no earlier
# pattern took. (A loop over the patterns for each test cost CTest 45 s before it ran anything
# whenever the executables were rebuilt.)
set(uncosted ${tests})
foreach(pattern cost IN ZIP_LISTS patterns costs)
  if(NOT uncosted)
    break()
  endif()
  set(matched ${uncosted})
  list(FILTER matched INCLUDE REGEX "${pattern}")
  if(matched)
    foreach(test IN LISTS matched)
      set("cost_${test}" ${cost})
    endforeach()
    list(FILTER uncosted EXCLUDE REGEX "${pattern}")
  endif()
endforeach()

# First fit: each test joins the first shard it fits in, else opens one; shards keep the order of
# the listing, so a suite's quick tests mostly share one.
set(shard_costs "")
set(shards 0)
foreach(test IN LISTS tests)
  set(cost ${default_tenths})
  if(DEFINED "cost_${test}")
    set(cost "${cost_${test}}")
  endif()
  set(chosen -1)
  if(cost LESS budget_tenths AND shards GREATER 0)
    math(EXPR last "${shards} - 1")
    foreach(i RANGE ${last})
      list(GET shard_costs ${i} held)
      math(EXPR with "${held} + ${cost}")
      if(NOT with GREATER budget_tenths)
        set(chosen ${i})
        list(REMOVE_AT shard_costs ${i})
        list(INSERT shard_costs ${i} ${with})
        break()
      endif()
    endforeach()
  endif()
  if(chosen EQUAL -1)
    set(chosen ${shards})
    math(EXPR shards "${shards} + 1")
    list(APPEND shard_costs ${cost})
    set(shard_tests_${chosen} "")
  endif()
  list(APPEND shard_tests_${chosen} "${test}")
endforeach()

set(map "")
set(cached "# ${shard_key}\n")
if(shards GREATER 0)
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    set(test_name "${SHARD_NAME}/${shard}")
    list(GET shard_costs ${shard} shard_tenths)
    math(EXPR whole "${shard_tenths} / 10")
    math(EXPR tenth "${shard_tenths} % 10")
    set(shard_cost "${whole}.${tenth}")
    string(REPLACE ";" ":" filter "${shard_tests_${shard}}")
    add_test("${test_name}" "${SHARD_EXECUTABLE}" "--gtest_filter=${filter}")
    # Only for a shard that hangs: on a machine loaded by parallel builds a boot takes ten times
    # its idle time and more.
    math(EXPR timeout "${shard_tenths} * 3 + 600")
    set(environment "${SHARD_ENVIRONMENT};GTEST_OUTPUT=xml:${SHARD_XML}/${SHARD_NAME}-${shard}.xml")
    # The estimate orders a run without CTest's own timings (a fresh build folder): the longest
    # shards start first instead of at the end of the list.
    set_tests_properties("${test_name}" PROPERTIES
      WORKING_DIRECTORY "${SHARD_DIRECTORY}"
      TIMEOUT ${timeout}
      COST ${shard_cost}
      ENVIRONMENT "${environment}")
    string(APPEND cached "add_test([==[${test_name}]==] [==[${SHARD_EXECUTABLE}]==] \
[==[--gtest_filter=${filter}]==])\n")
    string(APPEND cached "set_tests_properties([==[${test_name}]==] PROPERTIES \
WORKING_DIRECTORY [==[${SHARD_DIRECTORY}]==] TIMEOUT ${timeout} COST ${shard_cost} \
ENVIRONMENT [==[${environment}]==])\n")
    string(REPLACE ";" " " spaced "${shard_tests_${shard}}")
    string(APPEND map "${test_name} ${spaced}\n")
  endforeach()
endif()
file(WRITE "${SHARD_MAP}" "${map}")
file(WRITE "${shard_cache}" "${cached}")
