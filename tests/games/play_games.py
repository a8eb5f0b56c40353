#!/usr/bin/env python3
"""Plays Zorvel's games in a real headless Chromium, through each page's test hook.

For every game page (GAMES_DIR/*.html except the list page): the page loads with no console error
and no request outside the games folder; window.zorvelGame.play(true) raises the score and changes
the feedback; play(false) changes the feedback and does not raise the score; a typed answer that is
not a number (letters, empty, very long) gets feedback and no points; "再玩一次" (#again) brings the
score back to its start value; then right answers are played through the later levels until the
game ends, with no console error. All along, in a 1024x600 viewport, every answer box and button of
the round lies inside the viewport without scrolling, and every text shown writes a minus as −
(U+2212), never as a hyphen or another dash. The list page must link to every game and describe
each one in a line.

usage: play_games.py GAMES_DIR [PAGE.html ...]   (no pages: every page of the folder)
Runs as root and without a display: headless, --no-sandbox, a fresh temporary profile.
"""
import json
import os
import re
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

LIST_PAGE = "显示全部内容.html"
# A small laptop's screen: a round must be playable without scrolling.
VIEWPORT = (1024, 600)

# A hyphen or dash between two operands ("12 - 5", "（ ）-2", "x-1"), or right before a number
# after a sign or a bracket ("= -3"), is a minus written with the wrong character.
DASHES = "\\-\u2010-\u2015\ufe63\uff0d"
OPERAND_END = r"(?:[0-9)）\]］%％²³□]|(?<![A-Za-z])[A-Za-z])"
OPERAND_START = r"(?:[0-9(（\[□]|[A-Za-z](?![A-Za-z]))"
WRONG_MINUS = re.compile(rf"{OPERAND_END} *[{DASHES}] *{OPERAND_START}|(?:^|[=(（\[×÷+−<>＜＞，：\s])[{DASHES}](?=[0-9])",
                         re.MULTILINE)


def wrong_minus_signs(text):
    """The places in text where a hyphen or dash stands for a minus."""
    return [m.group(0) for m in WRONG_MINUS.finditer(text)]


def make_driver(profile):
    opts = webdriver.ChromeOptions()
    for path in ("/usr/bin/chromium", "/usr/lib/chromium/chromium"):
        if os.path.exists(path):
            opts.binary_location = path
            break
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--no-first-run", "--disable-extensions", "--disable-background-networking",
                "--window-size=1024,700", "--lang=zh-CN", f"--user-data-dir={profile}"):
        opts.add_argument(arg)
    opts.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver_path = "/usr/bin/chromedriver"
    service = Service(driver_path) if os.path.exists(driver_path) else Service()
    driver = webdriver.Chrome(service=service, options=opts)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": VIEWPORT[0], "height": VIEWPORT[1], "deviceScaleFactor": 1, "mobile": False})
    return driver


class Failure(Exception):
    pass


def check(cond, message):
    if not cond:
        raise Failure(message)


def page_problems(driver, games_dir):
    """Console errors and requests that leave the games folder, since the last call."""
    problems = []
    for entry in driver.get_log("browser"):
        if entry.get("level") == "SEVERE":
            problems.append("console error: " + entry.get("message", ""))
    root = games_dir.resolve().as_uri() + "/"
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") != "Network.requestWillBeSent":
            continue
        # The browser's own pages (its new-tab page at start-up) are not ours to judge.
        if message["params"].get("documentURL", "").startswith(("chrome:", "about:", "data:")):
            continue
        url = message["params"]["request"]["url"]
        if url.startswith(("data:", "about:", "blob:")):
            continue
        decoded = urllib.parse.unquote(url)
        if not (decoded.startswith(urllib.parse.unquote(root)) and "/../" not in decoded):
            problems.append("request outside the games folder: " + url)
    return problems


def hook(driver, what, *args):
    return driver.execute_script(f"return window.zorvelGame.{what}(...arguments);", *args)


def play(driver, correct):
    driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "Promise.resolve(window.zorvelGame.play(arguments[0])).then(() => done(null),"
        " (e) => done(String(e)));", correct)
    time.sleep(0.05)


def visible_inputs(driver):
    return [e for e in driver.find_elements(By.CSS_SELECTOR, "input[type=text], input:not([type])")
            if e.is_displayed() and e.is_enabled()]


OUT_OF_VIEW = """
const out = [];
for (const e of document.querySelectorAll('#stage input, #stage button, #again')) {
    const r = e.getBoundingClientRect();
    if (r.width === 0 || r.height === 0) continue;
    // where it sits on the page, whatever the page has scrolled to
    const top = r.top + scrollY, bottom = r.bottom + scrollY, left = r.left + scrollX, right = r.right + scrollX;
    if (top < 0 || left < 0 || bottom > innerHeight || right > innerWidth)
        out.push((e.textContent || e.getAttribute('aria-label') || e.tagName).trim() +
                 ' at ' + [left, top, right, bottom].map(Math.round).join(','));
}
return out;
"""

SHOWN_TEXT = """
return document.body.innerText + '\\n' +
    [...document.querySelectorAll('svg text')].map((t) => t.textContent).join('\\n');
"""


def check_round_shows_well(driver, moment):
    """The answer boxes and buttons fit the viewport, and the text writes its minus signs as −."""
    hidden = driver.execute_script(OUT_OF_VIEW)
    check(not hidden, f"{moment}: not inside the {VIEWPORT[0]}x{VIEWPORT[1]} viewport: " + "; ".join(hidden))
    wrong = wrong_minus_signs(driver.execute_script(SHOWN_TEXT))
    check(not wrong, f"{moment}: a minus written with a hyphen or dash: {wrong[:3]}")


def any_wrong_left(driver):
    """Whether a wrong answer can still be given (a train with one card left has none)."""
    return driver.execute_script("return document.querySelectorAll('#stage input, #stage button').length > 1;")


def play_game(driver, games_dir, page):
    driver.get(page.resolve().as_uri())
    for _ in range(50):
        if driver.execute_script("return !!(window.zorvelGame && window.zorvelGame.play);"):
            break
        time.sleep(0.1)
    else:
        raise Failure("window.zorvelGame.play is not defined")
    check_round_shows_well(driver, "the first round")
    start = hook(driver, "score")
    check(isinstance(start, (int, float)), f"score() is not a number: {start!r}")
    feedback = hook(driver, "feedback")

    play(driver, True)
    score = hook(driver, "score")
    check(score > start, f"a right answer did not raise the score ({start} -> {score})")
    after_right = hook(driver, "feedback")
    check(after_right != feedback and after_right.strip(), "a right answer showed no new feedback")

    check_round_shows_well(driver, "after a right answer")
    play(driver, False)
    check_round_shows_well(driver, "after a wrong answer")
    after_wrong = hook(driver, "feedback")
    check(after_wrong != after_right and after_wrong.strip(), "a wrong answer showed no new feedback")
    check(hook(driver, "score") <= score, "a wrong answer raised the score")

    # Whatever a child types into an answer box gets feedback and no points.
    for text in ("abc", "", "9" * 5000, "一二三", "3.5"):
        boxes = visible_inputs(driver)
        if not boxes:
            break
        before = hook(driver, "score")
        for box in boxes:
            box.clear()
        boxes[0].send_keys(text)
        driver.execute_script("document.getElementById('feedback').textContent = '';")
        boxes[0].send_keys(Keys.ENTER)
        time.sleep(0.05)
        check(hook(driver, "feedback").strip() != "", f"typing {text[:10]!r} gave no feedback")
        check(hook(driver, "score") <= before, f"typing {text[:10]!r} raised the score")

    again = driver.find_element(By.ID, "again")
    driver.execute_script("arguments[0].scrollIntoView();", again)
    if again.is_displayed():
        again.click()
    else:
        driver.execute_script("arguments[0].click();", again)
    time.sleep(0.05)
    check(hook(driver, "score") == start, "再玩一次 did not bring the score back")
    check(driver.execute_script("return arguments[0].textContent.trim();", again) == "再玩一次",
          "the #again button does not say 再玩一次")

    # Right answers all the way through the later, harder levels: each one counts, none breaks
    # the page (the console is checked afterwards).
    for k in range(120):
        before = hook(driver, "score")
        end = driver.find_elements(By.ID, "end")
        if end and end[0].is_displayed():
            break
        # every other answer wrong on the way, so that the long explanations are shown too
        if k % 2 == 1 and any_wrong_left(driver):
            play(driver, False)
            check_round_shows_well(driver, f"round {k + 1} of the play-through")
            end = driver.find_elements(By.ID, "end")
            if end and end[0].is_displayed():
                break
            before = hook(driver, "score")
        play(driver, True)
        check_round_shows_well(driver, f"round {k + 1} of the play-through")
        after = hook(driver, "score")
        check(after >= before, f"right answer {k + 1} lowered the score ({before} -> {after})")
        if after == before:
            break


def check_list(driver, games_dir, page):
    driver.get(page.resolve().as_uri())
    time.sleep(0.2)
    links = {urllib.parse.unquote(a.get_attribute("href") or "").rsplit("/", 1)[-1]
             for a in driver.find_elements(By.CSS_SELECTOR, "a[href]")}
    games = {p.name for p in games_dir.glob("*.html") if p.name != LIST_PAGE}
    missing = sorted(games - links)
    check(not missing, "the list page does not link to " + ", ".join(missing))
    bare = [a.text for a in driver.find_elements(By.CSS_SELECTOR, "a[href]")
            if not a.find_elements(By.TAG_NAME, "small") or not a.find_element(By.TAG_NAME, "small").text.strip()]
    check(not bare, "the list page does not describe " + ", ".join(bare))
    wrapped = driver.execute_script(
        "return [...document.querySelectorAll('a small')].filter((e) =>"
        " e.offsetHeight > 1.8 * parseFloat(getComputedStyle(e).fontSize)).map((e) => e.textContent);")
    check(not wrapped, "these descriptions take more than one line: " + ", ".join(wrapped))


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    games_dir = Path(argv[1])
    pages = [games_dir / name for name in argv[2:]] or sorted(games_dir.glob("*.html"))
    failed = passed = 0
    with tempfile.TemporaryDirectory(prefix="zorvel-games-") as profile:
        driver = make_driver(profile)
        try:
            for page in pages:
                try:
                    check(page.is_file(), f"no such page {page}")
                    page_problems(driver, games_dir)  # forget what came before this page
                    if page.name == LIST_PAGE:
                        check_list(driver, games_dir, page)
                    else:
                        play_game(driver, games_dir, page)
                    problems = page_problems(driver, games_dir)
                    check(not problems, "; ".join(problems))
                    print(f"ok   {page.name}")
                    passed += 1
                except Exception as e:  # one broken page must not hide the others
                    print(f"FAIL {page.name}: {e}")
                    failed += 1
        finally:
            driver.quit()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
