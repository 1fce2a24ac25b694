# The page: index.html (the shell of the web backend), its .js, .wasm and the .data package of
# the assets, all in the build folder.
set(SM_WEB_DIR "${PROJECT_SOURCE_DIR}/src/platform/backend/web")

function(sm_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    LINK_DEPENDS "${SM_WEB_DIR}/shell.html;${SM_WEB_DIR}/pre.js")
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
