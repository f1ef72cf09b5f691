# The browser build (WebAssembly through Debian's emscripten): included by the top-level CMakeLists when
# the emscripten toolchain is in use, before the libraries are looked up. scripts/build-web.sh configures
# it with -DGT_WEB_PREFIX=<the dependency cache's prefix>; see that script for the whole recipe.
#
# Every library comes from that prefix by full path: a bare -lSDL2_mixer would make emcc fetch its own
# port from the internet, which this build never does. No threads (no SharedArrayBuffer), so any static
# host serves the page; no tests or benchmarks (GoogleTest runs on the desktop build).
if(NOT GT_WEB_PREFIX OR NOT EXISTS "${GT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build needs -DGT_WEB_PREFIX=<prefix of scripts/web/deps.sh>")
endif()
set(GT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(GT_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(GT_SANITIZE OFF CACHE BOOL "" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH "${GT_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${GT_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${GT_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(nlohmann_json_DIR "${GT_WEB_PREFIX}/share/cmake/nlohmann_json" CACHE PATH "" FORCE)
# The game catches the JSON reader's exceptions (bad saves, bad scene files): catching stays on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# gt_web_executable(target): the page's program. The .data holds what the game reads at run time (scene
# descriptions, art, sound recipes, stories, the font) at the same paths the desktop build uses, so the
# code finds it without a browser-only path. SDL 2.26 on this emscripten needs the two library functions
# named below kept in the link; the list goes through a response file because CMake mangles '$'.
function(gt_web_executable target)
  set(web "${PROJECT_SOURCE_DIR}/app/web")
  set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/web-link-flags.rsp"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    "@${CMAKE_CURRENT_BINARY_DIR}/web-link-flags.rsp"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"ccall\",\"addRunDependency\",\"removeRunDependency\"]"
    "--pre-js=${web}/pre.js"
    "--preload-file=${PROJECT_SOURCE_DIR}/content@${PROJECT_SOURCE_DIR}/content"
    "--exclude-file=*.cpp" "--exclude-file=*.h" "--exclude-file=*.txt" "--exclude-file=*.md"
    "--preload-file=${font}@${font}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/pre.js")
  # Static libraries name their own dependencies only in Requires.private: the link needs them too.
  target_link_libraries(${target} PRIVATE
    "${GT_WEB_PREFIX}/lib/libfreetype.a" "${GT_WEB_PREFIX}/lib/libpng16.a" "${GT_WEB_PREFIX}/lib/libz.a")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # Our own page, not emcc's: -o x.html crashes this emcc at -O2.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${web}/index.html" "$<TARGET_FILE_DIR:${target}>/index.html")
endfunction()
