# Helpers shared by every module's CMakeLists.txt.

# Adds every folder below `dir` (depth first, sorted) that holds a CMakeLists.txt, including
# module folders nested in other module folders (engine/audio/sdl).
function(tess_add_modules dir)
  if(NOT IS_DIRECTORY ${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    set(path ${dir}/${child})
    if(IS_DIRECTORY ${path})
      if(EXISTS ${path}/CMakeLists.txt)
        file(RELATIVE_PATH bin ${TESS_ROOT} ${path})
        add_subdirectory(${path} ${CMAKE_BINARY_DIR}/m/${bin})
      endif()
      tess_add_modules(${path})
    endif()
  endforeach()
endfunction()

# The .cpp files of the calling folder when none are given; empty means "not written yet".
macro(tess_gather_sources var)
  if(NOT ${var})
    file(GLOB ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
endmacro()

# tess_library(NAME <target> [DEPS <targets...>] [SOURCES <files...>])
# Without SOURCES, every .cpp of the calling folder is compiled.
function(tess_library)
  cmake_parse_arguments(L "" "NAME" "DEPS;SOURCES" ${ARGN})
  tess_gather_sources(L_SOURCES)
  if(NOT L_SOURCES)
    message(STATUS "tess: ${L_NAME} has no sources yet; skipped")
    return()
  endif()
  add_library(${L_NAME} STATIC ${L_SOURCES})
  target_include_directories(${L_NAME} PUBLIC ${TESS_ROOT})
  target_compile_definitions(${L_NAME} PUBLIC TESS_ASSET_DIR="${TESS_ASSET_DIR}"
    TESS_VERSION="${PROJECT_VERSION}")
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS})
endfunction()

# tess_test(NAME <target> DEPS <targets...>): one GoogleTest executable from the folder's .cpp files.
function(tess_test)
  cmake_parse_arguments(T "" "NAME" "DEPS;SOURCES" ${ARGN})
  tess_gather_sources(T_SOURCES)
  if(NOT T_SOURCES)
    message(STATUS "tess: ${T_NAME} has no sources yet; skipped")
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_include_directories(${T_NAME} PRIVATE ${TESS_ROOT})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE TESS_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TESS_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# tess_bench(NAME <target> DEPS <targets...>): one Google Benchmark executable.
function(tess_bench)
  cmake_parse_arguments(B "" "NAME" "DEPS;SOURCES" ${ARGN})
  tess_gather_sources(B_SOURCES)
  if(NOT B_SOURCES)
    message(STATUS "tess: ${B_NAME} has no sources yet; skipped")
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_include_directories(${B_NAME} PRIVATE ${TESS_ROOT})
  target_link_libraries(${B_NAME} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
