# Installation layout and the Debian package (scripts/package). The executables go to bin/, what the
# program reads as files to share/bidreview/ beside them (core/InstallLayout finds it from the
# executable), and the desktop's files to the places the freedesktop standards name.
include(GNUInstallDirs)

set(BIDREVIEW_MAINTAINER "BidReview developers <bidreview@example.org>"
  CACHE STRING "Maintainer named in the package")
set(BIDREVIEW_ICON_SIZES 16 22 24 32 48 64 128 256)
set(linux_dir ${CMAKE_CURRENT_LIST_DIR}/linux)
set(package_dir ${CMAKE_BINARY_DIR}/packaging)
string(TIMESTAMP BIDREVIEW_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP BIDREVIEW_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

configure_file(${linux_dir}/bidreview.metainfo.xml.in ${package_dir}/bidreview.metainfo.xml @ONLY)
configure_file(${linux_dir}/bidreview.1.in ${package_dir}/bidreview.1 @ONLY)
configure_file(${linux_dir}/changelog.in ${package_dir}/changelog @ONLY)

# The program draws its icon in code; a small tool writes it at every size the icon theme wants.
add_executable(bidreview_write_icons EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/WriteIcons.cpp)
target_link_libraries(bidreview_write_icons PRIVATE bidreview_ui)
set(icon_files ${BIDREVIEW_ICON_SIZES})
list(TRANSFORM icon_files REPLACE "(.+)" "${package_dir}/icons/\\1x\\1/apps/bidreview.png")
add_custom_command(OUTPUT ${icon_files}
  COMMAND bidreview_write_icons ${package_dir}/icons ${BIDREVIEW_ICON_SIZES}
  DEPENDS bidreview_write_icons
  COMMENT "Writing the program's icons")

add_custom_command(OUTPUT ${package_dir}/bidreview-cli.1.gz ${package_dir}/bidreview.1.gz
    ${package_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:bidreview-cli> -DVERSION=${PROJECT_VERSION}
    -DOUT=${package_dir}/bidreview-cli.1 -P ${linux_dir}/ManPage.cmake
  COMMAND gzip -9nf ${package_dir}/bidreview-cli.1
  COMMAND gzip -9nc ${package_dir}/bidreview.1 > ${package_dir}/bidreview.1.gz
  COMMAND gzip -9nc ${package_dir}/changelog > ${package_dir}/changelog.gz
  DEPENDS bidreview-cli ${linux_dir}/ManPage.cmake ${package_dir}/bidreview.1 ${package_dir}/changelog
  COMMENT "Writing the manual pages and the changelog")

add_custom_target(package_files
  DEPENDS ${icon_files} ${package_dir}/bidreview-cli.1.gz ${package_dir}/bidreview.1.gz ${package_dir}/changelog.gz)
add_dependencies(package_files bidreview bidreview-cli)

install(TARGETS bidreview bidreview-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bidreview/guide)
install(FILES ${linux_dir}/bidreview.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${package_dir}/bidreview.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${package_dir}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${package_dir}/bidreview.1.gz ${package_dir}/bidreview-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${linux_dir}/copyright ${package_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bidreview)

# The package builds only what it ships (scripts/package builds those targets first), not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bidreview)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "BidReview")
set(CPACK_PACKAGE_CONTACT "${BIDREVIEW_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Neither the Qt platform plugin nor the fonts and Qt's own translations are linked, so shlibdeps
# cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bill-of-quantities bid evaluation for tender committees")
# CPack puts the summary on the first line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "BidReview (清单评标辅助系统) helps the committee that evaluates the bids of a
construction tender priced by bill of quantities: it imports the control price
and every bid, links each bid row to its control-price row, runs the review
stages of the lowest-price and the comprehensive method and prints the review
tables. bidreview-cli runs the same engine from the command line.")
include(CPack)
