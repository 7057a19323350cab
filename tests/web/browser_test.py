#!/usr/bin/python3
"""The site in headless Chromium, driven over the DevTools protocol.

    browser_test.py autopilot SITE NATIVE_COFFEE_AR SEED:STRATEGY...
        serves SITE, opens index.html?autoplay&seed=S&strategy=X for each case and checks the
        JSON line the page logs against `coffee-ar autoplay --record` run natively: the same
        digest, frames and harvest, and the same recording of every frame's input; that the
        page drew the season on its canvas as it played (more than a few dozen frames) and
        ends with the explored plant on the canvas.

    browser_test.py player SITE [PICTURE]
        plays index.html?seed=7 as a player: taps the first language with a finger, turns the
        phone down to the table with the keys, clicks to place the plant, holds grow, steps
        back, and reads the canvas back:
        the plant (its green), the timeline (its pale bar) and a label (the month's dark text)
        are on it, and are again after the browser took the WebGL context away and gave it back. PICTURE keeps the page's picture.

    browser_test.py messages SITE
        opens the page with bad options and checks that it shows the command's own message.

    browser_test.py services SITE
        plays index.html?seed=7 with the site's package served with a short season (seconds,
        not minutes): no sound before the first tap and the page's audio running after it; a
        two-finger drag turning the phone (the view moves); a pinch stepping it closer and back; the season played by holding its
        button, the rain loop a connected, looping Web Audio source while the rain is held;
        share downloading "shared img.png", a PNG of the canvas's picture; the restart's
        "app_reset_btn" analytics line on the console; and, on a new page, the scan-marker
        panel's download opening marker.pdf from the site, which holds a real PDF.

    browser_test.py assets SITE
        serves the site's package with one asset damaged at a time and checks that the page
        shows the loader's message, naming the file and the field.

Exits 0 when every case holds, 1 with the differences otherwise. Needs chromium and
python3-websocket (scripts/install-deps.sh) for Debian's own python3.
"""
import base64
import contextlib
import functools
import http.server
import json
import math
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

# Fields of the line that depend on where and how fast it ran, not on the game played.
RUN_FIELDS = {"wallSeconds", "screenshot", "report", "record"}
PAGE_TIMEOUT = 600  # seconds for one page's season on a slow machine


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@contextlib.contextmanager
def serve(folder, overrides=None, requests=None):
    """Serves `folder`; `overrides` maps a file's name to the bytes served instead of it, and
    `requests` (a list) collects the paths asked for."""
    handler = functools.partial(QuietHandler, directory=folder, overrides=overrides if overrides is not None else {},
                                requests=requests if requests is not None else [])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, overrides, requests, **kwargs):
        self.overrides, self.requests = overrides, requests
        super().__init__(*args, **kwargs)

    def do_GET(self):
        name = self.path.split("?")[0].lstrip("/")
        self.requests.append(name)
        body = self.overrides.get(name)
        if body is None:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")  # each page asks again: a case may serve another
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def chromium_binary():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("browser test: no chromium found (Debian package chromium)")


class Browser:
    """One headless Chromium with one page, over the DevTools protocol."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="coffee-chromium-")
        port = free_port()
        self.process = subprocess.Popen(
            [chromium_binary(), "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--no-first-run", "--no-default-browser-check", "--disable-gpu-sandbox", "--no-sandbox",
             "--remote-debugging-port=%d" % port, "--user-data-dir=" + self.profile,
             "--window-size=540,1170", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        pages = None
        while time.time() < deadline:
            try:
                with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=2) as r:
                    pages = [p for p in json.load(r) if p.get("type") == "page"]
                if pages:
                    break
            except OSError:
                pass
            time.sleep(0.2)
        if not pages:
            self.close()
            sys.exit("browser test: chromium did not open its DevTools port")
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=PAGE_TIMEOUT)
        self.next_id = 0
        self.events = []
        self.call("Runtime.enable")
        self.call("Page.enable")

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        self.socket.settimeout(PAGE_TIMEOUT)  # next_event shortens it
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def next_event(self, timeout):
        if self.events:
            return self.events.pop(0)
        self.socket.settimeout(timeout)
        try:
            return json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def console_lines(self, url, until, timeout):
        """Opens `url` and yields (kind, text) console lines until `until(kind, text)` or timeout."""
        self.events.clear()
        self.call("Page.navigate", url=url)
        deadline = time.time() + timeout
        while time.time() < deadline:
            event = self.next_event(max(0.1, deadline - time.time()))
            if event is None:
                continue
            if event.get("method") == "Runtime.consoleAPICalled":
                params = event["params"]
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
                yield params.get("type"), text
                if until(params.get("type"), text):
                    return
            elif event.get("method") == "Runtime.exceptionThrown":
                yield "exception", json.dumps(event["params"].get("exceptionDetails", {}))[:500]
        yield "timeout", "no end within %d s" % timeout

    def close(self):
        with contextlib.suppress(Exception):
            self.socket.close()
        self.process.terminate()
        with contextlib.suppress(Exception):
            self.process.wait(10)
        shutil.rmtree(self.profile, ignore_errors=True)


def json_line(text):
    with contextlib.suppress(ValueError):
        value = json.loads(text)
        if isinstance(value, dict) and "digest" in value:
            return value
    return None


def native_autoplay(game, seed, strategy, folder):
    record = os.path.join(folder, "native-%s-%s.rec" % (seed, strategy))
    run = subprocess.run([game, "autoplay", "--seed", seed, "--strategy", strategy, "--record", record,
                          "--report", os.path.join(folder, "report.png")],
                         capture_output=True, text=True, cwd=folder)
    line = next((json_line(t) for t in run.stdout.splitlines() if json_line(t)), None)
    if run.returncode != 0 or line is None:
        sys.exit("browser test: native autoplay --seed %s --strategy %s failed (%d): %s"
                 % (seed, strategy, run.returncode, run.stderr[-800:]))
    return line, record


# The page's canvas read back into a 2D canvas, and share(x0, y0, x1, y1, test): the share of
# its pixels passing test(r, g, b) in a region (fractions of the canvas's size). The start of the
# page checks below.
CANVAS_SHARES = """  const source = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = source.width; copy.height = source.height;
  const context = copy.getContext('2d');
  context.drawImage(source, 0, 0);
  const w = copy.width, h = copy.height;
  const share = (x0, y0, x1, y1, test) => {
    const data = context.getImageData(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4) if (test(data[i], data[i + 1], data[i + 2])) ++n;
    return n / (data.length / 4);
  };
"""


# The explored plant on the canvas the page ends on (the walk's last frame): its leaves fill the
# middle of the canvas, and the reward screen's pale panel, which the game returns to after the
# walk, is not drawn over it (shares of the regions, fractions of the canvas's size).
AUTOPILOT_END_CHECK = """(() => {
%s  return {
    width: w, height: h,
    plant: share(0.2, 0.3, 0.8, 0.6, (r, g, b) => g > r + 12 && g > b + 12),
    panel: share(0.2, 0.42, 0.8, 0.5, (r, g, b) => r > 200 && g > 190 && b > 160),
  };
})()""" % CANVAS_SHARES
AUTOPILOT_END_EXPECTS = {"plant": (0.25, 1.0), "panel": (0.0, 0.05)}
# The season seen in fast-forward, not only its end: frames drawn while the plant grew and while
# the phone walked round it. How many the browser draws depends on its speed (SwiftShader
# draws the 1080x2340 canvas at about 7 frames a second on the development machine).
MIN_FRAMES_DRAWN = 5
PHASES_DRAWN = ("growing", "exploring")

# The page's recording of the run, read from its file system once the command has ended.
PAGE_RECORDING = """(() => { try { return Module.FS.readFile('/tmp/autoplay.rec', { encoding: 'utf8' }); }
                         catch (e) { return null; } })()"""


def page_end(browser, timeout=30):
    """Waits for the page's command to end; its exit status, or None."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        status = browser.evaluate("window.coffeeExitStatus")
        if status is not None:
            return status
        wait_events(browser, 0.2)
    return None


def check_autopilot(site, game, cases):
    failures = 0
    with tempfile.TemporaryDirectory() as folder, serve(site) as address:
        browser = Browser()
        try:
            for case in cases:
                seed, strategy = case.split(":")
                expected, native_record = native_autoplay(game, seed, strategy, folder)
                url = address + "index.html?autoplay&seed=%s&strategy=%s" % (seed, strategy)
                started = time.time()
                page_line, seen = None, []
                for kind, text in browser.console_lines(
                        url, lambda k, t: json_line(t) is not None or k in ("error",), PAGE_TIMEOUT):
                    seen.append("%s: %s" % (kind, text))
                    page_line = page_line or json_line(text)
                seconds = time.time() - started
                if page_line is None:
                    failures += 1
                    print("FAIL %s: the page logged no JSON line with a digest\n  %s"
                          % (url, "\n  ".join(seen[-12:])))
                    continue
                differences = {k: (expected.get(k), page_line.get(k))
                               for k in set(expected) | set(page_line)
                               if k not in RUN_FIELDS and expected.get(k) != page_line.get(k)}
                if differences:
                    failures += 1
                    print("FAIL %s: native and page differ (native, page): %s" % (url, differences))
                    continue
                status = page_end(browser)
                drawn = browser.evaluate("window.coffeeFramesDrawn") or 0
                phases = (browser.evaluate("window.coffeePhasesDrawn") or "").split(",")
                end = browser.evaluate(AUTOPILOT_END_CHECK)
                recording = browser.evaluate(PAGE_RECORDING)
                with open(native_record) as f:
                    same_recording = recording == f.read()
                wrong = {k: end.get(k) for k, (low, high) in AUTOPILOT_END_EXPECTS.items()
                         if not low <= end.get(k, -1) <= high}
                unseen = [p for p in PHASES_DRAWN if p not in phases]
                if status != 0 or drawn < MIN_FRAMES_DRAWN or unseen or wrong or not same_recording:
                    failures += 1
                    print("FAIL %s: exit status %s, %d frames drawn (at least %d) in %s (none in %s), the "
                          "end's canvas %s (lacking %s), recording %s the native one"
                          % (url, status, drawn, MIN_FRAMES_DRAWN, phases, unseen, end, wrong,
                             "the same as" if same_recording else "NOT the same as"))
                    continue
                print("ok   seed %s %s: digest %s, %d frames, the same recording; page %.1f s (its own %.2f s), "
                      "native %.2f s, %.1f times; %d frames drawn (%s); the end's canvas %s"
                      % (seed, strategy, page_line["digest"], page_line["frames"], seconds,
                         page_line["wallSeconds"], expected["wallSeconds"],
                         page_line["wallSeconds"] / expected["wallSeconds"], drawn, ",".join(phases), end))
        finally:
            browser.close()
    return 1 if failures else 0


# The share of pixels of each kind in the regions
# where the plant, the timeline and the month's label stand (fractions of the canvas's size).
CANVAS_CHECK = """(() => {
%s  const green = (r, g, b) => g > r + 12 && g > b + 12;
  const pale = (r, g, b) => r > 200 && g > 190 && b > 160;
  const dark = (r, g, b) => r < 110 && g < 100 && b < 90;
  return {
    width: w, height: h,
    plant: share(0.3, 0.35, 0.7, 0.62, green),
    timeline: share(0.15, 0.085, 0.85, 0.1, pale),
    label: share(0.09, 0.03, 0.2, 0.055, dark),
  };
})()""" % CANVAS_SHARES

# The intervals between the page's animation frames while grow is held (the game steps once
# in each), in milliseconds.
FRAME_TIMES_START = """(() => {
  window.coffeeFrameTimes = [];
  const record = (t) => { if (window.coffeeFrameTimes) { window.coffeeFrameTimes.push(t); requestAnimationFrame(record); } };
  requestAnimationFrame(record);
})()"""
FRAME_TIMES_END = """(() => {
  const t = window.coffeeFrameTimes; window.coffeeFrameTimes = null;
  const d = t.slice(1).map((v, i) => v - t[i]).sort((a, b) => a - b);
  return { count: d.length, mean: d.reduce((a, b) => a + b, 0) / d.length,
           p95: d[Math.floor(d.length * 0.95)], max: d[d.length - 1] };
})()"""

# What must be on the canvas after the player's season start (shares of the regions above).
PLAYER_EXPECTS = {"plant": (0.002, 1.0), "timeline": (0.5, 1.0), "label": (0.02, 0.6)}


def check_player(site, picture):
    with serve(site) as address:
        browser = Browser()
        try:
            page = browser  # the page's input, as a player's
            page.events.clear()
            page.call("Page.navigate", url=address + "index.html?seed=7")
            layout = None
            deadline = time.time() + 60
            while time.time() < deadline and not layout:
                wait_events(page, 0.5)
                layout = page.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                       " return window.coffeeStarted ? [r.left, r.top, r.width, r.height] : null; })()")
            if not layout:
                print("FAIL the page did not start the game within 60 s")
                return 1
            left, top, width, height = layout

            def at(fx, fy):
                return left + fx * width, top + fy * height

            wait_events(page, 2.0)
            touch(page, *at(0.5, 0.33))            # the first language, with a finger
            wait_events(page, 2.0)
            hold_key(page, "ArrowDown", 0.8)       # the phone turned down to the table
            wait_events(page, 4.0)                 # until the table is tracked
            tap(page, *at(0.5, 0.49))              # the plant placed
            wait_events(page, 3.0)
            page.evaluate(FRAME_TIMES_START)
            tap(page, *at(0.5, 0.87), hold=20.0)   # grow held
            frames = page.evaluate(FRAME_TIMES_END)
            hold_key(page, "KeyS", 1.0)            # a step back from the plant
            hold_key(page, "ArrowUp", 0.3)
            wait_events(page, 1.0)
            found = page.evaluate(CANVAS_CHECK)
            # The browser takes the WebGL context away and gives it back: the game draws again.
            page.evaluate("window.coffeeLoseContext = document.getElementById('canvas').getContext('webgl2')"
                          ".getExtension('WEBGL_lose_context'); window.coffeeLoseContext.loseContext()")
            wait_events(page, 1.0)
            page.evaluate("window.coffeeLoseContext.restoreContext()")
            wait_events(page, 2.0)
            restored = page.evaluate(CANVAS_CHECK)
            if picture:
                import base64
                shot = page.call("Page.captureScreenshot", format="png")
                with open(picture, "wb") as out:
                    out.write(base64.b64decode(shot["data"]))
        finally:
            browser.close()
    wrong = {k: found.get(k) for k, (low, high) in PLAYER_EXPECTS.items() if not low <= found.get(k, -1) <= high}
    if wrong:
        print("FAIL the canvas after placing and growing lacks what it should show: %s (all: %s; expected %s)"
              % (wrong, found, PLAYER_EXPECTS))
        return 1
    wrong = {k: restored.get(k) for k, (low, high) in PLAYER_EXPECTS.items()
             if not low <= restored.get(k, -1) <= high}
    if wrong:
        print("FAIL after the WebGL context was lost and restored the canvas lacks: %s (all: %s)" % (wrong, restored))
        return 1
    print("ok   the plant, the timeline and a label on the %dx%d canvas: %s" % (found["width"], found["height"], found))
    print("     frame time while growing: mean %.1f ms, 95th percentile %.1f ms, longest %.1f ms (%d frames)"
          % (frames["mean"], frames["p95"], frames["max"], frames["count"]))
    return 0


def wait_events(page, seconds):
    end = time.time() + seconds
    while time.time() < end:
        page.next_event(max(0.05, end - time.time()))


def tap(page, x, y, hold=0.1):
    page.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
    wait_events(page, hold)
    page.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)


def touch(page, x, y, hold=0.1):
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    wait_events(page, hold)
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def hold_key(page, code, seconds):
    key = code[3:].lower() if code.startswith("Key") else code
    page.call("Input.dispatchKeyEvent", type="rawKeyDown", code=code, key=key)
    wait_events(page, seconds)
    page.call("Input.dispatchKeyEvent", type="keyUp", code=code, key=key)


# Bad options in the address: the page shows the command's message (and the game never starts).
MESSAGE_CASES = [
    ("?autoplay&strategy=fast", "--strategy 'fast' is not perfect, good or poor"),
    ("?autoplay&seed=-3", "--seed"),
    ("?seed=5000", "Value 5000 not in range 0 to 999"),
    ("?scene=Kitchen", "--scene"),
]


def shown_error(browser, url, expected, timeout):
    """Opens url and waits until the page shows an error holding `expected`; the error shown
    (or "" for none) when it does or the time is up."""
    browser.events.clear()
    browser.call("Page.navigate", url=url)
    shown, deadline = "", time.time() + timeout
    while time.time() < deadline and expected not in shown:
        wait_events(browser, 0.3)
        shown = browser.evaluate(
            "(() => { const m = document.getElementById('message');"
            " return m && m.className === 'error' ? m.textContent : ''; })()") or ""
    return shown


def check_messages(site):
    failures = 0
    with serve(site) as address:
        browser = Browser()
        try:
            for query, expected in MESSAGE_CASES:
                shown = shown_error(browser, address + "index.html" + query, expected, 30)
                if expected in shown:
                    print("ok   index.html%s shows: %s" % (query, shown.splitlines()[0]))
                else:
                    failures += 1
                    print("FAIL index.html%s: expected the page to show '%s', it shows '%s'" % (query, expected, shown))
        finally:
            browser.close()
    return 1 if failures else 0


# The module's package (coffee-ar.data) with some of its preloaded assets changed in place, as a
# page would receive a differently tuned or a damaged download: each file keeps its length (the
# loader finds the files by their offsets in coffee-ar.js), padded with spaces where it is shorter.
def package_with(site, changes):
    with open(os.path.join(site, "coffee-ar.js"), encoding="utf-8") as f:
        script = f.read()
    with open(os.path.join(site, "coffee-ar.data"), "rb") as f:
        package = bytearray(f.read())
    for asset, change in changes.items():
        spans = [(int(m.group(1)), int(m.group(2))) for m in re.finditer(
            r'"filename":"[^"]*/assets/%s","start":(\d+),"end":(\d+)' % re.escape(asset), script)]
        if len(spans) != 1:
            sys.exit("browser test: the site's package list names assets/%s %d times, not once" % (asset, len(spans)))
        start, end = spans[0]
        changed = change(bytes(package[start:end]))
        if len(changed) > end - start:
            sys.exit("browser test: the changed assets/%s is longer than the shipped one" % asset)
        package[start:end] = changed + b" " * (end - start - len(changed))
    return bytes(package)


def replace_once(old, new):
    def change(data):
        if data.count(old) < 1:
            sys.exit("browser test: %r is not in the shipped asset" % old)
        return data.replace(old, new, 1)
    return change


# A season that lasts seconds, not minutes: the timeline and both weather games short, and a
# held button starting a game within a few frames; the rest as shipped.
def short_season(data):
    season = json.loads(data)
    season["Timeline"]["gameDurationTotal"] = 5
    for game in ("RainGame", "SunGame"):
        season[game].update({"duration": 1.5, "increasePerFrame": 0.05})
    return json.dumps(season, separators=(",", ":")).encode()


class Page:
    """The page in one Chromium, the console lines and downloads it made kept as they come."""

    def __init__(self, browser, downloads):
        self.browser, self.console, self.downloads, self.targets = browser, [], [], []
        browser.call("Target.setDiscoverTargets", discover=True)
        try:
            browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads, eventsEnabled=True)
        except RuntimeError:  # older Chromium: the page's own command
            browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)

    def open(self, url):
        self.console.clear()
        self.browser.events.clear()
        self.browser.call("Page.navigate", url=url)
        return self.wait_until(lambda: self.evaluate("window.coffeeStarted === true"), 60)

    def pump(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            event = self.browser.next_event(max(0.05, end - time.time()))
            if not event:
                continue
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                             for a in params.get("args", [])))
            elif method in ("Browser.downloadWillBegin", "Page.downloadWillBegin"):
                if any(d["guid"] == params.get("guid") for d in self.downloads):
                    continue  # the same download told by both domains
                self.downloads.append({"name": params.get("suggestedFilename"), "guid": params.get("guid"),
                                       "url": params.get("url", ""), "state": "begun"})
            elif method in ("Browser.downloadProgress", "Page.downloadProgress"):
                for d in self.downloads:
                    if d["guid"] == params.get("guid"):
                        d["state"] = params.get("state")
            elif method in ("Target.targetCreated", "Target.targetInfoChanged"):
                self.targets.append(params.get("targetInfo", {}).get("url", ""))

    def wait_until(self, test, seconds):
        end = time.time() + seconds
        while time.time() < end:
            value = test()
            if value:
                return value
            self.pump(0.25)
        return None

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def call(self, method, **params):
        return self.browser.call(method, **params)

    def layout(self):
        return self.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                             " return [r.left, r.top, r.width, r.height]; })()")

    def at(self, fx, fy):
        left, top, width, height = self.layout()
        return left + fx * width, top + fy * height

    def hold(self, seconds, during):
        end = time.time() + seconds
        while time.time() < end:
            self.pump(min(0.25, max(0.01, end - time.time())))
            if during:
                during()

    def tap(self, fx, fy, hold=0.1, during=None):
        """The left mouse button at (fx, fy) of the canvas, held `hold` seconds."""
        x, y = self.at(fx, fy)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        self.hold(hold, during)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)

    def touch(self, fx, fy, hold=0.1, during=None):
        """One finger at (fx, fy) of the canvas, held `hold` seconds."""
        x, y = self.at(fx, fy)
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        self.hold(hold, during)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def two_finger_drag(self, dx, dy, steps=12):
        """Two fingers a little apart in the middle of the canvas, moved together by (dx, dy) CSS pixels."""
        x, y = self.at(0.5, 0.5)
        points = lambda ox, oy: [{"x": x - 60 + ox, "y": y + oy, "id": 1}, {"x": x + 60 + ox, "y": y + oy, "id": 2}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(0, 0))
        for i in range(1, steps + 1):
            self.pump(1 / 30)
            self.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=points(dx * i / steps, dy * i / steps))
        self.pump(0.1)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def pinch(self, spread, steps=12):
        """Two fingers in the middle of the canvas, each moved `spread` CSS pixels further from
        their midpoint (less than 0: towards it), never closer to it than 60."""
        x, y = self.at(0.5, 0.5)
        apart = 60 + max(0, -spread)
        points = lambda d: [{"x": x - apart - d, "y": y, "id": 1}, {"x": x + apart + d, "y": y, "id": 2}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(0))
        for i in range(1, steps + 1):
            self.pump(1 / 30)
            self.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=points(spread * i / steps))
        self.pump(0.1)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def picture(self):
        """The canvas in a grid of 24 x 52 cells, each its mean brightness (PICTURE_GRID)."""
        return self.evaluate(PICTURE_GRID)


# A picture (the canvas, or an image) drawn at full size, in a grid of 24 x 52 cells, each the
# mean brightness of its pixels.
GRID_OF = """const gridOf = (source, w, h) => {
  const copy = document.createElement('canvas');
  copy.width = w; copy.height = h;
  const context = copy.getContext('2d');
  context.drawImage(source, 0, 0);
  const data = context.getImageData(0, 0, w, h).data, sums = new Array(24 * 52).fill(0), counts = sums.slice();
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const i = 4 * (y * w + x), cell = Math.floor(y * 52 / h) * 24 + Math.floor(x * 24 / w);
      sums[cell] += (data[i] + data[i + 1] + data[i + 2]) / 3;
      ++counts[cell];
    }
  return sums.map((s, i) => s / counts[i]);
};"""
PICTURE_GRID = """(() => { %s
  const canvas = document.getElementById('canvas');
  return gridOf(canvas, canvas.width, canvas.height);
})()""" % GRID_OF

# The page's Web Audio: the context's state ('none' before the page made one) and how many of
# its voices are looping sources connected and playing.
AUDIO_STATE = """(() => {
  const audio = Module.coffeeAudio;
  if (!audio) return { state: 'no audio', loops: 0 };
  let loops = 0;
  for (const voice of audio.voices.values())
    if (voice.source && voice.source.loop && voice.source.buffer && voice.source.buffer.duration > 0 && !voice.stopped) ++loops;
  return { state: audio.context ? audio.context.state : 'none', loops };
})()"""


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


# The grow button's pale disk at the bottom of the canvas (it shows once the plant is placed).
GROW_BUTTON_SHOWN = """(() => {
  const source = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = source.width; copy.height = source.height;
  const context = copy.getContext('2d');
  context.drawImage(source, 0, 0);
  const w = copy.width, h = copy.height;
  const data = context.getImageData(0.42 * w, 0.84 * h, 0.16 * w, 0.06 * h).data;
  let n = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] > 190 && data[i + 2] > 160) ++n;
  return n / (data.length / 4) > 0.3;
})()"""

# The reward screen's pale panel across the middle of the canvas: its title's band and the band
# between its verdict and its buttons.
REWARD_SHOWN = """(() => {
  const source = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = source.width; copy.height = source.height;
  const context = copy.getContext('2d');
  context.drawImage(source, 0, 0);
  const w = copy.width, h = copy.height;
  const pale = (x0, y0, x1, y1) => {
    const data = context.getImageData(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] > 190 && data[i + 2] > 160) ++n;
    return n / (data.length / 4);
  };
  return pale(0.25, 0.27, 0.75, 0.33) > 0.72 && pale(0.15, 0.5, 0.85, 0.55) > 0.8;
})()"""


def picture_change(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


# A PNG file decoded by the browser and drawn into the grid of PICTURE_GRID.
PNG_GRID = """(async () => { %s
  const picture = new Image();
  picture.src = 'data:image/png;base64,%%s';
  await picture.decode();
  return { width: picture.naturalWidth, height: picture.naturalHeight,
           cells: gridOf(picture, picture.naturalWidth, picture.naturalHeight) };
})().catch((e) => ({ error: String(e) }))""" % GRID_OF


def check_services(site):
    """The page's sound, phone moves, marker, share and analytics, as a player meets them."""
    failures = []

    def expect(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)
        return ok

    requests = []
    overrides = {"coffee-ar.data": package_with(site, {"season.json": short_season})}
    with tempfile.TemporaryDirectory() as downloads, serve(site, overrides, requests) as address:
        browser = Browser()
        try:
            page = Page(browser, downloads)
            if not expect(page.open(address + "index.html?seed=7"), "the page started the game within 60 s"):
                return 1
            page.pump(2.0)
            before = page.evaluate(AUDIO_STATE)
            expect(before["state"] != "running", "no sound before the first tap (audio: %s)" % before["state"])
            page.touch(0.5, 0.33)  # the first language, with a finger
            page.pump(1.0)
            after = page.evaluate(AUDIO_STATE)
            expect(after["state"] == "running", "the first tap starts the page's sound (audio: %s)" % after["state"])

            # The phone turned down to the table with two fingers, against the same time untouched.
            still = page.picture()
            page.pump(0.5)
            control = picture_change(still, page.picture())
            start = page.picture()
            page.two_finger_drag(0, 190)
            page.pump(0.5)
            moved = picture_change(start, page.picture())
            expect(moved > 5 and moved > 4 * control,
                   "a two-finger drag moves the view (mean change %.1f, untouched %.1f of 255)" % (moved, control))
            # Its first finger landed alone, where the floor was ready for the plant: it placed nothing.
            page.pump(1.0)
            expect(not page.evaluate(GROW_BUTTON_SHOWN), "a two-finger drag is no tap: the plant is not placed by it")

            # A pinch steps the phone: fingers 100 CSS pixels further apart, 0.4 m closer to what it
            # looks at, level; as far together again, back where it stood.
            start = page.evaluate("window.coffeePhone")
            page.pinch(100)
            page.pump(0.3)
            closer = page.evaluate("window.coffeePhone")
            page.pinch(-100)
            page.pump(0.3)
            back = page.evaluate("window.coffeePhone")
            if expect(start and closer and back, "the page tells where the phone stands (window.coffeePhone)"):
                stepped = math.dist(start, closer)
                expect(abs(stepped - 0.4) < 0.05 and abs(closer[1] - start[1]) < 1e-4 and math.dist(start, back) < 0.01,
                       "a pinch steps the phone closer and back (%.3f m level, then %.3f m from where it stood)"
                       % (stepped, math.dist(start, back)))

            page.pump(3.0)  # until the table is tracked
            page.tap(0.5, 0.49)  # the plant placed
            expect(page.wait_until(lambda: page.evaluate(GROW_BUTTON_SHOWN), 10),
                   "a tap places the plant: the grow button shows")

            # The season played by holding its button with a finger (grow, rain and sun share
            # its place) until the harvest, listening for the rain while a button is held.
            loops = []
            sample = lambda: loops.append(page.evaluate(AUDIO_STATE)["loops"])
            end = time.time() + 120
            while time.time() < end and not page.evaluate(REWARD_SHOWN):
                page.touch(0.5, 0.872, hold=1.0, during=sample)
                page.pump(0.2)
            if not expect(page.evaluate(REWARD_SHOWN), "the short season played to its reward screen by holding its button with a finger"):
                return 1
            expect(max(loops, default=0) >= 1, "the rain loop plays through Web Audio while the rain is held "
                   "(looping sources seen: %s)" % sorted(set(loops)))
            page.pump(1.5)  # the reward screen settles

            page.tap(0.5, 0.671)  # share
            shared = page.wait_until(lambda: next((d for d in page.downloads
                                                   if d["state"] == "completed"), None), 20)
            path = os.path.join(downloads, "shared img.png")
            if expect(shared is not None and shared["name"] == "shared img.png" and os.path.exists(path),
                      "share downloads 'shared img.png' (downloads: %s)" % page.downloads):
                with open(path, "rb") as f:
                    data = f.read()
                canvas = page.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
                decoded = page.evaluate(PNG_GRID % base64.b64encode(data).decode()) if data[:8] == PNG_SIGNATURE else {}
                # The plant sways behind the reward screen: a few levels of 255 apart from the
                # canvas now; another picture or one upside down is over 30 apart.
                difference = picture_change(decoded["cells"], page.picture()) if "cells" in decoded else 255
                expect([decoded.get("width"), decoded.get("height")] == canvas and difference < 12,
                       "the shared file is a PNG of the game's %dx%d picture (decoded %sx%s, mean difference %.1f)"
                       % (canvas[0], canvas[1], decoded.get("width"), decoded.get("height"), difference))

            page.tap(0.713, 0.671)  # restart
            line = page.wait_until(lambda: next((l for l in page.console if l.startswith("analytics ")), None), 10)
            event = json.loads(line[len("analytics "):]) if line else {}
            expect(event.get("event") == "app_reset_btn" and {"secret_id", "time_elapsed"} <= set(event.get("values", {})),
                   "the restart's analytics event on the console: %s" % line)

            # The marker: the scan-marker panel's download opens marker.pdf from the site.
            page.open(address + "index.html?seed=7")
            page.pump(2.0)
            page.touch(0.5, 0.33)
            page.pump(1.5)
            page.tap(0.5, 0.82)  # scan a marker
            page.pump(1.0)
            requests.clear()
            page.targets.clear()
            page.tap(0.5, 0.44)  # download the marker
            opened = page.wait_until(lambda: "marker.pdf" in requests or any(t.endswith("/marker.pdf") for t in page.targets), 10)
            expect(opened, "the marker download opens marker.pdf from the site (asked for: %s, tabs: %s)"
                   % (requests, page.targets))
            with urllib.request.urlopen(address + "marker.pdf", timeout=10) as r:
                pdf = r.read()
            expect(pdf.startswith(b"%PDF-") and b"%%EOF" in pdf[-64:] and b"/Page" in pdf,
                   "the site holds marker.pdf, a real PDF (%d bytes)" % len(pdf))
        finally:
            browser.close()
    return 1 if failures else 0


# Damaged assets in the page's download: the page shows the loader's message, naming the file
# (in the package's own /assets folder) and the field or what was expected (and the game never
# starts). (query, asset, bytes as shipped, bytes served, expected in the message)
BAD_ASSET_CASES = [
    ("?seed=7", "season.json", b'"duration": 15,', b'"duration": -5,',
     "/assets/season.json: /RainGame/duration: expected seconds of the game, a number above 0 and at most 600"),
    ("?seed=7", "tree.json", b'"secondTrunkDelay": 0.15', b'"secondTrunkDelay": "x1"',
     '/assets/tree.json: /Plant/secondTrunkDelay: expected a number from 0 to 1, found the string "x1"'),
    ("?seed=7", "audio/rain_loop.wav", b"RIFF", b"RIFX", "/assets/audio/rain_loop.wav: expected a RIFF WAVE file"),
    ("?autoplay&seed=7", "room.json", b"{", b"[", "/assets/room.json: malformed JSON at line 2"),
]


def check_bad_assets(site):
    failures = 0
    overrides = {}
    with serve(site, overrides) as address:
        browser = Browser()
        try:
            for query, asset, shipped, served, expected in BAD_ASSET_CASES:
                overrides["coffee-ar.data"] = package_with(site, {asset: replace_once(shipped, served)})
                shown = shown_error(browser, address + "index.html" + query, expected, 60)
                started = browser.evaluate("window.coffeeExitStatus")
                if expected in shown and started not in (None, 0):
                    print("ok   index.html%s with a damaged %s shows: %s" % (query, asset, shown.splitlines()[0]))
                else:
                    failures += 1
                    print("FAIL index.html%s with a damaged %s: expected the page to show '%s' and the game to "
                          "stop, it shows '%s' (exit status %s)" % (query, asset, expected, shown, started))
        finally:
            browser.close()
    return 1 if failures else 0


def main(argv):
    if len(argv) == 2 and argv[0] == "assets":
        return check_bad_assets(argv[1])
    if len(argv) == 2 and argv[0] == "services":
        return check_services(argv[1])
    if len(argv) == 2 and argv[0] == "messages":
        return check_messages(argv[1])
    if len(argv) >= 4 and argv[0] == "autopilot":
        return check_autopilot(argv[1], argv[2], argv[3:])
    if len(argv) in (2, 3) and argv[0] == "player":
        return check_player(argv[1], argv[2] if len(argv) == 3 else None)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
