#!/usr/bin/env python3
"""The program's messages against the catalogs in resources/po/.

  catalog_check.py SOURCE_DIR [--pot FILE]

gettext's xgettext finds every message in the code (the first argument of Translate and
TranslatePlural, the second of TranslateFor). Each catalog must have every one of them, none
untranslated or fuzzy, and no message the code no longer has. Exit status 1 with each missing
or untranslated message id named; --pot also writes the template, for msgmerge or msginit.
"""
import gettext
import os
import subprocess
import sys
import tempfile

FOLDERS = ["cli", "forms", "messages", "runtime", "table", "ui"]
KEYWORDS = ["--keyword=Translate", "--keyword=TranslateFor:2", "--keyword=TranslatePlural:1,2"]


def sources(root):
    found = []
    for folder in FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            found += [os.path.join(directory, name) for name in names if name.endswith((".cpp", ".h"))]
    return sorted(os.path.relpath(path, root) for path in found)


def run(command, cwd=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"catalog_check: {' '.join(command[:1])} failed:\n{result.stderr}")
    return result


def ids_of(mo_path):
    """The message ids of a compiled catalog (a plural entry by its singular id)."""
    with open(mo_path, "rb") as file:
        catalog = gettext.GNUTranslations(file)
    return {key[0] if isinstance(key, tuple) else key for key in catalog._catalog if key not in ("", ("", 0))}


def compiled_ids(po_path, work, fill_in):
    """All ids of a .po (fill_in: with msgen filling empty translations), or its translated ones."""
    mo = os.path.join(work, "out.mo")
    if fill_in:
        filled = os.path.join(work, "filled.po")
        run(["msgen", "--no-wrap", "-o", filled, po_path])
        run(["msgfmt", "--use-fuzzy", "-o", mo, filled])
    else:
        run(["msgfmt", "--check", "-o", mo, po_path])
    return ids_of(mo)


def show(message_id):
    return repr(message_id)


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    root = os.path.abspath(args[0])
    pot_out = args[args.index("--pot") + 1] if "--pot" in args else None
    with tempfile.TemporaryDirectory() as work:
        pot = pot_out or os.path.join(work, "messages.pot")
        run(["xgettext", "--from-code=UTF-8", "--language=C++", "--qt", "--no-wrap", "--sort-by-file",
             "--keyword", *KEYWORDS, "--package-name=scorehelper", "-o", pot, *sources(root)], cwd=root)
        english = os.path.join(work, "en.po")  # the template with a plural rule, to compile
        run(["msginit", "--no-translator", "--no-wrap", "--locale=en", "-i", pot, "-o", english])
        used = compiled_ids(english, work, fill_in=True)
        if not used:
            sys.exit("catalog_check: no messages found in the code")
        po_dir = os.path.join(root, "resources", "po")
        catalogs = sorted(name for name in os.listdir(po_dir) if name.endswith(".po"))
        if not catalogs:
            sys.exit(f"catalog_check: no catalogs in {po_dir}")
        failed = False
        for name in catalogs:
            path = os.path.join(po_dir, name)
            present = compiled_ids(path, work, fill_in=True)
            translated = compiled_ids(path, work, fill_in=False)
            problems = [("missing from", sorted(used - present)),
                        ("untranslated or fuzzy in", sorted((used & present) - translated)),
                        ("no longer in the code but still in", sorted(present - used))]
            for what, ids in problems:
                for message_id in ids:
                    print(f"resources/po/{name}: message {what} the catalog: {show(message_id)}")
                    failed = True
        print(f"catalog_check: {len(used)} messages in the code, {len(catalogs)} catalogs: "
              + ("problems above" if failed else "all complete"))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
