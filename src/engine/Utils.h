// Small string helpers shared by the engine and the game.
#pragma once

#include <cstddef>

// Joins up to three strings (null ones skipped) into one shared 1024-byte
// buffer that the next call overwrites. The result is cut to 1023
// characters; an argument may be the buffer itself.
char* stradd(const char* a, const char* b = nullptr, const char* c = nullptr);

// Replaces an owned heap string: frees it, then stores a copy of text unless
// text is null or empty. Returns the new string (or null).
char* strcopy(char*& owned, const char* text);

// 1-based position of text in a null-terminated table, 0 when absent.
int CheckStringValue(const char* text, const char* const* table);

// Reads comma-separated integers (atoi per field; an empty field gives 0)
// into values, at most capacity of them. Returns how many were stored, also
// written to count when given. A null text stores nothing and returns 0.
int ParseNumbersFromString(const char* text, int* values, int capacity, int* count = nullptr);
