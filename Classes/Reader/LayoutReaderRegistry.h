#pragma once
// Registration of the game's layout readers with the layout loader.

// Registers every reader of the game's own layout classes, in their fixed order.
void registAllLayoutReaders();
