#pragma once

namespace plectaro::desktop {

// SDL loads the window system's and the sound server's libraries at run time and unloads
// them again at exit, before the leak checker looks; what their data pointed at then looks
// leaked. In a sanitizer build this keeps every library loaded so far in memory until the
// process ends. Elsewhere it does nothing.
void keepLoadedLibrariesForLeakCheck();

} // namespace plectaro::desktop
