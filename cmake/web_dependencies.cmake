# The libraries of the WebAssembly build, as scripts/setup-web.sh builds them into one prefix: the same
# target names the desktop build gets from its find_package calls, so the rest of the tree is the same.
# The header-only libraries are seen through that prefix alone: the host's /usr/include is never on
# the WebAssembly compiler's path, whose C library is a different one.
set(TRUCKGAME_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/setup-web.sh put the WebAssembly libraries")
if(NOT EXISTS "${TRUCKGAME_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${TRUCKGAME_WEB_PREFIX}/lib/libsqlite3.a")
  message(FATAL_ERROR "The WebAssembly libraries are missing in ${TRUCKGAME_WEB_PREFIX}: "
                      "run bash scripts/setup-web.sh first")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${TRUCKGAME_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${TRUCKGAME_WEB_PREFIX}")

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION "${TRUCKGAME_WEB_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${TRUCKGAME_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TRUCKGAME_WEB_PREFIX}/include")
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TRUCKGAME_WEB_PREFIX}/include"
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TRUCKGAME_WEB_PREFIX}/include")

# CMake knows how to link a library whole on Linux but not on Emscripten, whose linker (wasm-ld) takes
# the same flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The game reports bad data by throwing and catching: the browser build keeps C++ exceptions on
# (emscripten turns catching off by default), as WebAssembly's own exception handling: emscripten's
# older way goes out to JavaScript around every call that may throw, and costs the core a tenth of its
# speed.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The compiler finds the coroutine types in std::experimental (see platform/core/coroutine_header.h) and
# says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
