list(APPEND GUI_SOURCES
  src/printing/marginipicture.cpp
  src/printing/stampabol.cpp
  src/printing/stampabolbis.cpp
  src/printing/stampabolter.cpp
)
