// The page's side of the browser front end: builds the window as DOM elements from
// what the program (web/webscreen.cpp) sends, draws each change, and sends the
// player's clicks and keys back to it. It knows no rule of the game or of the window.
'use strict';

(function () {
  // The board's key kinds (board/input.h, KeyKind), as the program numbers them.
  let KeyKind = {};
  const decimalKeys = ['.', ',', '\u066B', '\u066C', '\u2396', 'Decimal', 'Separator'];
  const plusKeys = ['+', '\uFF0B', '\uFE62', '\u2795'];
  const minusKeys = ['-', '\u2212', '\uFE63', '\uFF0D', '\u2796'];
  const isDigit = (key) => /^\p{Nd}$/u.test(key);

  let program = null;     // the compiled module, once it runs
  let layout = null;      // the main window as the program described it
  let root = null;        // #tarvik
  let main = null;        // the main window's element
  let controls = [];      // by ControlId
  let news = null;        // the live region
  let newsToggle = false;
  const windows = new Map();  // WindowId -> {model, element, keys}
  let mainFocus = -1;     // the main window's focused control while a window is in front
  let menuOpen = null;    // the open menu's element
  let audio = null;
  let iconTimer = 0;
  const steps = [];       // {ready} in the order the program asked for them

  const act = (intent) => {
    if (program && intent && intent.action !== layout.noAction)
      program._tarvik_act(intent.action, intent.value);
  };

  function fontStyle(element, font) {
    element.style.fontFamily = font.face === 'serif' ? "'Liberation Serif', serif" : "'Liberation Sans', sans-serif";
    element.style.fontSize = font.size + 'px';
    element.style.fontWeight = font.bold ? 'bold' : 'normal';
  }

  function place(element, p, originX, originY) {
    element.style.left = (p.x - (originX || 0)) + 'px';
    element.style.top = (p.y - (originY || 0)) + 'px';
    if (p.width > 0)
      element.style.width = p.width + 'px';
    if (p.height > 0)
      element.style.height = p.height + 'px';
  }

  // "E&xit" as "E<u>x</u>it"; the letter, lower case, for the access key.
  function mnemonic(element, caption) {
    const at = caption.indexOf('&');
    if (at < 0 || at + 1 >= caption.length) {
      element.textContent = caption;
      return '';
    }
    element.append(caption.slice(0, at));
    const u = document.createElement('u');
    u.textContent = caption[at + 1];
    element.append(u, caption.slice(at + 2));
    return caption[at + 1].toLowerCase();
  }

  function keyLooks(element, face, pressed, ring) {
    element.style.setProperty('--face', face);
    element.style.setProperty('--pressed', pressed);
    element.style.setProperty('--ring', ring);
  }

  // ---- The main window -------------------------------------------------------

  function buildMenu(bar) {
    let popup = null;
    for (const item of layout.menu) {
      const entry = document.createElement('button');
      entry.type = 'button';
      entry.tabIndex = -1;
      entry.className = 'menuitem';
      entry.dataset.name = item.name;
      entry.setAttribute('role', 'menuitem');
      const letter = mnemonic(entry, item.caption);
      entry.dataset.letter = letter;
      if (item.level === 0) {
        if (letter)
          entry.setAttribute('aria-keyshortcuts', 'Alt+' + letter.toUpperCase());
        bar.append(entry);
        if (item.action === 0) {
          popup = document.createElement('div');
          popup.className = 'menu';
          popup.setAttribute('role', 'menu');
          popup.hidden = true;
          entry.setAttribute('aria-haspopup', 'menu');
          entry.setAttribute('aria-expanded', 'false');
          const owned = popup;
          entry.addEventListener('click', () => (menuOpen === owned ? closeMenu() : openMenu(owned, entry, false)));
          entry.after(popup);
        } else {
          popup = null;
          entry.addEventListener('click', () => { closeMenu(); act({action: item.action, value: 0}); });
        }
      } else if (popup) {
        popup.append(entry);
        entry.addEventListener('click', () => { closeMenu(); act({action: item.action, value: 0}); });
      }
    }
  }

  function openMenu(popup, opener, focusFirst) {
    closeMenu();
    popup.hidden = false;
    popup.style.left = opener.offsetLeft + 'px';
    opener.setAttribute('aria-expanded', 'true');
    menuOpen = popup;
    menuOpen.opener = opener;
    menuOpen.returnFocus = document.activeElement;
    const first = popup.querySelector('.menuitem');
    if (first && focusFirst !== false)
      first.focus();
    else if (first)
      first.focus({preventScroll: true});
  }

  function closeMenu(restore) {
    if (!menuOpen)
      return;
    const popup = menuOpen;
    menuOpen = null;
    popup.hidden = true;
    popup.opener.setAttribute('aria-expanded', 'false');
    if (restore !== false && popup.returnFocus && document.contains(popup.returnFocus))
      popup.returnFocus.focus({preventScroll: true});
  }

  function menuKey(event) {
    const items = [...menuOpen.querySelectorAll('.menuitem')];
    const at = items.indexOf(document.activeElement);
    if (event.key === 'Escape') {
      closeMenu();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
      items[(Math.max(at, 0) + step) % items.length].focus();
    } else if (event.key === 'Enter' || event.key === ' ') {
      if (at >= 0 && !event.repeat)
        items[at].click();
    } else if (event.key === 'Tab') {
      closeMenu();
      return;
    } else if (!event.ctrlKey && !event.metaKey) {
      const chosen = items.find((item) => item.dataset.letter && item.dataset.letter === event.key.toLowerCase());
      if (chosen && !event.repeat)
        chosen.click();
    }
    event.preventDefault();
  }

  // Alt and a letter of the menu bar: its menu opens, or its command runs.
  function menuAccess(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey || !/^Key[A-Z]$/.test(event.code))
      return false;
    const letter = event.code.slice(3).toLowerCase();
    const entry = [...main.querySelectorAll('.menubar > .menuitem')].find((item) => item.dataset.letter === letter);
    if (!entry)
      return false;
    event.preventDefault();
    if (!event.repeat)
      entry.click();
    return true;
  }

  function build(description) {
    layout = description;
    KeyKind = layout.keyKinds;
    root = document.getElementById('tarvik');
    root.replaceChildren();
    document.title = layout.caption;
    document.documentElement.lang = layout.language;
    controls = [];
    mainFocus = -1;
    windows.clear();

    main = document.createElement('div');
    main.className = 'mainwindow';
    main.dataset.name = layout.name;
    main.setAttribute('role', 'region');
    main.setAttribute('aria-label', layout.caption);
    const bar = document.createElement('div');
    bar.className = 'menubar';
    bar.setAttribute('role', 'menubar');
    buildMenu(bar);
    const client = document.createElement('div');
    client.className = 'client';
    client.style.width = layout.width + 'px';
    client.style.height = layout.height + 'px';
    client.style.background = layout.background;
    main.style.setProperty('--key-border', layout.keyBorder);
    main.style.setProperty('--key-border-off', layout.keyBorderOff);
    main.style.setProperty('--key-text', layout.keyText);
    main.style.setProperty('--key-text-off', layout.keyTextOff);
    main.style.setProperty('--frame-line', layout.frameLine);
    main.style.setProperty('--window', layout.background);
    main.append(bar, client);

    for (const c of layout.controls) {
      const parent = c.parent >= 0 ? controls[c.parent] : null;
      let element;
      if (c.kind === 'key') {
        element = document.createElement('button');
        element.type = 'button';
        element.className = 'key';
        element.setAttribute('aria-label', c.accessibleName);
        keyLooks(element, c.face, c.pressed, c.ring);
        element.addEventListener('click', () => act(c.click));
      } else {
        element = document.createElement('div');
        element.className = c.kind;
        if (c.kind === 'outline') {
          element.setAttribute('aria-hidden', 'true');
        } else if (c.kind === 'frame') {
          element.setAttribute('role', 'group');
          element.setAttribute('aria-label', c.accessibleName);
          const caption = document.createElement('span');
          caption.className = 'caption';
          caption.setAttribute('aria-hidden', 'true');
          element.append(caption);
        } else if (c.kind !== 'title' && c.kind !== 'rows') {
          element.setAttribute('role', 'group');
          element.setAttribute('aria-label', c.accessibleName);
        }
        if (c.kind === 'display')
          element.style.background = c.face;
        if (c.kind === 'rows' || c.kind === 'display')
          element.style.borderColor = c.text;
      }
      element.dataset.id = c.id;
      element.dataset.name = c.name;
      if (c.kind !== 'key')
        element.style.color = c.text;
      if (c.kind === 'outline')
        element.style.borderColor = c.text;
      fontStyle(element, c.font);
      const origin = parent ? layout.controls[c.parent].place : {x: 0, y: 0};
      place(element, c.place, origin.x, origin.y);
      (parent || client).append(element);
      controls[c.id] = element;
    }

    news = document.createElement('div');
    news.className = 'news';
    news.setAttribute('aria-live', 'polite');
    news.setAttribute('aria-atomic', 'true');
    root.append(main, news);
    main.addEventListener('focusin', (event) => {
      const id = controlOf(event.target);
      if (id >= 0)
        mainFocus = id;
    });
    startIcon();
  }

  function controlOf(element) {
    if (!element || !main || !main.contains(element) || element.dataset.id === undefined)
      return -1;
    return Number(element.dataset.id);
  }

  // The lines of a panel or the numbers 1..10, one a row.
  function setRows(element, rows) {
    element.replaceChildren(...rows.map((row) => {
      const line = document.createElement('div');
      line.className = 'row';
      line.textContent = row;
      return line;
    }));
  }

  function refresh(changes, focus) {
    const goingOff = [];
    for (const change of changes) {
      const element = controls[change.id];
      const c = layout.controls[change.id];
      // The first refresh lists every property of every control; each kind shows its own.
      switch (change.what) {
      case 'text':
        if (c.kind === 'panel' || c.kind === 'outline')
          break;
        if (c.kind === 'rows')
          setRows(element, change.text.split(' ').filter((n) => n !== ''));
        else if (c.kind === 'frame')
          element.firstChild.textContent = change.text;
        else
          element.textContent = change.text;
        break;
      case 'lines':
        if (c.kind === 'panel')
          setRows(element, change.lines);
        break;
      case 'face':
        if (c.kind === 'key') {
          keyLooks(element, change.face, change.pressed, change.ring);
          if (c.markedWord) {
            if (change.marked)
              element.setAttribute('aria-description', c.markedWord);
            else
              element.removeAttribute('aria-description');
          }
        } else if (c.kind === 'display') {
          element.style.background = change.face;
        }
        break;
      case 'enabled':
        if (c.kind !== 'key')
          break;
        if (change.enabled)
          element.disabled = false;
        else
          goingOff.push(change.id);
        break;
      }
    }
    if (focus >= 0) {
      // A window in front keeps the focus; the main window's comes back with it.
      if (frontWindow())
        mainFocus = focus;
      else
        controls[focus].focus({preventScroll: true});
    }
    for (const id of goingOff)
      controls[id].disabled = true;
  }

  function focusedControl() {
    const id = controlOf(document.activeElement);
    if (id >= 0)
      return id;
    if (frontWindow() && mainFocus >= 0 && !controls[mainFocus].disabled)
      return mainFocus;
    return -1;
  }

  function announce(text) {
    // The same words twice are still news: the region's text must change.
    newsToggle = !newsToggle;
    news.textContent = text + (newsToggle ? '' : '\u00a0');
  }

  function beep() {
    if (!audio || audio.state !== 'running')
      return;
    const now = audio.currentTime;
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.frequency.value = 880;
    gain.gain.setValueAtTime(0.15, now);
    gain.gain.exponentialRampToValueAtTime(0.001, now + 0.15);
    tone.connect(gain).connect(audio.destination);
    tone.start(now);
    tone.stop(now + 0.15);
  }

  // A page may make sound only after the player's first key or click.
  function wakeAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
      return;
    if (!audio)
      audio = new Context();
    if (audio.state === 'suspended')
      audio.resume();
  }

  function startIcon() {
    clearInterval(iconTimer);
    let link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.append(link);
    }
    const frames = [];
    for (let i = 0; i < 18; ++i)
      frames.push('icons/top-' + String(i).padStart(2, '0') + '.png');
    const show = () => {
      if (program)
        link.href = frames[program._tarvik_icon_frame() % frames.length];
    };
    show();
    iconTimer = setInterval(show, 50);
  }

  // ---- Steps the program runs from the event loop ------------------------------

  function pump() {
    if (steps.length === 0 || !steps[0].ready)
      return;
    steps.shift();
    // Each step in the browser's performance timeline, so a profile or a measurement
    // shows how long the page was busy with it (an analysis is one such step).
    const start = performance.now();
    program._tarvik_run_step();
    performance.measure('tarvik-step', {start, end: performance.now()});
    if (steps.length > 0 && steps[0].ready)
      setTimeout(pump, 0);
  }

  function runWhenShown() {
    const step = {ready: false};
    steps.push(step);
    const go = () => {
      if (!step.ready) {
        step.ready = true;
        pump();
      }
    };
    // After the next frame is painted; a hidden page paints none, so not for long.
    requestAnimationFrame(() => setTimeout(go, 0));
    setTimeout(go, 250);
  }

  function later() {
    steps.push({ready: true});
    setTimeout(pump, 0);
  }

  // ---- Small windows -----------------------------------------------------------

  function frontWindow() {
    let front = null;
    for (const w of windows.values())
      if (!front || w.order > front.order)
        front = w;
    return front;
  }

  function windowOf(element) {
    for (const w of windows.values())
      if (w.element.contains(element))
        return w;
    return null;
  }

  function makeKey(part, w) {
    const key = document.createElement('button');
    key.type = 'button';
    key.className = 'key';
    key.textContent = part.text;
    key.setAttribute('aria-label', part.accessibleName);
    if (part.description)
      key.setAttribute('aria-description', part.description);
    if (part.tooltip)
      key.title = part.tooltip;
    keyLooks(key, part.colour, part.pressed, part.ring);
    key.addEventListener('click', () => act(part.intent));
    return key;
  }

  function buildPart(part, w, client) {
    let element;
    if (part.kind === 'key') {
      element = makeKey(part, w);
    } else if (part.kind === 'picture') {
      element = document.createElement('div');
      element.className = 'picture';
      element.style.background = part.colour;
      const img = document.createElement('img');
      img.src = 'pictures/' + part.picture;
      img.alt = part.accessibleName;
      if (part.description)
        img.setAttribute('aria-description', part.description);
      if (part.tooltip)
        element.title = part.tooltip;
      element.append(img);
    } else if (part.kind === 'bar') {
      // One bar of a chart: a filled box that a reader hears by its name.
      element = document.createElement('div');
      element.className = 'bar';
      element.style.background = part.colour;
      element.setAttribute('role', 'img');
      element.setAttribute('aria-label', part.accessibleName);
    } else if (part.kind === 'section') {
      element = document.createElement('section');
      element.className = 'section';
      element.setAttribute('aria-label', part.accessibleName);
      if (part.description)
        element.setAttribute('aria-description', part.description);
      const heading = document.createElement('h3');
      heading.textContent = part.text;
      heading.style.color = w.model.page.heading;
      element.append(heading);
      for (const paragraph of part.paragraphs) {
        const p = document.createElement('p');
        for (const run of paragraph) {
          const span = document.createElement(run.bold ? 'b' : run.italic ? 'i' : 'span');
          if (run.bold && run.italic)
            span.style.fontStyle = 'italic';
          span.textContent = run.text;
          p.append(span);
        }
        element.append(p);
      }
    } else {
      element = document.createElement(part.kind === 'title' ? 'h2' : 'div');
      element.className = part.kind === 'title' ? 'pagetitle' : 'label';
      element.textContent = part.text;
      if (part.wrap)
        element.classList.add('wrap');
      // A name of its own needs a role that may carry one.
      if (part.accessibleName && part.accessibleName !== part.text) {
        element.setAttribute('role', 'note');
        element.setAttribute('aria-label', part.accessibleName);
      }
      if (part.description)
        element.setAttribute('aria-description', part.description);
      if (part.tooltip)
        element.title = part.tooltip;
    }
    element.dataset.name = part.name;
    element.style.color = part.kind === 'key' ? '' : part.colour;
    fontStyle(element, part.font);
    if (w.model.form !== 'message')
      place(element, part.place);
    client.append(element);
    return element;
  }

  let windowOrder = 0;

  // Brings an open window to the front with the focus on its first key.
  function raise(w) {
    w.order = ++windowOrder;
    w.element.style.zIndex = String(30 + 2 * w.order);
    if (w.shade)
      w.shade.style.zIndex = String(29 + 2 * w.order);
    (w.keys[0] || w.element.querySelector('.client')).focus({preventScroll: true});
  }

  function openWindow(model) {
    // A window that is open already comes to the front as it is; a message takes the
    // new model's texts.
    const open = windows.get(model.id);
    if (open) {
      if (model.form === 'message') {
        model.parts.forEach((part, i) => {
          if (part.kind !== 'key' && open.parts[i])
            open.parts[i].textContent = part.text;
        });
        open.model = model;
      }
      raise(open);
      if (model.news)
        setTimeout(() => { if (windows.get(model.id) === open) announce(model.news); }, 0);
      return;
    }
    const opener = document.activeElement;
    const element = document.createElement('div');
    element.className = 'window ' + model.form;
    element.dataset.name = model.name;
    element.setAttribute('role', model.form === 'message' ? 'alertdialog' : 'dialog');
    element.setAttribute('aria-label', model.accessibleName);
    if (model.modal)
      element.setAttribute('aria-modal', 'true');
    const title = document.createElement('div');
    title.className = 'titlebar';
    title.setAttribute('aria-hidden', 'true');
    const caption = document.createElement('span');
    caption.textContent = model.caption;
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.tabIndex = -1;
    close.textContent = '\u00d7';
    title.append(caption, close);
    const client = document.createElement('div');
    client.className = 'client';
    client.style.background = model.background;
    client.style.color = model.text;
    if (model.form !== 'message') {
      client.style.width = model.width + 'px';
      client.style.height = model.height + 'px';
    }
    element.append(title, client);
    const w = {model, element, keys: [], order: ++windowOrder, opener};

    let parent = client;
    if (model.form === 'page') {
      const looks = model.page;
      const frame = document.createElement('div');
      frame.className = 'pageframe';
      frame.dataset.name = looks.frameName;
      frame.setAttribute('role', 'document');
      frame.setAttribute('aria-label', looks.frameAccessibleName);
      frame.style.background = looks.frameBackground;
      place(frame, looks.frame);
      const picture = document.createElement('div');
      picture.className = 'pagepicture';
      picture.style.width = looks.pictureWidth + 'px';
      picture.style.height = looks.pictureHeight + 'px';
      picture.style.background = looks.pictureBackground;
      picture.style.color = looks.text;
      frame.append(picture);
      client.append(frame);
      parent = picture;
    }
    const made = model.parts.map((part) => buildPart(part, w, parent));
    if (model.form === 'message') {
      made[0].classList.add('messagetext');
      const keys = document.createElement('div');
      keys.className = 'messagekeys';
      for (const m of made.slice(1))
        keys.append(m);
      client.append(keys);
    }
    // What Tab moves through: the keys, or a page's sections, which a reader reaches so.
    // A reader reads a dialog's labels as it opens, after its name.
    const labels = made.filter((e, i) => model.parts[i].kind === 'label');
    labels.forEach((label, i) => { label.id = `window-${model.id}-label-${i}`; });
    if (labels.length > 0 && model.form !== 'page')
      element.setAttribute('aria-describedby', labels.map((label) => label.id).join(' '));
    w.keys = model.focusOrder.map((i) => made[i]);
    for (const element of w.keys)
      if (element.tagName !== 'BUTTON')
        element.tabIndex = -1;
    w.parts = made;
    close.addEventListener('click', () => {
      removeWindow(model.id);
      act(model.closed);
    });
    if (model.modal) {
      const shade = document.createElement('div');
      shade.className = 'shade';
      w.shade = shade;
      root.append(shade);
    }
    root.append(element);
    windows.set(model.id, w);
    // Each window above the ones before it; a modal one's shade just below it.
    element.style.zIndex = String(30 + 2 * w.order);
    if (w.shade)
      w.shade.style.zIndex = String(29 + 2 * w.order);
    positionWindow(w);
    // A window without keys (Help) takes the focus itself, so that its keys reach it
    // and the arrows scroll it.
    client.tabIndex = -1;
    if (w.keys.length > 0)
      w.keys[0].focus({preventScroll: true});
    else
      client.focus({preventScroll: true});
    if (model.news)
      setTimeout(() => { if (windows.get(model.id) === w) announce(model.news); }, 0);
  }

  function positionWindow(w) {
    const e = w.element;
    const room = {width: document.documentElement.clientWidth, height: document.documentElement.clientHeight};
    if (w.model.scrolls) {
      const client = e.querySelector('.client');
      const bar = e.querySelector('.titlebar').offsetHeight;
      client.style.maxWidth = Math.max(100, room.width - 4) + 'px';
      client.style.maxHeight = Math.max(100, room.height - bar - 4) + 'px';
    }
    let x, y;
    if (w.model.centred) {
      x = (room.width - e.offsetWidth) / 2;
      y = (room.height - e.offsetHeight) / 2;
    } else {
      const owner = main.getBoundingClientRect();
      x = owner.left + (owner.width - e.offsetWidth) / 2;
      y = owner.top + (owner.height - e.offsetHeight) / 2;
    }
    e.style.left = Math.max(0, Math.round(x + window.scrollX)) + 'px';
    e.style.top = Math.max(0, Math.round(y + window.scrollY)) + 'px';
  }

  function removeWindow(id) {
    const w = windows.get(id);
    if (!w)
      return false;
    const hadFocus = w.element.contains(document.activeElement) || document.activeElement === document.body;
    windows.delete(id);
    w.element.remove();
    if (w.shade)
      w.shade.remove();
    if (hadFocus) {
      const front = frontWindow();
      // Back to the key it was asked from (Reset for the reset question), else the first.
      if (front)
        (front.element.contains(w.opener) ? w.opener : front.keys[0] || front.element.querySelector('.client'))
          .focus({preventScroll: true});
      else if (!front && mainFocus >= 0 && !controls[mainFocus].disabled)
        controls[mainFocus].focus({preventScroll: true});
    }
    return true;
  }

  function closeWindow(id) {
    removeWindow(id);
  }

  function windowKey(w, event) {
    const model = w.model;
    if (event.key === 'Escape') {
      event.preventDefault();
      if (!event.repeat)
        act(model.escape);
      return;
    }
    if (event.key === 'Tab') {
      event.preventDefault();
      if (w.keys.length === 0)
        return;
      const at = w.keys.indexOf(document.activeElement);
      const step = event.shiftKey ? w.keys.length - 1 : 1;
      w.keys[(at < 0 ? 0 : at + step) % w.keys.length].focus();
      return;
    }
    const kind = readKey(event);
    if (program._tarvik_repeat_acts(kind.kind, event.repeat ? 1 : 0)) {
      event.preventDefault();
      return;
    }
    if (kind.kind === KeyKind.Enter) {
      event.preventDefault();
      const at = w.keys.indexOf(document.activeElement);
      if (at >= 0)
        act(model.parts[model.focusOrder[at]].intent);
      else if (model.defaultKey >= 0)
        act(model.parts[model.defaultKey].intent);
    }
  }

  // ---- Keys --------------------------------------------------------------------

  // A key as the board reads it: the keypad's by what it types with Num Lock on, the
  // main row's digits, Enter and Space; everything else is Other.
  function readKey(event) {
    if (event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD) {
      if (isDigit(event.key)) {
        const digit = /^Numpad[0-9]$/.test(event.code) ? Number(event.code.slice(6)) : Number(event.key);
        return {kind: KeyKind.KeypadDigit, digit: Number.isInteger(digit) ? digit : -1};
      }
      if (decimalKeys.includes(event.key))
        return {kind: KeyKind.KeypadDecimal, digit: -1};
      if (plusKeys.includes(event.key))
        return {kind: KeyKind.KeypadPlus, digit: -1};
      if (minusKeys.includes(event.key))
        return {kind: KeyKind.KeypadMinus, digit: -1};
    }
    if (event.key === 'Enter')
      return {kind: KeyKind.Enter, digit: -1};
    if (event.key === ' ' || event.code === 'Space')
      return {kind: KeyKind.Space, digit: -1};
    if (event.location === KeyboardEvent.DOM_KEY_LOCATION_STANDARD && isDigit(event.key)
        && /^Digit[0-9]$/.test(event.code))
      return {kind: KeyKind.MainRowDigit, digit: Number(event.code.slice(5))};
    return {kind: KeyKind.Other, digit: -1};
  }

  function keyDown(event) {
    wakeAudio();
    if (!program || !main || !document.contains(main))
      return;
    if (menuOpen) {
      menuKey(event);
      return;
    }
    if (menuAccess(event))
      return;
    // The browser's own shortcuts stay the browser's.
    if (event.ctrlKey || event.metaKey || event.altKey)
      return;
    const w = windowOf(document.activeElement) || (modalWindow());
    if (w) {
      windowKey(w, event);
      return;
    }
    const key = readKey(event);
    if (program._tarvik_key(key.kind, key.digit, event.repeat ? 1 : 0))
      event.preventDefault();
  }

  function modalWindow() {
    for (const w of windows.values())
      if (w.model.modal)
        return w;
    return null;
  }

  function quit() {
    clearInterval(iconTimer);
    closeMenu(false);
    steps.length = 0;
    root.replaceChildren();
    windows.clear();
    main = null;
    const page = document.createElement('div');
    page.className = 'closing';
    page.setAttribute('role', 'region');
    page.setAttribute('aria-label', layout.closingTitle);
    const heading = document.createElement('h1');
    heading.textContent = layout.closingTitle;
    const again = document.createElement('button');
    again.type = 'button';
    again.className = 'key';
    again.dataset.name = 'newgame';
    mnemonic(again, layout.closingNew);
    again.addEventListener('click', () => {
      program._tarvik_start();
      act({action: layout.menu.find((item) => item.name === 'newgame').action, value: 0});
    });
    page.append(heading, again);
    root.append(page);
    again.focus();
    // The board ends once this step of it is over.
    setTimeout(() => program._tarvik_end(), 0);
  }

  globalThis.tarvikPage = {
    build, refresh, focusedControl, announce, beep, openWindow, closeWindow, runWhenShown, later, quit,
    // For the program's loader (index.html).
    started(module) { program = module; },
  };

  document.addEventListener('keydown', keyDown, true);
  document.addEventListener('pointerdown', (event) => {
    wakeAudio();
    if (menuOpen && !menuOpen.contains(event.target) && event.target !== menuOpen.opener)
      closeMenu(false);
  }, true);
  // A page closed or left ends the program, as closing the window does.
  window.addEventListener('pagehide', () => {
    if (program)
      program._tarvik_end();
  });
  // Back from the browser's page cache: a fresh window, as a new start would give.
  window.addEventListener('pageshow', (event) => {
    if (program && event.persisted)
      program._tarvik_start();
  });
  window.addEventListener('resize', () => { for (const w of windows.values()) positionWindow(w); });
})();
