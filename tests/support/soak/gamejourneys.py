"""The game's journeys: what a person does with the real program, chosen at
random from a seed, each step logged as an action the replay runs again."""
import os
import re
import time

import chess
import menus

MAIN_TITLE = "Pellomar II"
BOARD_PREFIX = "N° "
# Commands that start other programs or a network session, or end the run
# in a way the soak asks for itself (quit, with a restart).
SKIPPED = {"40229", "102", "40057", "40275", "40059", "40286", "40058"}
FILE_OPEN = {"40082", "40142"}
FILE_SAVE = {"40083", "40141"}
SAVE_EXTENSIONS = [".pgn", ".fen", ".epd", ".eck", ""]
# The commands people use most, by their place in the menu table.
FAVOURITES = ["40002", "40001", "40231", "40082", "40083", "40054", "40056", "40051", "40053", "40152", "40225",
              "40279", "40109", "40110", "40111", "40069", "40066", "40220", "40285", "40196", "40075", "40074",
              "40076", "40077", "40070", "40071", "40072", "40073", "40060", "40274", "40217", "40278", "40061",
              "40062", "40064", "40063", "40227", "40226", "40050", "40011", "40012", "40201", "40047", "40203",
              "40224", "40204", "40214", "40097", "40099", "40100", "40195", "40003", "40005", "40019", "40248"]


class GameJourneys:
    def __init__(self, program, session, menu_table, pool, rng):
        self.program = program
        self.session = session
        self.top = menus.load(menu_table)
        self.commands = [(p, e) for p, e in menus.commands(self.top) if e.command not in SKIPPED]
        self.by_id = {}
        for p, e in self.commands:
            self.by_id.setdefault(e.command, (p, e))
        self.pool = pool
        self.rng = rng
        self.title_x = {}
        self.expect_file = None  # "open" or "save" after a command that asks for a file
        self.dialog_age = {}
        self.fen = None
        self.saved = 0
        # Steps of a story still to come: lists of actions, "move" for a move
        # chosen when its turn comes, "accept" to answer the next dialog.
        self.plan = []

    # ---- what the program shows -------------------------------------------------

    def windows(self):
        return self.program.windows()

    def main_window(self):
        for w, t in self.windows().items():
            if t == MAIN_TITLE:
                return w
        return None

    def boards(self):
        """[(window, is 2D)] of the board windows, 2D ones fixed in size."""
        out = []
        for w, t in sorted(self.windows().items()):
            if t.startswith(BOARD_PREFIX):
                hints = self.session.run(["xprop", "-id", str(w), "WM_NORMAL_HINTS"])
                m = re.search(r"minimum size: (\d+) by (\d+)", hints)
                n = re.search(r"maximum size: (\d+) by (\d+)", hints)
                out.append((w, bool(m and n and m.groups() == n.groups())))
        return out

    def tool_windows(self):
        return [w for w, t in self.windows().items() if t != MAIN_TITLE and not t.startswith(BOARD_PREFIX)
                and not self.session.is_dialog(w)]

    def dialogs(self):
        return [(w, t) for w, t in sorted(self.windows().items()) if self.session.is_dialog(w)]

    # ---- choosing ---------------------------------------------------------------

    def next_actions(self):
        """The next few actions of a journey, chosen from what is shown."""
        dialogs = self.dialogs()
        if dialogs:
            if self.plan and self.plan[0] == "accept":
                self.plan.pop(0)
                return [{"op": "dialog", "title": dialogs[-1][1], "do": "accept"}]
            return [self.dialog_action(*dialogs[-1])]
        self.dialog_age.clear()
        if self.plan:
            step = self.plan.pop(0)
            if step == "move":
                acts = self.move_actions()
                if acts[-1]["op"] == "read-fen":
                    self.plan.insert(0, "move")
                return acts
            return [{"op": "wait", "seconds": 1}] if step == "accept" else step
        r = self.rng.random()
        if r < 0.30:
            return self.move_actions()
        if r < 0.55:
            return [self.menu_action(self.rng.choice(FAVOURITES))]
        if r < 0.70:
            path, entry = self.rng.choice(self.commands)
            return [self.menu_action(entry.command)]
        if r < 0.80:
            shortcut = self.rng.choice(["ctrl+n", "ctrl+g", "ctrl+c", "ctrl+d", "ctrl+h", "ctrl+l", "ctrl+s"])
            return [{"op": "keys", "target": self.rng.choice(["main", "board"]), "keys": [shortcut]}]
        if r < 0.86:
            return [self.board3d_action()]
        if r < 0.90:
            return [self.setup_action()]
        if r < 0.93:
            return self.analysis_story()
        if r < 0.97:
            tools = self.tool_windows()
            if tools:
                return [{"op": "close", "title": self.windows().get(self.rng.choice(tools), "")}]
            return [self.menu_action(self.rng.choice(["40060", "40274", "40217", "40278", "40063", "40227"]))]
        if r < 0.985:
            return [{"op": "wait", "seconds": round(self.rng.uniform(1, 6), 1)}]
        return [{"op": "quit", "via": self.rng.choice(["menu", "close"])}]

    def analysis_story(self):
        # A few moves, the whole-game analysis, then what takes the analysed
        # moves away while it runs or once it is done: a game or position
        # loaded into that game, or moves taken back and others played over them.
        pause = {"op": "wait", "seconds": round(self.rng.uniform(0.5, 8), 1)}
        self.plan = ["move"] * self.rng.randint(2, 4) + [[self.menu_action("40069")], "accept", [pause]]
        end = self.rng.random()
        if end < 0.4:
            self.plan.append([self.menu_action("40082")])
        elif end < 0.8:
            self.plan += [[self.menu_action("40054")] for _ in range(self.rng.randint(1, 3))] + ["move", "move"]
        else:
            self.plan += [[self.menu_action("40056")], "move"]
        return [{"op": "wait", "seconds": 0.5}]

    def menu_action(self, command):
        path, entry = self.by_id[command]
        return {"op": "menu", "path": path, "via": self.rng.choice(["mouse", "mouse", "keys"])}

    def move_actions(self):
        acts = []
        if self.fen is None:
            acts.append(self.menu_action("40285"))
            acts.append({"op": "read-fen"})
            return acts
        parsed = chess.parse_fen(self.fen)
        style = self.rng.choice(["drag", "clicks", "typed"])
        if parsed and self.rng.random() < 0.85:
            options = chess.moves(*parsed)
        else:
            options = []
        if options:
            frm, to, promo = self.rng.choice(options)
        else:
            frm = chess.square(self.rng.randrange(8), self.rng.randrange(8))
            to = chess.square(self.rng.randrange(8), self.rng.randrange(8))
            promo = ""
        self.fen = None
        acts.append({"op": "move", "style": style, "from": frm, "to": to, "promotion": promo,
                     "board": self.rng.randrange(4)})
        return acts

    def board3d_action(self):
        return {"op": "board3d", "board": self.rng.randrange(4),
                "from": [round(self.rng.uniform(0.15, 0.85), 3), round(self.rng.uniform(0.3, 0.9), 3)],
                "to": [round(self.rng.uniform(0.15, 0.85), 3), round(self.rng.uniform(0.3, 0.9), 3)],
                "drag": self.rng.random() < 0.5}

    def setup_action(self):
        return {"op": "board2d-click", "board": self.rng.randrange(4),
                "at": [round(self.rng.uniform(0, 1), 3), round(self.rng.uniform(0, 1), 3)],
                "button": self.rng.choice([1, 1, 1, 3])}

    def dialog_action(self, window, title):
        age = self.dialog_age.get(window, 0)
        self.dialog_age[window] = age + 1
        if age >= 4:
            return {"op": "dialog", "title": title, "do": "close" if age >= 6 else "cancel"}
        if self.expect_file and age == 0:
            kind = self.expect_file
            if kind == "open":
                return {"op": "file", "title": title, "path": self.home_relative(self.rng.choice(self.pool))}
            self.saved += 1
            path = os.path.join(self.program.home, "saved%d%s" % (self.saved, self.rng.choice(SAVE_EXTENSIONS)))
            self.pool.append(path)
            return {"op": "file", "title": title, "path": self.home_relative(path)}
        choice = self.rng.random()
        if choice < 0.45:
            return {"op": "dialog", "title": title, "do": "accept"}
        if choice < 0.70:
            return {"op": "dialog", "title": title, "do": "cancel"}
        if choice < 0.85:
            return {"op": "dialog", "title": title, "do": "type",
                    "text": self.rng.choice(["1", "3", "10", "0", "-5", "99999", "abc", "e4", "Soak"])}
        return {"op": "dialog", "title": title, "do": "tab", "tabs": self.rng.randrange(1, 8)}

    # ---- doing ------------------------------------------------------------------

    def execute(self, action):
        op = action["op"]
        getattr(self, "do_" + op.replace("-", "_"))(action)

    def do_wait(self, a):
        time.sleep(a["seconds"])

    def do_read_fen(self, a):
        time.sleep(0.3)
        text = self.session.clipboard().strip()
        self.fen = text if chess.parse_fen(text) else None
        self.session.note("clipboard: %r" % text[:100])

    def activate(self, window):
        self.session.xdotool("windowactivate", "--sync", window)
        time.sleep(0.15)

    def do_keys(self, a):
        target = self.main_window() if a["target"] == "main" else self.pick_board(0, True)
        if target:
            self.activate(target)
            self.session.xdotool("key", "--clearmodifiers", *a["keys"])
        self.note_command_keys(a["keys"])
        time.sleep(0.4)
        if self.expect_file:
            self.wait_dialog(4)

    def note_command_keys(self, keys):
        self.expect_file = None
        if "ctrl+l" in keys:
            self.expect_file = "open"
        if "ctrl+s" in keys:
            self.expect_file = "save"

    def do_menu(self, a):
        main = self.main_window()
        entries = menus.find(self.top, a["path"])
        command = entries[-1].command
        self.expect_file = "open" if command in FILE_OPEN else "save" if command in FILE_SAVE else None
        if not main:
            return
        self.activate(main)
        if a["via"] == "keys":
            self.menu_by_keys(entries)
        else:
            self.menu_by_mouse(main, entries)
        time.sleep(0.5)
        if self.expect_file:
            self.wait_dialog(4)

    def wait_dialog(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.program.running() and not self.dialogs():
            time.sleep(0.25)

    def menu_by_keys(self, entries):
        keys = ["alt+" + ("question" if entries[0].key_letter == "?" else entries[0].key_letter)]
        level = entries[0].children
        for i, e in enumerate(entries[1:]):
            keys += ["Down"] * menus.keyboard_downs(level, level.index(e))
            keys.append("Right" if e.popup else "Return")
            level = e.children
        for k in keys:
            self.session.xdotool("key", k)
            time.sleep(0.12)
        self.close_menus()

    def menu_by_mouse(self, main, entries):
        x = self.title_position(main, entries[0])
        geo = self.session.geometry(main)
        if x is None or not geo:
            return
        before = len(self.session.popups())
        self.session.xdotool("mousemove", x + 8, geo[1] + 10, "click", 1)
        level = entries[0].children
        for e in entries[1:]:
            popup = self.wait_popup(before)
            if not popup:
                break
            before += 1
            _, px, py, pw, ph = popup
            y = py + menus.item_centre(ph, level, level.index(e))
            self.session.xdotool("mousemove", px + min(60, pw // 2), y)
            time.sleep(0.15)
            self.session.xdotool("click", 1)
            level = e.children
        time.sleep(0.2)
        self.close_menus()

    def wait_popup(self, count, timeout=3.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            popups = self.session.popups()
            if len(popups) > count:
                return popups[-1]
            time.sleep(0.1)
        return None

    def close_menus(self):
        for _ in range(4):
            if not self.session.popups():
                return
            self.session.xdotool("key", "Escape")
            time.sleep(0.15)

    def title_position(self, main, top_entry):
        # Where a menu's title starts: the popup that its key letter opens.
        if top_entry.label not in self.title_x:
            before = len(self.session.popups())
            key = "question" if top_entry.key_letter == "?" else top_entry.key_letter
            self.session.xdotool("key", "alt+" + key)
            popup = self.wait_popup(before)
            self.close_menus()
            if not popup:
                return None
            self.title_x[top_entry.label] = popup[1]
        return self.title_x[top_entry.label]

    def pick_board(self, index, two_d):
        boards = [w for w, is2d in self.boards() if is2d == two_d]
        return boards[index % len(boards)] if boards else None

    def square_centre(self, window, square):
        geo = self.session.geometry(window)
        if not geo:
            return None
        x, y, w, h = geo
        for s in (60, 46, 30):
            bw = (w - 8 * s) // 2
            bh = (h - 8 * s) // 2
            if 0 <= bw < s * 2 and 0 <= bh < s * 2:
                f, r = "abcdefgh".index(square[0]), int(square[1]) - 1
                return x + bw + f * s + s // 2, y + bh + (7 - r) * s + s // 2
        return None

    def do_move(self, a):
        board = self.pick_board(a["board"], True)
        if not board:
            return
        self.activate(board)
        if a["style"] == "typed":
            self.session.xdotool("type", "--delay", 60, a["from"] + a["to"])
            time.sleep(0.6)
            return
        start, end = self.square_centre(board, a["from"]), self.square_centre(board, a["to"])
        if not start or not end:
            return
        if a["style"] == "drag":
            self.session.xdotool("mousemove", *start, "mousedown", 1)
            time.sleep(0.2)
            self.session.xdotool("mousemove", (start[0] + end[0]) // 2, (start[1] + end[1]) // 2)
            time.sleep(0.1)
            self.session.xdotool("mousemove", *end)
            time.sleep(0.1)
            self.session.xdotool("mouseup", 1)
        else:
            self.session.xdotool("mousemove", *start, "click", 1)
            time.sleep(0.3)
            self.session.xdotool("mousemove", *end, "click", 1)
        time.sleep(0.6)

    def do_board3d(self, a):
        board = self.pick_board(a["board"], False)
        geo = self.session.geometry(board) if board else None
        if not geo:
            return
        self.activate(board)
        x, y, w, h = geo
        fx, fy = a["from"]
        tx, ty = a["to"]
        self.session.xdotool("mousemove", int(x + fx * w), int(y + fy * h), "mousedown", 1)
        time.sleep(0.3)
        if a["drag"]:
            self.session.xdotool("mousemove", int(x + tx * w), int(y + ty * h))
            time.sleep(0.3)
            self.session.xdotool("mouseup", 1)
        else:
            self.session.xdotool("mouseup", 1)
            time.sleep(0.3)
            self.session.xdotool("mousemove", int(x + tx * w), int(y + ty * h), "click", 1)
        time.sleep(0.5)

    def do_board2d_click(self, a):
        board = self.pick_board(a["board"], True)
        geo = self.session.geometry(board) if board else None
        if not geo:
            return
        self.activate(board)
        x, y, w, h = geo
        self.session.xdotool("mousemove", int(x + a["at"][0] * (w - 1)), int(y + a["at"][1] * (h - 1)),
                             "click", a["button"])
        time.sleep(0.4)

    def find_titled(self, title, wait=5.0):
        """The window of that title, waited for a while as a replay may run
        ahead of the program."""
        deadline = time.monotonic() + wait
        while True:
            for w, t in sorted(self.windows().items()):
                if t == title:
                    return w
            if time.monotonic() >= deadline or not self.program.running():
                return None
            time.sleep(0.25)

    def do_dialog(self, a):
        w = self.find_titled(a["title"])
        if not w:
            return
        self.activate(w)
        do = a["do"]
        if do == "accept":
            self.session.xdotool("key", "Return")
        elif do == "cancel":
            self.session.xdotool("key", "Escape")
        elif do == "close":
            self.session.run(["wmctrl", "-i", "-c", hex(w)])
        elif do == "type":
            self.session.xdotool("key", "ctrl+a")
            self.session.xdotool("type", "--delay", 40, a["text"])
            self.session.xdotool("key", "Return")
        elif do == "tab":
            self.session.xdotool("key", *(["Tab"] * a["tabs"] + ["space"]))
        self.expect_file = None
        time.sleep(0.5)

    def home_relative(self, path):
        # Logged under the home's name, so that a replay in another home finds it.
        return "~/" + os.path.relpath(path, self.program.home)

    def do_file(self, a):
        w = self.find_titled(a["title"])
        if not w:
            return
        self.activate(w)
        self.session.xdotool("key", "ctrl+a")
        self.session.xdotool("type", "--delay", 10, os.path.join(self.program.home, a["path"][2:]))
        self.session.xdotool("key", "Return")
        self.expect_file = None
        time.sleep(1.0)

    def do_close(self, a):
        w = self.find_titled(a["title"], 1) if a["title"] else None
        if w:
            self.session.run(["wmctrl", "-i", "-c", hex(w)])
        time.sleep(0.4)

    def do_quit(self, a):
        main = self.main_window()
        self.program.quitting = True
        if a["via"] == "close" and main:
            self.session.run(["wmctrl", "-i", "-c", hex(main)])
        elif main:
            self.activate(main)
            self.menu_by_keys(menus.find(self.top, ["Plik", "Zakończ"]))
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and self.program.running():
            # Questions on the way out are answered as they come.
            for w, t in self.dialogs():
                self.activate(w)
                self.session.xdotool("key", "Return")
            time.sleep(1)
        if self.program.running():
            self.program.quitting = False
            return
        if self.program.fault():
            return
        self.title_x.clear()
        self.program.start()
        self.program.wait_window(lambda w, t: t == MAIN_TITLE, 60)
        time.sleep(2)

