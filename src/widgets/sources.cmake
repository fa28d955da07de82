list(APPEND GUI_SOURCES
  src/widgets/ui.cpp
  src/widgets/picture.cpp
  src/widgets/hooks.cpp
  src/widgets/fieldkeys.cpp
  src/widgets/link.cpp
)
