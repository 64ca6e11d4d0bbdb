#pragma once
// The share screen that this build does not have yet: opening it over a popup logs
// one line and shows nothing. Main thread only.

namespace pf {
class Node;
}

// Opens the share screen ("ShareImageUMLayer.csb") as a window-sized child of `parent`.
void openShareImage(pf::Node* parent);
