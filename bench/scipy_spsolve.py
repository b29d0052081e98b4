#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times scipy's sparse direct solve on the systems analysis-bench writes.

    analysis-bench --systems DIR
    python3 bench/scipy_spsolve.py DIR

For each DIR/NAME.mtx (with DIR/NAME-load.mtx) prints, like analysis-bench,
the median time of spsolve's first call in a fresh process (over five
processes) and of a call repeated in one process (over twenty calls), and
the largest relative residual |K x - f| / |f| of its solutions. Needs numpy
and scipy (Debian: python3-scipy).
"""

import glob
import os
import statistics
import subprocess
import sys
import time

import numpy as np
import scipy.io
import scipy.sparse.linalg


def load(stem):
    matrix = scipy.io.mmread(stem + ".mtx").tocsc()
    rhs = np.asarray(scipy.io.mmread(stem + "-load.mtx")).ravel()
    return matrix, rhs


def solve_once(matrix, rhs):
    start = time.perf_counter()
    x = scipy.sparse.linalg.spsolve(matrix, rhs)
    took = (time.perf_counter() - start) * 1e3
    residual = np.linalg.norm(matrix @ x - rhs) / np.linalg.norm(rhs)
    return took, residual


def main(argv):
    if len(argv) == 3 and argv[1] == "--first":
        took, _ = solve_once(*load(argv[2]))
        print(took)
        return 0
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 64
    stems = sorted(p[:-4] for p in glob.glob(os.path.join(argv[1], "*.mtx"))
                   if not p.endswith("-load.mtx"))
    print("scipy spsolve: median time, first call in a fresh process and again in one process")
    print("%-26s %5s  %11s  %11s  %9s" % ("system", "dofs", "first", "again", "residual"))
    for stem in stems:
        matrix, rhs = load(stem)
        first = [float(subprocess.run([sys.executable, __file__, "--first", stem],
                                      check=True, capture_output=True, text=True).stdout)
                 for _ in range(5)]
        again, residuals = zip(*(solve_once(matrix, rhs) for _ in range(20)))
        print("%-26s %5d  %8.2f ms  %8.2f ms  %9.1e" % (
            os.path.basename(stem), matrix.shape[0], statistics.median(first),
            statistics.median(again), max(residuals)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
