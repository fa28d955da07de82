list(APPEND CORE_SOURCES
  src/platform/record.cpp
  src/platform/recordfile.cpp
)
