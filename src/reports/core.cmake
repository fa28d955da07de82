list(APPEND CORE_SOURCES
  src/reports/slipforms.cpp
  src/reports/blankform.cpp
  src/reports/listreport.cpp
  src/reports/cardsheet.cpp
)
# The card sheet's folder icon, :/reports/cartella.svg.
list(APPEND CORE_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/cartella.svg)
