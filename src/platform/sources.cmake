list(APPEND CORE_SOURCES
  src/platform/text.cpp
  src/platform/cp1252.cpp
  src/platform/formats.cpp
  src/platform/clock.cpp
  src/platform/programfolder.cpp
  src/platform/inifile.cpp
  src/platform/navigation.cpp
  src/platform/hints.cpp
  src/platform/services/application.cpp
)
list(APPEND GUI_SOURCES
  src/platform/services/dialogs.cpp
  src/platform/services/filedialog.cpp
  src/platform/services/modal.cpp
)
