// Keeps the keyboard with the program. Qt hears keys only where the browser's focus is
// inside the program: a window's canvas, or the hidden text field of Qt's input method.
// A click beside the windows gives the focus to the page's body, a window that goes away
// takes the focus with it, and Qt asks for no focus when a window is clicked, so the keys
// would stay lost. Here the focus that has left for the body goes back to the window Qt
// keeps active, after every press of the pointer and whenever a window comes or goes; and
// Tab, which moves between the program's buttons, never moves the browser's focus out of
// the program (only a screen reader's elements beside the windows keep their own Tab).
'use strict';
(() => {
  const host = () => document.getElementById('qt-shadow-container');

  // The element the focus is on, inside the program's shadow tree too.
  function focused() {
    let element = document.activeElement;
    while (element?.shadowRoot?.activeElement)
      element = element.shadowRoot.activeElement;
    return element;
  }

  // Qt's active window, else the topmost shown one.
  function activeCanvas() {
    const shown = [...(host()?.shadowRoot?.querySelectorAll('.qt-window') ?? [])]
      .filter(w => w.style.display !== 'none');
    shown.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex));
    const window = shown.find(w => !w.classList.contains('inactive')) ?? shown[0];
    return window?.querySelector('canvas.qt-window-content');
  }

  function keep() {
    const element = document.activeElement;
    if (element && element !== document.body && element !== document.documentElement)
      return;
    activeCanvas()?.focus({ preventScroll: true });
  }
  const keepSoon = () => setTimeout(keep);

  addEventListener('pointerdown', keepSoon, true);
  addEventListener('focusout', keepSoon, true);
  addEventListener('keydown', event => {
    if (event.key === 'Tab' && !focused()?.closest?.('.qt-window-a11y-container'))
      event.preventDefault();
  }, true);

  // Windows come and go as children of Qt's screen, which Qt makes as the program starts.
  const windows = new MutationObserver(keepSoon);
  const screens = new MutationObserver(() => {
    const screen = host()?.shadowRoot?.querySelector('.qt-screen');
    if (screen) {
      screens.disconnect();
      windows.observe(screen, { childList: true });
    }
  });
  screens.observe(document.body, { childList: true, subtree: true });
})();
