#pragma once

// Waits the given milliseconds by the monotonic clock, optionally letting the
// user interface process its events meanwhile.
void Delay(int milliseconds, bool processMessages);
