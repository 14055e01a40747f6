# Builds the Debian package dist/vellumark_VERSION_ARCH.deb: the program
# built with Debian's hardening flags into build-pkg/, installed below a
# staging root, stripped, with its documentation and control data, and
# dependencies computed by dpkg-shlibdeps. Sourced after packages.sh.

DEB_ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$DEB_ROOT_DIR/scripts/lib/qrcodegen.sh"
source "$DEB_ROOT_DIR/scripts/lib/reproducible.sh"

# The version that project(VERSION) states, as a configured build folder has it.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# fill_template FILE NAME=VALUE...: FILE with each @NAME@ replaced by VALUE.
fill_template() {
    local file="$1" text pair
    text="$(cat "$file")"
    shift
    for pair in "$@"; do
        text="${text//@${pair%%=*}@/${pair#*=}}"
    done
    printf '%s\n' "$text"
}

# installed_size ROOT: the KiB the package's files take, as dpkg-gencontrol
# counts them (each file's size rounded up, one for every other entry), so
# that the figure does not depend on the file system the package is built on.
installed_size() {
    find "$1" -path "$1/DEBIAN" -prune -o -printf '%y %s\n' |
        awk '{ kib += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print kib }'
}

# Prints the package's path.
build_deb() {
    local build="$DEB_ROOT_DIR/build-pkg"
    # The staging root lies where dpkg-shlibdeps looks for a package's files,
    # beside the debian/control it reads the package's name from.
    local work="$build/deb"
    local root="$work/debian/vellumark"
    fetch_qrcodegen_source
    export_source_date_epoch
    # Debian's flags, with the whole GOT read-only (bindnow) as well.
    local -x DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
    cmake -S "$DEB_ROOT_DIR" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DVELLUMARK_TESTS=OFF -DVELLUMARK_QT=ON \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $(reproducible_cxx_flags)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    cmake --build "$build" -j2 -- --no-print-directory >/dev/null
    rm -rf "$work"
    DESTDIR="$root" cmake --install "$build" >/dev/null

    local version architecture doc
    version="$(project_version "$build")"
    architecture="$(dpkg --print-architecture)"
    doc="$root/usr/share/doc/vellumark"
    # Debian's way: no symbols, no comments; man pages and changelog gzipped
    # without a time stamp.
    strip --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/bin/vellumark"
    gzip -9n "$root/usr/share/man/man1/vellumark.1"
    install -d "$doc"
    install -m 0644 "$DEB_ROOT_DIR/packaging/deb/copyright" "$doc/copyright"
    # The changelog's date is the release's, as the AppStream data gives it.
    local released
    released="$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' \
        "$root"/usr/share/metainfo/*.metainfo.xml)"
    fill_template "$DEB_ROOT_DIR/packaging/deb/changelog.in" "VERSION=$version" \
        "DATE=$(LC_ALL=C date -u -R -d "$released 12:00")" | gzip -9n >"$doc/changelog.gz"

    # dpkg-shlibdeps finds the package's root by its DEBIAN folder.
    install -d "$root/DEBIAN"
    local depends
    printf 'Source: vellumark\n\nPackage: vellumark\nArchitecture: any\n' >"$work/debian/control"
    depends="$(cd "$work" && dpkg-shlibdeps -O debian/vellumark/usr/bin/vellumark |
        sed -n 's/^shlibs:Depends=//p')"
    [ -n "$depends" ] || { echo "dpkg-shlibdeps found no dependencies" >&2; return 1; }
    # The form is laid out in Times New Roman; Liberation Serif has its
    # metrics, and fontconfig gives it for that name. Without it the memo
    # falls back to a serif of other widths.
    depends="$depends, fonts-liberation"

    set_fixed_modes "$root" "$root/usr/bin/vellumark"
    (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
    chmod 0644 "$root/DEBIAN/md5sums"
    fill_template "$DEB_ROOT_DIR/packaging/deb/control.in" "VERSION=$version" \
        "ARCHITECTURE=$architecture" "DEPENDS=$depends" \
        "INSTALLED_SIZE=$(installed_size "$root")" >"$root/DEBIAN/control"

    local package="$DEB_ROOT_DIR/dist/vellumark_${version}_${architecture}.deb"
    mkdir -p "$DEB_ROOT_DIR/dist"
    # dpkg-deb sorts the members and owns them by root; the times are made one.
    set_fixed_times "$root"
    dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
    echo "$package"
}
