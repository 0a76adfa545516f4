// Lets a touch go that the browser takes back (pointercancel, as a swipe of the system's
// does). Qt 6.8's browser platform knows no pointercancel: its handler fails on one, the
// program never hears of it, and the touch point Qt keeps pressed would leave every later
// touch dead. The page keeps the cancel from Qt and lifts the touch instead, far off the
// windows: Qt brings the point back to the screen's corner, beside every window's client
// area, so the lift clicks nothing and the program lets the touch go (the egg game's
// basket stops where it is, a button comes up without a click).
'use strict';
(() => {
  addEventListener('pointercancel', cancel => {
    if (cancel.pointerType !== 'touch')
      return;
    const path = cancel.composedPath();
    const area = path.find(element => element.classList?.contains('qt-window-contents'));
    if (!area)
      return;
    cancel.stopImmediatePropagation();
    // The pointer has ended: releasing its capture, as Qt does on a lift, is nothing to do.
    area.releasePointerCapture = () => {};
    try {
      path[0].dispatchEvent(new PointerEvent('pointerup', {
        pointerId: cancel.pointerId, pointerType: 'touch', isPrimary: cancel.isPrimary, bubbles: true,
        composed: true, clientX: -1e5, clientY: -1e5,
      }));
    } finally {
      delete area.releasePointerCapture;
    }
  }, true);
})();
