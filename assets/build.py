#!/usr/bin/env python3
"""Writes every model of the game into assets/models/ as a .glb file, from the scripts beside them.

    python3 assets/build.py [--out DIR] [--check]

--out writes elsewhere (the tests build into a temporary folder); --check writes nothing and fails
when a committed model differs from what its script makes now, naming the model.
"""

import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "models"))

from meshkit.gltf import write_glb  # noqa: E402

# The model scripts, each yielding (file name, (root node, materials)) pairs.
SCRIPTS = ["trucks", "trailers", "people", "roadside", "nature", "buildings", "structures"]


def all_models():
    for script in SCRIPTS:
        module = importlib.import_module(script)
        for name, (root, materials) in module.models():
            yield script, name, write_glb(root, materials)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "models"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    stale, total = [], 0
    for script, name, data in all_models():
        path = os.path.join(args.out, name + ".glb")
        total += len(data)
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
            continue
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("assets: out of date with their scripts (run python3 assets/build.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    print("assets: %s %.0f kB of models in %s" % ("checked" if args.check else "wrote", total / 1024.0, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
