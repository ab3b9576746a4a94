#!/usr/bin/python3
"""Runs Orca unchanged but for its --debug-file, which it writes in blocks:
here a line reaches the file as Orca writes it, so that a test can follow
what Orca says while it runs."""
import builtins
import runpy
import sys

opened = builtins.open


def line_buffered(file, mode="r", *args, **kwargs):
    if mode == "w" and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return opened(file, mode, *args, **kwargs)


builtins.open = line_buffered
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
