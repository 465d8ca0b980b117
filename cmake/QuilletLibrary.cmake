# quillet_library(NAME [DEPENDS targets...] [PCH headers...])
# One static library per source folder, built from every .cpp in it; the
# project root is the include root, so code includes "storage/KaDataTable.h".
function(quillet_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PCH" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$") # a folder's executable, if any
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# The widget headers most of the editor, the dialogs and the widget tests
# include. A precompiled header of these is a fraction of all of QtWidgets,
# so it is quicker to build and to load into every file.
set(QUILLET_WIDGETS_PCH
  <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QFileInfo>
  <QtGui/QPainter> <QtGui/QMouseEvent>
  <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QBoxLayout> <QtWidgets/QGridLayout>
  <QtWidgets/QMenu> <QtWidgets/QToolButton> <QtWidgets/QPushButton> <QtWidgets/QDialog>
  <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QSlider> <QtWidgets/QSpinBox>)
