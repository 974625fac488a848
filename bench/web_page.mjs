// The page in Debian's headless Chromium: how soon it is ready after a load from a
// local server, how big its files are (gzipped), and how long its heaviest analysis
// takes. Medians of several runs.
//   node bench/web_page.mjs SITE_FOLDER [loads] [games]
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {Browser} from '../tests/web/cdp.mjs';
import {serve} from '../tests/web/server.mjs';

const site = process.argv[2];
const loads = Number(process.argv[3] || 15);
const games = Number(process.argv[4] || 20);
if (!site) {
  console.error('usage: node bench/web_page.mjs SITE_FOLDER [loads] [games]');
  process.exit(2);
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

console.log('file                      bytes   gzipped');
let total = 0;
for (const name of readdirSync(site).filter((n) => /\.(html|js|css|wasm)$/.test(n)).sort()) {
  const data = readFileSync(join(site, name));
  const zipped = gzipSync(data, {level: 9}).length;
  total += zipped;
  console.log(`${name.padEnd(22)} ${String(data.length).padStart(8)} ${String(zipped).padStart(9)}`);
}
console.log(`${'all of them'.padEnd(22)} ${''.padStart(8)} ${String(total).padStart(9)}`);

const server = await serve(site);
const browser = await Browser.launch();
const page = await browser.newPage();
const key = (key, options) => page.press(key, options);
const keypad = (d) => key(d, {code: 'Numpad' + d, keyCode: 96 + Number(d), location: 3, keypad: true});
const enter = () => key('Enter', {code: 'NumpadEnter', keyCode: 13, location: 3, keypad: true, text: '\r'});
try {
  // Ready: from the start of the navigation to the window drawn and taking input,
  // every file from the server, none from a cache.
  await page.send('Network.enable');
  await page.send('Network.setCacheDisabled', {cacheDisabled: true});
  const ready = [];
  for (let i = 0; i < loads; ++i) {
    await page.goto(server.url);
    ready.push(await page.waitFor(`performance.getEntriesByName('tarvik-ready')[0]?.startTime`, 'the page ready'));
  }
  console.log(`page ready after load: median ${median(ready).toFixed(1)} ms, ` +
    `min ${Math.min(...ready).toFixed(1)}, max ${Math.max(...ready).toFixed(1)} (${loads} loads)`);

  // The heaviest analysis: whole games with honest answers for secrets drawn from a
  // fixed sequence, every step of the page timed; the longest step of each game.
  const numbers = [];
  for (let n = 1023; n <= 9876; ++n)
    if (new Set(String(n)).size === 4)
      numbers.push(String(n));
  let seed = 20270101;
  const draw = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const signs = (guess, secret) => {
    let plus = 0, minus = 0;
    for (let i = 0; i < 4; ++i)
      if (guess[i] === secret[i])
        ++plus;
      else if (secret.includes(guess[i]))
        ++minus;
    return [plus, minus];
  };
  const phase = (name) => `(!document.querySelector('[data-name="${name}"]').disabled
    && (${name === 'Command23'} ? document.querySelector('[data-name="Command22"]').hasAttribute('aria-description') : true))
    || document.querySelector('.window')`;
  const longest = [];
  await page.goto(server.url);
  await page.waitFor(`performance.getEntriesByName('tarvik-ready').length`);
  for (let game = 0; game < games; ++game) {
    const secret = numbers[draw(numbers.length)];
    await key('g', {code: 'KeyG', keyCode: 71, modifiers: 1});
    await key('n', {code: 'KeyN', keyCode: 78});
    await page.waitFor(`!document.querySelector('.window') && !document.querySelector('[data-name="Command12"]').disabled`);
    await page.evaluate(`performance.clearMeasures('tarvik-step')`);
    const tried = new Set();
    for (let round = 0; round < 12; ++round) {
      let mine;
      do
        mine = numbers[draw(numbers.length)];
      while (tried.has(mine));
      tried.add(mine);
      for (const d of mine)
        await keypad(d);
      await enter();
      await page.waitFor(phase('Command23'), 'the answer phase');
      if (await page.evaluate(`!!document.querySelector('.window')`))
        break;
      const [plus, minus] = signs(await page.evaluate(`document.querySelector('[data-name="Label8"]').textContent`), secret);
      for (let p = 0; p < plus; ++p)
        await key('+', {code: 'NumpadAdd', keyCode: 107, location: 3, keypad: true});
      for (let m = 0; m < minus; ++m)
        await key('-', {code: 'NumpadSubtract', keyCode: 109, location: 3, keypad: true});
      await enter();  // Confirm Signs has the focus
      await page.waitFor(phase('Command12'), 'the next round');
      if (await page.evaluate(`!!document.querySelector('.window')`))
        break;
    }
    longest.push(await page.evaluate(`Math.max(0, ...performance.getEntriesByName('tarvik-step').map((e) => e.duration))`));
    // NO on the outcome dialog would end the program; the next game starts from the menu.
  }
  console.log(`heaviest analysis in the page: longest step of a game median ${median(longest).toFixed(1)} ms, ` +
    `max ${Math.max(...longest).toFixed(1)} ms (${games} games, honest answers)`);
} finally {
  await browser.close();
  await server.close();
}
