list(APPEND GUI_TESTS
  slips/window_test.cpp
  slips/attachments_test.cpp
)
