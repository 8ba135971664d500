"""One program under the soak: started under the sanitizers on the session's
display in a home of its own, with no network but the loopback, and watched
for sanitizer reports, crashes, abnormal exits and windows that stop
answering."""
import glob
import os
import shutil
import subprocess
import time

from xping import XPing

HANG_SECONDS = 10


def own_network_works():
    """Whether a program can be given a network of its own here (root, and
    a sandbox that lets it make one)."""
    if own_network_works.answer is None:
        own_network_works.answer = False
        if os.geteuid() == 0 and shutil.which("unshare") and shutil.which("ip"):
            try:
                own_network_works.answer = subprocess.run(
                    ["unshare", "--net", "sh", "-c", "ip link set lo up"], capture_output=True, timeout=20).returncode == 0
            except subprocess.TimeoutExpired:
                pass
        if not own_network_works.answer:
            print("soak: the program shares the machine's network (no network namespace here)", flush=True)
    return own_network_works.answer


own_network_works.answer = None


class Program:
    def __init__(self, session, binary, home, extra_env=None):
        self.session = session
        self.binary = binary
        self.home = home
        self.proc = None
        self.output = os.path.join(home, "program-output.txt")
        self.reports = os.path.join(home, "sanitizer")
        self.extra_env = extra_env or {}
        self.pinger = XPing(session.display)
        self.quitting = False
        for sub in (".config", ".local/share", "runtime"):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
        os.chmod(os.path.join(home, "runtime"), 0o700)

    def start(self):
        env = dict(self.session.env)
        env.update(self.extra_env)
        env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local/share"),
                   XDG_RUNTIME_DIR=os.path.join(self.home, "runtime"), TMPDIR=self.home,
                   ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:log_path=" + self.reports,
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=" + self.reports,
                   LIBGL_ALWAYS_SOFTWARE="1", QT_QPA_PLATFORM="xcb")
        env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        argv = [self.binary]
        # Without a network of its own the program could reach the machine's
        # network: the session search of network play broadcasts.
        if own_network_works():
            argv = ["unshare", "--net", "sh", "-c", 'ip link set lo up && exec "$0"', self.binary]
        out = open(self.output, "ab")
        self.proc = subprocess.Popen(argv, cwd=self.home, env=env, stdout=out, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL)
        out.close()
        self.quitting = False

    def pid(self):
        return self.proc.pid if self.proc else 0

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def windows(self):
        if not self.running():
            return {}
        return {w: t for w, t in self.session.windows(self.pid()).items() if w != self.pinger.root}

    def wait_window(self, predicate, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.running():
            for w, title in self.windows().items():
                if predicate(w, title):
                    return w
            time.sleep(0.3)
        return None

    def sanitizer_reports(self):
        return sorted(glob.glob(self.reports + ".*"))

    def fault(self):
        """What went wrong, or None: a sanitizer report, an exit the soak did
        not ask for or an abnormal one, or a window that does not answer."""
        reports = self.sanitizer_reports()
        if reports:
            return "sanitizer report " + os.path.basename(reports[0])
        if self.proc is None:
            return None
        rc = self.proc.poll()
        if rc is not None:
            if rc < 0:
                return "crash: killed by signal %d" % -rc
            if rc != 0:
                return "abnormal exit with code %d" % rc
            if not self.quitting:
                return "the program closed by itself"
            return None
        for w in sorted(self.windows())[:1]:
            if not self.pinger.ping(w, HANG_SECONDS):
                if not self.running():
                    return self.fault()
                return "window 0x%x stopped answering for %d s" % (w, HANG_SECONDS)
        return None

    def stack(self):
        """The main thread's stack of a program that stopped answering."""
        if not self.running() or not shutil.which("gdb"):
            return ""
        try:
            return subprocess.run(["gdb", "-batch", "-nx", "-p", str(self.pid()), "-ex", "thread 1", "-ex", "bt"],
                                  capture_output=True, text=True, timeout=120, errors="replace").stdout
        except subprocess.TimeoutExpired:
            return ""

    def wait_exit(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.running():
            self.proc.terminate()
            if self.wait_exit(20) is None:
                self.proc.kill()
                self.proc.wait()
        self.pinger.close()

    def output_tail(self, lines=40):
        try:
            with open(self.output, errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""
