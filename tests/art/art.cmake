list(APPEND GUI_TESTS
  art/art_test.cpp
)
