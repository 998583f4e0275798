# Shared build rules. Each folder's library takes every .cpp file of its folder, so adding a
# source file needs no edit here.

find_package(PkgConfig REQUIRED)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS media core base)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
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

# The editors stand side by side: none names another's library. What one editor offers another
# goes through app/EditorLinks.h, which the program's start-up fills.
set(TK_EDITORS scenario units mapview equipment campaign checker)
function(tk_check_editor_deps name)
  set(mine "")
  foreach(e ${TK_EDITORS})
    if(name MATCHES "^tk_${e}(_ui)?$")
      set(mine ${e})
    endif()
  endforeach()
  if(NOT mine)
    return()
  endif()
  foreach(dep ${ARGN})
    foreach(e ${TK_EDITORS})
      if(NOT e STREQUAL mine AND dep MATCHES "^tk_${e}(_ui)?$")
        message(FATAL_ERROR "${name} names ${dep}, the library of another editor: what one editor "
                            "offers another goes through app/EditorLinks.h")
      endif()
    endforeach()
  endforeach()
endfunction()

# Every object of a library must link against the libraries it declares, and no others: a
# program that takes the whole archive and nothing else catches a call into a library that was
# not declared (a static library's unused objects would hide it from every other link).
file(WRITE ${CMAKE_BINARY_DIR}/check_main.cpp.new "int main() { return 0; }\n")
configure_file(${CMAKE_BINARY_DIR}/check_main.cpp.new ${CMAKE_BINARY_DIR}/check_main.cpp COPYONLY)
add_library(tk_check_main OBJECT ${CMAKE_BINARY_DIR}/check_main.cpp)
function(tk_layer_check name)
  add_executable(tk_check_${name} $<TARGET_OBJECTS:tk_check_main>)
  target_link_libraries(tk_check_${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  set_target_properties(tk_check_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer-checks)
endfunction()

# tk_library(<name> [DEPS libs...]) : a non-GUI static library of the folder's .cpp files.
function(tk_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  tk_check_editor_deps(${name} ${A_DEPS})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    target_precompile_headers(${name} REUSE_FROM tk_pch_std)
    tk_layer_check(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# tk_ui_library(<name> [DEPS libs...]) : a GUI library of the folder's .cpp files on wxWidgets.
function(tk_ui_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  tk_check_editor_deps(${name} ${A_DEPS})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS} tk_wx_gui)
    target_precompile_headers(${name} REUSE_FROM tk_pch_wx)
    tk_layer_check(${name})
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
  # A GUI suite drives real windows one event at a time: on a small or busy machine it may take
  # several minutes, so it gets more room than a unit suite.
  if(A_LABEL STREQUAL "gui")
    set(timeout 900)
  else()
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${A_LABEL} TIMEOUT ${timeout}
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

# tk_embed_pictures(<target> <stem> HEADER <include> TYPE <struct> [BY_ID <fn>] [BY_NAME <fn>]
#                   PICTURES <key> <file> ...)
# Builds PNG files of resources/ into <target> as byte arrays (regenerated when a picture
# changes). A numeric key is the picture's resource id (looked up by BY_ID, which never matches
# id 0); any other key, or a key of 0, makes the picture found by name (BY_NAME), the name being
# the key, or the file name for a key of 0. The lookups return TYPE{bytes, size}, or TYPE{} for
# an unknown picture.
function(tk_embed_pictures target stem)
  cmake_parse_arguments(A "" "HEADER;TYPE;BY_ID;BY_NAME" "PICTURES" ${ARGN})
  set(src "// Generated from resources/*.png at configure time.\n#include \"${A_HEADER}\"\n\n#include <cstring>\n\nnamespace {\n")
  set(table "")
  list(LENGTH A_PICTURES len)
  math(EXPR last "${len} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET A_PICTURES ${i} key)
    list(GET A_PICTURES ${j} name)
    set(file ${PROJECT_SOURCE_DIR}/resources/${name}.png)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND src "const unsigned char k_${name}[] = {${bytes}};\n")
    if(key MATCHES "^[0-9]+$")
      string(APPEND table "    {${key}u, \"${name}\", k_${name}, sizeof(k_${name})},\n")
    else()
      string(APPEND table "    {0u, \"${key}\", k_${name}, sizeof(k_${name})},\n")
    endif()
  endforeach()
  string(APPEND src "\nstruct Row {\n    unsigned int id;\n    const char* name;\n    const unsigned char* data;\n    size_t size;\n};\n"
    "const Row kRows[] = {\n${table}};\n\n} // namespace\n")
  if(A_BY_ID)
    string(APPEND src "\n${A_TYPE} ${A_BY_ID}(unsigned int resourceId)\n{\n    for (const Row& r : kRows)\n"
      "        if (r.id != 0 && r.id == resourceId)\n            return ${A_TYPE}{r.data, r.size};\n"
      "    return ${A_TYPE}{};\n}\n")
  endif()
  if(A_BY_NAME)
    string(APPEND src "\n${A_TYPE} ${A_BY_NAME}(const char* name)\n{\n    for (const Row& r : kRows)\n"
      "        if (r.id == 0 && name && std::strcmp(r.name, name) == 0)\n            return ${A_TYPE}{r.data, r.size};\n"
      "    return ${A_TYPE}{};\n}\n")
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp.new "${src}")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp.new ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp COPYONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp)
endfunction()

# tk_embed_svg(<target> <stem> HEADER <include> FUNCTION <fn> FOLDER <folder under resources/>)
# Builds every SVG file of resources/<folder> into <target> as text: <fn>(name) returns the
# source of <name>.svg, or nullptr for an unknown name (regenerated when a file changes). The
# pictures are drawn at whatever size a window asks for (wxBitmapBundle::FromSVG).
function(tk_embed_svg target stem)
  cmake_parse_arguments(A "" "HEADER;FUNCTION;FOLDER" "" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${A_FOLDER}/*.svg)
  list(SORT files)
  set(src "// Generated from resources/${A_FOLDER}/*.svg at configure time.\n#include \"${A_HEADER}\"\n\n#include <cstring>\n\nnamespace {\nstruct Row {\n    const char* name;\n    const char* svg;\n};\nconst Row kRows[] = {\n")
  foreach(file ${files})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    get_filename_component(name ${file} NAME_WE)
    file(READ ${file} text)
    string(APPEND src "    {\"${name}\", R\"tksvg(${text})tksvg\"},\n")
  endforeach()
  string(APPEND src "};\n} // namespace\n\nconst char* ${A_FUNCTION}(const char* name)\n{\n    for (const Row& r : kRows)\n"
    "        if (name && std::strcmp(r.name, name) == 0)\n            return r.svg;\n    return nullptr;\n}\n")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp.new "${src}")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp.new ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp COPYONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp)
endfunction()
