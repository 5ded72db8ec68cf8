#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing ヴェルト need, when any is
# missing, and any further packages named as arguments (what a benchmark or a script of its
# own needs). Runs apt-get as root, or through sudo. Every name is one that Debian 12 and
# Debian 13 both have: where a package carries the compiler's version (clang's runtime
# libraries), the versionless name that points at the release's default is used.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  zlib1g-dev libxml2-dev liburing-dev libxlsxwriter-dev python3-openpyxl libicu-dev
  libgtest-dev libgmock-dev
  fonts-ipafont-gothic fonts-baekmuk fonts-noto-color-emoji
  clang libclang-rt-dev
  dpkg-dev desktop-file-utils lintian
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
