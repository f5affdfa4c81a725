#!/usr/bin/env python3
"""Git merge driver for the message catalogs: a key-level three-way merge of flat JSON objects.

Keys added on either side are kept (ours first, then theirs in their order); a key changed on one
side only takes that change; a key changed differently on both sides is a conflict.
Register with: git config merge.catalog.driver "python3 scripts/merge-catalog.py %O %A %B"
"""
import json
import sys


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        return json.loads(text) if text.strip() else {}
    except (OSError, ValueError):
        return {}


base, ours, theirs = (load(p) for p in sys.argv[1:4])
merged = dict(ours)
conflict = False
for key, value in theirs.items():
    if key not in merged:
        if key not in base or base[key] != value:
            merged[key] = value
    elif merged[key] != value:
        if base.get(key) == merged[key]:
            merged[key] = value
        elif base.get(key) != value:
            conflict = True
            print(f"catalog conflict on {key!r}", file=sys.stderr)
for key in base:
    if key not in theirs and key in merged and merged[key] == base[key]:
        del merged[key]
with open(sys.argv[2], "w", encoding="utf-8") as f:
    json.dump(merged, f, ensure_ascii=False, indent=2)
sys.exit(1 if conflict else 0)
