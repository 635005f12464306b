# The portable zip: `cmake --build --preset windows --target package` (or
# `cpack` in any build folder) makes Zentick-<version>-win64.zip holding one
# folder of that name with Zentick.exe (stripped), Skins\ and the two read-me
# files. What goes in is said by the install rules in app/CMakeLists.txt.
set(CPACK_PACKAGE_NAME Zentick)
set(CPACK_PACKAGE_VENDOR "Zentick")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A small analog clock for the Windows desktop")
set(CPACK_GENERATOR ZIP)
# Unzipping gives one folder named like the zip, never files strewn over the
# folder the user unzips into.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Install with strip: a MinGW Release exe is linked stripped already, but a
# package made from another configuration would carry the static libraries'
# symbols, some 40% of the exe. MSVC keeps its symbols in the .pdb.
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
# `package_source` comes with CPack; keep build output and Git's store out of it.
set(CPACK_SOURCE_GENERATOR ZIP)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/\\.git$" "/build/" "/out/")
if(NOT CMAKE_HOST_WIN32)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_locale.cmake)
endif()
include(CPack)
