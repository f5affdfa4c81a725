#pragma once

namespace duvuved {

// Lowers the calling thread's scheduling priority, so that work done on it (decoding a photo,
// making its reduced copies or the next frame's pixels) takes the cores only while the
// interface thread does not want them: on a machine of two cores, two decoding threads
// otherwise share the time out evenly with the interface, and a click waits for its slice.
// Called at the start of each job of a worker thread that does only such work; once lowered,
// a thread stays so.
void giveWayToInterface();

// The calling thread's niceness (0 for a thread at the usual priority, up to 19 for one that
// gives way most); 0 where the system has no such notion.
int threadNiceness();

} // namespace duvuved
