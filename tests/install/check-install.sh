#!/usr/bin/env bash
# Installs the build into a temporary folder (DESTDIR, prefix /usr) and checks
# what a desktop gets: every file in its place, the launcher and the metadata
# passing their validators without a warning, the Life pattern types telling
# patterns from other files, both manual pages rendering without a warning,
# and the installed tool running.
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
            share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg \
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

# The pattern types as file managers see them: GNOME's gio and xdg-mime's own
# lookup (File::MimeInfo), through xdg-mime, in two databases: the installed
# types in a folder of their own before the system's (an install under a
# prefix), and merged into one with the system's (the package, whose
# database Debian rebuilds from every package's types). The user's own
# types stay out of the way.
mime=$usr/share/mime
out=$(XDG_DATA_DIRS=$usr/share update-mime-database "$mime" 2>&1) || fail "update-mime-database: $out"
[[ -z $out ]] || fail "update-mime-database: $out"
merged=$root/merged/share
mkdir -p "$merged/mime/packages" "$root/home"
cp /usr/share/mime/packages/*.xml "$merged/mime/packages/"
cp "$mime/packages/$id.xml" "$merged/mime/packages/"
out=$(XDG_DATA_DIRS=$merged update-mime-database "$merged/mime" 2>&1) || fail "update-mime-database (merged): $out"
samples=$root/samples
mkdir "$samples"
glider='bo$2bo$3o!\n'
printf "#N Glider\n#C The smallest spaceship.\nx = 3, y = 3, rule = B3/S23\n$glider" >"$samples/named.rle"
printf "#CXRLE Pos=0,0\nx = 3, y = 3, rule = B3/S23\n$glider" >"$samples/golly.rle"
printf "x = 3, y = 3\n$glider" >"$samples/header-first.rle"
cp "$samples/named.rle" "$samples/glider"
# Utah RLE, the bitmap that shares the name's ending: 2 x 2, three channels, ended at once.
printf '\x52\xcc\0\0\0\0\2\0\2\0\2\3\10\0\0\0\7\0' >"$samples/bitmap.rle"
printf '!Name: Glider\n.O.\n..O\nOOO\n' >"$samples/named.cells"
cp "$samples/named.cells" "$samples/glider-cells"
printf '.O.\n..O\nOOO\n' >"$samples/rows.cells"
printf '#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n' >"$samples/glider.lif"
cp "$samples/glider.lif" "$samples/glider.life"
cp "$samples/glider.lif" "$samples/glider-lif"
# Texts that merely begin as a pattern's comment or header does are not patterns.
printf '#Copyright nobody\nAll rights reserved.\n' >"$samples/notes"
printf 'x = 1\ny = 2\n' >"$samples/sums.py"
expected=(named.rle=application/x-life-rle golly.rle=application/x-life-rle
          header-first.rle=application/x-life-rle glider=application/x-life-rle bitmap.rle=image/rle
          named.cells=application/x-life-cells glider-cells=application/x-life-cells rows.cells=application/x-life-cells
          glider.lif=application/x-life-lif glider.life=application/x-life-lif glider-lif=application/x-life-lif
          notes=text/plain sums.py=text/x-python)
lookups=()
gio help info >/dev/null 2>&1 && lookups+=(GNOME)
mimetype --version >/dev/null 2>&1 && lookups+=(generic)
[[ ${#lookups[@]} -gt 0 ]] || fail "xdg-mime has no lookup of the shared MIME database (gio or mimetype)"
for dirs in "$usr/share:/usr/share" "$merged"; do
  for desktop in "${lookups[@]}"; do
    for pair in "${expected[@]}"; do
      name=${pair%%=*}
      want=${pair#*=}
      session=()
      [[ $desktop == generic ]] || session=(XDG_CURRENT_DESKTOP="$desktop")
      got=$(env -i PATH="$PATH" HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" XDG_DATA_DIRS="$dirs" \
            "${session[@]}" xdg-mime query filetype "$samples/$name" 2>&1) || true
      [[ $got == "$want" ]] || fail "xdg-mime ($desktop, $dirs): $name is '$got', not $want"
    done
  done
done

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
