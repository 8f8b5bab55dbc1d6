# The application icon at the sizes a desktop asks for, rendered once from the 32x32 picture by
# scripts/make-icons and kept in resources/icons/, so that building needs no image tool
# (scripts/package checks that every size is in the package).
set(SCORE_ICON_SIZES 16 22 24 32 48 64 128 256)

# Installs the committed renders of icon <name> as hicolor icons at every size.
function(score_install_icon_sizes name)
  include(GNUInstallDirs)
  foreach(size IN LISTS SCORE_ICON_SIZES)
    set(render ${PROJECT_SOURCE_DIR}/resources/icons/${size}x${size}/${name}.png)
    if(NOT EXISTS ${render})
      message(FATAL_ERROR "${render} is missing: scripts/make-icons renders it")
    endif()
    install(FILES ${render} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endfunction()
