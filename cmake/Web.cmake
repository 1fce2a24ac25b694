# The browser build (emscripten): the same libraries under the names the desktop build finds,
# made from what a browser build can use. Emscripten's prebuilt ports cannot be fetched here, so
# SQLite comes from its amalgamation (scripts/bootstrap-web fetches it outside git) and the
# header-only libraries from the system's include folder, seen through links so that the rest of
# the system's headers (glibc's) never shadow emscripten's. cmake/web/include fills in the
# C++20 pieces this emscripten's C++ library lacks.
set(SM_WEB_THIRD_PARTY "${PROJECT_SOURCE_DIR}/third_party/web" CACHE PATH
  "Where scripts/bootstrap-web puts the SQLite amalgamation")
if(NOT EXISTS "${SM_WEB_THIRD_PARTY}/sqlite3/sqlite3.c")
  message(FATAL_ERROR "web: no SQLite amalgamation in ${SM_WEB_THIRD_PARTY}: run scripts/bootstrap-web")
endif()

# The JS optimiser of Debian's emscripten needs acorn from Debian's node folder, where the
# system's node does not look by itself.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

set(sysinc "${PROJECT_BINARY_DIR}/sysinc")
foreach(dir glm nlohmann stb)
  if(NOT EXISTS "${sysinc}/${dir}")
    file(MAKE_DIRECTORY "${sysinc}")
    file(CREATE_LINK "/usr/include/${dir}" "${sysinc}/${dir}" SYMBOLIC)
  endif()
endforeach()
add_library(sm_web_headers INTERFACE)
target_include_directories(sm_web_headers SYSTEM INTERFACE "${sysinc}" "${sysinc}/stb"
  "${PROJECT_SOURCE_DIR}/cmake/web/include")
add_library(glm::glm ALIAS sm_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS sm_web_headers)
add_library(sm_web_stb STATIC "${PROJECT_SOURCE_DIR}/cmake/web/stb.c")
target_link_libraries(sm_web_stb PUBLIC sm_web_headers)
add_library(PkgConfig::STB ALIAS sm_web_stb)

# No load_extension in a browser, and the page has one thread.
add_library(sm_web_sqlite STATIC "${SM_WEB_THIRD_PARTY}/sqlite3/sqlite3.c")
target_include_directories(sm_web_sqlite SYSTEM PUBLIC "${SM_WEB_THIRD_PARTY}/sqlite3")
target_compile_definitions(sm_web_sqlite PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=0)
target_compile_options(sm_web_sqlite PRIVATE -Os)
add_library(SQLite::SQLite3 ALIAS sm_web_sqlite)

# WebGL 2 is OpenGL ES 3.0; emscripten's own GL headers and library stand in for the system's.
add_library(sm_web_gles INTERFACE)
target_link_options(sm_web_gles INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::GLES ALIAS sm_web_gles)

# The ads settings are parsed with exceptions on; every library must agree. Coroutines come
# from cmake/web/include, over the library's std::experimental ones.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
