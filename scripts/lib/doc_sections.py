# SPDX-License-Identifier: Apache-2.0
"""Sections of a document that a script rewrites, each between its own
begin and end marker lines, leaving the rest of the document as it is."""

import re


def with_section(text, begin, end, section):
    """`text` with what lies from `begin` to `end` replaced by `section`
    (which holds both markers), or with `section` appended when `text` has
    none yet."""
    pattern = re.compile(re.escape(begin) + ".*?" + re.escape(end), re.S)
    if pattern.search(text):
        return pattern.sub(lambda _: section, text)
    return text.rstrip("\n") + "\n\n" + section + "\n"
