#pragma once
// The forbidden nickname words built into the game: one UTF-8 text of comma-separated
// entries (blanks around an entry are ignored; an entry beginning with "#" would be a
// regular expression). Game data; static storage.

// The whole list as one text.
const char* BuiltInMaskWords();
