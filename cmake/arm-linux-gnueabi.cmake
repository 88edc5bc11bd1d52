# SPDX-License-Identifier: Apache-2.0
# The handset's stand-in: 32-bit ARMv5TE Linux (Debian armel), built with
# Debian's cross compiler against the libraries scripts/arm-sysroot unpacks,
# and run under qemu-arm emulating an ARM926 core.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
set(CMAKE_C_FLAGS_INIT "-march=armv5te -marm")
set(CMAKE_CXX_FLAGS_INIT "-march=armv5te -marm")

get_filename_component(VORBIX_ARM_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm-sysroot" ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH "${VORBIX_ARM_SYSROOT}" /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The sysroot holds static archives alone (scripts/arm-sysroot), so the
# emulator needs no more than the cross compiler's own C and C++ runtimes.
# pkg-config sees only the sysroot: the machine's own x86-64 packages (the
# desktop player's) are not for this build.
set(ENV{PKG_CONFIG_LIBDIR} "${VORBIX_ARM_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${VORBIX_ARM_SYSROOT}")
include_directories(SYSTEM "${VORBIX_ARM_SYSROOT}/usr/include/arm-linux-gnueabi")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/qemu-arm926")
# ARMv5TE has no 64-bit atomic instructions: the UndefinedBehaviorSanitizer
# runtime takes them from libatomic.
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-latomic")
set(CMAKE_C_STANDARD_LIBRARIES_INIT "-latomic")
