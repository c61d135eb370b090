#pragma once

namespace plectaro {

// Where the neck pane starts and how tall it is, and where the open-string pane starts, in
// stage units. Everything else about the panes is fixed by the screen's artwork.
struct PaneGeometry {
    double neckY = 0;
    double neckHeight = 0;
    double stringsY = 0;
    bool operator==(const PaneGeometry&) const = default;
};

struct DeviceScreen {
    bool ios = false;
    int width = 0;  // pixels
    int height = 0; // pixels
};

// The panes for a device, guitar and edition. The free edition leaves the top band to the
// banner. Rules apply in order, a later one overriding: on iOS the screen height, elsewhere
// tablet heights or not; then exact sizes on every platform. Where no rule speaks, the
// design stage's own geometry stands.
PaneGeometry paneGeometry(const DeviceScreen& screen, bool acoustic, bool freeEdition);

} // namespace plectaro
