list(APPEND CORE_TESTS
  app/helptexts_test.cpp
)
