# Read by cpack on Linux before it packs. Its archive library turns file names
# into text by the locale, and outside a UTF-8 one it cannot read 使用说明.txt
# (it says only "Can't lstat"): say what to do instead. `locale charmap` also
# sees a UTF-8 locale that is named but not installed, which falls back to C.
execute_process(COMMAND locale charmap OUTPUT_VARIABLE _charmap ERROR_QUIET
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _charmap STREQUAL "UTF-8")
  message(FATAL_ERROR "The zip holds a file with a Chinese name, which cpack can pack only "
    "in a UTF-8 locale (this one's character set is '${_charmap}'). Run it as, for example: "
    "LC_ALL=C.UTF-8 cmake --build --preset windows --target package")
endif()
