#!/usr/bin/env bash
# Checks ヴェルト's Debian package: unpacked with dpkg -x into a temporary root it holds exactly
# the expected files, its desktop entry validates and names an installed program and icon, its
# icons have the sizes their folders say, velto-batch runs from it, its changelog has the
# package's version, its relations were found (the workbook library's among them, though
# neither program links it), and lintian reports no error and no warning.
#
#   packaging/check-package.sh velto_1.10_amd64.deb   checks that package
#   packaging/check-package.sh BUILD_FOLDER           packages that build with cpack first
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 PACKAGE.deb | BUILD_FOLDER" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -d "$1" ]; then
  cpack -G DEB --config "$1/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" ||
    { cat "$work/cpack.log" >&2; exit 1; }
  package=$(echo "$work"/cpack/velto_*.deb)
else
  package=$1
fi

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

field() {
  dpkg-deb --field "$package" "$1"
}

version=$(field Version)
[ "$(field Package)" = velto ] || fail "the package is called '$(field Package)', not velto"
case "$(field Depends)" in
  *libqt6core6*) ;;
  *) fail "Depends lacks the Qt 6 libraries that dpkg-shlibdeps finds: '$(field Depends)'" ;;
esac
# The workbook library is loaded only when a workbook is written: the package depends on it,
# and neither program needs it to start.
case "$(field Depends)" in
  *libxlsxwriter*) ;;
  *) fail "Depends lacks the workbook library: '$(field Depends)'" ;;
esac
case "$(field Recommends)" in
  *fonts-ipafont-gothic*|*fonts-noto-cjk*) ;;
  *) fail "Recommends names no Japanese font: '$(field Recommends)'" ;;
esac
case "$(field Recommends)" in
  *fonts-noto-color-emoji*) ;;
  *) fail "Recommends names no emoji font: '$(field Recommends)'" ;;
esac

root="$work/root"
dpkg -x "$package" "$root"

expected_files="usr/bin/velto
usr/bin/velto-batch
usr/share/applications/velto.desktop
usr/share/doc/velto/changelog.gz
usr/share/doc/velto/copyright
usr/share/icons/hicolor/128x128/apps/velto.png
usr/share/icons/hicolor/16x16/apps/velto.png
usr/share/icons/hicolor/22x22/apps/velto.png
usr/share/icons/hicolor/24x24/apps/velto.png
usr/share/icons/hicolor/256x256/apps/velto.png
usr/share/icons/hicolor/32x32/apps/velto.png
usr/share/icons/hicolor/48x48/apps/velto.png
usr/share/icons/hicolor/64x64/apps/velto.png
usr/share/icons/hicolor/scalable/apps/velto.svg
usr/share/man/man1/velto-batch.1.gz
usr/share/man/man1/velto.1.gz"
actual_files=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual_files" != "$expected_files" ]; then
  fail "the package's files differ from the expected ones (< expected, > packaged):"
  diff <(echo "$expected_files") <(echo "$actual_files") >&2 || true
fi

# The desktop entry: valid, and what it starts and shows is in the package.
entry="$root/usr/share/applications/velto.desktop"
if [ -f "$entry" ]; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ -x "$root/usr/bin/$exec_line" ] || fail "the desktop entry starts '$exec_line', which is no program in usr/bin"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named '$icon' in the package"
fi

# A PNG's width and height are the big-endian numbers at bytes 16 to 23.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/*.png; do
  [ -f "$png" ] || continue
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print ($1 * 16777216 + $2 * 65536 + $3 * 256 + $4), ($5 * 16777216 + $6 * 65536 + $7 * 256 + $8) }')
  folder=$(basename "$(dirname "$(dirname "$png")")")
  [ "${width}x${height}" = "$folder" ] || fail "${png#"$root"/} is ${width}x${height}"
done

for program in velto velto-batch; do
  [ -f "$root/usr/bin/$program" ] || continue
  if objdump -p "$root/usr/bin/$program" | grep -q 'NEEDED.*libxlsxwriter'; then
    fail "$program links the workbook library, which every start then loads"
  fi
done

if [ -x "$root/usr/bin/velto-batch" ]; then
  printed=$("$root/usr/bin/velto-batch" --version) || fail "velto-batch --version failed"
  [ "$printed" = "velto-batch $version" ] || fail "velto-batch --version printed '$printed', the package is $version"
fi

changelog="$root/usr/share/doc/velto/changelog.gz"
if [ -f "$changelog" ]; then
  changelog_version=$(gzip -dc "$changelog" | sed -n '1s/^velto (\([^)]*\)).*/\1/p')
  [ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest entry is '$changelog_version', the package is $version (add an entry to packaging/debian/changelog)"
fi

lintian --fail-on error,warning "$package" || fail "lintian reports errors or warnings"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of $(basename "$package") failed" >&2
  exit 1
fi
echo "$(basename "$package"): files, desktop entry, icons, velto-batch, changelog and lintian checked"
