"""Small source trees for the self-tests of the checks."""

import contextlib
import io
import os


def write_tree(root, files):
    """Writes {path: text} below `root`, making the folders."""
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def run_main(main, root):
    """(exit status, printed text) of a check's main() over the tree at `root`."""
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = main(["check", root])
    return status, out.getvalue()
