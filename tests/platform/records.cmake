list(APPEND CORE_TESTS
  platform/cp1252_test.cpp
  platform/record_test.cpp
  platform/recordfile_test.cpp
)
