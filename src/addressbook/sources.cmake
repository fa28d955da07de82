list(APPEND GUI_SOURCES
  src/addressbook/esecutori.cpp
  src/addressbook/esecutorilayout.cpp
)
