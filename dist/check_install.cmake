# Installs the build into a scratch folder and checks that every file lands where the
# desktop looks for it, and that the launcher entry starts the program where it installs.
set(dest "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${dest}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${dest}/usr"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(expected
  ${GAMES_DIR}/vendrily
  share/man/man6/vendrily.6
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/32x32/apps/${APP_ID}.png
  share/icons/hicolor/64x64/apps/${APP_ID}.png
  share/icons/hicolor/128x128/apps/${APP_ID}.png
  share/icons/hicolor/256x256/apps/${APP_ID}.png)
foreach(f ${expected})
  if(NOT EXISTS "${dest}/usr/${f}")
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
file(STRINGS "${dest}/usr/share/applications/${APP_ID}.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${PROGRAM}" OR NOT PROGRAM MATCHES "/${GAMES_DIR}/vendrily$")
  message(FATAL_ERROR "the launcher entry's ${exec} is not the program installed in ${GAMES_DIR}/")
endif()
message(STATUS "every file in place")
