// Before the game starts: the persistent folder (the progress store and the settings file) is mounted
// on the browser's IndexedDB and read back from it, and the game's usual places for its files
// (HOME and the XDG folders) point into it. The game writes the folder back after each change
// (platform/services/browser_storage.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/persist");
  FS.mount(IDBFS, {}, "/persist");
  ENV.HOME = "/persist/home";
  ENV.XDG_DATA_HOME = "/persist/data";
  ENV.XDG_CONFIG_HOME = "/persist/config";
  ENV.XDG_STATE_HOME = "/persist/state";
  addRunDependency("persistent-folder");
  FS.syncfs(true, function (error) {
    if (error) console.warn("truckgame: the browser's storage cannot be read; progress starts afresh: " + error);
    removeRunDependency("persistent-folder");
  });
});
