# Shared build rules. Each folder's library takes every .cpp file of its folder, so adding a
# source file needs no edit here.

find_package(PkgConfig REQUIRED)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS media core base)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)

# CMake 3.25 has no imported wxWidgets targets: wrap the variables in two of our own.
add_library(tk_wx_gui INTERFACE)
target_include_directories(tk_wx_gui SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tk_wx_gui INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(tk_wx_gui INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(tk_wx_gui INTERFACE ${wxWidgets_LIBRARIES})

# Precompiled headers, built once and reused by every library of the same kind.
file(WRITE ${CMAKE_BINARY_DIR}/pch_std.cpp "")
add_library(tk_pch_std OBJECT ${CMAKE_BINARY_DIR}/pch_std.cpp)
target_precompile_headers(tk_pch_std PRIVATE ${PROJECT_SOURCE_DIR}/platform/base/pch_std.h)
target_include_directories(tk_pch_std PRIVATE ${PROJECT_SOURCE_DIR})

file(WRITE ${CMAKE_BINARY_DIR}/pch_wx.cpp "")
add_library(tk_pch_wx OBJECT ${CMAKE_BINARY_DIR}/pch_wx.cpp)
target_precompile_headers(tk_pch_wx PRIVATE ${PROJECT_SOURCE_DIR}/platform/ui/pch_wx.h)
target_include_directories(tk_pch_wx PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tk_pch_wx PRIVATE tk_wx_gui)

# tk_library(<name> [DEPS libs...]) : a non-GUI static library of the folder's .cpp files.
function(tk_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    target_precompile_headers(${name} REUSE_FROM tk_pch_std)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# tk_ui_library(<name> [DEPS libs...]) : a GUI library of the folder's .cpp files on wxWidgets.
function(tk_ui_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS} tk_wx_gui)
    target_precompile_headers(${name} REUSE_FROM tk_pch_wx)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS} tk_wx_gui)
  endif()
endfunction()

# tk_test(<name> LABEL unit|gui DEPS libs...) : one GoogleTest program of the folder's .cpp files.
function(tk_test name)
  cmake_parse_arguments(A "ISOLATED_CONFIG" "LABEL" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(A_ISOLATED_CONFIG)
    # The suite's per-user settings store lives in a temporary folder, never the real home.
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/support/isolated/IsolatedConfig.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} tk_test_support GTest::gtest GTest::gmock)
  # The suite finds tests/data from here (tests/support/TestData.h), run from any folder.
  target_compile_definitions(${name} PRIVATE TK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  if(A_LABEL STREQUAL "gui")
    target_link_libraries(${name} PRIVATE tk_test_gui_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS ${A_LABEL} TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  if(A_LABEL STREQUAL "unit")
    # The suite once more in a shuffled order, the same order every run: a test that leans on
    # what an earlier one left behind fails here.
    add_test(NAME ${name}_shuffled COMMAND ${name} --gtest_brief=1 --gtest_shuffle --gtest_random_seed=3)
    set_tests_properties(${name}_shuffled PROPERTIES LABELS unit TIMEOUT 300
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(A_LABEL STREQUAL "gui")
    # The GUI suites share one virtual display and press real keys and buttons there: two of
    # them at once would type into each other's windows. They take turns; unit suites do not
    # wait for them.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK tk_display)
  endif()
endfunction()
