list(APPEND CORE_SOURCES
  src/reports/slipforms.cpp
  src/reports/blankform.cpp
  src/reports/listreport.cpp
)
