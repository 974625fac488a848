// A small DevTools-protocol client for Debian's headless Chromium, over the pipe
// Chromium opens with --remote-debugging-pipe: no socket, no library, no download.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// The browser named by TARVIK_CHROMIUM, else the first chromium on PATH.
export function chromiumPath() {
  return process.env.TARVIK_CHROMIUM || 'chromium';
}

export class Browser {
  static async launch({width = 480, height = 640} = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'tarvik-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-extensions', '--mute-audio',
      '--hide-scrollbars', '--font-render-hinting=none', `--window-size=${width},${height}`,
      `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank',
    ];
    // Chromium will not start as root without it; as a user the sandbox stays on.
    if (process.getuid?.() === 0)
      args.unshift('--no-sandbox');
    const child = spawn(chromiumPath(), args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const browser = new Browser(child, profile);
    // What the browser said, to tell why it never answered (a sandbox it cannot make,
    // for one) rather than wait out the test's time limit.
    let said = '';
    child.stderr.on('data', (chunk) => (said = (said + chunk.toString('utf8')).slice(-4000)));
    let answered = false;
    const failed = new Promise((resolve, reject) => {
      // Told once the browser has ended (or after 2 s), so that its last words are in.
      const fail = (why) => !answered &&
        Promise.race([browser.exited, new Promise((r) => setTimeout(r, 2000))]).then(() =>
          reject(new Error(`${chromiumPath()} ${why}; what it said:\n${said}`)));
      child.on('error', (error) => fail(`could not start (${error.message})`));
      child.stdio[3].on('error', (error) => fail(`took no commands (${error.message})`));
      browser.exited.then((code) => fail(`ended with ${code}`));
      setTimeout(() => fail('gave no answer in 60 s'), 60000).unref();
    });
    await Promise.race([browser.ready(), failed]);
    answered = true;
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => this.receive(chunk));
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    let end;
    while ((end = this.buffer.indexOf(0)) >= 0) {
      const message = JSON.parse(this.buffer.subarray(0, end).toString('utf8'));
      this.buffer = this.buffer.subarray(end + 1);
      if (message.id !== undefined && this.pending.has(message.id)) {
        const {resolve, reject} = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error)
          reject(new Error(`${message.error.message} (${message.error.code})`));
        else
          resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners)
          listener(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId)
      message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  async ready() {
    await this.send('Browser.getVersion');
  }

  async newPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    await page.init();
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 2000))]);
    } catch {
      // gone already
    }
    this.child.kill();
    await this.exited;
    // The browser's helper processes may still be writing to the profile for a moment.
    for (let attempt = 0; ; ++attempt) {
      try {
        rmSync(this.profile, {recursive: true, force: true});
        return;
      } catch (error) {
        if (attempt >= 50)
          throw error;
        await new Promise((r) => setTimeout(r, 100));
      }
    }
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.errors = [];
    this.events = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId)
        return;
      if (message.method === 'Runtime.exceptionThrown')
        this.errors.push(message.params.exceptionDetails.exception?.description
          || message.params.exceptionDetails.text);
      if (message.method === 'Runtime.consoleAPICalled' && message.params.type === 'error')
        this.errors.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
      this.events.push(message);
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async init() {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Accessibility.enable');
  }

  async goto(url) {
    const loaded = this.waitForEvent('Page.loadEventFired');
    await this.send('Page.navigate', {url});
    await loaded;
  }

  waitForEvent(method, timeout = 20000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${method} within ${timeout} ms`)), timeout);
      const listener = (message) => {
        if (message.sessionId === this.sessionId && message.method === method) {
          clearTimeout(timer);
          this.browser.listeners.splice(this.browser.listeners.indexOf(listener), 1);
          resolve(message.params);
        }
      };
      this.browser.listeners.push(listener);
    });
  }

  // The value of `expression`, awaited when it is a promise.
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (result.exceptionDetails)
      throw new Error(`${expression}: ${result.exceptionDetails.exception?.description || result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Waits until `expression` is truthy, and gives its value.
  async waitFor(expression, what = expression, timeout = 10000) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value)
        return value;
      if (Date.now() > until)
        throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  // A real key press as the keyboard sends it: key down (held: `repeats` more key
  // downs marked as repeats), then key up.
  async press(key, {code = key, keyCode = 0, location = 0, text, keypad = false, modifiers = 0, repeats = 0} = {}) {
    const base = {key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, location, isKeypad: keypad,
      modifiers};
    const typed = text === undefined ? (key.length === 1 ? key : undefined) : text;
    const down = typed !== undefined ? {type: 'keyDown', text: typed, unmodifiedText: typed} : {type: 'rawKeyDown'};
    await this.send('Input.dispatchKeyEvent', {...base, ...down});
    for (let i = 0; i < repeats; ++i)
      await this.send('Input.dispatchKeyEvent', {...base, ...down, autoRepeat: true});
    await this.send('Input.dispatchKeyEvent', {...base, type: 'keyUp'});
  }

  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
  }

  async screenshot(clip) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png', clip: {...clip, scale: 1}});
    return Buffer.from(data, 'base64');
  }
}
