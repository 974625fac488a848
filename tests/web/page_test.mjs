// The page in Debian's headless Chromium, driven through the DevTools protocol: whole
// games by real key events and by clicks, to each ending; held keys; refusals and their
// news as the accessibility tree has them; Help, About, Escape; Exit and the closing page.
//   TARVIK_WEB_SITE=folder TARVIK_CHROMIUM=path node --test page_test.mjs
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync, mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {Browser} from './cdp.mjs';
import {serve} from './server.mjs';

const site = process.env.TARVIK_WEB_SITE;
assert.ok(site, 'TARVIK_WEB_SITE names the folder of the built page');

// ---- The rules, as a player who keeps notes knows them -------------------------

const allNumbers = [];
for (let n = 1000; n <= 9999; ++n)
  if (new Set(String(n)).size === 4)
    allNumbers.push(String(n));

function signs(guess, secret) {
  let plus = 0, minus = 0;
  for (let i = 0; i < 4; ++i) {
    if (guess[i] === secret[i])
      ++plus;
    else if (secret.includes(guess[i]))
      ++minus;
  }
  return {plus, minus};
}

const possibleAnswers = [];
for (let plus = 0; plus <= 4; ++plus)
  for (let minus = 0; plus + minus <= 4; ++minus)
    if (!(plus === 3 && minus === 1))
      possibleAnswers.push({plus, minus});

const consistent = (told) => allNumbers.filter((n) => told.every(([g, a]) => {
  const s = signs(g, n);
  return s.plus === a.plus && s.minus === a.minus;
}));

// ---- Driving the page ----------------------------------------------------------

let browser, server, page;

const keypadCodes = {'+': ['NumpadAdd', 107], '-': ['NumpadSubtract', 109], '.': ['NumpadDecimal', 110]};

async function keypad(key, options = {}) {
  if (key === 'Enter')
    return page.press('Enter', {code: 'NumpadEnter', keyCode: 13, location: 3, keypad: true, text: '\r', ...options});
  const [code, keyCode] = keypadCodes[key] || ['Numpad' + key, 96 + Number(key)];
  return page.press(key, {code, keyCode, location: 3, keypad: true, ...options});
}

const altKey = (letter) => page.press(letter, {code: 'Key' + letter.toUpperCase(), keyCode: letter.toUpperCase().charCodeAt(0),
  modifiers: 1});
const plainKey = (letter) => page.press(letter, {code: 'Key' + letter.toUpperCase(), keyCode: letter.toUpperCase().charCodeAt(0)});
const escape = () => page.press('Escape', {code: 'Escape', keyCode: 27});

// What the main window shows, by object name.
const read = () => page.evaluate(`(() => {
  const out = {};
  for (const e of document.querySelectorAll('.mainwindow [data-name]')) {
    out[e.dataset.name] = {
      text: e.classList.contains('panel') ? [...e.children].map((r) => r.textContent) : e.textContent,
      enabled: !e.disabled, marked: e.hasAttribute('aria-description'), focused: e === document.activeElement,
    };
  }
  out.windows = [...document.querySelectorAll('.window')].map((w) => w.dataset.name);
  return out;
})()`);

async function clickOn(selector) {
  const box = await page.evaluate(`(() => {
    const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  })()`);
  await page.click(box.x, box.y);
}
const clickControl = (name) => clickOn(`.mainwindow [data-name="${name}"]`);

const digitKeyNames = ['Command10', 'Command1', 'Command2', 'Command3', 'Command4', 'Command5', 'Command6', 'Command7',
  'Command8', 'Command9'];
const plusKeyNames = ['Command22', 'Command13', 'Command16', 'Command18', 'Command20'];
const minusKeyNames = ['Command21', 'Command14', 'Command15', 'Command17', 'Command19'];

async function typeNumber(number, byClicks) {
  for (const d of number) {
    if (byClicks)
      await clickControl(digitKeyNames[Number(d)]);
    else
      await keypad(d);
  }
}

async function answer({plus, minus}, byClicks) {
  if (byClicks) {
    await clickControl(plusKeyNames[plus]);
    await clickControl(minusKeyNames[minus]);
    await clickControl('Command23');
    return;
  }
  for (let i = 0; i < plus; ++i)
    await keypad('+');
  for (let i = 0; i < minus; ++i)
    await keypad('-');
  await keypad('Enter');
}

// The panel's " 1234 + - -" as the number and its signs.
const parseLine = (line) => {
  const [number, ...marks] = line.trim().split(/\s+/);
  const all = marks.join('');
  return {number, plus: [...all].filter((c) => c === '+').length, minus: [...all].filter((c) => c === '-').length};
};

// The accessibility tree's nodes, as Chromium gives them to a screen reader.
async function axNodes() {
  const {nodes} = await page.send('Accessibility.getFullAXTree');
  return nodes;
}

// The text of the polite live region, from the accessibility tree.
async function spokenNews() {
  const nodes = await axNodes();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const region = nodes.find((n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite'));
  if (!region)
    return '';
  const texts = [];
  const walk = (node) => {
    if (node.role?.value === 'StaticText')
      texts.push(node.name?.value || '');
    for (const child of node.childIds || [])
      if (byId.has(child))
        walk(byId.get(child));
  };
  walk(region);
  return texts.join('').replace(/\u00a0/g, '').trim();
}

const waitForNews = (words) => page.waitFor(`document.querySelector('.news') && document.querySelector('.news').textContent.includes(${JSON.stringify(words)})`, `the news "${words}"`);

// The accessibility node of the element that has the keyboard focus.
async function focusedAxNode() {
  const {result} = await page.send('Runtime.evaluate', {expression: 'document.activeElement'});
  const {nodes} = await page.send('Accessibility.getPartialAXTree', {objectId: result.objectId, fetchRelatives: false});
  return nodes.find((n) => !n.ignored) || nodes[0];
}

async function newGame() {
  await altKey('g');
  await plainKey('n');
  await page.waitFor(`!document.querySelector('[data-name="Command1"]').disabled`, 'the digit keypad on');
}

async function load() {
  await page.goto(server.url);
  await page.waitFor(`document.querySelectorAll('.mainwindow .key').length === 24`, 'the main window');
}

// Plays one game to `ending` ('lost', 'won', 'draw', 'inconsistent'), my number 5678,
// by keys in odd rounds and by clicks in even ones. Gives the window that ends it.
async function play(ending) {
  await newGame();
  const mySecret = '5678';
  const mine = [];  // the computer's guesses and my answers
  let foundItsNumber = false;
  for (let round = 1; round <= 12; ++round) {
    const byClicks = round % 2 === 0;
    const shown = await read();
    const theirs = shown.Picture1.text.map(parseLine).map((l) => [l.number, l]);
    const tried = new Set(theirs.map(([n]) => n));
    const fits = consistent(theirs);
    const guess = ending === 'lost'
      ? allNumbers.find((n) => !tried.has(n) && (theirs.length === 0 || !fits.includes(n)))
      : fits.find((n) => !tried.has(n));
    await typeNumber(guess, byClicks);
    await page.waitFor(`document.querySelector('[data-name="Label10"]').textContent === '${guess}'`, `the entry ${guess}`);
    if (byClicks)
      await clickControl('Command12');
    else
      await keypad('Enter');
    await page.waitFor(`document.querySelector('.window') || (!document.querySelector('[data-name="Command23"]').disabled
      && document.querySelector('[data-name="Command22"]').hasAttribute('aria-description'))`, 'the answer phase');
    let now = await read();
    if (now.windows.length > 0)
      return now.windows[0];
    const myLines = now.Picture1.text.map(parseLine);
    foundItsNumber = myLines.length > 0 && myLines.at(-1).plus === 4;
    const g = now.Label8.text;
    let code = signs(g, mySecret);
    if (ending === 'won' || ending === 'draw') {
      // The answer that leaves the computer the most numbers; a hit on its last chance
      // for the draw.
      let best = -1;
      for (const a of possibleAnswers) {
        const left = consistent([...mine, [g, a]]).length;
        if (left > best) {
          best = left;
          code = a;
        }
      }
      if (ending === 'draw' && foundItsNumber)
        code = {plus: 4, minus: 0};
    } else if (ending === 'inconsistent' && mine.length > 0) {
      code = possibleAnswers.find((a) => a.plus < 4 && consistent([...mine, [g, a]]).length === 0) || code;
    }
    mine.push([g, code]);
    if (process.env.TARVIK_TRACE)
      console.log(round, guess, g, code, consistent(mine).length);
    await answer(code, byClicks);
    await page.waitFor(`document.querySelector('.window') || !document.querySelector('[data-name="Command12"]').disabled`,
      'the next round');
    now = await read();
    if (now.windows.length > 0)
      return now.windows[0];
  }
  throw new Error('no ending after 12 rounds');
}

before(async () => {
  server = await serve(site);
  browser = await Browser.launch({width: 1280, height: 1024});
  page = await browser.newPage();
  await load();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

describe('whole games', () => {
  for (const [ending, window, caption] of [
    ['lost', 'frmUlost', ' You have lost! My number was : '],
    ['won', 'frmUwin', 'You Won!'],
    ['draw', 'MMdraw', ' It\'s a draw!'],
    ['inconsistent', 'inconsistentAnswers', 'Tarvik'],
  ]) {
    test(`to ${ending}, by keys and by clicks`, async () => {
      await load();
      // A draw needs the computer's last chance to be a hit: the player may find the
      // number too early or too late for it, so a few games may be needed.
      let ended;
      for (let attempt = 0; attempt < (ending === 'draw' ? 6 : 2); ++attempt) {
        ended = await play(ending);
        if (ended === window)
          break;
        await load();
      }
      assert.equal(ended, window);
      // A dialog as a dialog, named by its caption, its first key focused.
      const nodes = await axNodes();
      const dialog = nodes.find((n) => ['dialog', 'alertdialog'].includes(n.role?.value));
      assert.ok(dialog, 'a dialog in the accessibility tree');
      assert.ok(dialog.name.value.startsWith(caption), dialog.name.value);
      // Its labels are its description, which a reader reads as it opens.
      assert.ok(dialog.description?.value, 'the dialog describes itself by its labels');
      const focused = await focusedAxNode();
      assert.equal(focused?.role?.value, 'button');
      assert.equal(focused.name.value, ending === 'inconsistent' ? 'OK' : 'Yes, play again');
      if (ending === 'inconsistent') {
        // Escape closes the message; the game goes on with the entry kept.
        await escape();
        await page.waitFor(`!document.querySelector('.window')`, 'the message closed');
      } else {
        // YES starts the next game.
        await keypad('Enter');
        await page.waitFor(`!document.querySelector('.window')
          && !document.querySelector('[data-name="Command1"]').disabled
          && document.querySelector('[data-name="Picture1"]').children.length === 0`, 'a new game');
      }
    });
  }

  test('a number tried before is refused with a message', async () => {
    await load();
    await newGame();
    await typeNumber('1234', false);
    await keypad('Enter');
    await page.waitFor(`!document.querySelector('[data-name="Command23"]').disabled`, 'the answer phase');
    await answer({plus: 0, minus: 0}, false);
    await page.waitFor(`!document.querySelector('[data-name="Command12"]').disabled`, 'the next round');
    await typeNumber('1234', true);
    await clickControl('Command12');
    await page.waitFor(`document.querySelector('.window[data-name="repeatedNumber"]')`, 'the repeated-number message');
    const focused = await focusedAxNode();
    assert.equal(focused?.name?.value, 'OK');
    await keypad('Enter');
    await page.waitFor(`!document.querySelector('.window')`, 'the message closed');
    assert.equal((await read()).Label10.text, '1234');
  });
});

describe('keys', () => {
  test('a held key is one press', async () => {
    await load();
    await newGame();
    await keypad('1', {repeats: 8});
    await page.waitFor(`document.querySelector('[data-name="Label10"]').textContent === '1'`, 'the entry 1');
    await keypad('2');
    await keypad('3');
    await keypad('4');
    await keypad('Enter', {repeats: 8});
    await page.waitFor(`!document.querySelector('[data-name="Command23"]').disabled`, 'the answer phase');
    await keypad('+', {repeats: 8});
    await new Promise((r) => setTimeout(r, 100));
    const shown = await read();
    assert.equal(shown.Picture1.text.length, 1, 'one guess confirmed');
    assert.ok(shown.Command13.marked, '1 + selected');
    assert.ok(!shown.Command16.marked && !shown.Command20.marked);
  });

  test('refusals are spoken', async () => {
    await load();
    await newGame();
    await page.press('5', {code: 'Digit5', keyCode: 53});
    await waitForNews('Digits are typed on the numeric keypad');
    assert.match(await spokenNews(), /Digits are typed on the numeric keypad/);
    assert.equal((await read()).Label10.text, '');
    await keypad('0');
    await waitForNews('A number cannot start with 0');
    assert.match(await spokenNews(), /A number cannot start with 0/);
    await keypad('7');
    await keypad('7');
    await waitForNews('7 is used already');
    assert.match(await spokenNews(), /7 is used already/);
    await keypad('Enter');
    await waitForNews('Four digits first');
    assert.equal((await read()).Label10.text, '7');
    // The decimal key deletes the last digit, as C does.
    await keypad('.');
    await page.waitFor(`document.querySelector('[data-name="Label10"]').textContent === ''`, 'the entry empty');
  });

  test('a tap on a key presses it', async () => {
    await load();
    await newGame();
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    try {
      const box = await page.evaluate(`(() => {
        const r = document.querySelector('[data-name="Command7"]').getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2};
      })()`);
      await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [box]});
      await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await page.waitFor(`document.querySelector('[data-name="Label10"]').textContent === '7'`, 'the entry 7');
    } finally {
      await page.send('Emulation.setTouchEmulationEnabled', {enabled: false});
    }
  });

  test('the computer\'s guess beeps through Web Audio once a key has been pressed', async () => {
    await load();
    await page.evaluate(`(() => {
      window.tones = 0;
      const make = AudioContext.prototype.createOscillator;
      AudioContext.prototype.createOscillator = function () { ++window.tones; return make.call(this); };
    })()`);
    await newGame();
    await typeNumber('1234', false);
    await keypad('Enter');
    await page.waitFor(`window.tones > 0`, 'a beep');
  });

  test('Tab moves through the keys and Space presses the focused one', async () => {
    await load();
    await newGame();
    await keypad('1');
    const focused = async () => Object.entries(await read()).find(([, v]) => v.focused)?.[0];
    assert.equal(await focused(), 'Command12', 'Confirm Number has the focus');
    await page.press('Tab', {code: 'Tab', keyCode: 9, modifiers: 8});
    assert.equal(await focused(), 'Command24', 'CA, the key before it');
    await page.press(' ', {code: 'Space', keyCode: 32});
    await page.waitFor(`document.querySelector('[data-name="Label10"]').textContent === ''`, 'the entry cleared');
    await page.press('Tab', {code: 'Tab', keyCode: 9});
    assert.equal(await focused(), 'Command12');
  });
});

describe('windows', () => {
  test('Help opens by its access letter and Escape closes it', async () => {
    await load();
    await newGame();
    await keypad('1');  // Confirm Number takes the focus
    await altKey('h');
    await page.waitFor(`document.querySelector('.window[data-name="Form2"]')`, 'Help');
    const nodes = await axNodes();
    assert.ok(nodes.some((n) => n.role?.value === 'dialog' && n.name?.value === 'Game Help'));
    assert.ok(nodes.some((n) => n.role?.value === 'heading' && n.name?.value === 'The rules'));
    await escape();
    await page.waitFor(`!document.querySelector('.window')`, 'Help closed');
  });

  test('About opens from the menu bar with its OK focused; Escape closes it', async () => {
    await load();
    await clickOn('.menubar [data-name="about"]');
    await page.waitFor(`document.querySelector('.window[data-name="frmAbout"]')`, 'About');
    const focused = await focusedAxNode();
    assert.equal(focused?.role?.value, 'button');
    await escape();
    await page.waitFor(`!document.querySelector('.window')`, 'About closed');
  });

  test('the reset question closes back to Statistics, its Reset key focused', async () => {
    await load();
    await altKey('g');
    await plainKey('s');
    await page.waitFor(`document.querySelector('.window[data-name="statistics"]')`, 'Statistics');
    const active = () => page.evaluate('document.activeElement?.dataset.name');
    await page.press('Tab', {code: 'Tab', keyCode: 9});
    assert.equal(await active(), 'reset');
    await page.press('Enter', {code: 'Enter', keyCode: 13, text: '\r'});
    await page.waitFor(`document.querySelector('.window[data-name="resetStatistics"]')`, 'the reset question');
    await escape();
    await page.waitFor(`!document.querySelector('.window[data-name="resetStatistics"]')`, 'the question closed');
    assert.ok(await page.evaluate(`!!document.querySelector('.window[data-name="statistics"]')`));
    assert.equal(await active(), 'reset');
    await escape();
    await page.waitFor(`!document.querySelector('.window')`, 'Statistics closed');
  });

  test('Exit shows a closing page from which a new game starts', async () => {
    await load();
    await altKey('g');
    await plainKey('x');
    await page.waitFor(`document.querySelector('.closing')`, 'the closing page');
    await clickOn('.closing button');
    await page.waitFor(`document.querySelector('[data-name="Command1"]') && !document.querySelector('[data-name="Command1"]').disabled`,
      'a new game');
  });

  test('the spinning top turns as the page\'s icon', async () => {
    await load();
    const first = await page.evaluate(`document.querySelector('link[rel="icon"]').href`);
    assert.match(first, /icons\/top-\d\d\.png$/);
    await page.waitFor(`document.querySelector('link[rel="icon"]').href !== ${JSON.stringify(first)}`, 'the next frame');
  });

  test('the page speaks the browser\'s language', async () => {
    const german = await browser.newPage();
    try {
      await german.send('Emulation.setUserAgentOverride', {userAgent: 'Tarvik test', acceptLanguage: 'de-AT,de'});
      await german.goto(server.url);
      await german.waitFor(`document.querySelectorAll('.mainwindow .key').length === 24`, 'the page in German');
      assert.equal(await german.evaluate(`document.documentElement.lang`), 'de');
      assert.equal(await german.evaluate(`document.querySelector('.menubar [data-name="game"]').textContent`), 'Spiel');
    } finally {
      await german.send('Page.close').catch(() => {});
    }
    assert.equal(await page.evaluate(`document.documentElement.lang`), 'en');
  });

  test('the page raised no error', () => {
    assert.deepEqual(page.errors, []);
  });
});

// ---- Statistics ------------------------------------------------------------------

// The games recorded in the page's local storage, in the order they were written.
const recordedGames = (on = page) => on.evaluate(`(() => {
  const keys = Object.keys(localStorage).filter((k) => k.startsWith('tarvik:')).sort();
  return keys.flatMap((k) => localStorage.getItem(k).split('\\n')).filter((l) => l.trim() !== '')
    .map((l) => JSON.parse(l));
})()`);

// A game the computer wins at once: the player's first number, then "4 +" for its guess.
async function quickLoss(on = page) {
  const saved = page;
  page = on;
  try {
    await newGame();
    await typeNumber('1234', false);
    await keypad('Enter');
    await page.waitFor(`document.querySelector('[data-name="Command22"]').hasAttribute('aria-description')`, 'the answer phase');
    for (let i = 0; i < 4; ++i)
      await keypad('+');
    await keypad('Enter');
    await page.waitFor(`document.querySelector('.window[data-name="frmUlost"]')`, 'the lost dialog');
  } finally {
    page = saved;
  }
}

describe('statistics', () => {
  test('every game is kept in local storage, across a reload and from two tabs at once', async () => {
    await load();
    await page.evaluate('localStorage.clear()');
    await load();
    await quickLoss();
    // A game under way when the page goes is abandoned.
    await newGame();
    await typeNumber('5678', false);
    await keypad('Enter');
    await page.waitFor(`!document.querySelector('[data-name="Command23"]').disabled`, 'the answer phase');
    await load();
    assert.deepEqual((await recordedGames()).map((g) => g.ending), ['lost', 'abandoned']);

    const second = await browser.newPage();
    try {
      await second.goto(server.url);
      await second.waitFor(`document.querySelectorAll('.mainwindow .key').length === 24`, 'the second tab');
      // Each tab keeps its own copy of nothing: the second one's game goes beside the first one's.
      await quickLoss(second);
      await quickLoss();
      const endings = (await recordedGames()).map((g) => g.ending);
      assert.deepEqual(endings, ['lost', 'abandoned', 'lost', 'lost']);
      assert.deepEqual((await recordedGames(second)).map((g) => g.ending), endings);
    } finally {
      await second.send('Page.close').catch(() => {});
    }
  });
});

// ---- The looks, against the Qt window --------------------------------------------

const run = (command, args, options = {}) => new Promise((resolve, reject) => {
  const child = spawn(command, args, {stdio: ['ignore', 'pipe', 'inherit'], ...options});
  const out = [];
  child.stdout.on('data', (chunk) => out.push(chunk));
  child.on('error', reject);
  child.on('exit', (code) => (code === 0 ? resolve(Buffer.concat(out)) : reject(new Error(`${command} exited with ${code}`))));
});
const installed = (command) => run('sh', ['-c', `command -v ${command}`]).then(() => true, () => false);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// How many pixels of two PNG pictures of one size differ, counted in the browser.
async function differingPixels(a, b) {
  const result = await page.evaluate(`(async () => {
    const load = async (data) => {
      // The pixels as they are in the file, whatever gamma or profile it names.
      const blob = await (await fetch('data:image/png;base64,' + data)).blob();
      const image = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [a, b] = await Promise.all([load('${a.toString('base64')}'), load('${b.toString('base64')}')]);
    if (a.width !== b.width || a.height !== b.height)
      return {size: [a.width, a.height, b.width, b.height]};
    let differ = 0;
    for (let i = 0; i < a.data.length; i += 4)
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2])
        ++differ;
    return {differ, all: a.width * a.height};
  })()`);
  assert.ok(!result.size, `sizes differ: ${result.size}`);
  return result.differ / result.all;
}

describe('looks', () => {
  test('the game area is the Qt window\'s client area: start, Game > New, 1234 typed', async (t) => {
    const qtProgram = process.env.TARVIK_QT_PROGRAM;
    const tools = await Promise.all(['xdotool', 'import', 'numlockx'].map(installed));
    if (!qtProgram || !existsSync(qtProgram) || !process.env.DISPLAY || tools.includes(false)) {
      t.skip('needs the Qt program, a display, xdotool, ImageMagick\'s import and numlockx');
      return;
    }
    await load();
    await page.evaluate('document.fonts.ready.then(() => true)');
    const clip = await page.evaluate(`(() => {
      const r = document.querySelector('.mainwindow > .client').getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    })()`);
    const pageShots = [await page.screenshot(clip)];
    await newGame();
    await pause(100);
    pageShots.push(await page.screenshot(clip));
    await typeNumber('1234', false);
    await pause(100);
    pageShots.push(await page.screenshot(clip));

    await run('numlockx', ['on']);
    const qt = spawn(qtProgram, [], {stdio: 'ignore', env: {...process.env, QT_QPA_PLATFORM: 'xcb'}});
    try {
      let id = '';
      for (let i = 0; i < 100 && !id; ++i) {
        id = (await run('xdotool', ['search', '--onlyvisible', '--pid', String(qt.pid), '--name', '^Tarvik$'])
          .catch(() => Buffer.alloc(0))).toString().split('\n')[0].trim();
        if (!id)
          await pause(100);
      }
      assert.ok(id, 'the Qt window');
      await pause(500);
      const g = Object.fromEntries((await run('xdotool', ['getwindowgeometry', '--shell', id])).toString().trim()
        .split('\n').map((line) => line.split('=')).map(([k, v]) => [k, Number(v)]));
      // The menu bar above, the client area at the bottom.
      const crop = `${clip.width}x${clip.height}+${g.X}+${g.Y + g.HEIGHT - clip.height}`;
      const grab = () => run('import', ['-window', 'root', '-crop', crop, 'png:-']);
      const qtShots = [await grab()];
      await run('xdotool', ['windowfocus', '--sync', id]);
      await run('xdotool', ['key', 'alt+g']);
      await pause(200);
      await run('xdotool', ['key', 'n']);
      await pause(500);
      qtShots.push(await grab());
      await run('xdotool', ['key', 'KP_1', 'KP_2', 'KP_3', 'KP_4']);
      await pause(500);
      qtShots.push(await grab());

      const names = ['start', 'new game', '1234 typed'];
      const folder = process.env.TARVIK_SHOTS;
      if (folder)
        mkdirSync(folder, {recursive: true});
      for (let i = 0; i < 3; ++i) {
        if (folder) {
          writeFileSync(join(folder, `page-${i}.png`), pageShots[i]);
          writeFileSync(join(folder, `qt-${i}.png`), qtShots[i]);
        }
        const share = await differingPixels(pageShots[i], qtShots[i]);
        t.diagnostic(`${names[i]}: ${(100 * share).toFixed(2)} % of the pixels differ`);
        assert.ok(share <= 0.06, `${names[i]}: ${(100 * share).toFixed(2)} % of the pixels differ`);
      }
    } finally {
      qt.kill();
    }
  });
});
