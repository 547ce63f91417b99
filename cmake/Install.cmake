# Installation rules and the Debian package.
#
#   <prefix>/bin/parlokeeper
#   <prefix>/share/parlokeeper/langues.ini
#   <prefix>/share/applications/parlokeeper.desktop
#   <prefix>/share/icons/hicolor/scalable/apps/parlokeeper.svg
#
# The installed program finds langues.ini relative to its own folder, so any prefix works.
include(GNUInstallDirs)

set(PARLOKEEPER_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/parlokeeper)
file(RELATIVE_PATH PARLOKEEPER_DATA_FROM_BIN
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/parlokeeper)
target_compile_definitions(pk_app PRIVATE PARLOKEEPER_DATA_FROM_BIN="${PARLOKEEPER_DATA_FROM_BIN}")

install(TARGETS parlokeeper RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/langues.ini DESTINATION ${PARLOKEEPER_INSTALL_DATADIR})
install(FILES resources/parlokeeper.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/parlokeeper.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(PARLOKEEPER_BUILD_TESTS)
    # Installs into a scratch prefix and compares the files with the list above.
    add_test(NAME install_layout
        COMMAND ${CMAKE_COMMAND}
            -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -DPREFIX=${CMAKE_BINARY_DIR}/install-check
            -DBINDIR=${CMAKE_INSTALL_BINDIR}
            -DDATADIR=${CMAKE_INSTALL_DATADIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
endif()

# Debian package: cmake --build <dir> --target package (scripts/package.sh does it in its own folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parlokeeper)
set(CPACK_PACKAGE_VENDOR "Parlokeeper")
set(CPACK_PACKAGE_CONTACT "Parlokeeper developers <parlokeeper@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "canned answers for web forums")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Keeps the answers you post again and again on web forums as plain text files,"
    "grouped by forum. Edit a text, wrap parts of it in your board's markup (BBCode,"
    "CCM, SLT, IDN, Aceboard, Muxxu), preview it in your browser, adapt its BBCode"
    "for phpBB, find a text by part of its name and copy it to the clipboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries (Qt, SimpleIni, the C and C++ runtimes) with their minimum versions come from
# dpkg-shlibdeps (package dpkg-dev); the window-system plugins are loaded at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The preview opens in the desktop's browser through xdg-open; Qt's own texts (the colour chooser, the
# standard buttons) speak French and Spanish with Debian's translations of Qt.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
include(CPack)
