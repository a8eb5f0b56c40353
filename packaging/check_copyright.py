#!/usr/bin/python3
"""Checks the .deb's copyright file as a Debian tool reads it (python3-debian, strict DEP-5).

usage: check_copyright.py COPYRIGHT SOURCE_DIR

Every Files paragraph names its copyright holder and a licence; every licence named has a License
paragraph, and those are exactly the licences of LICENSES/. A licence Debian ships in
/usr/share/common-licenses is referred to there, and our copy in LICENSES/ is Debian's text byte
for byte; any other is given in full, the same text as LICENSES/ holds.
"""
import pathlib
import sys

from debian import copyright as dep5

COMMON = pathlib.Path("/usr/share/common-licenses")
# SPDX name -> the name of Debian's copy in /usr/share/common-licenses
DEBIAN_NAMES = {"GPL-3.0-or-later": "GPL-3", "CC0-1.0": "CC0-1.0"}


def lines(text):
    """The text's lines without trailing blanks, and without blank lines at either end."""
    out = [line.rstrip() for line in text.splitlines()]
    while out and not out[0]:
        out.pop(0)
    while out and not out[-1]:
        out.pop()
    return out


def main():
    path, source = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    faults = []
    with open(path, encoding="utf-8") as f:
        doc = dep5.Copyright(f, strict=True)
    if not doc.header.format or "copyright-format/1.0" not in doc.header.format:
        faults.append(f"Format is {doc.header.format!r}, not copyright-format 1.0")

    named = set()
    files = list(doc.all_files_paragraphs())
    if not files or files[0].files != ("*",):
        faults.append("the first Files paragraph is not the one of every file (Files: *)")
    for para in files:
        if "The Zorvel developers" not in (para.copyright or ""):
            faults.append(f"Files: {' '.join(para.files)} names no copyright of The Zorvel developers")
        if para.license is None or not para.license.synopsis:
            faults.append(f"Files: {' '.join(para.files)} names no licence")
            continue
        named.add(para.license.synopsis)

    texts = {}
    for para in doc.all_license_paragraphs():
        texts[para.license.synopsis] = para.license.text
    ours = {p.stem for p in (source / "LICENSES").glob("*.txt")}
    for name in sorted(named - texts.keys()):
        faults.append(f"{name} is named but has no License paragraph")
    for name in sorted(texts.keys() - named):
        faults.append(f"License paragraph {name} is named by no Files paragraph")
    if named != ours:
        faults.append(f"licences named {sorted(named)}, LICENSES/ holds {sorted(ours)}")

    for name in sorted(texts.keys() & ours):
        ours_text = (source / "LICENSES" / f"{name}.txt").read_text(encoding="utf-8")
        if name in DEBIAN_NAMES:
            common = COMMON / DEBIAN_NAMES[name]
            if str(common) not in texts[name]:
                faults.append(f"{name}: the paragraph does not refer to {common}")
            if common.read_text(encoding="utf-8") != ours_text:
                faults.append(f"LICENSES/{name}.txt is not Debian's {common}")
        elif lines(texts[name]) != lines(ours_text):
            faults.append(f"{name}: the paragraph's text is not LICENSES/{name}.txt")

    for fault in faults:
        print(f"{path}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
