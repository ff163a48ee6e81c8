# The browser build: WebAssembly and WebGL 2 through emscripten, over libraries that scripts/web built
# into CROWDLIGHT_WEB_PREFIX. It makes the same targets the native build finds on the system, so the
# rest of the build does not know which one it is in.
set(CROWDLIGHT_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the WebAssembly libraries")
if(NOT EMSCRIPTEN OR NOT IS_DIRECTORY "${CROWDLIGHT_WEB_PREFIX}/lib")
  message(FATAL_ERROR "CROWDLIGHT_WEB builds with emcmake over the libraries of scripts/web; run scripts/web")
endif()
set(web_include ${CROWDLIGHT_WEB_PREFIX}/include)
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
# Debian's stb library holds the image writer's code natively; here it is compiled once.
set(web_stb_source ${CMAKE_BINARY_DIR}/stb_image_write.cpp)
file(WRITE ${web_stb_source} "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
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
