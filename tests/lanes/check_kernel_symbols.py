#!/usr/bin/env python3
"""The lane kernels' objects, each compiled for one instruction set, define nothing
the linker could share with code built for any processor: no weak code or unique
symbols (inline functions, templates of other files), and no global symbol but the
kernels' own entry points. Weak objects (V) are data, the same for every processor:
the sanitizers' type checks make each object file carry the typeinfo of the classes
it uses, and exception handling its personality reference.

    check_kernel_symbols.py NM OBJECT...
"""

import re
import subprocess
import sys


def main(nm, objects):
    problems = []
    for obj in objects:
        out = subprocess.run([nm, "-C", "--defined-only", obj], check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            parts = line.split(None, 2)
            if len(parts) < 3:
                continue
            kind, name = parts[1], parts[2]
            if kind in "Wu" or (kind in "TDBR" and not re.fullmatch(r"edrive::run\w+Lanes\w+\(.*\)", name)):
                problems.append(f"{obj}: {kind} {name}")
    for p in problems:
        print(p)
    if not objects:
        print("no kernel objects given")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
