# Writes the web folder's service worker from its template: the list of the folder's files with the
# SHA-256 of each, and a version id derived from them, so the same files always give the same worker
# (which browsers take for no update) and any changed file gives a new version.
#   cmake -DSITE=FOLDER -DTEMPLATE=web/service_worker.js.in -P web/write_service_worker.cmake
set(worker service_worker.js)
if(NOT IS_DIRECTORY "${SITE}")
  message(FATAL_ERROR "write_service_worker: SITE must name the web folder (got \"${SITE}\")")
endif()
if(NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "write_service_worker: TEMPLATE must name the worker's template (got \"${TEMPLATE}\")")
endif()

# Every file of the folder is the game's (the build puts nothing else there), but the worker itself,
# which the browser keeps apart, and hidden files.
file(GLOB names RELATIVE "${SITE}" LIST_DIRECTORIES false "${SITE}/*")
list(REMOVE_ITEM names ${worker})
list(FILTER names EXCLUDE REGEX "^\\.")
list(SORT names)
if(NOT names)
  message(FATAL_ERROR "write_service_worker: ${SITE} holds no files to keep")
endif()

set(entries)
set(summary "")
foreach(name IN LISTS names)
  # Names go into the worker's script as they stand.
  if(NOT name MATCHES "^[A-Za-z0-9._-]+$")
    message(FATAL_ERROR "write_service_worker: ${SITE}/${name}: a file name other than letters, digits, '.', '_' and '-'")
  endif()
  file(SHA256 "${SITE}/${name}" hash)
  list(APPEND entries "  [\"${name}\", \"${hash}\"]")
  string(APPEND summary "${name} ${hash}\n")
endforeach()
string(SHA256 version "${summary}")
string(SUBSTRING "${version}" 0 16 TRUCKGAME_VERSION)
list(JOIN entries ",\n" TRUCKGAME_FILES)
configure_file("${TEMPLATE}" "${SITE}/${worker}" @ONLY)
# configure_file leaves an unchanged worker as it was; the build still wants to see it written.
file(TOUCH_NOCREATE "${SITE}/${worker}")
