#!/usr/bin/env bash
# Installs the build into a temporary folder (DESTDIR, prefix /usr) and checks
# what a desktop gets: every file in its place, the launcher and the metadata
# passing their validators without a warning, both manual pages rendering
# without a warning, and the installed tool running.
# usage: check-install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
id=hu.morvaki.Vetrolia
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for file in bin/vetrolia bin/vetrolia-cli share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg \
            share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
            share/man/man6/vetrolia.6 share/man/man6/vetrolia-cli.6; do
  [[ -s $usr/$file ]] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ $(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n') == $(printf '%08x%08x' "$size" "$size") ]] \
    || fail "$png is not ${size}x${size}"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

out=$(desktop-file-validate "$usr/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate: $out"

out=$(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
grep -Eq '^[EW]:' <<<"$out" && fail "appstreamcli: $out"
grep -q "release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" || fail "no release $version in the metadata"

for page in vetrolia vetrolia-cli; do
  warnings=$(MANWIDTH=80 man --warnings -l "$usr/share/man/man6/$page.6" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man $page: $warnings"
  grep -q "$version" "$usr/share/man/man6/$page.6" || fail "man $page does not name version $version"
done

out=$("$usr/bin/vetrolia-cli" --version) || fail "the installed vetrolia-cli does not run"
[[ $out == "vetrolia-cli $version" ]] || fail "vetrolia-cli --version says '$out'"

[[ $failed == 0 ]] && echo "installed files: all present and valid"
exit "$failed"
