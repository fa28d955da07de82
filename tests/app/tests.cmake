list(APPEND CORE_TESTS
  app/crypt_test.cpp
  app/misc_test.cpp
)
