// SPDX-License-Identifier: GPL-3.0-or-later
// The watch's page: asks the program for its newest answers every second and shows them. Every
// text from the system goes in as text, never as markup.
"use strict";

(function () {
    const data = JSON.parse(document.getElementById("texts").textContent);
    const lang = document.documentElement.lang;
    const kPollMs = 1000;
    const kShownEvents = 200;
    let since = 0;
    let shownScans = -1;
    let shownRunning = null;
    let lastContact = null;
    // Modules by the name the window gives them, "KX#3.1" for kx3.1.
    const labels = new Map();

    function url(path, args) {
        const parts = [];
        if (args)
            parts.push(args);
        if (data.key)
            parts.push("key=" + encodeURIComponent(data.key));
        return parts.length ? path + "?" + parts.join("&") : path;
    }

    function word(text) {
        return Object.prototype.hasOwnProperty.call(data.words, text) ? data.words[text] : text;
    }

    function kind(name) {
        return Object.prototype.hasOwnProperty.call(data.kinds, name) ? data.kinds[name] : name;
    }

    function fill(text, values) {
        return values.reduce((out, value, i) => out.split("%" + (i + 1)).join(value), text);
    }

    // In English times read as the program writes them (2025-03-14 20:01:02); in Dutch and German
    // as the language writes them.
    function two(n) {
        return String(n).padStart(2, "0");
    }

    function time(date) {
        if (lang !== "en")
            return date.toLocaleTimeString(lang);
        return two(date.getHours()) + ":" + two(date.getMinutes()) + ":" + two(date.getSeconds());
    }

    function moment(iso) {
        if (!iso)
            return "";
        const date = new Date(iso);
        if (lang !== "en")
            return date.toLocaleString(lang, { dateStyle: "short", timeStyle: "medium" });
        return date.getFullYear() + "-" + two(date.getMonth() + 1) + "-" + two(date.getDate()) + " " + time(date);
    }

    // Today's moments by their time alone, as a narrow screen has room for.
    function short(iso) {
        if (!iso)
            return "";
        const date = new Date(iso);
        return date.toDateString() === new Date().toDateString() ? time(date) : moment(iso);
    }

    function clock(iso) {
        return iso ? time(new Date(iso)) : "";
    }

    function number(value, digits) {
        if (value === null || value === undefined)
            return "";
        if (lang === "en")
            return value.toFixed(digits || 0);
        return value.toLocaleString(lang, { minimumFractionDigits: digits || 0, maximumFractionDigits: digits || 0 });
    }

    function cell(row, text, className) {
        const td = document.createElement("td");
        td.textContent = text;
        if (className)
            td.className = className;
        row.appendChild(td);
        return td;
    }

    async function answer(path, args) {
        const response = await fetch(url(path, args), { cache: "no-store", credentials: "omit" });
        if (!response.ok)
            throw new Error(path + ": " + response.status);
        return response.json();
    }

    function showModules(modules) {
        const body = document.querySelector("#modules tbody");
        const rows = [];
        for (const m of modules) {
            labels.set(m.module, m.label);
            const row = document.createElement("tr");
            row.dataset.module = m.module;
            cell(row, m.label, "module");
            cell(row, m.type);
            const status = cell(row, m.status === null ? data.texts.notScanned : word(m.status), "status");
            if (m.state) {
                const swatch = document.createElement("span");
                swatch.className = "swatch st-" + m.state;
                status.prepend(swatch);
                row.dataset.state = m.state;
            }
            cell(row, m.version);
            const since = cell(row, short(m.since), "since");
            since.title = moment(m.since);
            rows.push(row);
        }
        body.replaceChildren(...rows);
    }

    function addEvents(answerOfEvents) {
        const body = document.querySelector("#events tbody");
        if (answerOfEvents.first > since + 1 && since > 0)
            body.replaceChildren();
        for (const e of answerOfEvents.events) {
            const row = document.createElement("tr");
            row.dataset.seq = e.seq;
            row.dataset.module = e.module;
            row.dataset.event = e.event;
            cell(row, short(e.time), "time").title = moment(e.time);
            cell(row, labels.get(e.module) || e.module);
            cell(row, kind(e.event));
            cell(row, e.was ? word(e.was) + " \u2192 " + word(e.now) : word(e.now));
            body.prepend(row);
        }
        since = Math.max(since, answerOfEvents.last);
        while (body.rows.length > kShownEvents)
            body.deleteRow(body.rows.length - 1);
        document.getElementById("events").classList.toggle("empty", body.rows.length === 0);
    }

    function showHealth(health) {
        const body = document.querySelector("#health tbody");
        const rows = [[data.texts.sinceStart, health.line]];
        if (health.hours.length)
            rows.push([data.texts.thisHour, health.hours[health.hours.length - 1]]);
        body.replaceChildren(...rows.map(([label, f]) => {
            const row = document.createElement("tr");
            cell(row, label);
            cell(row, number(f.exchanges));
            cell(row, number(f.lost), f.lost > 0 ? "warn" : "");
            cell(row, number(f.badChecksums));
            cell(row, number(f.replyMedianMs, 1));
            cell(row, number(f.replyWorstMs, 1));
            return row;
        }));
    }

    function showState(status) {
        const w = status.watch;
        const state = document.getElementById("state");
        let text;
        let level = "ok";
        if (!w.running) {
            text = data.texts.stopped;
            level = "stopped";
        } else if (!w.lastScan) {
            text = fill(data.texts.waiting, [w.where]);
        } else {
            text = fill(data.texts.watching, [w.where, String(w.intervalSeconds), clock(w.lastScan)]);
        }
        if (w.lastScan && !w.controllerAnswering) {
            const controller = w.modules.find((m) => m.module === "controller");
            text += " " + fill(data.texts.silent, [moment(controller ? controller.since : w.lastScan)]);
            level = "silent";
        }
        state.textContent = text;
        state.dataset.level = level;
    }

    function showLost() {
        const state = document.getElementById("state");
        state.textContent = fill(data.texts.lost, [lastContact ? time(lastContact) : "-"]);
        state.dataset.level = "lost";
    }

    async function poll() {
        try {
            const status = await answer("status.json");
            const w = status.watch;
            if (w.scans !== shownScans || w.running !== shownRunning) {
                showModules(w.modules);
                addEvents(await answer("events.json", "since=" + since));
                showHealth(await answer("health.json"));
                document.getElementById("timeline").src = url("timeline.svg", "minutes=60&scan=" + w.scans);
                shownScans = w.scans;
                shownRunning = w.running;
            }
            lastContact = new Date();
            showState(status);
            document.body.dataset.scans = String(w.scans);
        } catch (error) {
            showLost();
        }
        setTimeout(poll, kPollMs);
    }

    document.getElementById("events").dataset.empty = data.texts.noEvents;
    document.getElementById("timeline").title = data.texts.timeline;
    poll();
})();
