#!/usr/bin/env python3
"""Checks the #include lines of the core (src/core): a file includes only its own layer or a
lower one, a subject's folder under drills/ includes no other subject and drills' shared files
include no subject, and no files include each other in a circle. Prints what breaks a rule and
exits non-zero if anything does."""

import os
import re
import sys

# From the bottom; a file not named here (procedures.cpp) is the top.
LAYERS = [
    ("common/", "version.h"),
    ("exercise/",),
    ("record/",),
    ("form/",),
    ("app/",),
    ("drills/", "content/", "help/"),
]


def layer(path):
    for rank, prefixes in enumerate(LAYERS):
        if any(path == p or path.startswith(p) for p in prefixes):
            return rank
    return len(LAYERS)


def subject(path):
    parts = path.split("/")
    return parts[1] if parts[0] == "drills" and len(parts) == 3 else None


def main(root):
    includes = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                full = os.path.join(folder, name)
                with open(full, encoding="utf-8") as f:
                    text = f.read()
                includes[os.path.relpath(full, root)] = re.findall(r'^#include "([^"]+)"', text,
                                                                   re.M)
    problems = []
    for path, targets in sorted(includes.items()):
        for target in targets:
            if layer(target) > layer(path):
                problems.append(f"{path} includes {target}, a higher layer")
            if target.startswith("drills/") and path.startswith("drills/"):
                mine, theirs = subject(path), subject(target)
                if theirs is not None and mine != theirs:
                    problems.append(f"{path} includes {target}, another subject's file")

    graph = {p: [t for t in ts if t in includes] for p, ts in includes.items()}
    state = {}

    def visit(node, stack):
        state[node] = "open"
        stack.append(node)
        for nxt in graph[node]:
            if state.get(nxt) == "open":
                problems.append("circle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [])

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "src/core"))
