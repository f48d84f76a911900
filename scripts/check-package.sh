#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as the README's install commands do (Release, no tests, no benchmarks)
# in build-package/, and checks it with Debian's own tools: lintian, appstreamcli and
# desktop-file-validate. Fails on any error, and on any lintian warning not listed below.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh dpkg-dev file lintian appstream desktop-file-utils

# Warnings left on purpose; the README's "Installing" section lists them with the reason.
allowed_warnings=(initial-upload-closes-no-bugs)

build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKORVEL_BUILD_TESTS=OFF -DKORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" >/dev/null
rm -f "$build"/korvelconfig_*.deb
if ! log=$(cd "$build" && cpack -G DEB 2>&1); then
  echo "$log" >&2
  exit 1
fi
deb=$(ls "$build"/korvelconfig_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

failures=0
fail() { echo "check-package: $*" >&2; failures=$((failures + 1)); }

echo "== lintian $(basename "$deb")"
# lintian's own exit status says only whether an error was found; warnings are judged below.
report=$(lintian --allow-root --tag-display-limit 0 "$deb" 2>&1) || true
[ -n "$report" ] && echo "$report"
grep -q '^E: ' <<<"$report" && fail "lintian reports errors"
while read -r tag; do
  [[ " ${allowed_warnings[*]} " == *" $tag "* ]] || fail "lintian warning not listed as intended: $tag"
done < <(sed -n 's/^W: [^ ]*: \([^ ]*\).*/\1/p' <<<"$report")

echo "== appstreamcli validate"
for file in "$root"/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$file" || fail "AppStream metadata not valid: ${file#"$root"}"
done
appstreamcli validate-tree --no-net "$root" >/dev/null || fail "AppStream metadata and desktop entry do not match"

echo "== desktop-file-validate"
for file in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$file" || fail "desktop entry not valid: ${file#"$root"}"
done

echo "== programs and manual pages"
for program in "$root"/usr/bin/*; do
  name=$(basename "$program")
  description=$(file -b "$program")
  [[ $description == *", stripped"* ]] || fail "$name is not stripped: $description"
  [[ $description == *"debug_info"* ]] && fail "$name carries debug information"
  [ -f "$root/usr/share/man/man1/$name.1.gz" ] || fail "$name has no manual page"
  echo "$name: stripped, manual page present"
done
for page in "$root"/usr/share/man/man1/*.1.gz; do
  name=$(basename "$page" .1.gz)
  [ -x "$root/usr/bin/$name" ] || fail "manual page without its program: $name"
done

echo "== versions"
# A version bump must reach every text that names the release, or the package contradicts itself.
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
changelog=$(zcat "$root/usr/share/doc/korvelconfig/changelog.Debian.gz" | sed -n '1s/^korvelconfig (\([^)]*\)).*/\1/p')
[ "$changelog" = "$version" ] || fail "changelog's latest entry is ${changelog:-missing}, the package is $version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root"/usr/share/metainfo/*.metainfo.xml | head -n 1)
[ "$release" = "$upstream" ] || fail "AppStream's latest release is ${release:-missing}, the package is $upstream"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  zcat "$page" | grep -q "^\.TH .* \"KorvelConfig $upstream\"" || fail "$(basename "$page") names another version than $upstream"
done
echo "$version everywhere"

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures problem(s) in $deb" >&2
  exit 1
fi
echo "check-package: $(basename "$deb") passes"
