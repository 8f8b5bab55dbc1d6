# Gives a Windows program its VERSIONINFO resource (resources/version.rc.in), so Explorer's file
# properties show the product, the version of project() and what the program is.
# <file_name> is the name the program is shipped under, without ".exe"; the description is given
# in English and in Chinese, for the resource's two languages.
function(score_add_version_info target file_name description description_zh)
  if(NOT WIN32)
    return()
  endif()
  set(SCORE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  if(PROJECT_VERSION_MINOR STREQUAL "")
    set(SCORE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},0,0,0")
  elseif(PROJECT_VERSION_PATCH STREQUAL "")
    set(SCORE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
  endif()
  set(SCORE_FILE_DESCRIPTION "${description}")
  set(SCORE_FILE_DESCRIPTION_ZH "${description_zh}")
  set(SCORE_INTERNAL_NAME "${file_name}")
  # The 64-bit twins are shipped as <name>.x64.exe (scripts/build-windows).
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(SCORE_ORIGINAL_FILENAME "${file_name}.x64.exe")
  else()
    set(SCORE_ORIGINAL_FILENAME "${file_name}.exe")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/version.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
