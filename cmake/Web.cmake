# The browser build: WebAssembly and WebGL 2 through emscripten, over libraries that scripts/web built
# into CROWDLIGHT_WEB_PREFIX. It makes the same targets the native build finds on the system, so the
# rest of the build does not know which one it is in.
set(CROWDLIGHT_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the WebAssembly libraries")
if(NOT EMSCRIPTEN OR NOT IS_DIRECTORY "${CROWDLIGHT_WEB_PREFIX}/lib")
  message(FATAL_ERROR "CROWDLIGHT_WEB builds with emcmake over the libraries of scripts/web; run scripts/web")
endif()
set(web_include ${CROWDLIGHT_WEB_PREFIX}/include)
# The fonts the game draws with, preloaded into the page at their Debian paths.
set(web_fonts /usr/share/fonts/truetype/lato/Lato-Black.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(web_lib ${CROWDLIGHT_WEB_PREFIX}/lib)

# Exceptions are WebAssembly's own, so a thrown exception costs nothing until it is thrown.
# SDL is the one built from Debian's source, not the compiler's own.
add_compile_options(-fwasm-exceptions "SHELL:-s USE_SDL=0")
# Its standard library has coroutines under their experimental name only, which the compiler
# warns of.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

function(web_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs ${web_lib}/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include};${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_LINK}" INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

web_target(SDL2::SDL2 LIBS SDL2 INCLUDES ${web_include}/SDL2)
web_target(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype LINK SDL2::SDL2)
web_target(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer LINK SDL2::SDL2)
web_target(SDL2_image::SDL2_image LIBS SDL2_image LINK SDL2::SDL2)
web_target(spdlog::spdlog LIBS spdlog fmt DEFINES SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
web_target(SQLite::SQLite3 LIBS sqlite3)
web_target(Boost::headers)
web_target(nlohmann_json::nlohmann_json)
web_target(glm::glm)
# Debian's stb library holds the image reader's and writer's code natively; here it is compiled once.
set(web_stb_source ${CMAKE_BINARY_DIR}/stb_image.cpp)
file(WRITE ${web_stb_source} "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(web_stb STATIC ${web_stb_source})
target_include_directories(web_stb SYSTEM PUBLIC ${web_include}/stb)
target_compile_options(web_stb PRIVATE -w)
web_target(PkgConfig::STB LINK web_stb)
web_target(PkgConfig::APP_STB LINK web_stb)
# The GL headers stand in for libepoxy's.
web_target(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/engine/platform/web)
web_target(GTest::gtest LIBS gtest)
web_target(GTest::gtest_main LIBS gtest_main LINK GTest::gtest)

add_library(recast INTERFACE)
target_include_directories(recast SYSTEM INTERFACE ${web_include}/recastnavigation)
target_link_libraries(recast INTERFACE ${web_lib}/libDetourCrowd.a ${web_lib}/libDetour.a ${web_lib}/libRecast.a)

# SDL's audio resumes the page's audio on the first touch, with functions the compiler leaves out
# unless asked; a file keeps their $ names away from the shell.
set(web_library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${web_library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The GoogleTest suites in the browser build. Those that open a window and draw, play sound or vibrate
# run in a page in headless Chromium, with the content at /content (where the page has it) and the test
# data and the fonts preloaded at the paths the native suites read them from; the rest run under node,
# on the host's own files mounted at the same paths. tests/web/suites.cjs runs
# both, leaving out the tests named in tests/web/skipped.txt.
set(web_page_suites test_engine_audio test_engine_haptics test_engine_platform test_engine_render_gl test_game_audio
  test_game_gallery test_game_haptics test_game_presentation test_game_ui)
# The heap count walks the call stacks of allocations with the C library's backtrace, which the
# page's library has not; the native suite measures the same game.
set(web_left_out_suites test_game_heap)
# Under node the host's folders are mounted where the page preloads them; the temporary folder stays
# in memory, as the page's does.
set(web_node_files ${CMAKE_BINARY_DIR}/tests/node-files.js)
file(WRITE ${web_node_files} "// The loader would fetch the .wasm, which node's fetch cannot do from a path; without it the file
// is read.
globalThis.fetch = undefined;
Module.preRun = (Module.preRun || []).concat(() => {
  const mount = (host, at) => { FS.mkdirTree(at); FS.mount(NODEFS, { root: host }, at); };
  mount('${PROJECT_SOURCE_DIR}/content', '/content');
  mount('${PROJECT_SOURCE_DIR}/tests/data', '${PROJECT_SOURCE_DIR}/tests/data');
  mount('/usr/share', '/usr/share');
});
")
function(web_test target)
  # The native suites find the GL and SDL headers among the system's; here they come with their targets.
  target_link_libraries(${target} PRIVATE PkgConfig::EPOXY SDL2::SDL2 SDL2_mixer::SDL2_mixer)
  set(common "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s USE_SDL=0"
    # The suites are built often and run once: the linker's optimiser would take longer than they run.
    -O1)
  if(target IN_LIST web_page_suites)
    set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
      "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/tests/data@${PROJECT_SOURCE_DIR}/tests/data")
    foreach(font IN LISTS web_fonts)
      list(APPEND preload "SHELL:--preload-file ${font}@${font}")
    endforeach()
    get_property(themes GLOBAL PROPERTY CROWDLIGHT_WEB_THEMES)
    list(APPEND preload ${themes})
    add_dependencies(${target} web_assets)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/page)
    target_link_options(${target} PRIVATE ${common} ${preload} "SHELL:--exclude-file *.cpp"
      "SHELL:--exclude-file *.h" "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
      "SHELL:-s ENVIRONMENT=web" "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_funcs}")
  else()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/node)
    target_link_options(${target} PRIVATE ${common} "SHELL:--pre-js ${web_node_files}" -lnodefs.js
      "SHELL:-s ENVIRONMENT=node")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_node_files})
  endif()
endfunction()
