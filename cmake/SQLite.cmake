# SQLite, made from Debian's source package by scripts/fetch-sqlite and built as a third-party
# static library. The amalgamation is cached in the build tree; a second build folder may name
# the first one's (SV_SQLITE_DIR) instead of fetching it again.
set(SV_SQLITE_DIR ${CMAKE_BINARY_DIR}/_sqlite CACHE PATH "Folder of the SQLite amalgamation")
if(NOT EXISTS ${SV_SQLITE_DIR}/sqlite3.c OR NOT EXISTS ${SV_SQLITE_DIR}/sqlite3.h)
  message(STATUS "Fetching the SQLite source package")
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-sqlite ${SV_SQLITE_DIR}
                  RESULT_VARIABLE sv_sqlite_rc)
  if(NOT sv_sqlite_rc EQUAL 0)
    message(FATAL_ERROR "scripts/fetch-sqlite failed (${sv_sqlite_rc})")
  endif()
endif()

add_library(sv_sqlite3 STATIC ${SV_SQLITE_DIR}/sqlite3.c)
target_include_directories(sv_sqlite3 SYSTEM PUBLIC ${SV_SQLITE_DIR})
target_compile_definitions(sv_sqlite3 PUBLIC
  SQLITE_MAX_ATTACHED=30
  SQLITE_DQS=0
  SQLITE_THREADSAFE=1
  SQLITE_ENABLE_MATH_FUNCTIONS
  SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(sv_sqlite3 PRIVATE -w)
if(SV_SANITIZE)
  # SQLite's own code keeps AddressSanitizer; the undefined-behaviour checks report its deliberate
  # pointer arithmetic over page arrays, which is none of ours.
  target_compile_options(sv_sqlite3 PRIVATE -fno-sanitize=undefined)
endif()
set_target_properties(sv_sqlite3 PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(sv_sqlite3 PUBLIC Threads::Threads ${CMAKE_DL_LIBS} m)
