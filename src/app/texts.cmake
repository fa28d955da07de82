list(APPEND CORE_SOURCES
  src/app/helptexts.cpp
)
