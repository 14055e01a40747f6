# Runs the screen reader with its debug log written line by line: it writes
# the log in large blocks otherwise, and what it spoke last is lost when it is
# stopped. Usage: python3 run_orca.py LOG [ORCA ARGUMENTS...]
import builtins
import runpy
import shutil
import sys

log = sys.argv[1]
real_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return real_open(file, mode, 1, *args[1:], **kwargs)
    return real_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
orca = shutil.which("orca")
sys.argv = [orca, "--debug-file", log] + sys.argv[2:]
runpy.run_path(orca, run_name="__main__")
