#!/usr/bin/env python3
"""Checks the mathematics of the games in a real headless Chromium.

Each game draws its questions at random and works out its own answers. Here every drawn question
is solved again from the text the child sees, by arithmetic of our own in Python, and compared
with the game's answer; the five-digit readings are checked against a second way of reading.
Every loop that draws until a drawing suits is run over the whole range it draws from, with a
Math.random that gives up after a budget of draws, so a loop that never ends fails instead of
freezing the page. Then each game is played to its end screen through its hook (all right, all
wrong), and once with the keyboard, typing the answer that Python worked out.

usage: check_game_maths.py GAMES_DIR
Runs as root and without a display: headless, --no-sandbox, a fresh temporary profile.
"""
import os
import re
import sys
import tempfile
import time
import unittest
from fractions import Fraction
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

GAMES_DIR = None
DRIVER = None
DRAWS = 300  # questions drawn from every question maker


def setUpModule():
    global DRIVER, PROFILE
    PROFILE = tempfile.TemporaryDirectory(prefix="zorvel-maths-")
    opts = webdriver.ChromeOptions()
    for path in ("/usr/bin/chromium", "/usr/lib/chromium/chromium"):
        if os.path.exists(path):
            opts.binary_location = path
            break
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--no-first-run", "--disable-extensions", "--window-size=1024,700",
                f"--user-data-dir={PROFILE.name}"):
        opts.add_argument(arg)
    driver_path = "/usr/bin/chromedriver"
    service = Service(driver_path) if os.path.exists(driver_path) else Service()
    DRIVER = webdriver.Chrome(service=service, options=opts)


def tearDownModule():
    DRIVER.quit()
    PROFILE.cleanup()


def open_game(title):
    DRIVER.get((GAMES_DIR / f"{title}.html").resolve().as_uri())
    for _ in range(50):
        if DRIVER.execute_script("return !!window.zorvelGame;"):
            return
        time.sleep(0.1)
    raise AssertionError(f"{title}: window.zorvelGame never appeared")


def js(script, *args):
    return DRIVER.execute_script(script, *args)


def draws(expression):
    """Runs a question maker DRAWS times in the page; expression must give a plain object."""
    return js(f"const out = []; for (let i = 0; i < {DRAWS}; i++) out.push({expression}); return out;")


# Math.random replaced by one that counts its calls and throws after `budget` of them in one
# call of the function under test: a drawing loop that never ends fails the test instead of
# hanging the page. Runs fn(value) for every value and returns [value, result or error text].
BOUNDED = """
const [fn, values, budget] = arguments;
const real = Math.random;
let calls = 0;
Math.random = () => { if (++calls > budget) throw new Error("still drawing after " + budget + " draws"); return real(); };
const out = [];
try {
    for (const v of values) {
        calls = 0;
        try { out.push([v, eval(fn)(v)]); } catch (e) { out.push([v, String(e)]); }
    }
} finally { Math.random = real; }
return out;
"""


def bounded(fn, values, budget=10000):
    """fn (the text of a function of the page) run for every value with a bounded Math.random."""
    return js(BOUNDED, fn, list(values), budget)


def solve(table, text):
    """The answer of a question by the one row of table whose pattern matches its text."""
    hits = [(rx, f) for rx, f in table if re.fullmatch(rx, text)]
    if len(hits) != 1:
        raise AssertionError(f"{len(hits)} patterns match {text!r}")
    rx, f = hits[0]
    return f(*[int(g) if g is not None else 0 for g in re.fullmatch(rx, text).groups()])


def exact(numerator, denominator):
    """A quotient that a question promises to come out whole."""
    q = Fraction(numerator, denominator)
    if q.denominator != 1:
        raise AssertionError(f"{numerator} / {denominator} is not whole")
    return int(q)


# ---- 小时、分、秒综合练习 ----------------------------------------------------------------------

def minutes_of(h, m):
    return h * 60 + m


TIME_TABLE = [
    (r"(\d+) 时 = （　） 分", lambda a: a * 60),
    (r"(\d+) 分 = （　） 秒", lambda a: a * 60),
    (r"(\d+) 分 = （　） 时", lambda a: exact(a, 60)),
    (r"(\d+) 秒 = （　） 分", lambda a: exact(a, 60)),
    (r"(\d+) 时 (\d+) 分 = （　） 分", lambda a, b: a * 60 + b),
    (r"(\d+) 分 (\d+) 秒 = （　） 秒", lambda a, b: a * 60 + b),
    (r"(\d+) 分 = (\d+) 时 （　） 分", lambda t, a: t - a * 60),
    (r"(\d+) 秒 = (\d+) 分 （　） 秒", lambda t, a: t - a * 60),
    (r"从 (\d+)时(?:(\d+)分)? 到 (\d+)时(?:(\d+)分)?，经过了多少分？",
     lambda h1, m1, h2, m2: minutes_of(h2, m2) - minutes_of(h1, m1)),
    (r"跑一圈，小红用了 (\d+) 分 (\d+) 秒，小刚用了 (\d+) 秒。小红比小刚多用了几秒？",
     lambda a, b, c: a * 60 + b - c),
]

# ---- 计算应用题 and 复合应用题 -----------------------------------------------------------------

STORY_TABLE = [
    (r"每盒有 (\d+) 支铅笔，(\d+) 盒一共有多少支？", lambda a, b: a * b),
    (r"(\d+) 个苹果平均分给 (\d+) 个小朋友，每人分到几个？", exact),
    (r"三（1）班有 (\d+) 个同学，每 (\d+) 人一组，可以分成几组？", exact),
    (r"小明有 (\d+) 张画片，送给小红 (\d+) 张，还剩多少张？", lambda a, b: a - b),
    (r"一辆汽车每小时行 (\d+) 千米，(\d+) 小时行多少千米？", lambda a, b: a * b),
    (r"图书室有 (\d+) 本书，平均放在 (\d+) 个书架上，每个书架放多少本？", exact),
    (r"果园里有苹果树 (\d+) 棵，梨树的棵数是苹果树的 (\d+) 倍。梨树有多少棵？", lambda a, b: a * b),
    (r"妈妈买了 (\d+) 个鸡蛋，是买的鸭蛋个数的 (\d+) 倍。买了多少个鸭蛋？", exact),
    (r"商店有 (\d+) 箱牛奶，每箱 (\d+) 盒，卖出了 (\d+) 盒，还剩多少盒？", lambda a, b, c: a * b - c),
    (r"一件上衣 (\d+) 元，一条裤子比上衣便宜 (\d+) 元。买一套（上衣和裤子）一共要多少元？",
     lambda a, b: a + (a - b)),
    (r"小明买了 (\d+) 本练习本，每本 (\d+) 元，付给售货员 100 元，应找回多少元？", lambda n, p: 100 - n * p),
    (r"王老师买了 (\d+) 盒彩笔，每盒 (\d+) 支，平均分给 (\d+) 个小组，每组分到几支？",
     lambda a, b, c: exact(a * b, c)),
    (r"一本故事书 (\d+) 元，一支钢笔 (\d+) 元。买 (\d+) 本故事书和 \3 支钢笔，一共要多少元？",
     lambda a, b, c: a * c + b * c),
    (r"果园里有苹果树 (\d+) 行，每行 (\d+) 棵；梨树比苹果树少 (\d+) 棵。梨树有多少棵？", lambda a, b, c: a * b - c),
    (r"(\d+) 本练习本 (\d+) 元。照这样，买 (\d+) 本要多少元？", lambda n, p, m: exact(p * m, n)),
    (r"食堂运来 (\d+) 袋大米，每袋 (\d+) 千克，吃了 (\d+) 袋。还剩多少千克？", lambda k, w, s: k * w - s * w),
    (r"一批货物，每天运 (\d+) 吨，(\d+) 天运完。如果每天运 (\d+) 吨，几天运完？", lambda a, t, c: exact(a * t, c)),
    (r"两筐苹果一共 (\d+) 千克，第一筐比第二筐多 (\d+) 千克。第一筐有多少千克？", lambda s, d: exact(s + d, 2)),
    (r"(\d+) 台机器 (\d+) 小时生产 (\d+) 个零件。平均每台机器每小时生产多少个？", lambda m, h, n: exact(n, m * h)),
    (r"养鸡场里鸭的只数是鸡的 (\d+) 倍，鸡和鸭一共有 (\d+) 只。鸡有多少只？", lambda k, n: exact(n, k + 1)),
    (r"服装厂原计划每天做 (\d+) 套衣服，(\d+) 天完成。实际每天多做 (\d+) 套，实际几天完成？",
     lambda p, d, m: exact(p * d, p + m)),
    (r"甲乙两地相距 (\d+) 千米。两辆汽车同时从两地相对开出，甲车每小时行 (\d+) 千米，乙车每小时行 (\d+) 千米。"
     r"几小时后两车相遇？", lambda dist, a, b: exact(dist, a + b)),
    (r"学校买了 (\d+) 个足球和 (\d+) 个篮球，每个都是 (\d+) 元。付了 (\d+) 元，应找回多少元？",
     lambda n1, n2, p, paid: paid - p * (n1 + n2)),
    (r"(\d+) 个班去植树，每班分成 (\d+) 个小组，每个小组种 (\d+) 棵。一共种了多少棵？", lambda r, k, e: r * k * e),
]

# ---- 棱柱体的体积 ----------------------------------------------------------------------------

VOLUME_TABLE = [
    (r"一个正方体的棱长是 (\d+) 分米，它的体积是多少立方分米？", lambda a: a ** 3),
    (r"一个长方体长 (\d+) 厘米、宽 (\d+) 厘米、高 (\d+) 厘米，它的体积是多少立方厘米？", lambda a, b, h: a * b * h),
    (r"一个纸盒长 (\d+) 厘米、宽 (\d+) 厘米、高 (\d+) 厘米，它的体积是多少立方厘米？", lambda a, b, h: a * b * h),
    (r"一个长方体的体积是 (\d+) 立方分米，长 (\d+) 分米、宽 (\d+) 分米。它的高是多少分米？",
     lambda v, a, b: exact(v, a * b)),
    (r"一个五棱柱的底面积是 (\d+) 平方厘米，高是 (\d+) 厘米，它的体积是多少立方厘米？", lambda s, h: s * h),
    (r"一个三棱柱的底面是直角三角形，两条直角边分别是 (\d+) 厘米和 (\d+) 厘米，三棱柱的高是 (\d+) 厘米。体积是多少立方厘米？",
     lambda p, q, h: exact(p * q * h, 2)),
    (r"一条水渠的横截面是梯形，上底 (\d+) 米、下底 (\d+) 米、高 (\d+) 米，水渠长 (\d+) 米。它能装多少立方米的水？",
     lambda u, d, t, length: exact((u + d) * t * length, 2)),
    (r"一个长方体鱼缸长 (\d+) 分米、宽 (\d+) 分米，里面的水深 (\d+) 分米。鱼缸里有多少升水？",
     lambda a, b, h: a * b * h),  # 1 立方分米 = 1 升
]

# ---- equations -------------------------------------------------------------------------------


def equation_sides(text):
    """The two sides of an equation as we write it for children, as functions of x."""
    expr = text.replace("−", "-").replace("×", "*").replace("÷", "/")
    expr = re.sub(r"(\d+(?:\.\d+)?)", r"Fraction('\1')", expr)
    expr = re.sub(r"\)\s*x", ")*x", expr)          # 3x, 0.5x
    expr = re.sub(r"\)\s*\(", ")*(", expr)          # 3(x + 2)
    left, right = expr.split("=")
    return (lambda x: eval(left, {"Fraction": Fraction, "x": x}),
            lambda x: eval(right, {"Fraction": Fraction, "x": x}))


def check_solution(test, text, x):
    left, right = equation_sides(text)
    test.assertEqual(left(x), right(x), f"x = {x} does not solve {text}")
    # one solution only: the two sides must not move together
    test.assertNotEqual(left(x + 1) - right(x + 1), 0, f"{text} does not fix x")


# ---- five-digit readings ---------------------------------------------------------------------

CN = "零一二三四五六七八九"


def reading_by_places(n):
    """A second way to read 10000..99999: every place with its unit, then the zero rules."""
    units = ["万", "千", "百", "十", ""]
    s = "".join(CN[int(d)] + (u if d != "0" else "") for d, u in zip(str(n), units))
    s = re.sub("零+", "零", s)   # a run of zeros is read once
    return s.rstrip("零")         # zeros at the end are not read


class FiveDigitNumbers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        open_game("5位数读法比大小")

    def test_readings_of_known_numbers(self):
        cases = {10000: "一万", 10010: "一万零一十", 30506: "三万零五百零六", 30050: "三万零五十",
                 45000: "四万五千", 20001: "二万零一", 70600: "七万零六百", 11011: "一万一千零一十一",
                 99999: "九万九千九百九十九", 80000: "八万", 60708: "六万零七百零八", 40015: "四万零一十五"}
        got = js("return arguments[0].map(reading);", list(cases))
        self.assertEqual(dict(zip(cases, got)), cases)

    def test_every_five_digit_reading_agrees_with_reading_by_places(self):
        got = js("const out = []; for (let n = 10000; n <= 99999; n++) out.push(reading(n)); return out;")
        wrong = [(n, r) for n, r in zip(range(10000, 100000), got) if r != reading_by_places(n)]
        self.assertEqual(wrong[:5], [])

    def test_contest_pairs_differ_where_the_level_says(self):
        first_place = {1: {0, 1}, 2: {1, 2}, 3: {2, 3, 4}}
        for level, places in first_place.items():
            for a, b in draws(f"pair({level})"):
                self.assertTrue(10000 <= a <= 99999 and 10000 <= b <= 99999, (a, b))
                if a == b:
                    continue
                i = next(i for i in range(5) if str(a)[i] != str(b)[i])
                self.assertIn(i, places, (level, a, b))
                sign = "＞" if a > b else "＜"
                self.assertIn(f"所以 {a} {sign} {b}。", js("return why(arguments[0], arguments[1]);", a, b))

    def test_look_alikes_end_for_every_five_digit_number(self):
        # 99999 and 10000 have no other arrangement of their digits: the choices must still come
        got = bounded("(n) => lookAlikes(n, 2)", range(10000, 100000))
        wrong = [(n, others) for n, others in got
                 if not (isinstance(others, list) and len(set(others)) == 2
                         and all(10000 <= m <= 99999 and m != n for m in others))]
        self.assertEqual(wrong[:5], [])

    def test_look_alike_choices_are_other_five_digit_numbers(self):
        for n, others in draws("(() => { const n = tricky(); return [n, lookAlikes(n, 2)]; })()"):
            self.assertEqual(len(set(others)), 2)
            for m in others:
                self.assertTrue(10000 <= m <= 99999 and m != n, (n, m))


class GradeOneDrawings(unittest.TestCase):
    """The grade-1 games draw until a drawing suits: every such draw ends and is right."""

    def test_bear_cakes_cut_unequally_look_unequal(self):
        open_game("小熊分饼")
        for n, angles in bounded("(n) => unequalCut(n)", [n for n in range(2, 7) for _ in range(200)]):
            self.assertIsInstance(angles, list, (n, angles))
            self.assertEqual(len(angles), n)
            self.assertAlmostEqual(sum(angles), 360)
            self.assertGreaterEqual(max(angles), 1.8 * min(angles) - 1e-9, angles)

    def test_bears_share_cookies_by_counting(self):
        open_game("小熊分饼")
        js("document.getElementById('again').click();")
        for _ in range(8):  # through level 1 and 2 to the cookies of level 3
            js("window.zorvelGame.play(true);")
        for _ in range(4):
            self.assertEqual(js("return document.querySelector('#level').textContent;"), "3")
            ask = DRIVER.find_element(By.CSS_SELECTOR, ".ask").text
            total, bears = map(int, re.match(r"(\d+)块饼干，(\d+)只小熊", ask).groups())
            self.assertEqual(total, len(DRIVER.find_elements(By.CSS_SELECTOR, "svg[aria-label$='块饼干'] > circle[r='23']")))
            labels = [int(b.text) for b in DRIVER.find_elements(By.CSS_SELECTOR, ".zg-choice")]
            self.assertIn(total // bears, labels)
            self.assertEqual(total % bears, 0, ask)
            js("window.zorvelGame.play(true);")
            said = js("return window.zorvelGame.feedback();")
            self.assertIn(" + ".join([str(total // bears)] * bears) + f" = {total}", said)
            self.assertNotRegex(said, r"分之|/")  # no fractions in grade 1

    def test_other_drawing_loops_end(self):
        open_game("10以内的加减法")
        for answer, got in bounded("(a) => options(a)", [a for a in range(0, 11) for _ in range(50)]):
            self.assertIsInstance(got, list, (answer, got))
            self.assertEqual(len(set(got)), 4)
            self.assertIn(answer, got)
            self.assertTrue(all(0 <= v <= 10 for v in got), got)
        open_game("5位数读法比大小")
        for level, (a, b) in bounded("(level) => pair(level)", [1, 2, 3] * 300):
            self.assertTrue(10000 <= a <= 99999 and 10000 <= b <= 99999, (level, a, b))


class TimeUnits(unittest.TestCase):
    def test_every_question_has_the_answer_worked_out_from_its_text(self):
        open_game("小时、分、秒综合练习")
        for level in (1, 2, 3):
            for q in draws(f"makeQuestion({level})"):
                self.assertEqual(solve(TIME_TABLE, q["text"]), q["answer"], q["text"])
                self.assertGreater(q["answer"], 0, q["text"])
                if q.get("clocks"):
                    # the two clocks show the times that the question names
                    start, end = q["clocks"]
                    self.assertEqual(end - start, q["answer"], q["text"])
                    shown = re.findall(r"(\d+)时(?:(\d+)分)?", q["text"])
                    self.assertEqual([minutes_of(int(h), int(m or 0)) for h, m in shown], [start, end])


class StoryProblems(unittest.TestCase):
    def test_every_story_has_the_answer_worked_out_from_its_text(self):
        for title in ("计算应用题", "复合应用题"):
            open_game(title)
            for level in ("level1", "level2", "level3"):
                count = js(f"return {level}.length;")
                for i in range(count):
                    for q in draws(f"{level}[{i}]()"):
                        self.assertEqual(solve(STORY_TABLE, q["text"]), q["answer"], q["text"])
                        self.assertGreater(q["answer"], 0, q["text"])
                        # the reckoning shown after the answer ends with that answer
                        self.assertRegex(q["why"], rf"= {q['answer']}（[^）]+）$", q["text"])


class PrismVolumes(unittest.TestCase):
    def test_every_volume_is_worked_out_from_the_text_or_the_drawing(self):
        open_game("棱柱体的体积")
        for level in range(3):
            for i in range(js(f"return makers[{level}].length;")):
                for q in draws(f"makers[{level}][{i}]()"):
                    if q["text"].startswith("这个长方体是用棱长 1 厘米的小正方体搭成的"):
                        # the numbers are in the picture: count the lines between the unit cubes
                        a, b, h = map(int, re.match(r"每层有 (\d+) × (\d+) = \d+ 个小正方体，有 (\d+) 层", q["why"]).groups())
                        self.assertEqual(q["shape"].count('stroke-width="1.2"'), 2 * ((a - 1) + (b - 1) + (h - 1)))
                        self.assertEqual(q["answer"], a * b * h)
                        continue
                    self.assertEqual(solve(VOLUME_TABLE, q["text"]), q["answer"], q["text"])
                    # every length that the problem gives is written on the drawing too
                    labels = "".join(re.findall(r">([^<]*)</text>", q["shape"]))
                    for n in re.findall(r"(\d+) (?:厘米|分米|米)", q["text"]):
                        self.assertIn(n, labels, q["text"])


class Equations(unittest.TestCase):
    def test_unknown_x_equations_have_the_solution_the_game_expects(self):
        open_game("求未知数x")
        for level in (1, 2, 3):
            for q in draws(f"makeEquation({level})"):
                x = Fraction(q["x"], 10)  # the game keeps x in tenths
                self.assertGreater(x, 0, q["text"])
                check_solution(self, q["text"], x)
                self.assertTrue(q["steps"].endswith("= " + js("return tenths(arguments[0]);", q["x"])), q)

    def test_linear_equations_have_the_solution_the_game_expects(self):
        open_game("解一元方程")
        for level in (1, 2, 3):
            for q in draws(f"makeEquation({level})"):
                self.assertIsInstance(q["x"], int, q["text"])
                self.assertGreater(q["x"], 0, q["text"])
                check_solution(self, q["text"], Fraction(q["x"]))

    def test_typed_decimals_are_read_to_the_tenth(self):
        open_game("求未知数x")
        cases = {"4.7": 47, "４．７": 47, "12": 120, "3.50": 35, "x=2.5": 25, " 8 ": 80, "007": 70}
        got = js("return arguments[0].map((t) => readTenths(t).tenths);", list(cases))
        self.assertEqual(dict(zip(cases, got)), cases)
        # more than one decimal place is a wrong answer; letters, signs and nothing get a hint
        self.assertIsNone(js("return readTenths('2.55').tenths === 25 ? 25 : null;"))
        for text in ("", "abc", "-3", "1.2.3", "9" * 40):
            self.assertTrue(js("return !!readTenths(arguments[0]).error;", text), text)


class Multiples(unittest.TestCase):
    def test_every_board_hides_exactly_four_multiples(self):
        open_game("倍数")
        for level in (1, 2, 3):
            boards = draws(f"(() => {{ const t = makeTask({level}); const b = makeBoard(t);"
                           " return {html: t.html, max: t.max, board: b, is: b.map(t.is), why: b.map(t.why)}; })()")
            for t in boards:
                ks = [int(k) for k in re.findall(r'class="k">(\d+)<', t["html"])]
                board = t["board"]
                self.assertEqual(len(set(board)), 12, t)
                self.assertTrue(all(1 <= n <= t["max"] for n in board), t)
                truth = [all(n % k == 0 for k in ks) for n in board]
                self.assertEqual(truth, t["is"], t["html"])
                self.assertEqual(sum(truth), 4, t)
                for n, why, yes in zip(board, t["why"], truth):
                    m = re.search(r"(\d+) ÷ (\d+) = (\d+)……(\d+)", why)
                    if m:  # a remainder shown must be the true one
                        a, k, q, r = map(int, m.groups())
                        self.assertEqual((a, q * k + r, divmod(a, k)), (n, n, (q, r)), why)
                        self.assertFalse(yes, why)


class WholeGames(unittest.TestCase):
    """Each game played to its end screen through the real buttons."""

    GAMES = {"小时、分、秒综合练习": 240, "计算应用题": 240, "5位数读法比大小": 240, "复合应用题": 240,
             "求未知数x": 240, "解一元方程": 240, "棱柱体的体积": 240, "倍数": 600}

    def play_to_end(self, correct):
        for _ in range(100):
            if js("return document.getElementById('end').classList.contains('zg-show');"):
                return
            js("window.zorvelGame.play(arguments[0]);", correct)
        self.fail("the end screen never came")

    def test_all_right_gives_the_full_score_and_three_stars(self):
        for title, best in self.GAMES.items():
            open_game(title)
            self.play_to_end(True)
            self.assertEqual(js("return window.zorvelGame.score();"), best, title)
            self.assertEqual(js("return document.querySelector('.zg-stars').textContent;"), "★★★", title)

    def test_all_wrong_gives_nothing_and_again_starts_afresh(self):
        for title in self.GAMES:
            open_game(title)
            self.play_to_end(False)
            self.assertEqual(js("return window.zorvelGame.score();"), 0, title)
            self.assertEqual(js("return document.querySelector('.zg-stars').textContent;"), "☆☆☆", title)
            self.assertTrue(js("return window.zorvelGame.feedback();").startswith("不对哦"), title)
            js("document.getElementById('again').click();")
            self.assertFalse(js("return document.getElementById('end').classList.contains('zg-show');"), title)
            self.assertEqual(js("return document.querySelector('#level').textContent;"), "1", title)
            self.assertEqual(js("return document.querySelectorAll('.zg-dot-right, .zg-dot-wrong').length;"), 0, title)

    def test_keyboard_alone_answers_a_question(self):
        for title, table in (("小时、分、秒综合练习", TIME_TABLE), ("计算应用题", STORY_TABLE),
                             ("复合应用题", STORY_TABLE)):
            open_game(title)
            text = DRIVER.find_element(By.CSS_SELECTOR, ".zg-question").text
            # the answer box has the focus: type Python's answer and press Enter
            DRIVER.switch_to.active_element.send_keys(str(solve(table, text)), Keys.ENTER)
            self.assertEqual(js("return window.zorvelGame.score();"), 10, f"{title}: {text}")
        open_game("5位数读法比大小")
        DRIVER.switch_to.active_element.send_keys("1")
        self.assertNotEqual(js("return window.zorvelGame.feedback();"), "")
        open_game("倍数")
        # the first bubble has the focus; the arrow key moves to the second, Enter pops it
        DRIVER.switch_to.active_element.send_keys(Keys.ARROW_RIGHT, Keys.ENTER)
        popped = js("return [...document.querySelectorAll('.bubble')].map((b) => b.disabled);")
        self.assertEqual(popped, [False, True] + [False] * 10)
        self.assertNotEqual(js("return window.zorvelGame.feedback();"), "")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    GAMES_DIR = Path(sys.argv.pop(1))
    unittest.main(verbosity=1)
