// Where the browser can suspend WebAssembly on a promise (its JavaScript
// promise integration), the program is built without ASYNCIFY's instrumentation
// and with WebAssembly's own exceptions: its wait for the browser's turn is a
// suspending import, and main a promising export. callMain starts main and
// returns; the runtime ends, as after a return from main, when main's promise
// is kept. Runs inside the module's scope (--pre-js), before instantiation.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  imports.env.edrive_web_wait = new WebAssembly.Suspending(imports.env.edrive_web_wait);

  function instantiate() {
    var fetched = fetch(wasmBinaryFile, { credentials: 'same-origin' });
    if (typeof WebAssembly.instantiateStreaming === 'function') {
      // A server that does not call the file application/wasm: compiled from its bytes.
      return WebAssembly.instantiateStreaming(fetched, imports).catch(function () {
        return fetch(wasmBinaryFile, { credentials: 'same-origin' }).then(function (response) {
          return response.arrayBuffer();
        }).then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      });
    }
    return fetched.then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  }

  instantiate().then(function (result) {
    var exports = Object.assign({}, result.instance.exports);
    var name = exports.__main_argc_argv ? '__main_argc_argv' : 'main';
    var main = WebAssembly.promising(exports[name]);
    exports[name] = function (argc, argv) {
      main(argc, argv).then(function (status) {
        exit(status);
      }).catch(function (e) {
        // exit ends by throwing its ExitStatus, as at the end of every program.
        if (!(e instanceof ExitStatus)) {
          err('the program failed: ' + e);
          if (Module['onExit']) Module['onExit'](1);
        }
      });
      // callMain takes this for a program that goes on after main returns.
      throw 'unwind';
    };
    receiveInstance({ exports: exports }, result.module);
  }, function (reason) {
    err('the program could not be loaded: ' + reason);
    abort(reason);
  });
  return {};
};
