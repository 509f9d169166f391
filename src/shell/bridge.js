// The page-side interface of the window shell, installed before any page script runs.
// Calls made before the channel is up wait in a queue.
(function () {
  'use strict';
  const label = '%LABEL%';
  const pending = new Map();
  const listeners = new Map();
  const waiting = [];
  // Sent once at start, possibly before the page listens: kept until someone does.
  const heldUntilHeard = new Set(['pet://position-restore']);
  const held = new Map();
  let bridge = null;
  let nextId = 1;
  // Ids are unique to this document, so a reply meant for a page this view showed before cannot
  // settle a call of this one.
  const loadNonce = Array.from(crypto.getRandomValues(new Uint32Array(2)), function (n) {
    return n.toString(36);
  }).join('');

  function whenReady(work) {
    if (bridge) work(bridge);
    else waiting.push(work);
  }

  const shell = Object.freeze({
    label: label,
    invoke(command, args) {
      return new Promise(function (resolve, reject) {
        const id = loadNonce + ':' + String(nextId++);
        pending.set(id, { resolve: resolve, reject: reject });
        const json = JSON.stringify(args === undefined ? {} : args);
        whenReady(function (b) { b.invoke(id, String(command), json); });
      });
    },
    listen(event, handler) {
      let handlers = listeners.get(event);
      if (!handlers) {
        handlers = new Set();
        listeners.set(event, handlers);
      }
      const entry = function (message) { handler(message); };
      handlers.add(entry);
      if (held.has(event)) {
        const message = held.get(event);
        held.delete(event);
        setTimeout(function () { entry(message); }, 0);
      }
      return function unlisten() { handlers.delete(entry); };
    },
    emit(event, payload) {
      const json = JSON.stringify(payload === undefined ? null : payload);
      whenReady(function (b) { b.emitEvent(String(event), json); });
      return Promise.resolve();
    },
    openUrl(url) {
      whenReady(function (b) { b.openUrl(String(url)); });
      return Promise.resolve();
    },
  });
  Object.defineProperty(window, '__TALMO_SHELL__', { value: shell, configurable: false, writable: false });

  new QWebChannel(qt.webChannelTransport, function (channel) {
    const b = channel.objects.bridge;
    b.reply.connect(function (id, ok, json) {
      const call = pending.get(id);
      if (!call) return;
      pending.delete(id);
      const value = JSON.parse(json);
      if (ok) call.resolve(value);
      else call.reject(value);
    });
    b.event.connect(function (event, json) {
      const handlers = listeners.get(event);
      const payload = JSON.parse(json);
      if (!handlers || handlers.size === 0) {
        if (heldUntilHeard.has(event)) held.set(event, { event: event, payload: payload });
        return;
      }
      for (const handler of Array.from(handlers)) {
        try {
          handler({ event: event, payload: payload });
        } catch (error) {
          console.error(error);
        }
      }
    });
    bridge = b;
    waiting.splice(0).forEach(function (work) { work(b); });
    b.ready();
  });
})();
