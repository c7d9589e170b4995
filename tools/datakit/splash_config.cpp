// Writes data/branding/splashconfig.txt: the maker's page, then the title card.
#include "tools/datakit/kit.h"

namespace kit {

// Four characters of key, one separator, then the value; no record separator after the last page,
// or an empty page would follow it. Times are frames at 40 per second.
void makeBranding(const Output& out) {
  writeFileBytes(out.dataDir / "branding" / "splashconfig.txt",
                 "page=1\n"
                 "file=vantohaus.png\n"
                 "time=160\n"
                 "skip=true\n"
                 ";---\n"
                 "page=2\n"
                 "file=korvalo_title.jpg\n"
                 "time=120\n"
                 "skip=true\n");
}

}  // namespace kit
