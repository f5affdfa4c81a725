#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that everything the Debian package carries
# is there: the program, its desktop entry and icon, the manual page, the copyright and the
# changelog. Before installing, the compressed documents are removed and only the program's
# target is built again, as the release build does: installing must not need anything else.
#
# usage: check-install-layout.sh CMAKE BUILD_DIR
set -u

cmake_program=$1
build_dir=$2
failures=0

fail() {
    echo "install_layout: $*" >&2
    failures=$((failures + 1))
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

rm -f "$build_dir/packaging/changelog.Debian.gz" "$build_dir/packaging/duvuved.1.gz"
if ! "$cmake_program" --build "$build_dir" --target duvuved; then
    fail "building the program failed"
    exit 1
fi

if ! "$cmake_program" --install "$build_dir" --prefix "$prefix"; then
    fail "cmake --install failed"
    exit 1
fi

program="$prefix/bin/duvuved"
desktop="$prefix/share/applications/duvuved.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/duvuved.svg"
manual="$prefix/share/man/man1/duvuved.1.gz"
copyright="$prefix/share/doc/duvuved/copyright"
changelog="$prefix/share/doc/duvuved/changelog.Debian.gz"

for file in "$program" "$desktop" "$icon" "$manual" "$copyright" "$changelog"; do
    [ -s "$file" ] || fail "missing or empty: ${file#"$prefix"/}"
done

if [ -x "$program" ]; then
    version=$(QT_QPA_PLATFORM=offscreen "$program" --version 2>&1) ||
        fail "the installed program does not run: $version"
else
    fail "not executable: bin/duvuved"
fi

for compressed in "$manual" "$changelog"; do
    [ -f "$compressed" ] && ! gzip -t "$compressed" 2>/dev/null &&
        fail "not gzip data: ${compressed#"$prefix"/}"
done

if [ -f "$desktop" ]; then
    # The entry starts the installed program and names the installed icon.
    grep -q '^Exec=duvuved\b' "$desktop" || fail "the desktop entry does not start duvuved"
    grep -q '^Icon=duvuved$' "$desktop" || fail "the desktop entry does not name the icon"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
    fi
fi

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "install_layout: all files installed under $prefix"
