// Opening and reading the files the game finds in its data and save
// folders, which a user (or an accident) may have replaced by something
// else: a named pipe or a device would block the start in open() or read()
// for ever, a folder reads as garbage, and a data file of deeply nested XML
// would make the XML parser recurse until the stack runs out.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Opens path for reading only when it is a regular file, without ever
// blocking: the open is non-blocking and the type is checked on the open
// descriptor (no race with a swap of the path), then the stream is made
// blocking again for ordinary reads. Null otherwise, with the reason in
// why (if given): "not found", "a folder", "not a regular file" ...
FILE* OpenRegularFile(const char* path, std::string* why = nullptr);

// The same as a descriptor opened with flags (O_RDONLY or O_RDWR; O_NONBLOCK
// and O_NOCTTY are added), -1 when it is not a regular file.
int OpenRegularDescriptor(const char* path, int flags, std::string* why = nullptr);

// The largest XML file of the game's own data and the deepest nesting its
// files use, each with plenty of room.
constexpr size_t kMaxXmlBytes = 32u * 1024u * 1024u;
constexpr int kMaxXmlDepth = 256;

// Checks text (length bytes) before it reaches the XML parser: at most
// kMaxXmlBytes bytes and elements nested at most kMaxXmlDepth deep (a scan
// of the tags in one pass; comments, CDATA, declarations, processing
// instructions and quoted attribute values are stepped over). False, with
// the reason in why, for a file the game's loaders must refuse.
bool CheckXmlShape(const char* text, size_t length, std::string* why);
