# Sourced by the paste end-to-end tests (X11 and Wayland): pastes into the
# memo while the clipboard changes hands, as it does each time a program
# copies or a clipboard manager takes a copy over. The test defines, for its
# display:
#   end_owner               ends the clipboard's owner; returns once nobody owns it
#   start_owner FILE        a new owner serves FILE's text, started in the
#                           background; returns at once
#   owner_serves FILE       whether the clipboard gives FILE's text now
#   select_all_and_paste    Ctrl+A, then Ctrl+V, to the window
#   select_all_and_copy     Ctrl+A, then Ctrl+C, to the window
#   read_clipboard          the clipboard's text on standard output
#   shown_text              what the screen's symbol decodes to; fails when
#                           nothing decodes
# and sets app, the program's pid, and work, a folder of its own.

# program_lives WHEN: fails the test, saying WHEN, once the program has ended.
program_lives() {
    kill -0 "$app" 2>/dev/null && return 0
    local status=0
    wait "$app" 2>/dev/null || status=$?
    fail "the program ended (status $status) $1; its last words: $(tail -n 3 "$work/program.log" 2>/dev/null)"
}

# shows TEXT...: whether the screen's symbol decodes to one of the TEXTs.
shows() {
    local now wanted
    now=$(shown_text) || return 1
    for wanted in "$@"; do [ "$now" = "$wanted" ] && return 0; done
    return 1
}

# paste_rounds ROUNDS: each round ends the owner, pastes while nobody owns the
# clipboard, starts a new owner and pastes again at once (0 to 0.3 s after
# its start, as the owner takes the clipboard), then pastes once more when
# the owner serves. The program must live through every paste; the memo
# holds the earlier text or the new one, never anything else, and the new
# one after the last paste.
paste_rounds() {
    local rounds=$1 round before text
    before=$(shown_text) || fail "the screen's symbol does not decode before the first round"
    for ((round = 1; round <= rounds; round++)); do
        text="Round $round of $rounds: the clipboard changed hands, and Ctrl+V came at once."
        printf '%s' "$text" >"$work/round.txt"

        end_owner
        select_all_and_paste
        program_lives "on a paste with no clipboard owner, in round $round"

        start_owner "$work/round.txt"
        sleep "0.$((round % 4))"
        select_all_and_paste
        program_lives "on a paste as the clipboard changed hands, in round $round"
        wait_for 20 shows "$before" "$text" ||
            fail "round $round: the memo lost its text; the screen decodes to '$(shown_text)'"

        wait_for 10 owner_serves "$work/round.txt" || fail "round $round: the new owner did not serve its text"
        select_all_and_paste
        wait_for 20 shows "$text" ||
            fail "round $round: a paste from a settled owner shows '$(shown_text)', not '$text'"
        program_lives "after round $round"
        before=$text
    done
    echo "$rounds of $rounds rounds: the program lived through every paste, and the memo never lost its text"
}

# long_paste LETTERS: a text of that many letters, pasted in one piece while
# its owner has just taken the clipboard, then copied out of the memo again:
# the memo holds all of it.
long_paste() {
    local letters=$1
    head -c "$letters" < <(yes 'abcdefghijklmnopqrstuvwxyz' | tr -d '\n') >"$work/long.txt"
    end_owner
    start_owner "$work/long.txt"
    wait_for 10 owner_serves "$work/long.txt" || fail "the owner of $letters letters did not serve them"
    select_all_and_paste
    program_lives "on a paste of $letters letters"
    select_all_and_copy
    memo_is_long_text() { read_clipboard | cmp -s - "$work/long.txt"; }
    wait_for 20 memo_is_long_text ||
        fail "the memo, copied out, is not the $letters letters pasted ($(read_clipboard | wc -c) bytes)"
    echo "a paste of $letters letters: the memo holds all of them"
}
