#!/usr/bin/env python3
"""Include graph of the C++ sources: which folder includes which, and whether the layers hold.

Checks that
- every quoted include is a bare file name (one spelling: each library sees only its own folder),
  and names exactly one file of the tree;
- a folder includes only from the folders below it:
  base, textart <- framework <- skin <- hints <- app; the command-line tool on textart only;
- no two files of one folder include each other, directly or round a loop (file pairs X.h and
  X.cpp count as one).
Prints the folder graph and every fault; exits 1 when there is a fault.

usage: include-graph.py [SOURCE_ROOT]
"""
import collections
import os
import re
import sys

# folder -> the folders it may include from (besides itself)
ALLOWED = {
    "base": set(),
    "textart": {"base"},
    "framework": {"base"},
    "skin": {"base", "framework"},
    "hints": {"base", "framework", "skin"},
    "app": {"base", "textart", "framework", "skin", "hints"},
    "cli": {"textart"},
    "bench": {"base", "textart", "skin"},
    "fuzz": {"base", "skin"},
    "tools/skinpack": {"base", "skin"},
    "tools/glyphpack": set(),
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(rel):
    for f in sorted(ALLOWED, key=len, reverse=True):
        if rel == f or rel.startswith(f + "/"):
            return f
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = {}  # relative path -> folder
    for folder in ALLOWED:
        for dirpath, dirnames, names in os.walk(os.path.join(root, folder)):
            dirnames[:] = [d for d in dirnames if not d.startswith("build") and d != "node_modules"]
            for n in names:
                if n.endswith((".h", ".cpp")):
                    rel = os.path.relpath(os.path.join(dirpath, n), root)
                    files[rel] = folder_of(rel)
    by_name = collections.defaultdict(list)
    for rel in files:
        by_name[os.path.basename(rel)].append(rel)

    faults = []
    folder_edges = collections.Counter()
    module_edges = collections.defaultdict(set)  # (folder, module) -> {(folder, module)}
    module = lambda rel: (files[rel], os.path.splitext(rel)[0])
    for rel, folder in sorted(files.items()):
        text = open(os.path.join(root, rel), encoding="utf-8", errors="replace").read()
        for name in INCLUDE.findall(text):
            if "/" in name or "\\" in name:
                faults.append(f"{rel}: includes \"{name}\": a path, not the bare file name")
                continue
            targets = by_name.get(name, [])
            if not targets:
                continue  # made by the build (glyph data, the packed skin)
            if len(targets) > 1:
                faults.append(f"{rel}: \"{name}\" names {len(targets)} files: {', '.join(sorted(targets))}")
                continue
            target = targets[0]
            tfolder = files[target]
            if tfolder != folder:
                folder_edges[(folder, tfolder)] += 1
                if tfolder not in ALLOWED[folder]:
                    faults.append(f"{rel}: includes {target}: {folder} may not depend on {tfolder}")
            elif module(rel) != module(target):
                module_edges[module(rel)].add(module(target))

    # Loops among the files of one folder (Tarjan's strongly connected components).
    index, low, stack, on_stack, loops = {}, {}, [], set(), []
    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in module_edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                loops.append(sorted(m for _, m in comp))
    for v in sorted(module_edges):
        if v not in index:
            visit(v)
    for loop in loops:
        faults.append("include loop: " + " <-> ".join(loop))

    print("folder -> folders it includes from (number of includes):")
    for folder in ALLOWED:
        out = [f"{t} ({n})" for (f, t), n in sorted(folder_edges.items()) if f == folder]
        print(f"  {folder:16} -> {', '.join(out) if out else '-'}")
    nmods = len({module(r) for r in files})
    print(f"{len(files)} files, {nmods} file pairs, {sum(len(v) for v in module_edges.values())} includes inside folders")
    for f in faults:
        print("FAULT", f)
    if not faults:
        print("layers hold: no fault")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
