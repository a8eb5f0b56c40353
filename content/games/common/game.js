/* Zorvel games: shared helpers. A game page includes
       <link rel="stylesheet" href="common/game.css">
       <script src="common/game.js"></script>
   and then its own inline script. Everything lives on window.ZG:

   ZG.randInt(m, n)       a whole number drawn uniformly from m to n, both included
   ZG.shuffle(list)       shuffles list in place and returns it
   ZG.pick(list)          one element of list at random
   ZG.readWhole(text)     a typed answer -> {value: n} for a whole number 0..999999 (spaces and
                          full-width digits allowed), else {error: a hint for the child}
   ZG.h(tag, attrs, ...children)
                          makes an element; attrs: class, id, text, html, on<event> handlers,
                          any other attribute; children: elements or strings
   ZG.svg(markup)         an inline SVG element from its markup (no files, no network)
   ZG.choices(parent, labels, onChoose, opts)
                          big choice buttons (labels: strings or elements); onChoose(index, label).
                          The first button takes the focus; arrow keys move it, Enter presses.
                          Keys 1..9 press the n-th button unless opts.numberKeys === false (use
                          that when the labels are numbers themselves).
   ZG.onEnter(input, fn)  calls fn when Enter is pressed in input
   ZG.start(opts) -> game builds the page (title bar with score and level, goal line, progress
                          dots, stage, feedback, end screen with "再玩一次") and starts:
       opts.title, opts.goal     texts of the title bar and the goal line
       opts.levels               how many levels; opts.roundsPerLevel: rounds in each level
       opts.round(game)          draws the current round into game.stage (called for each round)
       opts.reset(game)          optional: clears the game's own state before a (re)start
       opts.endText(game)        optional: a line for the end screen
       opts.maxScore             optional: the score for three stars (default: all rounds right)
   game.stage                    the element a round is drawn into (emptied before each round)
   game.level, game.round        current level (1..levels) and round in it (1..roundsPerLevel)
   game.score, game.rightCount, game.answered, game.over
   game.right(text, points)      a right answer: adds points (default 1), green text, next round
   game.wrong(text)              a wrong answer: red text with the explanation, next round
   game.say(text)                a neutral hint (e.g. for letters typed): counts nothing
   game.feedback(text, ok)       shows text only (ok true: green, false: red, else neutral)
   game.addScore(n)              adds points without moving on
   game.next(ok)                 marks the round (ok: right or wrong) and draws the next round,
                                 the next level or the end screen
   game.finish()                 shows the end screen now
   game.restart()                starts afresh (the #again button)
   ZG.hook(play)                 window.zorvelGame = {play, score, feedback} for the browser test:
                                 score() reads #score, feedback() reads #feedback
   Elements made by ZG.start: #score, #level, #progress, #stage, #feedback, #end, #again (in the
   title bar, always shown) and #again-end (on the end screen).
*/
(function () {
    "use strict";
    const ZG = {};

    ZG.randInt = function (m, n) {
        return m + Math.floor(Math.random() * (n - m + 1));
    };
    ZG.shuffle = function (list) {
        for (let i = list.length - 1; i > 0; i--) {
            const j = Math.floor(Math.random() * (i + 1));
            [list[i], list[j]] = [list[j], list[i]];
        }
        return list;
    };
    ZG.pick = function (list) {
        return list[Math.floor(Math.random() * list.length)];
    };

    ZG.readWhole = function (text) {
        let s = String(text == null ? "" : text).replace(/[\uFF10-\uFF19]/g,
            (c) => String.fromCharCode(c.charCodeAt(0) - 0xFF10 + 48)).replace(/[\s\u3000]/g, "");
        if (s === "") return { error: "还没有填答案哦，请输入一个数。" };
        if (!/^[0-9]+$/.test(s)) return { error: "答案只要写数字，请再试一次。" };
        s = s.replace(/^0+(?=\d)/, "");
        if (s.length > 6) return { error: "这个数太大了，请再看看题目。" };
        return { value: Number(s) };
    };

    ZG.h = function (tag, attrs, ...children) {
        const e = document.createElement(tag);
        for (const [k, v] of Object.entries(attrs || {})) {
            if (k === "text") e.textContent = v;
            else if (k === "html") e.innerHTML = v;
            else if (k === "class") e.className = v;
            else if (k.startsWith("on") && typeof v === "function") e.addEventListener(k.slice(2), v);
            else e.setAttribute(k, v);
        }
        for (const c of children) e.append(c);
        return e;
    };

    ZG.svg = function (markup) {
        const box = document.createElement("div");
        box.innerHTML = markup.trim();
        return box.firstElementChild;
    };

    let activeChoices = [];
    let numberKeys = true;
    ZG.choices = function (parent, labels, onChoose, opts) {
        numberKeys = !(opts && opts.numberKeys === false);
        const row = ZG.h("div", { class: "zg-choices" });
        activeChoices = labels.map((label, i) => {
            const b = ZG.h("button", { class: "zg-choice", type: "button", "data-index": i });
            if (label instanceof Node) b.append(label); else b.textContent = label;
            b.addEventListener("click", () => onChoose(i, label));
            row.append(b);
            return b;
        });
        parent.append(row);
        if (activeChoices.length) activeChoices[0].focus();
        return activeChoices;
    };
    document.addEventListener("keydown", (ev) => {
        const t = ev.target;
        if (t && (t.tagName === "INPUT" || t.tagName === "TEXTAREA")) return;
        const at = activeChoices.indexOf(document.activeElement);
        const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[ev.key];
        if (step && activeChoices.length) {
            ev.preventDefault();
            const n = activeChoices.length;
            activeChoices[((at < 0 ? 0 : at + step) % n + n) % n].focus();
            return;
        }
        if (numberKeys && ev.key >= "1" && ev.key <= "9") {
            const b = activeChoices[Number(ev.key) - 1];
            if (b && b.isConnected && !b.disabled) { ev.preventDefault(); b.click(); }
        }
    });

    ZG.onEnter = function (input, fn) {
        input.addEventListener("keydown", (ev) => {
            if (ev.key === "Enter") { ev.preventDefault(); fn(); }
        });
    };

    ZG.start = function (opts) {
        const total = opts.levels * opts.roundsPerLevel;
        const scoreEl = ZG.h("span", { id: "score", text: "0" });
        const levelEl = ZG.h("span", { id: "level", text: "1" });
        // Starting afresh is always at hand in the title bar; the end screen offers it again.
        const again = ZG.h("button", { id: "again", class: "zg-btn zg-again", type: "button", text: "再玩一次" });
        const againEnd = ZG.h("button", { id: "again-end", class: "zg-btn", type: "button", text: "再玩一次" });
        const bar = ZG.h("header", { class: "zg-bar" }, ZG.h("h1", { text: opts.title }),
            ZG.h("span", { class: "zg-stat" }, "第 ", levelEl, " 关"),
            ZG.h("span", { class: "zg-stat" }, "得分：", scoreEl), again);
        const progress = ZG.h("div", { id: "progress", class: "zg-progress" });
        const stage = ZG.h("div", { id: "stage", class: "zg-stage" });
        const feedbackEl = ZG.h("div", { id: "feedback", class: "zg-feedback", "aria-live": "polite" });
        const endText = ZG.h("p", { id: "end-text" });
        const stars = ZG.h("div", { class: "zg-stars" });
        const endEl = ZG.h("section", { id: "end", class: "zg-end" }, ZG.h("h2", { text: "游戏结束" }),
            stars, endText, againEnd);
        const main = ZG.h("main", { class: "zg-main" },
            ZG.h("p", { class: "zg-goal", text: opts.goal }), progress, feedbackEl, stage, endEl);
        document.body.append(bar, main);

        const game = { stage: stage };
        const dots = [];
        for (let i = 0; i < total; i++) {
            const d = ZG.h("span", { class: "zg-dot" });
            dots.push(d);
            progress.append(d);
        }

        game.feedback = function (text, ok) {
            feedbackEl.textContent = text;
            feedbackEl.className = "zg-feedback" + (ok === true ? " zg-right" : ok === false ? " zg-wrong" : "");
        };
        game.say = function (text) { game.feedback(text); };
        game.addScore = function (n) {
            game.score += n;
            scoreEl.textContent = String(game.score);
        };
        function draw() {
            levelEl.textContent = String(game.level);
            stage.replaceChildren();
            activeChoices = [];
            opts.round(game);
        }
        game.next = function (ok) {
            if (game.over) return;
            const index = (game.level - 1) * opts.roundsPerLevel + game.round - 1;
            if (dots[index]) dots[index].className = "zg-dot " + (ok ? "zg-dot-right" : "zg-dot-wrong");
            if (game.round < opts.roundsPerLevel) {
                game.round++;
            } else if (game.level < opts.levels) {
                game.level++;
                game.round = 1;
                game.feedback(feedbackEl.textContent + "  进入第 " + game.level + " 关！",
                    feedbackEl.classList.contains("zg-right") ? true
                        : feedbackEl.classList.contains("zg-wrong") ? false : undefined);
            } else {
                game.finish();
                return;
            }
            draw();
        };
        game.right = function (text, points) {
            if (game.over) return;
            game.rightCount++;
            game.answered++;
            game.addScore(points === undefined ? 1 : points);
            game.feedback(text, true);
            game.next(true);
        };
        game.wrong = function (text) {
            if (game.over) return;
            game.answered++;
            game.feedback(text, false);
            game.next(false);
        };
        game.finish = function () {
            game.over = true;
            stage.replaceChildren();
            activeChoices = [];
            const best = opts.maxScore || total;
            const share = best > 0 ? game.score / best : 0;
            const n = share >= 0.9 ? 3 : share >= 0.6 ? 2 : share > 0 ? 1 : 0;
            stars.textContent = "★".repeat(n) + "☆".repeat(3 - n);
            endText.textContent = "你一共得了 " + game.score + " 分。" + (opts.endText ? opts.endText(game) : "");
            endEl.classList.add("zg-show");
            againEnd.focus();
        };
        game.restart = function () {
            game.level = 1;
            game.round = 1;
            game.score = 0;
            game.rightCount = 0;
            game.answered = 0;
            game.over = false;
            scoreEl.textContent = "0";
            endEl.classList.remove("zg-show");
            for (const d of dots) d.className = "zg-dot";
            game.feedback("");
            if (opts.reset) opts.reset(game);
            draw();
        };
        again.addEventListener("click", () => game.restart());
        againEnd.addEventListener("click", () => game.restart());
        game.restart();
        return game;
    };

    ZG.hook = function (play) {
        window.zorvelGame = {
            play: play,
            score: () => Number(document.getElementById("score").textContent),
            feedback: () => document.getElementById("feedback").textContent,
        };
    };

    window.ZG = ZG;
})();
