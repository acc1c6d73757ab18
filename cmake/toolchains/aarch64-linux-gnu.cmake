# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 libraries installed
# through multiarch (`scripts/setup --arm64`); programs run under qemu-user, so tests and the
# build-time test discovery work on an x86-64 host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 dynamic loader and libraries live in the host's multiarch folders, where the
# emulated loader finds them without a prefix.
find_program(HOLDOUT_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${HOLDOUT_QEMU_AARCH64}")

# Libraries and headers: only the arm64 ones (multiarch: /usr/lib/aarch64-linux-gnu); programs
# (glslangValidator, pkg-config): the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
