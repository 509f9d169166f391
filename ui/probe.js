// Run inline in every page (vite.config.ts puts it there): marks the start and reports load
// failures to the program log, as warnings, before any screen exists.
(function () {
  window.__TALMO_BOOT_AT__ = Date.now();
  // One log line per message: the console (which the program also logs) only when the
  // shell cannot take it.
  function _probe_log(message) {
    function toConsole() {
      console.error(message);
    }
    try {
      var shell = window.__TALMO_SHELL__;
      if (shell && typeof shell.invoke === 'function') {
        Promise.resolve(shell.invoke('log_frontend', { message: message })).catch(toConsole);
        return;
      }
    } catch (ignored) {}
    toConsole();
  }
  window.addEventListener('error', function (event) {
    _probe_log('[PROBE] window.error: ' + (event.message || '') + ' src=' + (event.filename || '') + ':' + (event.lineno || 0));
  });
  window.addEventListener('unhandledrejection', function (event) {
    var reason = event.reason;
    var text = reason == null ? 'unknown' : reason.message || String(reason);
    _probe_log('[PROBE] unhandledrejection: ' + text);
  });
  // A sign of life, not a fault: the program logs console lines other than errors at debug level.
  console.info('[PROBE] index.html inline script ran (webview alive)');
})();
