# The page: index.html (the shell of the web backend), its .js, .wasm and the .data package of
# the assets, the service worker sw.js, the manifest and its icons, all in the build folder
# with a brotli (.br) and a gzip (.gz) copy of each file that compresses.
set(SM_WEB_DIR "${PROJECT_SOURCE_DIR}/src/platform/backend/web")

find_program(SM_NODE node REQUIRED)

function(sm_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    LINK_DEPENDS "${SM_WEB_DIR}/shell.html;${SM_WEB_DIR}/pre.js;${SM_WEB_DIR}/sw.js;${SM_WEB_DIR}/manifest.webmanifest;${SM_WEB_DIR}/icon-192.png;${SM_WEB_DIR}/icon-512.png;${PROJECT_SOURCE_DIR}/cmake/web/finish-page.mjs")
  # After each link: the file sizes and the build's hash into index.html, the service worker,
  # the manifest and its icons, and a .br and .gz beside every file that compresses.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${SM_NODE}" "${PROJECT_SOURCE_DIR}/cmake/web/finish-page.mjs" "$<TARGET_FILE_DIR:${target}>" "${SM_WEB_DIR}"
    VERBATIM)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${SM_WEB_DIR}/shell.html"
    "SHELL:--pre-js ${SM_WEB_DIR}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    # The saved data lives in the browser's IndexedDB through emscripten's IDBFS.
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS
    -sMINIFY_HTML=0)
endfunction()
