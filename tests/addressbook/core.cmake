list(APPEND CORE_TESTS
  addressbook/schedaesecutore_test.cpp
)
