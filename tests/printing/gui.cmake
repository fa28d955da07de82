list(APPEND GUI_TESTS
  printing/windows_test.cpp
)
