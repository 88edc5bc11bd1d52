# SPDX-License-Identifier: Apache-2.0
# The WebAssembly build (the `web` preset): the C libraries come from
# scripts/build-wasm-deps, googletest from Debian's sources, and every
# command-line program (tests, vorbix-run, vorbix-pack) runs under node with
# the real file system. Targets with the VORBIX_BROWSER property are pages.

# The host reports faults with exceptions, which emscripten leaves off unless
# asked at compile and link time (the game turns them off for itself).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
# Copies as one memory.copy instead of a loop of loads and stores: a redraw
# that takes its pictures from the platform's cache is copies, and without
# bulk memory wasm ran them at half the native speed.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)
# A word-at-a-time memcmp before the libc's (host/wasm/memcmp.cpp says why),
# in every program.
add_library(vorbix_wasm_memcmp STATIC ${PROJECT_SOURCE_DIR}/host/wasm/memcmp.cpp)
target_compile_options(vorbix_wasm_memcmp PRIVATE -fno-builtin)
link_libraries(vorbix_wasm_memcmp)
set(node_tool "$<NOT:$<BOOL:$<TARGET_PROPERTY:VORBIX_BROWSER>>>")
add_link_options("$<${node_tool}:-sNODERAWFS=1>" "$<${node_tool}:-sEXIT_RUNTIME=1>")

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
set(GTest_FOUND TRUE)
