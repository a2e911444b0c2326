#!/bin/sh
# bench-descriptions.sh: loads hostile skin descriptions of 1 MB each (many sections, many keys,
# thousands of objects, counts of two billion, long lines) and prints, per file, the processor
# time of the load (best of three) and the peak memory of the process. Every one must load or be refused within
# 100 ms and 64 MB.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-native -G Ninja >/dev/null
cmake --build build-native --target description_load >/dev/null
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir" <<'PY'
import sys
size = 1 << 20
head = "[VERSION]\n[PICTURES]\n[FORMINFO]\n"
def fill(name, start, line):
    parts, n, i = [head + start], len(head + start), 0
    while n < size:
        parts.append(line(i)); n += len(parts[-1]); i += 1
    open(f"{sys.argv[1]}/{name}", "w").write("".join(parts)[:size])
lists = "[SKINOBJECTS]\n[SKINCONTROLS]\n"
fill("sections", lists, lambda i: f"[s{i}]\n")
fill("short-sections", lists, lambda i: f"[{i:x}]\n")
fill("keys", lists, lambda i: f"{i:x}=\n")
fill("same-key", lists, lambda i: "=\n")
fill("blank-lines", lists, lambda i: "\n")
fill("picture-names", lists + "[PICTURES]\nactivepicturescount=2147483647\n", lambda i: f"{i}=\n")
fill("list-boxes", "[SKINOBJECTS]\n[SKINCONTROLS]\ncount=2147483647\n", lambda i: f"{i}=a:listbox\n")
fill("4096-list-boxes", "[SKINOBJECTS]\n[SKINCONTROLS]\ncount=4096\n"
     + "".join(f"{i}=a:listbox\n" for i in range(4096)) + "[a]\n",
     lambda i: f"k{i}=1,2,3,4\n")
fill("captions", "[SKINCONTROLS]\n[SKINOBJECTS]\ncount=2147483647\n", lambda i: f"{i}=c:caption\n")
fill("far-keys", "[SKINOBJECTS]\ncount=2147483647\n", lambda i: f"{2147483646 - i}=x:caption\n")
fill("long-value", lists + "[VERSION]\nskinname=", lambda i: "x" * 4096)
fill("brackets", lists, lambda i: "[" * 4096)
fill("long-rectangle", lists + "[FORMINFO]\nclientrect=", lambda i: "1," * 2048)
PY
# one process per file, so that the peak memory is that file's; best of three runs
for f in "$dir"/*; do
  for run in 1 2 3; do build-native/bench/description_load "$f"; done |
    sort -k5 -n | head -1 | sed "s|$dir/||"
done
