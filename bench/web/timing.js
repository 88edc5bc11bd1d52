// SPDX-License-Identifier: Apache-2.0
// Loads the event timing module with the package and runs it once; the
// result lands in window.timing (a promise of the JSON line's object).
'use strict';
window.timing = Promise.all([
  createEventTiming(),
  fetch('vorbix.pkg').then((r) => r.arrayBuffer()),
]).then(([module, pkg]) => {
  module.FS.writeFile('/vorbix.pkg', new Uint8Array(pkg));
  return JSON.parse(module.ccall('vorbix_time_events', 'string', [], []));
});
