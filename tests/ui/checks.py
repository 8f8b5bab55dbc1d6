"""Counted checks for the screen-reader tests: a failure is said on stderr when it happens, the
count at the end in the suite's closing-line form."""
import sys


class Checks:
    def __init__(self, name):
        self.name = name
        self.passed = 0
        self.failures = []
        self.limits = []

    def __call__(self, what, condition, detail=""):
        if condition:
            self.passed += 1
        else:
            self.failures.append(f"{what}: {detail}")
            print(f"{self.name} FAILED {what}: {detail}", file=sys.stderr)
        return condition

    def limit(self, what, condition, why, detail=""):
        """A check that a tool outside the program (a browser, the reader) is known to fail, for
        `why`: passed when it holds, else counted as skipped and said, never as passed."""
        if condition:
            self.passed += 1
        else:
            self.limits.append(what)
            print(f"{self.name} KNOWN LIMIT {what} ({why}): {detail}", file=sys.stderr)
        return condition

    def finish(self):
        """Prints "NAME: N passed, M failed[, K skipped]" and exits 0 only when nothing failed."""
        skipped = f", {len(self.limits)} skipped" if self.limits else ""
        print(f"{self.name}: {self.passed} passed, {len(self.failures)} failed{skipped}")
        sys.exit(1 if self.failures else 0)
