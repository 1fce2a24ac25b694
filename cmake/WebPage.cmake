# The page: index.html (the shell of the web backend), its .js, .wasm and the .data package of
# the assets, the service worker sw.js, the manifest and its icons, all in the build folder
# with a brotli (.br) and a gzip (.gz) copy of each file that compresses.
set(SM_WEB_DIR "${PROJECT_SOURCE_DIR}/src/platform/backend/web")

find_program(SM_NODE node REQUIRED)
# Debian's fonttools lives with the system's Python, whatever python3 comes first on the PATH.
find_program(SM_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The page's asset folder: assets/ with each font cut to the glyphs the code can draw
# (cmake/web/subset-fonts.py reads the sources for them), so it is made again whenever a source
# file or an asset changes.
set(SM_WEB_ASSETS "${CMAKE_BINARY_DIR}/web-assets")
file(GLOB_RECURSE SM_WEB_ASSET_INPUTS CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/assets/*"
  "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h"
  "${PROJECT_SOURCE_DIR}/samples/*.cpp" "${PROJECT_SOURCE_DIR}/samples/*.h")
set(SM_WEB_FONTS "${SM_WEB_ASSETS}/fonts/Comfortaa-Bold.ttf" "${SM_WEB_ASSETS}/fonts/fontawesome-webfont.ttf")
add_custom_command(OUTPUT ${SM_WEB_FONTS}
  COMMAND "${SM_SYSTEM_PYTHON}" "${PROJECT_SOURCE_DIR}/cmake/web/subset-fonts.py" "${PROJECT_SOURCE_DIR}" "${SM_WEB_ASSETS}"
  DEPENDS "${PROJECT_SOURCE_DIR}/cmake/web/subset-fonts.py" ${SM_WEB_ASSET_INPUTS}
  COMMENT "Cutting the fonts to the glyphs the game draws"
  VERBATIM)
add_custom_target(web_assets DEPENDS ${SM_WEB_FONTS})

function(sm_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    LINK_DEPENDS "${SM_WEB_DIR}/shell.html;${SM_WEB_DIR}/pre.js;${SM_WEB_DIR}/sw.js;${SM_WEB_DIR}/manifest.webmanifest;${SM_WEB_DIR}/icon-192.png;${SM_WEB_DIR}/icon-512.png;${PROJECT_SOURCE_DIR}/cmake/web/finish-page.mjs;${SM_WEB_FONTS}")
  add_dependencies(${target} web_assets)
  # After each link: the file sizes and the build's hash into index.html, the service worker,
  # the manifest and its icons, and a .br and .gz beside every file that compresses.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${SM_NODE}" "${PROJECT_SOURCE_DIR}/cmake/web/finish-page.mjs" "$<TARGET_FILE_DIR:${target}>" "${SM_WEB_DIR}"
    VERBATIM)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${SM_WEB_DIR}/shell.html"
    "SHELL:--pre-js ${SM_WEB_DIR}/pre.js"
    "SHELL:--preload-file ${SM_WEB_ASSETS}@/assets"
    # The saved data lives in the browser's IndexedDB through emscripten's IDBFS.
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS
    -sMINIFY_HTML=0)
endfunction()
