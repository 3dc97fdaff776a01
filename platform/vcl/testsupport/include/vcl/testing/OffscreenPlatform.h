// Qt's offscreen platform for programs without a display (tests, benchmarks, the demo tools).
#pragma once

namespace vcl::testing {

// Makes the next Qt application use the offscreen platform; inside a test's work folder
// (VORAX_TEST_WORKDIR) Qt's runtime folder goes there too, never to the machine's.
void UseOffscreenPlatform();

}  // namespace vcl::testing
