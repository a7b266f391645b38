# Helpers that keep every subsystem's CMake file to a few lines.
# Layout: src/<sub>/*.cpp is the plain C++ core (no Qt), src/<sub>/ui/*.cpp the Qt half,
# tests/<sub>/*.cpp the core tests, tests/<sub>/ui/*.cpp the offscreen UI tests.

# tesk_core_library(<sub> [DEPS targets...])  -> target <sub>_core
function(tesk_core_library sub)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${sub}/*.cpp)
  if(srcs)
    add_library(${sub}_core STATIC ${srcs})
    target_include_directories(${sub}_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${sub}_core PUBLIC ${A_DEPS})
  else()
    add_library(${sub}_core INTERFACE)
    target_include_directories(${sub}_core INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${sub}_core INTERFACE ${A_DEPS})
  endif()
endfunction()

# tesk_ui_library(<sub> [DEPS targets...])  -> target <sub>_ui (links <sub>_core and Qt)
function(tesk_ui_library sub)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${sub}/ui/*.cpp ${CMAKE_SOURCE_DIR}/src/${sub}/ui/*.h)
  add_library(${sub}_ui STATIC ${srcs})
  set_target_properties(${sub}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
  target_include_directories(${sub}_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${sub}_ui PUBLIC ${sub}_core ${A_DEPS}
    Qt6::Widgets Qt6::PrintSupport Qt6::Charts Qt6::Network)
endfunction()

# tesk_tests(<sub> [DEPS targets...]) -> <sub>_tests from tests/<sub>/*.cpp,
# and <sub>_ui_tests from tests/<sub>/ui/*.cpp when present.
function(tesk_tests sub)
  cmake_parse_arguments(A "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${sub}/*.cpp)
  if(srcs)
    add_executable(${sub}_tests ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/process/ProcessTempFolder.cpp)
    target_include_directories(${sub}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${sub}_tests PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${sub}_tests PRIVATE TESK_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/${sub}/data"
      TESK_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    # Listing the tests of a sanitizer build on a busy machine can take well over the default 5 s.
    gtest_discover_tests(${sub}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  file(GLOB uisrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${sub}/ui/*.cpp)
  if(uisrcs)
    add_executable(${sub}_ui_tests ${uisrcs} ${CMAKE_SOURCE_DIR}/tests/support/qt/QtTestMain.cpp
      ${CMAKE_SOURCE_DIR}/tests/support/process/ProcessTempFolder.cpp)
    set_target_properties(${sub}_ui_tests PROPERTIES AUTOMOC ON)
    target_include_directories(${sub}_ui_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    # Qt Test for keys and clicks that go the way a user's do (focus, shortcuts, popups).
    find_package(Qt6 REQUIRED COMPONENTS Test)
    target_link_libraries(${sub}_ui_tests PRIVATE ${A_UI_DEPS} GTest::gtest GTest::gmock Qt6::Test)
    target_compile_definitions(${sub}_ui_tests PRIVATE TESK_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/${sub}/data"
      TESK_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    gtest_discover_tests(${sub}_ui_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# TESK_TEST_DESKTOP: the offscreen platform with one 1920 x 1200 screen, the desktop on which the
# larger text sizes and scales are tried (the platform's own screen is 800 x 800).
set(desktop_file ${CMAKE_BINARY_DIR}/tests/desktop-1920x1200.json)
file(WRITE ${desktop_file} "{ \"screens\": [ { \"name\": \"desktop\", \"x\": 0, \"y\": 0, \"width\": 1920, \"height\": 1200, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n")
set(TESK_TEST_DESKTOP "QT_QPA_PLATFORM=offscreen:configfile=${desktop_file}")

# tesk_text_size_tests(<name> <target> <gtest filter>) -> ctest entries <name>.Text125 and
# <name>.Text150 running the filtered tests again with the desktop's text at 125 % and 150 %
# (font DPI 120 and 144 at scale 1) on the 1920 x 1200 desktop.
function(tesk_text_size_tests name target filter)
  if(NOT TARGET ${target})
    return()
  endif()
  foreach(percent 125 150)
    math(EXPR dpi "96 * ${percent} / 100")
    add_test(NAME ${name}.Text${percent} COMMAND ${target} --gtest_filter=${filter})
    set_tests_properties(${name}.Text${percent} PROPERTIES
      ENVIRONMENT "${TESK_TEST_DESKTOP};QT_ENABLE_HIGHDPI_SCALING=0;QT_FONT_DPI=${dpi}")
  endforeach()
endfunction()

# tesk_wm_tests(<name> <target> <gtest filter> <WxH>...) -> ctest entries <name>.WindowManager<WxH>
# running the filtered tests on a virtual screen of each size with a window manager (openbox)
# framing, stacking and focusing the windows as an ordinary desktop does. Tests that need one
# skip themselves elsewhere (UnderWindowManager() in tests/support/qt/WindowManager.h).
function(tesk_wm_tests name target filter)
  if(NOT TARGET ${target})
    return()
  endif()
  foreach(size ${ARGN})
    add_test(NAME ${name}.WindowManager${size} COMMAND bash
      ${CMAKE_SOURCE_DIR}/tests/support/with_window_manager.sh ${size} $<TARGET_FILE:${target}>
      --gtest_filter=${filter})
  endforeach()
endfunction()
