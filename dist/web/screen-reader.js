// Switches screen readers on as the program starts. Qt's browser platform shows the
// program's controls to screen readers only once its "Enable Screen Reader" button has
// been pressed: a button kept out of sight behind the windows, which a screen reader
// finds but no mouse can click, and which no key reaches, as the keys stay with the
// program. The page presses it as soon as Qt makes it, so that every window's controls
// are there for a screen reader from the first, with no switch to find.
'use strict';
(() => {
  const button = root => root.querySelector('button.hidden-visually-read-by-screen-reader');
  const watch = new MutationObserver(() => {
    const root = document.getElementById('qt-shadow-container')?.shadowRoot;
    if (!root)
      return;
    watch.disconnect();
    if (button(root))
      return button(root).click();
    const inside = new MutationObserver(() => {
      if (button(root)) {
        inside.disconnect();
        button(root).click();
      }
    });
    inside.observe(root, { childList: true, subtree: true });
  });
  watch.observe(document.body, { childList: true, subtree: true });
})();
