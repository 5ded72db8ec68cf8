#!/usr/bin/env bash
# Builds ヴェルト's Debian package, build-package/velto_VERSION_ARCH.deb, with the compiler and
# linker flags that Debian builds its own packages with (dpkg-buildflags, all hardening on),
# and checks it (packaging/check-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
linker_flags=$(dpkg-buildflags --get LDFLAGS)

cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" \
  -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=OFF >/dev/null
cmake --build build-package
rm -f build-package/velto_*.deb
(cd build-package && cpack -G DEB)
packaging/check-package.sh build-package/velto_*.deb
