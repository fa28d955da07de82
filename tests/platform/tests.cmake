list(APPEND CORE_TESTS
  platform/text_test.cpp
  platform/formats_test.cpp
  platform/inifile_test.cpp
)
