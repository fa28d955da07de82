list(APPEND CORE_SOURCES
  src/slips/schedabollettino.cpp
  src/slips/importo.cpp
)
