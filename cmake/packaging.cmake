# Installing for every user, and the Debian package that does it.
#
# By default `cmake --install` puts together a self-contained folder that keeps its files beside the
# program. With NVK_SYSTEM_LAYOUT the program and its resources go to lib/norvek-editor under the
# prefix, with a norvek-editor link in bin and the desktop files in share: the layout of the Debian
# package, whose program keeps every user's files in that user's own folders (see README).
#
# The package, from a release build of the program alone:
#   cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DNVK_BUILD_TESTS=OFF -DNVK_SYSTEM_LAYOUT=ON
#   cmake --build build-package --target norvek-editor
#   (cd build-package && cpack -G DEB)        # norvek-editor_9.8-1_amd64.deb

option(NVK_SYSTEM_LAYOUT "Install for every user under /usr (the Debian package's layout)" OFF)

if(NOT NVK_SYSTEM_LAYOUT)
    set(NVK_PROGRAM_DESTINATION .)
    return() # the rest is the package's
endif()

set(NVK_PROGRAM_DESTINATION lib/norvek-editor)
# Root may write in /usr/lib/norvek-editor: its files must go to its own folders all the same, or
# they would stay behind in /usr when the package is removed.
add_compile_definitions(NVK_INSTALLED_FOR_EVERY_USER)
# Debian's hardening, as dpkg-buildflags gives it.
add_compile_options(-fstack-protector-strong -D_FORTIFY_SOURCE=2)
add_link_options(-Wl,-z,relro -Wl,-z,now)

set(NVK_DEBIAN_DIR ${CMAKE_CURRENT_LIST_DIR}/debian)
# Debian's modes whatever the builder's umask: folders 0755 (files are 0644, programs 0755).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(NVK_PACKAGE_BUILD_DIR ${CMAKE_BINARY_DIR}/package)

# /usr/bin/norvek-editor: a relative link, valid wherever the package's root lies while it is built.
file(MAKE_DIRECTORY ${NVK_PACKAGE_BUILD_DIR})
file(CREATE_LINK ../${NVK_PROGRAM_DESTINATION}/norvek-editor ${NVK_PACKAGE_BUILD_DIR}/norvek-editor SYMBOLIC)
install(FILES ${NVK_PACKAGE_BUILD_DIR}/norvek-editor DESTINATION bin)

# What Debian asks of every package: the copyright, the changelog and a manual page for the
# command, the last two compressed reproducibly (no name or time stamp in the gzip header).
find_program(NVK_GZIP gzip REQUIRED)
foreach(source changelog norvek-editor.1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NVK_DEBIAN_DIR}/${source})
    execute_process(COMMAND ${NVK_GZIP} -9n -c ${NVK_DEBIAN_DIR}/${source}
        OUTPUT_FILE ${NVK_PACKAGE_BUILD_DIR}/${source}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${NVK_DEBIAN_DIR}/copyright DESTINATION share/doc/norvek-editor)
install(FILES ${NVK_PACKAGE_BUILD_DIR}/changelog.gz DESTINATION share/doc/norvek-editor RENAME changelog.Debian.gz)
install(FILES ${NVK_PACKAGE_BUILD_DIR}/norvek-editor.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvek-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Norvek Editor developers <norvek.editor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tabbed editor for plain and rich text documents")
# The extended description; the summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Norvek Editor edits documents in tabs, each either plain text or rich text
stored as HTML (bold, italic, fonts, colours, lists, horizontal bars). It
keeps files as they were (encoding, byte-order mark, line ends), saves
atomically, keeps unsaved work for crash recovery, and offers search and
replace, autosave, file lists, printing and a dark theme.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, and their versions, as dpkg-shlibdeps finds them in the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs and buttons in the user's language; dictionaries for checking spelling (any
# Hunspell dictionary will do: the program lists those installed).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hunspell-en-us | hunspell-dictionary")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
