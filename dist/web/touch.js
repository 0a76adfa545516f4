// Keeps touch alive. Qt's browser platform forgets a touch point only when its finger
// lifts (pointerup), never when the browser takes the touch back (pointercancel, as a
// swipe of the system's does): the point it keeps would leave every later touch dead.
// A cancelled touch is therefore lifted here too, once Qt has had the cancel: Qt passes
// no lift on after a cancel, so the program sees the cancel alone. The pointer has ended
// by then, and releasing its capture, as Qt does on a lift, is nothing to do.
'use strict';
(() => {
  addEventListener('pointercancel', cancel => {
    if (cancel.pointerType !== 'touch')
      return;
    const path = cancel.composedPath();
    const area = path.find(element => element.classList?.contains('qt-window-contents'));
    if (!area)
      return;
    setTimeout(() => {
      if (!area.isConnected)
        return;
      area.releasePointerCapture = () => {};
      try {
        path[0].dispatchEvent(new PointerEvent('pointerup', {
          pointerId: cancel.pointerId, pointerType: 'touch', isPrimary: cancel.isPrimary, bubbles: true,
          composed: true, clientX: cancel.clientX, clientY: cancel.clientY,
        }));
      } finally {
        delete area.releasePointerCapture;
      }
    });
  }, true);
})();
