# Checks of the Windows build that run on the Linux side: what the built
# executables hold, and what an independent decoder reads in the pictures
# that the window tests wrote. Sourced by scripts/test-windows and
# tests/win32/run-32bit.sh, after scripts/lib/session.sh (wait_for).

CHECKS_PASSED=0
CHECKS_FAILED=0

# check DESCRIPTION COMMAND...: runs COMMAND quietly and counts the result;
# prints the description only when it fails.
check() {
    local description="$1"
    shift
    if "$@" >/dev/null 2>&1; then
        CHECKS_PASSED=$((CHECKS_PASSED + 1))
    else
        CHECKS_FAILED=$((CHECKS_FAILED + 1))
        echo "FAIL: $description" >&2
    fi
}

# The DLLs that come with Windows itself; the program may import no others.
SYSTEM_DLLS="kernel32.dll user32.dll gdi32.dll comctl32.dll msvcrt.dll advapi32.dll shell32.dll
ole32.dll oleaut32.dll oleacc.dll ntdll.dll"

imports_only_system_dlls() {
    local objdump="$1" exe="$2" dll found=0
    while read -r dll; do
        found=1
        dll="$(echo "$dll" | tr 'A-Z' 'a-z')"
        case " $(echo $SYSTEM_DLLS) " in
        *" $dll "*) ;;
        *) echo "imports $dll" >&2; return 1 ;;
        esac
    done < <("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
    [ $found -eq 1 ]
}

# (The output of each tool is read whole before grep looks at it: grep -q
# leaving a pipe early would fail the pipeline under pipefail.)

# The resource directory, as objdump lists it, has a line matching PATTERN.
resource_directory_has() {
    local directory
    directory="$("$1" -p "$2" | sed -n '/Resource Directory section/,$p')"
    grep -q -- "$3" <<<"$directory"
}

# An entry of resource type ID (hex, as objdump writes it) at the top level.
has_resource_type() { resource_directory_has "$1" "$2" "^0[0-9a-f]*   Entry: ID: $3,"; }

has_named_icon_group() { resource_directory_has "$1" "$2" "Entry: name: .*: MAINICON,"; }

manifest_says() {
    local text
    text="$(strings -a "$1")"
    grep -qF -- "$2" <<<"$text"
}

# A version string: the value that follows its key in the UTF-16 strings.
version_string_is() {
    [ "$(strings -a -el "$1" | grep -A1 -x -- "$2" | sed -n 2p)" = "$3" ]
}

# VS_FIXEDFILEINFO: signature, structure version, then file and product
# version 1.1.0.0 (0x00010001 0x00000000 each), little-endian.
fixed_version_is_1_1_0_0() {
    local bytes
    bytes="$(od -An -tx1 -v "$1" | tr -d ' \n')"
    grep -q 'bd04effe0000010001000100000000000100010000000000' <<<"$bytes"
}

# pe_field FILE OFFSET BYTES: the little-endian number at OFFSET.
pe_field() { od -An -t "u$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '; }

# is_pe_gui_program EXE MACHINE: the PE headers, read as fields, say a Windows
# GUI program (not a DLL) for MACHINE (i386: PE32 for 0x14c; x86-64: PE32+
# for 0x8664).
is_pe_gui_program() {
    local exe="$1" machine magic
    case "$2" in
        i386) machine=332 magic=267 ;;
        x86-64) machine=34404 magic=523 ;;
        *) echo "no machine $2" >&2; return 1 ;;
    esac
    local pe characteristics
    pe=$(pe_field "$exe" 60 4)
    [ "$(od -An -c -j "$pe" -N 4 "$exe" | tr -d ' ')" = 'PE\0\0' ] || { echo "no PE signature" >&2; return 1; }
    characteristics=$(pe_field "$exe" $((pe + 22)) 2)
    [ "$(pe_field "$exe" $((pe + 4)) 2)" = "$machine" ] &&
        [ $((characteristics & 0x0002)) -ne 0 ] && [ $((characteristics & 0x2000)) -eq 0 ] &&
        [ "$(pe_field "$exe" $((pe + 24)) 2)" = "$magic" ] &&
        [ "$(pe_field "$exe" $((pe + 24 + 68)) 2)" = 2 ]
}

# inspect_executable EXE OBJDUMP MACHINE (i386 or x86-64)
inspect_executable() {
    local exe="$1" objdump="$2" machine="$3"
    check "$exe is a Windows GUI program for $machine" is_pe_gui_program "$exe" "$machine"
    check "$exe imports only system DLLs" imports_only_system_dlls "$objdump" "$exe"
    check "$exe has an icon" has_resource_type "$objdump" "$exe" 0x000003
    check "$exe has the icon group MAINICON" has_named_icon_group "$objdump" "$exe"
    check "$exe has a version resource" has_resource_type "$objdump" "$exe" 0x000010
    check "$exe has a manifest" has_resource_type "$objdump" "$exe" 0x000018
    local line
    for line in '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
        '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
        'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
        '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' \
        '{e2011457-1546-43c5-a5fe-008deee3d3f0}' '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' \
        '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' \
        '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
        check "$exe manifest: $line" manifest_says "$exe" "$line"
    done
    check "$exe version 1.1.0.0" fixed_version_is_1_1_0_0 "$exe"
    check "$exe FileVersion" version_string_is "$exe" FileVersion 1.1.0.0
    check "$exe ProductVersion" version_string_is "$exe" ProductVersion 1.1.0.0
    check "$exe FileDescription" version_string_is "$exe" FileDescription Vellumark
    check "$exe ProductName" version_string_is "$exe" ProductName Vellumark
}

# The picture decodes, with zbar, to exactly the bytes of the text file.
decodes_to() {
    local picture="$1" text="$2" decoded
    decoded="$(mktemp)"
    zbarimg --raw -q -Sbinary "$picture" >"$decoded" 2>/dev/null || { rm -f "$decoded"; return 1; }
    # In binary mode zbarimg writes the data bytes alone, no line feed.
    local result=0
    cmp -s "$decoded" "$text" || result=1
    rm -f "$decoded"
    return $result
}

# screen_decodes_to PICTURE TEXT: a screenshot, saved to PICTURE, decodes to
# the bytes of the file TEXT.
screen_decodes_to() {
    import -window root "$1" >/dev/null 2>&1 && decodes_to "$1" "$2"
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }

# The picture NAME.bmp decodes to the bytes of NAME.txt; NAME.png, which has
# no quiet zone, with a white border added.
decodes_to_its_text() {
    case "$1" in
    *.png)
        convert "$1" -bordercolor white -border 40 "${1%.png}-quiet.bmp" &&
            decodes_to "${1%.png}-quiet.bmp" "${1%.png}.txt"
        ;;
    *) decodes_to "$1" "${1%.bmp}.txt" ;;
    esac
}

# Every picture in FOLDER decodes to its text; there is at least one.
decode_dumped_pictures() {
    local folder="$1" picture count=0
    for picture in "$folder"/*.bmp "$folder"/*.png; do
        [ -e "$picture" ] || continue
        count=$((count + 1))
        check "zbarimg reads $(basename "$picture")" decodes_to_its_text "$picture"
    done
    check "the window tests wrote pictures to decode" test $count -gt 0
}

# add_counts_of OUTPUT: adds the closing "N passed, N failed" line of a test
# program's OUTPUT to the checks' counts. Where there is none, the program
# ended before it could count: that is one failed check, and the call fails.
add_counts_of() {
    local summary
    summary="$(echo "$1" | grep -E '^[0-9]+ passed, [0-9]+ failed$' | tail -n 1 || true)"
    if [ -z "$summary" ]; then
        CHECKS_FAILED=$((CHECKS_FAILED + 1))
        return 1
    fi
    CHECKS_PASSED=$((CHECKS_PASSED + $(echo "$summary" | cut -d' ' -f1)))
    CHECKS_FAILED=$((CHECKS_FAILED + $(echo "$summary" | cut -d' ' -f3)))
}

# run_window_tests TESTS_EXE LANGUAGE LOCALE [ARGUMENTS...]: runs the window
# tests under $WINE with the user's locale, and adds their counts to the
# checks' own. Needs a running Wine session (its folder in WINE_SESSION_DIR).
run_window_tests() {
    local tests="$1" language="$2" locale="$3" output status
    shift 3
    # Into a file, not a pipe: Wine's background services would keep a pipe open.
    local log="$WINE_SESSION_DIR/tests-$language.log"
    LC_ALL="$locale" LANG="$locale" timeout "${WINDOW_TESTS_TIMEOUT:-600}" \
        "$WINE" "$tests" --language="$language" "$@" >"$log" 2>&1 &&
        status=0 || status=$?
    output="$(tr -d '\r' <"$log")"
    if ! add_counts_of "$output" || [ "$status" -ne 0 ]; then
        echo "FAIL: the window tests of $tests in language $language (exit $status):" >&2
        echo "$output" | grep -v '^\[  OK  \]\|^\[ RUN  \]' >&2
    fi
}

# serve_x_clipboard_for_wine FILE TEXT: writes TEXT to FILE and serves it as
# the X clipboard for two minutes from the background (its pid in
# clipboard_server), once xclip owns it.
serve_x_clipboard_for_wine() {
    printf '%s' "$2" >"$1"
    timeout 120 xclip -quiet -selection clipboard <"$1" >/dev/null 2>&1 &
    clipboard_server=$!
    wait_for 10 sh -c 'xclip -selection clipboard -o >/dev/null 2>&1' || true
}

# The program itself, end to end under Wine: it takes the X clipboard's text
# at start (Wine hands it over), shows its symbol on screen, and Esc ends it.
# Needs a running Wine session (scripts/lib/wine.sh).
check_program_end_to_end() {
    local exe="$1" text="$2" folder="$3"
    serve_x_clipboard_for_wine "$folder/end-to-end.txt" "$text"
    local clipboard=$clipboard_server
    timeout 120 "$WINE" "$exe" >/dev/null 2>&1 &
    local program=$!
    check "the program's window appears" wait_for 15 xdotool search --name '^Vellumark$'
    check "zbarimg reads the clipboard's text from the screen" \
        wait_for 20 screen_decodes_to "$folder/screen.png" "$folder/end-to-end.txt"
    xdotool key Escape >/dev/null 2>&1 || true
    check "Esc ends the program" wait_for 10 process_ended "$program"
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    kill "$clipboard" 2>/dev/null || true
    wait "$clipboard" 2>/dev/null || true
}
