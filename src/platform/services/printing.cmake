list(APPEND GUI_SOURCES
  src/platform/services/printing.cpp
)
