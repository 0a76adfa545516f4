# Installs the build into a scratch folder and checks that every file lands where the
# desktop looks for it.
set(dest "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${dest}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${dest}/usr"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(expected
  bin/vendrily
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
message(STATUS "every file in place")
