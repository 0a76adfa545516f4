# Cross-compiling for arm64 on an amd64 Debian with multiarch: GCC's aarch64-linux-gnu
# compilers, the arm64 libraries under /usr/lib/aarch64-linux-gnu, and Qt's code
# generators (moc, rcc, uic) from the build machine's own Qt, as they must run there.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt lives")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The build machine's Qt CMake packages")
# Programs run here; libraries and headers come from arm64 only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Where qemu's user-mode emulator is installed, CTest runs the arm64 tests through it
# (and lists GoogleTest's cases through it), with the arm64 libraries of this root.
if(EXISTS /usr/bin/qemu-aarch64-static)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static -L /)
endif()
