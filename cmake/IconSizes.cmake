# The application icon at the sizes a desktop asks for, all from the one 32x32 picture: enlarged
# 8x with square pixels, then averaged down to each size, so the pixel art stays sharp and no
# size is drawn by hand. ImageMagick does the resampling; without it only the 32x32 original
# is installed (scripts/package checks that every size is in the package).
set(SCORE_ICON_SIZES 16 22 24 32 48 64 128 256)
find_program(SCORE_IMAGEMAGICK_CONVERT convert)

# Installs <source> as hicolor icon <name> at every size.
function(score_install_icon_sizes name source)
  include(GNUInstallDirs)
  set(icon_root ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  if(NOT SCORE_IMAGEMAGICK_CONVERT)
    message(WARNING "ImageMagick's convert was not found: only the 32x32 icon will be installed")
    install(FILES ${source} DESTINATION ${icon_root}/32x32/apps RENAME ${name}.png)
    return()
  endif()
  set(outputs)
  foreach(size IN LISTS SCORE_ICON_SIZES)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${name}.png)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
      # -strip and no date chunks: the same bytes on every build.
      COMMAND ${SCORE_IMAGEMAGICK_CONVERT} ${source} -filter point -resize 800% -filter box
              -resize ${size}x${size} -strip -define png:exclude-chunks=date,time ${output}
      DEPENDS ${source}
      COMMENT "Icon ${name} at ${size}x${size}"
      VERBATIM)
    list(APPEND outputs ${output})
    install(FILES ${output} DESTINATION ${icon_root}/${size}x${size}/apps)
  endforeach()
  add_custom_target(${name}_icons ALL DEPENDS ${outputs})
endfunction()
