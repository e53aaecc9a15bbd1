#!/usr/bin/env bash
# Installs the build into a scratch prefix as a packager would, checks that
# the programs, the desktop entry, the icon, the metainfo and the licences
# are in place and valid, and makes the .deb. Usage: install_test.sh BUILD
set -euo pipefail
build=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
id=org.kav34.KAV34
for f in bin/kav34 bin/kav34-cli share/applications/$id.desktop \
  share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml \
  share/doc/kav34/README.md share/doc/kav34/LICENSE share/doc/kav34/RESULTS.md \
  share/kav34/fonts.conf; do
  if [[ ! -f $tmp/usr/$f ]]; then
    echo "not installed: $f" >&2
    exit 1
  fi
done
desktop-file-validate "$tmp/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$tmp/usr/share/metainfo/$id.metainfo.xml"
grep -q "MIT License" "$tmp/usr/share/doc/kav34/RESULTS.md"
"$tmp/usr/bin/kav34" --help | grep -q "usage: kav34"

(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null)
deb=$(ls "$tmp"/package/kav34_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/kav34 ./usr/bin/kav34-cli ./usr/share/applications/$id.desktop; do
  grep -q " $f\$" <<<"$contents" || { echo "not in $(basename "$deb"): $f" >&2; exit 1; }
done
echo "installed, validated and packaged: $(basename "$deb")"
