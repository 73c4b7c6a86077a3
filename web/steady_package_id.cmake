# Emscripten's file packager stamps each link of the game's .js with a random id of the data file,
# which only its optional IndexedDB copy of the data reads (this build keeps none). A random id
# would make every rebuild a new version of the web folder for the service worker, so it is replaced
# by one derived from the data file itself.
#   cmake -DJS=site/truckgame.js -DDATA=site/truckgame.data -P web/steady_package_id.cmake
file(READ "${JS}" text)
string(REGEX MATCHALL "\"package_uuid\":\"[^\"]*\"" stamps "${text}")
list(LENGTH stamps count)
# An Emscripten that writes no such id, or another layout, is left as it is.
if(NOT count EQUAL 1)
  return()
endif()
file(SHA256 "${DATA}" hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${hash}")
string(REGEX REPLACE "\"package_uuid\":\"[^\"]*\"" "\"package_uuid\":\"${id}\"" steady "${text}")
if(NOT steady STREQUAL text)
  file(WRITE "${JS}" "${steady}")
endif()
