list(APPEND CORE_TESTS
  reports/report_test.cpp
  reports/slipforms_test.cpp
  reports/cardsheet_test.cpp
)
