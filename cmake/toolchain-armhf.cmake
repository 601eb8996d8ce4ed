# Cross build for Linux on 32-bit ARM hard-float (armhf) with Debian's multiarch packages:
# the cross compilers from crossbuild-essential-armhf, the armhf libraries installed
# beside the host's (dpkg --add-architecture armhf), and qemu-arm to run what we build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(ARMHF_TRIPLET arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${ARMHF_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ARMHF_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ARMHF_TRIPLET})

# Multiarch keeps armhf files under / next to the host's, so / is the root; the cross
# compiler's own tree comes first. CMAKE_LIBRARY_ARCHITECTURE makes find_library and
# find_package look in lib/arm-linux-gnueabihf, never in the host's x86_64 directories.
set(CMAKE_FIND_ROOT_PATH /usr/${ARMHF_TRIPLET} /)
set(CMAKE_INCLUDE_PATH /usr/include/${ARMHF_TRIPLET})
set(CMAKE_LIBRARY_PATH /usr/lib/${ARMHF_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Build-time tools (glib-compile-resources, python3) run on the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config must see only the armhf .pc files; a host PKG_CONFIG_PATH would leak
# x86_64 flags into the link. Set at every read of this file (try_compile included).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${ARMHF_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# ctest and gtest_discover_tests run armhf binaries through this. Debian's qemu-user
# finds the armhf loader and libraries in the multiarch paths, so no -L is needed.
find_program(ARMHF_QEMU qemu-arm PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH)
if(ARMHF_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ARMHF_QEMU})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
endif()

# The project's host tool, found here so that no armhf copy could ever be picked.
set(GLIB_COMPILE_RESOURCES /usr/bin/glib-compile-resources CACHE FILEPATH
    "glib-compile-resources of the build host")
