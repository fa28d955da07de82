list(APPEND GUI_TESTS
  app/password_test.cpp
  app/menu_test.cpp
)
