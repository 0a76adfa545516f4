// Starts the program in its page. The program's bytes (vendrily.wasm) are fetched at
// once and compiled while they arrive, beside its two scripts (emscripten's module and
// Qt's loader), so nothing waits on anything else; the page shows the program's icon and
// name and a bar of what has arrived until the menu is there. After the first start a
// service worker keeps the page's files, so that the next visit opens without a network.
//
// The file names here are those of the build: the site's writer (make-site) puts the
// names it gave each file, which change with their content, and the program's size.
'use strict';
(() => {
  const Files = { wasm: 'vendrily.wasm', module: 'vendrily.js', loader: 'qtloader.js' };
  // The program's bytes as stored: what the bar fills up to, whatever the encoding the
  // server sends them in.
  const WasmBytes = Number('@vendrily.wasm:bytes@') || 0;

  // Looked up when needed: this script may run before the page's body is there.
  const element = id => document.getElementById(id);
  function arrived(bytes) {
    const part = WasmBytes ? Math.min(1, bytes / WasmBytes) : 0;
    element('loaded')?.style.setProperty('width', `${(part * 100).toFixed(1)}%`);
    element('loading')?.setAttribute('aria-valuenow', String(Math.round(part * 100)));
  }

  // The program compiled as it downloads, its bytes counted on their way to the compiler.
  async function compile() {
    const response = await fetch(Files.wasm);
    if (!response.ok)
      throw new Error(`${Files.wasm}: ${response.status} ${response.statusText}`);
    let received = 0;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.byteLength;
        arrived(received);
        controller.enqueue(chunk);
      },
    }));
    return WebAssembly.compileStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
  }

  function script(src) {
    return new Promise((resolve, reject) => {
      const tag = document.createElement('script');
      tag.src = src;
      tag.onload = resolve;
      tag.onerror = () => reject(new Error(`${src} did not load`));
      document.head.append(tag);
    });
  }

  const compiled = compile();
  const scripts = Promise.all([script(Files.module), script(Files.loader)]);
  // A failed download is told once, by the start below.
  compiled.catch(() => {});
  scripts.catch(() => {});

  function keepForOffline() {
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register('sw.js').catch(error => console.warn(`Vendrily: no offline copy: ${error}`));
  }

  async function start() {
    const loading = element('loading');
    const screen = element('screen');
    const again = element('again');
    again.addEventListener('click', () => location.reload());

    // The program's end, or its abort: the screen goes and the way back comes. An abort
    // is an error, and says so on the console.
    let over = false;
    function ended(exit) {
      if (over)
        return;
      over = true;
      if (exit.crashed)
        console.error(`Vendrily: ${exit.text ?? 'aborted'}`);
      loading.hidden = true;
      screen.style.display = 'none';
      again.style.display = 'block';
      again.focus();
    }

    try {
      await scripts;
      await qtLoad({
        qt: {
          entryFunction: window.vendrily_entry,
          module: compiled,
          containerElements: [screen],
          onExit: ended,
        },
      });
      // The program has shown its menu and waits in its event loop.
      loading.hidden = true;
      keepForOffline();
    } catch (error) {
      ended({ crashed: true, text: String(error) });
    }
  }

  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', start);
  else
    start();
})();
