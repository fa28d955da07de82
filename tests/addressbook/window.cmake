list(APPEND GUI_TESTS
  addressbook/window_test.cpp
)
