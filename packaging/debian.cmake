# The Debian package: `cpack -G DEB` in a Release build (scripts/package does it all). Its
# dependencies come from dpkg-shlibdeps reading the binary, so they follow whatever the build
# actually links.

# Manual pages and changelogs are stored gzipped, as Debian policy asks; -n keeps the name and
# time stamp out of the gzip header so the same sources give the same package.
function(vqx_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(packed ${CMAKE_BINARY_DIR}/gzipped/${name}.gz)
  add_custom_command(OUTPUT ${packed}
                     COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${source} > ${packed}
                     DEPENDS ${PROJECT_SOURCE_DIR}/${source}
                     COMMENT "Compressing ${source}")
  string(MAKE_C_IDENTIFIER ${name} target)
  add_custom_target(gzip_${target} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${destination})
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorniquadex)
set(CPACK_PACKAGE_CONTACT "VORNIQUADEX developers <vorniquadex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen DOS-style directory and file utility")
# The long description as Debian shows it: lines under 80 columns with the leading blank.
set(CPACK_PACKAGE_DESCRIPTION
    "A keyboard-driven directory and file maintenance utility in the manner of the
DOS era, for Linux terminals. It shows a drive's directories and files in two
panels and, through pop-up menus, copies, moves, compares, erases, views,
prints and renames files, changes their dates and attributes, makes and erases
directories, prints a directory or its tree, finds files and runs programs and
batch files. Drives are host directories seen through an emulated DOS with 8.3
names and DOS attributes.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
