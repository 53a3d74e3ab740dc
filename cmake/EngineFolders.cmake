# Fails when a file sits at the top of engine/: each file belongs in the folder
# of its concern (engine/<folder>/README.md says what each holds), and
# engine/Engine.h, the page on the frame order, is the only one at the top.
#   cmake -DSOURCE_DIR=<tree> -P cmake/EngineFolders.cmake
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}/engine")
  message(FATAL_ERROR "EngineFolders.cmake: SOURCE_DIR must name the source tree")
endif()
file(GLOB flat LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}/engine" "${SOURCE_DIR}/engine/*")
list(REMOVE_ITEM flat Engine.h)
if(flat)
  list(JOIN flat ", " names)
  message(FATAL_ERROR "engine/ holds only Engine.h at its top; move into the folder of their concern: ${names}")
endif()
