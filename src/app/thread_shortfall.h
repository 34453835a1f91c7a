// The note for a run that got fewer drawing threads than it asked for.
#pragma once

class FrameThreads;

// Tells standard error how many threads were started, when the system refused some; the run
// goes on with those, since the frames are the same for every count.
void tell_thread_shortfall(const FrameThreads& threads);
