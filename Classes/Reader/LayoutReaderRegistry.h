#pragma once
// Registration of the game's layout readers with the layout loader's object factory.
// Main thread only.

#include <string>
#include <vector>

// Registers every reader of the game's layout classes in their fixed order, each under
// its class name + "Reader", with its getInstance as the factory. At its place in the
// order, ReuseListViewReader replaces the stock "ListViewReader" and WebImageViewReader
// the stock "ImageViewReader" (each stock entry is removed first), so from then on every
// list view of every layout is a ReuseListView and every image view a WebImageView.
// Creates no reader; each is created on the loader's first request. Effective at once.
void registAllLayoutReaders();

// The names registAllLayoutReaders registers, in its order.
std::vector<std::string> layoutReaderRegistrationNames();
