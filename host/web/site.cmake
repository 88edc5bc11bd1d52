# SPDX-License-Identifier: Apache-2.0
# Gathers the browser player into one folder (cmake -P, run by the build):
#   -DPAGE=host/web/page -DWASM=<dir of vorbix.js/.wasm> -DPACKAGE=vorbix.pkg
#   -DSYNTH=<node_modules/webaudio-tinysynth> -DICON=icon.png
#   -DWEB_ICONS=<assets/web: the home-screen icons> -DOUT=<folder>
# The service worker's cache is named after a hash of every other file, so
# each different build replaces the cache of the one before. It holds what
# the page loads; the home-screen icons are the browser's to fetch when it
# installs the page, so a first visit does not download them.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${PAGE}/index.html ${PAGE}/player.js ${PAGE}/style.css ${PAGE}/manifest.webmanifest
  ${WASM}/vorbix.js ${WASM}/vorbix.wasm ${PACKAGE} ${SYNTH}/webaudio-tinysynth.min.js
  DESTINATION ${OUT})
file(COPY_FILE ${ICON} ${OUT}/icon.png)
file(COPY_FILE ${SYNTH}/LICENSE ${OUT}/LICENSE-webaudio-tinysynth.txt)
file(GLOB web_icons ${WEB_ICONS}/*.png)
file(COPY ${web_icons} DESTINATION ${OUT})

file(GLOB files RELATIVE ${OUT} ${OUT}/*)
list(SORT files)
set(hashes "")
set(list "'./'")
foreach(file ${files})
  file(SHA256 ${OUT}/${file} hash)
  string(APPEND hashes "${file}:${hash}\n")
  if(NOT file MATCHES "^(icon-|apple-touch-icon)")
    string(APPEND list ", '${file}'")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${PAGE}/sw.js worker)
string(REPLACE "@VORBIX_WEB_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@VORBIX_WEB_FILES@" "${list}" worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")

# Precompressed copies beside every file a compressor helps (not the PNGs),
# for a server to send as they are: gzip for every browser, brotli smaller
# still. -n keeps the names and times out, so a build gives the same bytes.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
foreach(file ${files} sw.js)
  if(file MATCHES "\\.png$")
    continue()
  endif()
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${OUT}/${file} RESULT_VARIABLE gzip_status)
  execute_process(COMMAND ${BROTLI} -q 11 -k -f -o ${OUT}/${file}.br ${OUT}/${file}
    RESULT_VARIABLE brotli_status)
  if(NOT gzip_status EQUAL 0 OR NOT brotli_status EQUAL 0)
    message(FATAL_ERROR "could not compress ${OUT}/${file}")
  endif()
endforeach()
