list(APPEND CORE_SOURCES
  src/addressbook/schedaesecutore.cpp
  src/addressbook/cardentry.cpp
)
