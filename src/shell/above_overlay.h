// The boxes the program shows natively (its notices, the save dialog) stand above the overlay,
// where the pet and its bubble cannot cover them: in the overlay's own layer, which stands above
// every ordinary window, and held above the overlay as its transients, so that the overlay raised
// to take the keyboard still leaves them on top. UI thread only.
#pragma once

#include <QWidget>

namespace talmo::shell {

// Before the box is shown.
void keep_above_overlay(QWidget& box);

}  // namespace talmo::shell
