list(APPEND CORE_SOURCES
  src/slips/slipentry.cpp
)
list(APPEND GUI_SOURCES
  src/slips/bollettino.cpp
  src/slips/bollettinolayout.cpp
)
