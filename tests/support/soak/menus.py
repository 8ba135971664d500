"""The game's menu as the Polish menu table lays it out: entries with their
command, key letter and shortcut, and where each lies in its popup."""

POLISH = 9  # column of the Polish text
CODE = "pl"


class Entry:
    def __init__(self, depth, command, text):
        self.depth = depth
        self.command = command
        self.text = text.split("\\t")[0]
        self.shortcut = text.split("\\t")[1] if "\\t" in text else ""
        self.children = []

    @property
    def separator(self):
        return self.command == "-"

    @property
    def popup(self):
        return self.command == "popup"

    @property
    def key_letter(self):
        at = self.text.find("&")
        return self.text[at + 1].lower() if 0 <= at < len(self.text) - 1 else ""

    @property
    def label(self):
        return self.text.replace("&", "")


def _has_language(languages):
    if languages == "*":
        return True
    if languages.startswith("!"):
        return CODE not in languages[1:].split(",")
    return CODE in languages.split(",")


def load(path):
    """The top-level entries of the table, each with its children."""
    top = []
    stack = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            if len(cols) <= POLISH or not _has_language(cols[2]):
                continue
            entry = Entry(int(cols[0]), cols[1], cols[POLISH])
            del stack[entry.depth:]
            (stack[-1].children if stack else top).append(entry)
            stack.append(entry)
    for menu in top:
        _collapse(menu)
    return top


def _collapse(entry):
    # Qt drops separators at either end of a popup and runs of them.
    kept = []
    for child in entry.children:
        if child.separator and (not kept or kept[-1].separator):
            continue
        kept.append(child)
    while kept and kept[-1].separator:
        kept.pop()
    entry.children = kept
    for child in kept:
        _collapse(child)


def commands(top):
    """Every command entry with its path of labels from the menu bar."""
    out = []

    def walk(entry, path):
        for child in entry.children:
            if child.popup:
                walk(child, path + [child.label])
            elif not child.separator:
                out.append((path + [child.label], child))
    for menu in top:
        walk(menu, [menu.label])
    return out


def find(top, path):
    """The entries along a path of labels, from the menu bar down."""
    entries = []
    level = top
    for label in path:
        match = next((e for e in level if e.label == label), None)
        if match is None:
            raise KeyError("no menu entry " + " > ".join(path))
        entries.append(match)
        level = match.children
    return entries


SEPARATOR_HEIGHT = 2


def item_centre(popup_height, siblings, index):
    """Vertical centre of entry index in a popup of the given height, from
    the row height that the popup's height and its entries give."""
    items = sum(1 for e in siblings if not e.separator)
    seps = len(siblings) - items
    row = (popup_height - seps * SEPARATOR_HEIGHT) / max(items, 1)
    y = 0.0
    for i, e in enumerate(siblings):
        h = SEPARATOR_HEIGHT if e.separator else row
        if i == index:
            return int(y + h / 2)
        y += h
    raise IndexError(index)


def keyboard_downs(siblings, index):
    """Down presses from the first entry to entry index, separators skipped."""
    return sum(1 for e in siblings[:index] if not e.separator)
