list(APPEND CORE_SOURCES
  src/platform/report/report.cpp
  src/platform/report/memotext.cpp
  src/platform/report/render.cpp
)
# The print and preview service sits one folder deeper than the globbed lists.
include(${CMAKE_CURRENT_LIST_DIR}/services/printing.cmake)
