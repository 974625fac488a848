#!/usr/bin/env bash
# Checks what a finished build installs, and the Debian package made from it.
#
#   scripts/check-install.sh [BUILD_DIR]     (default: build/$TARVIK_PRESET, or build/default)
#
# 1. `cmake --install` into a DESTDIR staging folder under the prefix /usr;
# 2. the staged files are exactly those of scripts/installed-files.txt: no library,
#    header, test or benchmark slips in;
# 3. no installed file holds the path of the source or build folder;
# 4. the launcher passes desktop-file-validate (silently) and runs the program by its
#    path under the prefix (also for a second install under /usr/local), the metainfo
#    passes appstreamcli, and the icons have their sizes;
# 5. the manual page renders without a warning, the changelog is the release's;
# 6. the program has Debian's hardening (hardening-check);
# 7. cpack builds tarvik_<version>_<arch>.deb; its control fields, dependencies,
#    file list, owners and modes are checked with dpkg-deb, and lintian reports no
#    error and no warning.
# Needs cmake, cpack, desktop-file-utils, appstream, dpkg-dev, file, man-db, groff-base,
# devscripts and lintian (scripts/dev.sh setup installs them).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source_dir=$PWD
build_dir=${1:-build/${TARVIK_PRESET:-default}}
if [ ! -f "$build_dir/CPackConfig.cmake" ]; then
  echo "check-install: $build_dir is not a configured build folder" >&2
  exit 2
fi
build_dir=$(cd "$build_dir" && pwd)

app_id=$(sed -n 's/^TARVIK_APP_ID:INTERNAL=//p' "$build_dir/CMakeCache.txt")
icon_sizes=(16 24 32 48 64 128 256)
expected_list=$source_dir/scripts/installed-files.txt
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

# The files of the expected list, as paths under /usr.
grep -v -e '^#' -e '^$' "$expected_list" | sed 's|^|usr/|' | LC_ALL=C sort >"$work/expected"

# --- 1. staged install -------------------------------------------------------------
stage=$work/stage
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >"$work/install.log"
ok "installed into a staging folder"

# --- 2. the file list --------------------------------------------------------------
(cd "$stage" && find . -mindepth 1 ! -type d -printf '%P\n' | LC_ALL=C sort) >"$work/staged"
if diff -u "$work/expected" "$work/staged" >"$work/list.diff"; then
  ok "installed files match scripts/installed-files.txt"
else
  fail "installed files differ from scripts/installed-files.txt (- expected, + installed):"
  sed -n '3,$p' "$work/list.diff" | grep '^[-+]' >&2 || true
fi
if grep -E '\.(a|so[.0-9]*|h|hpp|cmake|pc)$|/include/' "$work/staged" >"$work/dev-files"; then
  fail "libraries or headers are installed:"; cat "$work/dev-files" >&2
fi
if grep -E '(^|/)(tst_|test|bench|engine|selfplay|tarvik_icongen|tarvik_drawpictures)' "$work/staged" >"$work/extra"; then
  fail "tests, benchmarks or build tools are installed:"; cat "$work/extra" >&2
fi

# --- 3. no paths of this build -----------------------------------------------------
if grep -rlaF -e "$source_dir" -e "$build_dir" "$stage" >"$work/paths"; then
  fail "installed files hold the source or build folder's path:"; sed "s|^$stage/|  |" "$work/paths" >&2
else
  ok "no installed file holds the source or build folder's path"
fi

# --- 4. launcher, metainfo, icons --------------------------------------------------
desktop=$stage/usr/share/applications/$app_id.desktop
metainfo=$stage/usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$desktop" ]; then
  # It exits 0 on some of what it calls errors: any output at all is a failure.
  if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
    ok "desktop-file-validate"
  else
    fail "desktop-file-validate:"; echo "$out" >&2
  fi
  for line in "Exec=/usr/games/tarvik" "Icon=$app_id" "StartupWMClass=tarvik" "Categories=Game;LogicGame;"; do
    grep -qxF "$line" "$desktop" || fail "the launcher lacks $line"
  done
fi
if [ -f "$metainfo" ]; then
  if appstreamcli validate --no-net "$metainfo" >"$work/as.log" 2>&1 \
     && appstreamcli validate-tree --no-net "$stage" >>"$work/as.log" 2>&1; then
    ok "appstreamcli validate and validate-tree"
  else
    fail "appstreamcli:"; cat "$work/as.log" >&2
  fi
  grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\"" "$metainfo" \
    || fail "the metainfo has no dated release $version"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
fi
for size in "${icon_sizes[@]}"; do
  png=$stage/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$png" ] || continue
  kind=$(file -b "$png")
  case "$kind" in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "${size}x$size icon is $kind" ;;
  esac
done
svg=$stage/usr/share/icons/hicolor/scalable/apps/$app_id.svg
if [ -f "$svg" ]; then
  case "$(file -b "$svg")" in
    *SVG*) ;;
    *) fail "the scalable icon is not SVG: $(file -b "$svg")" ;;
  esac
fi
ok "icons checked"

# Under another prefix the program and the launcher's path move with it.
DESTDIR=$work/local cmake --install "$build_dir" --prefix /usr/local >"$work/install-local.log"
[ -x "$work/local/usr/local/games/tarvik" ] || fail "an install under /usr/local has no usr/local/games/tarvik"
grep -qxF "Exec=/usr/local/games/tarvik" "$work/local/usr/local/share/applications/$app_id.desktop" \
  || fail "the launcher of an install under /usr/local does not run /usr/local/games/tarvik"

# --- 5. manual page and changelog --------------------------------------------------
manpage=$stage/usr/share/man/man6/tarvik.6.gz
if [ -f "$manpage" ]; then
  if out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$manpage" 2>&1 >/dev/null) && [ -z "$out" ]; then
    ok "the manual page renders without warnings"
  else
    fail "man --warnings -l tarvik.6.gz:"; echo "$out" >&2
  fi
  zcat "$manpage" >"$work/tarvik.6"
  grep -q "^\.TH TARVIK 6 .*\"tarvik $version\"" "$work/tarvik.6" || fail "the manual page does not name version $version"
fi
changelog=$stage/usr/share/doc/tarvik/changelog.gz
if [ -f "$changelog" ]; then
  zcat "$changelog" >"$work/changelog"
  cmp -s "$work/changelog" "$source_dir/docs/changelog" || fail "the installed changelog is not docs/changelog"
  logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
  [ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, not $version"
  ok "changelog of $logged"
fi

# --- 6. hardening ------------------------------------------------------------------
# What Debian 12 builds with; control-flow protection and stack-clash protection it
# does not use yet.
if out=$(hardening-check --nocfprotection "$build_dir/app/tarvik" 2>&1); then
  ok "hardening-check: PIE, stack protector, fortified functions, RELRO, immediate binding"
else
  fail "hardening-check:"; echo "$out" >&2
fi

# --- 7. the Debian package ---------------------------------------------------------
arch=$(dpkg --print-architecture)
(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$work/pkg/tarvik_${version}_$arch.deb
if [ ! -f "$deb" ]; then
  fail "cpack made no $(basename "$deb"):"; ls "$work/pkg" >&2 || true
else
  ok "cpack built $(basename "$deb")"

  field() { dpkg-deb -f "$deb" "$1"; }
  expect_field() {
    local got; got=$(field "$1")
    [ "$got" = "$2" ] || fail "control field $1 is '$got', expected '$2'"
  }
  expect_field Package tarvik
  expect_field Version "$version"
  expect_field Architecture "$arch"
  expect_field Section games
  expect_field Priority optional
  expect_field Maintainer "The Tarvik developers <tarvik@example.org>"
  expect_field Homepage https://example.org/tarvik
  [ -n "$(field Description)" ] || fail "the package has no description"
  [ -n "$(field Installed-Size)" ] || fail "the package has no Installed-Size"

  # Names alone: versions come from shlibdeps and the archive.
  depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort -u)
  # The libraries shlibdeps finds and the platform plugins (xcb, offscreen) in libqt6gui6
  # that it cannot see; the fonts are compiled in.
  for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$need" <<<"$depends" || fail "Depends lacks $need: $(field Depends)"
  done
  dupes=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort | uniq -d)
  [ -z "$dupes" ] || fail "Depends names a package twice: $dupes"
  long=$(field Description | awk 'length($0) > 80')
  [ -z "$long" ] || fail "description lines over 80 columns:"$'\n'"$long"
  ok "control fields: $(field Package) $(field Version) $(field Architecture), Depends: $(field Depends)"

  # Through a file: grep -q leaving a pipe early would fail the pipeline (pipefail).
  dpkg-deb -I "$deb" >"$work/info"
  grep -qw md5sums "$work/info" || fail "the package has no md5sums"

  # Contents: the same files as the staged install, owned by root, with plain modes.
  dpkg-deb -c "$deb" >"$work/contents"
  awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | LC_ALL=C sort >"$work/deb-files"
  if diff -u "$work/expected" "$work/deb-files" >"$work/deb.diff"; then
    ok "package files match scripts/installed-files.txt"
  else
    fail "package files differ from scripts/installed-files.txt (- expected, + packaged):"
    sed -n '3,$p' "$work/deb.diff" | grep '^[-+]' >&2 || true
  fi
  awk '$2 != "root/root" { print "  " $2 " " $6 }' "$work/contents" >"$work/owners"
  [ ! -s "$work/owners" ] || { fail "files not owned by root:"; cat "$work/owners" >&2; }
  awk '($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
       ($6 == "./usr/games/tarvik" && $1 != "-rwxr-xr-x") ||
       ($1 ~ /^-/ && $6 != "./usr/games/tarvik" && $1 != "-rw-r--r--") { print "  " $1 " " $6 }' \
    "$work/contents" >"$work/modes"
  [ ! -s "$work/modes" ] || { fail "unexpected modes:"; cat "$work/modes" >&2; }

  dpkg-deb -x "$deb" "$work/deb-root"
  case "$(file -b "$work/deb-root/usr/games/tarvik")" in
    *", stripped"*) ;;
    *) fail "the packaged executable is not stripped" ;;
  esac
  hardening-check --nocfprotection --quiet "$work/deb-root/usr/games/tarvik" >&2 \
    || fail "the packaged executable lost its hardening"
  for f in share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml; do
    cmp -s "$stage/usr/$f" "$work/deb-root/usr/$f" || fail "the package's $f differs from the install's"
  done
  ok "package contents checked"

  # Errors and warnings fail; informational tags are listed.
  lintian_rc=0
  lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>"$work/lintian.err" || lintian_rc=$?
  grep -v 'running with root privileges' "$work/lintian.err" >&2 || true
  if [ "$lintian_rc" -eq 0 ] && ! grep -q '^[EW]: ' "$work/lintian.log"; then
    ok "lintian: no errors or warnings"
    sed -n 's/^I: /  lintian info: /p' "$work/lintian.log"
  else
    fail "lintian:"; grep -v '^N:' "$work/lintian.log" >&2
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "check-install: $failures check(s) failed" >&2
  exit 1
fi
echo "check-install: all checks passed"
