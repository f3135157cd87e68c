# Shared build rules of the suite.

# Warnings are errors in the project's own code; Qt, GTest and the system
# headers come in as system includes and are not affected.
add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter)
# g++ 12 reports an overlapping copy inside libstdc++'s own string insert
# whenever a text is put before a temporary string ("a" + std::to_string(n)),
# a known false alarm of that compiler fixed in 13. The code is shaped so that
# the normal (Release) build never meets it; the sanitizer build, which
# inlines otherwise, keeps it a warning, shown but not fatal.
if(CASINO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-error=restrict)
endif()

if(CASINO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# casino_test_program(<target> SOURCES <files...> LIBS <libs...> [LABELS <labels...>]
#                     [RESOURCE_LOCK <name>] [COST <seconds>])
# One test executable of the given sources, its cases registered with CTest
# under "<target>.". COST: about how long a case runs, so that CTest starts
# the long ones first even without the times of an earlier run.
function(casino_test_program target)
  cmake_parse_arguments(CT "" "RESOURCE_LOCK;COST" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${target} ${CT_SOURCES})
  target_link_libraries(${target} PRIVATE ${CT_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    CASINO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CASINO_BINARY_DIR="${CMAKE_BINARY_DIR}"
    CASINO_STAGE_DIR="${CASINO_STAGE}")
  # One entry only: a list here would be split by the discovery script.
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(CT_LABELS)
    list(APPEND props LABELS "${CT_LABELS}")
  endif()
  if(CT_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK ${CT_RESOURCE_LOCK})
  endif()
  if(CT_COST)
    list(APPEND props COST ${CT_COST})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${target}."
    PROPERTIES ${props})
endfunction()

# casino_tests(<dir-target-prefix> LIBS <libs...> [LABELS <labels...>] [RESOURCE_LOCK <name>]
#              [COST <seconds>])
# Builds every tests/*_test.cpp of the calling directory into its own
# executable and registers its cases with CTest.
function(casino_tests prefix)
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp")
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    casino_test_program(${prefix}_${name} SOURCES ${src} ${ARGN})
  endforeach()
endfunction()

# casino_stage_program(<target> <subdir> <file name>): puts a program into the
# staged installation under the system's own file name. Staged files find
# their libraries beside themselves only, so any copy of the stage runs.
function(casino_stage_program target subdir filename)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${filename}"
    SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY "${CASINO_STAGE}/${subdir}"
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
endfunction()

# casino_stage_library(<target> <subdir>): a shared library beside the
# programs that load or link it.
function(casino_stage_library target subdir)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${CASINO_STAGE}/${subdir}"
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
endfunction()
