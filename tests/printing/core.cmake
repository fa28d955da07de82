list(APPEND CORE_TESTS
  printing/slipfill_test.cpp
  printing/calibration_test.cpp
)
