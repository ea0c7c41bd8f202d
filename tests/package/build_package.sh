#!/usr/bin/env bash
# Builds the Debian package with CPack into OUT and unpacks it into OUT/root, laid out as dpkg would
# install it; OUT/letterloom.deb names the package for the tests that read it.
# Usage: build_package.sh CPACK CPACK_CONFIG OUT VERSION
set -euo pipefail
cpack=$1 config=$2 out=$3 version=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$config" -B "$out"
deb="$out/letterloom_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "CPack made no $(basename "$deb"); it made: $(cd "$out" && echo *.deb)"
ln -s "$(basename "$deb")" "$out/letterloom.deb"
dpkg-deb -x "$deb" "$out/root"

field() { dpkg-deb --field "$deb" "$1"; }
dpkg-deb --field "$deb"
[ "$(field Package)" = letterloom ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
# dpkg-shlibdeps wrote the libraries the programs link.
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libcurl4 libstdc++6; do
  [[ ", $(field Depends)," == *", $library "* ]] || fail "Depends does not name $library: $(field Depends)"
done
