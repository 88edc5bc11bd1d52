# SPDX-License-Identifier: Apache-2.0
# The handset board (QEMU versatilepb, an ARM926EJ-S with no OS): Debian's
# bare-metal compiler and newlib. The C libraries the host core needs come
# from scripts/board-deps, built from Debian's sources into build/board-deps.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_ASM_COMPILER arm-none-eabi-gcc)
# Debian's compiler takes GCC's own stdint.h, which leaves newlib's
# inttypes.h without its 64-bit PRI macros unless told that the 64-bit types
# exist (they do: long long, as newlib's macros assume).
set(VORBIX_BOARD_FLAGS "-mcpu=arm926ej-s -marm -ffunction-sections -fdata-sections -D__int64_t_defined=1")
set(CMAKE_C_FLAGS_INIT "${VORBIX_BOARD_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${VORBIX_BOARD_FLAGS}")
set(CMAKE_ASM_FLAGS_INIT "-mcpu=arm926ej-s -marm")
# Test programs of configure checks are never run, only compiled.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

get_filename_component(VORBIX_BOARD_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/board-deps/prefix" ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH "${VORBIX_BOARD_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
