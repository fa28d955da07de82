list(APPEND CORE_SOURCES
  src/app/crypt.cpp
  src/app/misc.cpp
)
list(APPEND GUI_SOURCES
)
