# The libraries scripts/build-deps builds for a target from Debian's sources (zlib, expat, where
# Debian has no package of them for it), searched before anything else of the target's: set
# BUILT_LIBRARIES_TARGET to the toolchain's name, then include this file after the find root is set.
cmake_path(SET _built_libraries NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../build-deps/${BUILT_LIBRARIES_TARGET}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${_built_libraries}")
