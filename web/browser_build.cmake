# The browser build (preset `web`): emscripten for WebGL 2 (GL ES 3.0), with SDL2 and mbedTLS
# from the prefix scripts/web-deps.sh fills. The game's font, subset to the characters it shows,
# and its levels are preloaded at fixed virtual paths; its sounds, more than half the download
# and heard only after the player's first touch, are files of the site that the page fetches
# after the first frame. The site (page, game, manifest, service worker, icons, Brotli and gzip
# copies) is put together in ${CMAKE_BINARY_DIR}/site.

set(CC_FONT_SOURCE "${CC_FONT_FILE}")
set(CC_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(CC_WEB_FONT "${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf")
set(CC_FONT_FILE "/fonts/DejaVuSans.ttf")
set(CC_CONTENT_DIR "/content")
set(GLESV2_LIBRARY "")
# Emscripten's OpenAL plays through Web Audio; its headers come with emscripten.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

# Clang 14 and its libc++ have only <experimental/coroutine>, which warns of its removal. The
# frame loop's error guard needs C++ exceptions, which emscripten leaves off by default.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# Small to download: the smallest code, optimised across the whole program at the link.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)

find_program(PYFTSUBSET pyftsubset REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(BROTLI brotli REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The characters the game shows: printable ASCII.
add_custom_command(
  OUTPUT ${CC_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${PYFTSUBSET} ${CC_FONT_SOURCE} --unicodes=U+0020-007E --layout-features=kern
          --no-hinting --desubroutinize --drop-tables+=FFTM --output-file=${CC_WEB_FONT}
  DEPENDS ${CC_FONT_SOURCE}
  COMMENT "Font subset for the browser")
add_custom_target(cc_web_font DEPENDS ${CC_WEB_FONT})

function(cc_web_game target)
  add_dependencies(${target} cc_web_font)
  set(levels "${CMAKE_SOURCE_DIR}/content/levels.json")
  file(GLOB sounds CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sounds/*.ogg)
  # Preloaded, not embedded: a file of their own that downloads beside the code, rather than
  # arrays in the script that the page would have to parse before it starts.
  set(preloaded "SHELL:--preload-file ${CC_WEB_FONT}@${CC_FONT_FILE}"
               "SHELL:--preload-file ${levels}@${CC_CONTENT_DIR}/levels.json")
  # Sound is heard only after the player's first touch, and no clip is read before the first
  # frame: the clips and the music are files of the site that the page fetches after it.
  set(late "")
  foreach(sound ${sounds})
    get_filename_component(name ${sound} NAME)
    list(APPEND late --late ${sound}=${CC_CONTENT_DIR}/sounds/${name})
  endforeach()
  set_target_properties(${target} PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CC_WEB_SITE_DIR}
    LINK_DEPENDS "${CC_WEB_FONT};${levels}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS -lidbfs.js ${preloaded}
    # The start allocates a great deal (the levels' texts and lists, the scene's nodes): the
    # default allocator costs 2 KB more to download than emmalloc and makes those steps faster.
    -sMALLOC=dlmalloc
    # The renderer needs no WebGL extension; enabling all of them costs the start a lot.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)

  file(GLOB page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
  add_custom_target(cc_web_site ALL
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/build_site.py
            --page ${CMAKE_SOURCE_DIR}/web/site --site ${CC_WEB_SITE_DIR}
            --game ${target} --rsvg ${RSVG_CONVERT} --brotli ${BROTLI}
            ${late}
    DEPENDS ${target} ${page} ${sounds} ${CMAKE_SOURCE_DIR}/web/build_site.py
    COMMENT "Site in ${CC_WEB_SITE_DIR}")
endfunction()
