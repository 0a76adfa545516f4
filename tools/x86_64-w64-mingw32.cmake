# Cross-compiling for 64-bit Windows on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix):
# GCC's posix thread model, whose C++ threads, mutexes and condition variables Qt builds
# on, the Windows headers and import libraries under /usr/x86_64-w64-mingw32, and Qt's code
# generators (moc, rcc, uic) from the build machine's own Qt, as they must run there.
# tools/build-qt-windows builds Qt itself with it; tools/cross-build-windows builds the
# program with it, against that Qt (given by CMAKE_PREFIX_PATH).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt lives")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The build machine's Qt CMake packages")
# Programs run here; libraries, headers and packages come from the Windows side only: the
# MinGW-w64 root, and the prefixes given (the cross-built Qt), never the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
