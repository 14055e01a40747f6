#!/usr/bin/env python3
"""Keeps the table of workarounds in docs/ in step with the workarounds.

Each workaround in ui/qt/quirks/*.hpp opens a block of its header's first
comment with "// Name: ..." and names the tests that show it on its "Test:"
line and the lines indented under it. The table in docs/ whose header row
begins "| Workaround |" has a row per workaround, its name in backticks in the
first column, the same tests in the last. Fails when a workaround has no row,
a row names no workaround, a row cites other tests than the header, or a
cited test is not registered in the build folder (a name that stands for a
group, such as qt_window_tests or qt_wayland_end_to_end.*, needs one test of
the group).

Usage: check_workaround_table.py SOURCE_DIR BUILD_DIR
"""
import pathlib
import re
import subprocess
import sys

# A test's name as cited: qt_..., with one part after a dot (a desktop, or *).
TEST_NAME = re.compile(r"\bqt_[a-z0-9_]+(?:\.(?:[a-z0-9_]+|\*))?")
FIELD = re.compile(r"^// [A-Z][A-Za-z ]*:")


def header_workarounds(quirks):
    """{name: (file, set of cited tests)} from the headers' first comments."""
    found = {}
    for header in sorted(quirks.glob("*.hpp")):
        comment = []
        for line in header.read_text(encoding="utf-8").splitlines():
            if not line.startswith("//"):
                break
            comment.append(line)
        # Blocks are parted by an empty comment line.
        blocks, block = [], []
        for line in comment + ["//"]:
            if line.strip() == "//":
                if block:
                    blocks.append(block)
                block = []
            else:
                block.append(line)
        for block in blocks:
            opening = re.match(r"^// ([A-Z][A-Za-z0-9]+): ", block[0])
            test_at = [i for i, line in enumerate(block) if line.startswith("// Test:")]
            if not opening or not test_at:
                continue  # a comment of another kind, not a workaround's
            cited = block[test_at[0]]
            for line in block[test_at[0] + 1:]:
                if FIELD.match(line):
                    break
                cited += " " + line
            found[opening.group(1)] = (header.name, set(TEST_NAME.findall(cited)))
    return found


def table_workarounds(docs):
    """{name: set of cited tests} and the file, from the docs' one table."""
    for document in sorted(docs.glob("*.md")):
        lines = document.read_text(encoding="utf-8").splitlines()
        starts = [i for i, line in enumerate(lines) if line.startswith("| Workaround |")]
        if not starts:
            continue
        rows = {}
        for line in lines[starts[0] + 2:]:
            if not line.startswith("|"):
                break
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            name = re.fullmatch(r"`([A-Za-z0-9]+)`", cells[0])
            rows[name.group(1) if name else cells[0]] = set(TEST_NAME.findall(cells[-1]))
        return document.name, rows
    return None, {}


def registered_tests(build):
    listing = subprocess.run(["ctest", "--test-dir", str(build), "-N"], capture_output=True,
                             text=True, check=True).stdout
    return set(re.findall(r"^\s*Test\s+#\d+: (\S+)", listing, re.MULTILINE))


def is_registered(cited, registered):
    group = cited[:-2] if cited.endswith(".*") else cited
    return any(test == group or test.startswith(group + ".") for test in registered)


def main(source, build):
    headers = header_workarounds(source / "ui" / "qt" / "quirks")
    document, table = table_workarounds(source / "docs")
    problems = []
    if document is None:
        problems.append("no table of workarounds (a header row '| Workaround |') in docs/")
    for name, (header, cited) in sorted(headers.items()):
        if name not in table:
            problems.append(f"{name} ({header}) has no row in {document}'s table")
        elif table[name] != cited:
            problems.append(f"{name}: {header} cites {sorted(cited)}, "
                            f"{document}'s table {sorted(table[name])}")
    for name in sorted(set(table) - set(headers)):
        problems.append(f"{document}'s table has a row '{name}', no workaround in ui/qt/quirks/")
    registered = registered_tests(build)
    cited_anywhere = set().union(*(cited for _, cited in headers.values()), *table.values())
    for cited in sorted(cited_anywhere):
        if not is_registered(cited, registered):
            problems.append(f"the test {cited} is cited but not registered")
    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    print(f"{len(headers)} workarounds in ui/qt/quirks/, {len(table)} rows in {document}, "
          f"{len(cited_anywhere)} tests cited")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])))
