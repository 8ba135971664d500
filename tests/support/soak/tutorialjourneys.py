"""The course's journeys: the pupil's name, the scene of the presentation
page, every menu page and lesson, the exercises answered right, wrong and by
clicks alone, the notebook's controls, the sound and video icons and a
personal lesson from the file dialog."""
import json
import os
import re
import subprocess
import time

TITLE = "Kurs szachowy"
BOARD_X, BOARD_Y, SQUARE = 89, 123, 39
CLICK_ZONE = (0, 90, 65, 155)
LESSON_SUMMARY = (470, 275, 515, 368)
LESSON_PREVIOUS = (561, 275, 606, 368)
NOTEBOOK_TABS = [(604, 161, 624, 262), (604, 263, 624, 351), (604, 352, 624, 442)]
NOTEBOOK_ICONS = [(485, 190, 517, 222), (485, 240, 517, 272), (485, 290, 517, 322)]
NOTEBOOK_BACK = (550, 378, 587, 407)
NOTEBOOK_QUIT = (472, 369, 508, 417)
NOTEBOOK_TRACKS = [(500, 186, 564, 212), (500, 220, 564, 246), (500, 258, 564, 284)]
ANSWER = re.compile(r"^([A-H][1-8])([A-H][1-8])?:", re.M)


class TutorialJourneys:
    def __init__(self, program, session, source, files, rng, zones_tool=None):
        self.program = program
        self.session = session
        self.rng = rng
        self.zones = json.loads(subprocess.run([zones_tool], capture_output=True, text=True, timeout=60).stdout)
        self.pages = {p["page"]: p for p in self.zones["pages"]}
        self.lessons_dir = os.path.join(source, "data", "tutorial", "lecons")
        self.lesson_files = self.make_lesson_pool(files)
        self.page = 0  # the page the journey believes is shown: 0, a menu page or 100
        self.lesson = None
        self.answers = []
        self.todo = []
        self.reference = None

    def make_lesson_pool(self, files):
        # Real lessons, and broken ones cut from them, for the personal lesson.
        pool_dir = os.path.dirname(files[0]) if files else self.program.home
        out = []
        names = sorted(f for f in os.listdir(self.lessons_dir) if f.endswith(".lec"))
        for name in self.rng.sample(names, min(4, len(names))):
            data = open(os.path.join(self.lessons_dir, name), "rb").read()
            for suffix, body in (("", data), ("-cut", data[:self.rng.randrange(1, len(data))]),
                                 ("-noise", bytes(self.rng.randrange(256) for _ in range(500)))):
                path = os.path.join(pool_dir, name[:-4] + suffix + ".lec")
                with open(path, "wb") as f:
                    f.write(body)
                out.append("~/" + os.path.relpath(path, self.program.home))
        empty = os.path.join(pool_dir, "empty.lec")
        open(empty, "wb").close()
        out.append("~/" + os.path.relpath(empty, self.program.home))
        return out

    # ---- where things are -------------------------------------------------------

    def window(self):
        for w, t in sorted(self.program.windows().items()):
            if t == TITLE and not self.session.is_dialog(w):
                return w
        return None

    def dialogs(self):
        return [(w, t) for w, t in sorted(self.program.windows().items()) if self.session.is_dialog(w)]

    def in_zone(self, zone):
        l, t, r, b = zone
        return [self.rng.randrange(l + 2, max(l + 3, r - 2)), self.rng.randrange(t + 2, max(t + 3, b - 2))]

    @staticmethod
    def square_point(square):
        f, r = "ABCDEFGH".index(square[0]), int(square[1]) - 1
        return [BOARD_X + f * SQUARE + SQUARE // 2, BOARD_Y + (7 - r) * SQUARE + SQUARE // 2]

    # ---- choosing ---------------------------------------------------------------

    def next_actions(self):
        if not self.program.running():
            # Closed by an answer to its question on the way out.
            self.restart()
            return [{"op": "wait", "seconds": 1}]
        dialogs = self.dialogs()
        if dialogs:
            w, title = dialogs[-1]
            if self.expect_file:
                self.expect_file = False
                return [{"op": "file", "title": title, "path": self.rng.choice(self.lesson_files), "lesson": True}]
            r = self.rng.random()
            if r < 0.6:
                a = {"op": "dialog", "title": title, "do": "type", "text": self.rng.choice(["Ala", "Jaś", "Zoë"])}
            else:
                a = {"op": "dialog", "title": title, "do": self.rng.choice(["accept", "cancel"])}
            # The course's own question may be the one on the way out: Enter says yes.
            if title == TITLE and a["do"] != "cancel":
                a["may_quit"] = True
            return [a]
        self.expect_file = False
        # Long after the last click that could end it, the course did not close.
        if time.monotonic() > self.quit_until:
            self.program.quitting = False
        self.observe_page()
        if self.page == 0:
            return self.presentation_actions()
        if self.page == 100:
            return self.lesson_actions()
        return self.menu_actions()

    expect_file = False
    quit_until = 0.0

    # Points of the presentation page that no object lights up and no label
    # covers, and the board's corner squares of the lesson page.
    SCENE_POINTS = [(x, y) for x in (300, 330, 380, 600, 630) for y in (250, 300, 330, 365)]

    def sample(self):
        w = self.window()
        shot = self.session.pixels(w) if w else None
        if not shot or shot[0] < 640 or shot[1] < 480:
            return None
        width, _, data = shot

        def at(x, y):
            i = (y * width + x) * 3
            return tuple(data[i:i + 3])
        return at

    def observe_page(self):
        """Corrects where the journey believes it is from what the window shows:
        the presentation page as first seen, the lesson page's board, or a menu."""
        at = self.sample()
        if at is None:
            return
        scene = [at(x, y) for x, y in self.SCENE_POINTS]
        if self.reference is None:
            if self.page == 0:
                self.reference = scene
            return
        near = sum(1 for a, b in zip(scene, self.reference) if max(abs(p - q) for p, q in zip(a, b)) < 24)
        corner = [at(BOARD_X + 2 + f * SQUARE, BOARD_Y + 2 + r * SQUARE) for f, r in ((0, 0), (1, 1), (1, 0), (0, 1))]

        def same(a, b):
            return max(abs(p - q) for p, q in zip(a, b)) < 24
        board = same(corner[0], corner[1]) and same(corner[2], corner[3]) and not same(corner[0], corner[2])
        if near >= len(scene) * 3 // 4:
            seen = 0
        elif board:
            seen = 100
        else:
            seen = self.page if self.page not in (0, 100) else -1
        if seen != self.page:
            self.session.note("tutorial page: believed %d, shows %d" % (self.page, seen))
            if seen == 100:
                self.answers = []
            self.page = seen

    def presentation_actions(self):
        r = self.rng.random()
        if r < 0.08:
            icon = self.rng.choice(["video", "sound"])
            return [self.click(self.in_zone(self.zones["icons"][icon]))]
        if r < 0.14:
            self.expect_file = True
            self.page = 100
            self.lesson = None
            return [self.click(self.in_zone(self.zones["icons"]["lesson"]))]
        if r < 0.16:
            return [{"op": "wait", "seconds": round(self.rng.uniform(2, 8), 1)}]
        if r < 0.17:
            return [self.click(self.in_zone([0, 0, 300, 80]), quits=True)]
        if r < 0.19:
            return [{"op": "quit"}]
        if not self.todo:
            # Every lesson of every page once, in an order of the seed's.
            self.todo = [(p["page"], i) for p in self.zones["pages"] for i, b in enumerate(p["buttons"])
                         if b["lesson"]]
            self.rng.shuffle(self.todo)
        page, _ = self.todo[0]
        target = 9 if page in (91, 92, 93) else page
        spot = next(s for s in self.zones["spots"] if s["opens"] == target)
        self.page = target
        return [self.click(self.in_zone(self.spot_zone(spot)))]

    def spot_zone(self, spot):
        # The scene's objects overlap the birds, which quit: stay clear of them.
        l, t, r, b = spot["zone"]
        if t < 186 and l < 323:
            t = 186 if b > 190 else t
            l = 323 if t < 186 else l
        return [l, t, r, b]

    def menu_actions(self):
        page = self.pages.get(self.page)
        if not page:
            # A menu page of which the journey lost track: its summary zone.
            self.page = 0
            return [self.click(self.in_zone([5, 5, 90, 85]))]
        r = self.rng.random()
        if r < 0.05:
            self.page = 0
            return [self.click(self.in_zone(page["summary"]))]
        if r < 0.08 and "previous" in page:
            self.page = 9
            return [self.click(self.in_zone(page["previous"]))]
        if r < 0.12:
            return [self.hover(self.in_zone(self.rng.choice(page["buttons"])["zone"]))]
        wanted = [i for p, i in self.todo if p == self.page]
        if self.page == 9:
            target = self.todo[0][0] if self.todo and self.todo[0][0] in (91, 92, 93) else self.rng.choice([91, 92, 93])
            button = next(b for b in page["buttons"] if b["opens"] == target)
            self.page = target
            return [self.click(self.in_zone(button["zone"]))]
        index = wanted[0] if wanted else self.rng.randrange(len(page["buttons"]))
        button = page["buttons"][index]
        if not button["lesson"]:
            return [self.click(self.in_zone(button["zone"]))]
        if (self.page, index) in self.todo:
            self.todo.remove((self.page, index))
        self.page = 100
        self.start_lesson(button["lesson"])
        return [self.click(self.in_zone(button["zone"])), {"op": "wait", "seconds": 1.5}]

    def start_lesson(self, name):
        self.lesson = name
        self.steps = 0
        path = os.path.join(self.lessons_dir, name)
        text = open(path, encoding="utf-8", errors="replace").read() if os.path.exists(path) else ""
        self.answers = [m.groups() for m in ANSWER.finditer(text)]

    def lesson_actions(self):
        self.steps = getattr(self, "steps", 0) + 1
        r = self.rng.random()
        if self.steps > self.rng.randrange(25, 70) or r < 0.02:
            self.page = 0 if self.rng.random() < 0.5 else self.previous_menu()
            zone = LESSON_SUMMARY if self.page == 0 else LESSON_PREVIOUS
            return [self.click(self.in_zone(zone))]
        if r < 0.20:
            return [self.click(self.in_zone(CLICK_ZONE))]
        if r < 0.50 and self.answers:
            frm, to = self.rng.choice(self.answers)
            if to:
                return [self.drag(self.square_point(frm), self.square_point(to))]
            return [self.click(self.square_point(frm))]
        if r < 0.62:
            frm = self.random_square()
            return [self.drag(self.square_point(frm), self.square_point(self.random_square()))]
        if r < 0.70:
            return [self.click(self.square_point(self.random_square()))]
        if r < 0.82:
            return self.notebook_actions()
        return [{"op": "wait", "seconds": round(self.rng.uniform(0.5, 5), 1)}]

    def previous_menu(self):
        return next((p for p, _ in [(q["page"], 0) for q in self.zones["pages"]]
                     if any(b["lesson"] == self.lesson for b in self.pages[p]["buttons"])), 0)

    def random_square(self):
        return "ABCDEFGH"[self.rng.randrange(8)] + str(self.rng.randrange(1, 9))

    def notebook_actions(self):
        acts = [self.click(self.in_zone([100, 130, 400, 430]), button=3)]
        for _ in range(self.rng.randrange(1, 5)):
            kind = self.rng.choice(["tab", "icon", "track", "back", "quit"] + ["tab", "icon", "track"] * 3)
            if kind == "tab":
                acts.append(self.click(self.in_zone(self.rng.choice(NOTEBOOK_TABS))))
            elif kind == "icon":
                acts.append(self.click(self.in_zone(self.rng.choice(NOTEBOOK_ICONS))))
            elif kind == "track":
                track = self.rng.choice(NOTEBOOK_TRACKS)
                acts.append(self.drag(self.in_zone(track), self.in_zone(track)))
            elif kind == "back":
                acts.append(self.click(self.in_zone(NOTEBOOK_BACK)))
            else:
                acts.append(self.click(self.in_zone(NOTEBOOK_QUIT), quits=True))
                self.page = 0
                return acts
        acts.append(self.click(self.in_zone([100, 130, 400, 430]), button=3))
        return acts

    def click(self, at, button=1, quits=False):
        a = {"op": "click", "at": at, "button": button}
        # The birds of the presentation page end the course: a click there
        # may quit whatever page the journey believes is shown.
        if quits or (button == 1 and at[0] < 323 and at[1] < 185):
            a["may_quit"] = True
        return a

    def hover(self, at):
        return {"op": "hover", "at": at}

    def drag(self, frm, to):
        return {"op": "drag", "from": frm, "to": to}

    # ---- doing ------------------------------------------------------------------

    def execute(self, a):
        getattr(self, "do_" + a["op"])(a)

    def origin(self):
        w = self.window()
        geo = self.session.geometry(w) if w else None
        return (w, geo[0], geo[1]) if geo else (None, 0, 0)

    def do_click(self, a):
        w, x, y = self.origin()
        if not w:
            return
        self.session.xdotool("mousemove", x + a["at"][0], y + a["at"][1], "click", a["button"])
        if a.get("may_quit"):
            self.after_possible_quit()
        else:
            time.sleep(0.5)

    def do_hover(self, a):
        w, x, y = self.origin()
        if w:
            self.session.xdotool("mousemove", x + a["at"][0], y + a["at"][1])
            time.sleep(0.8)

    def do_drag(self, a):
        w, x, y = self.origin()
        if not w:
            return
        self.session.xdotool("mousemove", x + a["from"][0], y + a["from"][1], "mousedown", 1)
        time.sleep(0.2)
        mid = [(a["from"][i] + a["to"][i]) // 2 for i in (0, 1)]
        self.session.xdotool("mousemove", x + mid[0], y + mid[1])
        time.sleep(0.1)
        self.session.xdotool("mousemove", x + a["to"][0], y + a["to"][1])
        time.sleep(0.1)
        self.session.xdotool("mouseup", 1)
        time.sleep(0.6)

    def do_wait(self, a):
        time.sleep(a["seconds"])

    def find_titled(self, title, wait=5.0):
        deadline = time.monotonic() + wait
        while self.program.running():
            for w, t in self.dialogs():
                if t == title:
                    return w
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.25)
        return None

    def do_dialog(self, a):
        w = self.find_titled(a["title"])
        if not w:
            return
        self.session.xdotool("windowactivate", "--sync", w)
        if a["do"] == "type":
            self.session.xdotool("key", "ctrl+a")
            self.session.xdotool("type", "--delay", 40, a["text"])
            self.session.xdotool("key", "Return")
        else:
            self.session.xdotool("key", "Return" if a["do"] == "accept" else "Escape")
        if a.get("may_quit"):
            self.after_possible_quit()
        else:
            time.sleep(0.6)

    def do_file(self, a):
        w = self.find_titled(a["title"])
        if not w:
            return
        self.session.xdotool("windowactivate", "--sync", w)
        self.session.xdotool("key", "ctrl+a")
        self.session.xdotool("type", "--delay", 10, os.path.join(self.program.home, a["path"][2:]))
        self.session.xdotool("key", "Return")
        time.sleep(1.5)
        self.start_lesson(os.path.basename(a["path"]))

    def do_quit(self, a):
        w = self.window()
        self.program.quitting = True
        if w:
            self.session.run(["wmctrl", "-i", "-c", hex(w)])
        self.after_possible_quit()

    def after_possible_quit(self):
        # The course may close some seconds later, after its sound or a
        # question; until then its closing is no fault.
        self.program.quitting = True
        self.quit_until = time.monotonic() + 20
        deadline = time.monotonic() + 1.5
        while self.program.running() and time.monotonic() < deadline and self.window() is not None:
            time.sleep(0.25)
        if self.program.running() and self.window() is None and not self.dialogs():
            self.program.wait_exit(60)
        if not self.program.running():
            self.restart()

    def restart(self):
        if self.program.fault():
            return
        self.page = 0
        self.program.start()
        self.program.wait_window(lambda w, t: t == TITLE, 60)
        time.sleep(2)
