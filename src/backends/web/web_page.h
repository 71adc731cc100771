#pragma once

// The page around the canvas (canvas_library.js): what the backend asks of the
// browser. Plain C calls, so that the backend reads like the window's.

#include <cstdint>

extern "C" {
// Shows the part x, y, w × h of an RGBA picture of width × height pixels at the
// page's scale (0: the largest whole scale that fits); after a change of size or
// scale the part is the whole picture.
void edrive_web_show(const std::uint32_t* rgba, int width, int height, int scale, int x, int y, int w, int h);
// Takes the oldest keydown the page has queued: code, key (UTF-8, NUL-ended) and
// flags (bit 0 alt, 1 AltGraph, 2 control, 3 meta, 4 Num Lock, 5 repeat). 0 when none.
int edrive_web_next_key(char* code, int codeSize, char* key, int keySize, int* flags);
// The page keeps the number of keydowns it has queued in *counter from now on
// (nullptr: no more), so that looking for keys needs no call.
void edrive_web_count_keys(std::int32_t* counter);
// Gives the browser its turn for at most `milliseconds` (the program suspended or
// unwound meanwhile); a keydown ends the wait at once. 0 yields once.
void edrive_web_wait(int milliseconds);
// The text dump (UTF-8) once a key script is used up and the program waits.
void edrive_web_publish_dump(const char* utf8, int size);
// Files may have changed: the page stores E: in IndexedDB and lists the files.
void edrive_web_files_changed();
// The milliseconds of the page's clock.
double edrive_web_now();
}
