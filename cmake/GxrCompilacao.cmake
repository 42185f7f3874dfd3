# How the project compiles: the compiler cache, shared across clones, and precompiled
# headers shared by the libraries and tests of each kind.
#
# ccache: a fresh clone compiles under new absolute paths. The launcher makes ccache rewrite
# the paths under the source top into relative ones and not hash the build folder, and the
# debug information names the source top "." so that an object made in one clone is right
# for another. The sloppiness lets ccache use and cache the precompiled headers; the inode
# cache keeps it from hashing the same precompiled header (200 MB) again for every source.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_INODECACHE=1
      ${CCACHE_PROGRAM})
endif()
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

# Precompiled headers: one per kind of target, built once by a small library of its own and
# reused by every target of that kind (the compile flags are the same; the Qt modules a
# target adds beyond its kind do not touch these headers).
#   core     Qt Core and the standard library: core, core_principal, core_atualizacao, updater
#   widgets  core + Qt Widgets: the framework, the program layer, the demo modules
#   teste    widgets + Qt Test and GoogleTest: every test (gxr_add_test)
set(GXR_PCH_CORE
  <QString> <QStringList> <QByteArray> <QVariant> <QList> <QHash> <QMap> <QDate> <QDateTime>
  <QObject> <QFile> <QFileInfo> <QDir> <QRegularExpression> <QLocale> <QCoreApplication>
  <algorithm> <functional> <memory> <stdexcept> <string> <utility> <vector>)
set(GXR_PCH_WIDGETS ${GXR_PCH_CORE}
  <QApplication> <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QToolButton>
  <QCheckBox> <QComboBox> <QAction> <QMenu> <QVBoxLayout> <QHBoxLayout> <QFormLayout>
  <QPainter> <QPointer> <QTimer> <QTextEdit> <QTabWidget> <QHeaderView> <QKeyEvent>
  <QTableView> <QTreeWidget>)
set(GXR_PCH_TESTE ${GXR_PCH_WIDGETS} <QTemporaryDir> <QTest> <gtest/gtest.h>)

foreach(tipo core widgets teste)
  add_library(gxr_pch_${tipo} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/vazio.cpp)
  set_target_properties(gxr_pch_${tipo} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endforeach()
target_link_libraries(gxr_pch_core PRIVATE Qt6::Core)
target_link_libraries(gxr_pch_widgets PRIVATE Qt6::Widgets)
target_link_libraries(gxr_pch_teste PRIVATE Qt6::Widgets Qt6::Test GTest::gtest)
target_precompile_headers(gxr_pch_core PRIVATE ${GXR_PCH_CORE})
target_precompile_headers(gxr_pch_widgets PRIVATE ${GXR_PCH_WIDGETS})
target_precompile_headers(gxr_pch_teste PRIVATE ${GXR_PCH_TESTE})
# Tests optimise for debugging (-Og, after the build type's -O2): their sources are large
# and mostly assertions, and compile in about 40% less time than at -O2.
set(GXR_OPCOES_TESTE -Og)
target_compile_options(gxr_pch_teste PRIVATE ${GXR_OPCOES_TESTE})

# Qt Test defines the build and source folders of every target that links it, for a lookup
# of test data the tests do not use; absolute paths on the command line would keep ccache
# from reusing an object in another clone.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# gxr_pch(<target> core|widgets|teste): <target> uses that kind's precompiled header.
function(gxr_pch alvo tipo)
  target_precompile_headers(${alvo} REUSE_FROM gxr_pch_${tipo})
endfunction()

# The subsystems' screen libraries register their modules from static objects, so a program (or
# a test that opens modules by name from the menu) keeps their archives whole. commercial links
# admin, so both are kept whole by the linker's options (a library may not appear both with and
# without CMake's link feature); treasury, payables, hr, supply and billing's screens are object libraries, always linked whole.
function(gxr_liga_modulos alvo)
  target_link_libraries(${alvo} PRIVATE programa admin commercial demo treasury payables hr supply billing_telas
                        billing_faturamento)
  target_link_options(${alvo} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:admin>"
                      "$<TARGET_FILE:commercial>" "LINKER:--no-whole-archive")
endfunction()
