list(APPEND CORE_TESTS
  slips/schedabollettino_test.cpp
  slips/importo_test.cpp
  slips/slipentry_test.cpp
)
