"""Counted checks for the screen-reader tests: a failure is said on stderr when it happens, the
count at the end in the suite's closing-line form."""
import sys


class Checks:
    def __init__(self, name):
        self.name = name
        self.passed = 0
        self.failures = []

    def __call__(self, what, condition, detail=""):
        if condition:
            self.passed += 1
        else:
            self.failures.append(f"{what}: {detail}")
            print(f"{self.name} FAILED {what}: {detail}", file=sys.stderr)
        return condition

    def finish(self):
        """Prints "NAME: N passed, M failed" and exits 0 only when nothing failed."""
        print(f"{self.name}: {self.passed} passed, {len(self.failures)} failed")
        sys.exit(1 if self.failures else 0)
