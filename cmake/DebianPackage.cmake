# The Debian package, delaunay-demo_VERSION_ARCH.deb, made by CPack's DEB generator from the
# install rules (nothing is listed twice): the files under /usr, the programs stripped, its
# dependencies found by dpkg-shlibdeps from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME delaunay-demo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The architecture as dpkg names it, known here already so that the tests can name the file.
find_program(DPKG dpkg)
if(DPKG)
  execute_process(COMMAND ${DPKG} --print-architecture
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_CONTACT
    "Seed c1f4b2f4 maintainers <maintainers@users.noreply.c-seed-c1f4b2f4.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Delaunay triangulation of the points you click")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program that shows the Delaunay triangulation of the points
you click: every mouse press adds a point, the whole triangulation is computed
again from scratch with the incremental Bowyer-Watson method and drawn as teal
triangles with black edges on silver, and the window's caption reports the
point and triangle counts.

A command-line front end, delaunay-cli, runs the same triangulation on presses
read from a file and prints the window's captions, the triangles in forms other
programs read, or the window's picture as PNG or SVG.")
include(CPack)
