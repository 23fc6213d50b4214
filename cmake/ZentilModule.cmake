# zentil_module(NAME [DEPENDS mod...] [LIBS lib...] [WIDGETS] [SOURCE_DIR dir] [EXCLUDE_REGEX re]
#               [TEST_DIR dir] [TEST_LIBS lib...])
# One static library per application module. Sources are every .cpp/.h under SOURCE_DIR (default
# src) and the public headers under the module's own-named folder, so adding a file needs no edit
# here. Public headers are included as "<module>/<file>.h". Logic modules link no Qt::Widgets;
# WIDGETS adds it. Tests in TEST_DIR (default tests) become the GoogleTest program NAME_tests.
# Sources per unity batch: bigger batches parse shared headers fewer times, smaller ones build in
# more parallel pieces.
set(ZENTIL_UNITY_BATCH 8 CACHE STRING "Source files per unity build batch")

function(zentil_module NAME)
  cmake_parse_arguments(M "WIDGETS;NO_UNITY" "SOURCE_DIR;EXCLUDE_REGEX;TEST_DIR;HEADER_DIR"
                        "DEPENDS;LIBS;TEST_LIBS" ${ARGN})
  if(NOT M_SOURCE_DIR)
    set(M_SOURCE_DIR src)
  endif()
  if(NOT M_TEST_DIR)
    set(M_TEST_DIR tests)
  endif()
  if(NOT M_HEADER_DIR)
    set(M_HEADER_DIR ${NAME})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${M_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${M_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${M_HEADER_DIR}/*.h)
  if(M_EXCLUDE_REGEX)
    list(FILTER srcs EXCLUDE REGEX "${M_EXCLUDE_REGEX}")
    list(FILTER hdrs EXCLUDE REGEX "${M_EXCLUDE_REGEX}")
  endif()
  add_library(${NAME} STATIC ${srcs} ${hdrs})
  target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                             PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${M_SOURCE_DIR})
  target_link_libraries(${NAME} PUBLIC Qt6::Core nlohmann_json::nlohmann_json QCoro6::Core
                        ${M_DEPENDS} ${M_LIBS})
  if(M_WIDGETS)
    target_link_libraries(${NAME} PUBLIC Qt6::Gui Qt6::Widgets Qt6::Svg)
  endif()
  set_target_properties(${NAME} PROPERTIES AUTOMOC ON)
  if(NOT M_NO_UNITY)
    set_target_properties(${NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZENTIL_UNITY_BATCH})
  endif()
  zentil_precompile(${NAME} ${M_WIDGETS})
  if(ZENTIL_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${M_TEST_DIR})
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${M_TEST_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${M_TEST_DIR}/*.h)
    if(M_EXCLUDE_REGEX)
      list(FILTER tsrcs EXCLUDE REGEX "${M_EXCLUDE_REGEX}")
    endif()
    if(tsrcs)
      set(gui)
      if(M_WIDGETS)
        set(gui GUI)
      endif()
      zentil_test(${NAME}_tests SOURCES ${tsrcs} LIBS ${NAME} ${M_TEST_LIBS} ${gui})
    endif()
  endif()
endfunction()

# zentil_test(NAME SOURCES src... [LIBS lib...] [GUI])
# A GoogleTest program whose main makes the Qt application object; GUI makes a QApplication.
function(zentil_test NAME)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${NAME} PRIVATE zentil_test_main_gui)
  else()
    target_link_libraries(${NAME} PRIVATE zentil_test_main_core)
  endif()
  target_link_libraries(${NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest)
  target_include_directories(${NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Test files are many and small next to the headers they pull in: batching them is most of the
  # build's saving.
  set_target_properties(${NAME} PROPERTIES AUTOMOC ON UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZENTIL_UNITY_BATCH}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # In a unity batch every test file is #included, so GCC takes it for a header and warns about
  # each test class that uses a type from the file's anonymous namespace, a header-only hazard
  # (one type per translation unit) that cannot arise for a file included exactly once. The
  # warning would bury real ones.
  target_compile_options(${NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  zentil_precompile(${NAME} ${T_GUI})
  # A suite named …ChildProcessBody is the body of a test that runs it in a child process of the
  # same program (with --gtest_filter); on its own it has nothing to do, so it is not listed.
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       TEST_FILTER "-*ChildProcessBody.*"
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Precompiled headers: the Qt and standard headers nearly every file includes. A precompiled
# header is some 160 MB, so every target borrows one of four shared ones, one per set of flags
# that must match (library or program code, with or without widgets), instead of building its
# own: a build holds four, not one per target. Where GCC finds a borrowed one unusable it warns
# and reads the headers as text, so a mismatch costs time, never a wrong build. GCC refuses one
# built with a macro its user lacks, so a donor links only what every borrower has.
function(zentil_precompile TARGET WIDGETS)
  get_target_property(type ${TARGET} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(kind program)
  else()
    set(kind library)
  endif()
  if(WIDGETS)
    set(ui widgets)
  else()
    set(ui core)
  endif()
  set(donor zentil_pch_${kind}_${ui})
  if(NOT TARGET ${donor})
    zentil_pch_donor(${donor} ${kind} ${ui})
  endif()
  target_precompile_headers(${TARGET} REUSE_FROM ${donor})
endfunction()

function(zentil_pch_donor DONOR KIND UI)
  set(pch <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QList>
          <QtCore/QHash> <QtCore/QVariant> <QtCore/QDateTime> <nlohmann/json.hpp>
          <string> <vector> <optional> <memory> <functional> <map>)
  set(src ${CMAKE_BINARY_DIR}/pch/${DONOR}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Only here so that the shared precompiled header has a target to build it.\n")
  endif()
  add_library(${DONOR} OBJECT ${src})
  target_link_libraries(${DONOR} PUBLIC Qt6::Core nlohmann_json::nlohmann_json QCoro6::Core)
  if(UI STREQUAL "widgets")
    list(APPEND pch <QtWidgets/QWidget> <QtGui/QPainter>)
    target_link_libraries(${DONOR} PUBLIC Qt6::Gui Qt6::Widgets)
  endif()
  if(KIND STREQUAL "program")
    # Programs are compiled position-independent for an executable, not for a shared object.
    set_target_properties(${DONOR} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${DONOR} PRIVATE -fPIE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    if(TARGET GTest::gtest)
      target_link_libraries(${DONOR} PUBLIC GTest::gtest)
    endif()
  endif()
  target_precompile_headers(${DONOR} PRIVATE ${pch})
endfunction()

# zentil_svg_resources(TARGET NAME PREFIX DIR [ALIAS_DIR dir])
# Every SVG drawing in DIR, compiled into TARGET as ":<PREFIX>/<ALIAS_DIR>/<file>.svg".
function(zentil_svg_resources TARGET NAME PREFIX DIR)
  cmake_parse_arguments(R "" "ALIAS_DIR" "" ${ARGN})
  file(GLOB svgs CONFIGURE_DEPENDS ${DIR}/*.svg)
  foreach(svg IN LISTS svgs)
    get_filename_component(svg_name ${svg} NAME)
    if(R_ALIAS_DIR)
      set_source_files_properties(${svg} PROPERTIES QT_RESOURCE_ALIAS "${R_ALIAS_DIR}/${svg_name}")
    else()
      set_source_files_properties(${svg} PROPERTIES QT_RESOURCE_ALIAS "${svg_name}")
    endif()
  endforeach()
  qt_add_resources(${TARGET} ${NAME} PREFIX "${PREFIX}" FILES ${svgs})
endfunction()
