#!/usr/bin/env bash
# Builds the Debian package, lists it, extracts it into a temporary root and runs the extracted
# bidreview-cli there: the demo, a review, and a first start without --home, which must make the
# home in the user's data folder. Prints "package: ok" or what failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
deb="$("$root/scripts/package" | tail -n 1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
for path in ./usr/bin/bidreview ./usr/bin/bidreview-cli ./usr/share/applications/bidreview.desktop \
  ./usr/share/metainfo/bidreview.metainfo.xml ./usr/share/icons/hicolor/16x16/apps/bidreview.png \
  ./usr/share/icons/hicolor/256x256/apps/bidreview.png ./usr/share/man/man1/bidreview-cli.1.gz \
  ./usr/share/man/man1/bidreview.1.gz ./usr/share/doc/bidreview/copyright \
  ./usr/share/bidreview/guide/01-快速开始.md; do
  grep -qxF "$path" "$work/contents" || fail "$path missing from $deb"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libsqlite3 qt6-qpa-plugins fonts-wqy-microhei qt6-translations-l10n; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$deb" "$work/root"
cli="$work/root/usr/bin/bidreview-cli"
"$cli" --version | grep -q '^bidreview-cli [0-9]' || fail "--version"
"$cli" --home "$work/home" demo >"$work/demo.out" || fail "demo"
"$cli" --home "$work/home" review 1 >"$work/review.out" || fail "review 1"
[ -s "$work/review.out" ] || fail "review 1 printed nothing"
# Installed, the home is the user's data folder, made at the first start.
env -u BIDREVIEW_HOME -u XDG_DATA_HOME HOME="$work/user" "$cli" init >/dev/null || fail "init without --home"
[ -f "$work/user/.local/share/BidReview/database/manage.mdb" ] || fail "no home in ~/.local/share/BidReview"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/bidreview.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  # Warnings are allowed (the component id is not a reverse domain name: the program has no domain).
  appstreamcli validate --no-net "$work/root/usr/share/metainfo/bidreview.metainfo.xml" >"$work/appstream.out" 2>&1 || true
  if grep -q '^E:' "$work/appstream.out"; then
    cat "$work/appstream.out" >&2
    fail "AppStream metadata"
  fi
fi
echo "package: ok ($(basename "$deb"))"
