# sv_area(<name> DEPENDS <libs...>): the static library of one area from every source file in its
# folder (sub-folders included), with our warning flags.
function(sv_area name)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  # A program's main() stands in a main.cpp of its own and is not part of the library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(sv_${name} STATIC ${sources})
  target_include_directories(sv_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(sv_${name} PUBLIC ${A_DEPENDS})
  sv_warnings(sv_${name})
endfunction()

function(sv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# sv_area_tests(<area> DEPENDS <libs...> [EXCLUDE <folders...>]): one test program per area from
# every source file of tests/<area> and its sub-folders, but the listed sub-folders (programs and
# libraries of their own). Helpers of the area's folder are included by their plain file name.
function(sv_area_tests area)
  cmake_parse_arguments(A "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(folder IN LISTS A_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  add_executable(test_${area} ${sources})
  target_include_directories(test_${area} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(test_${area} PRIVATE ${A_DEPENDS} sv_testsupport GTest::gtest GTest::gmock)
  sv_warnings(test_${area})
  gtest_discover_tests(test_${area}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SV_SOURCE_DIR=${CMAKE_SOURCE_DIR};SV_BINARY_DIR=${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
