# Builds the Debian package dist/vellumark_VERSION_ARCH.deb with
# dpkg-buildpackage, from the source package of the checkout as it is
# (uncommitted changes too) made in build-pkg/: the upstream tarball of the
# files git knows outside debian/, qrcodegen's upstream tarball as its
# component tarball, and debian/. The source package and the .changes stay in
# build-pkg/. Sourced after packages.sh.

DEB_ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$DEB_ROOT_DIR/scripts/lib/qrcodegen.sh"
source "$DEB_ROOT_DIR/scripts/lib/reproducible.sh"

# The version that project(VERSION) states in CMakeLists.txt.
cmake_project_version() {
    sed -n 's/^project(Vellumark VERSION \([^ ]*\) .*/\1/p' "$DEB_ROOT_DIR/CMakeLists.txt"
}

# The package's version, from debian/changelog.
package_version() {
    dpkg-parsechangelog -l "$DEB_ROOT_DIR/debian/changelog" -S Version
}

# checkout_files [PATHSPEC...]: the files of the checkout that git knows or
# would add (not the ignored ones), NUL-separated, as they are on disk; a
# tracked file deleted from the disk is left out. In a tree that is no git
# checkout, every file but those of the folders that .gitignore names.
checkout_files() {
    local file
    if ! checkout_git rev-parse --git-dir >/dev/null 2>&1; then
        (cd "$DEB_ROOT_DIR" && find . \( -path './build*' -o -path ./dist -o -path ./third_party-src \
            -o -path ./.git \) -prune -o \( -type f -o -type l \) -printf '%P\0') |
            if [ "${1:-.}" = debian ]; then grep -z '^debian/'; else grep -zv '^debian/'; fi
        return
    fi
    checkout_git ls-files -z --cached --others --exclude-standard -- "$@" |
        while IFS= read -r -d '' file; do
            [ -e "$DEB_ROOT_DIR/$file" ] || [ -L "$DEB_ROOT_DIR/$file" ] || continue
            printf '%s\0' "$file"
        done
}

# tar_checkout_files PREFIX PATHSPEC...: a tar of those files below PREFIX/ on
# standard output, sorted, owned by root, with SOURCE_DATE_EPOCH as their time
# and modes that do not depend on the umask.
tar_checkout_files() {
    local prefix=$1
    shift
    checkout_files "$@" |
        tar -C "$DEB_ROOT_DIR" --create --null --files-from=- --sort=name --format=gnu \
            --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
            --mode='u+rw,go=u-w' --transform="s|^|$prefix/|"
}

# Prints the package's path.
build_deb() {
    local work="$DEB_ROOT_DIR/build-pkg"
    fetch_qrcodegen_source
    export_source_date_epoch
    local version upstream architecture
    version="$(package_version)"
    upstream="${version%-*}"
    architecture="$(dpkg --print-architecture)"
    if [ "$upstream" != "$(cmake_project_version)" ]; then
        echo "debian/changelog's version $version is not of project(VERSION) $(cmake_project_version) in CMakeLists.txt: add a changelog entry (dch -v $(cmake_project_version)-1)" >&2
        return 1
    fi

    rm -rf "$work"
    mkdir -p "$work"
    local tree="$work/vellumark-$upstream"
    tar_checkout_files "vellumark-$upstream" . ':!:debian' | gzip -9n >"$work/vellumark_$upstream.orig.tar.gz"
    cp "$(qrcodegen_tarball)" "$work/vellumark_$upstream.orig-qrcodegen.tar.gz"
    # The tree as dpkg-source -x would unpack the source package.
    tar -xzf "$work/vellumark_$upstream.orig.tar.gz" -C "$work"
    mkdir "$tree/qrcodegen"
    tar -xf "$work/vellumark_$upstream.orig-qrcodegen.tar.gz" -C "$tree/qrcodegen" --strip-components=1
    tar_checkout_files "vellumark-$upstream" debian | tar -x -C "$work"

    # Source and binary package; the debug symbols' package is not made, as
    # dist/ holds what people install.
    if ! (cd "$tree" && DEB_BUILD_OPTIONS="noautodbgsym parallel=4 ${DEB_BUILD_OPTIONS:-}" \
            dpkg-buildpackage -us -uc >"$work/dpkg-buildpackage.log" 2>&1); then
        tail -n 40 "$work/dpkg-buildpackage.log" >&2
        echo "dpkg-buildpackage failed in $tree; its whole log is $work/dpkg-buildpackage.log" >&2
        return 1
    fi

    local package="vellumark_${version}_${architecture}.deb"
    mkdir -p "$DEB_ROOT_DIR/dist"
    cp "$work/$package" "$DEB_ROOT_DIR/dist/"
    echo "$DEB_ROOT_DIR/dist/$package"
}
