# The Debian package: `cpack -G DEB` in a build configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package does both). Its files beyond the programs' own install rules: the manual
# page of the window, the README and the user's guides, the licence as a Debian copyright file,
# and the changelog Debian requires of every package.
include(GNUInstallDirs)

set(SCORE_PACKAGE_MAINTAINER "The Score Helper authors <authors@scorehelper.invalid>"
    CACHE STRING "Maintainer of the Debian package, \"Name <address>\"")
# Dates in the package come from SOURCE_DATE_EPOCH when it is set, so a rebuild is identical.
string(TIMESTAMP SCORE_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(package_docs ${PROJECT_BINARY_DIR}/package-docs)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/scorehelper)

# The licence text of LICENSE, indented as a copyright file's paragraph (" ." for blank lines).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(STRIP "${license}" license)
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " SCORE_LICENSE_TEXT " ${license}")
configure_file(${PROJECT_SOURCE_DIR}/docs/copyright.in ${package_docs}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/changelog.in ${package_docs}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/scorehelper.1.in ${package_docs}/scorehelper.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/zh_CN/scorehelper.1.in ${package_docs}/zh_CN/scorehelper.1 @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

# The AppStream metainfo software centres read. The screenshots are those in docs/, where the
# project publishes them.
set(SCORE_APPSTREAM_ID "invalid.scorehelper.ScoreHelper" CACHE STRING "AppStream component id (reverse DNS)")
set(SCORE_SCREENSHOT_URL "https://scorehelper.invalid/docs" CACHE STRING
    "Where the pictures of docs/ are published, for the AppStream screenshots")
string(TIMESTAMP SCORE_RELEASE_DAY "%Y-%m-%d" UTC)
if(SCORE_BUILD_GUI)
  configure_file(${PROJECT_SOURCE_DIR}/resources/scorehelper.metainfo.xml.in
                 ${package_docs}/${SCORE_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${package_docs}/${SCORE_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# gzip -9 without name or time stamp, as Debian installs changelogs and manual pages.
find_program(SCORE_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${package_docs}/changelog.gz ${package_docs}/scorehelper.1.gz ${package_docs}/zh_CN/scorehelper.1.gz
  COMMAND ${SCORE_GZIP} -9 -n -k -f ${package_docs}/changelog ${package_docs}/scorehelper.1 ${package_docs}/zh_CN/scorehelper.1
  DEPENDS ${package_docs}/changelog ${package_docs}/scorehelper.1 ${package_docs}/zh_CN/scorehelper.1
  VERBATIM)
add_custom_target(package_docs ALL
  DEPENDS ${package_docs}/changelog.gz ${package_docs}/scorehelper.1.gz ${package_docs}/zh_CN/scorehelper.1.gz)

install(FILES ${package_docs}/copyright ${package_docs}/changelog.gz ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${doc_dir})
# The user's guides where the README's links find them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION ${doc_dir}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/docs/zh_CN/guide.md DESTINATION ${doc_dir}/docs/zh_CN)
if(SCORE_BUILD_GUI)
  install(FILES ${package_docs}/scorehelper.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${package_docs}/zh_CN/scorehelper.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME scorehelper)
set(CPACK_PACKAGE_VENDOR "the Score Helper authors")
set(CPACK_PACKAGE_CONTACT "${SCORE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "coursework score needed to reach a target course total")
# CPack puts the summary first and indents these lines itself; an empty line is a paragraph break.
set(CPACK_PACKAGE_DESCRIPTION "A course total is a weighted sum of an exam score and a coursework
score in one of three ratios (2:8, 3:7, 4:6). Given the exam score, the
target total and the ratio, Score Helper computes the coursework score
that reaches the target, shows it in whole points, then the total that
this score really yields.

The package holds the desktop window (scorehelper) and a command-line
companion (scorecalc) that also scores whole CSV tables.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window carries the glyphs of its own captions (its built-in Song face); a CJK font is
# only for Chinese the user types, so it is recommended, not required. Qt's wayland plugin lets
# the window run natively on a Wayland desktop instead of through Xwayland; Qt's translations put
# its own dialogs' words in the user's language.
if(SCORE_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-wayland, qt6-translations-l10n")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
