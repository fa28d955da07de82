list(APPEND CORE_SOURCES
  src/printing/slipvalues.cpp
  src/printing/slipfill.cpp
  src/printing/calibration.cpp
)
