# Cross build for 64-bit ARM (the phones' processor) on Debian with its own packages:
# the cross compiler g++-aarch64-linux-gnu and the ":arm64" development packages, which
# Debian's multiarch layout puts beside the native ones (/usr/include,
# /usr/include/aarch64-linux-gnu, /usr/lib/aarch64-linux-gnu). No separate sysroot.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake
#
# Test programs run through qemu-aarch64-static (ctest and test discovery use
# CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# A fused multiply-add rounds once where two operations round twice: left to itself GCC
# fuses on arm64 (never on baseline x86-64, which has no such instruction), and the game
# then drifts from the x86-64 build in the last bits (the cars' places on the track).
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")

# Only the arm64 libraries are found: the native ones live in other multiarch folders,
# and the search is told which one is ours.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's wrapper reads only the arm64 .pc files.
find_program(LAPYARD_ARM64_PKG_CONFIG aarch64-linux-gnu-pkg-config REQUIRED)
set(PKG_CONFIG_EXECUTABLE ${LAPYARD_ARM64_PKG_CONFIG} CACHE FILEPATH "pkg-config for arm64")

find_program(LAPYARD_ARM64_EMULATOR qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LAPYARD_ARM64_EMULATOR})
