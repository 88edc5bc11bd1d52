#include "host/web/tune_output.h"

#include <emscripten.h>

// The page's player.js installs Module.tune with start(bytes) and stop().
EM_JS(void, vorbix_page_tune_start, (const uint8_t* bytes, int size), {
  if (Module.tune) Module.tune.start(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, vorbix_page_tune_stop, (), {
  if (Module.tune) Module.tune.stop();
});

namespace vorbix::web {

// The host replays the tune itself when its callback asks, so each start is
// one play through.
void TuneOutput::start(int32_t, std::span<const uint8_t> smf, int32_t) {
  vorbix_page_tune_start(smf.data(), static_cast<int>(smf.size()));
}

void TuneOutput::stop(int32_t) {
  vorbix_page_tune_stop();
}

}  // namespace vorbix::web
