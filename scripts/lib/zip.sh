# Builds dist/Vellumark-VERSION-windows.zip from the two Windows programs that
# build_windows (windows.sh) made: one folder for each, with the license, the
# notices of the libraries built into them and a short text on which is which.
# Text files get Windows line ends. Sourced after deb.sh (reproducible.sh).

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

# to_windows_text FILE: FILE with CR LF line ends.
to_windows_text() { sed 's/$/\r/' "$1"; }

# Prints the archive's path.
build_windows_zip() {
    local root="$DEB_ROOT_DIR" version name stage
    version="$(project_version "$root/build-win64")"
    name="Vellumark-$version-windows"
    stage="$root/build-pkg/zip"
    rm -rf "$stage"
    mkdir -p "$stage/$name/32-bit" "$stage/$name/64-bit" "$stage/$name/notices"
    cp "$root/build-win32/Vellumark.exe" "$stage/$name/32-bit/"
    cp "$root/build-win64/Vellumark.exe" "$stage/$name/64-bit/"
    fill_template "$root/packaging/windows/README.txt" "VERSION=$version" >"$stage/README.txt"
    to_windows_text "$stage/README.txt" >"$stage/$name/README.txt"
    to_windows_text "$root/LICENSE" >"$stage/$name/LICENSE.txt"
    local notice
    for notice in "$root"/notices/*.txt; do
        to_windows_text "$notice" >"$stage/$name/notices/$(basename "$notice")"
    done
    rm "$stage/README.txt"
    local archive="$root/dist/$name.zip"
    mkdir -p "$root/dist"
    rm -f "$archive"
    # The same bytes from every build of one commit: members in sorted order,
    # one mode for each kind, SOURCE_DATE_EPOCH as every time (zip writes local
    # time, hence UTC), and no owner or extra time fields (-X).
    export_source_date_epoch
    set_fixed_modes "$stage" "$stage/$name"/*-bit/Vellumark.exe
    set_fixed_times "$stage"
    (cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$archive")
    echo "$archive"
}
