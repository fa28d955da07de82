list(APPEND CORE_SOURCES
  src/app/crypt.cpp
  src/app/misc.cpp
  src/app/passwordfile.cpp
)
list(APPEND GUI_SOURCES
  src/app/forms.cpp
  src/app/password.cpp
  src/app/cambiapassword.cpp
  src/app/passwordheader.cpp
  src/app/avvio.cpp
  src/app/guida.cpp
  src/app/info.cpp
  src/app/splash.cpp
  src/app/allegacartella.cpp
  src/app/application.cpp
)
